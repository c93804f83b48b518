#include "analytics/controller/ExternalLeaderboardsController.h"

namespace Dozered::Core::Controller::ExternalLeaderboards {

ExternalLeaderboardsController::ExternalLeaderboardsController(Core::State::GameState& owner)
    : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller::ExternalLeaderboards
