#include "config/mapper/ConfigClass.h"
#include "config/mapper/FloatFormat.h"

namespace QF::Core::ConfigSerializer {

std::string DefaultFormatText(bool value) { return value ? "true" : "false"; }
std::string DefaultFormatText(long long value) { return std::to_string(value); }
// The float's own text, unrounded.
std::string DefaultFormatText(float value) { return FloatFormat::FormatGeneral(value, 7); }

}  // namespace QF::Core::ConfigSerializer
