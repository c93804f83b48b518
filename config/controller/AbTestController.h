#pragma once

#include <cstdint>
#include <string_view>

#include "config/controller/AbTestConfigSelectionController.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class AbTestControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.AbTestControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "abtest". A/B test groups and active tests.
class AbTestController : public Core::State::BaseStateController<Core::Controller::State::AbTestControllerState,
                                                                 Core::Controller::State::BaseState> {
public:
    AbTestController(Core::State::GameState& owner,
                     ::Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController& afCampaign);

private:
    ::Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController* _afCampaign;
};

}  // namespace Dozered::Core::Controller
