#pragma once

#include <chrono>

namespace Dozered::Core::Controller::TimeControllerImpl {

// A source of the game clock; it advances the time controller's record.
class ITimeCtrl {
public:
    using DateTime = std::chrono::system_clock::time_point;

    virtual ~ITimeCtrl() = default;
    virtual bool IsAvailable() const = 0;
    virtual DateTime InterpolatedTime() const = 0;
    virtual void Update() = 0;
    virtual void Reset() = 0;
};

}  // namespace Dozered::Core::Controller::TimeControllerImpl
