/*
 * Converts payment records to and from JSON. Reading goes through Text and Flag, which treat a
 * missing or null field as empty or false and throw for a wrong kind. Writing uses ordered JSON,
 * so fields appear in the order of the assignments.
 */
#include "shop/yookassa/PaymentDtos.h"

#include <nlohmann/json.hpp>

#include "shop/yookassa/YooMoneyPurchaseWrapper.h"

namespace QF::YooMoneyPurchaseWrapper {
namespace {

using DtoJson = nlohmann::ordered_json;

// On JSON that is no object, find returns end(), so such a body reads as empty fields instead of
// throwing.
std::string Text(const DtoJson& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return {};
    if (!it->is_string()) throw PaymentRequestException(std::string("\"") + name + "\" is no text");
    return it->get<std::string>();
}

// There is no conversion: the text "true" or the number 1 throws.
bool Flag(const DtoJson& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw PaymentRequestException(std::string("\"") + name + "\" is no boolean");
    return it->get<bool>();
}

}  // namespace

DtoJson ToJson(const PurchaseRequestDto& request) {
    DtoJson json = DtoJson::object();
    // Lists of name and value pairs become nested objects; the amount is written as a JSON number,
    // such as 99.5, not as text.
    json["amount"] = DtoJson{{"value", request.amount.value}, {"currency", request.amount.currency}};
    json["confirmation"] = DtoJson{{"type", request.confirmation.type}, {"return_url", request.confirmation.return_url}};
    json["capture"] = request.capture;
    json["description"] = request.description;
    return json;
}

DtoJson ToJson(const PurchaseStatusResponseDto& response) {
    DtoJson json = DtoJson::object();
    json["id"] = response.id;
    json["status"] = response.status;
    json["paid"] = response.paid;
    json["refundable"] = response.refundable;
    json["test"] = response.test;
    return json;
}

PurchaseResponseDto ReadPurchaseResponseDto(const DtoJson& json) {
    PurchaseResponseDto response;
    response.id = Text(json, "id");
    response.status = Text(json, "status");
    // Read without Text, so a value of another kind is passed over here instead of failing the
    // whole answer.
    if (const auto at = json.find("created_at"); at != json.end() && at->is_string())
        response.created_at = at->get<std::string>();
    // An absent confirmation leaves the optional empty, which differs from a present one whose
    // texts are empty.
    if (const auto at = json.find("confirmation"); at != json.end() && !at->is_null()) {
        if (!at->is_object()) throw PaymentRequestException("\"confirmation\" is no object");
        response.confirmation = PurchaseResponseConfirmationDto{Text(*at, "type"), Text(*at, "confirmation_url")};
    }
    response.test = Flag(json, "test");
    response.paid = Flag(json, "paid");
    response.refundable = Flag(json, "refundable");
    return response;
}

PurchaseStatusResponseDto ReadPurchaseStatusResponseDto(const DtoJson& json) {
    PurchaseStatusResponseDto response;
    response.id = Text(json, "id");
    response.status = Text(json, "status");
    response.paid = Flag(json, "paid");
    response.refundable = Flag(json, "refundable");
    response.test = Flag(json, "test");
    return response;
}

}  // namespace QF::YooMoneyPurchaseWrapper
