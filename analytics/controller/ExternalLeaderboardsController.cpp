#include "analytics/controller/ExternalLeaderboardsController.h"

namespace Dozered::Core::Controller::ExternalLeaderboards {

ExternalLeaderboardsController::ExternalLeaderboardsController(Core::State::GameState& owner)
    : BaseStateController(owner) {}

void ExternalLeaderboardsController::SetLevelProgress(int32_t levelNumber) {
    if (levelNumber >= 0) _postedScores["level_score"] = levelNumber;
}

}  // namespace Dozered::Core::Controller::ExternalLeaderboards
