#include <gtest/gtest.h>

#include "adnetwork/remote/epom/EpomResponseSerializer.h"
#include "adnetwork/utils/WebRequestFactory.h"
#include "tests/adnetwork/NativeAdTestSupport.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::Internal::Dto::AdRequestData;
using Quillfern::VelloranAdNetwork::Internal::Dto::AdResponse;
using Quillfern::VelloranAdNetwork::Internal::Dto::ResponseStatus;
using Quillfern::VelloranAdNetwork::Internal::Dto::Epom::EpomResponse;
using Quillfern::VelloranAdNetwork::Internal::Remote::Epom::EpomResponseSerializer;
using Quillfern::VelloranAdNetwork::Internal::Utils::WholeSeconds;

constexpr const char* NativeAd = R"({"type":"native","placementId":42,"title":"Noodle Cart",
  "icons":[{"url":"http://x/icon.png"}],"beacons":[{"type":"impression","url":"http://x/imp"}],
  "images":[{"url":"http://x/static.png"}],"clickUrl":"http://x/click"})";

class NativeAdRequestTest : public NativeAdFixture {
protected:
    struct Result {
        std::shared_ptr<const AdResponse> response;
        std::any payload;
        int calls = 0;
    };

    std::shared_ptr<Result> Send(bool rewarded = false) {
        auto result = std::make_shared<Result>();
        auto data = std::make_shared<const AdRequestData>(
            AdRequestData{rewarded ? "RewardedVideo" : "Interstitial", "level_end", rewarded, {}, NewTimer()});
        remote->requestManager->SendRequest(data, [result](std::shared_ptr<const AdResponse> response, std::any payload) {
            result->response = std::move(response);
            result->payload = std::move(payload);
            ++result->calls;
        });
        return result;
    }

    std::shared_ptr<Result> SendAndWait(bool rewarded = false) {
        auto result = Send(rewarded);
        EXPECT_TRUE(RunUntilWithin([&] { return result->calls > 0; }));
        return result;
    }

    static const EpomResponse* Payload(const Result& result) {
        const auto* parsed = std::any_cast<std::shared_ptr<const EpomResponse>>(&result.payload);
        return parsed ? parsed->get() : nullptr;
    }
};

TEST_F(NativeAdRequestTest, AFailedPreconditionAnswersEmptyAtOnceWithoutARequest) {
    struct Case {
        const char* name;
        std::string platform;
        bool reachable;
        const char* errorName;
        const char* message;
    } cases[] = {
        {"offline", "QA", false, "NoConnection", "invalid internet reachability = 'NotReachable'"},
        {"no app configuration", "Nowhere", true, "NoConfig", "config is not available"},
        {"empty placement key", "NoKeys", true, "NoPlacementKey", "no placement key found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.reachability = c.reachable ? InternetReachability::ReachableViaLocalAreaNetwork
                                       : InternetReachability::NotReachable;
        Setup setup;
        setup.platform = c.platform;
        Build(setup);
        auto result = Send();
        ASSERT_EQ(result->calls, 1);  // before SendRequest returned
        EXPECT_EQ(result->response->Status, ResponseStatus::Empty);
        EXPECT_EQ(result->response->Error->ErrorName, c.errorName);
        EXPECT_EQ(result->response->RequestInfo.Url, "");
        EXPECT_EQ(result->response->AdType, "Interstitial");
        EXPECT_FALSE(result->payload.has_value());
        EXPECT_TRUE(log.Has(c.message));
    }
    Step(3);
    EXPECT_EQ(server.Hits("/ads-api-native"), 0);
}

TEST_F(NativeAdRequestTest, TheQueryCarriesTheTwelveParametersInOrder) {
    server.Set("/ads-api-native", {200, NativeAd});
    Setup setup;
    setup.ip = "203.0.113.7";
    Build(setup);
    Step(1);  // the driver's start detects the advertising id
    auto result = SendAndWait(true);
    ASSERT_EQ(result->response->Status, ResponseStatus::Success);

    const std::string target = server.LastTarget("/ads-api-native");
    std::vector<std::string> names;
    for (size_t at = target.find('?') + 1; at != 0 && at < target.size();) {
        const size_t end = target.find('&', at);
        const std::string pair = target.substr(at, end == std::string::npos ? std::string::npos : end - at);
        names.push_back(pair.substr(0, pair.find('=')));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"key", "clientIp", "clientUa", "tz", "didsha1", "didmd5", "dpidsha1",
                                               "dpidmd5", "model", "devicetype", "clientOs", "apn"}));
    const auto query = server.LastQuery("/ads-api-native");
    auto value = [&](const std::string& name) {
        const auto found = query.find(name);
        return found == query.end() ? std::string("(missing)") : found->second;
    };
    EXPECT_EQ(target.substr(0, target.find('?')), "/ads-api-native");
    EXPECT_EQ(value("key"), "qa_rewarded");
    EXPECT_EQ(value("clientIp"), "203.0.113.7");
    EXPECT_EQ(value("clientUa"), "Hearthmere/1.4.2 com.qf.adnetwork/2.5.0");
    EXPECT_NE(target.find("clientUa=Hearthmere%2F1.4.2%20com.qf.adnetwork%2F2.5.0"), std::string::npos);
    EXPECT_EQ(value("tz"), "5");  // +05:30
    EXPECT_EQ(value("didsha1"), basics->hashUtility->ComputeSHA1("device-1"));
    EXPECT_EQ(value("dpidmd5"), basics->hashUtility->ComputeMD5("player-7"));
    EXPECT_EQ(value("dpidsha1").size(), 40u);
    EXPECT_EQ(value("dpidsha1").find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(value("devicetype"), "1");  // the simulated device is a phone
    EXPECT_EQ(value("apn"), "com.dozered.hearthmere");
    EXPECT_EQ(server.UserAgentOf("/ads-api-native"), "Hearthmere/1.4.2 com.qf.adnetwork/2.5.0");
    EXPECT_EQ(log.exceptions, 0);
    EXPECT_GT(result->response->RequestInfo.RequestTimer->Get("exchange_request_time"), 0.0f);
}

TEST_F(NativeAdRequestTest, WithoutAPublicIpTheRequestGoesOutWithoutItAndSaysSoOnce) {
    server.Set("/ads-api-native", {200, NativeAd});
    Setup setup;
    setup.utcOffsetMinutes = -210;
    Build(setup);
    auto result = SendAndWait();
    EXPECT_EQ(result->response->Status, ResponseStatus::Success);
    const auto query = server.LastQuery("/ads-api-native");
    ASSERT_EQ(query.count("tz") * query.count("dpidsha1") * query.count("key"), 1u);
    EXPECT_EQ(query.count("clientIp"), 0u);
    EXPECT_EQ(query.find("tz")->second, "-3");  // -03:30
    // Before the driver started the advertising id is the empty text's digest.
    EXPECT_EQ(query.find("dpidsha1")->second, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(query.find("key")->second, "qa_interstitial");
    EXPECT_EQ(log.exceptions, 1);
}

TEST_F(NativeAdRequestTest, TheAnswerIsSortedIntoSuccessEmptyOrError) {
    struct Case {
        const char* name;
        LocalAdServer::Answer answer;
        ResponseStatus status;
        const char* errorName;
        bool payload;
        const char* message;
    } cases[] = {
        {"a native ad", {200, NativeAd}, ResponseStatus::Success, "", true, "response is valid"},
        {"an empty body", {200, ""}, ResponseStatus::Empty, "", false, "response is empty"},
        {"null", {200, "null"}, ResponseStatus::Error, "ServerError: 200", false, "response is invalid"},
        {"unreadable", {200, "{\"type\":"}, ResponseStatus::Error, "ServerError: 200", false, "response is invalid"},
        {"a list", {200, "[1,2]"}, ResponseStatus::Error, "ServerError: 200", false, "response is invalid"},
        {"another type", {200, R"({"type":"Native","placementId":1})"}, ResponseStatus::Error, "ServerError: 200", true,
         "response type is not 'native', it is 'Native'"},
        {"too large", {200, R"({"type":"native","title":")" + std::string(300 * 1024, 'a') + "\"}"},
         ResponseStatus::Error, "ServerError: 200", false, "response is invalid"},
        {"a server error", {500, "busy"}, ResponseStatus::Error, "ServerError: 500", false, "protocol error = 500"},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Set("/ads-api-native", c.answer);
        auto result = SendAndWait();
        ASSERT_EQ(result->calls, 1);
        EXPECT_EQ(result->response->Status, c.status);
        EXPECT_EQ(result->response->Error->ErrorName, c.errorName);
        EXPECT_EQ(Payload(*result) != nullptr, c.payload);
        EXPECT_TRUE(log.Has(c.message));
        const bool success = c.status == ResponseStatus::Success;
        EXPECT_EQ(result->response->RequestInfo.Request.empty(), success);
        EXPECT_NE(result->response->RequestInfo.Url.find("/ads-api-native?key=qa_interstitial"), std::string::npos);
        if (c.answer.body.size() < 1000 && !success) {
            EXPECT_EQ(result->response->RequestInfo.Response, c.answer.body);
        }
        EXPECT_LE(result->response->RequestInfo.Response.size(), 256u * 1024 + 3);
    }
}

TEST_F(NativeAdRequestTest, AServerThatNeverAnswersIsAConnectionErrorAfterTheWholeSeconds) {
    server.Set("/ads-api-native", {200, NativeAd, "application/json", 0, true});
    Setup setup;
    setup.timeout = 1.9f;
    Build(setup);
    auto result = SendAndWait();
    EXPECT_EQ(result->response->Status, ResponseStatus::Error);
    EXPECT_EQ(result->response->Error->ErrorName, "ServerError: 0");
    EXPECT_FALSE(result->response->Error->ErrorDetails.empty());
    EXPECT_TRUE(log.Has(LogType::Warning, "connection error, url = '" + server.BaseUrl() + "/ads-api-native?"));

    EXPECT_EQ(WholeSeconds(5.9f), 5);
    EXPECT_EQ(WholeSeconds(0.5f), 0);
    EXPECT_EQ(WholeSeconds(-1.0f), 0);
}

TEST_F(NativeAdRequestTest, ASlowAnswerWithinTheTimeOutStillCounts) {
    server.Set("/ads-api-native", {200, NativeAd, "application/json", 300});
    Build();
    auto result = SendAndWait();
    EXPECT_EQ(result->response->Status, ResponseStatus::Success);
}

TEST_F(NativeAdRequestTest, BeaconsReportWhetherTheServerTookThem) {
    server.Set("/imp", {200, ""});
    server.Set("/click", {302, ""});
    Build();
    std::vector<bool> impressions;
    remote->requestManager->LoadImpressionImage(server.BaseUrl() + "/imp", [&](bool ok) { impressions.push_back(ok); });
    remote->requestManager->LoadImpressionImage(server.BaseUrl() + "/gone", [&](bool ok) { impressions.push_back(ok); });
    remote->requestManager->LoadImpressionImage("http://127.0.0.1:1/imp", [&](bool ok) { impressions.push_back(ok); });
    remote->requestManager->SendClickTrackingRequest(server.BaseUrl() + "/click-gone");
    ASSERT_TRUE(RunUntilWithin([&] { return impressions.size() == 3 && log.Has("OnClickTrackingRequestFinished"); }));
    std::sort(impressions.begin(), impressions.end());
    EXPECT_EQ(impressions, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log.Has(LogType::Error, "OnLoadImpressionImageFinished: protocol error = 404"));
    EXPECT_TRUE(log.Has(LogType::Warning, "OnLoadImpressionImageFinished: connection error, url = 'http://127.0.0.1:1/imp'"));
    EXPECT_TRUE(log.Has(LogType::Error, "OnClickTrackingRequestFinished: protocol error = 404"));
    EXPECT_EQ(server.UserAgentOf("/imp"), "Hearthmere/1.4.2 com.qf.adnetwork/2.5.0");
    EXPECT_EQ(server.UserAgentOf("/click-gone"), "Hearthmere/1.4.2 com.qf.adnetwork/2.5.0");
}

TEST(NativeAdAnswerTest, MembersMatchInAnyCaseAndUnknownOnesAreIgnored) {
    const auto parsed = EpomResponseSerializer::Parse(R"({"TYPE":"native","PLACEMENTID":"17","Title":"Cart",
        "ICONS":[{"URL":"i","WIDTH":64}],"extra":{"deep":[1]},"customization":{"CAMPAIGN_NAME":"spring","ad_id":7},
        "rating":4.5,"bannerId":null,"videos":[]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Type, "native");
    EXPECT_EQ(parsed->PlacementId, 17);
    EXPECT_EQ(parsed->Icons->at(0).Url, "i");
    EXPECT_EQ(parsed->Icons->at(0).Width, 64);
    EXPECT_EQ(parsed->Customization->campaign_name, "spring");
    EXPECT_EQ(parsed->Customization->ad_id, "7");
    EXPECT_FALSE(parsed->Customization->redirect_url);
    EXPECT_FALSE(parsed->Images);
    EXPECT_TRUE(parsed->Videos && parsed->Videos->empty());
    EXPECT_DOUBLE_EQ(parsed->Rating, 4.5);
    EXPECT_FALSE(EpomResponseSerializer::Parse("null"));

    std::string manyIcons = "{\"icons\":[{}";
    for (int i = 1; i < 65; ++i) manyIcons += ",{}";
    manyIcons += "]}";
    for (const std::string& bad : {std::string(R"({"placementId":1.5})"), std::string(R"({"icons":{}})"),
                                   std::string(R"({"placementId":99999999999})"), manyIcons,
                                   std::string(300, '[') + std::string(300, ']')}) {
        EXPECT_THROW(EpomResponseSerializer::Parse(bad), std::runtime_error) << bad.substr(0, 40);
    }
}

}  // namespace
}  // namespace adnetwork_test
