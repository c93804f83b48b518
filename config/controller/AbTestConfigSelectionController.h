#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class AfCampaignControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.AfCampaignControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller::AbTestAlteration {

// Key "af_campaign". Picks the A/B configuration variant from the user-acquisition campaign.
class AbTestConfigSelectionController
    : public Core::State::BaseStateController<::Dozered::Core::Controller::AfCampaignControllerState,
                                              Core::Controller::State::BaseState> {
public:
    explicit AbTestConfigSelectionController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller::AbTestAlteration
