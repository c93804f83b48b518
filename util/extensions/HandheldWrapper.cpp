/*
 * Empty body, so callers such as VibrationController need no platform check.
 */
#include "util/extensions/HandheldWrapper.h"

namespace Dozered::Utils {

void HandheldWrapper::Vibrate() {}

}  // namespace Dozered::Utils
