/*
 * Checks what a watched ad changes: lifetime revenue, the player's eCPM, the counts for each
 * placement and the reported events. The first fixture fires AdvertisementWatched directly,
 * without a show, and reads the results from the controller's record and from two process-wide
 * recorders, which it empties before each test. The second puts an AdvertisementManager on top and
 * checks how a placement type turns into a status, a show or a skip, and how its reward handlers
 * behave.
 */
#include <algorithm>

#include "ads/manager/AdPlacementHandlers.h"
#include "ads/manager/AdvertisementManager.h"
#include "ads/provider/AdvertisementWatched.h"
#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/RewardsController.h"
#include "shop/ui/purchase/OfferAds.h"
#include "tests/ads/MediationFixture.h"
#include "tests/foundation/LogCapture.h"

namespace adstest {
namespace {

using Dozered::Analytics::AppsflyerWrapper;
using Dozered::Manager::AdPlacementType;
using Dozered::Manager::AdStatus;
using Dozered::Manager::AdvertisementManager;

class AdWatchAccountingTest : public AdsFixture {
public:
    // The recorders are emptied after the base setup, so whatever it logs is not counted. The two
    // placements are the ones the tests pass to Watch.
    void SetUp() override {
        AdsFixture::SetUp();
        AppsflyerWrapper::ResetForTests();
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        SetPlacements({Placement("reward", AdType::RewardedVideo), Placement("inter", AdType::Interstitial)});
    }
    void TearDown() override {
        AppsflyerWrapper::ResetForTests();
        AdsFixture::TearDown();
    }
    // Reports one mediated watch. The revenue travels as a double in an untyped map under
    // "revenue", which is the form the accounting has to unpack.
    void Watch(const std::string& placement, AdType kind, double revenue) {
        auto data = std::make_shared<std::map<std::string, std::any>>();
        (*data)["revenue"] = revenue;
        QF::Events::EventManager::Fire(Dozered::Events::AdvertisementWatched{placement, kind, data, false, nullptr});
    }
    // Returns the matching names in the order they were logged. Searching with rfind from position
    // 0 can match only at the start of the name, so this is a prefix test.
    std::vector<std::string> Analytics(const std::string& prefix) {
        std::vector<std::string> names;
        for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents())
            if (call.Operation == "LogEvent" && call.Name.rfind(prefix, 0) == 0) names.push_back(call.Name);
        return names;
    }
    std::vector<std::string> Attribution(const std::string& prefix) {
        std::vector<std::string> names;
        for (const auto& name : AppsflyerWrapper::LoggedEvents().Names())
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        return names;
    }
};

TEST_F(AdWatchAccountingTest, LifetimeRevenueStepsGoToBothChannelsOncePerStepSize) {
    struct Case {
        double before, revenue;
        std::vector<std::string> events;
    };
    // An event is due when the lifetime sum passes a multiple of its step. 0.095 + 0.010 = 0.105
    // passes 0.10; 0.45 + 0.10 = 0.55 passes 0.50, a multiple of both 10 and 50 cents; 0.99 + 0.03
    // = 1.02 passes 1.00, a multiple of all three. 0.11 + 0.05 = 0.16 passes none, and standing on
    // 0.20 without earning is not a step.
    const std::vector<Case> cases{
        {0.095, 0.010, {"ad_revenue_10cents"}},
        {0.45, 0.10, {"ad_revenue_10cents", "ad_revenue_50cents"}},
        {0.99, 0.03, {"ad_revenue_10cents", "ad_revenue_50cents", "ad_revenue_1dollar"}},
        {0.11, 0.05, {}},
        {0.20, 0.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Both recorders keep adding up, so they are emptied for each row.
        AppsflyerWrapper::ResetForTests();
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        // The starting sum is written straight into the record, so a row needs only the one watch
        // that crosses the step.
        Record().LifeTimeRevenue = c.before;
        Watch("reward", AdType::RewardedVideo, c.revenue);
        EXPECT_NEAR(Record().LifeTimeRevenue, c.before + c.revenue, 1e-12);
        EXPECT_EQ(Analytics("ad_revenue_"), c.events);
        EXPECT_EQ(Attribution("ad_revenue_"), c.events);
    }
}

TEST_F(AdWatchAccountingTest, EcpmRisesOnlyOnAStrictlyHigherValue) {
    // Revenue for one view times 1000: 0.004 gives 4.0.
    Watch("reward", AdType::RewardedVideo, 0.004);
    EXPECT_DOUBLE_EQ(Ads().PlayerEcpm(), 4.0);
    // The same revenue gives 5.2 for an interstitial, 1.3 times the rewarded value, so it raises
    // the stored number.
    Watch("inter", AdType::Interstitial, 0.004);
    EXPECT_NEAR(Ads().PlayerEcpm(), 5.2, 1e-9);
    // The rewarded 4.0 is below the stored 5.2 and the interstitial only equals it, so neither
    // changes the value or sends an event.
    Watch("reward", AdType::RewardedVideo, 0.004);
    Watch("inter", AdType::Interstitial, 0.004);
    EXPECT_NEAR(Ads().PlayerEcpm(), 5.2, 1e-9);
    std::vector<double> sent;
    for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents())
        if (call.Name == "ecpm_updated") sent.push_back(std::get<double>(call.Properties.at("result")));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_DOUBLE_EQ(sent[0], 4.0);
    EXPECT_NEAR(sent[1], 5.2, 1e-9);
    // Even with a revenue of 1.0 a banner counts as 0.0, so it cannot raise the player's value.
    EXPECT_DOUBLE_EQ(AdvertisementController::CalculateEcpmForAdType(AdType::Banner, 1.0), 0.0);
}

// Counts, the kind run, the last revenue and the watch event with the day's count.
TEST_F(AdWatchAccountingTest, AWatchIsCountedAndReported) {
    // Set to something other than 0, so that the check below proves the watches reset it.
    Record().LevelsPassedSinceLastRewardVideo = 7;
    Watch("reward", AdType::RewardedVideo, 0.002);
    Watch("reward", AdType::RewardedVideo, 0.003);
    // Counts the current run of one ad kind: two rewarded videos give 2, and the interstitial
    // after them starts a new run at 1.
    EXPECT_EQ(Ads().RewardedAdSwapCounter(), 2);
    Watch("inter", AdType::Interstitial, 0.001);
    EXPECT_EQ(Ads().RewardedAdSwapCounter(), 1);
    EXPECT_EQ(Ads().LastShownAd(), AdType::Interstitial);
    EXPECT_EQ(Record().LevelsPassedSinceLastRewardVideo, 0);
    // The last revenue is replaced and not summed: 0.003 comes from the second video alone.
    EXPECT_DOUBLE_EQ(Record().LastRewardedRevenue, 0.003);
    EXPECT_DOUBLE_EQ(Record().LastInterstitialRevenue, 0.001);
    EXPECT_TRUE(Record().InterstitialHasEverBeenShown);
    EXPECT_EQ(Ads().GetPlacementDailyWatchCount("reward"), 2);
    EXPECT_EQ(Attribution("ad_rewarded"), (std::vector<std::string>{"ad_rewarded", "ad_rewarded"}));
    std::vector<int64_t> daily;
    for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents()) {
        if (call.Name != "ad_rewarded_video") continue;
        EXPECT_EQ(std::get<std::string>(call.Properties.at("ad_placement")), "reward");
        EXPECT_EQ(std::get<std::string>(call.Properties.at("ad_type")), "RewardedVideo");
        // The number includes the watch being reported, hence 1 and 2 and not 0 and 1.
        daily.push_back(std::get<int64_t>(call.Properties.at("daily_watch_count")));
    }
    EXPECT_EQ(daily, (std::vector<int64_t>{1, 2}));

    // Malformed revenue counts as 0 and changes no lifetime revenue.
    const double lifetime = Record().LifeTimeRevenue;
    auto text = std::make_shared<std::map<std::string, std::any>>();
    (*text)["revenue"] = std::string("lots");
    QF::Events::EventManager::Fire(Dozered::Events::AdvertisementWatched{"reward", AdType::RewardedVideo, text, false, nullptr});
    EXPECT_DOUBLE_EQ(Record().LifeTimeRevenue, lifetime);
    // Unlike the lifetime sum, the last revenue does change here, from 0.003 to 0.
    EXPECT_DOUBLE_EQ(Record().LastRewardedRevenue, 0.0);

    // An in-house ad reports no revenue at all: counted, earning nothing.
    QF::Events::EventManager::Fire(Dozered::Events::AdvertisementWatched{"inter", AdType::Interstitial, nullptr, true, nullptr});
    // The missing data map does not stop the count: one watch from above and this one make 2.
    EXPECT_EQ(Ads().GetPlacementDailyWatchCount("inter"), 2);
    EXPECT_DOUBLE_EQ(Record().LastInterstitialRevenue, 0.0);
    EXPECT_DOUBLE_EQ(Record().LifeTimeRevenue, lifetime);
}

// ---- the scene ad service ------------------------------------------------

class SceneAdServiceTest : public AdWatchAccountingTest {
public:
    void SetUp() override {
        AdWatchAccountingTest::SetUp();
        manager = std::make_shared<AdvertisementManager>();
        manager->Init();
        QF::Events::EventManager::Subscribe<Dozered::Events::AdvertisementWindowOpen>(
            this, QF::Events::Action<Dozered::Events::AdvertisementWindowOpen>(
                      [this](const Dozered::Events::AdvertisementWindowOpen&) { ++windowOpens; }));
    }
    // The service is shut down while the fixture below it still stands, in the reverse order of
    // SetUp.
    void TearDown() override {
        manager->DeInit();
        manager.reset();
        AdWatchAccountingTest::TearDown();
    }
    // Pairs the placement name with the reason, in logging order. Both properties have to be
    // strings, as std::get throws on another type.
    std::vector<std::pair<std::string, std::string>> Skips() {
        std::vector<std::pair<std::string, std::string>> skips;
        for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents())
            if (call.Name == "ad_interstitial_skipped")
                skips.emplace_back(std::get<std::string>(call.Properties.at("ad_placement")),
                                   std::get<std::string>(call.Properties.at("error_code")));
        return skips;
    }
    std::shared_ptr<AdvertisementManager> manager;
    // Counts announcements and not shows, since a show that is then declined has already raised
    // the event.
    int windowOpens = 0;
};

// Each step adds an obstacle and leaves the earlier ones in place, so the answer tells which check
// comes first: a disabled placement outranks a used-up one, and that outranks having no ad loaded.
TEST_F(SceneAdServiceTest, StatusIsCheckedInOrder) {
    auto life = Placement("energy_refill", AdType::RewardedVideo, 1);
    SetPlacements({life});
    EXPECT_EQ(manager->GetAdStatus(AdPlacementType::Life), AdStatus::FullyAvailable);
    provider->rewardedReady = false;
    provider->interstitialReady = false;
    EXPECT_EQ(manager->GetAdStatus(AdPlacementType::Life), AdStatus::NoAdAvailable);
    Record().DayInfo.PlacementUsesCount["energy_refill"] = 1;
    EXPECT_EQ(manager->GetAdStatus(AdPlacementType::Life), AdStatus::PlacementCapped);
    // This changes only the local copy; SetPlacements has to be called again to make it count.
    life.Enabled = false;
    SetPlacements({life});
    EXPECT_EQ(manager->GetAdStatus(AdPlacementType::Life), AdStatus::PlacementNotAvailable);
}

TEST_F(SceneAdServiceTest, ATypeWithoutAPlacementIsSkippedWithAnEmptyName) {
    for (const auto type : {AdPlacementType::PostLevelBoost, AdPlacementType::TaskWindowReward, AdPlacementType::Upgrade}) {
        SCOPED_TRACE(static_cast<int>(type));
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        // Starts as None, so the reason checked below must have been written by CanShowAd.
        AdSkippedReason reason = AdSkippedReason::None;
        EXPECT_FALSE(manager->CanShowAd(type, reason));
        EXPECT_EQ(reason, AdSkippedReason::InternalErrorAdManagerPlacementInfoNotFound);
        bool called = false;
        EXPECT_FALSE(manager->TryShowAd(type, [&](bool) { called = true; }));
        EXPECT_FALSE(called);
        // Two calls were refused but one skip is expected, so only one of them may report it.
        EXPECT_EQ(Skips(), (std::vector<std::pair<std::string, std::string>>{
                               {"", "InternalErrorAdManagerPlacementInfoNotFound"}}));
    }
    // A type without a placement is not even announced. In the next test a known placement is
    // announced and then declined.
    EXPECT_EQ(windowOpens, 0);
}

TEST_F(SceneAdServiceTest, TheWindowOpenEventFiresEvenWhenTheShowIsDeclined) {
    auto end = Placement("interstitial_end_of_level", AdType::Interstitial);
    auto offer = Placement("ad_offer", AdType::RewardedVideo);
    // Watching the offer causes the next interstitial to be skipped, which is how the second show
    // comes to be declined.
    offer.SkipNextInterstitial = true;
    SetPlacements({end, offer});
    WinToday();
    EXPECT_TRUE(manager->TryShowAd(AdPlacementType::AdOffer, {}));
    EXPECT_EQ(windowOpens, 1);
    bool called = false;
    EXPECT_FALSE(manager->TryShowAd(AdPlacementType::InterstitialEndOfLevel, [&](bool) { called = true; }));
    EXPECT_EQ(windowOpens, 2) << "announced before the controller declined it";
    EXPECT_FALSE(called);
    EXPECT_TRUE(manager->ShownInterstitialForShopToday() == false);
}

// The shop's ad buttons play their own placement: a coins-for-ads watch runs
// the offer's placement to its end and reports it watched; without an ad to
// show the button hears that nothing was watched.
TEST_F(SceneAdServiceTest, TheOffersAdButtonPlaysTheOffersPlacement) {
    SetPlacements({Placement("ad_offer", AdType::RewardedVideo)});
    GameState::Instance()->ManagerResolver()->AddManager(manager, this);
    auto& ads = Dozered::Shop::UI::OfferAds::Current();
    ASSERT_TRUE(ads.CanShowAd(AdPlacementType::AdOffer).Allowed);
    std::vector<bool> ended;
    ads.TryShowAd(AdPlacementType::AdOffer, [&](bool watched) { ended.push_back(watched); });
    // The ad plays over several frames, so the test runs them until the callback has come.
    ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }, 600));
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_EQ(windowOpens, 1);
    EXPECT_EQ(Ads().GetPlacementDailyWatchCount("ad_offer"), 1);

    provider->SetReady(false);
    // The answer comes before TryShowAd returns, without a frame being run.
    // AdvertisementManager::TryShowAd differs: it leaves its callback uncalled when it refuses a
    // show.
    ads.TryShowAd(AdPlacementType::AdOffer, [&](bool watched) { ended.push_back(watched); });
    EXPECT_EQ(ended, (std::vector<bool>{true, false}));
    // Done before TearDown drops the manager, so the resolver does not keep it registered beyond
    // this test.
    GameState::Instance()->ManagerResolver()->UnregSceneScopedManagers(this);
}

TEST_F(SceneAdServiceTest, DoubleRewardGrantsSoftAtOnceOnlyAfterAWatchedAd) {
    GameState::Instance()->ManagerResolver()->AddManager(manager, this);
    auto* handler = manager->GetPlacementHandler<Dozered::Manager::DoubleRewardPlacementHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_NE(manager->GetPlacementHandler<Dozered::Manager::SponsorRewardPlacementHandler>(), nullptr);
    auto& currency = State().Require<C::CurrencyController>();
    const auto soft = Dozered::Common::Enum::CurrencyType::Soft;
    // The checks compare with this balance, so the money the player starts with does not matter.
    const auto before = currency.GetCurrencyValue(soft);
    handler->OnDoubleRewardAdComplete(false, 100);
    EXPECT_EQ(currency.GetCurrencyValue(soft), before);
    handler->OnDoubleRewardAdComplete(true, 100);
    EXPECT_EQ(currency.GetCurrencyValue(soft), before + 100);
    // The coins went straight to the balance, and nothing is left waiting as a pending reward.
    EXPECT_FALSE(State().Require<C::RewardsController>().HasPendingRewards(Dozered::Core::Rewards::RewardsTrack::General));
}

// The sponsor chest: its unlock is stamped at the first scene start that meets
// the placement's level, and its cooldown shows only while a rewarded video is
// loaded to end it.
TEST_F(SceneAdServiceTest, TheSponsorChestIsStampedOnceAndItsCooldownWaitsForALoadedVideo) {
    using Dozered::Manager::SponsorRewardPlacementHandler;
    auto chest = Placement("reward_chest", AdType::RewardedVideo, 1);
    chest.ProgressLevel = Condition(ConditionType::GreaterEquals, 5);
    SetPlacements({chest});
    // Stands for one scene: a fresh manager starts and ends. What has to last from one scene to
    // the next lies in the controller's record.
    const auto sceneStart = [] {
        auto scene = std::make_shared<AdvertisementManager>();
        scene->Init();
        scene->DeInit();
    };
    SetFinishedLevels(4);
    SetNow(T0);
    sceneStart();
    // Four finished levels do not meet the condition of at least 5, so the time stays at MinDate,
    // which stands for not unlocked.
    EXPECT_EQ(Record().SponsorAdUnlockedTime, C::State::AdvertisementControllerState::MinDate);
    SetFinishedLevels(5);
    SetNow(T0 + std::chrono::hours(1));
    sceneStart();
    EXPECT_EQ(Record().SponsorAdUnlockedTime, T0 + std::chrono::hours(1));
    SetNow(T0 + std::chrono::hours(2));
    // The condition still holds an hour later, but the first stamp has to stay.
    sceneStart();
    auto* sponsor = manager->GetPlacementHandler<SponsorRewardPlacementHandler>();
    ASSERT_NE(sponsor, nullptr);
    // This handler belongs to the fixture's manager, started before any stamp was made, so the
    // time has to come from the shared record.
    EXPECT_EQ(sponsor->UnlockedTime(), T0 + std::chrono::hours(1));

    EXPECT_EQ(sponsor->GetRemainingCooldown(), std::chrono::system_clock::duration::zero()) << "not watched yet";
    // One use reaches the placement's daily limit of 1, which brings the cooldown into play.
    Record().DayInfo.PlacementUsesCount["reward_chest"] = 1;
    ASSERT_FALSE(manager->CanShowAd(AdPlacementType::SponsorChest));
    EXPECT_GT(sponsor->GetRemainingCooldown(), std::chrono::system_clock::duration::zero());
    EXPECT_EQ(sponsor->GetRemainingCooldown(), manager->GetRemainingCooldown(AdPlacementType::SponsorChest));
    provider->rewardedReady = false;
    EXPECT_EQ(sponsor->GetRemainingCooldown(), std::chrono::system_clock::duration::zero()) << "capped, but no video";
}

// A handler kind the service does not build.
class ChestlessHandler final : public Dozered::Manager::IAdPlacementHandler {
public:
    void Init(Dozered::Manager::AdvertisementManager&) override {}
    void DeInit() override {}
};

TEST_F(SceneAdServiceTest, AHandlerKindItDoesNotHoldIsLoggedByNameOnEachAsk) {
    testlog::LogCapture log;
    // The class appears without its namespace, although the lookup is made by type.
    const std::string line = "AdvertisementManager.GetPlacementHandler: PlacementHandler ChestlessHandler is not found";
    EXPECT_EQ(manager->GetPlacementHandler<ChestlessHandler>(), nullptr);
    EXPECT_EQ(log.Count(line), 1);
    EXPECT_EQ(manager->GetPlacementHandler<ChestlessHandler>(), nullptr);
    EXPECT_EQ(log.Count(line), 2);
}

}  // namespace
}  // namespace adstest
