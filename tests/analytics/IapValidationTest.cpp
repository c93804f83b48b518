/*
 * Sends purchase receipts to a local HTTP server through the validation client and checks both the
 * verdict and what gets reported. A test sets the server's status and body first, then Validate()
 * posts one request and pumps until the callback has answered. The server handler keeps the
 * request for later checks. Every failure ends in a false verdict, and the kinds of failure differ
 * in the exception or message they leave.
 */
#include "analytics/client/AnalyticsExceptions.h"

#include <nlohmann/json.hpp>
#include "analytics/client/IapValidationClient.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace analytics_test {
namespace {

using Custom::IapValidationClient;
using Json = nlohmann::ordered_json;

struct ValidationCase {
    const char* name;
    int status;
    std::string body;
    bool expected;
};

class IapValidationTest : public AnalyticsFixture, public ::testing::WithParamInterface<ValidationCase> {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        server.Server().Post("/InApp/Validate", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The handler runs on a server thread, so the captured request is written under
                // the fixture's lock.
                std::lock_guard lock(mutex);
                requestBody = request.body;
                contentType = request.get_header_value("Content-Type");
            }
            response.status = answerStatus;
            response.set_content(answerBody, "application/json");
        });
        // The server must be running before the settings are made, as they take its base address.
        server.Start();
        settings = MakeAnalyticsSettings(server.BaseUrl());
        client = std::make_unique<IapValidationClient>(*settings);
    }
    void TearDown() override {
        client.reset();
        AnalyticsFixture::TearDown();
    }

    // Returns the verdict, or an empty optional if the pump gives up. An empty optional equals
    // neither true nor false, so a missing answer cannot pass for a refusal.
    std::optional<bool> Validate() {
        std::optional<bool> outcome;
        client->ValidateRevenue("hearthmere", "gems_1", "the-receipt", "the-signature",
                                {{"device_platform", "Android_Amazon"}, {"store", "amazon"}, {"amazon_user_id", "amz-7"}},
                                [&outcome](bool valid) { outcome = valid; });
        EXPECT_TRUE(PumpUntil([&] { return outcome.has_value(); }));
        return outcome;
    }

    testkit::LocalHttpServer server;
    int answerStatus = 200;
    std::string answerBody;
    std::string requestBody;
    std::string contentType;
    std::unique_ptr<IapValidationClient> client;
};

TEST_P(IapValidationTest, TheAnswerDecidesTheOutcome) {
    answerStatus = GetParam().status;
    answerBody = GetParam().body;
    EXPECT_EQ(Validate(), GetParam().expected);
}

// The first case shows that letter case matters neither in the key nor in the value. ServerError
// carries a valid verdict with status 500 and must still be refused: the status outranks the body.
INSTANTIATE_TEST_SUITE_P(
    Answers, IapValidationTest,
    ::testing::Values(ValidationCase{"ValidInCapitals", 200, R"({"result":"VALID"})", true},
                      ValidationCase{"Invalid", 200, R"({"Result":"invalid","Error":"fake"})", false},
                      ValidationCase{"ServerError", 500, R"({"Result":"valid"})", false},
                      ValidationCase{"NotJson", 200, "<html>oops</html>", false},
                      ValidationCase{"NoResult", 200, R"({"Error":"x"})", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the plain tests a suite apart from the parameterised one. They set the answer themselves
// and must not call GetParam(), which has no value here.
class IapValidationRequestTest : public IapValidationTest {};

TEST_F(IapValidationRequestTest, TheRequestCarriesAppProductAndUserProperties) {
    answerBody = R"({"Result":"valid"})";
    ASSERT_EQ(Validate(), true);
    Json body = Json::parse(requestBody);
    EXPECT_EQ(contentType, "application/json");
    EXPECT_EQ(body["appId"], "hearthmere");
    EXPECT_EQ(body["eventProperties"], (Json{{"productId", "gems_1"}, {"receipt", "the-receipt"}, {"signature", "the-signature"}}));
    EXPECT_EQ(body["userProperties"],
              (Json{{"device_platform", "Android_Amazon"}, {"store", "amazon"}, {"amazon_user_id", "amz-7"}}));
    EXPECT_EQ(ExceptionsOf<AnalyticsException>(), 0);
}

TEST_F(IapValidationRequestTest, FailuresAreReportedByKind) {
    answerBody = R"({"Result":"invalid","Error":"fake"})";
    ASSERT_EQ(Validate(), false);
    // A clear "invalid" is a normal answer, not a failure, so nothing is reported.
    EXPECT_EQ(ExceptionsOf<AnalyticsException>(), 0);

    answerBody = R"({"Result":"Error","Error":"store down"})";
    ASSERT_EQ(Validate(), false);
    EXPECT_TRUE(ReportedWith("error happens during validation for product 'gems_1': store down"));

    answerStatus = 500;
    ASSERT_EQ(Validate(), false);
    EXPECT_EQ(ExceptionsOf<ProtocolIapValidationException>(), 1);

    answerStatus = 200;
    answerBody = "not json";
    // Reports pile up over the test, so the count is taken just before the call and compared with
    // one more.
    std::size_t before = exceptions.size();
    ASSERT_EQ(Validate(), false);
    EXPECT_EQ(exceptions.size(), before + 1);
}

TEST_F(IapValidationRequestTest, AnUnreachableServiceIsAConnectionFailure) {
    // With the server stopped the request cannot connect; the reachability set next is what the
    // log message repeats.
    server.Stop();
    reachability = engine::NetworkReachability::NotReachable;
    ASSERT_EQ(Validate(), false);
    EXPECT_EQ(ExceptionsOf<ConnectionIapValidationException>(), 1);
    EXPECT_TRUE(Logged("isConnectedRightNow = False"));
}

}  // namespace
}  // namespace analytics_test
