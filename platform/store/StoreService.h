#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::store {

// The in-app purchase store service as the game's purchase wrapper sees it:
// initialised once with a product list and a listener, it keeps a catalogue
// with prices and currency codes, sells products, and delivers every paid
// transaction to the listener until the listener finishes it.

enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};

enum class InitializationFailureReason : int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

constexpr const char* Name(PurchaseFailureReason reason) {
    constexpr const char* names[] = {"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                     "SignatureInvalid",      "UserCancelled",           "PaymentDeclined",
                                     "DuplicateTransaction",  "Unknown"};
    const auto at = static_cast<int32_t>(reason);
    return at >= 0 && at < 8 ? names[at] : "Unknown";
}

constexpr const char* Name(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

// What the listener tells the store about a delivered transaction: finished, or
// to be kept and delivered again until ConfirmPendingPurchase.
enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };

struct ProductMetadata {
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
};

struct Product {
    std::string id;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    // The last transaction of the product, while one is being delivered.
    std::string transactionID;
    std::string receipt;
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    // The catalogue entry of a product id; none when the store has no such product.
    virtual const Product* WithID(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes a transaction the listener kept pending.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    virtual void FetchAdditionalProducts(const std::vector<std::string>& productIds, std::function<void()> onSuccess,
                                         std::function<void(InitializationFailureReason, std::string)> onFailure) = 0;
};

// The store-specific extensions.
class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;
    virtual std::string AmazonUserId() const = 0;
    virtual std::string LastStoreSpecificPurchaseErrorCode() const = 0;
    virtual PurchaseFailureDescription LastPurchaseFailureDescription() const = 0;
    virtual void RestoreTransactions(std::function<void(bool success, std::string message)> callback) = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
};

// What the game asks of the store at initialisation.
struct StoreConfiguration {
    std::vector<std::string> consumableProductIds;
    // Google Play: a purchase whose payment the store deferred.
    std::function<void(const Product&)> deferredPurchaseListener;
    // Test builds: the store's own simulated purchase flow, mock billing, a sandbox product file.
    bool useSimulatedStore = false;
    bool useMockBilling = false;
    bool writeSandboxProductFile = false;
};

}  // namespace platform::store
