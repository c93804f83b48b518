#include "analytics/controller/AchievementsController.h"

namespace Dozered::Core::Controller::Achievements {

AchievementsController::AchievementsController(Core::State::GameState& owner) : BaseStateController(owner) {}

void AchievementsController::SetAsAchieved(const std::string& achievementId) {
    if (!achievementId.empty()) _achieved.insert(achievementId);
}

}  // namespace Dozered::Core::Controller::Achievements
