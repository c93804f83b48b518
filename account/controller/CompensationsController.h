#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class CompensationsControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CompensationsControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 0; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "compensations". Back-end compensations, claimed once each.
class CompensationsController
    : public Core::State::BaseStateController<Core::Controller::State::CompensationsControllerState,
                                              Core::Controller::State::BaseState> {
public:
    explicit CompensationsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
