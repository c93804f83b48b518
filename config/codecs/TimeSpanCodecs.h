#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/mapper/SimpleTypeParser.h"
#include "foundation/util/TimeSpan.h"

namespace Dozered::Common {

// A time span in the standard constant form "[-][d.]hh:mm:ss[.fffffff]".
// Empty or unreadable text is the zero span, without a message.
class TimeSpanTypeParser final : public QF::Core::ConfigSerializer::SimpleTypeParserOf<QF::Utils::TimeSpan> {
public:
    std::optional<QF::Utils::TimeSpan> Parse(std::string_view value, std::string_view format) const override;
};

}  // namespace Dozered::Common

namespace Dozered::BrindlecourtConfigs::TypeSerializers {

class TimeSpanTypeSerializer final : public QF::Core::ConfigSerializer::SimpleTypeSerializerOf<QF::Utils::TimeSpan> {
public:
    std::optional<std::string> Serialize(const QF::Utils::TimeSpan& value, std::string_view format) const override;
};

}  // namespace Dozered::BrindlecourtConfigs::TypeSerializers

namespace QF::Core::ConfigSerializer {

template <>
struct ConfigCodec<QF::Utils::TimeSpan> {
    using Parser = Dozered::Common::TimeSpanTypeParser;
    using Serializer = Dozered::BrindlecourtConfigs::TypeSerializers::TimeSpanTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
