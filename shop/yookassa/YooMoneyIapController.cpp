/*
 * Runs purchases through the web payment service, while a store wrapper supplies prices and
 * handles the store's own deliveries. StartPurchase creates a payment or resumes a stored one,
 * saves its record under the purchase name and opens the payment page. The result comes back
 * through the service wrapper, the interval check or the check after regaining focus, and these
 * meet in CompletePurchase, which reports to the game. A paid record stays stored until
 * CompleteTransaction confirms it, so an interrupted grant can be picked up later. Init must run
 * before purchases can start.
 */
#include "shop/yookassa/YooMoneyIapController.h"

#include <algorithm>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "config/model/PurchasesConfig.h"
#include "core/context/Configs.h"
#include "core/context/ServiceSettingLookup.h"
#include "core/events/ShopEvents.h"
#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "shop/controller/PurchasesController.h"
#include "shop/purchases/StoreIapController.h"
#include "shop/yookassa/PaymentPage.h"
#include "shop/yookassa/YooMoneyLimits.h"

namespace Dozered::Core::Controller {
namespace {

using QF::Utils::Logger::LogType;
using QF::YooMoneyPurchaseWrapper::OrderStatus;
using StoreState = QF::StorePurchaseWrapper::TransactionState;
using StoreReason = QF::StorePurchaseWrapper::StoreFailureReason;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The payment service's web API, without a path: a setting, with the stand-ins' local placeholder.
std::string ApiEndpoint() {
    return Context::FindServiceSetting("YooMoneyApiEndpoint", "").value_or("http://127.0.0.1:18084");
}

// Clears a running mark when its check ends, whichever way it ends.
class RunningMark {
public:
    // The mark keeps the flag's address, so the flag must outlive it. Inside a coroutine it lives
    // in the frame and is destroyed on co_return and on an exception alike.
    explicit RunningMark(bool& flag) : _flag(&flag) { *_flag = true; }
    ~RunningMark() { *_flag = false; }
    // A copy would clear the flag at its own end, while the check was still running.
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    bool* _flag;
};

}  // namespace

// --- conversions ---------------------------------------------------------------

PurchaseFailReason YooMoneyWrapperExtensions::GetFailReason(const QF::YooMoneyPurchaseWrapper::TransactionData& t,
                                                            bool cancelledByFocus, bool requestStatusFailed) {
    // The order of the tests decides: a Pending payment given up after focus yields
    // YooMoneyPurchaseCancelledByFocus, not ExistingPurchasePending, because the status is looked
    // at last.
    if (t.Deferred) return PurchaseFailReason::PurchaseDeferred;
    if (cancelledByFocus)
        return requestStatusFailed ? PurchaseFailReason::YooMoneyPurchaseRequestStatusFailedByFocus
                                   : PurchaseFailReason::YooMoneyPurchaseCancelledByFocus;
    if (requestStatusFailed) return PurchaseFailReason::Unknown;
    switch (t.Status) {
        case OrderStatus::Pending: return PurchaseFailReason::ExistingPurchasePending;
        case OrderStatus::Canceled: return PurchaseFailReason::UserCancelled;
        // Succeeded lands here too, so Unknown does not by itself mean failure; the success flag
        // reported beside it tells.
        default: return PurchaseFailReason::Unknown;
    }
}

std::shared_ptr<QF::StorePurchaseWrapper::TransactionData> YooMoneyWrapperExtensions::CreateTransactionData(
    const QF::YooMoneyPurchaseWrapper::TransactionData& t, const std::string& fullProductId) {
    auto data = std::make_shared<QF::StorePurchaseWrapper::TransactionData>();
    // The two records use ProductId differently: the service's holds the game's purchase name, the
    // store's holds the full product id.
    data->ProductId = fullProductId;
    data->PurchaseName = t.ProductId;
    data->TransactionId = t.OrderId;
    data->IsDeferred = t.Deferred;
    data->Receipt = t.Receipt.value_or("");
    switch (t.Status) {
        // Money that is held but not captured counts as pending, so the game does not take the
        // purchase as completed.
        case OrderStatus::Pending:
        case OrderStatus::WaitingForCapture:
            data->CurrentState = StoreState::PENDING;
            data->FailureReason = StoreReason::ExistingPurchasePending;
            break;
        case OrderStatus::Succeeded:
            data->CurrentState = StoreState::COMPLETED;
            // The store's list ends with Unknown where the game's has PurchaseDeferred (7).
            data->FailureReason = StoreReason::Unknown;
            break;
        case OrderStatus::Canceled:
            data->CurrentState = StoreState::CANCELLED;
            data->FailureReason = StoreReason::UserCancelled;
            break;
        default:
            data->CurrentState = StoreState::NONE;
            data->FailureReason = StoreReason::Unknown;
    }
    // The service vouches for a payment it reports as succeeded and paid.
    data->IsVerified = t.Status == OrderStatus::Succeeded && t.Success;
    return data;
}

// --- set-up ----------------------------------------------------------------------

YooMoneyIapController::YooMoneyIapController(PurchasesController& purchases, QF::Init::LogCallback logCallback,
                                             PendingTransactionsGetter pendingTransactionsGetter)
    : _purchases(&purchases),
      _logCallback(std::move(logCallback)),
      _pendingTransactionsGetter(std::move(pendingTransactionsGetter)),
      _intervalUpdater(QF::Events::Action<>([this] { CheckPendingTransactions(); }), PaymentCheckInterval, 0) {
    // The handlers are members because Unsubscribe needs the same ones that were subscribed. They
    // capture `this`, so they must be unsubscribed before the controller goes away.
    _onFocus = QF::Events::Action<bool>([this](bool focus) { OnAppFocus(focus); });
    // The callback is read when a result arrives, not when this handler is made; Init sets it
    // later.
    _onStoreResult = QF::Events::Action<std::shared_ptr<QF::StorePurchaseWrapper::TransactionData>>(
        [this](const std::shared_ptr<QF::StorePurchaseWrapper::TransactionData>& data) {
            StoreIapController::ReportStoreResult(data, _purchaseStateChangedCallback);
        });
}

YooMoneyIapController::~YooMoneyIapController() {
    // DeInit ends the focus subscription and the timer but leaves the store's results connected,
    // hence the separate Unsubscribe after it.
    DeInit();
    if (_defaultPurchaseWrapper) _defaultPurchaseWrapper->OnPurchaseResult.Unsubscribe(_onStoreResult);
}

void YooMoneyIapController::Trace(LogType type, const std::string& message) const {
    if (_logCallback) _logCallback(type, message);
}

void YooMoneyIapController::Init(std::shared_ptr<QF::StorePurchaseWrapper::IPurchaseDataProvider> purchaseDataProvider,
                                 PurchaseStateChanged purchaseStateChangedCallback) {
    Trace(LogType::Log, "YooMoneyPurchaseManager.InitializeStore");
    // The store wrapper comes first because the data provider below takes a reference to it. It
    // gets a copy of `purchaseDataProvider`, which is moved away only afterwards.
    _defaultPurchaseWrapper = std::make_unique<QF::StorePurchaseWrapper::PurchaseWrapper>(
        purchaseDataProvider, !Context::Configs::IsProd(), _purchases->Store());
    _defaultPurchaseWrapper->TryInitialize();
    // The store answers one listener: deliveries of store purchases now arrive here.
    _defaultPurchaseWrapper->OnPurchaseResult.Subscribe(this, _onStoreResult);
    _purchaseStateChangedCallback = std::move(purchaseStateChangedCallback);
    _dataProvider = std::make_shared<YooMoneyPurchaseDataProvider>(std::move(purchaseDataProvider),
                                                                   *_defaultPurchaseWrapper, *_purchases);
    const auto& settings = Context::Configs::Current();
    _wrapper = std::make_unique<QF::YooMoneyPurchaseWrapper::YooMoneyPurchaseWrapper>(
        _dataProvider, [this](LogType type, std::string_view message) { Trace(type, std::string(message)); },
        settings.YooMoneyCallbackUrl, ApiEndpoint());
    // Does nothing without `_wrapper`, so it has to follow its creation.
    TryInitialize();
    QF::Utils::EngineContext::Instance().OnFocus.Subscribe(this, _onFocus);
    // Started last, as a check needs both the wrapper and the data provider.
    _intervalUpdater.Start();
}

void YooMoneyIapController::TryInitialize() {
    if (!_wrapper) return;
    // Shop id and key are read from the current configuration on each call, so a restart uses the
    // values valid then.
    const auto& settings = Context::Configs::Current();
    _wrapper->Initialize(settings.YooMoneyShopId, settings.YooMoneyApiKey.Reveal(),
                         [this](const std::shared_ptr<TransactionData>& t) { OnPurchaseCompleted(t); });
}

void YooMoneyIapController::DeInit() {
    // SafeInstance can give null, and then there is nothing to unsubscribe from.
    if (auto* context = QF::Utils::EngineContext::SafeInstance()) context->OnFocus.Unsubscribe(_onFocus);
    _intervalUpdater.Stop();
}

// Both halves are required: the service takes the payment, while price and currency come from the
// store.
bool YooMoneyIapController::IsReady() const {
    return _wrapper && _wrapper->IsReady() && _defaultPurchaseWrapper && _defaultPurchaseWrapper->IsReady();
}

std::optional<std::string> YooMoneyIapController::GetPrice(const std::string& storeProductId) const {
    if (storeProductId.empty() || !_defaultPurchaseWrapper) return std::nullopt;
    return _defaultPurchaseWrapper->GetPrice(storeProductId);
}

std::optional<std::string> YooMoneyIapController::GetIsoCurrencyCode(const std::string& storeProductId) const {
    if (storeProductId.empty() || !_defaultPurchaseWrapper) return std::nullopt;
    return _defaultPurchaseWrapper->GetIsoCurrencyCode(storeProductId);
}

void YooMoneyIapController::TryRestartWrapper() {
    // A store that is not ready also re-initializes the service side. The reverse does not hold:
    // with the store ready and the service not, only the service is initialized again.
    if (!_wrapper || !_wrapper->IsReady() || !_defaultPurchaseWrapper || !_defaultPurchaseWrapper->IsReady())
        TryInitialize();
    if (_defaultPurchaseWrapper && !_defaultPurchaseWrapper->IsReady()) _defaultPurchaseWrapper->TryInitialize();
}

void YooMoneyIapController::StartProductsRefresh() {
    if (_defaultPurchaseWrapper) _defaultPurchaseWrapper->StartProductsRefresh();
}

// An unknown purchase gives an empty id. CompletePurchase then still reports, and the purchase
// name identifies the payment.
std::string YooMoneyIapController::FullProductIdOf(const std::string& purchaseName) const {
    const auto definition = _purchases->GetPurchaseInfo(purchaseName);
    return definition ? _purchases->GetFullProductId(definition->ProductId) : std::string();
}

// Must follow a change to the pending records, as after adding in StartTransaction and erasing in
// RemoveStored; otherwise the change exists only in memory.
void YooMoneyIapController::SaveState() const { _purchases->Owner().Save(true); }

void YooMoneyIapController::Report(const UpdatedPurchaseState& state) const {
    if (_purchaseStateChangedCallback) _purchaseStateChangedCallback(state);
}

// --- a purchase --------------------------------------------------------------------

IIapController::StartResult YooMoneyIapController::StartPurchase(const std::string& fullProductId,
                                                                 const std::string& inGamePurchaseName, bool) {
    Trace(LogType::Log, "YooMoneyIapController.StartPurchase: purchaseName = '" + inGamePurchaseName + "'");
    // A false result means that nothing was started and no report will follow. A true one means
    // only that the payment is under way; its outcome arrives through the callback. The last
    // parameter is ignored.
    if (inGamePurchaseName.empty()) return {false, PurchaseFailReason::ProductUnavailable};
    if (!_wrapper) {
        Trace(LogType::Error, "YooMoneyIapController.StartPurchase: _wrapper is null");
        return {false, PurchaseFailReason::Unknown};
    }
    if (!_wrapper->IsReady() || !_defaultPurchaseWrapper || !_defaultPurchaseWrapper->IsReady())
        return {false, PurchaseFailReason::PurchasingUnavailable};
    // One payment at a time: the wrapper follows a single active transaction.
    if (_wrapper->HasActiveTransaction()) {
        Trace(LogType::Error, "YooMoneyIapController.StartPurchase: another transaction is still pending");
        return {false, PurchaseFailReason::ExistingPurchasePending};
    }
    if (!_dataProvider) {
        Trace(LogType::Error, "YooMoneyIapController.StartPurchase: _dataProvider is null");
        return {false, PurchaseFailReason::Unknown};
    }
    if (!HasInternet()) {
        Trace(LogType::Error, "YooMoneyPurchaseManager.StartPurchase: no internet");
        return {false, PurchaseFailReason::Unknown};
    }
    Trace(LogType::Log, "YooMoneyIapController.StartPurchase: fire purchase started event (name = '" +
                            inGamePurchaseName + "')");
    // Fired before the transaction begins, so listeners learn of the start before a failure can be
    // reported.
    QF::Events::EventManager::Fire(Events::PurchaseStarted{inGamePurchaseName, fullProductId});
    // Finished tasks are cleared when the next purchase starts, so the list does not grow with the
    // number of purchases.
    std::erase_if(_transactions, [](const engine::Task<void>& task) { return task.IsCompleted(); });
    _transactions.push_back(StartTransaction(inGamePurchaseName, fullProductId));
    // The reason is a filler here; it has meaning only with a false result.
    return {true, PurchaseFailReason::Unknown};
}

// The strings are taken by value because the coroutine can outlive the caller's; references could
// dangle after the first suspension.
engine::Task<void> YooMoneyIapController::StartTransaction(std::string purchaseName, std::string fullProductId) {
    std::shared_ptr<TransactionData> transaction;
    try {
        transaction = co_await CreateTransaction(purchaseName);
    } catch (const std::exception& e) {
        // The exception ends here, and the null transaction leads into the failure report below.
        Trace(LogType::Error, std::string("YooMoneyIapController.StartTransaction: '") + e.what() + "'");
    }
    if (!transaction) {
        // Reported against the purchase's pending entry, so that the purchase ends instead of waiting.
        auto failed = std::make_shared<QF::StorePurchaseWrapper::TransactionData>();
        failed->ProductId = fullProductId;
        failed->PurchaseName = purchaseName;
        failed->CurrentState = StoreState::FAILED;
        Report(UpdatedPurchaseState(false, PurchaseFailReason::Unknown, std::move(failed)));
        co_return;
    }
    // Saved before the page opens: if the game closes while the player is paying, the interval
    // check can still find the payment. An older record of the same purchase is overwritten.
    _pendingTransactionsGetter()[purchaseName] = *transaction;
    SaveState();
    Dozered::Analytics::GameAnalytics::Instance().LogEvent(Dozered::Analytics::PurchaseStartEvent(transaction->OrderId));
    Shop::YooMoney::PaymentPage::Open(transaction->OrderUrl);
}

engine::Task<std::shared_ptr<YooMoneyIapController::TransactionData>> YooMoneyIapController::CreateTransaction(
    std::string purchaseName) {
    if (!_wrapper) {
        Trace(LogType::Error, "YooMoneyIapController.CreateTransaction: _wrapper is null");
        co_return nullptr;
    }
    // Records are keyed by purchase name, so one purchase has at most one stored payment, which is
    // settled before a new one is created.
    const auto stored = _pendingTransactionsGetter().find(purchaseName);
    if (stored == _pendingTransactionsGetter().end()) co_return co_await _wrapper->CreateTransaction(purchaseName);

    // A copy, because the stored entry may be changed or erased while the status request is
    // awaited.
    TransactionData record = stored->second;
    const OrderStatusInfo info = co_await GetTransactionStatus(record, 0);
    // A failed request counts as open: with the state unknown, the old payment is resumed instead
    // of creating a second one that could charge the player twice.
    const bool stillOpen = info.RequestStatusFailed || info.OrderStatus == OrderStatus::Pending ||
                           info.OrderStatus == OrderStatus::WaitingForCapture;
    if (stillOpen) {
        // The same payment again: its page is opened once more.
        _wrapper->RemovePendingTransaction();
        auto resumed = std::make_shared<TransactionData>(record);
        _wrapper->TryRestorePurchase(resumed, false);
        co_return resumed;
    }
    if (info.OrderStatus == OrderStatus::Succeeded && info.Paid) {
        // Paid before: completed first, so that nothing paid is dropped for the new payment.
        record.Status = OrderStatus::Succeeded;
        record.Success = true;
        record.Receipt = info.Receipt;
        // With Success set, OnPurchaseCompleted reports the payment and keeps its record.
        OnPurchaseCompleted(std::make_shared<TransactionData>(record));
    } else {
        // Reached by a canceled payment, and by one that succeeded without being marked paid;
        // neither is reported here.
        RemoveStored(record);
    }
    co_return co_await _wrapper->CreateTransaction(purchaseName);
}

// Failures, exceptions included, come back as RequestStatusFailed, so callers test that flag and
// need no catch of their own.
engine::Task<OrderStatusInfo> YooMoneyIapController::GetTransactionStatus(TransactionData transaction,
                                                                         double requestTimeout) {
    OrderStatusInfo failed;
    failed.RequestStatusFailed = true;
    if (!_dataProvider) {
        Trace(LogType::Error, "YooMoneyIapController.GetTransactionStatus: _dataProvider is null");
        co_return failed;
    }
    if (!_wrapper) {
        Trace(LogType::Error, "YooMoneyIapController.GetTransactionStatus: _wrapper is null");
        co_return failed;
    }
    if (!HasInternet()) {
        Trace(LogType::Error, "YooMoneyIapController.GetTransactionStatus: no internet");
        co_return failed;
    }
    try {
        const auto state = co_await _wrapper->GetTransactionState(transaction, requestTimeout);
        OrderStatusInfo info;
        info.OrderStatus = state.Status;
        info.Paid = state.Paid;
        info.Receipt = state.Receipt;
        co_return info;
    } catch (const std::exception& e) {
        // Logged and swallowed; control falls through to the failed result.
        Trace(LogType::Exception, std::string("YooMoneyIapController.GetTransactionStatus: '") + e.what() + "'");
    }
    co_return failed;
}

// --- payments still open -------------------------------------------------------------

void YooMoneyIapController::CheckPendingTransactions() {
    // A tick that meets an active payment, a running check or no connection is dropped, not
    // queued; the next tick tries again.
    if (!_wrapper || !_dataProvider || _wrapper->HasActiveTransaction() || _checkPendingTransactionsStarted ||
        !HasInternet())
        return;
    // The flow walks a copy, since RemoveStored erases from the live records and a purchase may
    // add to them while the flow is suspended.
    PendingTransactions records = _pendingTransactionsGetter();
    if (records.empty()) return;
    _pendingCheck = CheckPendingTransactionsFlow(std::move(records));
}

engine::Task<void> YooMoneyIapController::CheckPendingTransactionsFlow(PendingTransactions records) {
    const RunningMark running(_checkPendingTransactionsStarted);
    for (auto& [name, record] : records) {
        // Reported as paid in this run and kept by the game for compensation: asked again after a restart.
        if (_reportedOrders.contains(record.OrderId)) continue;
        const OrderStatusInfo info = co_await GetTransactionStatus(record, RequestTimeout);
        // Not captured yet is not paid yet.
        if (info.RequestStatusFailed || info.OrderStatus == OrderStatus::Pending ||
            info.OrderStatus == OrderStatus::WaitingForCapture)
            continue;
        // Removed without a report: the game hears nothing of a payment found canceled in this
        // check.
        if (info.OrderStatus == OrderStatus::Canceled) {
            RemoveStored(record);
            continue;
        }
        // Checked again because a purchase may have started during the await. The record is still
        // stored, so a later check asks about it anew.
        if (_wrapper->HasActiveTransaction() || !HasInternet()) co_return;
        record.Status = info.OrderStatus;
        // Pending, held and canceled payments have left the loop above, so `Paid` decides.
        // Succeeded but unpaid is reported as a failure, and its record is then removed.
        record.Success = info.OrderStatus == OrderStatus::Succeeded && info.Paid;
        record.Receipt = info.Receipt;
        OnPurchaseCompleted(std::make_shared<TransactionData>(record));
    }
}

void YooMoneyIapController::OnAppFocus(bool focus) {
    // Updated before the early return, because a check that is already running reads it after its
    // request.
    _hasFocus = focus;
    if (!focus || !_wrapper || !_wrapper->HasActiveTransaction() || _checkAfterFocusStarted) return;
    _focusCheck = CheckAfterFocus();
}

engine::Task<void> YooMoneyIapController::CheckAfterFocus() {
    // Gives a payment just made on the page one check interval to settle before it is judged.
    co_await engine::Delay(std::chrono::duration<double>(PaymentCheckInterval), engine::DelayType::GameTime);
    const auto name = _wrapper->ActiveTransactionProductId();
    // The payment may have ended during the delay, and then no active name is left.
    if (!name || _checkAfterFocusStarted) co_return;
    const auto stored = _pendingTransactionsGetter().find(*name);
    if (stored == _pendingTransactionsGetter().end()) co_return;
    const RunningMark running(_checkAfterFocusStarted);
    // Copied for the same reason as in CreateTransaction: the map may change during the await.
    const TransactionData record = stored->second;
    const OrderStatusInfo info = co_await GetTransactionStatus(record, RequestTimeout);
    // WaitingForCapture is not pending here, unlike in CreateTransaction: a payment that has got
    // that far is not given up.
    const bool stillPending = info.RequestStatusFailed || info.OrderStatus == OrderStatus::Pending;
    // The request took time, so the purchase must still be the active one and the game must still
    // have focus. If the player has gone back to the page, the attempt is left alone.
    if (stillPending && _wrapper->ActiveTransactionProductId() == record.ProductId && _hasFocus) {
        // The stored record stays: the pending check still completes the payment if it is paid later.
        CompletePurchase(record, true, info.RequestStatusFailed);
        _wrapper->RemovePendingTransaction();
    }
}

// --- reports ---------------------------------------------------------------------------

void YooMoneyIapController::OnPurchaseCompleted(const std::shared_ptr<TransactionData>& transaction) {
    if (!transaction) return;
    // The report comes before the removal, so the record is still stored while the callback runs.
    CompletePurchase(*transaction, false, false);
    // A paid payment leaves the records once the game confirmed its grant (CompleteTransaction).
    if (!transaction->Success) RemoveStored(*transaction);
}

void YooMoneyIapController::CompletePurchase(const TransactionData& transaction, bool cancelledByFocus,
                                             bool requestStatusFailed) {
    Trace(LogType::Log, "YooMoneyIapController.CompletePurchase: transaction completed for '" + transaction.ProductId +
                            "', success: '" + BoolText(transaction.Success) + "', deferred: '" +
                            BoolText(transaction.Deferred) + "', cancelledByFocus: '" + BoolText(cancelledByFocus) +
                            "', requestStatusFailed: '" + BoolText(requestStatusFailed) + "'");
    // Without a listener the order is not marked as reported, so a paid record stays eligible for
    // the pending check.
    if (!_purchaseStateChangedCallback) return;
    // Giving up after focus makes the report a failure and leaves the order out of
    // `_reportedOrders`; a later check can then still report it as paid.
    const bool success = transaction.Success && !cancelledByFocus;
    // Marked before the report, so code run by the callback already sees the order as reported.
    if (success) _reportedOrders.insert(transaction.OrderId);
    Report(UpdatedPurchaseState(
        success, YooMoneyWrapperExtensions::GetFailReason(transaction, cancelledByFocus, requestStatusFailed),
        YooMoneyWrapperExtensions::CreateTransactionData(transaction, FullProductIdOf(transaction.ProductId))));
}

void YooMoneyIapController::RemoveStored(const TransactionData& transaction) {
    auto& stored = _pendingTransactionsGetter();
    const auto it = stored.find(transaction.ProductId);
    // The order id must match as well: if the purchase now has order 2 stored, a late result for
    // order 1 leaves that record in place.
    if (it == stored.end() || it->second.OrderId != transaction.OrderId) return;
    stored.erase(it);
    SaveState();
}

// Called with transactions of both origins; the transaction id tells them apart, as it holds the
// service's order id for its payments.
void YooMoneyIapController::CompleteTransaction(const QF::StorePurchaseWrapper::TransactionData& transaction) {
    const auto& stored = _pendingTransactionsGetter();
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const auto& entry) {
        // An empty id is ruled out first, or it would match a record whose order id is empty.
        return !transaction.TransactionId.empty() && entry.second.OrderId == transaction.TransactionId;
    });
    if (it != stored.end()) {
        // The argument refers into the map itself, so RemoveStored must not read it after the
        // erase.
        RemoveStored(it->second);
        return;
    }
    // A service order can be reported yet no longer stored, for example when a newer payment of
    // the same purchase has overwritten its record. Without this test it would go on to the store
    // for confirmation.
    if (_reportedOrders.contains(transaction.TransactionId)) return;
    // What remains was delivered by the store and is confirmed there by its product id.
    if (_defaultPurchaseWrapper && !transaction.ProductId.empty())
        _defaultPurchaseWrapper->ConfirmPurchase(transaction.ProductId);
}

}  // namespace Dozered::Core::Controller
