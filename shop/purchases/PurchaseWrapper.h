#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/events/EventBus.h"
#include "platform/store/SimulatedStore.h"
#include "shop/purchases/TransactionData.h"

namespace QF::StorePurchaseWrapper {

// The game's one way to the platform's in-app purchase store: initialises it
// with the game's products, keeps its catalogue, starts purchases, reads each
// receipt into a TransactionData and reports every finished, failed,
// cancelled or deferred transaction on OnPurchaseResult. A paid transaction
// stays unfinished at the store until the game confirms it (ConfirmPurchase),
// during the report or later, so that a purchase the game could not grant is
// delivered again instead of being lost.
class PurchaseWrapper final : public platform::store::IStoreListener {
public:
    using StoreListener = platform::store::IStoreListener;
    using Product = platform::store::Product;
    using ProcessingResult = platform::store::PurchaseProcessingResult;

    // The store is the program's one store (the game hands it down through the purchases' registration).
    PurchaseWrapper(std::shared_ptr<IPurchaseDataProvider> dataProvider, bool isTestBuild,
                    std::shared_ptr<platform::store::SimulatedStore> store);
    ~PurchaseWrapper() override;
    PurchaseWrapper(const PurchaseWrapper&) = delete;
    PurchaseWrapper& operator=(const PurchaseWrapper&) = delete;

    QF::Events::EventBus<std::shared_ptr<TransactionData>> OnPurchaseResult;

    bool IsReady() const { return _serviceState == IapServiceState::Ready; }
    IapServiceState ServiceState() const { return _serviceState; }
    bool TryInitialize();
    void StartProductsRefresh();
    std::optional<std::string> GetPrice(const std::string& productId) const;
    double GetPriceDecimal(const std::string& productId) const;
    std::optional<std::string> GetIsoCurrencyCode(const std::string& productId) const;
    std::string GetAmazonUserID() const;
    bool TryStartBuyProduct(const std::string& purchaseName);
    // Finishes at the store a reported transaction that the game has granted or recorded.
    void ConfirmPurchase(const std::string& productId);

    void AddInitCompleteAction(std::function<void(bool)> action);
    bool CanStartPurchasing();
    // Asks the store to deliver again the transactions of this account (an iOS store only); done gets the outcome.
    void TryRestorePurchases(std::function<void(bool)> done);
    void OnValidationSuccess(const std::shared_ptr<TransactionData>& record, const std::string& response);
    void OnValidationFailed(const std::shared_ptr<TransactionData>& record, const std::string& status,
                            const std::string& reasonCode, const std::string& error);

    // The store's listener.
    void OnInitializeFailed(platform::store::InitializationFailureReason reason, const std::string& message) override;
    ProcessingResult ProcessPurchase(const Product& product) override;
    void OnPurchaseFailed(const Product& product, StoreFailureReason reason) override;
    void OnInitialized(platform::store::IStoreController& controller,
                       platform::store::IStoreExtensions& extensions) override;
    // Google Play's deferred-purchase listener.
    void OnPurchaseDeferred(const Product& product);

    // The transaction of a product between its start and its report; none when there is none.
    std::shared_ptr<TransactionData> PendingTransaction(const std::string& productId) const;

private:
    void Initialize();
    void InitializationEnded(bool success);
    std::optional<Product> FindProduct(const std::string& productId) const;
    // Reports a completed transaction and tells whether the game confirmed it meanwhile.
    bool ReportCompleted(const std::string& productId, const std::shared_ptr<TransactionData>& record);
    void FailRecord(const std::shared_ptr<TransactionData>& record);

    bool _isTestBuild;
    std::shared_ptr<IPurchaseDataProvider> _dataProvider;
    std::shared_ptr<platform::store::SimulatedStore> _store;
    platform::store::IStoreController* _controller = nullptr;
    platform::store::IStoreExtensions* _extensions = nullptr;
    IapServiceState _serviceState = IapServiceState::NotReady;
    bool _notReadyBecauseNoItems = false;
    std::map<std::string, std::shared_ptr<TransactionData>> _pendingTransactions;
    std::vector<std::function<void(bool)>> _initCompleteActions;
    // Products whose delivered transaction the game has not confirmed yet, and
    // those confirmed while their report ran.
    std::set<std::string> _reporting;
    std::set<std::string> _awaitingConfirmation;
    std::set<std::string> _confirmedWhileReporting;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace QF::StorePurchaseWrapper
