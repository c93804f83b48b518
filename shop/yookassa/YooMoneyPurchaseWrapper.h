#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "engine/async/Task.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/logging/LogCallbacks.h"
#include "shop/yookassa/PaymentDtos.h"
#include "shop/yookassa/TransactionData.h"

namespace QF::YooMoneyPurchaseWrapper {

// What one payment is for.
struct ProductData {
    float Price = 0;  // roubles
    std::string Description;
};

// The game side of the payment client: prices, descriptions and the connection.
class IPurchaseDataProvider {
public:
    virtual ~IPurchaseDataProvider() = default;
    virtual bool ShouldLogInitException() = 0;
    virtual bool TriggerEmptyPurchase() = 0;
    virtual double GetPrice(const std::string& productId) = 0;
    virtual double GetReferencePrice(const std::string& productId) = 0;
    virtual std::optional<ProductData> GetPurchaseData(const std::string& purchaseName) = 0;
    virtual bool HasInternetConnection() = 0;
};

// A payment's state as the service reports it.
struct PaymentState {
    OrderStatus Status = OrderStatus::Pending;
    bool Paid = false;
    std::string Receipt;  // the answer as JSON
};

class ProductNotFoundException : public std::runtime_error {
public:
    explicit ProductNotFoundException(const std::string& id) : std::runtime_error("Product '" + id + "' not found") {}
};

// A failed exchange with the payment service: no answer, an error status or an unreadable body.
class PaymentRequestException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The body of one answer of the service: at most MaxPaymentAnswerBytes, nested
// no deeper than the shared JSON limit, and a JSON object; anything else fails
// with PaymentRequestException.
nlohmann::ordered_json ReadPaymentAnswer(const std::vector<uint8_t>& body);

// The client of the payment service's web API: creates a payment for a purchase,
// hands back its payment page, then asks for its state every 5 s of game time
// until it succeeded or was cancelled, and reports that final state. One payment
// is followed at a time.
class YooMoneyPurchaseWrapper {
public:
    static constexpr float PaymentCheckInterval = 5;
    using PurchaseCompleted = std::function<void(const std::shared_ptr<TransactionData>&)>;

    // `apiBaseUrl` is the service's address without a path; payments live under "/v3/payments".
    YooMoneyPurchaseWrapper(std::shared_ptr<IPurchaseDataProvider> dataProvider, QF::Init::LogCallback logCallback,
                            std::string callbackUrl, std::string apiBaseUrl);
    ~YooMoneyPurchaseWrapper();
    YooMoneyPurchaseWrapper(const YooMoneyPurchaseWrapper&) = delete;
    YooMoneyPurchaseWrapper& operator=(const YooMoneyPurchaseWrapper&) = delete;

    // The key only forms the request credentials; it is kept nowhere else and never logged.
    void Initialize(const std::string& shopId, const std::string& apiKey, PurchaseCompleted onPurchaseCompleted);
    void AddInitCompleteAction(std::function<void()> action);

    // The new payment, followed from now on; none when the answer has no payment page.
    // Fails with the error of the request, or ProductNotFoundException.
    engine::Task<std::shared_ptr<TransactionData>> CreateTransaction(std::string purchaseName);
    // The payment's current state; fails with the request's error. Zero or less: the client's own time-out.
    engine::Task<OrderStatus> GetTransactionStatus(TransactionData transaction, double requestTimeoutSeconds);
    // The same with the paid flag and the answer, which decide a grant.
    engine::Task<PaymentState> GetTransactionState(TransactionData transaction, double requestTimeoutSeconds);
    void TryRestorePurchase(const std::shared_ptr<TransactionData>& transaction, bool markAsDeferred);
    void RemovePendingTransaction();

    bool IsReady() const { return _init; }
    bool HasActiveTransaction() const { return _activeTransaction != nullptr; }
    std::optional<std::string> ActiveTransactionProductId() const;
    const std::string& PaymentEndpoint() const { return _paymentEndpoint; }

private:
    std::shared_ptr<TransactionData> ProcessPurchaseResponse(const std::string& purchaseName,
                                                             const nlohmann::ordered_json& response);
    void StartFollowing(std::shared_ptr<TransactionData> transaction);
    void CheckOrderStatus();
    engine::Task<void> CheckOrderStatusFlow(std::shared_ptr<TransactionData> transaction);
    engine::Task<PurchaseStatusResponseDto> RequestStatus(std::string orderId, std::chrono::milliseconds timeout);
    void Finish(const std::shared_ptr<TransactionData>& transaction);
    void Log(Utils::Logger::LogType type, const std::string& message) const;

    std::shared_ptr<IPurchaseDataProvider> _dataProvider;
    QF::Init::LogCallback _logCallback;
    std::string _callbackUrl;
    std::string _paymentEndpoint;
    bool _init = false;
    std::string _authorizationSignature;
    PurchaseCompleted _onPurchaseCompleted;
    std::shared_ptr<TransactionData> _activeTransaction;
    std::vector<std::function<void()>> _initCompleteActions;
    Utils::AsyncUpdater::IntervalAsyncUpdater _intervalUpdater;
    // The status check in flight; a tick while it runs waits for the next one.
    engine::Task<void> _check;
};

}  // namespace QF::YooMoneyPurchaseWrapper
