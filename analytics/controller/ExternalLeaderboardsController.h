#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::ExternalLeaderboards {

class ExternalLeaderboardsControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName =
        "Dozered.Core.Controller.ExternalLeaderboards.ExternalLeaderboardsControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::ExternalLeaderboards

namespace Dozered::Core::Controller::ExternalLeaderboards {

// Key "external_leaderboards". Scores for the platform leaderboards.
class ExternalLeaderboardsController
    : public Core::State::BaseStateController<ExternalLeaderboardsControllerState, Core::Controller::State::BaseState> {
public:
    explicit ExternalLeaderboardsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller::ExternalLeaderboards
