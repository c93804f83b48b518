#pragma once

#include <cstdint>

namespace engine {

// The clocks of the current frame. Scaled delta = unscaled delta * time scale;
// with a time scale of 0 every update still runs, with a delta of 0.
struct FrameTime {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;                  // scaled time since start
    double unscaledTime = 0;          // unscaled time since start
    double realtimeSinceStartup = 0;  // wall clock of the process
    int64_t frameCount = 0;
};

}  // namespace engine
