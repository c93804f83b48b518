#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/model/LevelInfo.h"
#include "values/LevelId.h"
#include "core/manager/BaseManager.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Manager {

// The tuned values of one level, worked out once when it is made: the level
// time scaled by the difficulty modifier, and the waiting time, visitor
// interval, combo cooldowns and order values changed by the win-streak scheme.
class LevelParamsManager : public Core::Manager::BaseManager<LevelParamsManager> {
public:
    using TimeDelta = QF::Utils::TimeDelta;

    explicit LevelParamsManager(const ::Dozered::Common::LevelId& levelId);

    // baseValue unchanged for 0, otherwise baseValue x (percentageChange / 100 + 1).
    static TimeDelta ApplyModifier(TimeDelta baseValue, int32_t percentageChange);

    TimeDelta Timer() const { return _timer; }
    TimeDelta Wait() const { return _wait; }
    TimeDelta Spawn() const { return _spawn; }
    TimeDelta ComboNormal() const { return _comboNormal; }
    TimeDelta CombOrlane() const { return _combOrlane; }
    int32_t OrderSumChangePercentage() const { return _orderSumChangePercentage; }
    // The level record's own list; null without a record.
    const std::vector<Core::Config::LevelOrderInfo>* Orders() const { return _level ? &_level->Orders : nullptr; }
    // The same list, for the order-value adjustment that edits it in place.
    std::vector<Core::Config::LevelOrderInfo>* MutableOrders() { return _level ? &_level->Orders : nullptr; }
    // Spawn intervals taken before Spawn; left empty, so every interval is Spawn.
    const std::vector<float>& Spawns() const { return _spawns; }
    const ::Dozered::Common::LevelId& LevelId() const { return _levelId; }

private:
    ::Dozered::Common::LevelId _levelId;
    std::shared_ptr<Core::Config::LevelInfo> _level;
    TimeDelta _timer;
    TimeDelta _wait;
    TimeDelta _spawn;
    TimeDelta _comboNormal;
    TimeDelta _combOrlane;
    int32_t _orderSumChangePercentage = 0;
    std::vector<float> _spawns;
};

}  // namespace Dozered::Manager
