/*
 * Pins the JSON form of the payment records in both directions. Records built in code are dumped
 * and compared as whole strings, so a renamed, reordered or extra key fails the test. Responses
 * are parsed from literal text and checked member by member, including absent keys and values of
 * the wrong type.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "shop/yookassa/PaymentDtos.h"
#include "shop/yookassa/YooMoneyPurchaseWrapper.h"

namespace {

using namespace QF::YooMoneyPurchaseWrapper;
using Json = nlohmann::ordered_json;

TEST(PaymentDtos, TheCreateRequestWritesItsFieldsInOrder) {
    PurchaseRequestDto request;
    request.amount = {149.5, "RUB"};
    request.confirmation = {"redirect", "hearthmere://paid"};
    request.capture = true;
    request.description = "Coins";
    EXPECT_EQ(ToJson(request).dump(),
              R"({"amount":{"value":149.5,"currency":"RUB"},"confirmation":{"type":"redirect","return_url":)"
              R"("hearthmere://paid"},"capture":true,"description":"Coins"})");
}

TEST(PaymentDtos, ResponsesAreReadByFieldNameAndUnknownFieldsIgnored) {
    // The amount here carries its value as text, unlike the number the request writes, and the
    // read has to get through it.
    const PurchaseResponseDto created = ReadPurchaseResponseDto(Json::parse(
        R"({"id":"p-1","status":"pending","created_at":"2024-06-01T10:00:00.000Z","amount":{"value":"1.00"},)"
        R"("confirmation":{"type":"redirect","confirmation_url":"https://pay.example/p-1"},"test":true,"paid":false})"));
    EXPECT_EQ(created.id, "p-1");
    EXPECT_EQ(created.status, "pending");
    EXPECT_EQ(created.created_at, "2024-06-01T10:00:00.000Z");
    // ASSERT rather than EXPECT: the next check dereferences the optional.
    ASSERT_TRUE(created.confirmation);
    EXPECT_EQ(created.confirmation->confirmation_url, "https://pay.example/p-1");
    EXPECT_TRUE(created.test);
    EXPECT_FALSE(created.refundable);  // missing: its default
    EXPECT_FALSE(ReadPurchaseResponseDto(Json::parse(R"({"id":"p-2"})")).confirmation);

    // The receipt is the status record written back with its five fields in order.
    const PurchaseStatusResponseDto status = ReadPurchaseStatusResponseDto(
        Json::parse(R"({"test":false,"paid":true,"id":"p-1","status":"succeeded","refundable":true,"extra":1})"));
    EXPECT_EQ(ToJson(status).dump(), R"({"id":"p-1","status":"succeeded","paid":true,"refundable":true,"test":false})");

    // Each text has a known key with the wrong JSON type. The failure must arrive as
    // PaymentRequestException, not as the JSON library's own exception.
    for (const char* bad : {R"({"id":5})", R"({"paid":"yes"})", R"({"confirmation":"https://x"})"})
        EXPECT_THROW(ReadPurchaseResponseDto(Json::parse(bad)), PaymentRequestException) << bad;
}

}  // namespace
