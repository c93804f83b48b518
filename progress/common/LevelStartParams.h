/*
 * Bundles the level to start with its booster choices and a replay-window flag; the constructor
 * moves its arguments into members, and a default-constructed value has no booster list.
 */
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "values/LevelId.h"

namespace Dozered::Common {

// What starts a level. Without a chosen-boosters list the start is cancelled.
struct LevelStartParams {
    using BoosterType = Enum::BoosterType;

    LevelStartParams() = default;
    LevelStartParams(::Dozered::Common::LevelId levelId, std::optional<std::vector<BoosterType>> activeBoosters,
                     std::vector<BoosterType> recommendedBoosterTypes = {}, bool fromReplayWindow = false)
        : FromReplayWindow(fromReplayWindow),
          RecommendedBoosterTypes(std::move(recommendedBoosterTypes)),
          ActiveBoosters(std::move(activeBoosters)),
          LevelId(std::move(levelId)) {}

    bool FromReplayWindow = false;
    std::vector<BoosterType> RecommendedBoosterTypes;
    // An empty list differs from no list: it means the choice was made and no booster was taken.
    std::optional<std::vector<BoosterType>> ActiveBoosters;
    ::Dozered::Common::LevelId LevelId;
};

}  // namespace Dozered::Common
