#include "platform/store/SimulatedStore.h"

#include <nlohmann/json.hpp>

#include "engine/async/MainThreadDispatcher.h"

namespace platform::store {
SimulatedStore::SimulatedStore(StoreKind kind) : _kind(kind) {}

void SimulatedStore::AddProduct(const std::string& id, const std::string& priceText, double price,
                                const std::string& currency) {
    Product& product = _catalogue[id];
    product.id = id;
    product.availableToPurchase = true;
    product.metadata = {priceText, price, currency};
}

void SimulatedStore::SetAvailable(const std::string& id, bool available) {
    if (Product* product = Find(id)) product->availableToPurchase = available;
}

void SimulatedStore::FailNextInitialization(InitializationFailureReason reason) { _nextInitFailure = reason; }

void SimulatedStore::ScriptNextPurchase(const std::string& productId, Script script) {
    _scripts[productId].push_back(script);
}

Product* SimulatedStore::Find(const std::string& id) {
    const auto it = _catalogue.find(id);
    return it == _catalogue.end() ? nullptr : &it->second;
}

const Product* SimulatedStore::WithID(const std::string& productId) const {
    const auto it = _catalogue.find(productId);
    return it == _catalogue.end() ? nullptr : &it->second;
}

void SimulatedStore::Post(std::function<void(SimulatedStore&)> step) {
    engine::MainThreadDispatcher::Instance().Post([weak = weak_from_this(), step = std::move(step)] {
        if (auto store = weak.lock()) step(*store);
    });
}

void SimulatedStore::Post(void (SimulatedStore::*step)()) {
    Post([step](SimulatedStore& store) { (store.*step)(); });
}

void SimulatedStore::Initialize(IStoreListener& listener, StoreConfiguration configuration) {
    _listener = &listener;
    _configuration = std::move(configuration);
    _initialized = false;
    ++_initializeCount;
    Post(&SimulatedStore::AnswerInitialization);
}

void SimulatedStore::Detach(const IStoreListener& listener) {
    if (_listener != &listener) return;
    _listener = nullptr;
    _initialized = false;
}

void SimulatedStore::AnswerInitialization() {
    if (!_listener) return;
    if (_nextInitFailure) {
        const InitializationFailureReason reason = *_nextInitFailure;
        _nextInitFailure.reset();
        _listener->OnInitializeFailed(reason, "The simulated store refused to start");
        return;
    }
    if (_sellsAnyProduct)
        for (const std::string& id : _configuration.consumableProductIds)
            if (!WithID(id)) AddProduct(id, "", 0, "USD");
    bool anyProduct = false;
    for (const std::string& id : _configuration.consumableProductIds)
        if (const Product* product = WithID(id); product && product->availableToPurchase) anyProduct = true;
    if (!anyProduct) {
        _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "No product is available");
        return;
    }
    _initialized = true;
    _listener->OnInitialized(*this, *this);
    DeliverUnfinished();
}

void SimulatedStore::InitiatePurchase(const std::string& productId) {
    ++_purchasesStarted;
    Transaction transaction{productId, "SIM." + std::to_string(_nextTransaction++), {}, 0};
    auto& scripts = _scripts[productId];
    if (!scripts.empty()) {
        transaction.script = scripts.front();
        scripts.pop_front();
    }
    Post([transaction](SimulatedStore& store) mutable {
        Product* product = store.Find(transaction.productId);
        if (!product || !store._listener) return;
        const Script& script = transaction.script;
        switch (script.outcome) {
            case Outcome::Pay: store.Deliver(transaction); break;
            case Outcome::Cancel:
            case Outcome::Fail: {
                const PurchaseFailureReason reason =
                    script.outcome == Outcome::Cancel ? PurchaseFailureReason::UserCancelled : script.reason;
                store._lastErrorCode = "SIM-" + std::to_string(static_cast<int32_t>(reason));
                store._lastFailure = {transaction.productId, reason, "The simulated store failed the purchase"};
                store._listener->OnPurchaseFailed(*product, reason);
                break;
            }
            case Outcome::Defer:
                store._open[transaction.productId] = transaction;
                if (store._configuration.deferredPurchaseListener) store._configuration.deferredPurchaseListener(*product);
                break;
            case Outcome::PendingAtStore:
                transaction.purchaseState = 4;
                store._open[transaction.productId] = transaction;
                store.Deliver(transaction);
                break;
            case Outcome::Hold: store._open[transaction.productId] = transaction; break;
        }
    });
}

bool SimulatedStore::Settle(const std::string& productId) {
    const auto it = _open.find(productId);
    if (it == _open.end()) return false;
    Transaction transaction = it->second;
    _open.erase(it);
    transaction.purchaseState = 0;
    transaction.script.outcome = Outcome::Pay;
    if (!_initialized || !_listener) {
        _unfinished.push_back(std::move(transaction));  // delivered after the next initialisation
        return true;
    }
    Post([transaction](SimulatedStore& store) { store.Deliver(transaction); });
    return true;
}

void SimulatedStore::Deliver(Transaction transaction) {
    Product* product = Find(transaction.productId);
    if (!product) return;
    if (!_listener || !_initialized) {
        if (transaction.purchaseState == 0) _unfinished.push_back(std::move(transaction));
        return;
    }
    product->transactionID = transaction.transactionId;
    product->receipt = Receipt(transaction);
    const PurchaseProcessingResult result = _listener->ProcessPurchase(*product);
    if (transaction.purchaseState != 0) return;  // still open at the store: Settle pays it
    if (result == PurchaseProcessingResult::Complete)
        ++_finished[transaction.productId];
    else
        _unfinished.push_back(std::move(transaction));
}

void SimulatedStore::DeliverUnfinished() {
    std::vector<Transaction> unfinished;
    unfinished.swap(_unfinished);
    for (Transaction& transaction : unfinished) Deliver(std::move(transaction));
}

void SimulatedStore::ConfirmPendingPurchase(const std::string& productId) {
    for (auto it = _unfinished.begin(); it != _unfinished.end(); ++it)
        if (it->productId == productId) {
            _unfinished.erase(it);
            ++_finished[productId];
            return;
        }
}

int SimulatedStore::Finished(const std::string& productId) const {
    const auto it = _finished.find(productId);
    return it == _finished.end() ? 0 : it->second;
}

void SimulatedStore::FetchAdditionalProducts(const std::vector<std::string>& productIds,
                                             std::function<void()> onSuccess,
                                             std::function<void(InitializationFailureReason, std::string)> onFailure) {
    Post([productIds, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](SimulatedStore& store) {
        for (const std::string& id : productIds)
            if (const Product* product = store.WithID(id); product && product->availableToPurchase) {
                if (onSuccess) onSuccess();
                return;
            }
        if (onFailure) onFailure(InitializationFailureReason::NoProductsAvailable, "No product is available");
    });
}

void SimulatedStore::RestoreTransactions(std::function<void(bool success, std::string message)> callback) {
    Post([callback = std::move(callback)](SimulatedStore& store) {
        store.DeliverUnfinished();
        if (callback) callback(true, "");
    });
}

std::string SimulatedStore::Receipt(const Transaction& transaction) const {
    using Json = nlohmann::ordered_json;
    Json receipt = Json::object();
    switch (_kind) {
        case StoreKind::GooglePlay: {
            Json data = {{"orderId", transaction.transactionId}, {"productId", transaction.productId}};
            if (transaction.script.withPurchaseState) data["purchaseState"] = transaction.purchaseState;
            if (transaction.script.withPurchaseToken) data["purchaseToken"] = "token." + transaction.transactionId;
            receipt["Store"] = "GooglePlay";
            receipt["TransactionID"] = transaction.transactionId;
            receipt["Payload"] = Json{{"json", data.dump()}, {"signature", "sig." + transaction.transactionId}}.dump();
            break;
        }
        case StoreKind::AmazonApps:
            receipt["Store"] = "AmazonApps";
            receipt["TransactionID"] = transaction.transactionId;
            receipt["Payload"] = Json{{"receiptId", transaction.transactionId}}.dump();
            break;
        case StoreKind::AppleAppStore:
            receipt["Store"] = "AppleAppStore";
            receipt["TransactionID"] = transaction.transactionId;
            receipt["Payload"] = "TUlJc2ltdWxhdGVk";  // a base64 receipt, not JSON
            break;
        case StoreKind::WindowsStore:
            receipt["Store"] = "WinRT";
            receipt["TransactionID"] = transaction.transactionId;
            receipt["Payload"] = "<Receipt/>";
            break;
    }
    return receipt.dump();
}

}  // namespace platform::store
