/*
 * Checks whether a placement may show an ad, which kind of ad it then shows, and what a show
 * records. Refusals are read as a reason from the availability check, while shows go through
 * TryShowAd to a test provider that lists the kinds it was given. The order of the availability
 * checks is tested with small reusable failures, combined in lists whose sequence is the expected
 * order. Most other tests are tables whose rows either rebuild the fixture or overwrite the state
 * they depend on.
 */
#include <algorithm>
#include <climits>
#include <functional>

#include "analytics/client/GameAnalytics.h"
#include "config/controller/GeoInformationController.h"
#include "shop/controller/PurchasesController.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

// Adds two shortcuts to the fixture: one reads the reason for a refusal, the other writes a watch
// history straight into the record without showing an ad.
class PlacementDecisionTest : public AdsFixture {
public:
    AdSkippedReason ReasonOf(const std::string& name) {
        // Starts as Unknown, so a check that never writes the reason cannot pass for None, the
        // value that means the ad may be shown.
        AdSkippedReason reason = AdSkippedReason::Unknown;
        Ads().CanShowAd(name, reason);
        return reason;
    }
    // Watches of a placement as the provider reports them, `ago` before now.
    void Used(const std::string& name, int32_t uses, std::chrono::seconds ago) {
        // Sets the count instead of adding to it. The day's uses and the last watch time are
        // separate, so a test can have 0 uses today together with a watch 10 seconds ago.
        Record().DayInfo.PlacementUsesCount[name] = uses;
        Record().LastWatchTime[name] = Now() - ago;
    }
};

// One failing condition of the availability check, made on the placement or the player.
struct FailingStep {
    const char* name;
    // Receives the placement before it is installed, so a step may change the placement, the
    // player or both.
    std::function<void(PlacementDecisionTest&, PlacementInfo&)> fail;
    AdSkippedReason reason;
};

// Proves the order of the checks, not just that each one exists. If a later check ran too early,
// its reason would show up in place of the one for step k.
class AvailabilityOrderTest : public PlacementDecisionTest {
public:
    // For every k, the steps k..end all fail: the answer is the reason of step k.
    void ExpectOrder(AdType type, const std::vector<FailingStep>& steps) {
        // Runs once more than there are steps. In that last round nothing fails and None is
        // expected, which shows that the starting state itself passes every check.
        for (size_t k = 0; k <= steps.size(); ++k) {
            SCOPED_TRACE(k < steps.size() ? steps[k].name : "none fails");
            // Steps change the player, for example by a purchase or a no-ads period, so each round
            // starts from a new fixture. The pair leaves the fixture set up, as the test framework
            // expects at the end.
            TearDown();
            SetUp();
            PlacementInfo info = Placement("p", type);
            // Must come before the steps, because one of them takes today's win away again.
            WinToday();
            for (size_t i = k; i < steps.size(); ++i) steps[i].fail(*this, info);
            // Comes after the steps, since they edit the local `info`.
            SetPlacements({info});
            EXPECT_EQ(ReasonOf("p"), k < steps.size() ? steps[k].reason : AdSkippedReason::None);
        }
    }
};

const FailingStep FeatureOff{"feature off", [](PlacementDecisionTest& t, PlacementInfo&) {
                          t.features->Features->Advertisement = false;
                      }, AdSkippedReason::PlacementAdNotAvailable};
const FailingStep Disabled{"disabled", [](PlacementDecisionTest&, PlacementInfo& p) { p.Enabled = false; },
                    AdSkippedReason::PlacementDisabledInConfigs};
// Needs 5 finished levels and gives the player 4.
const FailingStep Level{"progress level", [](PlacementDecisionTest& t, PlacementInfo& p) {
                     p.ProgressLevel = Condition(ConditionType::GreaterEquals, 5);
                     t.SetFinishedLevels(4);
                 }, AdSkippedReason::PlacementDisabledForCurrentLevel};
// Any spend makes a payer, even 0.5. The small amount also keeps the bookings step failing when
// both are active.
const FailingStep Payer{"payer", [](PlacementDecisionTest& t, PlacementInfo& p) {
                     p.ShowForPayer = false;
                     t.MakePayer(0.5f);
                 }, AdSkippedReason::PlacementDisabledForPayers};
// The leading "!" excludes the named country, so a player in DE is refused.
const FailingStep Country{"country", [](PlacementDecisionTest& t, PlacementInfo& p) {
                       p.Country = "!DE";
                       t.State().Get<C::GeoInformationController>()->SetUserCountryCode("DE");
                   }, AdSkippedReason::PlacementDisabledForCurrentCountry};
// A spend below 1 truncates to 0.
const FailingStep Bookings{"player bookings", [](PlacementDecisionTest& t, PlacementInfo& p) {
                        p.PlayerBookings = Condition(ConditionType::Greater, 0);
                        // Skipped when the payer step has already bought something, so the total
                        // stays at 0.5, which counts as 0 and is not greater than 0.
                        if (!t.State().Get<C::PurchasesController>()->IsPayer()) t.MakePayer(0.5f);
                    }, AdSkippedReason::PlacementDisabledByTotalIapMoneySpend};
// Asks for fewer than 2 lives while the player has 3.
const FailingStep Energy{"energy", [](PlacementDecisionTest& t, PlacementInfo& p) {
                      p.EnergyAmount = Condition(ConditionType::Less, 2);
                      t.SetLives(3);
                  }, AdSkippedReason::PlacementNotAvailableForEnergyAmount};
// Asks for at least 3 days away; the player the fixture makes does not meet that, so no player
// state is touched.
const FailingStep Days{"days away", [](PlacementDecisionTest&, PlacementInfo& p) {
                    p.DaysSinceLastPlayed = Condition(ConditionType::GreaterEquals, 3);
                }, AdSkippedReason::PlacementDisabledByLastPlayDate};
// A condition of type None counts as failed. Having no condition at all is a null pointer instead.
const FailingStep Hours{"hours since install", [](PlacementDecisionTest&, PlacementInfo& p) {
                     p.HoursSinceFirstLaunch = Condition(ConditionType::None, 0);
                 }, AdSkippedReason::PlacementDisabledByHoursSinceFirstLaunch};
const FailingStep NoWin{"no win today", [](PlacementDecisionTest& t, PlacementInfo&) {
                     t.Record().DayInfo.AtLeastOneLevelWon = false;
                 }, AdSkippedReason::WaitForFirstWinToday};
const FailingStep NoAds{"no-ads period", [](PlacementDecisionTest& t, PlacementInfo&) {
                     t.Ads().AddNoAdsTime(Minutes(60));
                 }, AdSkippedReason::PlacementDisabledByNoAds};

TEST_F(AvailabilityOrderTest, RewardedChecksRunInOrder) {
    // Nine steps give ten rounds. To add a check, put its step at the position where it runs.
    ExpectOrder(AdType::RewardedVideo, {FeatureOff, Disabled, Level, Payer, Country, Bookings, Energy, Days, Hours});
}

TEST_F(AvailabilityOrderTest, InterstitialChecksRunInOrderAndFirstWinAndNoAdsAreTheirsAlone) {
    // Interstitials skip the payer rule; each row starts with a level won today.
    ExpectOrder(AdType::Interstitial, {FeatureOff, Disabled, Level, Country, Bookings, Energy, Days, Hours, NoWin, NoAds});
}

TEST_F(PlacementDecisionTest, RewardedStaysAvailableWithoutWinAndDuringNoAds) {
    SetPlacements({Placement("r", AdType::RewardedVideo)});
    Ads().AddNoAdsTime(Minutes(60));
    // Makes sure the period is really running, otherwise the next line would prove nothing.
    EXPECT_TRUE(Ads().IsNoAdsActive());
    EXPECT_EQ(ReasonOf("r"), AdSkippedReason::None);
}

// The placement breaks two rules at once. The first check shows it is refused as disabled; the
// second shows that test mode lifts both, as the country rule would otherwise answer next.
TEST_F(PlacementDecisionTest, InterstitialTestModePassesEnabledAndCountry) {
    PlacementInfo info = Placement("i", AdType::Interstitial);
    info.Enabled = false;
    info.Country = "US";
    SetPlacements({info});
    WinToday();
    State().Get<C::GeoInformationController>()->SetUserCountryCode("DE");
    EXPECT_EQ(ReasonOf("i"), AdSkippedReason::PlacementDisabledInConfigs);
    Ads().InterstitialsTestMode = true;
    EXPECT_EQ(ReasonOf("i"), AdSkippedReason::None);
}

// Daily limit and the interval after the n-th use of the day; the cooldown a
// button shows takes the interval one use further than the cap's.
TEST_F(PlacementDecisionTest, CapsByDailyLimitAndInterval) {
    // `uses` and `ago` are the watch history, `capped` is the verdict and `cooldown` is what a
    // button would show. The two can differ.
    struct Row {
        const char* name;
        int32_t limit;
        std::vector<float> intervalMinutes;
        float minIntervalMinutes;
        int32_t uses;
        std::chrono::seconds ago;
        bool capped;
        std::chrono::seconds cooldown;  // -1: until the day's end
    };
    // After n uses the cap takes the n-th interval and the button the one after it, both staying
    // on the last entry. With {1, 5}, one use and 120 s passed, the cap compares with 1 minute and
    // lets the ad through, while the button shows 300 - 120 = 180 s. With two uses the cap
    // compares with 5 minutes and holds.
    const std::vector<Row> rows{
        {"limit 0 caps from the first request", 0, {}, 0, 0, 0s, true, -1s},
        {"limit reached", 3, {}, 0, 3, 3600s, true, -1s},
        {"1 min after the first use, 5 min interval", 3, {5}, 0, 1, 60s, true, 240s},
        {"6 min after the first use", 3, {5}, 0, 1, 360s, false, 0s},
        {"second use takes the second interval", 5, {1, 5}, 0, 2, 120s, true, 180s},
        {"later uses keep the last interval", 10, {1, 5}, 0, 6, 240s, true, 60s},
        {"first use of the day is never time-capped, its button still waits", 3, {5}, 0, 0, 10s, false, 290s},
        {"not capped by the first interval, the button shows the second", 5, {1, 5}, 0, 1, 120s, false, 180s},
        {"min_interval without a list", 3, {}, 2, 1, 60s, true, 60s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<QF::Utils::TimeDelta> intervals;
        for (float m : row.intervalMinutes) intervals.push_back(Minutes(m));
        PlacementInfo info = Placement("p", AdType::RewardedVideo, row.limit, intervals);
        info.MinInterval = Minutes(row.minIntervalMinutes);
        SetPlacements({info});
        // The rows share one fixture, so the day's counters are cleared before the row's own are
        // written.
        Record().DayInfo = {};
        // Fixes the day's end 10 hours ahead, which is the cooldown expected once the daily limit
        // is used up.
        Record().NextRefreshTime = Now() + 10h;
        Used("p", row.uses, row.ago);
        EXPECT_EQ(Ads().IsPlacementCapped("p"), row.capped);
        const auto expected = row.cooldown < 0s ? std::chrono::system_clock::duration(10h)
                                                : std::chrono::system_clock::duration(row.cooldown);
        // Exact equality works because the fixture's clock does not move between writing the
        // history and this call.
        EXPECT_EQ(Ads().GetRemainingCooldown("p"), expected);
        if (row.capped) {
            EXPECT_EQ(ReasonOf("p"), AdSkippedReason::AdWatchCountCapped);
        }
    }
}

TEST_F(PlacementDecisionTest, ReasonsAfterAvailabilityAndUnknownNames) {
    PlacementInfo info = Placement("p", AdType::RewardedVideo, 10, {Minutes(5)});
    info.LevelsPerImpression = 2;
    SetPlacements({info});
    SetFinishedLevels(10);

    // Capped wins over not ready; not ready over the levels rule.
    Used("p", 1, 60s);
    // Both kinds are switched off, because a ready interstitial could stand in for the rewarded
    // video and hide the "not ready" reason.
    provider->rewardedReady = provider->interstitialReady = false;
    // Stores level 10 as the level of the last impression; the levels rule counts from there.
    Ads().LogAdWatchedLevel("p");
    EXPECT_EQ(ReasonOf("p"), AdSkippedReason::AdWatchCountCapped);
    // 600 s is past the 5-minute interval, so the cap no longer answers and the next check shows.
    Used("p", 1, 600s);
    EXPECT_EQ(ReasonOf("p"), AdSkippedReason::AdNotReadyYet);
    provider->rewardedReady = true;
    EXPECT_EQ(ReasonOf("p"), AdSkippedReason::AdLevelPerImpressionsCheckFailed);
    SetFinishedLevels(13);  // more than 2 levels since the impression
    EXPECT_EQ(ReasonOf("p"), AdSkippedReason::None);

    EXPECT_EQ(ReasonOf("missing"), AdSkippedReason::InternalErrorPlacementInfoNotFound);
    bool called = false;
    // For an unknown name the callback is never run, so a caller learns of the refusal from the
    // return value alone.
    EXPECT_FALSE(Ads().TryShowAd("missing", [&](const std::string&, bool) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(Ads().GetRemainingAdCount("missing"), 0);
    EXPECT_EQ(Ads().GetRemainingCooldown("missing"), std::chrono::system_clock::duration::zero());
    EXPECT_FALSE(Ads().IsPlacementCapped("missing"));
    EXPECT_FALSE(Ads().GetPlacementReward("missing", 0).has_value());
}

// Which kind a rewarded request shows: the fallback and the swap rules, which a
// no-ads period leaves alone (the player asked for the ad).
TEST_F(PlacementDecisionTest, AdKindFallbackAndSwap) {
    // One state of the provider, the switch and the record, with the kind of ad a rewarded request
    // should end in.
    struct Row {
        const char* name;
        bool rewardedReady;
        bool swapSwitch;
        bool everShownInterstitial;
        int32_t finishedLevels;
        double interstitialRevenue;
        double rewardedRevenue;
        bool noAds;
        AdType shown;  // Unknown: nothing shown
    };
    // The first swap needs a level below 20: level 5 swaps, level 20 does not. After that the
    // prices decide. Against a rewarded price of 0.01 and a difference of 0.5, an interstitial at
    // 0.008 is close enough and one at 0.004 is not. A revenue of 0 counts as unknown and prevents
    // the swap.
    const std::vector<Row> rows{
        {"rewarded ready", true, false, false, 0, 0, 0, false, AdType::RewardedVideo},
        {"only an interstitial ready falls back", false, false, false, 0, 0, 0, false, AdType::Interstitial},
        {"the fallback still shows during no-ads", false, false, false, 0, 0, 0, true, AdType::Interstitial},
        {"first interstitial below the swap level", true, true, false, 5, 0, 0, false, AdType::Interstitial},
        {"no first swap at the swap level", true, true, false, 20, 0, 0, false, AdType::RewardedVideo},
        {"interstitial pays more", true, true, true, 30, 0.02, 0.01, false, AdType::Interstitial},
        {"prices within min_price_diff", true, true, true, 30, 0.008, 0.01, false, AdType::Interstitial},
        {"rewarded pays clearly more", true, true, true, 30, 0.004, 0.01, false, AdType::RewardedVideo},
        {"one revenue unknown", true, true, true, 30, 0.02, 0, false, AdType::RewardedVideo},
        {"the swap still shows during no-ads", true, true, false, 5, 0, 0, true, AdType::Interstitial},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each show changes the record and the provider's list, so every row needs a new fixture.
        TearDown();
        SetUp();
        ads->Behavior->InterstitialInsteadOfRewardInfo->FirstInterstitialSwapMaxLevel = 20;
        // High enough that the rule about a run of rewarded videos cannot cause a swap in these
        // rows.
        ads->Behavior->InterstitialInsteadOfRewardInfo->MaxShowCountUntilSwap = 100;
        ads->Behavior->InterstitialInsteadOfRewardInfo->MinPriceDiff = 0.5f;
        features->Features->ShowInterstitialInsteadOfReward = row.swapSwitch;
        SetPlacements({Placement("r", AdType::RewardedVideo)});
        SetFinishedLevels(row.finishedLevels);
        provider->rewardedReady = row.rewardedReady;
        Record().InterstitialHasEverBeenShown = row.everShownInterstitial;
        Record().LastInterstitialRevenue = row.interstitialRevenue;
        Record().LastRewardedRevenue = row.rewardedRevenue;
        if (row.noAds) Ads().AddNoAdsTime(Minutes(60));
        // An empty callback is accepted.
        const bool started = Ads().TryShowAd("r", {});
        EXPECT_EQ(started, row.shown != AdType::Unknown);
        // Compares the whole list, so a second ad shown by the same request would fail the row.
        EXPECT_EQ(provider->shown, row.shown == AdType::Unknown ? std::vector<AdType>{} : std::vector<AdType>{row.shown});
    }
}

TEST_F(PlacementDecisionTest, RunOfRewardedVideosSwapsThenRestarts) {
    ads->Behavior->InterstitialInsteadOfRewardInfo->MaxShowCountUntilSwap = 3;
    features->Features->ShowInterstitialInsteadOfReward = true;
    SetPlacements({Placement("r", AdType::RewardedVideo, 100)});
    // Takes the first-interstitial rule out of play, so the run length alone causes the swap.
    Record().InterstitialHasEverBeenShown = true;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Ads().TryShowAd("r", {}));
    // Three rewarded videos reach the limit of 3, the fourth request swaps, and the count starts
    // again, so the fifth is rewarded.
    EXPECT_EQ(provider->shown, (std::vector<AdType>{AdType::RewardedVideo, AdType::RewardedVideo, AdType::RewardedVideo,
                                                    AdType::Interstitial, AdType::RewardedVideo}));
}

TEST_F(PlacementDecisionTest, SkipNextInterstitialAfterAFlaggedShow) {
    PlacementInfo reward = Placement("r", AdType::RewardedVideo);
    reward.SkipNextInterstitial = true;
    SetPlacements({reward, Placement("i", AdType::Interstitial)});
    // Interstitials need a win today; without it the refusal below would have another cause.
    WinToday();
    Dozered::Analytics::GameAnalytics::Instance().Reset();
    ASSERT_TRUE(Ads().TryShowAd("r", {}));
    EXPECT_TRUE(Ads().NextInterstitialWillBeSkipped());

    EXPECT_FALSE(Ads().TryShowAd("i", {}));
    const auto& calls = Dozered::Analytics::GameAnalytics::Instance().DelayedEvents();
    // Searches from the end to get the latest skip event.
    const auto skipped = std::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
        return call.Operation == "LogEvent" && call.Name == "ad_interstitial_skipped";
    });
    // Has to be an ASSERT, because the next lines dereference the iterator.
    ASSERT_NE(skipped, calls.rend());
    EXPECT_EQ(std::get<std::string>(skipped->Properties.at("ad_placement")), "i");
    EXPECT_EQ(std::get<std::string>(skipped->Properties.at("error_code")), "SkippedByPreviousRewardAd");

    // The refused request used up the skip, so the same interstitial now shows; only one is ever
    // lost per flagged show.
    EXPECT_TRUE(Ads().TryShowAd("i", {}));
    EXPECT_EQ(provider->shown, (std::vector<AdType>{AdType::RewardedVideo, AdType::Interstitial}));
}

TEST_F(PlacementDecisionTest, ShowCountsStartWatchAndUseThroughTheProviderEvent) {
    SetPlacements({Placement("r", AdType::RewardedVideo)});
    std::vector<std::pair<std::string, bool>> finished;
    ASSERT_TRUE(Ads().TryShowAd("r", [&](const std::string& name, bool ok) { finished.emplace_back(name, ok); }));
    // No frame is stepped first: the test provider finishes the ad within TryShowAd, so the
    // callback and the counters are already in place.
    EXPECT_EQ(finished, (std::vector<std::pair<std::string, bool>>{{"r", true}}));
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].Source, "r");
    EXPECT_EQ(Record().TotalAdWatchStartCount.at("r"), 1);
    EXPECT_EQ(Ads().GetPlacementDailyUseCount("r"), 1);
    EXPECT_EQ(Ads().GetPlacementDailyWatchCount("r"), 1);
    EXPECT_EQ(Ads().GetAdWatchCount(AdType::RewardedVideo), 1);
    // One use out of the daily limit of 10 that the Placement helper gives by default.
    EXPECT_EQ(Ads().GetRemainingAdCount("r"), 9);
    EXPECT_EQ(Ads().GetLastWatchTime(AdType::RewardedVideo), Now());
}

TEST_F(PlacementDecisionTest, MinLevelWithAd) {
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<Dozered::Core::Config::ConditionalValue>> levels;  // null: no condition
        int32_t expected;
    };
    // The result is the lowest level at which some placement of the kind can show. Greater 3
    // starts at 4, which beats 5. A missing condition or a Less condition already holds at level
    // 0, so the answer is 0 whatever the others say.
    const std::vector<Row> rows{
        {"no placement of the kind", {}, INT32_MAX},
        {"one without a level condition", {Condition(ConditionType::GreaterEquals, 5), nullptr}, 0},
        {"Greater counts value + 1, the smallest wins",
         {Condition(ConditionType::GreaterEquals, 5), Condition(ConditionType::Greater, 3)}, 4},
        {"Less ends the walk with 0", {Condition(ConditionType::Equal, 7), Condition(ConditionType::Less, 10)}, 0},
        {"Equal counts its value", {Condition(ConditionType::Equal, 7)}, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An interstitial without a level condition is always present. If the kind were not
        // filtered, it would turn the INT32_MAX of the first row into 0.
        std::vector<PlacementInfo> placements{Placement("other", AdType::Interstitial)};
        for (size_t i = 0; i < row.levels.size(); ++i) {
            placements.push_back(Placement("r" + std::to_string(i), AdType::RewardedVideo));
            placements.back().ProgressLevel = row.levels[i];
        }
        SetPlacements(placements);
        EXPECT_EQ(Ads().GetMinLevelWithAd(AdType::RewardedVideo), row.expected);
    }
}

}  // namespace
}  // namespace adstest
