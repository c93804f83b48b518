#pragma once

#include <cstdint>
#include <string_view>

#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class BoostersControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.BoostersControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 2; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "boosters". Booster counts, unlocks and endless periods.
class BoostersController : public Core::State::BaseStateController<Core::Controller::State::BoostersControllerState,
                                                                   Core::Controller::State::BaseState> {
public:
    BoostersController(Core::State::GameState& owner, TimeController& time);

private:
    TimeController* _time;
};

}  // namespace Dozered::Core::Controller
