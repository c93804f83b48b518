#pragma once

#include <memory>

#include "core/controller/TimeControllerImpl/ITimeCtrl.h"
#include "core/controller/TimeControllerState.h"

namespace Dozered::Core::Controller::TimeControllerImpl {

// The back-end server's time, interpolated with real time.
class BrainCloudTimeControllerImpl final : public ITimeCtrl {
public:
    // Keeps the saved time; a record that never ran starts at the device's now.
    BrainCloudTimeControllerImpl(std::shared_ptr<State::TimeControllerState> state, DateTime deviceUtcNow);

    bool IsAvailable() const override;
    DateTime InterpolatedTime() const override;
    void Update() override;
    void Reset() override {}

private:
    std::shared_ptr<State::TimeControllerState> _state;
};

}  // namespace Dozered::Core::Controller::TimeControllerImpl
