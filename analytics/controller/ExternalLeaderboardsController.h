#pragma once

#include <cstdint>
#include <map>
#include <string>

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

    // Posts a non-negative level number as the "level_score" leaderboard score.
    void SetLevelProgress(int32_t levelNumber);
    // The last score posted to each platform leaderboard in this session.
    const std::map<std::string, int64_t>& PostedScores() const { return _postedScores; }

private:
    std::map<std::string, int64_t> _postedScores;
};

}  // namespace Dozered::Core::Controller::ExternalLeaderboards
