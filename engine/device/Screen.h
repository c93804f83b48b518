#pragma once

#include "engine/core/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The simulated device's screen: its size in pixels, orientation and safe area
// (the part not covered by notches and rounded corners). The desktop window
// and tests set it; a new size resets the safe area to the whole screen.
class Screen {
public:
    static int Width();
    static int Height();
    static ScreenOrientation Orientation();
    static Rect SafeArea();

    static void SetResolution(int width, int height);
    static void SetOrientation(ScreenOrientation orientation);
    static void SetSafeArea(Rect safeArea);
};

}  // namespace engine
