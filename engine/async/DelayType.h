#pragma once

namespace engine {

// The clock a delay or a time-out counts.
enum class DelayType {
    GameTime,  // scaled frame time: stands still while the time scale is 0
    RealTime,  // unscaled frame time: ignores the time scale
};

}  // namespace engine
