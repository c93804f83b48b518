#pragma once

#include <cstdint>
#include <string_view>

#include "config/controller/AbTestController.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class LocaleControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.LocaleControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "locale". The chosen language and translation.
class LocaleController : public Core::State::BaseStateController<Core::Controller::State::LocaleControllerState,
                                                                 Core::Controller::State::BaseState> {
public:
    LocaleController(Core::State::GameState& owner, AbTestController& abtest);

private:
    AbTestController* _abtest;
};

}  // namespace Dozered::Core::Controller
