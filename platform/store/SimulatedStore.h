#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreService.h"

namespace platform::store {

// Which store the simulated device has; it sets the receipt format.
enum class StoreKind { GooglePlay, AmazonApps, AppleAppStore, WindowsStore };

// The store stand-in. It answers on the main thread, a frame after it was
// asked, as the store service does; it keeps the paid transactions that the
// listener did not finish and delivers them again after the next
// initialisation, so a purchase survives a restart of the game (the program
// builds one store and hands it to every game state's purchases). Tests
// script what the next purchase does and what initialisation answers.
class SimulatedStore : public IStoreController, public IStoreExtensions,
                       public std::enable_shared_from_this<SimulatedStore> {
public:
    // What happens to a purchase once it was started.
    enum class Outcome {
        Pay,              // paid: delivered to ProcessPurchase
        Cancel,           // the player cancelled: OnPurchaseFailed(UserCancelled)
        Fail,             // OnPurchaseFailed(reason)
        Defer,            // Google Play deferred payment: the deferred listener; Settle pays it later
        PendingAtStore,   // Google Play "purchaseState" 4: delivered as pending; Settle pays it later
        Hold,             // no answer until Settle (the player is still in the store's dialog)
    };
    struct Script {
        Outcome outcome = Outcome::Pay;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
        // Receipt details a store may leave out.
        bool withPurchaseToken = true;
        bool withPurchaseState = true;
    };

    explicit SimulatedStore(StoreKind kind = StoreKind::GooglePlay);

    // The catalogue: products the store sells, whatever ids the game asks for.
    void AddProduct(const std::string& id, const std::string& priceText, double price, const std::string& currency);
    void SetAvailable(const std::string& id, bool available);
    // Products asked for at initialisation that the catalogue lacks are sold too,
    // without a price text (in US dollars); the program's store does this.
    void SellAnyProduct(bool value) { _sellsAnyProduct = value; }
    // The next initialisation fails with the reason (once).
    void FailNextInitialization(InitializationFailureReason reason);
    // Scripts the next purchase of a product; unscripted purchases are paid.
    void ScriptNextPurchase(const std::string& productId, Script script);
    // A held, deferred or pending payment of the product goes through now; false
    // when the product has none open (a purchase opens a frame after it starts).
    bool Settle(const std::string& productId);

    // The service's entry point: answers the listener in the next frame.
    void Initialize(IStoreListener& listener, StoreConfiguration configuration);
    // The listener goes away: nothing reaches it from now on.
    void Detach(const IStoreListener& listener);

    // IStoreController
    const Product* WithID(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void FetchAdditionalProducts(const std::vector<std::string>& productIds, std::function<void()> onSuccess,
                                 std::function<void(InitializationFailureReason, std::string)> onFailure) override;

    // IStoreExtensions
    std::string AmazonUserId() const override { return _initialized ? "amzn1.account.simulated" : ""; }
    std::string LastStoreSpecificPurchaseErrorCode() const override { return _lastErrorCode; }
    PurchaseFailureDescription LastPurchaseFailureDescription() const override { return _lastFailure; }
    void RestoreTransactions(std::function<void(bool success, std::string message)> callback) override;

    // What tests look at.
    const StoreConfiguration& LastConfiguration() const { return _configuration; }
    int InitializeCount() const { return _initializeCount; }
    int PurchasesStarted() const { return _purchasesStarted; }
    // Transactions finished by the game (answered complete or confirmed), by product.
    int Finished(const std::string& productId) const;
    // Paid transactions the game has not finished.
    size_t UnfinishedCount() const { return _unfinished.size(); }

private:
    struct Transaction {
        std::string productId;
        std::string transactionId;
        Script script;
        int purchaseState = 0;
    };

    void Post(void (SimulatedStore::*step)());
    void Post(std::function<void(SimulatedStore&)> step);
    void AnswerInitialization();
    void Deliver(Transaction transaction);
    void DeliverUnfinished();
    std::string Receipt(const Transaction& transaction) const;
    Product* Find(const std::string& id);

    StoreKind _kind;
    std::map<std::string, Product> _catalogue;
    std::map<std::string, std::deque<Script>> _scripts;
    std::optional<InitializationFailureReason> _nextInitFailure;
    IStoreListener* _listener = nullptr;
    StoreConfiguration _configuration;
    bool _initialized = false;
    bool _sellsAnyProduct = false;
    int _initializeCount = 0;
    int _purchasesStarted = 0;
    int _nextTransaction = 1;
    // Started, not yet paid (held, deferred, pending at the store), by product.
    std::map<std::string, Transaction> _open;
    // Paid and delivered, not finished by the listener.
    std::vector<Transaction> _unfinished;
    std::map<std::string, int> _finished;
    std::string _lastErrorCode;
    PurchaseFailureDescription _lastFailure;
};

}  // namespace platform::store
