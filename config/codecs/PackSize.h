/*
 * Ties the sizes of a currency pack to the names used for them in config text. DescribeEnum lists
 * the values with their names, PackSizeFactory adds the fallback value, and the parser and
 * serializer are both built on that factory, so reading and writing share it. The ConfigCodec
 * specialization at the end hands the pair to the config code.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Config {

// The size class of a currency pack.
enum class PackSize : int32_t { Unknown = -1, Small = 0, Medium = 1, Large = 2, Huge = 3 };

// The parameter has no name because only its type counts: it selects this overload for PackSize.
constexpr auto DescribeEnum(PackSize) {
    // The 5 counts Unknown too. A number is not a row index: Large is 2 but stands at index 3,
    // because the rows start at -1.
    return QF::Utils::Enums::EnumDescription<PackSize, 5>{"PackSize",
                                                          {{{PackSize::Unknown, "Unknown"},
                                                            {PackSize::Small, "Small"},
                                                            {PackSize::Medium, "Medium"},
                                                            {PackSize::Large, "Large"},
                                                            {PackSize::Huge, "Huge"}}}};
}

}  // namespace Dozered::Core::Config

namespace Dozered::Core::Config {

// Text names of PackSize; a failed parse gives Small.
class PackSizeFactory : public Dozered::Common::GameEnumFactory<Dozered::Core::Config::PackSize, PackSizeFactory,
                                                                static_cast<Dozered::Core::Config::PackSize>(0)> {};

class PackSizeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Config::PackSize value) {
        return PackSizeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Core::Config

namespace Dozered::Common {

class PackSizeTypeParser final : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Config::PackSize,
                                                                               Dozered::Core::Config::PackSizeFactory> {
};
class PackSizeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Config::PackSize,
                                                        Dozered::Core::Config::PackSizeFactory, true> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// An explicit specialization has to be declared before the first use that would instantiate
// ConfigCodec for PackSize.
template <>
struct ConfigCodec<Dozered::Core::Config::PackSize> {
    using Parser = Dozered::Common::PackSizeTypeParser;
    using Serializer = Dozered::Common::PackSizeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
