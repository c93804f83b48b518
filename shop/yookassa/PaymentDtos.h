#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace QF::YooMoneyPurchaseWrapper {

// The payment service's request and response bodies, written and read like plain
// records: the JSON names are the field names, in this order.

struct PurchaseRequestAmountDto {
    double value = 0;
    std::string currency;
};

struct PurchaseRequestConfirmationDto {
    std::string type;
    std::string return_url;
};

struct PurchaseRequestDto {
    PurchaseRequestAmountDto amount;
    PurchaseRequestConfirmationDto confirmation;
    bool capture = false;
    std::string description;
};

struct PurchaseResponseConfirmationDto {
    std::string type;
    std::string confirmation_url;
};

struct PurchaseResponseDto {
    std::string id;
    std::string status;
    std::string created_at;  // not used
    std::optional<PurchaseResponseConfirmationDto> confirmation;
    bool test = false;
    bool paid = false;
    bool refundable = false;
};

struct PurchaseStatusResponseDto {
    std::string id;
    std::string status;
    bool paid = false;
    bool refundable = false;
    bool test = false;
};

nlohmann::ordered_json ToJson(const PurchaseRequestDto& request);
nlohmann::ordered_json ToJson(const PurchaseStatusResponseDto& response);
// Fields not listed are ignored; a missing or null one keeps its default; one of
// another kind fails with PaymentRequestException.
PurchaseResponseDto ReadPurchaseResponseDto(const nlohmann::ordered_json& json);
PurchaseStatusResponseDto ReadPurchaseStatusResponseDto(const nlohmann::ordered_json& json);

}  // namespace QF::YooMoneyPurchaseWrapper
