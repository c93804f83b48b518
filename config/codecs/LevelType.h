/*
 * Says whether time or visitors bound a level, and reads and writes that choice as text. The
 * enum's name table serves the factory, which in turn serves both codec classes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common {

// What runs out in a level: the time or the visitors.
enum class LevelType : int32_t { Unknown = -1, Time = 0, Visitors = 1 };

// The table lists Unknown first, though a zero-initialized LevelType is Time.
constexpr auto DescribeEnum(LevelType) {
    return QF::Utils::Enums::EnumDescription<LevelType, 3>{
        "LevelType", {{{LevelType::Unknown, "Unknown"}, {LevelType::Time, "Time"}, {LevelType::Visitors, "Visitors"}}}};
}

}  // namespace Dozered::Common

namespace Dozered::Common {

// Text names of LevelType; a failed parse gives Time.
class LevelTypeFactory : public Dozered::Common::GameEnumFactory<Dozered::Common::LevelType, LevelTypeFactory,
                                                                 static_cast<Dozered::Common::LevelType>(0)> {};

class LevelTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::LevelType value) {
        return LevelTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

// The factory's success flag is dropped by the base class, so the mapper receives Time for bad
// text and not an empty optional. The log entry is the only sign of the failure.
class LevelTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::LevelType, Dozered::Common::LevelTypeFactory> {};
// Writes "Time" or "Visitors" with the capital, unlike the shop enums, whose files use lower case.
class LevelTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::LevelType, Dozered::Common::LevelTypeFactory> {
};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Common::LevelType> {
    using Parser = Dozered::Common::LevelTypeTypeParser;
    using Serializer = Dozered::Common::LevelTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
