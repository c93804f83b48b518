#pragma once

#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The scene's ad placements.
class AdvertisementManager : public Core::Manager::BaseManager<AdvertisementManager> {
public:
    void Init() { _initialised = true; }
    bool IsInitialised() const { return _initialised; }

private:
    bool _initialised = false;
};

}  // namespace Dozered::Manager
