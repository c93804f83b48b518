/*
 * Starts a game on the PurchaseWorld fixture and checks what the purchases controller answers
 * about product ids, offer selection and the double purchase period. Configuration, build and
 * clock are set while no game runs or just before a restart, because a started game works from
 * what it found at its start. What has to outlive a restart travels through the save file, which
 * the last test edits by hand between two games.
 */
#include "config/controller/GeoInformationController.h"
#include "config/model/PurchasesConfig.h"
#include "core/state/GameState.h"
#include "shop/controller/PurchasesController.h"
#include "tests/foundation/LogCapture.h"
#include "tests/shop/PurchaseWorld.h"

namespace {

using namespace shoptest;
using Dozered::Core::Config::PurchaseType;

class PurchaseQueries : public PurchaseWorld {};

TEST_F(PurchaseQueries, StoreProductIdsFollowTheStoreAndTheCountryTier) {
    struct Case {
        engine::RuntimePlatform platform;
        engine::StoreFlavour flavour;
        const char* country;
        const char* expected;
        // Null means the log is not checked for that case, not that it has to stay silent.
        const char* logged;
    };
    using P = engine::RuntimePlatform;
    using S = engine::StoreFlavour;
    // A full id is the store prefix, the product id and, for some tiers, a suffix: coins_1 becomes
    // gp.coins_1 for US and gp.coins_1.t2 for DE. When the store or the tier can't be resolved,
    // the plain id comes back and the reason is logged, so a lookup still yields an id.
    const Case cases[] = {
        {P::Android, S::GooglePlay, "US", "gp.coins_1", nullptr},
        {P::Android, S::GooglePlay, "DE", "gp.coins_1.t2", nullptr},  // no row for DE: the "OTHER" tier
        {P::Android, S::Amazon, "DE", "amz.coins_1.t2", nullptr},
        {P::Android, S::Amazon, "US", "coins_1", "IAP: Can't find tier id for tier 1. Purchase coins_1. Store AMAZON. Country US"},
        {P::IPhonePlayer, S::AppStore, "US", "coins_1", "IAP: Can't find store id overrides for AS for country US"},
        {P::Desktop, S::Desktop, "US", "coins_1",
         "Current build has no store name. Add support for it in GetCurrentStoreName method."},
    };
    for (const Case& c : cases) {
        // No game is alive at this point: the previous round destroyed its own at the end of the
        // loop body.
        UseBuild(c.platform, c.flavour, engine::BuildType::Production);
        StartGame(false);
        // StartGame leaves the player in the US, so the country of the case has to be set after
        // it.
        Game().Require<::Dozered::Core::Controller::GeoInformationController>().TrySetCountryCode(
            c.country, Dozered::Core::Controller::UserCountrySource::ManualOverride);
        testlog::LogCapture log;
        EXPECT_EQ(Purchases().GetFullProductId("coins_1"), c.expected) << c.country;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        }
        EXPECT_EQ(Purchases().GetFullProductId("gems_7"), "gems_7");
        GameState::DestroyInstanceForTests();
    }
}

TEST_F(PurchaseQueries, BestOfferPacksStartAtTheHighestPricePaid) {
    // The soft packs are listed out of price order, so an ascending result has to come from
    // sorting and not from the table.
    SetPurchases(R"(<root><purchases>
        <purchase name="s20" product_id="s20" pack_type="SoftPack" iap_price="20"/>
        <purchase name="s1" product_id="s1" pack_type="SoftPack" iap_price="1"/>
        <purchase name="s10" product_id="s10" pack_type="SoftPack" iap_price="10"/>
        <purchase name="s5" product_id="s5" pack_type="SoftPack" iap_price="5"/>
        <purchase name="s2" product_id="s2" pack_type="SoftPack" iap_price="2"/>
        <purchase name="b3" product_id="b3" pack_type="RegularBundle" iap_price="3"/>
        <purchase name="b7" product_id="b7" pack_type="RegularBundle" iap_price="7"/>
    </purchases></root>)");
    StartGame(false);
    const auto names = [this](PurchaseType type, int count, float fallback) {
        std::vector<std::string> list;
        for (const auto& p : Purchases().GetBestOfferPacks(type, count, fallback)) list.push_back(p->Name);
        return list;
    };
    // Written straight into the payment history, without a store purchase, so the test controls
    // the highest price paid.
    Purchases().PlayerInfo().AddPurchase("s2", "s2", 2, now);
    // The highest price paid is 2, so the three packs start at s2. Starting from the fallback of
    // 4.5 would have put s5 first, which shows that a real payment replaces the fallback.
    EXPECT_EQ(names(PurchaseType::SoftPack, 3, 4.5f), (std::vector<std::string>{"s2", "s5", "s10"}));
    Purchases().PlayerInfo().AddPurchase("s5", "s5", 5, now);
    EXPECT_EQ(names(PurchaseType::SoftPack, 3, 4.5f), (std::vector<std::string>{"s5", "s10", "s20"}));
    Purchases().PlayerInfo().AddPurchase("s20", "s20", 20, now);
    // Only s20 costs 20 or more, so the window slides down until it holds three packs again: s5,
    // s10, s20.
    EXPECT_EQ(names(PurchaseType::SoftPack, 3, 4.5f), (std::vector<std::string>{"s5", "s10", "s20"}));
    // Other kinds come out most expensive first; a short list is kept whole.
    EXPECT_EQ(names(PurchaseType::RegularBundle, 3, 6.0f), (std::vector<std::string>{"b7", "b3"}));
    EXPECT_EQ(Purchases().GetPurchaseInfosByType(PurchaseType::SoftPack).front()->Name, "s20");  // table order
}

TEST_F(PurchaseQueries, TheDoublePeriodNeedsEnoughLevelsAndEndsWithItsTime) {
    SetPurchases(R"(<root min_level_for_double_first_purchase="3" double_first_purchase_time="1h"/>)");
    StartGame(false);
    // With three levels required and none finished, the call leaves the period unstarted and
    // raises no error.
    Purchases().RegisterDoublePurchasePeriodStart();
    EXPECT_FALSE(Purchases().IsDoubleFirstPurchaseStarted());  // no level finished yet
    SetPurchases(R"(<root min_level_for_double_first_purchase="0" double_first_purchase_time="1h"/>)");
    RestartGame(false);
    Purchases().RegisterDoublePurchasePeriodStart();
    EXPECT_TRUE(Purchases().IsDoubleFirstPurchaseActive());
    // 59 of the 60 minutes are used up, so the period still has a minute to run.
    now += std::chrono::minutes(59);
    RestartGame(false);  // the start is saved
    EXPECT_TRUE(Purchases().IsDoubleFirstPurchaseActive());
    // The game clock reads the device clock when the game starts and then moves with the frames.
    now += std::chrono::minutes(2);
    RestartGame(false);
    EXPECT_FALSE(Purchases().IsDoubleFirstPurchaseActive());
    // 61 minutes after the start the time left is about minus one minute. It isn't clamped to
    // zero, so callers have to compare with zero rather than test for equality.
    EXPECT_LT(Purchases().LeftDoublePurchaseTime().count(), 0);
}

// Saves accept dates down to the clock's minimum: a double period started and a
// purchase left pending centuries ago are long over, not wrapped into the
// future; a date ahead of the clock is not over yet.
TEST_F(PurchaseQueries, DatesSavedCenturiesOffNeitherWrapNorLinger) {
    // The year 1700 lies 324 years before 2024, more than a signed 64-bit count of nanoseconds can
    // hold (about 292 years). A plain subtraction at that resolution would wrap and make the
    // period look unfinished. Half an hour ago leaves half of the one-hour period.
    const struct {
        const char* name;
        const char* saved;
        bool over;
    } cases[] = {
        {"in 1700", "1700-01-01T00:00:00Z", true},
        {"half an hour ago", "2024-05-31T23:30:00Z", false},
        {"in 2200", "2200-01-01T00:00:00Z", false},
    };
    SetPurchases(R"(<root min_level_for_double_first_purchase="0" double_first_purchase_time="1h"/>)");
    for (const auto& c : cases) {
        StartGame(false);
        // The first game exists just to produce a save with all its records. It is destroyed
        // before the edit so that it can't write over the changed file.
        ASSERT_TRUE(Game().Save(true));
        GameState::DestroyInstanceForTests();
        const int changed = EditSave([&c](nlohmann::ordered_json& node) {
            // The edit is offered every object in the save; the two keys together pick out the
            // purchases record.
            if (!node.contains("DoublePurchasePeriodStart") || !node.contains("PendingPurchases")) return false;
            node["DoublePurchasePeriodStart"] = c.saved;
            // The outer braces list the array's elements, the next pair makes a single object, and
            // the inner ones are its key and value pairs.
            node["PendingPurchases"] = nlohmann::ordered_json::array(
                {{{"FullProductId", "gp.coins_1"}, {"PurchaseName", "coins_1"}, {"TriggerDate", c.saved}}});
            return true;
        });
        // Zero would mean that no record was changed and the checks below ran on an untouched
        // save.
        ASSERT_EQ(changed, 1) << c.name;

        StartGame(false);
        EXPECT_EQ(Purchases().LeftDoublePurchaseTime() <= QF::Utils::TimeSpan::zero(), c.over) << c.name;
        EXPECT_EQ(Purchases().IsDoubleFirstPurchaseActive(), !c.over) << c.name;
        // The pending entry carries the same date as the period. The one from 1700 is gone once
        // the game has started, while the other two are kept.
        EXPECT_EQ(Purchases().StateRecord().PendingPurchases.empty(), c.over) << c.name;
        GameState::DestroyInstanceForTests();
    }
}

}  // namespace
