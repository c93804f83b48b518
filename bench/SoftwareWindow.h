#pragma once

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"

// A window drawn by SDL2's software renderer, as under Xvfb, without a frame
// cap; without a display SDL's off-screen one.
namespace bench {

inline void UseSoftwareRenderer() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // As the engine's window does: frames go to the display's framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// One frame with the object moved a hair there and back, so that the frame
// is drawn and presented as one with anything moving is (a frame whose draw
// list did not change is held, not drawn).
inline void StepMoving(engine::Engine& engine, engine::Transform& mover) {
    const engine::Vector3 at = mover.LocalPosition();
    const float hair = engine.Time().frameCount % 2 ? 0.001f : -0.001f;
    mover.SetLocalPosition({at.x + hair, at.y, at.z});
    engine.Step();
}

inline std::optional<engine::Backends> OpenSoftwareWindow(int width, int height, std::string* error) {
    UseSoftwareRenderer();
    engine::sdl::WindowSettings window;
    window.width = width;
    window.height = height;
    window.frameRateCap = 0;
    return engine::sdl::OpenWindow(window, error);
}

// An engine's settings for a frame in such a window of the screen's size at
// 60 frames a second, the labels in DejaVu Sans (the caller sets the default
// font back); nothing, the state told why, when no window opens.
inline std::optional<engine::EngineSettings> SoftwareWindowSettings(benchmark::State& state, int width, int height) {
    engine::Screen::SetResolution(width, height);
    std::string error;
    auto backends = OpenSoftwareWindow(width, height, &error);
    if (!backends) {
        state.SkipWithError(error.c_str());
        return std::nullopt;
    }
    if (auto fonts = engine::sdl::OpenDejaVuSans(&error)) engine::text::Fonts::SetDefault(fonts);
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    settings.backends = std::move(*backends);
    return settings;
}

}  // namespace bench
