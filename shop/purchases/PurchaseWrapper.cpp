/*
 * Drives in-app purchases from the store's initialisation to the game's confirmation of a paid
 * product. TryInitialize hands this object to the store as its listener, and OnInitialized brings
 * back the controller that price lookups and TryStartBuyProduct depend on. A started purchase
 * waits in _pendingTransactions under its product id, where ProcessPurchase, OnPurchaseFailed and
 * OnPurchaseDeferred look it up, fill it in and fire it on OnPurchaseResult. A confirmation given
 * during the report of a delivery becomes the return value of ProcessPurchase, while a later one
 * goes to the controller.
 */
#include "shop/purchases/PurchaseWrapper.h"

#include <nlohmann/json.hpp>

#include "core/context/Configs.h"
#include "core/controller/StateJson.h"
#include "engine/io/BoundedJson.h"
#include "foundation/engine/SafeCallWrapper.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "shop/purchases/PurchaseWrapperExceptions.h"

namespace QF::StorePurchaseWrapper {
namespace {

using Json = nlohmann::json;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;
using namespace Exceptions;
using platform::store::InitializationFailureReason;

// Receipts come from outside the program: bounded before they are read.
constexpr size_t MaxReceiptLength = 64 * 1024;
// The depth limit applies to one parsed text at a time: a payload inside a receipt is a string
// there, so its own nesting is counted from zero when it is parsed in turn.
constexpr int MaxReceiptDepth = 16;

// Checks the size before parsing, so an oversized text costs no parsing work: 65536 bytes pass and
// 65537 throw. Malformed text throws the same std::length_error as text that is too long, so
// callers catch std::exception and tell the cases apart only by the message.
Json ParseBounded(const std::string& text) {
    if (text.size() > MaxReceiptLength) throw std::length_error("the receipt is longer than the allowed 64 KiB");
    engine::JsonReadLimits limits;
    limits.maxBytes = MaxReceiptLength;
    limits.maxDepth = MaxReceiptDepth;
    std::string error;
    auto tree = engine::BoundedJson<Json>::TryParse(text, error, false, limits);
    if (!tree) throw std::length_error("the receipt can't be read: " + error);
    return std::move(*tree);
}

// A missing member, a member that isn't a string and a parent that isn't an object all give an
// empty string, so callers test for emptiness and need no type checks of their own.
std::string TextMember(const Json& json, const char* name) {
    if (!json.is_object()) return {};
    const auto it = json.find(name);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void LogError(const std::string& message) { Log::TraceError(LogTag::IAP, message); }

}  // namespace

PurchaseWrapper::PurchaseWrapper(std::shared_ptr<IPurchaseDataProvider> dataProvider, bool isTestBuild,
                                 std::shared_ptr<platform::store::SimulatedStore> store)
    : _isTestBuild(isTestBuild), _dataProvider(std::move(dataProvider)), _store(std::move(store)) {
    // A missing provider is only logged here and the object is still built; that is why the
    // methods below test _dataProvider again before they use it.
    if (!_dataProvider) LogError("PurchaseWrapper.Create: No purchaseDataProvider");
}

// The store is shared and can outlive this object, so it has to drop its listener before the
// members go away.
PurchaseWrapper::~PurchaseWrapper() {
    if (_store) _store->Detach(*this);
}

// Turns an exception from Initialize into NotReady, which also undoes a state left at Initializing
// and lets a later call try again. True means only that nothing was thrown: without a connection
// Initialize returns normally, and the store's answer may come later through OnInitialized or
// OnInitializeFailed.
bool PurchaseWrapper::TryInitialize() {
    const std::exception_ptr error = QF::Utils::SafeCallWrapper::Call([this] { Initialize(); }, "PurchaseWrapper.SafeInit");
    if (error) _serviceState = IapServiceState::NotReady;
    return !error;
}

void PurchaseWrapper::Initialize() {
    if (!_dataProvider || !_store) throw std::logic_error("PurchaseWrapper: no data provider or store");
    if (!_dataProvider->HasInternetConnection()) {
        LogError("PurchaseWrapper.Initialize: Init failed: no internet connection");
        return;
    }
    // Repeated calls are expected, since CanStartPurchasing, TryStartBuyProduct and
    // TryRestorePurchases each ask for initialisation. A second request while one is running or
    // done must not reach the store.
    if (_serviceState == IapServiceState::Initializing || _serviceState == IapServiceState::Ready) return;
    // Set before the store is called: if the store answers from inside its Initialize,
    // OnInitialized sets Ready, and setting Initializing afterwards would overwrite that.
    _serviceState = IapServiceState::Initializing;
    platform::store::StoreConfiguration configuration;
    configuration.useSimulatedStore = _isTestBuild;
    configuration.deferredPurchaseListener = [this](const Product& product) { OnPurchaseDeferred(product); };
    // Mock billing is the Windows store's test store; the sandbox product file the Amazon store's, on Android.
    configuration.useMockBilling = _isTestBuild && ::Dozered::Context::Configs::IsUWP();
    configuration.consumableProductIds = _dataProvider->GetActiveProductIds();
    configuration.writeSandboxProductFile = _isTestBuild && ::Dozered::Context::Configs::IsAndroid();
    _store->Initialize(*this, std::move(configuration));
}

// The list is swapped out before it runs, so each action runs once, and an action that queues
// another one doesn't change the vector being walked; the new one waits for the next
// initialisation to end. Each action has its own SafeCallWrapper call, so that one that throws
// doesn't stop the rest.
void PurchaseWrapper::InitializationEnded(bool success) {
    std::vector<std::function<void(bool)>> actions;
    actions.swap(_initCompleteActions);
    for (auto& action : actions) QF::Utils::SafeCallWrapper::Call([&] { action(success); }, "PurchaseWrapper.InitComplete");
}

// Keeps plain pointers to the controller and extensions, which this object doesn't own. Both
// pointers and the Ready state are set before the waiting actions run, because an action queued by
// TryRestorePurchases checks them at once.
void PurchaseWrapper::OnInitialized(platform::store::IStoreController& controller,
                                    platform::store::IStoreExtensions& extensions) {
    _controller = &controller;
    _extensions = &extensions;
    _serviceState = IapServiceState::Ready;
    InitializationEnded(true);
}

// Also serves a failed products refresh, which therefore drops the state from Ready to NotReady.
// The controller pointer stays as it was, so prices can still be looked up after such a failure.
// The no-items flag is set before the actions run, and TryRestorePurchases reads it to report that
// there is nothing to restore.
void PurchaseWrapper::OnInitializeFailed(InitializationFailureReason reason, const std::string&) {
    _serviceState = IapServiceState::NotReady;
    _notReadyBecauseNoItems = reason == InitializationFailureReason::NoProductsAvailable;
    if (_dataProvider && _dataProvider->ShouldLogInitException())
        Log::TraceException(InitializationFailedException(platform::store::Name(reason)), true);
    InitializationEnded(false);
}

// Works only from Ready. During the fetch the state is FetchingAdditionalProducts, so IsReady is
// false and TryStartBuyProduct refuses purchases until the success callback sets Ready again.
void PurchaseWrapper::StartProductsRefresh() {
    if (_serviceState != IapServiceState::Ready || !_controller || !_dataProvider) return;
    _serviceState = IapServiceState::FetchingAdditionalProducts;
    // The callbacks may run after this object is destroyed. _alive dies with the object, so an
    // expired weak pointer tells them not to touch this.
    std::weak_ptr<int> alive = _alive;
    _controller->FetchAdditionalProducts(
        _dataProvider->GetActiveProductIds(),
        [this, alive] {
            if (!alive.expired()) _serviceState = IapServiceState::Ready;
        },
        [this, alive](InitializationFailureReason reason, std::string message) {
            if (!alive.expired()) OnInitializeFailed(reason, message);
        });
}

// Returns a copy, so callers hold no pointer into the store's catalogue. The result is empty
// before the first successful initialisation and for an id the controller doesn't know.
std::optional<PurchaseWrapper::Product> PurchaseWrapper::FindProduct(const std::string& productId) const {
    if (!_controller) return std::nullopt;
    const Product* product = _controller->WithID(productId);
    if (!product) return std::nullopt;
    return *product;
}

std::optional<std::string> PurchaseWrapper::GetPrice(const std::string& productId) const {
    const auto product = FindProduct(productId);
    if (!product) return std::nullopt;
    return product->metadata.localizedPriceString;
}

// An unknown product gives 0.0, the same as a product priced at zero; GetPrice tells the two apart
// by returning no value.
double PurchaseWrapper::GetPriceDecimal(const std::string& productId) const {
    const auto product = FindProduct(productId);
    return product ? product->metadata.localizedPrice : 0.0;
}

std::optional<std::string> PurchaseWrapper::GetIsoCurrencyCode(const std::string& productId) const {
    const auto product = FindProduct(productId);
    if (!product) return std::nullopt;
    return product->metadata.isoCurrencyCode;
}

std::string PurchaseWrapper::GetAmazonUserID() const { return _extensions ? _extensions->AmazonUserId() : std::string(); }

// Only queues: an action added when the store is already ready isn't run at once but at the next
// end of an initialisation, with true or false as its outcome. Empty functions are dropped,
// because calling one would throw.
void PurchaseWrapper::AddInitCompleteAction(std::function<void(bool)> action) {
    if (action) _initCompleteActions.push_back(std::move(action));
}

// Returns false even if the initialisation it starts succeeds during the call, so the caller has
// to ask again later.
bool PurchaseWrapper::CanStartPurchasing() {
    if (IsReady()) return true;
    TryInitialize();
    return false;
}

void PurchaseWrapper::TryRestorePurchases(std::function<void(bool)> done) {
    // Wraps the caller's function so that every path below can report an outcome without testing
    // for an empty one. It is copied into the callbacks, which may run after this method has
    // returned.
    auto finish = [done = std::move(done)](bool success) {
        if (done) done(success);
    };
    if (!::Dozered::Context::Configs::IsIos()) {
        LogError("Unsupported platform for manual restore purchase");
        finish(false);
        return;
    }
    if (!_dataProvider || !_dataProvider->HasInternetConnection()) {
        finish(false);
        return;
    }
    if (IsReady() && _extensions) {
        // This callback captures only finish and not this, so it needs no check of _alive.
        _extensions->RestoreTransactions([finish](bool success, const std::string& message) {
            if (!success) LogError("Something went wrong. Restore failed. Message " + message);
            finish(success);
        });
        return;
    }
    // The store offered no products at the last failed initialisation, so there is nothing to
    // restore, and that counts as success.
    if (_notReadyBecauseNoItems) {
        finish(true);
        return;
    }
    std::weak_ptr<int> alive = _alive;
    // Not ready yet: the restore starts over once initialisation ends. The action is queued before
    // TryInitialize, so that a store answering within that call already finds it. A failed
    // initialisation reports false instead of trying again, which keeps this from looping.
    AddInitCompleteAction([this, alive, finish](bool initialized) {
        if (!initialized || alive.expired()) {
            finish(false);
            return;
        }
        TryRestorePurchases(finish);
    });
    TryInitialize();
}

std::shared_ptr<TransactionData> PurchaseWrapper::PendingTransaction(const std::string& productId) const {
    const auto it = _pendingTransactions.find(productId);
    return it == _pendingTransactions.end() ? nullptr : it->second;
}

// True means the purchase was started, not paid; the outcome arrives on OnPurchaseResult. The
// product id is the key for everything that follows, so a purchase name without one is refused
// first.
bool PurchaseWrapper::TryStartBuyProduct(const std::string& purchaseName) {
    const std::string productId = _dataProvider ? _dataProvider->GetProductIdByPurchaseName(purchaseName) : "";
    if (productId.empty()) {
        Log::TraceErrorFormat(LogTag::IAP, "PurchaseWrapper.TryStartBuyProduct: Cannot find product id for '{0}'",
                              purchaseName);
        return false;
    }
    // Starts initialisation for a later attempt, but refuses this one even if the store becomes
    // ready during the call.
    if (_serviceState != IapServiceState::Ready) {
        TryInitialize();
        Log::TraceException(NotInitializedException(), true);
        return false;
    }
    // Only a PENDING record blocks a new purchase. A record that OnPurchaseFailed left in the map
    // as FAILED is replaced by the new one below.
    if (auto existing = PendingTransaction(productId); existing && existing->CurrentState == TransactionState::PENDING) {
        LogError("PurchaseWrapper.TryStartBuyProduct: another transaction with same product id is in progress");
        Log::TraceException(TransactionAlreadyPendingException(productId), true);
        return false;
    }
    auto record = std::make_shared<TransactionData>();
    record->ProductId = productId;
    record->PurchaseName = purchaseName;
    record->CurrentState = TransactionState::PENDING;
    // Answers true without storing the record or calling the store, so this call leaves nothing
    // pending.
    if (_dataProvider->TriggerEmptyPurchase()) return true;
    const auto product = FindProduct(productId);
    if (product && product->availableToPurchase) {
        // The record has to be in the map before the store is called. An answer can come during
        // InitiatePurchase, and OnPurchaseFailed ignores a product that has no record.
        _pendingTransactions[productId] = record;
        _controller->InitiatePurchase(productId);
        return true;
    }
    Log::TraceException(ProductNotFoundException(productId), true);
    return false;
}

// Reads the delivered receipt into the product's record and reports it. Complete lets the store
// finish the transaction and Pending keeps it open there, so Complete is returned only for a
// confirmed purchase or for a delivery without a product id, which could never be matched to a
// record.
PurchaseWrapper::ProcessingResult PurchaseWrapper::ProcessPurchase(const Product& product) {
    const std::string& productId = product.id;
    if (productId.empty()) {
        LogError("PurchaseWrapper.ProcessPurchase: Invalid PurchaseEventArgs (no product id)");
        return ProcessingResult::Complete;
    }

    // A receipt can hold JSON texts inside strings, each parsed separately. For
    // {"Store":"GooglePlay","Payload":"{...}"}, the Payload string is parsed for "signature" and
    // "json", and the "json" string is parsed again for "purchaseState" and "purchaseToken".
    std::string signature, purchaseData, token;
    int purchaseState = 0;
    try {
        const Json receipt = ParseBounded(product.receipt);
        const std::string store = TextMember(receipt, "Store");
        const std::string payloadText = TextMember(receipt, "Payload");
        // The Amazon branch never reads the payload: the transaction id serves as the purchase
        // data, and the signature and token stay empty.
        if (store == "AmazonApps") {
            purchaseData = product.transactionID;
        } else {
            const Json payload = payloadText.empty() ? Json::object() : ParseBounded(payloadText);
            signature = TextMember(payload, "signature");
            purchaseData = TextMember(payload, "json");
            if (store == "GooglePlay") {
                if (purchaseData.empty()) {
                    LogError("PurchaseWrapper.ProcessPurchase: receipt JSON parse error: json is null");
                } else {
                    try {
                        const Json data = ParseBounded(purchaseData);
                        // A text that parses to something other than an object, such as a bare
                        // number, gives the end iterator and is treated like a missing key.
                        const auto state = data.is_object() ? data.find("purchaseState") : data.end();
                        if (state == data.end()) LogError("PurchaseWrapper.ProcessPurchase: Key 'purchaseState' not found");
                        else purchaseState = Dozered::Core::Controller::StateJson::Int32("purchaseState", *state);
                        token = TextMember(data, "purchaseToken");
                        if (!data.is_object() || !data.contains("purchaseToken"))
                            LogError("PurchaseWrapper.ProcessPurchase: Key 'purchaseToken' not found");
                    } catch (const std::exception&) {
                        LogError("PurchaseWrapper.ProcessPurchase: receipt JSON parse error");
                        Log::TraceException(ReceiptParseException(productId, std::current_exception()), true);
                        // Only the values read from the inner text are reset. The signature and
                        // purchase data are still good strings and stay, and state 0 lets the
                        // purchase go on to its report without a token.
                        purchaseState = 0;
                        token.clear();
                    }
                }
            }
        }
    } catch (const std::exception&) {
        Log::TraceException(ReceiptParseException(productId, std::current_exception()), true);
        signature.clear();
        // With no readable structure the raw receipt is passed on instead, but only within the
        // size limit; a longer one becomes empty.
        purchaseData = product.receipt.size() <= MaxReceiptLength ? product.receipt : std::string();
    }

    // There is no record when this run didn't start the purchase, for example when the store
    // delivers again after a restart. It is then rebuilt from the provider's purchase name for the
    // product id.
    std::shared_ptr<TransactionData> record = PendingTransaction(productId);
    if (!record) {
        const std::string name = _dataProvider ? _dataProvider->GetPurchaseNameByProductId(productId) : "";
        if (!name.empty()) {
            record = std::make_shared<TransactionData>();
            record->ProductId = productId;
            record->PurchaseName = name;
            record->CurrentState = TransactionState::PENDING;
            _pendingTransactions[productId] = record;
        }
    }
    if (!record) {
        Log::TraceErrorFormat(LogTag::IAP, "PurchaseWrapper.ProcessPurchase: cannot restore transaction data for '{0}'",
                              productId);
        // Without a purchase name nobody could tell what to grant, so the transaction stays open
        // at the store instead of being finished.
        return ProcessingResult::Pending;
    }

    record->ProductId = productId;
    record->Signature = signature;
    record->Receipt = purchaseData;
    record->GooglePlayPurchaseToken = token;
    record->TransactionId = product.transactionID;

    // A payment still pending at the store: it delivers the purchase again once paid.
    if (purchaseState == 4) return ProcessingResult::Pending;

    // Set before the report, because listeners read it. It also means that a listener may start
    // the same product again, since only a PENDING record blocks that.
    record->CurrentState = TransactionState::COMPLETED;
    const bool confirmed = ReportCompleted(productId, record);
    return confirmed ? ProcessingResult::Complete : ProcessingResult::Pending;
}

// Fires the record and returns whether ConfirmPurchase was called for this product meanwhile. A
// leftover confirmation is erased first, so that an earlier report can't confirm this one. Without
// a confirmation the product moves to _awaitingConfirmation, where a later ConfirmPurchase finds
// it.
bool PurchaseWrapper::ReportCompleted(const std::string& productId, const std::shared_ptr<TransactionData>& record) {
    _reporting.insert(productId);
    _confirmedWhileReporting.erase(productId);
    OnPurchaseResult.Fire(record);
    _reporting.erase(productId);
    // Compares the record as well as the key: a listener may have started the same product again,
    // and that newer record must stay.
    if (auto it = _pendingTransactions.find(productId); it != _pendingTransactions.end() && it->second == record)
        _pendingTransactions.erase(it);
    const bool confirmed = _confirmedWhileReporting.erase(productId) > 0;
    if (!confirmed) _awaitingConfirmation.insert(productId);
    return confirmed;
}

// During a report the confirmation is only noted, and ReportCompleted returns it, which
// ProcessPurchase turns into Complete. Afterwards the controller is told directly. Erasing the
// mark first makes a second confirmation, or one for a product that was never reported, do
// nothing.
void PurchaseWrapper::ConfirmPurchase(const std::string& productId) {
    if (_reporting.count(productId)) {
        _confirmedWhileReporting.insert(productId);
        return;
    }
    if (_awaitingConfirmation.erase(productId) && _controller) _controller->ConfirmPendingPurchase(productId);
}

void PurchaseWrapper::OnPurchaseFailed(const Product& product, StoreFailureReason reason) {
    const std::shared_ptr<TransactionData> record = product.id.empty() ? nullptr : PendingTransaction(product.id);
    if (!record) return;
    record->FailureReason = reason;
    // The earlier payment is still open at the store, so nothing is reported and the record stays
    // in the map. A later delivery picks it up again in ProcessPurchase.
    if (reason == StoreFailureReason::ExistingPurchasePending) {
        record->CurrentState = TransactionState::FAILED;
        return;
    }
    const bool cancelled = reason == StoreFailureReason::UserCancelled;
    record->CurrentState = cancelled ? TransactionState::CANCELLED : TransactionState::FAILED;
    OnPurchaseResult.Fire(record);
    if (auto it = _pendingTransactions.find(product.id); it != _pendingTransactions.end() && it->second == record)
        _pendingTransactions.erase(it);
    // A cancellation is the player's choice and has been reported to the listeners; only real
    // failures are logged as exceptions.
    if (cancelled) return;
    const platform::store::PurchaseFailureDescription description =
        _extensions ? _extensions->LastPurchaseFailureDescription() : platform::store::PurchaseFailureDescription{};
    Log::TraceException(PurchaseFailedException(product.id, platform::store::Name(reason),
                                                _extensions ? _extensions->LastStoreSpecificPurchaseErrorCode() : "",
                                                description.productId,
                                                description.productId.empty() ? "" : platform::store::Name(description.reason),
                                                description.message),
                        true);
}

// Reports the purchase as FAILED with IsDeferred set, so that listeners can tell waiting for
// approval from a real failure. The record is then dropped; if the store delivers the product
// later, ProcessPurchase builds a new one from the product id.
void PurchaseWrapper::OnPurchaseDeferred(const Product& product) {
    if (product.id.empty()) return;
    Log::TraceErrorFormat(LogTag::IAP, "PurchaseWrapper.OnPurchaseDeferred: Product '{0}' purchase is deferred",
                          product.id);
    if (const auto record = PendingTransaction(product.id)) {
        record->CurrentState = TransactionState::FAILED;
        record->IsDeferred = true;
        OnPurchaseResult.Fire(record);
    }
    _pendingTransactions.erase(product.id);
}

// The record stays in the map while the listeners run and is removed only afterwards, and only if
// they haven't put a newer one in its place.
void PurchaseWrapper::FailRecord(const std::shared_ptr<TransactionData>& record) {
    Log::TraceErrorFormat(LogTag::IAP,
                          "PurchaseWrapper.ProcessFailedPurchase: productId = '{0}', receipt = '{1}', signature = "
                          "'{2}', transactionId = '{3}'",
                          record->ProductId, record->Receipt, record->Signature, record->TransactionId);
    record->CurrentState = TransactionState::FAILED;
    record->FailureReason = StoreFailureReason::SignatureInvalid;
    OnPurchaseResult.Fire(record);
    if (auto it = _pendingTransactions.find(record->ProductId); it != _pendingTransactions.end() && it->second == record)
        _pendingTransactions.erase(it);
}

// Reads the validator's summary and reports the record as COMPLETED whatever it says; only
// IsVerified carries the verdict, so listeners have to check it.
void PurchaseWrapper::OnValidationSuccess(const std::shared_ptr<TransactionData>& record, const std::string& response) {
    if (!record) return;
    // A response that can't be read, or lacks its summary, never verifies the
    // transaction: counting it as "nothing unprocessed" would pass any broken answer.
    bool unprocessed = true, processed = false;
    try {
        const Json json = ParseBounded(response);
        const Json* summary = nullptr;
        // The tests run from the outside in, because operator[] on a const nlohmann object has
        // undefined behaviour for a missing key.
        if (json.is_object() && json.contains("data") && json["data"].is_object() &&
            json["data"].contains("transactionSummary"))
            summary = &json["data"]["transactionSummary"];
        if (summary && summary->is_object()) {
            const auto count = summary->find("unprocessedCount");
            unprocessed = count == summary->end() || !count->is_number_integer() || count->get<int64_t>() > 0;
            const auto details = summary->find("transactionDetails");
            if (details != summary->end() && details->is_array() && !details->empty()) {
                const Json& first = details->front();
                processed = first.is_object() && first.contains("transactionResultCode") &&
                            first["transactionResultCode"].is_number_integer() &&
                            first["transactionResultCode"].get<int64_t>() == 100;
            }
        }
    } catch (const std::exception&) {
        Log::TraceException(ReceiptParseException(record->ProductId, std::current_exception()), true);
        unprocessed = true;
        processed = false;
    }
    // A count of 0 verifies the record. A count of 2 does so only if the first detail has result
    // code 100. A response without a summary leaves the starting values, true and false, and stays
    // unverified.
    record->IsVerified = !unprocessed || processed;
    record->CurrentState = TransactionState::COMPLETED;
    ReportCompleted(record->ProductId, record);
}

void PurchaseWrapper::OnValidationFailed(const std::shared_ptr<TransactionData>& record, const std::string& status,
                                         const std::string& reasonCode, const std::string& error) {
    if (!record) return;
    Log::TraceErrorFormat(
        LogTag::IAP, "PurchaseWrapper.OnValidationFailed: Product validation failed (status: {0}, reasonCode: {1}, jsonError: {2})",
        status, reasonCode, error);
    record->IsVerified = false;
    // A record already COMPLETED is reported as completed again, now unverified; any other is
    // turned into a failure.
    if (record->CurrentState == TransactionState::COMPLETED) ReportCompleted(record->ProductId, record);
    else FailRecord(record);
}

}  // namespace QF::StorePurchaseWrapper
