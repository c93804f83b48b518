#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/GeneralFormat.h"

namespace QF::Core::ConfigSerializer {

std::string DefaultFormatText(bool value) { return value ? "true" : "false"; }
std::string DefaultFormatText(long long value) { return std::to_string(value); }
// The float's own text, unrounded.
std::string DefaultFormatText(float value) { return QF::Utils::FormatGeneral(value, 7); }
// The duration the float denotes in that format, written back in it.
std::string DefaultFormatText(float value, std::string_view timeDeltaFormat) {
    const std::optional<QF::Utils::TimeDelta> duration =
        TimeDeltaTypeParser().Parse(DefaultFormatText(value), timeDeltaFormat);
    return *TimeDeltaTypeSerializer().Serialize(duration.value_or(QF::Utils::TimeDelta::Zero), timeDeltaFormat);
}

}  // namespace QF::Core::ConfigSerializer
