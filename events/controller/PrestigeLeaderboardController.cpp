#include "events/controller/PrestigeLeaderboardController.h"

namespace Dozered::Core::Controller::Progress {

PrestigeLeaderboardController::PrestigeLeaderboardController(Core::State::GameState& owner,
                                                             Core::Controller::TimeController& time,
                                                             Core::Controller::ProgressController& progress,
                                                             Core::Controller::CurrencyController& currency,
                                                             Core::Controller::PlayerInfoController& playerInfo)
    : BaseStateController(owner), _time(&time), _progress(&progress), _currency(&currency), _playerInfo(&playerInfo) {}

}  // namespace Dozered::Core::Controller::Progress
