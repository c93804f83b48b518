#pragma once

#include <optional>
#include <string>
#include <nlohmann/json_fwd.hpp>

#include "shop/yookassa/OrderStatus.h"

namespace QF::YooMoneyPurchaseWrapper {

// One payment of the payment service, from its creation to its final state. Also
// the saved record of a payment still to be asked about.
class TransactionData {
public:
    std::string ProductId;  // the game's purchase name
    std::string OrderId;    // the service's payment id
    std::string OrderUrl;   // the payment page
    std::optional<std::string> Receipt;  // the final status answer as JSON
    OrderStatus Status = OrderStatus::Pending;
    bool Success = false;  // succeeded and paid
    bool Deferred = false;
};

// The saved form: members named as the fields, the status by member name.
void to_json(nlohmann::ordered_json& json, const TransactionData& data);
// Throws JsonSerializationException for a member of the wrong kind.
void from_json(const nlohmann::ordered_json& json, TransactionData& data);

}  // namespace QF::YooMoneyPurchaseWrapper
