/*
 * Turns payment records into their saved JSON form and back, and maps the service's status text to
 * OrderStatus. Loading is lenient about missing members, which fall back to defaults.
 */
#include "shop/yookassa/TransactionData.h"

#include <cctype>

#include "core/controller/StateJson.h"

namespace QF::YooMoneyPurchaseWrapper {

namespace J = Dozered::Core::Controller::StateJson;

// Both sides are lowered before comparing: "waiting_for_capture" becomes "waitingforcapture", and
// so does the member name WaitingForCapture.
std::optional<OrderStatus> ParseOrderStatus(std::string_view text) {
    std::string folded;
    // The cast matters because tolower is undefined for negative char values.
    for (const char c : text)
        if (c != '_') folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& member : QF::Utils::Enums::Describe<OrderStatus>().Members) {
        std::string name;
        for (const char c : member.Name) name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        if (name == folded) return member.Value;
    }
    return std::nullopt;
}

void to_json(nlohmann::ordered_json& json, const TransactionData& data) {
    json = nlohmann::ordered_json::object();
    json["ProductId"] = data.ProductId;
    json["OrderId"] = data.OrderId;
    json["OrderUrl"] = data.OrderUrl;
    // Null keeps "no receipt" distinct from an empty receipt text.
    json["Receipt"] = data.Receipt ? nlohmann::ordered_json(*data.Receipt) : nlohmann::ordered_json(nullptr);
    json["Status"] = J::EnumText(data.Status);
    json["Success"] = data.Success;
    json["Deferred"] = data.Deferred;
}

void from_json(const nlohmann::ordered_json& json, TransactionData& data) {
    if (!json.is_object()) J::WrongType("YooMoneyPendingTransactions", json, "an object");
    // Resetting first keeps values of a reused object from surviving where the JSON lacks a
    // member.
    data = TransactionData();
    data.ProductId = J::ReadText(json, "ProductId").value_or("");
    data.OrderId = J::ReadText(json, "OrderId").value_or("");
    data.OrderUrl = J::ReadText(json, "OrderUrl").value_or("");
    data.Receipt = J::ReadText(json, "Receipt");
    // A status that is missing or cannot be matched leaves the payment Pending.
    if (const auto* status = J::Find(json, "Status"))
        data.Status = J::TryEnum<OrderStatus>("Status", *status).value_or(OrderStatus::Pending);
    data.Success = J::ReadBool(json, "Success").value_or(false);
    data.Deferred = J::ReadBool(json, "Deferred").value_or(false);
}

}  // namespace QF::YooMoneyPurchaseWrapper
