#pragma once

#include <cstdint>

namespace Dozered::Common::UI {

// Appear: the show animation runs; Disappear: the hide animation runs;
// Suspended: covered by a newer window, still on the window stack.
enum class WindowState : int32_t { Hidden = 0, Appear = 1, Shown = 2, Disappear = 3, Suspended = 4 };

}  // namespace Dozered::Common::UI
