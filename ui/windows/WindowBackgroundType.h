/*
 * Names the tones that pick a picture for the background.
 */
#pragma once

#include <cstdint>

namespace Dozered::Common::UI {

enum class BackgroundType : int32_t { None = 0, DarkTone = 1, GradientTone = 2, DarkGradientTone = 3 };

}  // namespace Dozered::Common::UI
