/*
 * Checks how watched ads are recorded, moved into lifetime totals when the day changes, and saved
 * and loaded again. A tracked watch lands in a day list and a week list; a flush on a new day adds
 * the day list to the totals and empties it, and empties the week list too if a new week has
 * begun. The global state is saved through a callback or, without one, in the preferences, while
 * the device state keeps a cached configuration as Base64 in its own file. Damaged and extreme
 * stored values are fed to both managers.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ads/system/history/AdSystemDeviceStateManager.h"
#include "ads/system/history/AdSystemGlobalStateManager.h"
#include "ads/system/utils/AdSystemUtils.h"
#include "engine/io/FileSystem.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/TempDir.h"

namespace ads_system_test {
namespace {

using namespace Quillfern::AdSystem;
using namespace Quillfern::AdSystem::History;
using adnetwork_test::RecordedLog;
using Utils::TimeUtils;

// 2024-06-02 was a Sunday, 2024-06-03 a Monday.
DateTime At(int year, unsigned month, unsigned day, int hour = 12) {
    using namespace std::chrono;
    // Starting from a std::chrono::year lets the plain numbers after it be taken as month and day.
    // The result is a UTC time, so day boundaries do not depend on the machine's time zone.
    return sys_days(std::chrono::year(year) / month / day) + hours(hour);
}

DailyHistoryEntry Entry(std::string id, bool thirdParty, bool offline = false) {
    return {std::move(id), thirdParty, offline, "level_end"};
}

class AdHistoryTest : public ::testing::Test {
protected:
    std::shared_ptr<AdSystemSettings> Settings(SaveCallback save) {
        // The arguments go by position; the save callback in the last place is the one setting
        // that differs between these tests.
        return std::make_shared<AdSystemSettings>(AppsFlyerLogEventCallback{}, IsPlayerPayerCallback{},
                                                  TotalMoneySpentCallback{}, AmplitudeLogEventCallback{},
                                                  SetUserPropertyCallback{}, false, false, false, true, std::nullopt,
                                                  std::nullopt, std::nullopt, std::nullopt, true, true, false,
                                                  RemoteUrlCallback{}, GameTimeCallback{}, IsFeatureEnabledCallback{},
                                                  std::move(save));
    }
    // Without a save callback the manager falls back to the fixture's preferences, which it
    // reaches through the lambda. The lambda captures the fixture, so a manager must not outlive
    // its test.
    AdSystemGlobalStateManager Manager(SaveCallback save = {}) {
        return AdSystemGlobalStateManager(log.Settings(), Settings(std::move(save)), [this] { return &preferences; });
    }

    RecordedLog log;
    // Must stay above preferences, whose initializer builds its path from this folder.
    testkit::TempDir dir;
    engine::Preferences preferences{dir / "prefs.json"};
};

TEST_F(AdHistoryTest, AFreshRecordRollsOverOnceAndEmptiesTheWeek) {
    auto manager = Manager();
    // Placed straight into the week list, without Track, so that the test looks at the emptying of
    // the week alone.
    manager.State().InterstitialHistory.CurrentWeekEntries.push_back(Entry("a", false));
    EXPECT_TRUE(manager.TryFlushAdHistory(At(2024, 6, 5, 23)));
    EXPECT_TRUE(manager.State().InterstitialHistory.CurrentWeekEntries.empty());
    // The day is stored as its midnight: 23:00 on the 5th becomes 00:00 on the 5th. The later call
    // with 01:00 falls on that same day and so changes nothing, although its clock time is
    // earlier.
    EXPECT_EQ(manager.State().CurrentDay, TimeUtils::ConvertToUnixTimestamp(At(2024, 6, 5, 0)));
    EXPECT_FALSE(manager.TryFlushAdHistory(At(2024, 6, 5, 1)));
}

TEST_F(AdHistoryTest, SundayToMondayEmptiesTheWeeksAndMovesTheDaysIntoTheTotals) {
    auto manager = Manager();
    // Sets the record to Sunday first; otherwise the next flush would start from a fresh record
    // and not cross from Sunday to Monday.
    manager.TryFlushAdHistory(At(2024, 6, 2));
    auto& state = manager.State();
    // Two in-house watches, one of them offline, and two third-party ones. The day count takes
    // both in-house watches, 2, while the totals later split them into 1 online and 1 offline.
    for (const auto& entry : {Entry("a", false), Entry("", true), Entry("b", false, true), Entry("", true)})
        state.InterstitialHistory.Track(entry);
    state.RewardedHistory.Track(Entry("r", false));
    EXPECT_EQ(state.InterstitialHistory.InternalCurrentDayWatchCount(), 2);
    EXPECT_EQ(state.InterstitialHistory.ThirdPartyWatchCount(), 2);
    // Taken before the flush, to show at the end that a flush moves watches from the day list to
    // the totals without losing or doubling one.
    const int32_t total = state.TotalAdWatchedCount();

    // Hour 0 is the first moment of Monday and already belongs to the new day.
    EXPECT_TRUE(manager.TryFlushAdHistory(At(2024, 6, 3, 0)));
    for (const AdHistory* history : {&state.InterstitialHistory, &state.RewardedHistory}) {
        EXPECT_TRUE(history->CurrentDayEntries.empty());
        EXPECT_TRUE(history->CurrentWeekEntries.empty());
    }
    EXPECT_EQ(state.InterstitialHistory.TotalInternalCount, 1);
    EXPECT_EQ(state.InterstitialHistory.TotalInternalOfflineCount, 1);
    EXPECT_EQ(state.InterstitialHistory.TotalThirdPartyCount, 2);
    EXPECT_EQ(state.RewardedHistory.TotalInternalCount, 1);
    EXPECT_EQ(state.TotalAdWatchedCount(), total);
}

TEST_F(AdHistoryTest, DaysWithinAWeekKeepTheWeekAndAGapRollsOverInOneStep) {
    auto manager = Manager();
    auto& history = manager.State().RewardedHistory;
    manager.TryFlushAdHistory(At(2024, 6, 3));  // Monday
    history.Track(Entry("r", false));
    manager.TryFlushAdHistory(At(2024, 6, 4));
    // Monday's watch has left the day list for the totals but still belongs to the week, hence 1
    // and 0.
    EXPECT_EQ(history.InternalCurrentWeekWatchCount(), 1);
    EXPECT_EQ(history.InternalCurrentDayWatchCount(), 0);
    history.Track(Entry("r", false));
    // Two days without a watch: one step moves the old day into the totals.
    EXPECT_TRUE(manager.TryFlushAdHistory(At(2024, 6, 7)));
    // One watch was added to the total by the flush on the 4th and the other by the flush on the
    // 7th. The 7th is a Friday of the same week, so both are still in the week list.
    EXPECT_EQ(history.TotalInternalCount, 2);
    EXPECT_EQ(history.InternalCurrentWeekWatchCount(), 2);
    // The Monday that follows a Monday is seven days on.
    EXPECT_FALSE(AdSystemGlobalStateManager::IsNewWeek(AdSystemGlobalStateManager::DayOf(At(2024, 6, 3)),
                                                       AdSystemGlobalStateManager::DayOf(At(2024, 6, 9))));
    // Both dates are Mondays, so comparing weekdays alone would miss the new week. The 9th, six
    // days on, is the Sunday that still belongs to the old one.
    EXPECT_TRUE(AdSystemGlobalStateManager::IsNewWeek(AdSystemGlobalStateManager::DayOf(At(2024, 6, 3)),
                                                      AdSystemGlobalStateManager::DayOf(At(2024, 6, 10))));
}

TEST_F(AdHistoryTest, TheHistoryRoundTripsInItsOrderAndABadTextKeepsTheRecordInUse) {
    std::vector<std::string> saved;
    // Collects the saved texts in a list, so the count of one below also shows that Track does not
    // save by itself.
    auto manager = Manager([&](const std::string& json) { saved.push_back(json); });
    manager.State().CurrentDay = 86400;
    manager.State().InterstitialHistory.Track(Entry("a", false));
    manager.SaveGlobalState();
    ASSERT_EQ(saved.size(), 1u);
    // A search with rfind from position 0 can match only at the start, so this is a prefix check.
    // It pins the names and the order of the keys in the stored text.
    EXPECT_EQ(saved[0].rfind(R"({"CurrentDay":86400,"InterstitialHistory":{"CurrentDayEntries":[{"Id":"a","IsThirdParty":false,"IsOffline":false,"Placement":"level_end"}],"CurrentWeekEntries":)", 0), 0u)
        << saved[0];

    auto other = Manager();
    other.LoadGlobalState(saved[0]);
    EXPECT_EQ(other.State().ToJson(), saved[0]);
    // The two lists are copies of their own after a load.
    other.State().InterstitialHistory.CurrentDayEntries[0].Id = "changed";
    EXPECT_EQ(other.State().InterstitialHistory.CurrentWeekEntries[0].Id, "a");

    // The cases run on one manager that already holds a loaded record. A failed load must leave
    // that record whole, so the day stays 86400 after broken syntax, a value of the wrong type or
    // a list with wrong elements.
    for (const std::string bad : {"", "{", R"({"CurrentDay":"x"})", R"({"InterstitialHistory":{"CurrentDayEntries":[1]}})"}) {
        other.LoadGlobalState(bad);
        EXPECT_EQ(other.State().CurrentDay, 86400) << bad;
    }
    EXPECT_TRUE(log.Has(Quillfern::AdCommon::LogType::Error,
                        "Quillfern.AdSystemGlobalStateManager.LoadGlobalState: failed to load global state from '{'"));
}

TEST_F(AdHistoryTest, WithASaveCallbackThePreferencesKeyIsNeverUsed) {
    // Holds a day that the manager with a callback does not have, so a write to this key would
    // show.
    preferences.SetString(AdSystemGlobalStateManager::DefaultPreferencesKey, R"({"CurrentDay":172800})");
    std::string saved;
    auto withCallback = Manager([&](const std::string& json) { saved = json; });
    // Migration saves by itself, as no SaveGlobalState call follows. The three counts all enter
    // the watched total: 4 + 6 + 11 = 21.
    withCallback.MigrateUserProperties(4, 6, 11);
    EXPECT_NE(saved.find(R"("TotalThirdPartyBaseCount":11)"), std::string::npos);
    EXPECT_EQ(preferences.GetString(AdSystemGlobalStateManager::DefaultPreferencesKey), R"({"CurrentDay":172800})");
    EXPECT_EQ(withCallback.State().TotalAdWatchedCount(), 21);

    auto withoutCallback = Manager();
    withoutCallback.LoadGlobalStateFromPreferences();
    EXPECT_EQ(withoutCallback.State().CurrentDay, 172800);
    withoutCallback.State().CurrentDay = 259200;
    withoutCallback.SaveGlobalState();
    // A second object on the same file shows that the save reached the disk and not just the first
    // object's memory.
    engine::Preferences reread(dir / "prefs.json");
    EXPECT_NE(reread.GetString(AdSystemGlobalStateManager::DefaultPreferencesKey).find("259200"), std::string::npos);
}

TEST_F(AdHistoryTest, StoredTotalsNearTheBoundNeverWrap) {
    auto manager = Manager();
    // Both counts start at the largest int32_t. The tracked watch and the sum of the two counts
    // would each overflow, so the additions have to stop at that bound, as does the flush that
    // moves the watch into the total.
    manager.LoadGlobalState(R"({"InterstitialHistory":{"TotalThirdPartyCount":2147483647},"TotalThirdPartyBaseCount":2147483647})");
    manager.State().InterstitialHistory.Track(Entry("", true));
    EXPECT_EQ(manager.State().InterstitialHistory.ThirdPartyWatchCount(), 2147483647);
    EXPECT_EQ(manager.State().TotalAdWatchedCount(), 2147483647);
    manager.TryFlushAdHistory(At(2024, 6, 3));
    EXPECT_EQ(manager.State().InterstitialHistory.TotalThirdPartyCount, 2147483647);
    // A stored day far beyond the clock's range rolls over like any other.
    for (const char* day : {"9223372036854775807", "-9223372036854775808"}) {
        manager.LoadGlobalState(std::string(R"({"CurrentDay":)") + day + "}");
        EXPECT_TRUE(manager.TryFlushAdHistory(At(2024, 6, 3)));
        EXPECT_EQ(manager.State().CurrentDay, AdSystemGlobalStateManager::DayOf(At(2024, 6, 3)));
    }
}

TEST_F(AdHistoryTest, ADeviceStateWithBadBase64ReadsAsEmptyAndIsEmptiedOnDisk) {
    AdSystemDeviceStateManager manager(log.Settings(), dir.Path());
    // The tag carries quotes of its own and the configuration a non-ASCII letter, so the round
    // trip covers both the JSON escaping and the Base64 coding.
    manager.SaveConfigJsonToCache("\"etag-1\"", R"({"Version":"ü"})");
    AdSystemDeviceStateManager reloaded(log.Settings(), dir.Path());
    reloaded.LoadDeviceState();
    EXPECT_EQ(reloaded.TryGetCachedConfigEtagHash(), "\"etag-1\"");
    EXPECT_EQ(reloaded.TryGetCachedConfigText(), R"({"Version":"ü"})");

    ASSERT_TRUE(engine::FileSystem::WriteAllText(manager.StatePath(), R"({"ConfigETagHash":"e","ConfigBase64":"@@not base64@@"})"));
    AdSystemDeviceStateManager broken(log.Settings(), dir.Path());
    broken.LoadDeviceState();
    // Loading succeeds, as the file is valid JSON; the bad Base64 comes to light only when the
    // text is asked for. The tag is cleared along with it, since a tag kept alone would stand for
    // a cached text that is not there.
    EXPECT_EQ(broken.TryGetCachedConfigText(), "");
    EXPECT_EQ(engine::FileSystem::ReadAllText(manager.StatePath()).value_or(""), R"({"ConfigETagHash":"","ConfigBase64":""})");
    EXPECT_TRUE(log.Has(Quillfern::AdCommon::LogType::Error,
                        "Quillfern.AdSystemDeviceStateManager.TryGetCachedConfigText: failed to get cached config text from '@@not base64@@'"));
}

TEST_F(AdHistoryTest, AnUnreadableDeviceStateLeavesTheFreshRecord) {
    AdSystemDeviceStateManager manager(log.Settings(), dir.Path());
    manager.LoadDeviceState();  // no file: nothing logged as an error
    EXPECT_FALSE(log.Has(Quillfern::AdCommon::LogType::Error, "LoadDeviceState"));
    // Besides an empty file these are valid JSON of the wrong shape, a number where a string
    // belongs, and a string of 3 << 20 = 3145728 letters.
    for (const std::string& text : {std::string(""), std::string("[1]"), std::string(R"({"ConfigBase64":7})"),
                                   R"({"ConfigBase64":")" + std::string(3 << 20, 'A') + R"("})"}) {
        ASSERT_TRUE(engine::FileSystem::WriteAllText(manager.StatePath(), text));
        AdSystemDeviceStateManager reader(log.Settings(), dir.Path());
        reader.LoadDeviceState();
        EXPECT_EQ(reader.State().ConfigBase64, "");
    }
    // One error for each of the four texts; the load without a file adds none.
    EXPECT_EQ(log.Count("Quillfern.AdSystemDeviceStateManager.LoadDeviceState: failed to load device state from"), 4);
}

}  // namespace
}  // namespace ads_system_test
