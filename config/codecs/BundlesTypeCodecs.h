#pragma once

#include "config/codecs/GameEnumFactory.h"
#include "values/BundlesType.h"

namespace QF::Bundles {

// The quality folder of built-in bundles is named by these texts.
class BundlesTypeTypeParser final : public Dozered::Common::FactoryEnumTypeParser<BundlesType, BundlesTypeFactory> {};
class BundlesTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<BundlesType, BundlesTypeFactory> {};

}  // namespace QF::Bundles

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<QF::Bundles::BundlesType> {
    using Parser = QF::Bundles::BundlesTypeTypeParser;
    using Serializer = QF::Bundles::BundlesTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
