#pragma once

#include <cstdint>
#include <string_view>

#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class EnergyControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.EnergyControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "energy". Lives and their timed delivery.
class EnergyController : public Core::State::BaseStateController<Core::Controller::State::EnergyControllerState,
                                                                 Core::Controller::State::BaseState> {
public:
    EnergyController(Core::State::GameState& owner, DefsController& defs, TimeController& time);

private:
    DefsController* _defs;
    TimeController* _time;
};

}  // namespace Dozered::Core::Controller
