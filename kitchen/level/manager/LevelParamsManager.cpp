/*
 * Combines one level's record with the combo configuration, the difficulty modifier and the
 * win-streak scheme into the values the getters hand out. The constructor does all the work: it
 * looks up the controllers, picks the modifier and the scheme, then fills the fields, using
 * ApplyModifier for the percentage changes. Each source may be null, and the result then falls
 * back to a zero time, a factor of 1 or a change of 0. The scaled times are not worked out again
 * afterwards.
 */
#include "kitchen/level/manager/LevelParamsManager.h"

#include <algorithm>

#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "progress/common/TimeScaling.h"
#include "progress/controller/DifficultyController.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/WinStreakBalanceController.h"

namespace Dozered::Manager {

using QF::Utils::Logger::Log;
namespace C = Core::Controller;

LevelParamsManager::LevelParamsManager(const ::Dozered::Common::LevelId& levelId) : _levelId(levelId) {
    SetName("LevelParamsManager");
    Core::State::GameState* state = Core::State::GameState::Instance();
    auto* kitchen = state ? state->Get<C::KitchenController>() : nullptr;
    auto* defs = state ? state->Get<C::DefsController>() : nullptr;
    auto* progress = state ? state->Get<C::ProgressController>() : nullptr;
    _level = kitchen ? kitchen->GetLevelInfoById(levelId) : nullptr;
    const auto combo = defs ? defs->ComboInfo() : nullptr;
    // A missing record or combo configuration is only logged; construction goes on with zero base
    // times.
    if (!_level) Log::TraceError(DarividIvuDov::Manager, "LevelParamsManager: no level record for " + levelId.ToString());
    if (!combo) Log::TraceError(DarividIvuDov::Manager, "LevelParamsManager: no combo configuration");

    const int32_t difficulty = _level ? _level->LevelDifficulty : 0;
    const C::DifficultyController* difficulties = state ? state->Get<C::DifficultyController>() : nullptr;
    const Core::Config::DifficultyModifierInfo* modifier =
        difficulties && progress ? difficulties->GetInfo(levelId.RestaurantName(), difficulty, progress->PrestigeRound())
                                 : nullptr;
    const C::WinStreakBalanceController* streak = state ? state->Get<C::WinStreakBalanceController>() : nullptr;
    // The player's level number: the one after those finished, but a player who
    // has finished every level (the end of the content) plays the last again.
    int32_t levelNumber = progress ? progress->FinishedCurrentTypeLevelsCount() + 1 : 1;
    // With 120 of 120 levels finished the sum above gives 121, which is cut back to 120. A running
    // prestige round keeps the uncut number, and a total of 0 is left out because the minimum
    // would then be level 0.
    if (progress && !progress->IsPrestigeRunning() && progress->TotalGameLevels() > 0)
        levelNumber = std::min(levelNumber, progress->TotalGameLevels());
    const Core::Config::Scheme* scheme = streak && progress ? streak->GetScheme(levelNumber, difficulty) : nullptr;

    const TimeDelta time = _level ? _level->Time : TimeDelta::Zero;
    // The level time follows the difficulty modifier alone; the win-streak changes below do not
    // touch it.
    _timer = ::Dozered::Common::ScaleInSinglePrecision(time, modifier ? modifier->TimeCoefficient : 1.0f);
    // No scheme gives the values of a scheme whose changes are all 0.
    const Core::Config::Scheme none;
    const Core::Config::Scheme& changes = scheme ? *scheme : none;
    _wait = ApplyModifier(_level ? _level->Wait : TimeDelta::Zero, changes.WaitTimeChange);
    _spawn = ApplyModifier(_level ? _level->Spawn : TimeDelta::Zero, changes.SpawnTimeChange);
    _comboNormal = ApplyModifier(combo ? combo->Cooldown : TimeDelta::Zero, changes.ComboTimeChange);
    _combOrlane = ApplyModifier(combo ? combo->OrlaneCooldown : TimeDelta::Zero, changes.ComboTimeChange);
    _orderSumChangePercentage = changes.OrderSumChange;
    _spawns.reserve(_level ? _level->Orders.size() : 0);
}

// A change of -20 gives a factor of 0.8, so 10 s become 8 s; 25 gives 1.25 and 12.5 s. The early
// return for 0 keeps the base value exact, without a pass through single precision.
QF::Utils::TimeDelta LevelParamsManager::ApplyModifier(TimeDelta baseValue, int32_t percentageChange) {
    if (percentageChange == 0) return baseValue;
    return ::Dozered::Common::ScaleInSinglePrecision(baseValue, static_cast<float>(percentageChange) / 100.0f + 1.0f);
}

}  // namespace Dozered::Manager
