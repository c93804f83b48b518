#pragma once

#include <memory>

#include "core/controller/TimeControllerImpl/ITimeCtrl.h"
#include "core/controller/TimeControllerState.h"

namespace Dozered::Core::Controller::TimeControllerImpl {

// The device's UTC clock, read once and then advanced by real frame time, so
// that changing the device clock during a session does not move the game.
class LocalTimeControllerImpl final : public ITimeCtrl {
public:
    LocalTimeControllerImpl(std::shared_ptr<State::TimeControllerState> state, DateTime deviceUtcNow);

    bool IsAvailable() const override { return true; }
    DateTime InterpolatedTime() const override { return _state->LastTime; }
    void Update() override;
    void Reset() override {}

private:
    std::shared_ptr<State::TimeControllerState> _state;
};

}  // namespace Dozered::Core::Controller::TimeControllerImpl
