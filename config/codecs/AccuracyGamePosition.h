/*
 * Ties each accuracy-game position to its text and gives the config mapper a way to read and write
 * it. DescribeEnum holds the names, the factory converts between text and value, and the parser
 * and serializer are the factory's adapters. ConfigCodec at the end picks that pair at compile
 * time from the enum type alone.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common {

// Where the accuracy mini-game's marker stops count.
enum class AccuracyGamePosition : int32_t { Max = 0, Average = 1, Lateral = 2 };

// The argument only selects the overload and its value is not read. It stays in the enum's
// namespace so that argument-dependent lookup finds it.
constexpr auto DescribeEnum(AccuracyGamePosition) {
    return QF::Utils::Enums::EnumDescription<AccuracyGamePosition, 3>{"AccuracyGamePosition",
                                                                      {{{AccuracyGamePosition::Max, "Max"},
                                                                        {AccuracyGamePosition::Average, "Average"},
                                                                        {AccuracyGamePosition::Lateral, "Lateral"}}}};
}

}  // namespace Dozered::Common

namespace Dozered::Common {

// Text names of AccuracyGamePosition; a failed parse gives Max.
class AccuracyGamePositionFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Common::AccuracyGamePosition, AccuracyGamePositionFactory,
                                              static_cast<Dozered::Common::AccuracyGamePosition>(0)> {};

class AccuracyGamePositionFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::AccuracyGamePosition value) {
        return AccuracyGamePositionFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

class AccuracyGamePositionTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::AccuracyGamePosition,
                                                    Dozered::Common::AccuracyGamePositionFactory> {};
class AccuracyGamePositionTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::AccuracyGamePosition,
                                                        Dozered::Common::AccuracyGamePositionFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

// Must be visible before the codec of this enum is first used, since a specialization may not
// follow an implicit instantiation.
template <>
struct ConfigCodec<Dozered::Common::AccuracyGamePosition> {
    using Parser = Dozered::Common::AccuracyGamePositionTypeParser;
    using Serializer = Dozered::Common::AccuracyGamePositionTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
