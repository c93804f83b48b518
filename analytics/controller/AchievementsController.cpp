#include "analytics/controller/AchievementsController.h"

namespace Dozered::Core::Controller::Achievements {

AchievementsController::AchievementsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller::Achievements
