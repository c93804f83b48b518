#pragma once

#include <cstdint>
#include <memory>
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

// Key "locale". The chosen language and translation. It lets the running A/B
// tests swap every translation id the localization system looks up.
class LocaleController : public Core::State::BaseStateController<Core::Controller::State::LocaleControllerState,
                                                                 Core::Controller::State::BaseState> {
public:
    LocaleController(Core::State::GameState& owner, AbTestController& abtest);

private:
    AbTestController* _abtest;
    // Expires with this controller: the localization system outlives every game
    // state, and an override left behind by a gone one changes nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller
