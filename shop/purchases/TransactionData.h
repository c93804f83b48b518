#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/StoreService.h"

namespace QF::StorePurchaseWrapper {

enum class IapServiceState : int32_t { NotReady = 0, Initializing = 1, Ready = 2, FetchingAdditionalProducts = 3 };

enum class TransactionState : int32_t { NONE = 0, PENDING = 1, COMPLETED = 2, FAILED = 3, CANCELLED = 4 };

using StoreFailureReason = platform::store::PurchaseFailureReason;

// One store transaction, from its start (or restoration) to its report.
class TransactionData {
public:
    std::string ProductId;
    std::string PurchaseName;
    std::string Signature;
    std::string Receipt;
    std::string GooglePlayPurchaseToken;
    std::string TransactionId;
    TransactionState CurrentState = TransactionState::NONE;
    StoreFailureReason FailureReason = StoreFailureReason::Unknown;
    bool IsDeferred = false;
    // The store's own receipt counts as verified until a receipt validation refuses it.
    bool IsVerified = true;
};

// What the wrapper asks of the game.
class IPurchaseDataProvider {
public:
    virtual ~IPurchaseDataProvider() = default;
    virtual bool ShouldLogInitException() = 0;
    virtual bool TriggerEmptyPurchase() = 0;
    virtual std::string GetFullProductId(const std::string& shortProductId) = 0;
    virtual std::vector<std::string> GetActiveProductIds() = 0;
    virtual std::string GetProductIdByPurchaseName(const std::string& name) = 0;
    virtual std::string GetPurchaseNameByProductId(const std::string& productId) = 0;
    virtual bool HasInternetConnection() = 0;
};

}  // namespace QF::StorePurchaseWrapper
