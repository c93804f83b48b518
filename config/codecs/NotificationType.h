/*
 * Numbers the kinds of local notifications and lets configuration refer to them by name. A text
 * goes through the parser to the factory, which searches the DescribeEnum table, and a value goes
 * out through the serializer by the same names. The fallback is a real kind and not None, which
 * matters to code that reads these settings.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/GameEnumFactory.h"

namespace Dozered::Common::Enum {

// The kinds of local notifications.
enum class NotificationType : int32_t {
    // Lies below 0, so value initialization does not produce it; it has to be assigned or read
    // from the text "None".
    None = -1,
    LifeRestoredAll = 0,
    Cascade = 1,
    Tournament = 2,
    Offer = 3,
    Freebie = 4
};

// The count of 6 includes None, so it is one more than the highest number, 4, plus one for zero.
constexpr auto DescribeEnum(NotificationType) {
    return QF::Utils::Enums::EnumDescription<NotificationType, 6>{
        "NotificationType",
        {{{NotificationType::None, "None"},
          {NotificationType::LifeRestoredAll, "LifeRestoredAll"},
          {NotificationType::Cascade, "Cascade"},
          {NotificationType::Tournament, "Tournament"},
          {NotificationType::Offer, "Offer"},
          {NotificationType::Freebie, "Freebie"}}}};
}

}  // namespace Dozered::Common::Enum

namespace Dozered::Common {

// Text names of NotificationType; a failed parse gives LifeRestoredAll.
class NotificationTypeFactory
    : public Dozered::Common::GameEnumFactory<Dozered::Common::Enum::NotificationType, NotificationTypeFactory,
                                              static_cast<Dozered::Common::Enum::NotificationType>(0)> {};

// Serves callers that want the name without going through the mapper; the text is the same as the
// serializer's, since neither changes letter case.
class NotificationTypeFactoryExtensions {
public:
    static std::string ConvertToString(Dozered::Common::Enum::NotificationType value) {
        return NotificationTypeFactory::ConvertToString(value);
    }
};

}  // namespace Dozered::Common

namespace Dozered::Common {

// A setting that should name no kind has to say "None". Left empty, it reads as LifeRestoredAll,
// the member with value 0.
class NotificationTypeTypeParser final
    : public Dozered::Common::FactoryEnumTypeParser<Dozered::Common::Enum::NotificationType,
                                                    Dozered::Common::NotificationTypeFactory> {};
class NotificationTypeTypeSerializer final
    : public Dozered::Common::FactoryEnumTypeSerializer<Dozered::Common::Enum::NotificationType,
                                                        Dozered::Common::NotificationTypeFactory> {};

}  // namespace Dozered::Common

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<Dozered::Common::Enum::NotificationType> {
    using Parser = Dozered::Common::NotificationTypeTypeParser;
    using Serializer = Dozered::Common::NotificationTypeTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
