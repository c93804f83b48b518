#pragma once

#include <functional>

#include "core/manager/BaseManager.h"
#include "kitchen/level/controller/PreLevelAdBoostPlacement.h"

namespace Dozered::Manager {

// The scene's ad placements.
class AdvertisementManager : public Core::Manager::BaseManager<AdvertisementManager>, public IPreLevelAdBoostPlacement {
public:
    void Init() { _initialised = true; }
    bool IsInitialised() const { return _initialised; }
    // The pre-level ad boost: whether it may be offered on this level (not yet:
    // no placement is served), whether every boost of the level was earned, and
    // its rewarded ad, whose end is told to `onFinish` (never a success here).
    bool IsPreLevelAdBoostPlacementAvailable() const override { return false; }
    virtual bool HasEarnedAllPreLevelAdBoost() const { return false; }
    virtual void TryShowPreLevelAdBoost(std::function<void(bool success)> onFinish) {
        if (onFinish) onFinish(false);
    }

private:
    bool _initialised = false;
};

}  // namespace Dozered::Manager
