/*
 * Tests how purchases and offers are carried out, recorded and reported, first through the
 * purchases controller and then through the purchase and no-ads managers. A test usually sets a
 * sale configuration, starts a game, acts, and reads the outcome from the saved state, the reward
 * queue, the purchase updates or the analytics logs. The analytics objects are singletons shared
 * by the tests, so their logs are emptied before something is counted. Tests that start a game for
 * each case call ForgetGame at the end of the round, so that state does not carry over.
 */
#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "platform/attribution/SimulatedAppsFlyerSdk.h"
#include "config/model/FreebieConfig.h"
#include "config/model/ShopConfig.h"
#include "core/manager/ManagerResolver.h"
#include "economy/controller/RewardsController.h"
#include "shop/controller/FreebieController.h"
#include "shop/controller/ShopController.h"
#include "shop/manager/ShopManagers.h"
#include "tests/foundation/LogCapture.h"
#include "tests/shop/SalesWorld.h"

namespace {

using namespace shoptest;
using Dozered::Analytics::AppsflyerWrapper;
using Dozered::Analytics::GameAnalytics;

// Counts repeats of one name, since an event that is sent ten times stands in the log ten times.
// The log is shared, so callers clear it first.
int CountOf(const std::string& name) {
    const auto& names = AppsflyerWrapper::Instance().LoggedEvents().Names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The analytics events held since the last Reset, as "name:end_reason".
std::vector<std::string> OfferEvents() {
    std::vector<std::string> list;
    for (const auto& call : GameAnalytics::Instance().DelayedEvents()) {
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix "offer_".
        if (call.Operation != "LogEvent" || call.Name.rfind("offer_", 0) != 0) continue;
        const auto reason = call.Properties.find("end_reason");
        // An event without an end reason still gets its colon, as in "offer_x:". A reason that is
        // not held as a string makes std::get throw, which fails the test.
        list.push_back(call.Name + ":" + (reason == call.Properties.end() ? "" : std::get<std::string>(reason->second)));
    }
    return list;
}

TEST(LooseRevenue, EachPriceSendsItsCountsOfEvents) {
    struct Case {
        float price;
        int dollars, halves, dimes;
    };
    // The counts are not plain truncation: 0.99 makes one dollar, two halves (1.98) and ten dimes
    // (9.9), while 0.5 makes no dollar. Each count stops at ten, so 19.99 gives 10, 10, 10 and not
    // 20, 40, 200. Zero, negative and infinite prices send nothing.
    const Case cases[] = {
        {0.99f, 1, 2, 10}, {0.5f, 0, 1, 5}, {0.05f, 0, 0, 1}, {0, 0, 0, 0}, {19.99f, 10, 10, 10},
        {std::numeric_limits<float>::infinity(), 0, 0, 0}, {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        AppsflyerWrapper::Instance().LoggedEvents().Clear();
        PurchasesController::LogLooseRevenue(c.price);
        EXPECT_EQ(CountOf("revenue_1dollar"), c.dollars) << c.price;
        EXPECT_EQ(CountOf("revenue_50cents"), c.halves) << c.price;
        EXPECT_EQ(CountOf("revenue_10cents"), c.dimes) << c.price;
    }
}

TEST_F(OfferPurchases, AStoreSaleIsReportedAndAnUnverifiedOneSendsNoAttribution) {
    UseSales(Sale("sale", "product_id=\"coins_1\" iap_price=\"0.99\" group_id=\"g\""));
    StartGame();
    ASSERT_EQ(Running(), std::vector<std::string>{"sale"});
    // The record is handed out as const, so the cast is what lets the test plant a value. Four is
    // different from the zero expected after the purchase, which proves the reset.
    const_cast<Dozered::Core::Controller::State::PurchasesControllerState&>(Purchases().StateRecord())
        .LevelsPassedSinceLastPurchase = 4;
    // Emptied after the sale has started, so that only events of the purchase itself are left to
    // compare.
    GameAnalytics::Instance().Reset();
    ASSERT_TRUE(Purchases().TryStartPurchase("sale"));
    // The purchase does not finish within TryStartPurchase, so the game runs on until a successful
    // update comes in.
    ASSERT_TRUE(RunUntil([&] { return !updates.empty() && updates.back().success; }));
    EXPECT_EQ(OfferEvents(), std::vector<std::string>{"offer_completed:iap"});
    EXPECT_EQ(Purchases().StateRecord().LevelsPassedSinceLastPurchase, 0);

    auto& sdk = platform::attribution::SimulatedAppsFlyerSdk::Instance();
    // The wrapper and the simulated SDK both start afresh before InitAppsflyer, so nothing from
    // the purchase above shows up in the checks below.
    AppsflyerWrapper::ResetForTests();
    sdk.Reset();
    QF::Appsflyer::AppsFlyerExternalInitData data;
    data.Platform = QF::Appsflyer::AppsflyerPlatform::GoogleAndroid;
    AppsflyerWrapper::Instance().InitAppsflyer(data);
    // Both rounds log the same transaction and differ only in IsVerified. The logs are emptied in
    // each round, so the counts belong to one transaction.
    for (const bool verified : {true, false}) {
        GameAnalytics::Instance().Reset();
        AppsflyerWrapper::Instance().LoggedEvents().Clear();
        sdk.Reset();
        QF::StorePurchaseWrapper::TransactionData transaction;
        transaction.ProductId = "gp.coins_1";
        transaction.PurchaseName = "sale";
        transaction.TransactionId = "t-1";
        transaction.Receipt = "{\"orderId\":1}";
        transaction.Signature = "sig";
        transaction.IsVerified = verified;
        Purchases().LogPurchaseToAnalytics(&transaction, *Purchases().GetPurchaseInfo("sale"),
                                            Dozered::Core::Controller::UpdatedPurchaseState(true, PurchaseFailReason::Unknown, nullptr));
        // A store purchase goes to the attribution service's validation, with where it was bought.
        const auto validated = sdk.ValidatedPurchases();
        // Verification decides only whether the purchase goes to validation; the checks after the
        // if block expect the same events in both rounds. The size has to be asserted before
        // validated[0] is read.
        ASSERT_EQ(validated.size(), verified ? 1u : 0u);
        if (verified) {
            // The whole receipt travels in the field called product, not the product id.
            EXPECT_EQ(validated[0].product, transaction.Receipt);
            EXPECT_EQ(validated[0].signature, "sig");
            EXPECT_EQ(validated[0].price, "0.99");
            EXPECT_EQ(validated[0].currency, "USD");
            EXPECT_EQ(validated[0].additionalParameters.at("inapp_source"), "in-game");
            // The receipt does contain an orderId, but it must not be passed on as a parameter of
            // its own.
            EXPECT_FALSE(validated[0].additionalParameters.contains("order_id"));
        }
        EXPECT_EQ(CountOf("af_purchase"), 0);
        // The price of 0.99 gives ten dimes, as in LooseRevenue, even when the purchase is not
        // verified.
        EXPECT_EQ(CountOf("revenue_10cents"), 10);
        EXPECT_EQ(OfferEvents(), std::vector<std::string>{"offer_completed:iap"});
        // The key looked up below ends in a space, which is part of the name: at() throws when no
        // such key exists. The flag stays false if no LogRevenue call was made at all.
        bool revenue = false;
        for (const auto& call : GameAnalytics::Instance().DelayedEvents())
            if (call.Operation == "LogRevenue") revenue = std::get<std::string>(call.Properties.at("group_id ")) == "g";
        EXPECT_TRUE(revenue) << verified;
    }
    // The wrapper was initialised here, so it is reset again to keep that from later tests.
    AppsflyerWrapper::ResetForTests();
    sdk.Reset();
}

TEST_F(OfferPurchases, AdOffersPayInWatchedAdsAndMultiplyTheirRewards) {
    struct Case {
        int multiplier;
        const char* way;
        int value;
    };
    // A multiplier of 3 turns the 100 of the reward into 300 and is named in the reason, "ad_3".
    // With 1 or 0 the reward stays as it is and the reason is plain "ad", so 0 does not wipe out
    // the reward.
    const Case cases[] = {{3, "ad_3", 300}, {1, "ad", 100}, {0, "ad", 100}};
    for (const Case& c : cases) {
        UseSales(Sale("oto", "one_time_offer=\"true\" ad_price=\"2\" mult_ad_option=\"" +
                                              std::to_string(c.multiplier) + "\""));
        StartGame(false);
        GameAnalytics::Instance().Reset();
        Purchases().TryIncreasedSaleAdWatchedCounter("oto");
        testlog::LogCapture log;
        // The price is two ads. A try that comes too early is refused without a log line, unlike
        // the wrong offers in the next test, and it does not use up the ad already counted.
        EXPECT_FALSE(Purchases().TryProcessAdSalePurchase("oto"));  // one ad of two
        EXPECT_EQ(log.Text(), "");
        Purchases().TryIncreasedSaleAdWatchedCounter("oto");
        EXPECT_TRUE(Purchases().TryProcessAdSalePurchase("oto"));
        ASSERT_EQ(Queued().size(), 1u);
        EXPECT_EQ(Queued()[0].source, "ad_offer");
        EXPECT_EQ(Queued()[0].value, c.value);
        EXPECT_EQ(OfferEvents(), std::vector<std::string>{std::string("offer_completed:") + c.way});
        EXPECT_EQ(Purchases().StateRecord().PlayerInfo.AdOfferPurchases.size(), 1u);
        // The next round uses the same sale name and expects one recorded purchase again, so this
        // game's state must not be carried over.
        ForgetGame();
    }
}

TEST_F(OfferPurchases, WrongAdOffersAreLoggedAndRecordNothing) {
    UseSales(Sale("coins", "hard_price=\"10\""));
    StartGame(false);
    testlog::LogCapture log;
    // Two different refusals: "missing" has no definition at all, while "coins" is defined but is
    // priced in hard currency and not in ads. Each one has its own message.
    EXPECT_FALSE(Purchases().TryProcessAdSalePurchase("missing"));
    EXPECT_FALSE(Purchases().TryProcessAdSalePurchase("coins"));
    EXPECT_TRUE(log.Contains("PurchasesController.TryProcessAdSalePurchase: info not found for purchase missing"));
    EXPECT_TRUE(log.Contains("PurchasesController.TryProcessAdSalePurchase: purchase coins is not an ad offer"));
    // No coin purse in this scene-less game: nothing is spent or recorded.
    EXPECT_FALSE(Purchases().TryProcessHardSalePurchase("coins", "shop"));
    EXPECT_TRUE(Purchases().StateRecord().PlayerInfo.HardOfferPurchases.empty());
    EXPECT_TRUE(Queued().empty());
}

TEST_F(OfferPurchases, OwedFreeOffersAreGrantedOnceAtTheNextLoad) {
    UseSales(Sale("gift", "has_free_option=\"true\""));
    StartGame(false);
    Purchases().SavePendingFreePurchase("gift");
    Purchases().SavePendingFreePurchase("gone");  // no longer configured at the next load
    // The load settles both debts: "gift" is granted and recorded, and "gone" leaves the pending
    // list without a reward. The list has to end up empty, or the next load would meet the same
    // entries again.
    RestartGame(false);
    EXPECT_EQ(Purchases().StateRecord().PlayerInfo.FreeOfferPurchases.size(), 1u);
    EXPECT_TRUE(Purchases().StateRecord().PendingFreePurchases.empty());
    ASSERT_EQ(Sources(), std::vector<std::string>{"free_offer"});
    // The queued reward is still there after a second restart, so a size of one means that nothing
    // was granted again.
    RestartGame(false);
    EXPECT_EQ(Purchases().StateRecord().PlayerInfo.FreeOfferPurchases.size(), 1u);
    EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(OfferPurchases, ARecordedTestPurchaseCountsWithoutGranting) {
    UseSales(Sale("sale", "iap_price=\"4.99\""));
    StartGame(false);
    const_cast<Dozered::Core::Controller::State::PurchasesControllerState&>(Purchases().StateRecord())
        .LevelsPassedSinceLastPurchase = 4;
    // The money counted is the 2.5 passed in, not the 4.99 of the configured sale, and the name
    // needs no purchase definition here. The purchase makes the player a payer and resets the
    // level counter, but it queues no reward.
    Purchases().AddFakePurchase("compensation", "compensation", 2.5f);
    EXPECT_TRUE(Purchases().IsPayer());
    EXPECT_FLOAT_EQ(Purchases().TotalMoneySpent(), 2.5f);
    EXPECT_EQ(Purchases().StateRecord().LevelsPassedSinceLastPurchase, 0);
    EXPECT_TRUE(Queued().empty());
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back().product, "<none>");
    EXPECT_TRUE(updates.back().success);
}

// --- the purchase manager --------------------------------------------------------

class RecordingWindows final : public Dozered::Manager::IPurchaseWindows {
public:
    // The reason is kept as its number, so the trace reads "failed 0" for the enumerator with
    // value 0.
    void ShowPurchaseFailedWindow(PurchaseFailReason reason) override {
        calls.push_back("failed " + std::to_string(static_cast<int>(reason)));
    }
    // Calls back at once, as if the player had closed the window straight away, so the tests need
    // no further steps. An empty std::function throws when called, hence the check.
    void TryShowPurchaseRewardWindow(std::function<void()> hide) override {
        calls.push_back("reward");
        if (hide) hide();
    }
    void RunSaleWindowFlow(const Dozered::Core::Config::PurchaseInfo& sale, const std::string& reason,
                           std::function<void()> closed) override {
        // The reason tells who opened the window; the manager test below expects "player" and
        // "auto".
        calls.push_back("sale " + sale.Name + " " + reason);
        if (closed) closed();
    }
    std::vector<std::string> calls;
};

TEST_F(OfferPurchases, CurrencyPacksAreTheFirstThatQualifyThenSorted) {
    // The order of the packs matters: p500 stands before p100, and p2000 before p1000. That lets
    // the test tell the order of the configuration from the sorted order.
    SetPurchases(R"(<root><purchases>
        <purchase name="p500" pack_type="SoftPack" reward_name="r500" iap_price="5"/>
        <purchase name="p100" pack_type="SoftPack" reward_name="r100" iap_price="1"/>
        <purchase name="p2000" pack_type="SoftPack" reward_name="r2000" iap_price="20"/>
        <purchase name="p1000" pack_type="SoftPack" reward_name="r1000" iap_price="10"/>
        <purchase name="p3000" pack_type="SoftPack" reward_name="r3000" iap_price="30"/>
        <purchase name="p4000" pack_type="SoftPack" reward_name="r4000" iap_price="40"/>
      </purchases><rewards>
        <reward_pack name="r100"><rewards><reward name="Soft" type="Currency" value="100"/></rewards></reward_pack>
        <reward_pack name="r500"><rewards><reward name="Soft" type="Currency" value="500"/></rewards></reward_pack>
        <reward_pack name="r1000"><rewards><reward name="Soft" type="Currency" value="1000"/></rewards></reward_pack>
        <reward_pack name="r2000"><rewards><reward name="Soft" type="Currency" value="2000"/></rewards></reward_pack>
        <reward_pack name="r3000"><rewards><reward name="Soft" type="Currency" value="3000"/></rewards></reward_pack>
        <reward_pack name="r4000"><rewards><reward name="Soft" type="Currency" value="4000"/></rewards></reward_pack>
      </rewards></root>)");
    StartGame(false);
    Dozered::Manager::PurchaseManager manager;
    // The first argument is the least amount a pack must give, and the second limits how many
    // packs come back.
    const auto names = [&](int min, int max) {
        std::vector<std::string> list;
        for (const auto& p : manager.GetCurrencyPacks(min, max)) list.push_back(p->Name);
        return list;
    };
    // A limit of 0 still gives one pack. It is p500, the first in the configuration; had the packs
    // been sorted before the choice, it would be p100.
    EXPECT_EQ(names(0, 0), std::vector<std::string>{"p500"});
    // The packs with at least 1000 come as 2000, 1000, 3000, 4000. The first three are taken and
    // then sorted, so p4000 is left out and p1000 leads.
    EXPECT_EQ(names(1000, 3), (std::vector<std::string>{"p1000", "p2000", "p3000"}));
}

TEST_F(OfferPurchases, ThePurchaseManagerOpensWindowsAndTellsPrices) {
    UseSales(Sale("sale", "iap_price=\"4.99\""));
    StartGame(false);
    // The test keeps its own share of the windows, so it can read the calls after handing them to
    // the manager.
    auto windows = std::make_shared<RecordingWindows>();
    Dozered::Manager::PurchaseManager manager(windows);
    EXPECT_EQ(manager.GetPriceString("sale"), "$4.99");
    // An unknown item is refused and also shows the failure window, which is the "failed 0" at the
    // head of the trace. Asking for the window of an unknown sale, two lines further down, leaves
    // no entry.
    EXPECT_FALSE(manager.TryPurchaseItem("nothing"));
    manager.TryShowSaleWindow("sale");
    manager.TryShowSaleWindow("nothing");
    // Moves the clock away from the time of the first window, so that the open date checked below
    // can only come from ShowSaleWindow.
    Advance(std::chrono::minutes(3));
    bool closed = false;
    manager.ShowSaleWindow("sale", [&] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Purchases().ActiveSalesStates()->front().SaleAutoOpenDate, now);
    EXPECT_EQ(windows->calls, (std::vector<std::string>{"failed 0", "sale sale player", "sale sale auto"}));
}

TEST_F(OfferPurchases, TheDoubleRewardPeriodStartsOnceWhenEnoughLevelsAreDone) {
    struct Case {
        const char* minLevel;
        int events;
    };
    // With a minimum of 0 the first call starts the timer and the second finds it running, so one
    // event is sent. With a minimum of 5 the timer does not start, and both calls send the event.
    for (const Case& c : {Case{"0", 1}, Case{"5", 2}}) {
        SetPurchases(std::string("<root min_level_for_double_first_purchase=\"") + c.minLevel +
                     "\" double_first_purchase_time=\"1d\"><purchases/></root>");
        StartGame(false);
        int started = 0;
        QF::Events::Action<Dozered::Events::DoublePurchaseStarted> onStarted(
            [&](const Dozered::Events::DoublePurchaseStarted&) { ++started; });
        QF::Events::EventManager::Subscribe<Dozered::Events::DoublePurchaseStarted>(this, onStarted);
        Dozered::Manager::PurchaseManager manager;
        manager.RegisterDoublePurchaseStart();
        manager.RegisterDoublePurchaseStart();
        // The handler refers to the local counter, so it has to be removed before this round ends.
        QF::Events::EventManager::Unsubscribe(onStarted);
        EXPECT_EQ(started, c.events) << c.minLevel;
        EXPECT_EQ(manager.IsDoublePurchaseTimerRunning(), c.events == 1);
        ForgetGame();
    }
}

// The no-ads offer over an advertisement state the test sets: ads from the
// first level, none skipped, no endless no-ads, the offer never shown.
class NoAdsOffer : public OfferPurchases {
protected:
    void SetUp() override {
        OfferPurchases::SetUp();
        // The advertisement state is global, so the current one is kept and put back in TearDown.
        // Left in place, the callbacks set below would point at a fixture that no longer exists.
        saved = Dozered::Manager::NoAdsAdvertising::Current();
        auto& ads = Dozered::Manager::NoAdsAdvertising::Current();
        ads = {};
        // The callbacks read the fixture's members when they are called, so a test can change a
        // flag halfway and the manager sees it at its next question.
        ads.NextInterstitialWillBeSkipped = [this] { return skipping; };
        ads.IsEndlessNoAdsActive = [this] { return endless; };
        ads.MinLevelWithNoAdAffectedPlacement = [this] { return minLevel; };
    }
    void TearDown() override {
        Dozered::Manager::NoAdsAdvertising::Current() = saved;
        OfferPurchases::TearDown();
    }

    bool skipping = false, endless = false;
    int32_t minLevel = 0;

private:
    Dozered::Manager::NoAdsAdvertising saved;
};

TEST_F(NoAdsOffer, TheNoAdsOfferIsTheFirstWhoseMaxLevelIsAhead) {
    struct Case {
        const char* purchases;
        const char* expected;
    };
    // No levels are done, so a max level of 0 is not ahead. The nearest level wins over the order
    // in the configuration: n30 stands before n10, yet n10 is chosen. On equal levels the first
    // one listed stays in front, which gives "a".
    const Case cases[] = {
        {R"(<purchase name="n30" pack_type="NoAdsPack" max_level="30"/><purchase name="n10" pack_type="NoAdsPack" max_level="10"/>)",
         "n10"},
        {R"(<purchase name="n30" pack_type="NoAdsPack" max_level="30"/><purchase name="n0" pack_type="NoAdsPack" max_level="0"/>)",
         "n30"},
        {R"(<purchase name="a" pack_type="NoAdsPack" max_level="5"/><purchase name="b" pack_type="NoAdsPack" max_level="5"/>)",
         "a"},
        {R"(<purchase name="n0" pack_type="NoAdsPack" max_level="0"/>)", ""},
    };
    for (const Case& c : cases) {
        SetPurchases(std::string("<root><purchases>") + c.purchases + "</purchases></root>");
        StartGame(false);
        Dozered::Manager::NoAdsOfferManager noAds;
        EXPECT_EQ(noAds.GetCurrentNoAdsInfo(), nullptr);  // no purchase manager in the scene
        // The offer manager finds the purchase manager through the resolver, so it has an offer to
        // give only from here on.
        Game().ManagerResolver()->AddManager(std::make_shared<Dozered::Manager::PurchaseManager>(), this);
        const auto offer = noAds.GetCurrentNoAdsInfo();
        EXPECT_EQ(offer ? offer->Name : "", c.expected) << c.purchases;
        EXPECT_EQ(noAds.IsNoAdsOfferAvailableOnMeta(), offer != nullptr);
        EXPECT_FALSE(noAds.IsFirstShowWithEcpm());
        // Without "auto_open" the offer has no waiting time: it is placeable at once.
        EXPECT_EQ(noAds.IsPlacementAvailableToShow(), offer != nullptr);
        EXPECT_EQ(noAds.NeedToAutoShowOffer(), offer != nullptr);
        ForgetGame();
    }
}

TEST_F(NoAdsOffer, AnEcpmBoundCountsUnlessItIsApproximatelyZero) {
    SetPurchases(R"(<root><purchases><purchase name="n10" pack_type="NoAdsPack" max_level="10"/></purchases></root>)");
    StartGame(false);
    Game().ManagerResolver()->AddManager(std::make_shared<Dozered::Manager::PurchaseManager>(), this);
    Dozered::Manager::NoAdsOfferManager noAds;
    const auto offer = noAds.GetCurrentNoAdsInfo();
    ASSERT_TRUE(offer);
    // A tolerance such as 0.000001 would take 1e-7 for zero, but here it has to count as a bound.
    // 1e-44 does pass for zero: it is only about seven times the smallest positive float.
    const struct {
        float min;
        float max;
        bool firstWithEcpm;
    } cases[] = {{0, 0, false}, {1e-7f, 0, true}, {0, 1e-44f, false}, {0, 2, true}};
    for (const auto& c : cases) {
        // The bounds are written straight into the definition that the manager reads, so no new
        // configuration or game is needed for each case.
        offer->MinEcpm = c.min;
        offer->MaxEcpm = c.max;
        EXPECT_EQ(noAds.IsFirstShowWithEcpm(), c.firstWithEcpm) << c.min << " " << c.max;
    }
}

TEST_F(NoAdsOffer, TheNoAdsOfferFollowsTheAdvertisementState) {
    SetPurchases(R"(<root><purchases><purchase name="n10" pack_type="NoAdsPack" max_level="10"/></purchases></root>)");
    StartGame(false);
    Game().ManagerResolver()->AddManager(std::make_shared<Dozered::Manager::PurchaseManager>(), this);
    Dozered::Manager::NoAdsOfferManager noAds;
    ASSERT_TRUE(noAds.NeedToAutoShowOffer());
    skipping = true;  // the next interstitial is skipped: the offer does not open by itself
    EXPECT_FALSE(noAds.NeedToAutoShowOffer());
    EXPECT_TRUE(noAds.IsPlacementAvailableToShow());
    // One condition is lifted before the next is set, so each refusal has a single cause.
    skipping = false;
    minLevel = 3;  // no ad reaches the player yet
    EXPECT_FALSE(noAds.IsNoAdsOfferAvailableOnMeta());
    EXPECT_FALSE(noAds.NeedToAutoShowOffer());
    minLevel = 0;
    // With endless no-ads active the offer leaves the meta screen, while HasEndlessNoAdsOffer
    // turns true.
    endless = true;
    EXPECT_TRUE(noAds.HasEndlessNoAdsOffer());
    EXPECT_FALSE(noAds.IsNoAdsOfferAvailableOnMeta());
    ForgetGame();
}

// An offer that opens by itself waits its period after the last showing; a
// showing saved centuries ago (saves accept dates down to the clock's minimum)
// is long past, not a wrapped-around date in the future.
TEST_F(NoAdsOffer, AnAutoOpenedOfferWaitsItsPeriodFromTheLastShowing) {
    using namespace std::chrono_literals;
    const auto longAgo = std::chrono::sys_days{std::chrono::year{1700} / 1 / 1};
    struct Case {
        const char* name;
        std::chrono::system_clock::time_point last;
        bool available;
    };
    // The period is one day. Shown 12 hours ago, the offer has 12 hours left to wait; shown 48
    // hours ago, it has been due for a day. The clock's minimum stands for an offer that was never
    // shown.
    const Case cases[] = {
        {"never shown", std::chrono::system_clock::time_point::min(), true},
        {"shown in 1700", longAgo, true},
        {"shown half a day ago", now - 12h, false},
        {"shown two days ago", now - 48h, true},
    };
    SetPurchases(
        R"(<root><purchases><purchase name="n10" pack_type="NoAdsPack" max_level="10"><auto_open after_completed_levels="0" auto_open_period="1d"/></purchase></purchases></root>)");
    StartGame(false);
    Game().ManagerResolver()->AddManager(std::make_shared<Dozered::Manager::PurchaseManager>(), this);
    Dozered::Manager::NoAdsOfferManager noAds;
    ASSERT_TRUE(noAds.HasNoAdsOffer());
    ASSERT_TRUE(noAds.GetCurrentNoAdsInfo()->AutoOpen);
    for (const Case& c : cases) {
        // The callback refers to this round's case, so it is replaced in each round, and TearDown
        // puts the saved state back after the last one.
        Dozered::Manager::NoAdsAdvertising::Current().NoAdsLastShownDate = [&c] { return c.last; };
        EXPECT_EQ(noAds.IsPlacementAvailableToShow(), c.available) << c.name;
    }
    ForgetGame();
}

}  // namespace
