#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/SdlPlatform.h"

// A window drawn by SDL2's software renderer, as under Xvfb, without a frame
// cap; without a display SDL's off-screen one.
namespace bench {

inline void UseSoftwareRenderer() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

inline std::optional<engine::Backends> OpenSoftwareWindow(int width, int height, std::string* error) {
    UseSoftwareRenderer();
    engine::sdl::WindowSettings window;
    window.width = width;
    window.height = height;
    window.frameRateCap = 0;
    return engine::sdl::OpenWindow(window, error);
}

}  // namespace bench
