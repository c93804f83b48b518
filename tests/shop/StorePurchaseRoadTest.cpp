/*
 * Follows a purchase from TryStartPurchase through the simulated store's answer to the queued
 * reward. A test scripts the store before the purchase starts, runs frames until an update
 * arrives, then compares the update, the rewards, the pending entries and what the store counts as
 * finished. The pending entry ties these together: it is saved before the store answers and
 * decides how a later delivery is matched. Tests that cross a restart destroy the game state but
 * keep the store, so a payment can be settled while no game exists.
 */
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "foundation/events/EventManager.h"
#include "platform/store/SimulatedStore.h"
#include "shop/controller/PurchasesController.h"
#include "tests/foundation/LogCapture.h"
#include "tests/shop/PurchaseWorld.h"

namespace {

using namespace shoptest;
using Outcome = SimulatedStore::Outcome;
using Dozered::Core::Controller::State::PendingPurchaseInfo;

class StorePurchaseRoad : public PurchaseWorld {
protected:
    // Takes the store's full product id ("gp.coins_1"), while TryStartPurchase takes the purchase
    // name ("coins_1"). The script covers the next purchase of that product only, so it is set
    // again for each one.
    void Script(const std::string& id, Outcome outcome,
                platform::store::PurchaseFailureReason reason = platform::store::PurchaseFailureReason::Unknown) {
        SimulatedStore::Script script;
        script.outcome = outcome;
        script.reason = reason;
        store->ScriptNextPurchase(id, script);
    }
    // Reads the live state, so a game must be running.
    size_t PendingCount() const {
        return GameState::Instance()
            ->Require<::Dozered::Core::Controller::PurchasesController>()
            .StateRecord()
            .PendingPurchases.size();
    }
};

TEST_F(StorePurchaseRoad, APaidPurchaseIsSavedAsPendingFirstThenGrantedOnceAndFinished) {
    StartGame();
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    // On disk before the store has answered.
    EXPECT_NE(SaveFile().find(R"("FullProductId":"gp.coins_1","PurchaseName":"coins_1")"), std::string::npos);
    EXPECT_TRUE(Queued().empty());
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_EQ(updates[0].product, "coins_1");
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(Sources(), std::vector<std::string>{"iap"});
    EXPECT_EQ(Queued()[0].value, 100);
    EXPECT_EQ(PendingCount(), 0u);
    EXPECT_TRUE(Purchases().IsPayer());
    // Exact float equality holds for one purchase; a sum of several prices could need a tolerance.
    EXPECT_EQ(Purchases().TotalMoneySpent(), 1.99f);
    EXPECT_EQ(store->Finished("gp.coins_1"), 1);
    EXPECT_EQ(store->UnfinishedCount(), 0u);
    EXPECT_EQ(SaveFile().find("gp.coins_1"), std::string::npos);  // the entry is gone from the file too
}

// The refusal comes back from the start call itself, without a frame being run. The entry made for
// the purchase must be gone by then, or it would wait for an answer that never comes.
TEST_F(StorePurchaseRoad, AStartTheStoreRefusesRemovesItsPendingEntry) {
    StartGame();
    testlog::LogCapture log;
    store->SetAvailable("gp.coins_1", false);
    EXPECT_FALSE(Purchases().TryStartPurchase("coins_1"));
    EXPECT_EQ(PendingCount(), 0u);
    EXPECT_TRUE(log.Contains("Product 'gp.coins_1' not found"));
    EXPECT_TRUE(log.Contains("PurchasesController.TryStartPurchase: IAP failed right after start. Purchase coins_1. "
                             "Error PurchasingUnavailable"));
    // An unknown name fails at the lookup of its definition, so there is no product to ask the
    // store for.
    EXPECT_FALSE(Purchases().TryStartPurchase("nothing"));
    EXPECT_TRUE(log.Contains("PurchasesController.TryStartPurchase: info not found for purchase nothing"));
}

TEST_F(StorePurchaseRoad, AResultIsMatchedToTheNewestEntryOfItsProduct) {
    StartGame();
    // StateRecord gives read access only; the cast lets the test plant an entry in the live list.
    auto& pending = const_cast<std::vector<PendingPurchaseInfo>&>(Purchases().StateRecord().PendingPurchases);
    // Planted first, so the entry of the real purchase is added behind it. Both have the same
    // product id, and only their dates tell them apart.
    pending.emplace_back("gp.coins_1", "coins_1", now - std::chrono::hours(1));
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    ASSERT_EQ(PendingCount(), 1u);
    // The surviving entry is the hour-old one, which proves that the result used up the newer.
    EXPECT_EQ(Purchases().StateRecord().PendingPurchases[0].TriggerDate, now - std::chrono::hours(1));
}

// A deferral is reported as a failed update, yet unlike other failures it must keep the entry,
// because the payment can still arrive.
TEST_F(StorePurchaseRoad, ADeferredPaymentKeepsItsEntryAndGrantsOnceWhenPaid) {
    StartGame();
    Script("gp.coins_1", Outcome::Defer);
    testlog::LogCapture log;
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_FALSE(updates[0].success);
    EXPECT_EQ(updates[0].reason, PurchaseFailReason::PurchaseDeferred);
    EXPECT_EQ(PendingCount(), 1u);
    EXPECT_TRUE(log.Contains("PurchaseWrapper.OnPurchaseDeferred: Product 'gp.coins_1' purchase is deferred"));
    EXPECT_TRUE(Queued().empty());

    // The payment comes through now and brings a second update for the same purchase, hence the
    // wait for two.
    ASSERT_TRUE(store->Settle("gp.coins_1"));
    ASSERT_TRUE(RunUntil([this] { return updates.size() == 2; }));
    EXPECT_TRUE(updates[1].success);
    EXPECT_EQ(Sources(), std::vector<std::string>{"iap"});
    EXPECT_EQ(PendingCount(), 0u);
    // Half a second of further frames, giving a repeated grant the chance to show up.
    Step(30);
    EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(StorePurchaseRoad, StoreFailuresReachTheGameWithTheirReasons) {
    struct Case {
        Outcome outcome;
        platform::store::PurchaseFailureReason storeReason;
        PurchaseFailReason reason;
        bool logged;
    };
    // Only the player's own cancellation is expected to stay out of the log; the two store
    // failures must appear there.
    const Case cases[] = {
        {Outcome::Cancel, {}, PurchaseFailReason::UserCancelled, false},
        {Outcome::Fail, platform::store::PurchaseFailureReason::PaymentDeclined, PurchaseFailReason::PaymentDeclined, true},
        {Outcome::Fail, platform::store::PurchaseFailureReason::Unknown, PurchaseFailReason::Unknown, true},
    };
    StartGame();
    for (const Case& c : cases) {
        // Without this the wait below would end at once on the previous round's update. The log
        // capture is likewise new in each round, so an earlier message cannot satisfy the check.
        updates.clear();
        testlog::LogCapture log;
        Script("gp.coins_1", c.outcome, c.storeReason);
        ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
        ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
        EXPECT_FALSE(updates[0].success);
        EXPECT_EQ(updates[0].reason, c.reason);
        EXPECT_EQ(PendingCount(), 0u);
        EXPECT_EQ(log.Contains("Can't purchase 'gp.coins_1'"), c.logged) << log.Text();
    }
    EXPECT_TRUE(Queued().empty());
}

// Differs from a deferral in that no update is sent at all; only the pending entry shows that a
// purchase is under way.
TEST_F(StorePurchaseRoad, APaymentPendingAtTheStoreReportsNothingAndBlocksASecondStart) {
    StartGame();
    Script("gp.coins_1", Outcome::PendingAtStore);
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    Step(10);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(PendingCount(), 1u);
    testlog::LogCapture log;
    EXPECT_FALSE(Purchases().TryStartPurchase("coins_1"));
    EXPECT_TRUE(log.Contains("PurchaseWrapper.TryStartBuyProduct: another transaction with same product id is in progress"));
    // Still one: the refused second start must neither leave an entry of its own nor take away
    // that of the running purchase.
    EXPECT_EQ(PendingCount(), 1u);

    ASSERT_TRUE(store->Settle("gp.coins_1"));
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_EQ(store->Finished("gp.coins_1"), 1);
}

TEST_F(StorePurchaseRoad, PendingEntriesExpireAfterFourteenDaysExactlyFourteenStay) {
    StartGame();
    auto& pending = const_cast<std::vector<PendingPurchaseInfo>&>(Purchases().StateRecord().PendingPurchases);
    // The two entries lie on either side of the limit: exactly 14 days old is kept, one second
    // more is removed. This works only while `now` stays the same between here and the load.
    pending.emplace_back("gp.coins_1", "coins_1", now - std::chrono::hours(14 * 24));
    pending.emplace_back("gp.coins_2", "coins_2", now - std::chrono::hours(14 * 24) - std::chrono::seconds(1));
    testlog::LogCapture log;
    RestartGame();
    ASSERT_EQ(PendingCount(), 1u);
    EXPECT_EQ(Purchases().StateRecord().PendingPurchases[0].PurchaseName, "coins_1");
    EXPECT_TRUE(log.Contains("Something went wrong. Purchase coins_2 waits 14 days already. Most likely it was "
                             "cancelled. This pending purchase will be removed. Current time "));
}

// The first purchase makes the player a payer and ends the offer, so the same period gives the
// second purchase a single pack.
TEST_F(StorePurchaseRoad, ANonPayerInTheDoublePeriodGetsThePackTwiceOnce) {
    StartGame();
    Purchases().RegisterDoublePurchasePeriodStart();
    EXPECT_TRUE(Purchases().IsDoubleFirstPurchaseActive());
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_EQ(Sources(), (std::vector<std::string>{"iap", "iap_double_reward"}));
    EXPECT_FALSE(Purchases().IsDoubleFirstPurchaseActive());
    // Clears the recorded rewards so that Sources below shows the second purchase alone. `updates`
    // is not cleared, which is why the next wait asks for two.
    PurchaseTrack().clear();
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_2"));
    ASSERT_TRUE(RunUntil([this] { return updates.size() == 2; }));
    EXPECT_EQ(Sources(), std::vector<std::string>{"iap"});
}

// The player pays while the game is closed: the saved entry meets the store's delivery after the restart.
TEST_F(StorePurchaseRoad, APurchaseFinishedAcrossARestartIsGrantedExactlyOnce) {
    StartGame();
    // The store keeps the transaction open without an answer until Settle is called.
    Script("gp.coins_2", Outcome::Hold);
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_2"));
    // The store opens the transaction a frame after the request; without these frames there would
    // be nothing to settle.
    Step(5);
    GameState::DestroyInstanceForTests();  // the game ends without another save
    ASSERT_TRUE(store->Settle("gp.coins_2"));
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(updates[0].product, "coins_2");
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_EQ(PendingCount(), 0u);
    EXPECT_EQ(store->Finished("gp.coins_2"), 1);
    // Another restart checks that a finished purchase is neither delivered by the store nor
    // granted from the save a second time.
    RestartGame();
    Step(30);
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Purchases().StateRecord().PlayerInfo.Purchases.size(), 1u);
}

TEST_F(StorePurchaseRoad, APaidPurchaseWithoutPendingEntryIsGrantedFromTheConfiguration) {
    StartGame();
    Script("gp.coins_1", Outcome::Hold);
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    Step(5);
    GameState::DestroyInstanceForTests();
    // Fifteen days is past the limit of fourteen, so the load drops the entry before the store's
    // delivery is handled. The purchase must then be found through its product id.
    now += std::chrono::hours(15 * 24);  // the entry expires at the next load
    ASSERT_TRUE(store->Settle("gp.coins_1"));
    // Made before the game starts, so that messages from loading are captured as well.
    testlog::LogCapture log;
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_TRUE(log.Contains("Can't find pending info for purchase gp.coins_1"));
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(Sources(), std::vector<std::string>{"iap"});
    EXPECT_EQ(store->Finished("gp.coins_1"), 1);
}

TEST_F(StorePurchaseRoad, APaidPurchaseOfARenamedDefinitionIsGrantedByItsProductId) {
    StartGame();
    auto& pending = const_cast<std::vector<PendingPurchaseInfo>&>(Purchases().StateRecord().PendingPurchases);
    Script("gp.coins_1", Outcome::Hold);
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    // The entry now names a purchase the configuration does not have, while its product id still
    // matches one. `back()` is the entry just added by the start above.
    pending.back().PurchaseName = "coins_1_last_season";
    Step(5);  // the store opens the transaction a frame after it was asked
    ASSERT_TRUE(store->Settle("gp.coins_1"));
    testlog::LogCapture log;
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_TRUE(log.Contains("Purchase failed. Info not found for coins_1_last_season"));
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(updates[0].product, "coins_1");
    EXPECT_EQ(Queued().size(), 1u);
}

// The definition names a reward pack that does not exist, so the paid purchase cannot be granted
// yet. It must not be lost either: the save keeps it as unmatched and the store's transaction
// stays unfinished.
TEST_F(StorePurchaseRoad, APaidPurchaseWithoutRewardPackIsKeptAndGrantedOnceTheConfigurationHasIt) {
    StartGame();
    ASSERT_TRUE(Purchases().TryStartPurchase("broken"));
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_FALSE(updates[0].success);
    EXPECT_TRUE(Queued().empty());
    ASSERT_EQ(Purchases().StateRecord().UnmatchedPurchases.size(), 1u);
    EXPECT_EQ(Purchases().StateRecord().UnmatchedPurchases[0].FullProductId, "gp.broken");
    EXPECT_EQ(store->Finished("gp.broken"), 0);
    EXPECT_EQ(store->UnfinishedCount(), 1u);

    std::string fixed = DefaultPurchasesXml;
    // 21 is the length of the text reward_name="missing": 11 for the attribute name, 1 for the
    // equals sign, 2 for the quotes and 7 for the value. If the default XML no longer held it,
    // find would give npos and replace would throw.
    fixed.replace(fixed.find("reward_name=\"missing\""), 21, "reward_name=\"coins_small\"");
    SetPurchases(fixed);
    // Drops the failed update, so the wait after the restart can end only on a new one.
    updates.clear();
    RestartGame();
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }));
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_TRUE(Purchases().StateRecord().UnmatchedPurchases.empty());
    EXPECT_EQ(store->Finished("gp.broken"), 1);
}

TEST_F(StorePurchaseRoad, PricesComeFromTheStoreInProductionAndFromTheConfigurationOtherwise) {
    StartGame();
    EXPECT_EQ(Purchases().GetPriceString("coins_2"), "2,29 €");
    EXPECT_EQ(Purchases().GetIsoCurrencyCode(), "EUR");
    EXPECT_EQ(Purchases().GetPriceString("unknown"), "");
    // The game goes before the build type changes, so the next one is made entirely as a test
    // build.
    GameState::DestroyInstanceForTests();
    UseBuild(engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::QA);
    StartGame();
    EXPECT_EQ(Purchases().GetPriceString("coins_2"), "$4.99");
}

TEST_F(StorePurchaseRoad, TestBuildsSimulateThePurchaseThreeSecondsLater) {
    UseBuild(engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::QA);
    StartGame();
    std::vector<std::string> started;
    auto onStart = QF::Events::Action<Dozered::Events::PurchaseStarted>(
        [&](const Dozered::Events::PurchaseStarted& e) { started.push_back(e.PurchaseName + " " + e.ProductId); });
    QF::Events::EventManager::Subscribe<Dozered::Events::PurchaseStarted>(this, onStart);
    // A simulated success is reported as verified revenue.
    std::vector<double> verified;
    PurchasesController::SetVerifiedPurchaseListener([&verified](double price) { verified.push_back(price); });
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    // No frame has run yet, so the event must be raised inside TryStartPurchase.
    EXPECT_EQ(started, std::vector<std::string>{"coins_1 gp.coins_1"});
    Step(170);  // 2.83 s
    EXPECT_TRUE(updates.empty());
    // At 60 frames a second, three seconds is frame 180. The 170 frames above stop short of it,
    // and these 20 more reach at most 190, so the answer must fall between 2.83 and 3.17 seconds.
    ASSERT_TRUE(RunUntil([this] { return !updates.empty(); }, 20));
    EXPECT_TRUE(updates[0].success);
    EXPECT_EQ(Queued().size(), 1u);
    // The real road is not taken at all: the store saw no purchase.
    EXPECT_EQ(store->PurchasesStarted(), 0);
    EXPECT_EQ(verified.size(), 1u);
    // The listener is held statically and refers to the local `verified`, so it is removed while
    // that vector still exists.
    PurchasesController::SetVerifiedPurchaseListener({});

    // The same simulated road with a failing end: the update carries the reason Unknown and the
    // pending entry is removed.
    Purchases().SetSimulatePurchaseFail(true);
    ASSERT_TRUE(Purchases().TryStartPurchase("coins_1"));
    ASSERT_TRUE(RunUntil([this] { return updates.size() == 2; }));
    EXPECT_FALSE(updates[1].success);
    EXPECT_EQ(updates[1].reason, PurchaseFailReason::Unknown);
    EXPECT_EQ(PendingCount(), 0u);
    Purchases().SetSimulatePurchaseFail(false);
    QF::Events::EventManager::Unsubscribe(onStart);
}

}  // namespace
