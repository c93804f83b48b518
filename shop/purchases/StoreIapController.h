#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "foundation/events/Delegate.h"
#include "shop/purchases/IIapController.h"
#include "shop/purchases/PurchaseWrapper.h"

namespace Dozered::Core::Controller {

// The purchase back-end of the platform store, through the purchase wrapper.
// Builds that are not production builds never ask the store: their purchases
// succeed (or fail, by the debug switch) 3 s of game time after the start.
class StoreIapController final : public IIapController {
public:
    static constexpr double SimulatedPurchaseSeconds = 3.0;

    // Buys from the program's store.
    explicit StoreIapController(std::shared_ptr<platform::store::SimulatedStore> store);
    ~StoreIapController() override;

    bool IsReady() const override { return _wrapper && _wrapper->IsReady(); }
    void Init(std::shared_ptr<QF::StorePurchaseWrapper::IPurchaseDataProvider> provider,
              PurchaseStateChanged callback) override;
    void DeInit() override;
    std::optional<std::string> GetPrice(const std::string& id) const override;
    std::optional<std::string> GetIsoCurrencyCode(const std::string& id) const override;
    void TryRestartWrapper() override;
    void StartProductsRefresh() override;
    StartResult StartPurchase(const std::string& fullProductId, const std::string& inGamePurchaseName,
                              bool simulateFailPurchase) override;
    void CompleteTransaction(const QF::StorePurchaseWrapper::TransactionData& transaction) override;
    std::string Name() const override { return "StoreIapController"; }

    std::string AmazonUserId() const { return _wrapper ? _wrapper->GetAmazonUserID() : std::string(); }
    QF::StorePurchaseWrapper::PurchaseWrapper* Wrapper() const { return _wrapper.get(); }

    // Passes a store record on as a purchase result; nothing for an empty record or without callback.
    static void ReportStoreResult(const std::shared_ptr<QF::StorePurchaseWrapper::TransactionData>& data,
                                  const PurchaseStateChanged& callback);
    static PurchaseFailReason ConvertFailureReason(QF::StorePurchaseWrapper::StoreFailureReason sourceReason,
                                                   bool isDeferred);

private:
    engine::Task<void> QaProcessPurchase(std::string fullProductId, bool simulateFailedPurchase);
    void OnPurchaseStatusChanged(const std::shared_ptr<QF::StorePurchaseWrapper::TransactionData>& data);

    std::shared_ptr<platform::store::SimulatedStore> _store;
    std::unique_ptr<QF::StorePurchaseWrapper::PurchaseWrapper> _wrapper;
    PurchaseStateChanged _purchaseStateChangedCallback;
    QF::Events::Action<std::shared_ptr<QF::StorePurchaseWrapper::TransactionData>> _onResult;
    std::vector<engine::Task<void>> _qaPurchases;
};

}  // namespace Dozered::Core::Controller
