/*
 * Creates payments at the payment service and polls the current one until its status is final.
 * CreateTransaction posts the payment, checks the answer and puts it into _activeTransaction; the
 * interval updater then drives CheckOrderStatus, which asks for the status and hands a final
 * result to the completion callback through Finish. There is one such slot, shared by new and
 * restored payments. GetTransactionState is a separate one-off query that leaves the slot and the
 * updater alone. Initialize has to run before CreateTransaction, which otherwise returns null.
 */
#include "shop/yookassa/YooMoneyPurchaseWrapper.h"

#include <cmath>

#include "analytics/client/Guid.h"
#include "engine/async/Promise.h"
#include "engine/net/HttpRequest.h"
#include "foundation/files/EncodingUtils.h"
#include "engine/io/BoundedJson.h"
#include "shop/yookassa/YooMoneyLimits.h"

namespace QF::YooMoneyPurchaseWrapper {
namespace {

using Json = nlohmann::ordered_json;
using Utils::Logger::LogType;

// Waits for the exchange; resumes on the main thread with the finished request.
engine::Promise<std::shared_ptr<engine::HttpRequest>> Exchange(const std::shared_ptr<engine::HttpRequest>& request) {
    engine::Promise<std::shared_ptr<engine::HttpRequest>> done;
    // The callback holds its own copy of the promise, so the exchange can still be resolved after
    // this function has returned.
    request->Send([done](engine::HttpRequest& finished) mutable { done.Resolve(finished.shared_from_this()); });
    return done;
}

}  // namespace

// Defined outside the unnamed namespaces around it, so it has external linkage, unlike the other
// helpers. Each failure is thrown as PaymentRequestException.
Json ReadPaymentAnswer(const std::vector<uint8_t>& body) {
    // The size is checked before parsing, so an oversized answer costs no parsing work.
    if (body.size() > engine::InputLimits::MaxPaymentAnswerBytes)
        throw PaymentRequestException("answer of " + std::to_string(body.size()) + " bytes exceeds the limit");
    std::string error;
    auto parsed = engine::BoundedJson<Json>::TryParse(body, error);
    if (!parsed) throw PaymentRequestException("answer is no JSON: " + error);
    Json json = std::move(*parsed);
    // Valid JSON such as a list or a bare number is refused too, because the response readers
    // expect an object.
    if (!json.is_object()) throw PaymentRequestException("answer is no JSON object");
    return json;
}

namespace {

// A transport error or an error status fails; otherwise the body as ReadPaymentAnswer reads it.
Json ReadAnswer(const engine::HttpRequest& request) {
    if (request.Result() != engine::HttpResult::Success)
        throw PaymentRequestException("request failed with code " + std::to_string(request.StatusCode()) +
                                      (request.Error().empty() ? std::string() : ": " + request.Error()));
    return ReadPaymentAnswer(request.Data());
}

// Payment ids go into the request path: letters, digits, '-' and '_' only.
bool IsSafeOrderId(const std::string& id) {
    // An empty id would address the payments collection instead of one payment.
    if (id.empty() || id.size() > 64) return false;
    // The cast matters: std::isalnum is undefined for negative char values, which bytes above 127
    // can be. Characters such as '/', '?' or '%' would change the request path and are refused.
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// Only a web page is opened for the player.
bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

// The endpoint is built by plain joining, so apiBaseUrl must come without a trailing slash. The
// updater's action captures this, which ties the ticks to the object's address and lifetime.
YooMoneyPurchaseWrapper::YooMoneyPurchaseWrapper(std::shared_ptr<IPurchaseDataProvider> dataProvider,
                                                 QF::Init::LogCallback logCallback, std::string callbackUrl,
                                                 std::string apiBaseUrl)
    : _dataProvider(std::move(dataProvider)),
      _logCallback(std::move(logCallback)),
      _callbackUrl(std::move(callbackUrl)),
      _paymentEndpoint(std::move(apiBaseUrl) + "/v3/payments"),
      _intervalUpdater(QF::Events::Action<>([this] { CheckOrderStatus(); }), PaymentCheckInterval, 0) {}

// Stops the ticks first, as their action calls back into this object.
YooMoneyPurchaseWrapper::~YooMoneyPurchaseWrapper() { _intervalUpdater.Stop(); }

void YooMoneyPurchaseWrapper::Log(LogType type, const std::string& message) const {
    if (_logCallback) _logCallback(type, message);
}

void YooMoneyPurchaseWrapper::Initialize(const std::string& shopId, const std::string& apiKey,
                                         PurchaseCompleted onPurchaseCompleted) {
    // This is the HTTP Basic credential, the Base64 form of "shopId:apiKey". Base64 is reversible,
    // so the value must stay out of the log; the line below names only the shop.
    _authorizationSignature = Utils::Encoding::EncodingUtils::StringToBase64(shopId + ":" + apiKey);
    Log(LogType::Log, "YooMoneyPurchaseWrapper.Initialize: init completed for shop: '" + shopId + "'");
    _onPurchaseCompleted = std::move(onPurchaseCompleted);
    // The list is moved out before the loop, so an action that registers another one does not
    // alter the vector being iterated.
    auto actions = std::move(_initCompleteActions);
    _initCompleteActions.clear();
    for (auto& action : actions)
        if (action) action();
    _init = true;
}

void YooMoneyPurchaseWrapper::AddInitCompleteAction(std::function<void()> action) {
    if (action) _initCompleteActions.push_back(std::move(action));
}

std::optional<std::string> YooMoneyPurchaseWrapper::ActiveTransactionProductId() const {
    if (!_activeTransaction) return std::nullopt;
    // For a payment created here, ProductId holds the purchase name given to CreateTransaction,
    // not a store product id.
    return _activeTransaction->ProductId;
}

// The name is taken by value because the coroutine still needs it after the wait, when a caller's
// string could be gone. Callers must handle two kinds of failure: null when the wrapper is not
// initialized or the answer lacks a usable page or id, and an exception for an unknown product, a
// failed request or an unreadable answer.
engine::Task<std::shared_ptr<TransactionData>> YooMoneyPurchaseWrapper::CreateTransaction(std::string purchaseName) {
    if (!_init) {
        Log(LogType::Error, "YooMoneyPurchaseWrapper.CreateTransaction: wrapper is not ready");
        co_return nullptr;
    }
    Log(LogType::Log, "YooMoneyPurchaseWrapper.CreateTransaction: begin purchasing sequence for '" + purchaseName + "'");

    const std::optional<ProductData> data = _dataProvider ? _dataProvider->GetPurchaseData(purchaseName) : std::nullopt;
    // Written as !(Price > 0) so that NaN is refused along with zero and negative prices; isfinite
    // then catches infinity.
    if (!data || !(data->Price > 0) || !std::isfinite(data->Price)) throw ProductNotFoundException(purchaseName);
    PurchaseRequestDto body;
    // Whole kopecks.
    body.amount = {std::round(static_cast<double>(data->Price) * 100) / 100, "RUB"};
    body.confirmation = {"redirect", _callbackUrl};
    // Asks the service to take the money as soon as the player has paid; no separate capture
    // request is sent by this class.
    body.capture = true;
    body.description = data->Description;
    const std::string text = ToJson(body).dump();

    Log(LogType::Log, "YooMoneyPurchaseWrapper.SendPurchaseRequest: sending purchase request'");
    auto request = engine::HttpRequest::Create(engine::HttpMethod::Post, _paymentEndpoint);
    request->SetHeader("Authorization", "Basic " + _authorizationSignature);
    request->SetHeader("Content-Type", "application/json");
    // A new key per request: the service treats a repeated key as the same payment.
    request->SetHeader("Idempotence-Key", QF::Analytics::Guid::NewGuid().ToString());
    request->SetBody(std::vector<uint8_t>(text.begin(), text.end()));
    request->SetUseHttpContinue(false);
    // Bounded: a creation that never answers ends as a failed purchase instead of holding it.
    request->SetTimeout(YooMoneyLimits::CreateRequestTimeout);
    const auto done = co_await Exchange(request);
    Log(LogType::Log, "YooMoneyPurchaseWrapper.SendPurchaseRequest: purchase response received, code: '" +
                          std::to_string(done->StatusCode()) + "'");
    // The response code is logged before ReadAnswer, which throws on an error status, so failed
    // creations leave their code in the log too.
    co_return ProcessPurchaseResponse(purchaseName, ReadAnswer(*done));
}

std::shared_ptr<TransactionData> YooMoneyPurchaseWrapper::ProcessPurchaseResponse(const std::string& purchaseName,
                                                                                 const Json& response) {
    const PurchaseResponseDto answer = ReadPurchaseResponseDto(response);
    // The confirmation block is optional in the answer; a missing block and an empty address end
    // the same way, with null.
    const std::string url = answer.confirmation ? answer.confirmation->confirmation_url : std::string();
    if (url.empty()) {
        Log(LogType::Error, "YooMoneyPurchaseWrapper.ProcessPurchaseResponse: response don't contains confirmation_url");
        return nullptr;
    }
    auto transaction = std::make_shared<TransactionData>();
    transaction->ProductId = purchaseName;
    transaction->OrderId = answer.id;
    transaction->OrderUrl = url;
    // Checked before following starts, so neither the status requests nor the code that opens the
    // page receives an unusable value from a new payment.
    if (!IsSafeOrderId(transaction->OrderId) || !IsWebAddress(url)) {
        Log(LogType::Error, "YooMoneyPurchaseWrapper.ProcessPurchaseResponse: response has no usable payment id or page");
        return nullptr;
    }
    // A payment whose page was handed out is followed whatever its first status says.
    const std::string& status = answer.status;
    const auto parsed = ParseOrderStatus(status);
    if (!parsed)
        Log(LogType::Warning, "YooMoneyPurchaseWrapper.ProcessPurchaseResponse: unknown status '" + status + "'");
    // An unknown first status becomes Pending, so the regular check decides the outcome later.
    transaction->Status = parsed.value_or(OrderStatus::Pending);
    StartFollowing(transaction);
    return transaction;
}

// Replaces whatever was followed before. An answer still on its way for the earlier payment is
// dropped by the pointer comparison in CheckOrderStatusFlow.
void YooMoneyPurchaseWrapper::StartFollowing(std::shared_ptr<TransactionData> transaction) {
    _activeTransaction = std::move(transaction);
    _intervalUpdater.Start();
}

engine::Task<PurchaseStatusResponseDto> YooMoneyPurchaseWrapper::RequestStatus(
    std::string orderId, std::chrono::milliseconds timeout) {
    // Checked again here because ids also arrive through GetTransactionState and
    // TryRestorePurchase, whose transactions need not have passed ProcessPurchaseResponse.
    if (!IsSafeOrderId(orderId)) throw PaymentRequestException("payment id '" + orderId + "' is not usable");
    auto request = engine::HttpRequest::Create(engine::HttpMethod::Get, _paymentEndpoint + "/" + orderId);
    request->SetHeader("Authorization", "Basic " + _authorizationSignature);
    request->SetHeader("Content-Type", "application/json");
    request->SetTimeout(timeout);
    const auto done = co_await Exchange(request);
    const PurchaseStatusResponseDto answer = ReadPurchaseStatusResponseDto(ReadAnswer(*done));
    co_return answer;
}

// Asks once and throws on any problem, leaving retries to the caller. The caller's time-out is
// capped at an hour and converted to milliseconds: 10 gives 10000, 7200 gives 3600000, and zero or
// less selects StatusRequestTimeout.
engine::Task<PaymentState> YooMoneyPurchaseWrapper::GetTransactionState(TransactionData transaction,
                                                                        double requestTimeoutSeconds) {
    // Without a time-out of the caller's the client's own bound applies: a hung answer never holds a purchase.
    const auto timeout = requestTimeoutSeconds > 0 ? std::chrono::milliseconds(static_cast<int64_t>(
                                                         std::min(requestTimeoutSeconds, 3600.0) * 1000))
                                                   : std::chrono::milliseconds(YooMoneyLimits::StatusRequestTimeout);
    const PurchaseStatusResponseDto answer = co_await RequestStatus(transaction.OrderId, timeout);
    const auto status = ParseOrderStatus(answer.status);
    if (!status) throw PaymentRequestException("unknown payment status '" + answer.status + "'");
    // Keeps the state of one payment from being credited to another.
    if (answer.id != transaction.OrderId) throw PaymentRequestException("answer is about payment '" + answer.id + "'");
    // The receipt is the parsed answer written out again, so it holds the fields ToJson emits
    // rather than the raw body.
    co_return PaymentState{*status, answer.paid, ToJson(answer).dump()};
}

// Drops the paid flag and the receipt. Succeeded alone is not what CheckOrderStatusFlow counts as
// success, so callers that need to know about the money should use GetTransactionState.
engine::Task<OrderStatus> YooMoneyPurchaseWrapper::GetTransactionStatus(TransactionData transaction,
                                                                        double requestTimeoutSeconds) {
    const PaymentState state = co_await GetTransactionState(std::move(transaction), requestTimeoutSeconds);
    co_return state.Status;
}

// Runs on each tick of the interval updater and stops it once no payment is followed.
void YooMoneyPurchaseWrapper::CheckOrderStatus() {
    if (!_activeTransaction) {
        _intervalUpdater.Stop();
        return;
    }
    // One check at a time: a tick while the last answer is awaited waits for the next one.
    if (_check.IsValid() && !_check.IsCompleted()) return;
    // The updater keeps running while offline, so checks resume by themselves at the first tick
    // with a connection.
    if (!_dataProvider || !_dataProvider->HasInternetConnection()) {
        Log(LogType::Log, "YooMoneyPurchaseWrapper.CheckOrderStatus: no internet connection, cancelling request");
        return;
    }
    Log(LogType::Log, "YooMoneyPurchaseWrapper.CheckOrderStatus: request order status");
    _check = CheckOrderStatusFlow(_activeTransaction);
}

// Holds its own reference, so the payment stays alive even if the slot is cleared or refilled
// during the wait. Comparing pointers rather than order ids then tells whether this very object is
// still the followed one.
engine::Task<void> YooMoneyPurchaseWrapper::CheckOrderStatusFlow(std::shared_ptr<TransactionData> transaction) {
    try {
        const PurchaseStatusResponseDto answer = co_await RequestStatus(transaction->OrderId, YooMoneyLimits::StatusRequestTimeout);
        // The payment stopped being followed while its answer was on the way.
        if (_activeTransaction != transaction) co_return;
        // An incomplete answer is not treated as a result: the payment stays followed and the next
        // tick asks again.
        if (answer.id.empty() || answer.status.empty()) {
            Log(LogType::Warning, "YooMoneyPurchaseWrapper.CheckOrderStatus: order id or order status is null");
            co_return;
        }
        if (answer.id != transaction->OrderId)
            throw PaymentRequestException("answer is about payment '" + answer.id + "'");
        const auto status = ParseOrderStatus(answer.status);
        if (!status) throw PaymentRequestException("unknown payment status '" + answer.status + "'");
        // The object is shared with the caller of CreateTransaction, which therefore sees the
        // status change while the payment is still open.
        transaction->Status = *status;
        if (!IsFinal(*status)) co_return;
        Log(LogType::Log, "YooMoneyPurchaseWrapper.CheckOrderStatus: order completed with status '" + answer.status + "'");
        // Stopped before Finish, because the completion callback may start following another
        // payment; stopping afterwards would end the ticks of that new one.
        _intervalUpdater.Stop();
        // Both conditions are needed: Succeeded with paid false, or any other final status, still
        // reaches the callback but with Success false.
        transaction->Success = *status == OrderStatus::Succeeded && answer.paid;
        transaction->Receipt = ToJson(answer).dump();
        Finish(transaction);
    } catch (const std::exception& e) {
        // Only this check ends; the next tick asks again.
        Log(LogType::Error, std::string("YooMoneyPurchaseWrapper.CheckOrderStatus: ") + e.what());
    }
}

// The slot stays occupied during the callback, so ActiveTransactionProductId still answers, while
// TryRestorePurchase called from inside it is refused. Afterwards the slot is cleared only if it
// still holds this payment, which spares one the callback has just started.
void YooMoneyPurchaseWrapper::Finish(const std::shared_ptr<TransactionData>& transaction) {
    if (_onPurchaseCompleted) _onPurchaseCompleted(transaction);
    if (_activeTransaction == transaction) _activeTransaction.reset();
}

// Takes up a payment known from earlier, for instance a stored one. It is silently skipped, apart
// from a log entry, when offline or when another payment is followed; nothing tells the caller,
// who has to try again later.
void YooMoneyPurchaseWrapper::TryRestorePurchase(const std::shared_ptr<TransactionData>& transaction,
                                                 bool markAsDeferred) {
    if (!transaction) return;
    if (!_dataProvider || !_dataProvider->HasInternetConnection()) {
        Log(LogType::Warning, "YooMoneyPurchaseWrapper.TryRestorePurchase: no internet connection");
        return;
    }
    if (_activeTransaction) {
        Log(LogType::Warning, "YooMoneyPurchaseWrapper.TryRestorePurchase: another transaction already processing");
        return;
    }
    // Written to the caller's own object, and before Finish, so the completion callback can
    // already see it.
    transaction->Deferred = markAsDeferred;
    _activeTransaction = transaction;
    Log(LogType::Log, "YooMoneyPurchaseWrapper.TryRestorePurchase: request status for purchase '" +
                          transaction->ProductId + "'");
    // A payment whose stored status is already final is reported at once, inside this call and
    // without a request; its Success and Receipt are passed on as they stand.
    if (IsFinal(transaction->Status))
        Finish(transaction);
    else
        _intervalUpdater.Start();
}

// Only forgets the payment on this side: the service is not told and the completion callback is
// not called. The answer of a check still under way is ignored, since the slot no longer matches.
void YooMoneyPurchaseWrapper::RemovePendingTransaction() {
    if (!_activeTransaction) return;
    Log(LogType::Log, "YooMoneyPurchaseWrapper.RemovePendingTransaction: pending transaction has been removed");
    _intervalUpdater.Stop();
    _activeTransaction.reset();
}

}  // namespace QF::YooMoneyPurchaseWrapper
