#pragma once

#include <string>

#include "config/codecs/GameEnumFactory.h"
#include "values/SceneType.h"

namespace Dozered::Core::Common {

// Text names of SceneType; a scene type's common scene is named after its text.
// A failed parse gives Unknown.
class SceneTypeFactory : public Dozered::Common::GameEnumFactory<SceneType, SceneTypeFactory, SceneType::Unknown> {};

class SceneTypeFactoryExtensions {
public:
    static std::string ConvertToString(SceneType value) { return SceneTypeFactory::ConvertToString(value); }
};

}  // namespace Dozered::Core::Common

namespace Dozered::Common {

class SceneTypeTypeParser final
    : public FactoryEnumTypeParser<Core::Common::SceneType, Core::Common::SceneTypeFactory> {};
class SceneTypeTypeSerializer final
    : public FactoryEnumTypeSerializer<Core::Common::SceneType, Core::Common::SceneTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Core::Common::SceneType> {
    using Parser = Dozered::Common::SceneTypeTypeParser;
    using Serializer = Dozered::Common::SceneTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
