/*
 * Drives a PurchaseWrapper against a SimulatedStore and checks what it reports for completed,
 * cancelled, deferred and held purchases, for validation answers and for restores. Make builds the
 * store and the wrapper and waits until the wrapper is ready, so it has to run before Buy, which
 * scripts one outcome for "pack" and steps the engine. The result handler copies every report into
 * reports and confirms it, and the tests read that list, the captured log and the store's
 * counters. Tests that need an uninitialised store or another platform build their own wrapper
 * instead of calling Make.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/context/Configs.h"
#include "shop/purchases/PurchaseWrapper.h"
#include "shop/purchases/StoreIapController.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace QF::StorePurchaseWrapper;
// The payment service's wrapper has names of its own for these.
using QF::StorePurchaseWrapper::IPurchaseDataProvider;
using QF::StorePurchaseWrapper::TransactionData;
using platform::store::SimulatedStore;
using platform::store::StoreKind;

// Maps every id and name to itself, so "pack" serves as product id, full id and purchase name
// throughout.
class Provider final : public IPurchaseDataProvider {
public:
    bool ShouldLogInitException() override { return true; }
    bool TriggerEmptyPurchase() override { return false; }
    std::string GetFullProductId(const std::string& id) override { return id; }
    std::vector<std::string> GetActiveProductIds() override { return {"pack"}; }
    std::string GetProductIdByPurchaseName(const std::string& name) override { return name; }
    std::string GetPurchaseNameByProductId(const std::string& id) override { return id; }
    bool HasInternetConnection() override { return true; }
};

class Wrapper : public testkit::EngineFixture {
protected:
    // The store kind decides the shape of the receipt. A failed ASSERT in here leaves only Make,
    // not the calling test.
    void Make(StoreKind kind) {
        store = std::make_shared<SimulatedStore>(kind);
        store->AddProduct("pack", "$1.99", 1.99, "USD");
        wrapper = std::make_unique<PurchaseWrapper>(std::make_shared<Provider>(), false, store);
        // The report is copied before it is confirmed, so reports keeps each record as it was
        // delivered. Failed and cancelled results are confirmed too.
        onResult = QF::Events::Action<std::shared_ptr<TransactionData>>(
            [this](const std::shared_ptr<TransactionData>& r) {
                reports.push_back(*r);
                wrapper->ConfirmPurchase(r->ProductId);
            });
        // Subscribed before the initialisation, so that a report raised while the store starts
        // would be recorded as well.
        wrapper->OnPurchaseResult.Subscribe(this, onResult);
        ASSERT_TRUE(wrapper->TryInitialize());
        ASSERT_TRUE(RunUntil([this] { return wrapper->IsReady(); }));
    }
    // The script has to be in place before the purchase starts in order to apply to it. The steps
    // afterwards let the store's answer arrive; callers check the number of reports themselves.
    void Buy(SimulatedStore::Script script = {}) {
        store->ScriptNextPurchase("pack", script);
        ASSERT_TRUE(wrapper->TryStartBuyProduct("pack"));
        Step(3);
    }
    void TearDown() override {
        // Dropped by hand because onResult and reports are declared after wrapper and would
        // otherwise be destroyed before it, and because the engine should still be up when it
        // goes.
        wrapper.reset();
        EngineFixture::TearDown();
    }

    std::shared_ptr<SimulatedStore> store;
    std::unique_ptr<PurchaseWrapper> wrapper;
    QF::Events::Action<std::shared_ptr<TransactionData>> onResult;
    // In order of arrival and growing over the whole test, so the second purchase is found at
    // index 1.
    std::vector<TransactionData> reports;
};

TEST_F(Wrapper, AGooglePlayReceiptFillsTheRecordAndAMissingTokenIsOnlyLogged) {
    Make(StoreKind::GooglePlay);
    Buy();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].CurrentState, TransactionState::COMPLETED);
    // Token and signature are built from the transaction id, so these comparisons show that all
    // the fields belong to the same purchase.
    EXPECT_EQ(reports[0].GooglePlayPurchaseToken, "token." + reports[0].TransactionId);
    EXPECT_EQ(reports[0].Signature, "sig." + reports[0].TransactionId);
    // The quotes are plain here: a payload left in its escaped form would not match.
    EXPECT_NE(reports[0].Receipt.find("\"purchaseState\":0"), std::string::npos);
    EXPECT_TRUE(reports[0].IsVerified);  // no validation refused it
    EXPECT_EQ(store->Finished("pack"), 1);

    // Capturing starts after the first purchase, so the message can only come from the one without
    // a token.
    testlog::LogCapture log;
    SimulatedStore::Script noToken;
    noToken.withPurchaseToken = false;
    Buy(noToken);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(log.Contains("PurchaseWrapper.ProcessPurchase: Key 'purchaseToken' not found"));
    EXPECT_EQ(reports[1].CurrentState, TransactionState::COMPLETED);
}

// Unlike Google Play there is no JSON around the purchase: the receipt is the bare id.
TEST_F(Wrapper, AnAmazonReceiptIsTheTransactionIdWithoutSignature) {
    Make(StoreKind::AmazonApps);
    Buy();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Receipt, reports[0].TransactionId);
    EXPECT_TRUE(reports[0].Signature.empty());
}

// All three outcomes run on one wrapper, so the cancelled and the deferred purchase must each
// leave "pack" free for the next start. Hold comes last because it keeps the transaction pending.
TEST_F(Wrapper, CancellationDeferralAndASecondStartWhilePending) {
    Make(StoreKind::GooglePlay);
    testlog::LogCapture log;
    SimulatedStore::Script cancel;
    cancel.outcome = SimulatedStore::Outcome::Cancel;
    Buy(cancel);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].CurrentState, TransactionState::CANCELLED);
    EXPECT_EQ(reports[0].FailureReason, StoreFailureReason::UserCancelled);
    // A cancellation by the player is reported but must not be logged as a failed purchase.
    EXPECT_FALSE(log.Contains("Can't purchase"));

    SimulatedStore::Script defer;
    defer.outcome = SimulatedStore::Outcome::Defer;
    Buy(defer);
    ASSERT_EQ(reports.size(), 2u);
    // A deferral arrives as FAILED; IsDeferred is what tells it from a real failure, and it is
    // passed on to the conversion below as the second argument.
    EXPECT_EQ(reports[1].CurrentState, TransactionState::FAILED);
    EXPECT_TRUE(reports[1].IsDeferred);
    EXPECT_EQ(wrapper->PendingTransaction("pack"), nullptr);
    EXPECT_EQ(Dozered::Core::Controller::StoreIapController::ConvertFailureReason(reports[1].FailureReason, true),
              Dozered::Core::Controller::PurchaseFailReason::PurchaseDeferred);

    SimulatedStore::Script hold;
    hold.outcome = SimulatedStore::Outcome::Hold;
    Buy(hold);
    // Buy has already made the accepted start, so this is the second one for the same product.
    EXPECT_FALSE(wrapper->TryStartBuyProduct("pack"));
    EXPECT_TRUE(log.Contains("Product 'pack' can't be purchased now. Transaction is already pending"));
}

TEST_F(Wrapper, AStartWhileTheStoreInitialisesIsRefusedWithoutASecondInitialisation) {
    // Built by hand because Make would wait until the store is ready, and this test needs the time
    // before that.
    store = std::make_shared<SimulatedStore>(StoreKind::GooglePlay);
    store->AddProduct("pack", "$1.99", 1.99, "USD");
    // The second argument is true here, unlike in Make, and comes out as useSimulatedStore in the
    // store's configuration.
    wrapper = std::make_unique<PurchaseWrapper>(std::make_shared<Provider>(), true, store);
    wrapper->TryInitialize();
    testlog::LogCapture log;
    EXPECT_FALSE(wrapper->TryStartBuyProduct("pack"));
    EXPECT_TRUE(log.Contains("IAP isn't initialized"));
    EXPECT_EQ(store->InitializeCount(), 1);
    EXPECT_TRUE(store->LastConfiguration().useSimulatedStore);
    // This desktop build is no Windows store player: no mock billing; the sandbox file only on Android.
    EXPECT_FALSE(store->LastConfiguration().useMockBilling);
    EXPECT_EQ(store->LastConfiguration().writeSandboxProductFile, Dozered::Context::Configs::IsAndroid());
}

TEST_F(Wrapper, StoreReasonsConvertByValueAndUnknownBecomesTheGamesUnknown) {
    using Dozered::Core::Controller::PurchaseFailReason;
    using Dozered::Core::Controller::StoreIapController;
    EXPECT_EQ(StoreIapController::ConvertFailureReason(StoreFailureReason::PaymentDeclined, false),
              PurchaseFailReason::PaymentDeclined);
    EXPECT_EQ(StoreIapController::ConvertFailureReason(StoreFailureReason::Unknown, false), PurchaseFailReason::Unknown);
    // A raw 9 must turn into Unknown, not be passed through as the number 9.
    EXPECT_EQ(StoreIapController::ConvertFailureReason(static_cast<StoreFailureReason>(9), false),
              PurchaseFailReason::Unknown);
    // Pins the number as well as the name: the game's Unknown is 10.
    EXPECT_EQ(static_cast<int>(StoreIapController::ConvertFailureReason(StoreFailureReason::Unknown, false)), 10);
}

// Calls the validation callback directly with handmade answers. Every answer, even unreadable
// text, must lead to exactly one report; only IsVerified differs.
TEST_F(Wrapper, AValidationDecidesWhetherTheReceiptIsVerified) {
    Make(StoreKind::GooglePlay);
    struct Case {
        const char* response;
        bool verified;
    };
    // A count of 0 verifies at once. With 2 unprocessed the details decide: an entry with code 100
    // verifies, an empty list does not. A count of the wrong type, broken JSON and a missing
    // summary all give false.
    const Case cases[] = {
        {R"({"data":{"transactionSummary":{"unprocessedCount":0}}})", true},
        {R"({"data":{"transactionSummary":{"unprocessedCount":2,"transactionDetails":[{"transactionResultCode":100}]}}})", true},
        {R"({"data":{"transactionSummary":{"unprocessedCount":2,"transactionDetails":[]}}})", false},
        {R"({"data":{"transactionSummary":{"unprocessedCount":"many"}}})", false},
        {"not json", false},
        {R"({"data":{}})", false},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so that reports[0] is always the current answer's.
        reports.clear();
        auto record = std::make_shared<TransactionData>();
        record->ProductId = "pack";
        wrapper->OnValidationSuccess(record, c.response);
        ASSERT_EQ(reports.size(), 1u) << c.response;
        EXPECT_EQ(reports[0].IsVerified, c.verified) << c.response;
    }
}

}  // namespace

TEST_F(Wrapper, OnlyAnIosStoreRestoresAndTheDesktopSaysSo) {
    struct Case {
        engine::RuntimePlatform platform;
        bool initialise;
        bool expected;
        bool logsUnsupported;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Desktop, true, false, true},
        {engine::RuntimePlatform::Android, true, false, true},
        {engine::RuntimePlatform::IPhonePlayer, true, true, false},
        // Not initialised yet: the restore waits for the store and then runs.
        {engine::RuntimePlatform::IPhonePlayer, false, true, false},
    };
    // The identity is global, so a destructor puts it back even when an ASSERT ends the test
    // early.
    struct IdentityReset {
        ~IdentityReset() { Dozered::Context::Configs::ResetForTests(); }
    } identityReset;
    for (const Case& c : cases) {
        // Set before the wrapper exists, so that it sees the row's platform from the start. The
        // store is an App Store one in every row, which leaves the platform as the only reason for
        // a refusal.
        Dozered::Context::Configs::ResetForTests(
            engine::RuntimeIdentity{c.platform, engine::StoreFlavour::Desktop, engine::BuildType::Production});
        // Hides the fixture's member of the same name; the fixture's own store and wrapper stay
        // unused here.
        auto store = std::make_shared<SimulatedStore>(StoreKind::AppleAppStore);
        store->AddProduct("pack", "$1.99", 1.99, "USD");
        PurchaseWrapper restoring(std::make_shared<Provider>(), false, store);
        if (c.initialise) {
            ASSERT_TRUE(restoring.TryInitialize());
            ASSERT_TRUE(RunUntil([&] { return restoring.IsReady(); }));
        }
        testlog::LogCapture log;
        // Empty until the callback runs, which keeps "no answer yet" apart from an answer of
        // false.
        std::optional<bool> outcome;
        restoring.TryRestorePurchases([&](bool success) { outcome = success; });
        ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); })) << static_cast<int>(c.platform);
        EXPECT_EQ(*outcome, c.expected) << static_cast<int>(c.platform);
        EXPECT_EQ(log.Contains("Unsupported platform for manual restore purchase"), c.logsUnsupported);
    }
}
