#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Dozered::Kitchen {

// The kitchen's object pools: food objects, dozered-timer views and flying
// order items. The pooled objects come with the kitchen's own Parts; until then
// the holder only keeps the queries it was filled with.
class KitchenPoolsHolder : public engine::Component {
public:
    using UpgradeLevelQuery = std::function<int(const std::string& food)>;

    void FillFoodPools(UpgradeLevelQuery upgradeLevel) {
        _upgradeLevel = std::move(upgradeLevel);
        _foodPoolsFilled = true;
    }
    void FillTimerPools() { _timerPoolsFilled = true; }
    void Init() { _initialised = true; }

    bool FoodPoolsFilled() const { return _foodPoolsFilled; }
    bool TimerPoolsFilled() const { return _timerPoolsFilled; }
    bool IsInitialised() const { return _initialised; }
    int UpgradeLevelOf(const std::string& food) const { return _upgradeLevel ? _upgradeLevel(food) : -1; }

private:
    UpgradeLevelQuery _upgradeLevel;
    bool _foodPoolsFilled = false;
    bool _timerPoolsFilled = false;
    bool _initialised = false;
};

}  // namespace Dozered::Kitchen
