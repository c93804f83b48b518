#pragma once

#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The scene's ad placements.
class AdvertisementManager : public Core::Manager::BaseManager<AdvertisementManager> {
public:
    void Init() { _initialised = true; }
    bool IsInitialised() const { return _initialised; }
    // Whether the pre-level ad boost may be offered on this level: not yet, no placement is served.
    bool IsPreLevelAdBoostPlacementAvailable() const { return false; }

private:
    bool _initialised = false;
};

}  // namespace Dozered::Manager
