#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/Delegate.h"
#include "foundation/logging/LogCallbacks.h"
#include "shop/purchases/IIapController.h"
#include "shop/purchases/PurchaseWrapper.h"
#include "shop/yookassa/YooMoneyPurchaseDataProvider.h"
#include "shop/yookassa/YooMoneyPurchaseWrapper.h"

namespace Dozered::Core::Controller {

class PurchasesController;

// The answer of one status request; a failed request counts as pending.
struct OrderStatusInfo {
    QF::YooMoneyPurchaseWrapper::OrderStatus OrderStatus = QF::YooMoneyPurchaseWrapper::OrderStatus::Pending;
    bool RequestStatusFailed = false;
    bool Paid = false;
    std::optional<std::string> Receipt;
};

// Conversions of a payment into the store side's purchase results.
class YooMoneyWrapperExtensions {
public:
    static PurchaseFailReason GetFailReason(const QF::YooMoneyPurchaseWrapper::TransactionData& transaction,
                                            bool cancelledByFocus, bool requestStatusFailed);
    // `fullProductId`: the store product id of the purchase definition (empty without one).
    static std::shared_ptr<QF::StorePurchaseWrapper::TransactionData> CreateTransactionData(
        const QF::YooMoneyPurchaseWrapper::TransactionData& transaction, const std::string& fullProductId);
};

// The purchase back-end of rouble payments through the payment service: a
// purchase creates a payment, opens its page and waits for the client to report
// its final state. Payments not final yet are kept in the purchases state, so a
// restart still completes them; prices and readiness come from a store wrapper
// run beside the client, whose store deliveries are passed on as well.
class YooMoneyIapController final : public IIapController {
public:
    static constexpr float PaymentCheckInterval = 5;
    static constexpr double RequestTimeout = 10;
    using PendingTransactions = std::map<std::string, QF::YooMoneyPurchaseWrapper::TransactionData>;
    using PendingTransactionsGetter = std::function<PendingTransactions&()>;

    YooMoneyIapController(PurchasesController& purchases, QF::Init::LogCallback logCallback,
                          PendingTransactionsGetter pendingTransactionsGetter);
    ~YooMoneyIapController() override;

    bool IsReady() const override;
    void Init(std::shared_ptr<QF::StorePurchaseWrapper::IPurchaseDataProvider> purchaseDataProvider,
              PurchaseStateChanged purchaseStateChangedCallback) override;
    void DeInit() override;
    std::optional<std::string> GetPrice(const std::string& storeProductId) const override;
    std::optional<std::string> GetIsoCurrencyCode(const std::string& storeProductId) const override;
    void TryRestartWrapper() override;
    void StartProductsRefresh() override;
    StartResult StartPurchase(const std::string& fullProductId, const std::string& inGamePurchaseName,
                              bool simulateFailPurchase) override;
    // A granted payment leaves the stored records only now; a store delivery is finished at the store.
    void CompleteTransaction(const QF::StorePurchaseWrapper::TransactionData& transaction) override;
    std::string Name() const override { return "YooMoneyIapController"; }

    QF::YooMoneyPurchaseWrapper::YooMoneyPurchaseWrapper* Wrapper() const { return _wrapper.get(); }
    QF::StorePurchaseWrapper::PurchaseWrapper* StoreWrapper() const { return _defaultPurchaseWrapper.get(); }
    void OnAppFocus(bool focus);

private:
    using TransactionData = QF::YooMoneyPurchaseWrapper::TransactionData;

    void TryInitialize();
    engine::Task<void> StartTransaction(std::string purchaseName, std::string fullProductId);
    engine::Task<std::shared_ptr<TransactionData>> CreateTransaction(std::string purchaseName);
    engine::Task<OrderStatusInfo> GetTransactionStatus(TransactionData transaction, double requestTimeout);
    void CheckPendingTransactions();
    engine::Task<void> CheckPendingTransactionsFlow(PendingTransactions records);
    engine::Task<void> CheckAfterFocus();
    void OnPurchaseCompleted(const std::shared_ptr<TransactionData>& transaction);
    void CompletePurchase(const TransactionData& transaction, bool cancelledByFocus, bool requestStatusFailed);
    // Drops the stored record of the payment, not a newer one of the same purchase.
    void RemoveStored(const TransactionData& transaction);
    void Report(const UpdatedPurchaseState& state) const;
    void SaveState() const;
    bool HasInternet() const { return _dataProvider && _dataProvider->HasInternetConnection(); }
    void Trace(QF::Utils::Logger::LogType type, const std::string& message) const;
    std::string FullProductIdOf(const std::string& purchaseName) const;

    PurchasesController* _purchases;
    QF::Init::LogCallback _logCallback;
    PendingTransactionsGetter _pendingTransactionsGetter;
    std::unique_ptr<QF::StorePurchaseWrapper::PurchaseWrapper> _defaultPurchaseWrapper;
    std::shared_ptr<YooMoneyPurchaseDataProvider> _dataProvider;
    std::unique_ptr<QF::YooMoneyPurchaseWrapper::YooMoneyPurchaseWrapper> _wrapper;
    PurchaseStateChanged _purchaseStateChangedCallback;
    QF::Events::Action<bool> _onFocus;
    QF::Events::Action<std::shared_ptr<QF::StorePurchaseWrapper::TransactionData>> _onStoreResult;
    bool _hasFocus = true;
    bool _checkPendingTransactionsStarted = false;
    bool _checkAfterFocusStarted = false;
    // Payments reported as paid in this run: the pending check does not report them again before a restart.
    std::set<std::string> _reportedOrders;
    QF::Utils::AsyncUpdater::IntervalAsyncUpdater _intervalUpdater;
    // Last, so that the flows end before the state they touch.
    std::vector<engine::Task<void>> _transactions;
    engine::Task<void> _pendingCheck;
    engine::Task<void> _focusCheck;
};

}  // namespace Dozered::Core::Controller
