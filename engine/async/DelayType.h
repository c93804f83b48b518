#pragma once

namespace engine {

// The clock a delay or a time-out counts.
enum class DelayType {
    GameTime,  // scaled frame time: stands still while the time scale is 0
    RealTime,  // unscaled frame time: ignores the time scale (a stalled frame
               // counts as long as the engine's maximumDeltaTime at most)
};

}  // namespace engine
