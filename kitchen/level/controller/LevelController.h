#pragma once

#include <vector>

#include "core/state/BaseStateController.h"
#include "kitchen/level/controller/ActiveBoosterInfo.h"

namespace Dozered::Core::Controller {

// Key "level". Starts and finishes levels; active boosters and the current level.
class LevelController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit LevelController(Core::State::GameState& owner);

    // The running level's boosters, in the order they became active.
    const std::vector<ActiveBoosterInfo>& ActiveBoosters() const { return _activeBoosters; }
    bool IsBoosterActive(::Dozered::Common::Enum::BoosterType type) const;
    // Adds the booster, or marks the entry already there purchased.
    void SafeAddActiveBooster(::Dozered::Common::Enum::BoosterType type, bool isPurchased);
    void RemoveBooster(::Dozered::Common::Enum::BoosterType type);

private:
    std::vector<ActiveBoosterInfo> _activeBoosters;
};

}  // namespace Dozered::Core::Controller
