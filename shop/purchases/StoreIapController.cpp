/*
 * Turns store transactions into purchase results for a single callback. Init has to come first:
 * until it has created the wrapper, prices are empty and a purchase start is refused. In
 * production StartPurchase hands the product to the wrapper, whose result event comes back through
 * _onResult; in other builds a delayed coroutine makes up the transaction instead. Both paths meet
 * in OnPurchaseStatusChanged, so the callback gets the same form of result from either.
 */
#include "shop/purchases/StoreIapController.h"

#include <algorithm>

#include "core/context/Configs.h"
#include "core/events/ShopEvents.h"
#include "engine/async/Waits.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Core::Controller {
namespace {
using QF::StorePurchaseWrapper::StoreFailureReason;
using QF::StorePurchaseWrapper::TransactionData;
using QF::StorePurchaseWrapper::TransactionState;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;
}  // namespace

StoreIapController::StoreIapController(std::shared_ptr<platform::store::SimulatedStore> store) : _store(std::move(store)) {
    // Kept as a member because DeInit must hand Unsubscribe the same action that Init subscribed.
    // It captures this, so it must not stay subscribed beyond the controller's life.
    _onResult = QF::Events::Action<std::shared_ptr<TransactionData>>(
        [this](const std::shared_ptr<TransactionData>& data) { OnPurchaseStatusChanged(data); });
}

StoreIapController::~StoreIapController() { DeInit(); }

void StoreIapController::Init(std::shared_ptr<QF::StorePurchaseWrapper::IPurchaseDataProvider> provider,
                              PurchaseStateChanged callback) {
    // Stored before the subscription below, since ReportStoreResult drops a result that finds no
    // callback.
    _purchaseStateChangedCallback = std::move(callback);
    _wrapper = std::make_unique<QF::StorePurchaseWrapper::PurchaseWrapper>(std::move(provider),
                                                                           !Context::Configs::IsProd(), _store);
    _wrapper->TryInitialize();
    _wrapper->OnPurchaseResult.Subscribe(this, _onResult);
}

void StoreIapController::DeInit() {
    if (_wrapper) _wrapper->OnPurchaseResult.Unsubscribe(_onResult);
}

std::optional<std::string> StoreIapController::GetPrice(const std::string& id) const {
    if (id.empty() || !_wrapper) return std::nullopt;
    return _wrapper->GetPrice(id);
}

std::optional<std::string> StoreIapController::GetIsoCurrencyCode(const std::string& id) const {
    if (id.empty() || !_wrapper) return std::nullopt;
    return _wrapper->GetIsoCurrencyCode(id);
}

void StoreIapController::TryRestartWrapper() {
    if (_wrapper && !_wrapper->IsReady()) _wrapper->TryInitialize();
}

void StoreIapController::StartProductsRefresh() {
    if (_wrapper) _wrapper->StartProductsRefresh();
}

IIapController::StartResult StoreIapController::StartPurchase(const std::string& fullProductId,
                                                              const std::string& inGamePurchaseName,
                                                              bool simulateFailPurchase) {
    if (fullProductId.empty()) return {false, PurchaseFailReason::ProductUnavailable};
    if (!_wrapper) {
        Log::TraceError(LogTag::IAP, "StoreIapController.StartPurchase: the purchase wrapper is missing");
        return {false, PurchaseFailReason::Unknown};
    }
    // Fired after the two early refusals but before the store is asked, so listeners may see a
    // start that then fails with PurchasingUnavailable.
    QF::Events::EventManager::Fire(Events::PurchaseStarted{inGamePurchaseName, fullProductId});
    if (Context::Configs::IsProd()) {
        if (_wrapper->TryStartBuyProduct(fullProductId)) return {true, PurchaseFailReason::Unknown};
        return {false, PurchaseFailReason::PurchasingUnavailable};
    }
    // Finished tasks are dropped at the next start: the list keeps the running ones without
    // growing by one entry for every purchase.
    std::erase_if(_qaPurchases, [](const engine::Task<void>& task) { return task.IsCompleted(); });
    _qaPurchases.push_back(QaProcessPurchase(fullProductId, simulateFailPurchase));
    return {true, PurchaseFailReason::Unknown};
}

// The id is taken by value because the coroutine resumes after the delay, when a caller's
// reference could already be gone.
engine::Task<void> StoreIapController::QaProcessPurchase(std::string fullProductId, bool simulateFailedPurchase) {
    co_await engine::Delay(std::chrono::duration<double>(SimulatedPurchaseSeconds), engine::DelayType::GameTime);
    auto data = std::make_shared<TransactionData>();
    data->ProductId = fullProductId;
    data->PurchaseName = fullProductId;
    data->CurrentState = simulateFailedPurchase ? TransactionState::FAILED : TransactionState::COMPLETED;
    OnPurchaseStatusChanged(data);
}

void StoreIapController::CompleteTransaction(const TransactionData& transaction) {
    if (_wrapper && !transaction.ProductId.empty()) _wrapper->ConfirmPurchase(transaction.ProductId);
}

void StoreIapController::OnPurchaseStatusChanged(const std::shared_ptr<TransactionData>& data) {
    ReportStoreResult(data, _purchaseStateChangedCallback);
}

void StoreIapController::ReportStoreResult(const std::shared_ptr<TransactionData>& data,
                                           const PurchaseStateChanged& callback) {
    if (!data || data->ProductId.empty() || !callback) return;
    // Only COMPLETED counts as success; PENDING, CANCELLED and NONE are passed on as failures just
    // like FAILED. The reason is converted for successes too, so it tells something only about a
    // failure.
    callback(UpdatedPurchaseState(data->CurrentState == TransactionState::COMPLETED,
                                  ConvertFailureReason(data->FailureReason, data->IsDeferred), data));
}

PurchaseFailReason StoreIapController::ConvertFailureReason(StoreFailureReason sourceReason, bool isDeferred) {
    // Deferral wins over whatever reason the store gave. Otherwise the number is carried over
    // unchanged, so both enums must number their reasons alike below the store's Unknown; that
    // value, a larger one or a negative one becomes Unknown.
    if (isDeferred) return PurchaseFailReason::PurchaseDeferred;
    const auto value = static_cast<int32_t>(sourceReason);
    if (value >= 0 && value < static_cast<int32_t>(StoreFailureReason::Unknown))
        return static_cast<PurchaseFailReason>(value);
    return PurchaseFailReason::Unknown;
}

}  // namespace Dozered::Core::Controller
