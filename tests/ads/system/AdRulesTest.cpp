/*
 * Checks the rules that decide whether an in-house ad takes the next turn, whether a cap has been
 * reached and which creative is chosen. The interstitial and rewarded logic are built on one set
 * of parts, so both see the configuration, history and file states that a test sets there. Tracked
 * watches pass through the logic into the global state, and turns, caps and weights are then
 * worked out from that history. Tests edit the configuration and the state in place, and the next
 * call to the logic works with the new values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/system/AdSystemParts.h"
#include "ads/system/logic/AdSystemLogic.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/TempDir.h"

namespace ads_system_test {
namespace {

using namespace Quillfern::AdSystem;
using namespace Quillfern::AdSystem::Logic;
using adnetwork_test::RecordedLog;
using History::DailyHistoryEntry;

// Fields that are not passed keep their defaults. The files are only named here and do not exist
// on disk.
Config::InterstitialConfig Interstitial(std::string id, std::string image, std::string video = "",
                                        std::string appId = "") {
    Config::InterstitialConfig config;
    config.Id = std::move(id);
    config.Image = std::move(image);
    config.Video = std::move(video);
    config.AppId = std::move(appId);
    return config;
}

class AdRulesTest : public ::testing::Test {
protected:
    AdRulesTest() {
        // The callbacks capture the fixture and read payer and installedApp when they are called,
        // so a test can change either midway. An empty app id does not count as installed, which
        // keeps creatives without one in the running.
        auto settings = std::make_shared<AdSystemSettings>(
            AppsFlyerLogEventCallback{}, [this] { return payer; }, TotalMoneySpentCallback{},
            AmplitudeLogEventCallback{}, SetUserPropertyCallback{}, false, false, false, true, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, true, true, false, RemoteUrlCallback{}, GameTimeCallback{},
            IsFeatureEnabledCallback{}, [this](const std::string&) { ++saves; },
            [this](const std::string& appId) { return !appId.empty() && appId == installedApp; });
        parts = AdSystemParts::Create(log.Settings(), settings, dir.Path(), [this] { return &preferences; });
        interstitials = std::make_unique<AdSystemInterstitialLogic>(
            parts->commonSettings, parts->systemSettings, parts->globalStateManager, parts->runtimeStateHolder,
            parts->resourceManager);
        rewarded = std::make_unique<AdSystemRewardedLogic>(parts->commonSettings, parts->systemSettings,
                                                           parts->globalStateManager, parts->runtimeStateHolder,
                                                           parts->resourceManager);
    }
    // Watches in order: 'm' mediated, 'i' in-house, 'o' in-house offline.
    void Watch(AdSystemInterstitialLogic& logic, const std::string& pattern, const std::string& id = "") {
        // A mediated watch is stored without an id, so counts by id take in only the 'i' and 'o'
        // watches.
        for (char kind : pattern) logic.TrackAdWatched(kind == 'm' ? "" : id, "level_end", kind == 'm', kind == 'o');
    }
    void MarkReady(const std::string& fileName) {
        // The entry is found by file name. Tests use this for .mp4 names too, although the kind is
        // set to Image.
        auto state = std::make_shared<State::RemoteResourceState>(fileName, State::FileKind::Image);
        state->Ready = true;
        parts->runtimeStateHolder->State.RemoteResourceState[fileName] = state;
    }
    // Keeps the order of the configuration, so the expected lists can be compared as they are.
    std::vector<std::string> MatchingIds(bool useFallback) {
        std::vector<std::string> ids;
        for (const auto& ad : interstitials->GetAllMatchingAds(interstitials->AllMatchingAdsCache, useFallback))
            ids.push_back(ad.Id);
        return ids;
    }
    Config::AdConfig& Current() { return parts->runtimeStateHolder->Config; }

    RecordedLog log;
    testkit::TempDir dir;
    engine::Preferences preferences{dir / "prefs.json"};
    bool payer = false;
    std::string installedApp;
    int saves = 0;
    // Members are destroyed in reverse order, so the two logic objects go before the parts, and
    // the preferences and the folder go after them.
    std::shared_ptr<AdSystemParts> parts;
    std::unique_ptr<AdSystemInterstitialLogic> interstitials;
    std::unique_ptr<AdSystemRewardedLogic> rewarded;
};

TEST_F(AdRulesTest, TheInHouseTurnComesAfterTheConfiguredRunOfMediatedAds) {
    struct Case {
        std::string watched;
        bool turn;
    };
    // Defaults: the first in-house turn after two mediated ads, then after four more.
    for (const Case& c : std::vector<Case>{{"", false},
                                           {"m", false},
                                           {"mm", true},
                                           {"immm", false},
                                           {"immmm", true},
                                           {"mmimmm", false},
                                           {"mmimmmm", true},
                                           {"o", false}}) {
        // Starts each case from an empty history; otherwise the watches of earlier cases would add
        // to the run.
        parts->globalStateManager->State() = {};
        // Only mediated ads after the latest in-house one count. "mmimmm" holds five, but just
        // three follow the 'i', so there is no turn yet; the fourth in "mmimmmm" brings it.
        Watch(*interstitials, c.watched, "promo");
        EXPECT_EQ(interstitials->ShouldShowAdBasedOnHistory(), c.turn) << c.watched;
    }
    EXPECT_TRUE(log.Has("ShouldShowNextInterstitial (AdSystemInterstitialLogic): shouldShowBasedOnHistory = "));
}

TEST_F(AdRulesTest, APayerUsesThePayingRuleSetAndATargetOfOneMakesEveryAdATurn) {
    // The count includes the in-house ad itself: 2 means one mediated ad and then the in-house
    // one. A count of 1 leaves no mediated ad in between, so below the turn is due even with an
    // empty history.
    Current().InterstitialRules.Paying.NextShowCount = 2;
    Watch(*interstitials, "i", "promo");
    payer = true;
    EXPECT_FALSE(interstitials->ShouldShowAdBasedOnHistory());
    Watch(*interstitials, "m");  // one mediated ad after the in-house one
    EXPECT_TRUE(interstitials->ShouldShowAdBasedOnHistory());
    payer = false;
    EXPECT_FALSE(interstitials->ShouldShowAdBasedOnHistory());
    // The normal rules ask for four mediated ads after an in-house one. One has been watched, so
    // three remain.
    EXPECT_EQ(interstitials->NextInternalAdShowCount(false), 3);

    parts->globalStateManager->State() = {};
    Current().InterstitialRules.FirstShowCount = 1;
    EXPECT_TRUE(interstitials->ShouldShowAdBasedOnHistory());
}

TEST_F(AdRulesTest, TheDailyAndWeeklyCapsCountEveryInHouseWatch) {
    // Four of these five watches are in-house, the offline one included, which is still below the
    // daily cap.
    Watch(*interstitials, "iimoi", "promo");
    EXPECT_FALSE(interstitials->IsInternalAdWatchLimitReached());
    Watch(*interstitials, "m");
    EXPECT_FALSE(interstitials->IsInternalAdWatchLimitReached());  // mediated ads are not capped
    Watch(*interstitials, "i", "promo");
    EXPECT_TRUE(interstitials->IsInternalAdWatchLimitReached());  // five shown: the sixth of the day is refused

    // Without a daily cap only the week's counts.
    Current().InterstitialRules.Normal.DailyLimit = -1;
    EXPECT_FALSE(interstitials->IsInternalAdWatchLimitReached());
    auto& week = parts->globalStateManager->State().InterstitialHistory.CurrentWeekEntries;
    // Together with the five tracked above this makes twenty in-house watches in the week. They go
    // into the week list only, so the day's count stays as it was.
    week.insert(week.end(), 15, DailyHistoryEntry{"promo", false, false, "level_end"});
    EXPECT_TRUE(interstitials->IsInternalAdWatchLimitReached());
    Current().InterstitialRules.Normal.WeeklyLimit = -1;
    EXPECT_FALSE(interstitials->IsInternalAdWatchLimitReached());

    // A payer's own caps; the other kind's history is apart.
    payer = true;
    Current().InterstitialRules.Paying.DailyLimit = 0;
    EXPECT_TRUE(interstitials->IsInternalAdWatchLimitReached());
    // The rewarded logic has its own rules and its own history, in which nothing has been watched.
    EXPECT_FALSE(rewarded->IsInternalAdWatchLimitReached());
}

TEST_F(AdRulesTest, CountersSeparateOfflineMediatedAndEarlierDays) {
    // One online and one offline in-house watch, then two mediated ones. The day's in-house count
    // takes both of the first two, while the lifetime counts keep them apart.
    Watch(*interstitials, "iomm", "a");
    auto& history = parts->globalStateManager->State().InterstitialHistory;
    history.TotalInternalCount = 10;
    history.TotalThirdPartyCount = 7;
    EXPECT_EQ(interstitials->InternalCurrentDayWatchCount(), 2);
    // The stored total plus today's online watch, 10 + 1; the offline one is left out and reported
    // on its own. The mediated count is formed in the same way, 7 + 2.
    EXPECT_EQ(interstitials->InternalWatchCount(), 11);
    EXPECT_EQ(interstitials->InternalWatchOfflineCount(), 1);
    EXPECT_EQ(interstitials->ThirdPartyWatchCount(), 9);
    EXPECT_EQ(interstitials->GetCurrentDayAdWatchCountByPlacement("level_end"), 4);
    // Two watches carry the id "a" and each stands in the day list and the week list, hence 4.
    EXPECT_EQ(interstitials->GetCurrentWeekAdWatchCountById("a"), 4);  // today counts in both lists
    // TrackAdWatched saves after each watch, so nothing waits for a later flush.
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(history.CurrentWeekEntries.size(), 4u);
}

TEST_F(AdRulesTest, TheLeastWatchedCreativeIsChosenTodayWeighingTwiceTiesToTheFirst) {
    Current().Interstitials = {Interstitial("a", "a.png"), Interstitial("b", "b.png"), Interstitial("c", "c.png")};
    EXPECT_EQ(interstitials->TryGetMatchingAds(false).value().Id, "a");  // all equal: the first listed
    auto& history = parts->globalStateManager->State().InterstitialHistory;
    // Added to the week list alone, as if watched on an earlier day, so each of these weighs one.
    // A watch tracked today enters both lists and weighs two.
    history.CurrentWeekEntries.push_back({"b", false, false, "x"});
    history.CurrentWeekEntries.push_back({"b", false, false, "x"});
    history.CurrentWeekEntries.push_back({"c", false, false, "x"});
    Watch(*interstitials, "i", "a");  // a weighs 2, b 2, c 1
    EXPECT_EQ(interstitials->TryGetMatchingAds(false).value().Id, "c");
    // The cache holds the weights of the latest choice, in the order of the creatives that were
    // compared.
    EXPECT_EQ(interstitials->WatchCountCache, (std::vector<int32_t>{2, 2, 1}));
    Watch(*interstitials, "i", "c");  // a 2, b 2, c 3
    EXPECT_EQ(interstitials->TryGetMatchingAds(false).value().Id, "a");

    std::vector<int32_t> weights{9};
    // With no creatives the index is still 0, so a caller has to check for an empty list before
    // using it. Weights left from an earlier call are cleared.
    EXPECT_EQ(interstitials->GetLessWatchedAdIndex({}, weights), 0u);
    EXPECT_TRUE(weights.empty());
}

TEST_F(AdRulesTest, MatchingSkipsInstalledInvalidAndNotReadyCreatives) {
    Current().Interstitials = {Interstitial("own", "own.png", "", "com.hearthmere"),
                               Interstitial("broken", "broken.png"), Interstitial("both", "both.png", "both.mp4"),
                               Interstitial("image", "image.png"), Interstitial("video", "", "video.mp4")};
    installedApp = "com.hearthmere";
    // False marks a creative as invalid and true as usable. 'both' and 'video' have no entry here
    // and still take part, so a missing entry does not count against a creative.
    parts->runtimeStateHolder->State.InterstitialState["broken"] = false;
    parts->runtimeStateHolder->State.InterstitialState["image"] = true;
    // Built-in creatives take part until a remote configuration arrives.
    EXPECT_EQ(MatchingIds(false), (std::vector<std::string>{"both", "image", "video"}));
    EXPECT_TRUE(log.Has("skip invalid ad 'broken'"));

    parts->runtimeStateHolder->State.IsRemoteConfigLoaded = true;
    // A creative naming one file passes; one naming both fails while neither is ready.
    EXPECT_EQ(MatchingIds(false), (std::vector<std::string>{"image", "video"}));
    EXPECT_TRUE(log.Has("skip non ready interstitial 'both'"));
    // One ready file is enough for a creative that names two; the image of 'both' is not marked
    // ready in this test.
    MarkReady("both.mp4");
    EXPECT_EQ(MatchingIds(false), (std::vector<std::string>{"both", "image", "video"}));

    // The rewarded video needs its video ready once remote.
    Config::RewardedConfig reward;
    reward.Id = "r";
    reward.Video = "r.mp4";
    Current().RewardedVideos = {reward};
    EXPECT_FALSE(rewarded->TryGetMatchingAds(false));
    EXPECT_TRUE(log.Has("skip non ready rewarded video 'r'"));
    MarkReady("r.mp4");
    EXPECT_EQ(rewarded->TryGetMatchingAds(false).value().Id, "r");
}

// Logic made without the system's settings matches as if no app were installed
// and no player paid, instead of reading the missing settings.
TEST_F(AdRulesTest, WithoutSystemSettingsNoAppCountsAsInstalled) {
    AdSystemInterstitialLogic bare(parts->commonSettings, nullptr, parts->globalStateManager, parts->runtimeStateHolder,
                                   parts->resourceManager);
    // The fixture's logic would drop 'own' because its app is installed; here both creatives have
    // to stay.
    Current().Interstitials = {Interstitial("own", "own.png", "", "com.hearthmere"), Interstitial("image", "image.png")};
    installedApp = "com.hearthmere";
    std::vector<std::string> ids;
    for (const auto& ad : bare.GetAllMatchingAds(bare.AllMatchingAdsCache, false)) ids.push_back(ad.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"own", "image"}));
    EXPECT_FALSE(bare.IsPlayerPayer());
}

TEST_F(AdRulesTest, TheFallbackNeverPicksAVideoAndSkipsTheReadinessCheck) {
    // Each configuration has ids of its own, so the two results show which one was read. 'clip'
    // drops out of the fallback for naming a video, even though it has an image as well.
    parts->runtimeStateHolder->FallbackConfig.Interstitials = {Interstitial("clip", "clip.png", "clip.mp4"),
                                                               Interstitial("still", "still.png")};
    Current().Interstitials = {Interstitial("remote", "remote.png")};
    parts->runtimeStateHolder->State.IsRemoteConfigLoaded = true;
    EXPECT_EQ(MatchingIds(true), (std::vector<std::string>{"still"}));
    EXPECT_TRUE(log.Has("skip ad 'clip' when image from fallback config is preferred"));
    EXPECT_EQ(MatchingIds(false), (std::vector<std::string>{"remote"}));
}

TEST_F(AdRulesTest, ACreativeWhoseFilesDoNotLoadIsMarkedInvalidAndNoLongerMatches) {
    Current().Version = "7";
    // It names a single file, so it passes the matching step without being ready. The missing file
    // is noticed only when the ad unit is created.
    Current().Interstitials = {Interstitial("ghost", "ghost.png")};
    EXPECT_FALSE(interstitials->CreateAdUnitForPlacement("level_end", false));
    // The failed creation writes this mark, and the next match reads it. That is why the second
    // creation finds no candidate at all and logs a different error.
    EXPECT_FALSE(parts->runtimeStateHolder->State.InterstitialState.at("ghost"));
    EXPECT_TRUE(log.Has("interstitial is invalid: Id = 'ghost', Image = 'ghost.png', Video = '', Url = '', "
                        "Version = '7'"));
    EXPECT_FALSE(interstitials->TryGetMatchingAds(false));
    EXPECT_FALSE(interstitials->CreateAdUnitForPlacement("level_end", false));
    EXPECT_TRUE(log.Has(Quillfern::AdCommon::LogType::Error, "CreateInterstitialAdUnitFromConfig: no config provided"));
}

}  // namespace
}  // namespace ads_system_test
