#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/ActiveBoosterInfo.h"
#include "values/LevelId.h"

namespace Dozered::Events {

// The level controller started a level. The lists are the sender's own;
// subscribers read them and keep nothing.
struct LevelStarted {
    Common::LevelId CurLevelId;
    std::shared_ptr<const std::vector<Core::Controller::ActiveBoosterInfo>> ActiveBoosters;
    int32_t AttemptNumber = 0;
    Events::RandomBoosterUsage RandomBoosterUsage = Events::RandomBoosterUsage::Unknown;
    std::shared_ptr<const std::vector<Common::Enum::BoosterType>> RecommendedBoosterTypes;
};

}  // namespace Dozered::Events
