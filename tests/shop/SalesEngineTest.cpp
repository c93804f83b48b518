/*
 * Exercises the sales engine inside a running game: which sales may start and which rule stops
 * them, which run together, when they end, and when they are shown or open by themselves. Most
 * tests describe sales with Sale, install them with UseSales, start the game, then change the
 * clock or inputs and call Engine() or Purchases(). Results are read from Running(), the events
 * list, the log and the saved state record. These are shared by all steps of a test, so events is
 * cleared just before the step being judged. A few tests of the filter, the logger and the time
 * conversion need no game.
 */
#include <cstdlib>
#include <ctime>

#include "core/state/GameStateSerializer.h"
#include "shop/offers/SaleTimes.h"
#include "tests/shop/SalesWorld.h"

namespace {

using namespace shoptest;
using namespace std::chrono;

class SalesEngine : public SalesWorld {};

// The check returns a pair: whether the sale may start, and the name of the first rule that
// failed, empty when none did.
TEST_F(SalesEngine, TheFirstFailingRuleInListOrderIsReported) {
    struct Case {
        const char* attributes;
        int levels;
        float ecpm;
        const char* reason;
    };
    // The clock stands at 2024-06-01 00:00. A start on 9 June is too far off for the near-future
    // rule, while 3 June passes it and fails the time-frame rule instead. Some rows break two
    // rules to fix their order: the cohort row also has an eCPM of 1 against a minimum of 5, yet
    // the cohort is named.
    const Case cases[] = {
        {"pack_type=\"SoftPack\" max_level=\"0\"", 5, 0, "IsSaleTypePurchase"},
        // The permanent list runs first: its max-level rule is named, not the start list's min-level rule.
        {"min_level=\"10\" max_level=\"0\"", 5, 0, "IsMaxLinearProgressOk"},
        {"min_level=\"10\"", 5, 0, "IsMinLinearProgressOk"},
        {"start_time=\"2024-06-09 00-00\"", 5, 0, "IsStartInNearFuture"},
        {"start_time=\"2024-06-03 00-00\"", 5, 0, "IsValidTimeFrameToStart"},
        {"end_time=\"2024-05-01 00-00\"", 5, 0, "IsEndTimeInFuture"},
        {"cohort_name=\"group_b\" min_ecpm=\"5\"", 5, 1, "IsRequiredAbTestCohortActive"},
        {"min_ecpm=\"5\"", 5, 12000, "IsEcpmInRange"},
        {"min_prestige_level=\"1\"", 5, 0, "IsPrestigeProgressOk"},
        {"", 5, 0, ""},
    };
    StartGame(false);
    for (const Case& c : cases) {
        inputs.levels = c.levels;
        inputs.ecpm = c.ecpm;
        // The configuration is replaced while the game runs, so every row is judged by the same
        // engine.
        UseSales(Sale("s", c.attributes));
        const auto [ok, reason] = Engine().CheckWhySaleCannotStartFull("s");
        EXPECT_EQ(ok, std::string(c.reason).empty()) << c.attributes;
        EXPECT_EQ(reason, c.reason) << c.attributes;
    }
    EXPECT_EQ(Engine().CheckWhySaleCannotStartFull("nope"), std::make_pair(false, std::string("sale_not_found_in_config")));
    // "s" still has the last row's empty attributes and could start a moment ago, so the missing
    // art is the only thing that can stop it.
    loadedArt.clear();
    EXPECT_EQ(Engine().CheckWhySaleCannotStartFull("s").second, "AreResourcesReadyStartRequirement");
}

// Looping is judged by the group's history: whether it was shown, and the time and level at which
// it last ended.
TEST_F(SalesEngine, LoopsNeedATimeOutStrictlyPassedOrEnoughLevels) {
    struct Case {
        const char* attributes;
        bool shown;
        bool startable;
    };
    // The last end was one hour and three levels ago. The time-out must be exceeded, so 1h fails
    // and 59m passes, but the level count only has to be reached, so 3 passes and 4 fails. With
    // both settings given, both must hold: 59m with 4 levels is refused.
    const Case cases[] = {
        {"", false, true},                       // never run: no loop needed
        {"", true, false},                       // no loop settings: once only
        {"loop_timeout=\"1h\"", true, false},    // exactly the time-out passed
        {"loop_timeout=\"59m\"", true, true},
        {"loop_levels=\"3\"", true, true},       // the end was 3 levels back
        {"loop_levels=\"4\"", true, false},
        {"loop_timeout=\"59m\" loop_levels=\"4\"", true, false},
        {"loop_timeout=\"59m\" loop_levels=\"3\"", true, true},
    };
    StartGame(false);
    // Level 8 now against 5 at the end makes the three levels the rows count on.
    inputs.typeLevels = 8;
    for (const Case& c : cases) {
        UseSales(Sale("s", std::string("group_id=\"g\" ") + c.attributes));
        // The record is handed out as const; the cast lets the test write a history directly
        // instead of playing one through. Its entries are keyed by the group "g", not by the
        // sale's name.
        auto& state = const_cast<Dozered::Core::Controller::State::PurchasesControllerState&>(Purchases().StateRecord());
        state.ShownSales.clear();
        if (c.shown) state.ShownSales.insert("g");
        // Written for the row that was never shown too: an end on record does not block a sale
        // whose group is missing from ShownSales.
        state.SaleEndTime["g"] = now - hours(1);
        state.SaleEndLevel["g"] = 5;
        const auto [ok, reason] = Engine().CheckWhySaleCannotStartFull("s");
        EXPECT_EQ(ok, c.startable) << c.attributes << " shown " << c.shown;
        if (!c.startable) {
            EXPECT_EQ(reason, "AreLoopConditionsOk") << c.attributes;
        }
    }
}

TEST_F(SalesEngine, TheEcpmRangeCapsAtTenThousandAndNeedsAnEcpm) {
    struct Case {
        const char* range;
        float ecpm;
        bool ok;
    };
    // A maximum of 0 means no limit of its own, but the cap still applies: 9000 passes and 12000
    // does not. The upper bound is inclusive, as 20 of 20 shows. An eCPM of 0 counts as having
    // none and fails as soon as either bound is set, even a maximum of 20.
    const Case cases[] = {
        {"", 0, true},
        {"min_ecpm=\"5\" max_ecpm=\"0\"", 12000, false},
        {"min_ecpm=\"5\" max_ecpm=\"0\"", 9000, true},
        {"min_ecpm=\"5\" max_ecpm=\"0\"", 4, false},
        {"min_ecpm=\"5\"", 0, false},
        {"max_ecpm=\"20\"", 0, false},
        {"max_ecpm=\"20\"", 20, true},
        {"min_ecpm=\"5\" max_ecpm=\"20\"", 21, false},
    };
    StartGame(false);
    for (const Case& c : cases) {
        inputs.ecpm = c.ecpm;
        UseSales(Sale("s", c.range));
        EXPECT_EQ(Engine().CheckWhySaleCannotStartFull("s").first, c.ok) << c.range << " at " << c.ecpm;
    }
    // A bound below the smallest normal float is still a bound, not "off": without an eCPM it fails.
    inputs.ecpm = 0;
    UseSales(Sale("s"));
    // About a hundredth of the smallest normal float, so still not zero. With no bounds at all an
    // eCPM of 0 passes, as in the first row, so a refusal here proves that the bound was counted.
    Engine().GetSaleInfo("s")->MinEcpm = 1e-40f;
    EXPECT_FALSE(Engine().CheckWhySaleCannotStartFull("s").first);
}

TEST_F(SalesEngine, TheRewardedVideoRulesReadTheAdvertisementState) {
    using Dozered::Core::Controller::Sales::SalesAdvertising;
    struct Case {
        const char* attributes;
        int32_t watched;
        int32_t levelsSince;
        hours sinceLast;
        const char* reason;
    };
    // Without a watched video the level rule does not apply. Both limits are met on equality: 3
    // levels of 3 and 2 hours of 2 pass, unlike the loop time-out, which must be exceeded.
    const Case cases[] = {
        {"levels_since_last_ad=\"3\"", 0, 0, hours(0), ""},  // no video yet
        {"levels_since_last_ad=\"3\"", 4, 2, hours(0), "PassedEnoughLevelsSinceLastRewardVideo"},
        {"levels_since_last_ad=\"3\"", 4, 3, hours(0), ""},
        {"time_since_last_ad=\"2h\"", 4, 0, hours(1), "PassedEnoughTimeSinceLastRewardVideo"},
        {"time_since_last_ad=\"2h\"", 4, 0, hours(2), ""},
    };
    // The advertisement hooks are shared by the whole process. They are copied here and put back
    // at the end, because the ones installed below refer to this test's locals.
    const SalesAdvertising saved = SalesAdvertising::Current();
    StartGame(false);
    for (const Case& c : cases) {
        auto& ads = SalesAdvertising::Current();
        // These hooks hold references to the current row, so each turn has to install its own.
        ads.RewardVideoWatchCount = [&c] { return c.watched; };
        ads.LevelsSinceLastRewardVideo = [&c] { return c.levelsSince; };
        ads.LastRewardVideoWatchTime = [this, &c] { return now - c.sinceLast; };
        UseSales(Sale("s", c.attributes));
        EXPECT_EQ(Engine().CheckWhySaleCannotStartFull("s").second, c.reason) << c.attributes << " " << c.levelsSince;
    }
    // Read through the provider the game builds, with nothing installed: nothing was watched.
    SalesAdvertising::Current() = {};
    const Dozered::Core::Controller::Sales::SalesExternalInfoProvider plain(Game());
    EXPECT_EQ(plain.RewardVideoWatchCount(), 0);
    // The minimum date stands for "never watched".
    EXPECT_EQ(plain.LastRewardVideoWatchTime(), SalesSubController::DateTime::min());
    EXPECT_FALSE(plain.IsEndlessNoAdsActive());
    EXPECT_EQ(plain.PlayerEcpm(), 0.0f);
    // Installed after the provider was built and still seen by it: the hooks are looked up at each
    // call, not copied at construction.
    SalesAdvertising::Current().PlayerEcpm = [] { return 7.5f; };
    SalesAdvertising::Current().IsEndlessNoAdsActive = [] { return true; };
    EXPECT_EQ(plain.PlayerEcpm(), 7.5f);
    EXPECT_TRUE(plain.IsEndlessNoAdsActive());
    SalesAdvertising::Current() = saved;
}

// Only one sale may run at a time, so "new3" and "one" compete for the single place that "old3"
// leaves.
TEST_F(SalesEngine, ASlotFreedInThePassIsFilledFirst) {
    UseSales(Sale("old3", "slot=\"3\" end_time=\"2024-06-01 01-00\"") + Sale("new3", "slot=\"3\"") +
                 Sale("one", "slot=\"1\""),
             1);
    StartGame(false);
    // "old3" runs from before: it was in the configuration while its end was ahead.
    auto* sales = Purchases().ActiveSalesStates();
    // Whatever the start of the game picked is thrown out and "old3" is put in as the only running
    // sale.
    sales->clear();
    sales->emplace_back("old3", now - hours(5));
    // Moves the clock to 02:00, an hour past the end of "old3".
    Advance(hours(2));
    events.clear();
    Purchases().TryForceUpdateSale();
    EXPECT_EQ(Running(), std::vector<std::string>{"new3"});
    // The end comes before the start within one pass. An event reads name, group, reason, so a
    // sale without a group leaves two spaces.
    EXPECT_EQ(events, (std::vector<std::string>{"ended old3  ended", "started new3"}));
}

TEST_F(SalesEngine, AGroupIsWonByItsLowestPriceLimitThenGroupsByPriority) {
    struct Case {
        std::string purchases;
        const char* expected;
    };
    // Within a group the lower price limit wins, 10 against 20, even over a show priority of 9.
    // Between groups the higher priority wins, 5 against 1. In the last row "b" gives the name of
    // "a" as its group and wins with an ad limit of 2 against 3.
    const Case cases[] = {
        {Sale("a", "group_id=\"g\" iap_price=\"1.99\" max_iap_price=\"20\" show_priority=\"9\"") +
             Sale("b", "group_id=\"g\" iap_price=\"1.99\" max_iap_price=\"10\""),
         "b"},
        {Sale("a", "group_id=\"g1\" show_priority=\"1\"") + Sale("b", "group_id=\"g2\" show_priority=\"5\""), "b"},
        {Sale("a", "ad_price=\"2\" max_ad_price=\"3\"") + Sale("b", "ad_price=\"2\" max_ad_price=\"2\" group_id=\"a\""),
         "b"},
    };
    for (const Case& c : cases) {
        UseSales(c.purchases, 1);
        StartGame(false);
        EXPECT_EQ(Running(), std::vector<std::string>{c.expected}) << c.purchases;
        // A running sale from this row would otherwise hold the only place in the next one.
        ForgetGame();
    }
}

// One game goes through several passes, each ending sales for another cause, so the steps depend
// on the ones before them. Four sales compete for three places at first, and "d" is left out.
TEST_F(SalesEngine, PassesEndSalesWithTheirReasons) {
    UseSales(Sale("a", "slot=\"1\"") + Sale("b", "slot=\"2\"") + Sale("c", "slot=\"3\"") +
                 Sale("d", "slot=\"4\" group_id=\"gd\" end_time=\"2024-06-01 00-05\" buy_count=\"1\""),
             3);
    StartGame(false);
    ASSERT_EQ(Running(), (std::vector<std::string>{"a", "b", "c"}));

    // The limit lowered: the oldest goes.
    events.clear();
    UseSales(Sale("a", "slot=\"1\"") + Sale("b", "slot=\"2\"") + Sale("c", "slot=\"3\""), 2);
    Purchases().TryForceUpdateSale();
    EXPECT_EQ(Running(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(events, std::vector<std::string>{"ended a  removed"});
    EXPECT_TRUE(Logged("SalesSubController.RemoveActiveSaleState: Sale a ended"));

    // Bought up to its count: removed.
    events.clear();
    // Entered straight into the player's record, without a store. One purchase then meets the
    // buy_count of 1 configured next.
    Purchases().PlayerInfo().AddPurchase("b", "", 0.99f, now);
    UseSales(Sale("a", "slot=\"1\"") + Sale("b", "slot=\"2\" iap_price=\"0.99\" buy_count=\"1\"") +
                 Sale("c", "slot=\"3\""),
             2);
    Purchases().TryForceUpdateSale();
    // Only the first event is checked, since the freed place can be filled in the same pass.
    EXPECT_EQ(events.front(), "ended b  removed");
    EXPECT_TRUE(Logged("Purchase b need to be removed from active sales. Checker IsStillGoodByBuyCountLimit failed"));

    // Nothing configured: every sale goes with "no_info".
    events.clear();
    // With the purchase infos gone the group can no longer be looked up, so the events carry N/A
    // in its place.
    SetPurchases("<root><purchases/></root>");
    Purchases().TryRefreshConfig();
    Purchases().TryForceUpdateSale();
    EXPECT_TRUE(Running().empty());
    // "a" came back: the refresh forgot that the non-looping sale had run.
    EXPECT_EQ(events, (std::vector<std::string>{"ended c N/A removed", "ended a N/A removed"}));
}

TEST_F(SalesEngine, ADatedSaleEndsAtItsEndWithEnded) {
    UseSales(Sale("d", "group_id=\"gd\" end_time=\"2024-06-01 00-05\""));
    StartGame(false);
    ASSERT_EQ(Running(), std::vector<std::string>{"d"});
    // The end is already on record while the sale runs, taken from its configured end time rather
    // than from the moment a pass ends it.
    EXPECT_EQ(Purchases().StateRecord().SaleEndTime.at("gd"), sys_days{year{2024} / 6 / 1} + minutes(5));
    EXPECT_EQ(Purchases().GetLeftSaleTime("d"), minutes(5));
    Advance(minutes(10));
    // Cleared after the clock has moved, so the event must come from the forced pass.
    events.clear();
    Purchases().TryForceUpdateSale();
    EXPECT_EQ(events, std::vector<std::string>{"ended d gd ended"});
    EXPECT_EQ(Purchases().StateRecord().SaleEndLevel.at("gd"), 0);
}

// Here running and being shown are separate: the sale starts at 10:00 but stays hidden until a
// trigger shows it at 12:00, and its day counts from then.
TEST_F(SalesEngine, WithManualTriggersADurationSaleCountsFromItsShowing) {
    inputs.manualTriggers = true;
    now = sys_days{year{2024} / 6 / 1} + hours(10);
    UseSales(Sale("s", "group_id=\"g\" duration=\"1d\" loop_timeout=\"1h\""));
    StartGame(false);
    ASSERT_EQ(Running(), std::vector<std::string>{"s"});
    EXPECT_TRUE(Purchases().VisibleRegularSales().empty());
    Advance(hours(2));
    EXPECT_EQ(Purchases().GetLeftSaleTime("s"), hours(24));  // hidden: the whole day is left
    events.clear();
    Purchases().TryShowNewRegularSales(SaleShowTrigger::Meta);
    EXPECT_EQ(events, std::vector<std::string>{"shown s"});
    EXPECT_EQ(Purchases().VisibleRegularSales(), std::vector<std::string>{"s"});
    // Its loop counts from start + duration, 10:00 the next day.
    EXPECT_EQ(Purchases().StateRecord().SaleEndTime.at("g"), sys_days{year{2024} / 6 / 2} + hours(10));
    // The clock is now at 11:00 on 2 June. The sale is an hour past the end on record yet has an
    // hour left, because its time left counts from the showing at 12:00.
    Advance(hours(23));
    EXPECT_EQ(Purchases().GetLeftSaleTime("s"), hours(1));
    Advance(hours(1));
    Purchases().TryForceUpdateSale();
    EXPECT_TRUE(std::find(events.begin(), events.end(), "ended s g ended") != events.end());
}

// Saves accept dates down to the clock's minimum and up to its maximum: a sale
// started centuries off is over or still whole, its time left never wraps.
TEST_F(SalesEngine, ASaleStartedCenturiesOffKeepsItsTimeLeftInRange) {
    // A clock counting nanoseconds in 64 bits spans about 292 years either way, so subtracting
    // 1700 from 2024 overflows. A wrapped result would land on the wrong side of zero and fail its
    // row.
    const struct {
        const char* name;
        system_clock::time_point started;
        bool over;
    } cases[] = {
        {"started in 1700", sys_days{year{1700} / 1 / 1}, true},
        {"started at the clock's minimum", system_clock::time_point::min(), true},
        {"started an hour ago", now - hours(1), false},
        {"starting in 2200", sys_days{year{2200} / 1 / 1}, false},
        {"starting at the clock's maximum", system_clock::time_point::max(), false},
    };
    UseSales(Sale("s", "group_id=\"g\" duration=\"1d\""));
    StartGame(false);
    ASSERT_EQ(Running(), std::vector<std::string>{"s"});
    for (const auto& c : cases) {
        Engine().GetActiveSaleState("s")->StartDate = c.started;
        const auto left = Purchases().GetLeftSaleTime("s");
        EXPECT_EQ(left <= QF::Utils::TimeSpan::zero(), c.over) << c.name;
        // Only a lower bound, because a start in the future has no exact time left to expect; the
        // ordinary case is checked exactly after the loop.
        if (!c.over) EXPECT_GE(left, hours(23)) << c.name;
    }
    Engine().GetActiveSaleState("s")->StartDate = now - hours(1);
    EXPECT_EQ(Purchases().GetLeftSaleTime("s"), hours(23));
}

// "s" can be shown by either trigger but must never be offered for opening by itself; "t" is the
// counterpart that may be.
TEST_F(SalesEngine, ShowWhenMetaAndLevelWonShowsOnEitherButNeverOpensByItself) {
    inputs.manualTriggers = true;
    UseSales(Sale("s", "show_when=\"5\"") + Sale("t", "slot=\"1\""));
    StartGame(false);
    for (auto& purchase : Purchases().GetPurchaseInfosByType(Dozered::Core::Config::PurchaseType::Sale))
        purchase->AutoOpen = std::make_shared<Dozered::Core::Config::SaleAutoOpenConditions>();
    // Both sales get auto-open conditions, so "s" cannot be missing below merely for lack of them.
    for (auto& purchase : Purchases().GetPurchaseInfosByType(Dozered::Core::Config::PurchaseType::Sale))
        purchase->AutoOpen->AutoOpenDelay = QF::Utils::TimeDelta::FromHours(1);
    ASSERT_EQ(static_cast<int>(Engine().GetSaleInfo("s")->ShowWhen), 5);
    for (const SaleShowTrigger trigger : {SaleShowTrigger::Meta, SaleShowTrigger::LevelWon}) {
        // Back to the default "not shown" date, so that this turn's trigger has to show the sale
        // itself rather than profit from the turn before.
        for (auto& sale : *Purchases().ActiveSalesStates()) sale.SaleShownDate = SaleState().SaleShownDate;
        Purchases().TryShowNewRegularSales(trigger);
        EXPECT_NE(Engine().GetActiveSaleState("s")->SaleShownDate, SaleState().SaleShownDate);
        const auto open = Purchases().GetAvailableToAutoOpenSales({trigger});
        EXPECT_TRUE(std::find(open.begin(), open.end(), "s") == open.end());
        EXPECT_TRUE(Logged("s - failed TriggerCheck"));
    }
    Purchases().TryShowNewRegularSales(SaleShowTrigger::Meta);
    // That "t" is returned shows the search does work and that only the trigger check keeps "s"
    // out.
    EXPECT_EQ(Purchases().GetAvailableToAutoOpenSales({SaleShowTrigger::Meta}), std::vector<std::string>{"t"});
}

// "o3" and "o7" both qualify, but a list may hold one one-time offer. Sorting by priority comes
// first, so "o7" is the one kept and lands between "r9" and "r1".
TEST_F(SalesEngine, OnlyTheFirstOneTimeOfferIsKeptAmongTheAutoOpenSales) {
    UseSales(Sale("r1", "slot=\"1\" show_priority=\"1\"") + Sale("r9", "slot=\"2\" show_priority=\"9\"") +
             Sale("o3", "one_time_offer=\"true\" show_priority=\"3\"") +
             Sale("o7", "one_time_offer=\"true\" show_priority=\"7\""));
    StartGame(false);
    // The one-time offers are not among the running sales; they reach the auto-open list by
    // another way.
    ASSERT_EQ(Running().size(), 2u);
    for (auto& purchase : Purchases().GetPurchaseInfosByType(Dozered::Core::Config::PurchaseType::Sale)) {
        purchase->AutoOpen = std::make_shared<Dozered::Core::Config::SaleAutoOpenConditions>();
        purchase->AutoOpen->AutoOpenDelay = QF::Utils::TimeDelta::FromHours(1);
    }
    EXPECT_EQ(Purchases().GetAvailableToAutoOpenSales({SaleShowTrigger::Meta}),
              (std::vector<std::string>{"r9", "o7", "r1"}));
    EXPECT_TRUE(Logged("Trying to find good sales to auto open: triggers [Meta]"));
    EXPECT_TRUE(Logged("good sales to start. Part 0:\nr9\no7\nr1\n"));
    // Opened by itself just now: not again within the hour, unless after a multiple of the levels.
    for (auto& sale : *Purchases().ActiveSalesStates()) sale.SaleAutoOpenDate = now;
    // The loop above dates only the running sales, so "r9" and "r1" are held back by their
    // one-hour delay while "o7" is still offered.
    EXPECT_EQ(Purchases().GetAvailableToAutoOpenSales({SaleShowTrigger::Meta}), std::vector<std::string>{"o7"});
    // Without a trigger nothing qualifies, not even "o7".
    EXPECT_TRUE(Purchases().GetAvailableToAutoOpenSales({}).empty());
}

// "First" means first in the list as given, so the caller's sorting decides which offer survives.
// Regular sales all stay: o1, r1, o2, r2 loses only o2.
TEST(SalesEngineFilter, FilterSalesKeepingFirstOneTimeOfferKeepsOrderAndOnlyTheFirstOneTimeOffer) {
    using Dozered::Core::Config::PurchaseInfo;
    const auto sale = [](const char* name, bool oneTime) {
        auto info = std::make_shared<PurchaseInfo>();
        info->Name = name;
        info->OneTimeOffer = oneTime;
        return info;
    };
    using Filter = Dozered::Core::Controller::Sales::SalesSubController;
    EXPECT_EQ(Filter::FilterSalesKeepingFirstOneTimeOffer(
                  {sale("o1", true), sale("r1", false), sale("o2", true), sale("r2", false)}),
              (std::vector<std::string>{"o1", "r1", "r2"}));
    EXPECT_EQ(Filter::FilterSalesKeepingFirstOneTimeOffer({sale("r1", false), sale("r2", false)}),
              (std::vector<std::string>{"r1", "r2"}));
    EXPECT_TRUE(Filter::FilterSalesKeepingFirstOneTimeOffer({}).empty());
}

// "ad" is a running sale and "oto" a one-time offer. Both are counted by name through the same
// calls but are reset by different events.
TEST_F(SalesEngine, AdCountersOfRunningAndOneTimeOffers) {
    UseSales(Sale("ad", "ad_price=\"2\"") + Sale("oto", "one_time_offer=\"true\" ad_price=\"1\""));
    StartGame(false);
    Purchases().TryIncreasedSaleAdWatchedCounter("ad");
    Purchases().TryIncreasedSaleAdWatchedCounter("oto");
    Purchases().TryIncreasedSaleAdWatchedCounter("oto");
    EXPECT_EQ(Purchases().GetSaleAdWatchCount("ad"), 1);
    EXPECT_EQ(Purchases().GetSaleAdWatchCount("oto"), 2);
    // An unknown name gives -1, which keeps it apart from a known sale with no videos watched.
    EXPECT_EQ(Purchases().GetSaleAdWatchCount("nothing"), -1);
    Engine().OnPurchasedSale("ad");
    EXPECT_EQ(Purchases().GetSaleAdWatchCount("ad"), 0);
    Engine().OnOneTimeOfferClosed();
    EXPECT_EQ(Purchases().GetSaleAdWatchCount("oto"), 0);
}

// The start date, the watched count and the shown groups must come back from the save; the date of
// the last auto-open belongs to the session and must not.
TEST_F(SalesEngine, RunningSalesSurviveASaveAndTheirSessionDateIsReset) {
    UseSales(Sale("s", "ad_price=\"3\" group_id=\"g\""));
    StartGame(false);
    Purchases().TryIncreasedSaleAdWatchedCounter("s");
    Engine().GetActiveSaleState("s")->SaleAutoOpenDate = now;
    RestartGame(false);
    ASSERT_EQ(Running(), std::vector<std::string>{"s"});
    // Taken after the restart, because the states of the earlier game do not outlive it.
    const SaleState& sale = Purchases().ActiveSalesStates()->front();
    EXPECT_EQ(sale.StartDate, now);
    EXPECT_EQ(sale.AdsWatched, 1);
    EXPECT_EQ(sale.SaleAutoOpenDate, SaleState().SaleAutoOpenDate);
    EXPECT_TRUE(Purchases().StateRecord().ShownSales.contains("g"));
    // Fixes the saved form too: the name first, then the start date in UTC.
    EXPECT_NE(SaveFile().find(R"("ActiveSales":[{"Name":"s","StartDate":"2024-06-01T00:00:00Z")"), std::string::npos);
}

TEST_F(SalesEngine, ArtIsServedAndPreloadedByArtId) {
    UseSales(Sale("s") + Sale("later", "slot=\"1\" start_time=\"2024-06-05 00-00\""));
    StartGame(false);
    EXPECT_NE(Purchases().GetSaleResources("s"), nullptr);
    loadedArt.clear();
    EXPECT_EQ(Purchases().GetSaleResources("s"), nullptr);
    // "later" starts four days ahead, so a window of 24 hours names only the art of "s" and one of
    // five days names both. With the last argument true the same window names nothing.
    EXPECT_EQ(Engine().GetNeededToLoadEventViewIds(QF::Utils::TimeDelta::FromHours(24), false),
              std::set<std::string>{"art_s"});
    EXPECT_EQ(Engine().GetNeededToLoadEventViewIds(QF::Utils::TimeDelta::FromHours(24 * 5), false),
              (std::set<std::string>{"art_later", "art_s"}));
    EXPECT_TRUE(Engine().GetNeededToLoadEventViewIds(QF::Utils::TimeDelta::FromHours(24), true).empty());
}

// 120 lines in parts of 50 give 50, 50 and 20, numbered from 0. Part 1 therefore begins with s50
// and part 2 with s100; the short last part needs the flush to come out.
TEST_F(SalesEngine, LongListsAreLoggedInPartsOfFiftyLines) {
    std::vector<std::string> parts;
    Dozered::Core::Controller::Sales::HighLoadSaleLogger logger(
        [&](QF::Utils::Logger::LogType, std::string_view text) { parts.emplace_back(text); }, 50, "Part {0}:\n{1}");
    for (int i = 0; i < 120; ++i) logger.AddLine("s" + std::to_string(i));
    logger.FlushToLogger();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1].substr(0, 12), "Part 1:\ns50\n");
    EXPECT_EQ(parts[2].substr(0, 13), "Part 2:\ns100\n");
}

TEST(SaleTimes, LocalTimesConvertByTheZoneRuleOfTheirDate) {
    const char* old = std::getenv("TZ");
    // Copied at once, because the text getenv returns may not survive the setenv that follows.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    using Dozered::Core::Controller::Sales::LocalToUtc;
    using Dozered::Core::Controller::Sales::UtcToLocal;
    struct Case {
        sys_days day;
        hours written;
        hours utc;
    };
    // Berlin is one hour ahead of UTC in winter and two in summer. On 31 March the clock jumps
    // from 02:00 to 03:00, so 01:00 and 03:00 local are only one hour apart in UTC. On 27 October
    // noon is already winter time again. Using today's offset for every date would fail some of
    // the rows.
    const Case cases[] = {
        {sys_days{year{2024} / 3 / 31}, hours(1), hours(0)},   // winter time, before the change
        {sys_days{year{2024} / 3 / 31}, hours(3), hours(1)},   // summer time, after it
        {sys_days{year{2024} / 10 / 27}, hours(12), hours(11)},
        {sys_days{year{2024} / 7 / 1}, hours(12), hours(10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalToUtc(c.day + c.written), c.day + c.utc) << c.written.count();
        EXPECT_EQ(UtcToLocal(c.day + c.utc), c.day + c.written);
    }
    // The zone is shared by the process. By now old only tells whether TZ was set at all; the text
    // comes from the copy, and a variable that was unset is removed again.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// A save loaded into the running game (as a cloud copy is) replaces the
// purchases record: the sales engine built on the old record goes with it, and
// a configuration refresh before the load's end works on the new one.
TEST_F(SalesEngine, ASaveLoadedIntoTheRunningGameLeavesNoEngineOnTheReplacedRecord) {
    UseSales(Sale("sale"));
    StartGame(false);
    // Saving first means the load brings back the same running sale, but in a new record.
    ASSERT_TRUE(Game().Save(true));
    ASSERT_TRUE(Dozered::Core::State::GameStateSerializer::TryLoad(Game()));
    // Comes right after the load, at the point where an engine still tied to the old record would
    // be used.
    Purchases().TryRefreshConfig();
    // Checked before Engine() is called, and the update then has to find the sale in the loaded
    // record.
    ASSERT_TRUE(Purchases().SalesSubController());
    Engine().UpdateSales();
    EXPECT_EQ(Running(), std::vector<std::string>{"sale"});
}


}  // namespace
