#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/system/history/AdSystemGlobalState.h"
#include "ads/system/settings/AdSystemSettings.h"
#include "ads/window/AdCommonSettings.h"
#include "engine/io/Preferences.h"

namespace Quillfern::AdSystem::History {

// Keeps the ad history: loads it from the text the host hands over (or the
// device preferences when the host gives no save callback), saves it after
// every change and rolls its day and week lists over with the game's date.
class AdSystemGlobalStateManager {
public:
    static constexpr const char* DefaultPreferencesKey = "com.qf.adsystem_state";
    using PreferencesSource = std::function<engine::Preferences*()>;

    // The running engine's preferences unless a source is given.
    AdSystemGlobalStateManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                               std::shared_ptr<const AdSystemSettings> systemSettings,
                               PreferencesSource preferences = {});

    AdSystemGlobalState& State() { return _state; }
    const AdSystemGlobalState& State() const { return _state; }

    // An empty text changes nothing; a text that does not read is logged and
    // leaves the record in use.
    void LoadGlobalState(const std::string& json);
    void LoadGlobalStateFromPreferences();
    void SaveGlobalState();

    // The day and week rollover at this game time: nothing on the stored
    // day; else the week lists of both kinds empty when the date is on or
    // after the Monday after the stored day, then the day lists of both
    // (interstitials first) go into the totals and the date is stored. True
    // when it rolled over; the record is written with the next save. A given
    // `flush` empties the lists in place of the plain one (told whether the
    // week is new too), so the rules engine can do it with its own report.
    bool TryFlushAdHistory(DateTime gameTime, const std::function<void(bool newWeek)>& flush = {});
    // The midnight of the date of the time, in seconds since 1970-01-01.
    static int64_t DayOf(DateTime gameTime);
    // Whether `day` lies on or after the Monday that follows `storedDay`
    // (seven days on when that is itself a Monday).
    static bool IsNewWeek(int64_t storedDay, int64_t day);

    // Puts the game's earlier counts in place of the history's and saves.
    void MigrateUserProperties(int32_t adInterstitialWatched, int32_t adRewardedWatched, int32_t totalWatched);

private:
    engine::Preferences* Preferences() const;

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdSystemSettings> _systemSettings;
    PreferencesSource _preferences;
    AdSystemGlobalState _state;
};

}  // namespace Quillfern::AdSystem::History
