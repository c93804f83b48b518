#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config/codecs/PurchaseFailReason.h"
#include "shop/purchases/TransactionData.h"

namespace Dozered::Core::Controller {

// The result of one purchase, as a back-end reports it.
class UpdatedPurchaseState {
public:
    UpdatedPurchaseState(bool success, PurchaseFailReason failReason,
                         std::shared_ptr<QF::StorePurchaseWrapper::TransactionData> transactionData)
        : IsCompleted(true), IsSuccess(success), FailReason(failReason), TransactionData(std::move(transactionData)) {}

    bool IsCompleted = true;
    bool IsSuccess = false;
    PurchaseFailReason FailReason = PurchaseFailReason::Unknown;
    std::shared_ptr<QF::StorePurchaseWrapper::TransactionData> TransactionData;
};

// A purchase back-end: the store, or a payment service.
class IIapController {
public:
    using PurchaseStateChanged = std::function<void(const UpdatedPurchaseState&)>;
    using StartResult = std::pair<bool, PurchaseFailReason>;

    virtual ~IIapController() = default;
    virtual bool IsReady() const = 0;
    virtual void Init(std::shared_ptr<QF::StorePurchaseWrapper::IPurchaseDataProvider> purchaseDataProvider,
                      PurchaseStateChanged purchaseStateChangedCallback) = 0;
    virtual void DeInit() = 0;
    virtual std::optional<std::string> GetPrice(const std::string& storeProductId) const = 0;
    virtual std::optional<std::string> GetIsoCurrencyCode(const std::string& storeProductId) const = 0;
    virtual void TryRestartWrapper() = 0;
    virtual void StartProductsRefresh() = 0;
    virtual StartResult StartPurchase(const std::string& fullProductId, const std::string& inGamePurchaseName,
                                      bool simulateFailPurchase) = 0;
    // Tells the back-end that the game has granted (or recorded) a reported
    // purchase, so that it may finish the transaction; until then the store
    // keeps delivering it.
    virtual void CompleteTransaction(const QF::StorePurchaseWrapper::TransactionData& transaction) = 0;
    // The class name, for the debug menu.
    virtual std::string Name() const = 0;
};

}  // namespace Dozered::Core::Controller
