#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/async/DelayType.h"
#include "engine/core/Time.h"

namespace engine::detail {

// Counts a span the way every delay and time-out does: the frame times of the
// frames after the one in which it started are added up, and the span is over
// in the first frame in which the sum reaches it. So it never ends in the frame
// that started it, and a span of 0 ends in the next frame.
class DelayClock {
public:
    DelayClock() = default;
    DelayClock(std::chrono::duration<double> span, DelayType type) : _span(span.count()), _type(type) {
        if (!(_span >= 0)) throw std::invalid_argument("a delay must be a time span of 0 or more");
    }

    void Start(int64_t frame) {
        _startFrame = frame;
        _elapsed = 0;
    }

    // Called once per frame; true when the span is over.
    bool Advance(const FrameTime& time) {
        if (time.frameCount <= _startFrame) return false;
        _elapsed += _type == DelayType::GameTime ? time.deltaTime : time.unscaledDeltaTime;
        return _elapsed >= _span;
    }

private:
    double _span = 0;
    DelayType _type = DelayType::GameTime;
    int64_t _startFrame = 0;
    double _elapsed = 0;
};

}  // namespace engine::detail
