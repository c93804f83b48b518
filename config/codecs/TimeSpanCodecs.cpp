#include "config/codecs/TimeSpanCodecs.h"

#include <algorithm>

namespace Dozered::Common {

std::optional<QF::Utils::TimeSpan> TimeSpanTypeParser::Parse(std::string_view value, std::string_view) const {
    // The days of the constant form stand before a point; "d:hh:mm:ss" is another form.
    QF::Utils::TimeSpan span;
    if (std::count(value.begin(), value.end(), ':') > 2 || !QF::Utils::TryParseTimeSpan(value, span))
        return QF::Utils::TimeSpan::zero();
    return span;
}

}  // namespace Dozered::Common

namespace Dozered::BrindlecourtConfigs::TypeSerializers {

std::optional<std::string> TimeSpanTypeSerializer::Serialize(const QF::Utils::TimeSpan& value, std::string_view) const {
    return QF::Utils::TimeSpanToString(value);
}

}  // namespace Dozered::BrindlecourtConfigs::TypeSerializers
