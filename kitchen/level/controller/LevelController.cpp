/*
 * Keeps the running level's active boosters in a vector that holds at most one entry per booster
 * type. Adding searches for the type before appending, so a repeated activation keeps its first
 * position.
 */
#include "kitchen/level/controller/LevelController.h"

#include <algorithm>

namespace Dozered::Core::Controller {

LevelController::LevelController(Core::State::GameState& owner) : BaseStateController(owner) {}

bool LevelController::IsBoosterActive(::Dozered::Common::Enum::BoosterType type) const {
    return std::any_of(_activeBoosters.begin(), _activeBoosters.end(),
                       [type](const ActiveBoosterInfo& info) { return info.Type == type; });
}

void LevelController::SafeAddActiveBooster(::Dozered::Common::Enum::BoosterType type, bool isPurchased) {
    for (ActiveBoosterInfo& info : _activeBoosters) {
        if (info.Type != type) continue;
        // The purchased mark is only raised here: adding a type with true and then with false
        // leaves it true.
        if (isPurchased) info.IsPurchased = true;
        return;
    }
    _activeBoosters.push_back(ActiveBoosterInfo{type, isPurchased});
}

void LevelController::RemoveBooster(::Dozered::Common::Enum::BoosterType type) {
    std::erase_if(_activeBoosters, [type](const ActiveBoosterInfo& info) { return info.Type == type; });
}

}  // namespace Dozered::Core::Controller
