/*
 * Keeps a signed streak, above zero for wins in a row and below zero for losses, and picks the
 * balance scheme that fits it. A level start clears the completed flag and notes the streak; the
 * end of the level has to set the flag again. If a loaded record still has it cleared, the level
 * was left unfinished and PostLocalLoad counts a loss. The scheme is chosen from the configuration
 * by level, difficulty, prestige and current streak.
 */
#include "progress/controller/WinStreakBalanceController.h"

#include <algorithm>
#include <string>

#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "progress/controller/ProgressController.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller {

using QF::Utils::Logger::Log;
using Limit = std::integral_constant<int32_t, WinStreakBalanceController::StreakValueLimit>;

void to_json(nlohmann::ordered_json& json, const WinStreakCounter& state) {
    to_json(json, static_cast<const State::BaseState&>(state));
    json["StreakNumber"] = state.StreakNumber;
    json["LevelStartStreakNumber"] = state.LevelStartStreakNumber;
    json["IsLevelCompleted"] = state.IsLevelCompleted;
    json["LastActiveTime"] = StateJson::Date(state.LastActiveTime);
}

void from_json(const nlohmann::ordered_json& json, WinStreakCounter& state) {
    from_json(json, static_cast<State::BaseState&>(state));
    // A stored streak beyond the limits is brought back within them.
    const auto streak = [&](std::string_view name) {
        return std::clamp(StateJson::ReadInt(json, name).value_or(0), -Limit::value, Limit::value);
    };
    state.StreakNumber = streak("StreakNumber");
    state.LevelStartStreakNumber = streak("LevelStartStreakNumber");
    // Defaults to true, so a record without the flag is not charged a loss by PostLocalLoad.
    state.IsLevelCompleted = StateJson::ReadBool(json, "IsLevelCompleted").value_or(true);
    // The minimum date stands for never active, which CheckAndResetStreakCounter tests for.
    state.LastActiveTime = StateJson::ReadDate(json, "LastActiveTime").value_or(WinStreakCounter::DateTime::min());
}

WinStreakBalanceController::WinStreakBalanceController(Core::State::GameState& owner) : BaseStateController(owner) {}

void WinStreakBalanceController::Init() {
    BaseStateController::Init();
    TryRefreshConfig();
}

void WinStreakBalanceController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    // Without configurations the pointer becomes null and Schemes falls back to an empty list.
    _config = configs ? configs->GetLatest<Config::WinStreakBalanceConfig>() : nullptr;
}

// OnLoss does not touch the flag, so it is set afterwards; otherwise the same unfinished level
// would be counted again on the next load.
void WinStreakBalanceController::PostLocalLoad() {
    BaseStateController::PostLocalLoad();
    if (_localState->IsLevelCompleted) return;
    OnLoss();
    SetIsLevelCompletedState();
}

// A win ends a losing streak at once: -4 becomes 1, while 3 becomes 4. At the limit the value
// stays put.
int32_t WinStreakBalanceController::StreakAfterWin(int32_t streak) {
    if (streak > Limit::value - 1) return streak;
    return streak < 0 ? 1 : streak + 1;
}

// A loss softens a long winning streak and does not end it: 7 becomes 3 and 4 becomes 2, but 1 to
// 3 become -1. From zero down it counts on, so -2 becomes -3, until the negative limit holds it.
int32_t WinStreakBalanceController::StreakAfterLoss(int32_t streak) {
    if (streak < -Limit::value + 1) return streak;
    if (streak <= 0) return streak - 1;
    if (streak <= 3) return -1;
    return streak / 2;
}

// The completed flag is left alone, so SetIsLevelCompletedState has to be called as well, or the
// next load adds a loss to this win.
void WinStreakBalanceController::OnWin() {
    _localState->StreakNumber = StreakAfterWin(_localState->StreakNumber);
    _localState->LastActiveTime = Now();
    ForceSave();
}

void WinStreakBalanceController::OnLoss() {
    _localState->StreakNumber = StreakAfterLoss(_localState->StreakNumber);
    _localState->LastActiveTime = Now();
    ForceSave();
}

// Marks a level as running. The save puts the cleared flag on record, so that a game ended during
// the level can be recognised on the next load.
void WinStreakBalanceController::ResetIsLevelCompletedState() {
    _localState->IsLevelCompleted = false;
    _localState->LevelStartStreakNumber = _localState->StreakNumber;
    ForceSave();
}

void WinStreakBalanceController::SetIsLevelCompletedState() {
    _localState->IsLevelCompleted = true;
    ForceSave();
}

int32_t WinStreakBalanceController::GetStreakCounter(bool useLevelStartValue) const {
    return useLevelStartValue ? _localState->LevelStartStreakNumber : _localState->StreakNumber;
}

// A value out of range is refused and the old streak stays, whereas from_json clamps it. Neither
// the activity time nor the save is touched here.
void WinStreakBalanceController::SetStreakCounter(int32_t value) {
    if (value < -Limit::value || value > Limit::value) {
        Log::TraceWarning(DarividIvuDov::State, "Streak value must be between " + std::to_string(-Limit::value) +
                                                    " and " + std::to_string(Limit::value) + ", inclusive.");
        return;
    }
    _localState->StreakNumber = value;
}

void WinStreakBalanceController::CheckAndResetStreakCounter() {
    auto* defs = Owner().Get<DefsController>();
    const auto balance = defs ? defs->BalanceInfo() : nullptr;
    // Without balance data the period is unknown, so the streak is kept.
    if (!balance) return;
    const auto now = Now();
    // "Never" is longer ago than any period (and can't be subtracted from now).
    const bool never = _localState->LastActiveTime == WinStreakCounter::DateTime::min();
    // A pause of exactly the configured period still keeps the streak; only a longer one resets
    // it.
    if (!never && now - _localState->LastActiveTime <= balance->TimeToResetSeriesCount.Span()) return;
    // Moving the time along starts a new period, so the next call does not reset again straight
    // away.
    _localState->LastActiveTime = now;
    _localState->StreakNumber = 0;
}

const std::vector<Config::Scheme>& WinStreakBalanceController::Schemes() const {
    // A static empty list lets the function return a reference even when no configuration is
    // loaded.
    static const std::vector<Config::Scheme> none;
    return _config ? _config->Schemes : none;
}

// Uses the current streak, not the one noted at level start. Without a progress controller it
// assumes no prestige and a total of 0 levels.
const Config::Scheme* WinStreakBalanceController::GetScheme(int32_t currentLevel, int32_t levelDifficulty) const {
    auto* progress = Owner().Get<ProgressController>();
    const bool prestige = progress && progress->IsPrestigeRunning();
    const int32_t total = progress ? progress->TotalGameLevels() : 0;
    return GetScheme(Schemes(), currentLevel, levelDifficulty, prestige, _localState->StreakNumber, total);
}

WinStreakCounter::DateTime WinStreakBalanceController::Now() const {
    auto* time = Owner().Get<TimeController>();
    return time ? time->InterpolatedTime() : std::chrono::system_clock::now();
}

void WinStreakBalanceController::ForceSave() { Owner().Save(true); }

namespace {

// A negative bound counts from the end of the game: -1 is its last level.
int64_t ResolveLevelBound(int32_t bound, int32_t totalGameLevels) {
    // With 120 levels, -1 gives 120 and -20 gives 101; zero and positive bounds stay as they are.
    // Widening before the addition keeps the sum from overflowing.
    return bound < 0 ? static_cast<int64_t>(bound) + totalGameLevels + 1 : bound;
}

// Both ends are included, and a range whose minimum is above its maximum matches nothing.
bool IsWithin(int64_t value, int64_t min, int64_t max) { return min <= value && value <= max; }

}  // namespace

// The first matching scheme wins, so where ranges overlap their order in the configuration
// decides. With 120 levels, bounds of 1 and -1 cover levels 1 to 120. The result points into the
// given list and must not outlive it; null means that nothing matched.
const Config::Scheme* WinStreakBalanceController::GetScheme(const std::vector<Config::Scheme>& schemes,
                                                            int32_t currentLevel, int32_t levelDifficulty,
                                                            bool isPrestigeRunning, int32_t streakNumber,
                                                            int32_t totalGameLevels) {
    for (const Config::Scheme& scheme : schemes) {
        if (IsWithin(currentLevel, ResolveLevelBound(scheme.LevelMin, totalGameLevels),
                     ResolveLevelBound(scheme.LevelMax, totalGameLevels)) &&
            IsWithin(levelDifficulty, scheme.LevelDifficultyMin, scheme.LevelDifficultyMax) &&
            scheme.IsPrestige == isPrestigeRunning &&
            IsWithin(streakNumber, scheme.StreakCounterMin, scheme.StreakCounterMax))
            return &scheme;
    }
    Log::TraceError(QF::Utils::Logger::LogTag::Configs,
                    "No suitable WinStreakBalance scheme. Loaded without modifications.");
    return nullptr;
}

}  // namespace Dozered::Core::Controller
