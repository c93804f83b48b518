/*
 * Drives the offerwall controller through a wrapper with scripted answers and checks what it
 * leaves behind. The fixture sets the store identity, fills one shared config object, and hands
 * the wrapper to the controller while keeping a raw pointer to it. Tests start the controller's
 * tasks, step frames until they end, then compare the wrapper's call counters, the saved record,
 * the pending reward track and the delayed analytics events. Config edits made inside a test reach
 * the controller because both hold the same object.
 */
#include <memory>
#include <nlohmann/json.hpp>

#include "ads/controller/OfferwallController.h"
#include "ads/offerwall/FakeTapjoyWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "config/model/OfferwallConfig.h"
#include "core/context/Configs.h"
#include "economy/controller/RewardsController.h"
#include "foundation/files/InMemoryStorage.h"
#include "shop/controller/PurchasesController.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/OfferwallTestSupport.h"
#include "tests/util/LogRecorder.h"
#include "values/RewardsTrack.h"

namespace adstest {
namespace {

using Dozered::Context::Configs;
using Dozered::Core::Config::OfferwallConfig;
using Dozered::Core::Controller::Offerwall::OfferwallController;
using Dozered::Core::Rewards::RewardsTrack;
using QF::Utils::TimeDelta;

// Android is the default platform, so a row for another platform has to name it next to its store.
engine::RuntimeIdentity Store(engine::StoreFlavour store, engine::RuntimePlatform platform = engine::RuntimePlatform::Android) {
    engine::RuntimeIdentity identity;
    identity.platform = platform;
    identity.store = store;
    return identity;
}

class OfferwallControllerTest : public AdsFixture {
public:
    void SetUp() override {
        // Runs before the base set-up, so the state built there already sees a Google Play
        // identity.
        Configs::ResetForTests(Store(engine::StoreFlavour::GooglePlay));
        AdsFixture::SetUp();
        // The analytics object is shared by the whole process; without the reset, Calls would also
        // count events from earlier tests or from the base set-up.
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        config = port->Set(std::make_shared<OfferwallConfig>());
        config->IsEnabled = true;
        // A start level of 0 and an ad count of 0 let a fresh player pass, while 100 chests stay
        // out of reach. A test then changes only the rule it is about.
        config->StartLevel = 0;
        config->TotalAdCount = 0;
        config->AdChestCount = 100;
        // 100 coins make one unit of revenue, so a balance of 250 is worth 2.5.
        config->ExchangeRate = 100;
        config->Tag = "offerwall";
        config->WarningWindowTimeout = TimeDelta::FromMin(60);
        // This is the window in which a payer may come back: an opening 60 minutes ago lies inside
        // it, one 180 minutes ago does not.
        config->TimeAfterOpen = TimeDelta::FromMin(120);
        SetPlacements({Placement("reward", AdType::RewardedVideo), Placement("inter", AdType::Interstitial),
                       Placement("reward_chest", AdType::RewardedVideo)});
        Offerwall().TryRefreshConfig();
        auto owned = std::make_unique<ScriptedTapjoyWrapper>();
        // Taken before the move, because the controller owns the wrapper afterwards. The pointer
        // must not be used once a test has set another wrapper.
        wrapper = owned.get();
        Offerwall().SetWrapperForTests(std::move(owned));
    }
    // The state is taken down first, while the test's identity still applies; only then do the
    // configs return to their defaults for the next test.
    void TearDown() override {
        AdsFixture::TearDown();
        Configs::ResetForTests();
    }
    OfferwallController& Offerwall() { return State().Require<OfferwallController>(); }
    C::RewardsController& Rewards() { return State().Require<C::RewardsController>(); }
    // Steps frames until the task ends and returns its result. GetResult rethrows what the task
    // threw, so a test that expects an exception calls Finish itself and reads the result inside
    // EXPECT_THROW.
    template <class T>
    T Run(engine::Task<T> task) {
        EXPECT_TRUE(Finish(task, [this] { Step(); }));
        return task.GetResult();
    }
    // Returns copies in the order they were logged, so a result stays valid when later steps log
    // more events.
    std::vector<Dozered::Analytics::GameAnalytics::DelayedCall> Calls(const std::string& name) {
        std::vector<Dozered::Analytics::GameAnalytics::DelayedCall> found;
        for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents())
            if (call.Name == name) found.push_back(call);
        return found;
    }

    std::shared_ptr<OfferwallConfig> config;
    ScriptedTapjoyWrapper* wrapper = nullptr;
};

TEST_F(OfferwallControllerTest, EnablementFollowsStoreLevelPayerWindowAndAdCounts) {
    // `rewarded` includes the `chests`, and an empty `openedMinutesAgo` means the offerwall was
    // never opened.
    struct Case {
        const char* name;
        engine::RuntimeIdentity identity;
        int32_t startLevel, finished;
        int32_t totalAdCount, rewarded, interstitial;
        int32_t chestCount, chests;
        bool payer;
        std::optional<int> openedMinutesAgo;
        bool expected;
    };
    using engine::StoreFlavour;
    const auto google = Store(StoreFlavour::GooglePlay);
    const auto ios = Store(StoreFlavour::AppStore, engine::RuntimePlatform::IPhonePlayer);
    const auto amazon = Store(StoreFlavour::Amazon);
    // The ad rule adds both kinds: 6 + 4 reaches 10, 6 + 3 does not. In the chest row the sum is 9
    // of 12, yet 2 chests meet the chest count of 2, so either rule is enough. The payer rows use
    // the 120-minute window from SetUp.
    const std::vector<Case> cases{
        {"below the start level", google, 5, 4, 0, 0, 0, 100, 0, false, {}, false},
        {"at the start level", google, 5, 5, 0, 0, 0, 100, 0, false, {}, true},
        {"ten videos of both kinds", google, 0, 0, 10, 6, 4, 100, 0, false, {}, true},
        {"nine videos", google, 0, 0, 10, 6, 3, 100, 0, false, {}, false},
        {"the sponsor chest's rule", google, 0, 0, 12, 6, 3, 2, 2, false, {}, true},
        {"a payer who never opened it", google, 0, 0, 0, 0, 0, 100, 0, true, {}, false},
        {"a payer who opened it an hour ago", google, 0, 0, 0, 0, 0, 100, 0, true, 60, true},
        {"a payer who opened it three hours ago", google, 0, 0, 0, 0, 0, 100, 0, true, 180, false},
        {"an iOS build", ios, 0, 0, 0, 0, 0, 100, 0, false, {}, true},
        {"an Amazon build", amazon, 0, 0, 0, 0, 0, 100, 0, false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configs::ResetForTests(c.identity);
        config->StartLevel = c.startLevel;
        config->TotalAdCount = c.totalAdCount;
        config->AdChestCount = c.chestCount;
        SetFinishedLevels(c.finished);
        Record().TotalAdWatchedCount = {{"reward", c.rewarded}, {"inter", c.interstitial}, {"reward_chest", c.chests}};
        // With 6 rewarded videos and 2 chests, "reward" becomes 4, so the two entries still add up
        // to 6.
        if (c.chests > 0) Record().TotalAdWatchedCount["reward"] -= c.chests;  // the chest is a rewarded video too
        const auto offerwall = RecordOf<C::State::OfferwallControllerState>(Offerwall());
        offerwall->OfferwallLastShowTime =
            c.openedMinutesAgo ? Now() - std::chrono::minutes(*c.openedMinutesAgo) : C::State::OfferwallControllerState::MinDate;
        if (c.payer) MakePayer(1.99f);
        EXPECT_EQ(Offerwall().IsEnabled(), c.expected);
        // All rows share one player state. Clearing the purchases here keeps the iOS and Amazon
        // rows from being judged as payers.
        if (c.payer) RecordOf<C::State::PurchasesControllerState>(*State().Get<C::PurchasesController>())->PlayerInfo = {};
    }
    // The first flag alone gives the fake. Without it, a false second flag gives the stub even
    // when the third is set, and with the second set the third picks the fake over the SDK.
    EXPECT_EQ(OfferwallController::ChooseWrapper(false, false, true), OfferwallController::WrapperChoice::Stub);
    EXPECT_EQ(OfferwallController::ChooseWrapper(false, true, false), OfferwallController::WrapperChoice::Sdk);
    EXPECT_EQ(OfferwallController::ChooseWrapper(false, true, true), OfferwallController::WrapperChoice::Fake);
    EXPECT_EQ(OfferwallController::ChooseWrapper(true, false, false), OfferwallController::WrapperChoice::Fake);
}

// Follows one conversion from balance to spend, pending reward, counters and events.
TEST_F(OfferwallControllerTest, TheWholeBalanceBecomesOnePendingSoftRewardWithItsRevenue) {
    wrapper->balance = 250;
    Run(Offerwall().TryReceiveRewards());
    EXPECT_EQ(wrapper->spendCalls, 1);
    // The scripted wrapper subtracts just the amount it was asked to spend, so 0 proves that all
    // 250 coins went in a single call.
    EXPECT_EQ(wrapper->balance, 0);
    const auto& pending = Rewards().GetRewardsTrack(RewardsTrack::Offerwall);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Source, "tapjoy");
    ASSERT_EQ(pending[0].RewardItemInfos.size(), 1u);
    EXPECT_EQ(pending[0].RewardItemInfos[0]->Name, "Soft");
    EXPECT_EQ(pending[0].RewardItemInfos[0]->Type, Dozered::Core::Config::RewardItemType::Currency);
    // Coins are granted one for one; the exchange rate affects the revenue, not the reward.
    EXPECT_EQ(pending[0].RewardItemInfos[0]->Value, 250);
    EXPECT_TRUE(Offerwall().HasPendingRewards());
    // Counts conversions, not coins.
    EXPECT_EQ(Offerwall().Record().TapjoyRewardsReceivedCount, 1);
    EXPECT_FLOAT_EQ(Offerwall().Record().TotalTapjoyRevenue, 2.5f);
    const auto events = Calls("tapjoy_reward_received");
    ASSERT_EQ(events.size(), 1u);
    // An exact comparison works because 2.5 has an exact float form. std::get also pins the
    // property type, as it throws when the variant holds another one.
    EXPECT_EQ(std::get<float>(events[0].Properties.at("revenue")), 2.5f);
    EXPECT_EQ(std::get<int64_t>(events[0].Properties.at("tapjoy_rewards_received")), 1);
    EXPECT_EQ(Calls("total_tapjoy_revenue").size(), 1u);
}

TEST_F(OfferwallControllerTest, NoBalanceARefusedSpendAndARateOfZero) {
    // Nothing to convert: no spend at all.
    Run(Offerwall().TryReceiveRewards());
    EXPECT_EQ(wrapper->spendCalls, 0);
    EXPECT_FALSE(Offerwall().HasPendingRewards());

    // A refused spend grants nothing and changes no counter; the balance is offered again.
    wrapper->balance = 40;
    // A refusal leaves the 40 coins in the wrapper, so the second call finds them again and makes
    // a second spend.
    wrapper->spendConfirmed = false;
    Run(Offerwall().TryReceiveRewards());
    Run(Offerwall().TryReceiveRewards());
    EXPECT_EQ(wrapper->spendCalls, 2);
    EXPECT_FALSE(Offerwall().HasPendingRewards());
    EXPECT_EQ(Offerwall().Record().TapjoyRewardsReceivedCount, 0);
    EXPECT_TRUE(Calls("tapjoy_reward_received").empty());

    // Rate 0: granted, logged, no revenue.
    testkit::LogRecorder log;
    // The same 40 coins are now accepted. With a rate of 0 there is nothing to divide by, so the
    // reward and the counter go through while the revenue stays 0.
    wrapper->spendConfirmed = true;
    config->ExchangeRate = 0;
    Run(Offerwall().TryReceiveRewards());
    EXPECT_TRUE(log.Has("OfferwallController.TryReceiveRewards: exchangeRate is 0"));
    EXPECT_TRUE(Offerwall().HasPendingRewards());
    EXPECT_EQ(Offerwall().Record().TapjoyRewardsReceivedCount, 1);
    EXPECT_FLOAT_EQ(Offerwall().Record().TotalTapjoyRevenue, 0.0f);
}

TEST_F(OfferwallControllerTest, OverlappingConversionsAndOpeningsRunOnce) {
    wrapper->balance = 250;
    // Three frames per answer keep the first conversion in flight while the second is requested;
    // no step runs between the two calls.
    wrapper->frames = 3;
    auto first = Offerwall().TryReceiveRewards();
    auto second = Offerwall().TryReceiveRewards();
    ASSERT_TRUE(Finish(first, [this] { Step(); }));
    ASSERT_TRUE(Finish(second, [this] { Step(); }));
    // One balance query for two calls shows that the second did no work of its own and still came
    // to an end.
    EXPECT_EQ(wrapper->balanceCalls, 1);
    EXPECT_EQ(wrapper->spendCalls, 1);
    EXPECT_EQ(Rewards().GetRewardsTrack(RewardsTrack::Offerwall).size(), 1u);
    EXPECT_EQ(Offerwall().Record().TapjoyRewardsReceivedCount, 1);

    auto open = Offerwall().ShowOfferwall();
    auto again = Offerwall().ShowOfferwall();
    // The second opening is refused at once: it is complete before any frame has passed, and its
    // result is false.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.GetResult());
    EXPECT_TRUE(Run(std::move(open)));
    EXPECT_EQ(wrapper->showCalls, 1);
    EXPECT_EQ(Calls("offerwall_open").size(), 1u);
    // Frames pass between the stamp and this check, hence the allowance of one second.
    EXPECT_LE(Now() - Offerwall().Record().OfferwallLastShowTime, std::chrono::seconds(1));
    EXPECT_EQ(wrapper->tags.back(), std::vector<std::string>{"offerwall"});
    // Once the first has ended, the offerwall opens again.
    EXPECT_TRUE(Run(Offerwall().ShowOfferwall()));
    EXPECT_EQ(wrapper->showCalls, 2);
}

TEST_F(OfferwallControllerTest, AFailedOrThrowingConnectionLeavesTheNextAttemptFree) {
    wrapper->connectThrows = true;
    // With two frames of wait the exception comes from a later step, not from inside the call
    // itself.
    wrapper->frames = 2;
    auto attempt = Offerwall().TryInitializeSdk();
    ASSERT_TRUE(Finish(attempt, [this] { Step(); }));
    EXPECT_THROW(attempt.GetResult(), std::runtime_error);
    // The flag has to clear on the exception path too, or the next attempt would be taken for an
    // overlapping one.
    EXPECT_FALSE(Offerwall().IsSdkInitializing());
    EXPECT_FALSE(Offerwall().IsSdkReady());

    wrapper->connectThrows = false;
    // The quiet failure: the wrapper answers false instead of throwing. The count of 2 shows that
    // the attempt really reached it.
    wrapper->connects = false;
    Run(Offerwall().TryInitializeSdk());
    EXPECT_EQ(wrapper->connectCalls, 2);
    EXPECT_FALSE(Offerwall().IsSdkReady());

    // A watched ad tries again; a connected SDK gets the tag and the placement's content.
    wrapper->connects = true;
    QF::Events::EventManager::Fire(Dozered::Events::AdvertisementWatched{"reward", AdType::RewardedVideo, nullptr, false, nullptr});
    // Firing the event returns no task to wait for, so the test steps until the SDK reports ready.
    EXPECT_TRUE(RunUntil([this] { return Offerwall().IsSdkReady(); }));
    EXPECT_EQ(wrapper->connectCalls, 3);
    // One request over three attempts: the two that failed asked for no content.
    EXPECT_EQ(wrapper->requestCalls, 1);
    EXPECT_EQ(wrapper->tags.back(), std::vector<std::string>{"offerwall"});
    Run(Offerwall().TryInitializeSdk());
    // Once the SDK is ready, a further call does not connect again.
    EXPECT_EQ(wrapper->connectCalls, 3);
}

TEST_F(OfferwallControllerTest, TheSimulatedOfferwallsCoinsBecomeAPendingRewardAfterTheyArrive) {
    using Dozered::Core::Controller::Offerwall::FakeTapjoyWrapper;
    using namespace std::chrono_literals;
    FakeTapjoyWrapper::Services services;
    // Storage in memory and a random source that returns its lower bound make the simulated
    // offerwall repeatable.
    services.storage = std::make_shared<QF::Storage::InMemoryStorage>();
    services.random = [](double from, double) { return from; };
    // The player completes the offer with a delivery of 30 s, then closes the window.
    services.showWindow = [this](engine::CancellationToken) -> engine::Task<void> {
        auto add = Offerwall().AddFakeCurrencyBalance(30s, 25);
        co_await add;
    };
    Offerwall().SetWrapperForTests(std::make_unique<FakeTapjoyWrapper>(services));
    EXPECT_TRUE(Run(Offerwall().ShowOfferwall()));
    Run(Offerwall().TryReceiveRewards());
    // The window has closed but the 30 s delivery is still running, so the balance has nothing to
    // convert.
    EXPECT_FALSE(Offerwall().HasPendingRewards());
    // Moving the clock by the full delivery time is enough for the 25 coins to count as arrived.
    SetNow(Now() + 30s);
    Run(Offerwall().TryReceiveRewards());
    const auto& pending = Rewards().GetRewardsTrack(RewardsTrack::Offerwall);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].RewardItemInfos[0]->Value, 25);
    // Another wrapper kind takes no scheduled coins.
    Offerwall().SetWrapperForTests(std::make_unique<ScriptedTapjoyWrapper>());
    // The check here is that the call ends without an exception on a wrapper that is not the
    // simulated one.
    Run(Offerwall().AddFakeCurrencyBalance(0s, 25));
}

TEST_F(OfferwallControllerTest, TheRecordKeepsItsNamesAndTheNoticeGap) {
    // A reference to the controller's live record, so the edits below are what AllowWarningWindow
    // reads.
    auto& record = *RecordOf<C::State::OfferwallControllerState>(Offerwall());
    record.OfferwallLastShowTime = T0;
    record.TapjoyRewardsReceivedCount = 3;
    record.TotalTapjoyRevenue = 7.5f;
    nlohmann::ordered_json json;
    to_json(json, record);
    EXPECT_EQ(json["OfferwallLastShowTime"], "2025-12-18T00:00:00Z");
    // A date that was never set is written as the smallest one, and this is also how "never shown"
    // looks in a save.
    EXPECT_EQ(json["NoticeWindowLastShowTime"], "0001-01-01T00:00:00Z");
    EXPECT_EQ(json["TapjoyRewardsReceivedCount"], 3);
    C::State::OfferwallControllerState back;
    from_json(json, back);
    EXPECT_EQ(back.OfferwallLastShowTime, T0);
    EXPECT_FLOAT_EQ(back.TotalTapjoyRevenue, 7.5f);

    // With no earlier notice the gap is met. After that the 60-minute timeout decides: 30 minutes
    // is too soon, and exactly 60 is allowed.
    EXPECT_TRUE(Offerwall().AllowWarningWindow());
    record.NoticeWindowLastShowTime = Now() - std::chrono::minutes(30);
    EXPECT_FALSE(Offerwall().AllowWarningWindow());
    record.NoticeWindowLastShowTime = Now() - std::chrono::minutes(60);
    EXPECT_TRUE(Offerwall().AllowWarningWindow());
}

}  // namespace
}  // namespace adstest
