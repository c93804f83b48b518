/*
 * Describes a level's extra limit and its configuration text. The factory looks texts up in the
 * DescribeEnum table, and the codec classes adapt it to the interface of the configuration mapper.
 * Its fallback is -1 rather than 0, because no member has the value 0.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common {

// What limits a level besides its kind.
enum class LevelLimitType : int32_t { Unknown = -1, nonLimit = 3 };

// The values are not consecutive: nonLimit is 3 but stands second in the list, so a value cannot
// serve as an index into the pairs. The text keeps its small first letter.
constexpr auto DescribeEnum(LevelLimitType) {
    return QF::Utils::Enums::EnumDescription<LevelLimitType, 2>{
        "LevelLimitType", {{{LevelLimitType::Unknown, "Unknown"}, {LevelLimitType::nonLimit, "nonLimit"}}}};
}

}  // namespace Dozered::Common

namespace Dozered::Common {

// Text names of LevelLimitType; a failed parse gives Unknown.
class LevelLimitFactory : public Dozered::Common::GameEnumFactory<Dozered::Common::LevelLimitType, LevelLimitFactory,
                                                                  static_cast<Dozered::Common::LevelLimitType>(-1)> {};

class LevelLimitFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::LevelLimitType value) {
        return LevelLimitFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

// Text that does not parse becomes Unknown, -1. Empty text never reaches the factory and reads as
// 0, which equals neither member, so code that compares the result should not take Unknown as the
// only other case.
class LevelLimitTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::LevelLimitType,
                                                    Dozered::Common::LevelLimitFactory> {};
class LevelLimitTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::LevelLimitType,
                                                        Dozered::Common::LevelLimitFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Common::LevelLimitType> {
    using Parser = Dozered::Common::LevelLimitTypeTypeParser;
    using Serializer = Dozered::Common::LevelLimitTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
