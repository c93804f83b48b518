#pragma once

#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The scene's boosters.
class BoosterManager : public Core::Manager::BaseManager<BoosterManager> {};
// The scene's lives.
class EnergyManager : public Core::Manager::BaseManager<EnergyManager> {};

// The scene's currency views; frozen views keep the shown amounts while rewards fly.
class CurrencyManager : public Core::Manager::BaseManager<CurrencyManager> {
public:
    bool FreezeViews() const { return _freezeViews; }
    void SetFreezeViews(bool freeze) { _freezeViews = freeze; }

private:
    bool _freezeViews = false;
};

}  // namespace Dozered::Manager
