/*
 * Sets its object's visibility once, at Start, by comparing the level's active boosters with
 * RequiredBooster.
 */
#include "kitchen/windows/boosters/BoosterTableView.h"

#include <algorithm>

#include "economy/boosters/BoosterTypeExtensions.h"
#include "engine/core/GameObject.h"
#include "progress/common/GameStateAccess.h"
#include "progress/controller/LevelController.h"

namespace Dozered::Kitchen::Windows {

void BoosterTableView::Start() {
    auto* level = Core::State::GameState::TryGet<Core::Controller::LevelController>();
    // Without a level controller every booster counts as inactive.
    const auto active = [level](BoosterType type) { return level && level->IsBoosterActive(type); };
    const auto required = [this](BoosterType type) {
        return std::find(RequiredBooster.begin(), RequiredBooster.end(), type) != RequiredBooster.end();
    };
    bool matches = false;
    if (StrictMode) {
        matches = true;
        for (BoosterType type : Common::Enum::BoosterTypeExtensions::PreLevelBoosters)
            if (type != BoosterType::KingsFeast && active(type) != required(type)) matches = false;
    } else {
        // One active booster from the list is enough here; an empty list never matches.
        matches = std::any_of(RequiredBooster.begin(), RequiredBooster.end(), active);
    }
    // A match shows the object when Disable is false and hides it when true; a mismatch does the
    // reverse.
    if (Object()) Object()->SetActive(matches != Disable);
}

}  // namespace Dozered::Kitchen::Windows
