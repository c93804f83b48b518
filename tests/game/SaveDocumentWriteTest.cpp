/*
 * Runs the game state's save path end to end and checks what it leaves behind: the documents
 * save.json and localSave.json, their .bac backups, the result stored for each document, and the
 * count of pending save requests. Start() loads a state from the test's directory, so calling it
 * again after a save reads the written files back. Save(true) is followed directly by checks on
 * the files, while Save(false) raises a request that Update() or SaveIfNeeded() carries out later,
 * the latter also from a worker thread. Hooks and planted files must be in place before Start(),
 * and disk faults are switched on only after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/state/DocumentWriteOrder.h"
#include "core/state/UnsaveGroup.h"
#include "engine/async/Task.h"
#include "engine/async/ThreadSwitch.h"
#include "tests/core/SaveTestSupport.h"
#include "tests/foundation/FileFaults.h"
#include "tests/foundation/LogCapture.h"

namespace {
using namespace savetest;
using Dozered::Common::LevelId;
using Dozered::Core::State::DocumentWriteOrder;
using Dozered::Core::State::GameStateLogger;
using Dozered::Core::State::GameStateSerializer;
using Dozered::Core::State::StateData;
namespace fs = std::filesystem;

// Every record of the game as a new player has them, in registration order.
constexpr const char* GoldenGlobal =
    R"({"client_ver":104002007,"ext_changed":false,"states":{)"
    R"("time":{"$type":"Dozered.Core.Controller.State.TimeControllerState, Hearthmere","cfg_ver":0,)"
    R"("TimeCheatOffset":0,"LastTime":"<clock>","LastLoginTime":"0001-01-01T00:00:00Z"},)"
    R"("external_leaderboards":{"$type":"Dozered.Core.Controller.ExternalLeaderboards.ExternalLeaderboardsControllerState, Hearthmere","cfg_ver":0,)"
    R"("TotalEarnedMoneyOnLevels":0},)"
    R"("achievements":{"$type":"Dozered.Core.Controller.Achievements.AchievementsControllerState, Hearthmere","cfg_ver":0,)"
    R"("AchievementStates":[]},)"
    R"("sessions":{"$type":"Dozered.Core.Controller.SessionControllerState, Hearthmere","cfg_ver":0,)"
    R"("CurrentSessionId":1,"CurrentSessionStartTime":"<clock>","PreviousSessionStartTime":"<clock>",)"
    R"("InstallDate":"<clock>"},)"
    R"("af_campaign":{"$type":"Dozered.Core.Controller.AfCampaignControllerState, Hearthmere","cfg_ver":0,)"
    R"("AfCampaignSetLevelIndex":0,"PayerMovedFromStartRestaurant":false},)"
    R"("progress":{"$type":"Dozered.Core.Controller.State.ProgressControllerState, Hearthmere","cfg_ver":3,)"
    R"("PrestigeState":{"Episodes":{},"IsPrestigeRunning":false,"PrestigeRound":0,"Restaurants":[]},)"
    R"("Episodes":{},"HasNewEpisodeToken":false,"LevelTryAttempts":0,"LastLevelTryAttempts":0,)"
    R"("LastLoseReason":"Unknown","LinearContentLockEndTime":"0001-01-01T00:00:00Z","CanSkipNextLock":false,)"
    R"("UnfinishedLevels":{}},)"
    R"("abtest":{"$type":"Dozered.Core.Controller.State.AbTestControllerState, Hearthmere","cfg_ver":0,)"
    R"("ActiveTests":{},"Groups":[]},)"
    R"("locale":{"$type":"Dozered.Core.Controller.State.LocaleControllerState, Hearthmere","cfg_ver":0,)"
    R"("CurrentLocale":"Unknown"},)"
    R"("currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,)"
    R"("Currencies":{}},)"
    R"("rewards":{"$type":"Dozered.Core.Controller.State.RewardsControllerState, Hearthmere","cfg_ver":1,"Tracks":[]},)"
    R"("tutorials":{"$type":"Dozered.Core.Controller.State.TutorialsControllerState, Hearthmere","cfg_ver":0,"Enabled":true,)"
    R"("RestaurantStatesByName":{"Common":{"ShownTutorials":[],"TutorialsShownLevel":{}}}},)"
    R"("boosters":{"$type":"Dozered.Core.Controller.State.BoostersControllerState, Hearthmere","cfg_ver":2,)"
    R"("PreLevelTutorialBoosters":[],"BoostersPartsAmount":{},"EndlessBoostersState":{},"UnlockedBoosters":[],)"
    R"("UsedPostLevelBoosters":0,"TotalSpentForBooster":0},)"
    R"("energy":{"$type":"Dozered.Core.Controller.State.EnergyControllerState, Hearthmere","cfg_ver":1,)"
    R"("FirstDelivery":true,"EnergyAmount":0,"RestoredLivesInRow":0,)"
    R"("DeliveryTime":"0001-01-01T00:00:00Z","EndlessEnergyTime":"0001-01-01T00:00:00Z"},)"
    R"("upgrades":{"$type":"Dozered.Core.Controller.State.UpgradesControllerState, Hearthmere","cfg_ver":1,)"
    R"("LinearUpgrades":{"cfg_ver":0,"RestaurantStatesByName":{}},"PrestigeUpgrades":{"cfg_ver":0,"RestaurantStatesByName":{}},)"
    R"("NeedToRefreshUpgradesAfterMigration":false},)"
    R"("purchases":{"$type":"Dozered.Core.Controller.State.PurchasesControllerState, Hearthmere","cfg_ver":2,)"
    R"("PlayerInfo":{"Purchases":[],"AdOfferPurchases":[],"HardOfferPurchases":[],"FreeOfferPurchases":[]},)"
    R"("DoublePurchasePeriodStart":"0001-01-01T00:00:00Z","PendingPurchases":[],"YooMoneyPendingTransactions":{},)"
    R"("LevelsPassedSinceLastPurchase":0,"ActiveSales":[],"ShownSales":[],"PendingFreePurchases":[],)"
    R"("SaleEndTime":{},"SaleEndLevel":{},"UnmatchedPurchases":[],"GrantedTransactionIds":[]},)"
    R"("analytics":{"$type":"Dozered.Core.Controller.State.AnalyticsControllerState, Hearthmere","cfg_ver":0,"SavedKeys":{},)"
    R"("CustomAnalyticsPersistentState":{"FirstSeen":"2020-01-02T03:04:05Z","UserId":"0b5e9c1a-2f4d-4e6a-9c3b-7d1e2f3a4b5c",)"
    R"("PermanentUserProperties":{},"IsUserIdDirty":false,"LastTrackedVersion":"1.19.1","StartVersion":"1.19.1",)"
    R"("LastSessionId":"<session>","LastSessionIndex":0,"UserEventCounter":3}},)"
    R"("ads":{"$type":"Dozered.Core.Controller.State.AdvertisementControllerState, Hearthmere","cfg_ver":3,)"
    R"("NextRefreshTime":"<day end>","SponsorAdUnlockedTime":"0001-01-01T00:00:00Z","TotalAdWatchedCount":{},)"
    R"("TotalAdWatchStartCount":{},"LastWatchTime":{},"DayInfo":{"PlacementUsesCount":{},"AdWatchCount":{},)"
    R"("LastWatchLevel":{},"ShownInterstitialForLevelWin":false,"ShownShopByAd":false,"AtLeastOneLevelWon":false},)"
    R"("LifeTimeRevenue":0.0,"NoAds":false,"PlayerEcpm":0.0,"LastInterstitialRevenue":0.0,"LastRewardedRevenue":0.0,)"
    R"("InterstitialHasEverBeenShown":false,"NoAdsEndTime":"0001-01-01T00:00:00Z","NeedCheckForNoAds":false,)"
    R"("NoAdsLastWatchTime":"0001-01-01T00:00:00Z","AdSystemState":"","IsUserPropertiesMigrated":false,)"
    R"("LevelsPassedSinceLastRewardVideo":0},)"
    R"("ratedialog":{"$type":"Dozered.Core.Controller.State.RateDialogControllerState, Hearthmere","cfg_ver":0,)"
    R"("IsRated":false,"ShownTriggers":[],"LastRateWindowShowLevelIndex":0},)"
    R"("random_booster":{"$type":"Dozered.Core.Controller.RandomBoosterState, Hearthmere","cfg_ver":0,)"
    R"("SelectedAdPreLevelBoosts":[]},)"
    R"("cross_promo":{"$type":"Dozered.Core.Controller.CrossPromoControllerState, Hearthmere","cfg_ver":1,)"
    R"("LastPromoShownDate":"0001-01-01T00:00:00Z","CacheVer":0},)"
    R"("cloud":{"$type":"Dozered.Core.Controller.State.CloudControllerState, Hearthmere","cfg_ver":1,)"
    R"("NextEntityVersion":0,"LoginRewardReceived":false,"LaunchReminderTimeoutEnd":"0001-01-01T00:00:00Z",)"
    R"("RegularReminderTimeoutEnd":"0001-01-01T00:00:00Z","YouSureWarningTimeoutEnd":"0001-01-01T00:00:00Z",)"
    R"("IsAnonymousStateUploadOverrideEnabled":false},)"
    R"("player_info":{"$type":"Dozered.Core.Controller.State.PlayerInfoControllerState, Hearthmere","cfg_ver":0,"PlayerAvatarId":"","WasNamePopupShown":false},)"
    R"("compensations":{"$type":"Dozered.Core.Controller.State.CompensationsControllerState, Hearthmere","cfg_ver":0,)"
    R"("ReceivedCompensationEntityIds":[]},)"
    R"("prestige_leaderboard":{"$type":"Dozered.Core.Controller.Progress.PrestigeLeaderboardState, Hearthmere","cfg_ver":0,)"
    R"("StartEventTime":"0001-01-01T00:00:00Z","LastEventTimeCompleted":false,"TournamentState":{"CurrentPlayerScore":0,)"
    R"("BotsState":{"Bots":[]},"LastPlayingTime":"0001-01-01T00:00:00Z","LastPlaces":[]},"TournamentStateMigrated":true,)"
    R"("LeaderboardWindowShown":false,"CurrentPlayerCups":0,"BotsState":{"Bots":[]},)"
    R"("LastPlayingTime":"0001-01-01T00:00:00Z","LastPlaces":[]},)"
    R"("accuracy_game":{"$type":"Dozered.Core.Controller.State.AccuracyGameState, Hearthmere","cfg_ver":0,)"
    R"("LastAccuracyGameVisualInfoId":0,"CurrentAccuracyGameRewardVisual":0},)"
    R"("archeology":{"$type":"Dozered.Core.Controller.State.ArcheologyEventControllerState, Hearthmere","cfg_ver":0,)"
    R"("EventEndWindowShownEventIds":[]},)"
    R"("cascadeEvent":{"$type":"Dozered.Core.Controller.State.CascadeEventControllerState, Hearthmere","cfg_ver":0,)"
    R"("PendingItems":0,"CacheVer":0,"AllowConvertPickaxesToCoins":false},)"
    R"("tournament":{"$type":"Dozered.Core.Controller.State.TournamentControllerState, Hearthmere","cfg_ver":0,)"
    R"("PendingItems":0,"CacheVer":0,"AllowConvertPickaxesToCoins":false,"StartEventTime":"0001-01-01T00:00:00Z",)"
    R"("AllowFinishTournament":false,"TournamentState":{"CurrentPlayerScore":0,"BotsState":{"Bots":[]},)"
    R"("LastPlayingTime":"0001-01-01T00:00:00Z","LastPlaces":[]},"LastEventTimeCompleted":false,)"
    R"("AdditionalItemsCount":0,"WindowWasShown":false},)"
    R"("offerwall":{"$type":"Dozered.Core.Controller.State.OfferwallControllerState, Hearthmere","cfg_ver":0,)"
    R"("NoticeWindowLastShowTime":"0001-01-01T00:00:00Z","OfferwallLastShowTime":"0001-01-01T00:00:00Z",)"
    R"("TapjoyRewardsReceivedCount":0,"TotalTapjoyRevenue":0.0},)"
    R"("freebie":{"$type":"Dozered.Core.Controller.FreebieControllerState, Hearthmere","cfg_ver":0,)"
    R"("RewardTime":"0001-01-01T00:00:00Z","RewardPackIndex":0},)"
    R"("settings_window":{"$type":"Dozered.Core.Controller.SettingsWindowState, Hearthmere","cfg_ver":0,)"
    R"("IsFacebookVisited":false,"IsFacebookVisitRewardCollected":false,"SettingsButtonDotIconShown":"0001-01-01T00:00:00Z"},)"
    R"("cake_series":{"$type":"Dozered.Core.Controller.State.CakeSeriesControllerState, Hearthmere","cfg_ver":0,)"
    R"("CurrentEventItemsCount":0,"FutureEventItemsCount":0,"IsStartWindowShown":false,"IsLevelPlaying":false},)"
    R"("win_streak_event":{"$type":"Dozered.Core.Controller.State.WinStreakEventControllerState, Hearthmere","cfg_ver":0,)"
    R"("CurrentWinStreak":0,"EndTime":"0001-01-01T00:00:00Z","PreviousWinStreak":0,"BreakStreakOnLoad":false}}})";

// The user id and FirstSeen must come out in GoldenGlobal unchanged. The other values are expected
// to have moved on by the time of the save: both null versions become "1.19.1", the session id is
// a new one and UserEventCounter goes from 0 to 3. LastUploadError is null here and has no member
// in the expected text.
constexpr const char* AnalyticsFileState =
    R"({"FirstSeen":"2020-01-02T03:04:05Z","UserId":"0b5e9c1a-2f4d-4e6a-9c3b-7d1e2f3a4b5c",)"
    R"("PermanentUserProperties":{},"IsUserIdDirty":false,"LastTrackedVersion":null,"StartVersion":null,)"
    R"("LastSessionId":"00000000-0000-0000-0000-000000000000","LastSessionIndex":0,"LastUploadError":null,)"
    R"("UserEventCounter":0})";

// Compared without any masking, so no value in it may depend on the clock or on a random id.
// "progress" is a key in both documents, with a different "$type" in each.
constexpr const char* GoldenLocal =
    R"({"client_ver":104002007,"ext_changed":false,"states":{)"
    R"("geo":{"$type":"Dozered.Core.Controller.State.GeoInformationControllerState, Hearthmere","cfg_ver":0,)"
    R"("CountrySource":3},)"
    R"("progress":{"$type":"LocalProgressControllerState, Hearthmere","cfg_ver":0,"ShownEpisodesAttentions":[]},)"
    R"("sound":{"$type":"Dozered.Core.Controller.State.SoundControllerState, Hearthmere","cfg_ver":0,)"
    R"("SoundsEnabled":true,"MusicEnabled":true},)"
    R"("notifications":{"$type":"Dozered.Core.Controller.State.NotificationsControllerState, Hearthmere","cfg_ver":0,)"
    R"("NotificationsEnabled":true,"IsSystemPushRequestWindowShown":false,)"
    R"("PushNotificationsRequestLastShownTime":"0001-01-01T00:00:00Z","PushNotificationsRequestCount":0},)"
    R"("vibration":{"$type":"Dozered.Core.Controller.State.VibrationControllerState, Hearthmere","cfg_ver":0,)"
    R"("Enabled":true},)"
    R"("difficulty":{"$type":"Dozered.Core.Controller.DifficultyState, Hearthmere","cfg_ver":0,)"
    R"("UsePayingBalance":false},)"
    R"("win_streak_balance":{"$type":"Dozered.Core.Controller.WinStreakCounter, Hearthmere","cfg_ver":0,)"
    R"("StreakNumber":0,"LevelStartStreakNumber":0,"IsLevelCompleted":true,"LastActiveTime":"0001-01-01T00:00:00Z"}}})";

// Adds two things to the shared fixture: a note whose members cover the writer's special cases,
// and a disk that can be made to fail for one document at a time.
class SaveDocumentWriteTest : public SaveFixture {
protected:
    // A note with every kind of member.
    void FillNote() {
        // Needs a started state. The reference belongs to that state, so tests fetch the note
        // again after another Start().
        NoteState& note = Note().Global();
        note.Text = R"(Ann's "<b>" & co)";
        // As a member value a level id is written as an object, {"level":"Pancakes,3"}. As a map
        // key, in Stars below, it is the bare text "Pancakes,0".
        note.Level = LevelId("Pancakes", 3, Dozered::Common::LevelHandlerType::Normal);
        note.Stars = {{LevelId("Pancakes", 0, Dozered::Common::LevelHandlerType::Normal), 3},
                      {LevelId("Waffles", 12, Dozered::Common::LevelHandlerType::Normal), 1}};
        // Held by the note through a base pointer, so the document has to name the concrete type
        // in "$type" for reading to build an ExtraState again.
        auto extra = std::make_shared<ExtraState>();
        extra->Value = 7;
        note.Extra = extra;
        note.Counter = 42;
    }
    // A write that can't reach the disk: the temporary file's writes fail as on a full device.
    void FillDisk(const std::string& name) { _full.emplace(std::vector<std::string>{name + ".tmp"}); }
    // Ends the fault whatever name is passed, because only one is held. Calling FillDisk for a
    // second document likewise replaces the first fault instead of adding to it.
    void EmptyDisk(const std::string&) { _full.reset(); }
    // The fault lasts as long as this holds a value. It goes away with the fixture at the latest,
    // so a test that ends early does not leave the disk full for the next one.
    std::optional<testfiles::FullDisk> _full;
};

// Replaces the text of every "key":"value" whose value is made only of the
// given characters (and, when length is not 0, has that length) by the mask.
void MaskValues(std::string& text, std::string_view key, std::string_view mask, std::string_view chars,
                std::size_t length) {
    // Both quotes around the key are part of the search, so "LastTime" does not match inside a
    // longer key. The opening quote of the value is too, so numbers, objects and null are passed
    // over.
    const std::string opening = "\"" + std::string(key) + "\":\"";
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        const std::size_t start = at + opening.size();
        const std::size_t close = text.find('"', start);
        if (close == std::string::npos) break;
        // A view into the text that the replacement below invalidates, so the decision is taken
        // first and the view is used afterwards only for its size, which is read before the text
        // changes.
        const std::string_view value = std::string_view(text).substr(start, close - start);
        // Judges only the characters and the length, not whether the value is a real date or id. A
        // value of another shape stays in the text and shows up as a difference in the comparison.
        const bool matches = !value.empty() && value.find_first_not_of(chars) == std::string_view::npos &&
                             (length == 0 || value.size() == length);
        if (matches) text.replace(start, value.size(), mask);
        // Goes on from the start of the value, replaced or not, so each round moves forward and
        // the loop ends. For "LastTime" the searched opening has 12 characters: found at 100, the
        // value starts at 112 and the next search begins there.
        at = start;
    }
}

TEST_F(SaveDocumentWriteTest, ANewPlayersDocumentsByteForByte) {
    // Takes out the fixture's own records, such as "note", which would otherwise stand in the
    // document and break the comparison. It has to come before Start(), which builds the state.
    GameState::SetExtraControllersForTests(nullptr);
    // The analytics client's own file of this device: a new player's document takes it over.
    std::filesystem::create_directories(PathOf("Analytics"));
    // Must exist before Start(), as the load is what takes it over.
    Write("Analytics/state.json", AnalyticsFileState);
    Start();
    ASSERT_TRUE(State().Save(true));
    // The analytics session started at the load has a new random id each run, the
    // game's session starts at the load's clock reading, and the ads' day ends 24
    // hours after it, which the game clock keeps.
    const auto sessionless = [](std::string text) {
        // 36 is the length of an id in its usual text form: 32 hexadecimal digits and 4 hyphens.
        MaskValues(text, "LastSessionId", "<session>", "0123456789abcdef-", 36);
        // Only these four keys are masked as clock readings. LastLoginTime and the other dates
        // keep their text and are compared exactly.
        for (const char* clock : {"LastTime", "CurrentSessionStartTime", "PreviousSessionStartTime", "InstallDate"})
            MaskValues(text, clock, "<clock>", "0123456789T:.Z-", 0);
        MaskValues(text, "NextRefreshTime", "<day end>", "0123456789T:.Z-", 0);
        return text;
    };
    EXPECT_EQ(sessionless(Read("save.json")), GoldenGlobal);
    EXPECT_EQ(Read("localSave.json"), GoldenLocal);
    // The text handed out in memory has to be the same as the one in the file, so it passes
    // through the same mask and is held against the same expected string.
    EXPECT_EQ(sessionless(State().GetStateString()), GoldenGlobal);
}

// Checks the written text first and the values after a reload second, so a writer and a reader
// that share the same mistake would still be caught by the text.
TEST_F(SaveDocumentWriteTest, RecordMembersAreWrittenSafelyAndReadBack) {
    Start();
    FillNote();
    ASSERT_TRUE(State().Save(true));
    const std::string text = Read("save.json");
    EXPECT_NE(text.find(R"("note":{"$type":"Tests.State.NoteState, Hearthmere","cfg_ver":0,)"
                        R"("Text":"Ann\u0027s \u0022\u003cb\u003e\u0022 \u0026 co",)"
                        R"("Level":{"level":"Pancakes,3"},"Stars":{"Pancakes,0":3,"Waffles,12":1},)"
                        R"("Extra":{"$type":"Tests.State.ExtraState, Hearthmere","cfg_ver":2,"Value":7},)"
                        R"("Counter":42}}})"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Missing"), std::string::npos);  // nulls are left out
    EXPECT_EQ(text.find('\n'), std::string::npos);

    // Loads from the files just written, so the values below come from the disk and not from the
    // state that was filled above.
    Start();
    const NoteState& note = Note().Global();
    EXPECT_EQ(note.Text, R"(Ann's "<b>" & co)");
    EXPECT_EQ(note.Level.ToString(), "Pancakes,3");
    EXPECT_EQ(note.Stars.size(), 2u);
    EXPECT_EQ(note.Stars.at(LevelId("Waffles", 12, Dozered::Common::LevelHandlerType::Normal)), 1);
    // The cast gives null if reading produced any type other than ExtraState or one derived from
    // it, hence the fatal check before the value is used.
    const auto extra = std::dynamic_pointer_cast<ExtraState>(note.Extra);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->Value, 7);
    EXPECT_EQ(note.Counter, 42);
}

// A level id is accepted only from an object whose first property is "level". Every other shape
// here gives "Unknown" and does not throw.
TEST_F(SaveDocumentWriteTest, LevelIdReadingTakesOnlyALeadingLevelProperty) {
    using Dozered::Utils::Json::Converters::LevelIdConverter;
    struct Case {
        const char* json;
        const char* id;
    };
    // The second and third rows hold the same members in a different order and give different
    // results, so Json has to keep members in the order they were parsed. With sorted keys "level"
    // would come before "other" and the third row would read as "k,3".
    const Case cases[] = {
        {R"({"level":"k,3"})", "k,3"},
        {R"({"level":"k,3","other":1})", "k,3"},
        {R"({"other":1,"level":"k,3"})", "Unknown"},
        {R"("k,3")", "Unknown"},
        {R"({})", "Unknown"},
        {R"(null)", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelIdConverter::Read(Json::parse(c.json)).ToString(), c.id) << c.json;
}

// The first save has nothing to back up and leaves just the two documents. The second moves each
// earlier text to .bac.
TEST_F(SaveDocumentWriteTest, TheSecondSaveKeepsTheFirstTextAsTheBackup) {
    Start();
    ASSERT_TRUE(State().Save(true));
    EXPECT_EQ(Files(), (std::vector<std::string>{"localSave.json", "save.json"}));
    const std::string first = Read("save.json");
    const std::string firstLocal = Read("localSave.json");
    // Makes the second text differ from the first, so that the main file and the backup can be
    // told apart.
    Note().Global().Counter = 1;
    ASSERT_TRUE(State().Save(true));
    EXPECT_EQ(Read("save.json.bac"), first);
    // The local document gets a backup as well, although the test changed nothing in it.
    EXPECT_EQ(Read("localSave.json.bac"), firstLocal);
    EXPECT_NE(Read("save.json"), first);
    EXPECT_EQ(SaveResult("save.json"), "success");
    EXPECT_EQ(SaveResult("localSave.json"), "success");
}

// Follows one failed save through everything it touches: files, log, stored results, analytics
// event, pending count, and the later retry.
TEST_F(SaveDocumentWriteTest, AFullDiskFailsTheSaveKeepsTheFilesAndLeavesTheRequestPending) {
    std::vector<std::pair<std::string, GameStateSerializer::AnalyticsProperties>> events;
    GameStateSerializer::SetAnalyticsSink(
        [&events](const std::string& name, const GameStateSerializer::AnalyticsProperties& properties) {
            events.emplace_back(name, properties);
        });
    Start();
    // Two good saves first, so that both files exist when the failure comes: the backup holds
    // counter 1 and the main file counter 2.
    Note().Global().Counter = 1;
    ASSERT_TRUE(State().Save(true));
    Note().Global().Counter = 2;
    ASSERT_TRUE(State().Save(true));
    const std::string main = Read("save.json");
    const std::string backup = Read("save.json.bac");
    // Cleared so that the check after the failed save shows that a failure does not set it.
    State().SetSavedWithoutUpload(false);

    // The fault covers only save.json.tmp, so localSave.json can still be written.
    FillDisk("save.json");
    Note().Global().Counter = 3;
    // Started after the good saves, so it sees the log of the failing one only.
    testlog::LogCapture log;
    EXPECT_FALSE(State().Save(true));
    EXPECT_TRUE(log.Contains("Failed to save state: 'save.json'."));
    // A plain document reports no size needed.
    EXPECT_TRUE(log.Contains("(0 B is required). Disk full.")) << log.Text();
    EXPECT_EQ(Read("save.json"), main);
    EXPECT_EQ(Read("save.json.bac"), backup);
    // The stored result is the name of the exception, while the analytics event below carries just
    // "unknown".
    EXPECT_EQ(SaveResult("save.json"), "NotEnoughDiskSpaceException");
    EXPECT_EQ(SaveResult("localSave.json"), "success");  // one document's failure does not stop the other
    // One event in all: the two good saves and the local document that was written report nothing.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "save_failed");
    EXPECT_EQ(events[0].second, (GameStateSerializer::AnalyticsProperties{{"result", "unknown"}}));
    // Not booked as done: still pending, and not counted as saved for the cloud.
    EXPECT_GE(State().SaveRequestCount(), 1);
    EXPECT_FALSE(State().SavedWithoutUpload());

    // Retried once the interval has passed, not every frame before.
    EmptyDisk("save.json");
    // The test's clock is moved by hand. 10 seconds after the failure Update() must not write yet.
    // The 21 added below make 31, by when the interval must be over.
    Now += std::chrono::seconds(10);
    State().Update();
    EXPECT_EQ(Read("save.json"), main);
    Now += std::chrono::seconds(21);
    State().Update();
    EXPECT_EQ(State().SaveRequestCount(), 0);
    EXPECT_TRUE(State().SavedWithoutUpload());
    // The failed attempt did not shift the files. The retry therefore moves the text with counter
    // 2 to the backup, and counter 3 is what the reload finds.
    EXPECT_EQ(Read("save.json.bac"), main);
    Start();
    EXPECT_EQ(Note().Global().Counter, 3);
}

// A record that can't be written.
struct BrokenState : BaseState {
    static constexpr std::string_view FullName = "Tests.State.BrokenState";
    // Must be true, so that the record is not left out and its to_json is reached.
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};
// The exception's type is what the test later finds as the stored result, "runtime_error".
void to_json(Json&, const BrokenState&) { throw std::runtime_error("no text for this record"); }
// Empty because no test loads a document that holds this record.
void from_json(const Json&, BrokenState&) {}
// BrokenState takes the place of the record that goes to save.json. The plain BaseState beside it
// has nothing that throws, which is why localSave.json still succeeds in the test below.
class BrokenController : public BaseStateController<BrokenState, BaseState> {
public:
    using BaseStateController::BaseStateController;
};

TEST_F(SaveDocumentWriteTest, ARecordThatCantBeWrittenFailsItsWholeDocument) {
    Start();
    ASSERT_TRUE(State().Save(true));
    const std::string main = Read("save.json");
    // Added after the load and one good save, so there is an intact save.json to compare with.
    State().Add("broken", std::make_shared<BrokenController>(State()));
    testlog::LogCapture log;
    EXPECT_FALSE(State().Save(true));
    EXPECT_TRUE(log.Contains("Failed to save state: 'save.json'."));
    EXPECT_EQ(Read("save.json"), main);
    // No backup appears, so the failure comes before the existing file is moved: the text is made
    // first and the files are touched after.
    EXPECT_FALSE(Exists("save.json.bac"));
    EXPECT_EQ(SaveResult("save.json"), "runtime_error");
    EXPECT_EQ(SaveResult("localSave.json"), "success");
}

// Where the game state's records are read.
class ThreadProbe : public BaseStateController<> {
public:
    using BaseStateController::BaseStateController;
    // Static, so it is shared by every probe and survives a reload that builds new controllers.
    // The test clears it right before each stretch it wants to look at.
    static inline std::vector<std::thread::id> Readers;
    // Notes the calling thread and returns no record, as only the place of the call matters.
    std::shared_ptr<BaseState> Save() override {
        Readers.push_back(std::this_thread::get_id());
        return nullptr;
    }
};

// The records belong to the main thread, so a save started on a worker has to fetch its text from
// there and write it afterwards. The test also follows when the outcome is booked and when the
// stored results change.
TEST_F(SaveDocumentWriteTest, TheWorkerThreadSaveReadsTheRecordsOnTheMainThreadOnly) {
    // Replaces the fixture's hook instead of adding to it, so the note has to be registered again
    // beside the probe.
    GameState::SetExtraControllersForTests([](GameState& state) {
        state.Add("note", std::make_shared<NoteController>(state));
        state.Add("probe", std::make_shared<ThreadProbe>(state));
    });
    Start();
    // A returning player: the first load's save (the new player's lives) is written, and the
    // state is rebuilt from those documents. That load asks for one save of its own (the ad
    // record drops the last session's ad revenues), written and uploaded here, so that
    // nothing is pending and nothing waits for upload.
    State().SaveIfNeeded();
    State().Reload();
    ASSERT_EQ(State().SaveRequestCount(), 1);
    State().SaveIfNeeded();
    State().SetSavedWithoutUpload(false);
    ASSERT_EQ(State().SaveRequestCount(), 0);
    ASSERT_FALSE(State().SavedWithoutUpload());
    // Drops the reads made by the saves during the setup.
    ThreadProbe::Readers.clear();
    Note().Global().Counter = 1;
    State().Save(false);
    ASSERT_EQ(State().SaveRequestCount(), 1);
    // A marker in place of the "success" left by the setup's saves. As long as it reads "before",
    // no worker save has had its result stored.
    GetEngine().Prefs().SetString(GameStateLogger::GetSaveResultKey("save.json"), "before");
    // As the loading flow runs it: on a worker, while the main thread goes on with its frames.
    auto saveOnWorker = [this] {
        // The address of the state is taken here, on the main thread, so the worker does not call
        // into the fixture itself.
        return engine::RunOnThreadPool([state = &State()] { return state->SaveIfNeeded(); });
    };

    engine::Task<bool> save = saveOnWorker();
    // The frames have to go on while the worker runs, since the records are read on this thread.
    // Waiting for the result without stepping would leave the worker without its text.
    ASSERT_TRUE(StepUntil([&] { return save.IsCompleted(); }));
    EXPECT_TRUE(save.GetResult());
    // Exactly one entry: the save read the records once, and on this thread.
    EXPECT_EQ(ThreadProbe::Readers, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(Json::parse(Read("save.json"))["states"]["note"]["Counter"], 1);
    Step();  // the outcome is booked on the main thread
    EXPECT_EQ(State().SaveRequestCount(), 0);
    EXPECT_TRUE(State().SavedWithoutUpload());

    // The results wait for the main thread; a later save off the main thread replaces them.
    Note().Global().Counter = 2;
    State().Save(false);
    // Only the local document fails this time. That is enough for the whole save to return false
    // and for the request to stay pending.
    FillDisk("localSave.json");
    engine::Task<bool> failing = saveOnWorker();
    ASSERT_TRUE(StepUntil([&] { return failing.IsCompleted(); }));
    EXPECT_FALSE(failing.GetResult());
    Step();
    EXPECT_EQ(SaveResult("save.json"), "before");
    EXPECT_EQ(State().SaveRequestCount(), 1);  // still pending
    EmptyDisk("localSave.json");
    // Needs no new Save(false), as the request left over from the failure is carried out here.
    engine::Task<bool> again = saveOnWorker();
    ASSERT_TRUE(StepUntil([&] { return again.IsCompleted(); }));
    EXPECT_TRUE(again.GetResult());
    Step();
    EXPECT_EQ(SaveResult("save.json"), "before");
    // Moves the waiting results into the stored ones. localSave.json then reads "success", because
    // the retry's result took the place of the failed one.
    GameStateLogger::ApplyDelayedSaveResult();
    EXPECT_EQ(SaveResult("save.json"), "success");
    EXPECT_EQ(SaveResult("localSave.json"), "success");
    EXPECT_EQ(State().SaveRequestCount(), 0);
    EXPECT_EQ(Json::parse(Read("save.json"))["states"]["note"]["Counter"], 2);

    // Nothing pending: nothing made, nothing written.
    ThreadProbe::Readers.clear();
    engine::Task<bool> idle = saveOnWorker();
    ASSERT_TRUE(StepUntil([&] { return idle.IsCompleted(); }));
    // False means here that there was nothing to save, and above that a write failed, so the
    // return value alone does not tell the two apart.
    EXPECT_FALSE(idle.GetResult());
    EXPECT_TRUE(ThreadProbe::Readers.empty());
}

// Works on the write order alone: the callbacks only note their ticket and make no file.
TEST_F(SaveDocumentWriteTest, AWriteOfAnOlderTextNeverLandsOverANewerOne) {
    const std::string path = PathOf("doc").string();
    // A ticket stands for the moment a text is made, not for when it is written, so the order of
    // these two lines decides which one is older.
    const uint64_t older = DocumentWriteOrder::NextTicket();
    const uint64_t newer = DocumentWriteOrder::NextTicket();
    std::vector<uint64_t> written;
    auto write = [&](uint64_t ticket) {
        return DocumentWriteOrder::Write(path, ticket, [&written, ticket] {
            written.push_back(ticket);
            return true;
        });
    };
    // Written in the reverse order, as can happen when two threads save at once.
    EXPECT_TRUE(write(newer));
    EXPECT_TRUE(write(older));  // skipped, and counts as done
    EXPECT_EQ(written, std::vector<uint64_t>{newer});
    // A deletion outdates every text made before it.
    const uint64_t beforeDelete = DocumentWriteOrder::NextTicket();
    // The action is empty because the test needs just the mark that a deletion leaves in the
    // order.
    DocumentWriteOrder::Delete(path, [] {});
    EXPECT_TRUE(write(beforeDelete));
    EXPECT_EQ(written, std::vector<uint64_t>{newer});
}

TEST_F(SaveDocumentWriteTest, DeletingTheDocumentsTakesTheirCompanions) {
    Start();
    // Two saves are needed for both documents to have a .bac file.
    ASSERT_TRUE(State().Save(true));
    ASSERT_TRUE(State().Save(true));
    // Leftovers planted by hand, which the two good saves do not leave behind.
    Write("save.json.tmp", "x");
    Write("save.json.bac.bac", "x");
    Write("save.json.bac.tmp", "x");
    // With false the local document and its backup stay, while save.json goes together with every
    // companion, the planted ones included.
    GameStateSerializer::DeleteSaveFiles(false);
    EXPECT_EQ(Files(), (std::vector<std::string>{"localSave.json", "localSave.json.bac"}));
}

}  // namespace
