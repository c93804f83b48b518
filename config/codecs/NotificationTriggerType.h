/*
 * Turns the moment at which an event's notification is planned into configuration text and back.
 * Its parts are spread over several namespaces: the enum is in Core::Config, the factory and
 * parser in Common, and the serializer in BrindlecourtConfigs::TypeSerializers. The ConfigCodec
 * specialization brings the parser and serializer together, so callers need not know where either
 * one lives.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Core::Config {

// When an event's notification is planned.
enum class NotificationTriggerType : int32_t { Started = 0, StartSoon = 1, Ended = 2, EndSoon = 3 };

// There is no Unknown member, and 0 is already a real trigger, Started. A caller cannot tell from
// the value alone that a trigger was left out.
constexpr auto DescribeEnum(NotificationTriggerType) {
    return QF::Utils::Enums::EnumDescription<NotificationTriggerType, 4>{
        "NotificationTriggerType",
        {{{NotificationTriggerType::Started, "Started"},
          {NotificationTriggerType::StartSoon, "StartSoon"},
          {NotificationTriggerType::Ended, "Ended"},
          {NotificationTriggerType::EndSoon, "EndSoon"}}}};
}

}  // namespace Dozered::Core::Config

namespace Dozered::Common {

// Text names of NotificationTriggerType; a failed parse gives Started.
class NotificationTriggerTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Core::Config::NotificationTriggerType,
                                              NotificationTriggerTypeFactory,
                                              static_cast<Dozered::Core::Config::NotificationTriggerType>(0)> {};

class NotificationTriggerTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Core::Config::NotificationTriggerType value) {
        return NotificationTriggerTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

// "EndSoon" gives 3, and so does "endsoon" through the search in any letter case. Empty text gives
// Started without a log entry.
class NotificationTriggerTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Core::Config::NotificationTriggerType,
                                                    Dozered::Common::NotificationTriggerTypeFactory> {};

}  // namespace Dozered::Common

namespace Dozered::BrindlecourtConfigs::TypeSerializers {

// Writes the table's spelling, so a value read from "endsoon" is saved as "EndSoon".
class NotificationTriggerTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Core::Config::NotificationTriggerType,
                                                        Dozered::Common::NotificationTriggerTypeFactory> {};

}  // namespace Dozered::BrindlecourtConfigs::TypeSerializers

namespace QF::Core::ConfigSerializer {

// Parser and Serializer come from different namespaces here; moving either class means changing
// its full name in this place too.
template <>
struct ConfigCodec<Dozered::Core::Config::NotificationTriggerType> {
    using Parser = Dozered::Common::NotificationTriggerTypeTypeParser;
    using Serializer = Dozered::BrindlecourtConfigs::TypeSerializers::NotificationTriggerTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
