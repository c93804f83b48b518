/*
 * Holds the ad history in memory, moves it to and from its JSON text, and rolls it over when the
 * game's date changes. Loading replaces the record only after a successful parse; saving goes to
 * the host's callback when there is one and otherwise to the device preferences. Failures in
 * either direction end in the log, so callers get no sign of them. A rollover changes memory only
 * and needs a later save to last.
 */
#include "ads/system/history/AdSystemGlobalStateManager.h"

#include "ads/system/utils/AdSystemUtils.h"
#include "engine/core/Engine.h"

namespace Quillfern::AdSystem::History {

using AdCommon::LogType;
using Utils::TimeUtils;
using Utils::DescribeException;

AdSystemGlobalStateManager::AdSystemGlobalStateManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                       std::shared_ptr<const AdSystemSettings> systemSettings,
                                                       PreferencesSource preferences)
    : _commonSettings(std::move(commonSettings)),
      _systemSettings(std::move(systemSettings)),
      _preferences(preferences ? std::move(preferences) : PreferencesSource([]() -> engine::Preferences* {
          // The engine is looked up at each call rather than at construction, so the manager may
          // be built before an engine runs; until then the source yields null.
          auto* engine = engine::Engine::TryCurrent();
          return engine ? &engine->Prefs() : nullptr;
      })) {}

engine::Preferences* AdSystemGlobalStateManager::Preferences() const { return _preferences(); }

void AdSystemGlobalStateManager::LoadGlobalState(const std::string& json) {
    if (json.empty()) return;
    try {
        // Parsing throws before the assignment, so a bad text leaves the record as it was.
        _state = AdSystemGlobalState::Parse(json);
        _commonSettings->LogFormat(
            LogType::Log, "Quillfern.AdSystemGlobalStateManager.LoadGlobalState: global state successfully loaded from '{0}'",
            {json});
    } catch (...) {
        _commonSettings->LogFormat(
            LogType::Error, "Quillfern.AdSystemGlobalStateManager.LoadGlobalState: failed to load global state from '{0}' = {1}",
            {json, DescribeException(std::current_exception())});
    }
}

void AdSystemGlobalStateManager::LoadGlobalStateFromPreferences() {
    auto* preferences = Preferences();
    // Without preferences or the key, the empty text makes the load a no-op.
    LoadGlobalState(preferences && preferences->HasKey(DefaultPreferencesKey)
                        ? preferences->GetString(DefaultPreferencesKey)
                        : std::string());
}

void AdSystemGlobalStateManager::SaveGlobalState() {
    try {
        const std::string json = _state.ToJson();
        // An exception thrown by the host's callback is caught below as well.
        if (const auto& save = _systemSettings->GetSaveCallback()) {
            save(json);
        } else {
            auto* preferences = Preferences();
            if (!preferences) throw std::runtime_error("no device preferences");
            preferences->SetString(DefaultPreferencesKey, json);
            if (!preferences->Save()) throw std::runtime_error("the device preferences could not be written");
        }
        _commonSettings->LogFormat(
            LogType::Log, "Quillfern.AdSystemGlobalStateManager.SaveGlobalState: global state successfully saved = {0}",
            {json});
    } catch (...) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.AdSystemGlobalStateManager.SaveGlobalState: failed to save global state = {0}",
                                   {DescribeException(std::current_exception())});
    }
}

int64_t AdSystemGlobalStateManager::DayOf(DateTime gameTime) {
    // Flooring rounds down even before 1970, where truncation would pick the following day.
    return TimeUtils::ConvertToUnixTimestamp(std::chrono::floor<std::chrono::days>(gameTime));
}

bool AdSystemGlobalStateManager::IsNewWeek(int64_t storedDay, int64_t day) {
    const auto stored = std::chrono::floor<std::chrono::days>(TimeUtils::ConvertFromUnixTimestamp(storedDay));
    const int dayOfWeek = static_cast<int>(std::chrono::weekday(stored).c_encoding());  // Sunday 0
    // Wednesday (3) gives 5 days and Sunday (0) gives 1. Monday (1) gives 0, which the next line
    // turns into a full week.
    int untilMonday = (8 - dayOfWeek) % 7;
    if (untilMonday == 0) untilMonday = 7;
    return TimeUtils::ConvertFromUnixTimestamp(day) >= stored + std::chrono::days(untilMonday);
}

bool AdSystemGlobalStateManager::TryFlushAdHistory(DateTime gameTime, const std::function<void(bool newWeek)>& flush) {
    const int64_t day = DayOf(gameTime);
    // Any difference counts, so a clock set back also flushes the day, though not the week.
    if (day == _state.CurrentDay) return false;
    // Has to be worked out before the stored day is overwritten below.
    const bool newWeek = IsNewWeek(_state.CurrentDay, day);
    if (flush) {
        flush(newWeek);
    } else {
        if (newWeek) {
            _state.InterstitialHistory.FlushWeekly();
            _state.RewardedHistory.FlushWeekly();
        }
        _state.InterstitialHistory.FlushDaily();
        _state.RewardedHistory.FlushDaily();
    }
    // Reached only when the flush returns; if a given one throws, the old day stays and the next
    // call tries again.
    _state.CurrentDay = day;
    return true;
}

void AdSystemGlobalStateManager::MigrateUserProperties(int32_t adInterstitialWatched, int32_t adRewardedWatched,
                                                       int32_t totalWatched) {
    // Assigns rather than adds, so repeating the call with the same numbers does not inflate these
    // totals.
    _state.InterstitialHistory.TotalThirdPartyCount = adInterstitialWatched;
    _state.RewardedHistory.TotalThirdPartyCount = adRewardedWatched;
    _state.TotalThirdPartyBaseCount = totalWatched;
    SaveGlobalState();
}

}  // namespace Quillfern::AdSystem::History
