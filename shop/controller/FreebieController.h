#pragma once

#include <cstdint>
#include <string_view>

#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "economy/controller/RewardsController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "kitchen/level/controller/ProgressController.h"

namespace Dozered::Core::Controller {

class FreebieControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.FreebieControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "freebie". The timed free chest.
class FreebieController
    : public Core::State::BaseStateController<FreebieControllerState, Core::Controller::State::BaseState> {
public:
    FreebieController(Core::State::GameState& owner, TimeController& time, RewardsController& rewards,
                      ProgressController& progress, ArcheologyEventController& archeology);

private:
    TimeController* _time;
    RewardsController* _rewards;
    ProgressController* _progress;
    ArcheologyEventController* _archeology;
};

}  // namespace Dozered::Core::Controller
