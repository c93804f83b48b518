#pragma once

#include <vector>

#include "config/codecs/BoosterType.h"
#include "core/manager/BaseManager.h"
#include "values/LevelId.h"

namespace Dozered::Manager {

class BaseLevelManager;

// What the play button does, and the start of the current level with the
// boosters the player picked. Registered by the meta and the kitchen scenes.
class PlayLevelFlowManager : public Core::Manager::BaseManager<PlayLevelFlowManager> {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;

    // No life: the lives window. The game's very first level (outside prestige):
    // started at once. Every restaurant finished: the end-of-content window.
    // Otherwise the start-level window, then the play-only-with-internet check.
    // Only the meta scene has these windows: elsewhere it does nothing.
    void PlayButtonFlow();
    // Starts the scene's current level; false when there is none to start or no life.
    bool TryPlayCurrentLevel(std::vector<BoosterType> selectedBoosters, std::vector<BoosterType> recommendedBoosters,
                             bool isCalledFromReplayWindow);
    // As TryPlayCurrentLevel, with the current level of `levels` (the boot has no scene of its own).
    static bool TryPlayLevel(BaseLevelManager& levels, std::vector<BoosterType> selectedBoosters,
                             std::vector<BoosterType> recommendedBoosters, bool isCalledFromReplayWindow);
    static ::Dozered::Common::LevelId FirstLevelId();
};

}  // namespace Dozered::Manager
