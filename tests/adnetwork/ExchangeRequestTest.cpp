/*
 * Checks both directions of the exchange's JSON traffic: the regional URL a request is meant for,
 * the content of the serialized bid request, and which bid responses can be read. The request
 * tests build the exchange, take a request from its factory, serialize it and parse the text back,
 * so they judge the written JSON and not the records behind it. The country comes from the shared
 * geo object, which a test may change between two calls. The response test needs no exchange and
 * feeds hand-made strings straight to the serializer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "adnetwork/remote/brellix/BrellixSerializers.h"
#include "engine/io/InputLimits.h"
#include "tests/adnetwork/ExchangeTestSupport.h"

namespace adnetwork_test {
namespace {

using namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix;
using Json = nlohmann::ordered_json;

// BuildExchange has to run before the helpers here, since they reach through basics and exchange.
// The tests keep parsed requests as const values, on which operator[] must not be used with a
// missing key, so absence is checked with contains.
class ExchangeRequestTest : public ExchangeFixture {
protected:
    // A fresh detector over the test's country, as a second process would have.
    std::unique_ptr<EndpointManager> Endpoints() {
        // The detector shares the geo object, so it sees later changes of geo->code, but a region
        // it has settled on belongs to this one manager. The hosts differ by region, so comparing
        // the URL is enough to tell which region was chosen.
        return std::make_unique<EndpointManager>(basics->commonSettings, basics->networkSettings, basics->configProvider,
                                                 std::make_shared<RegionDetector>(basics->commonSettings, geo),
                                                 EndpointFactory({{EndpointRegion::Europe, "https://eu.test"},
                                                                  {EndpointRegion::America, "https://us.test"},
                                                                  {EndpointRegion::Asia, "https://ap.test"}}));
    }
    Json Rewarded() {
        return Json::parse(BrellixRequestSerializer::Serialize(exchange->dtoFactory->CreateRewardedBidRequest("bonus")));
    }
    Json Interstitial() {
        return Json::parse(
            BrellixRequestSerializer::Serialize(exchange->dtoFactory->CreateInterstitialBidRequest("level_end")));
    }
};

TEST_F(ExchangeRequestTest, TheCountryChoosesTheRegionalEndpoint) {
    BuildExchange();
    // Pins the size of the table, because the ten codes below are just a sample and would not
    // notice a lost row.
    EXPECT_EQ(RegionMapping::CountryCodeToRegion().size(), 248u);
    struct Case {
        const char* country;
        const char* url;
        // True for codes the table does not know, which fall back to Europe. The lookup takes the
        // code as it stands: the two-letter "DE" and the lower-case "usa" are both unknown.
        bool warned;
    } cases[] = {
        {"DEU", "https://eu.test/exch-7", false}, {"USA", "https://us.test/exch-7", false},
        {"GRL", "https://us.test/exch-7", false}, {"JPN", "https://ap.test/exch-7", false},
        {"ZAF", "https://ap.test/exch-7", false}, {"AUS", "https://ap.test/exch-7", false},
        {"TUR", "https://ap.test/exch-7", false}, {"ATA", "https://eu.test/exch-7", true},
        {"DE", "https://eu.test/exch-7", true},   {"usa", "https://eu.test/exch-7", true},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so a warning from an earlier country cannot satisfy or spoil the
        // check of this one.
        log.lines.clear();
        geo->code = c.country;
        // A new manager per row is needed because a known region is kept; with a shared one the
        // first row, DEU, would decide the URL for the rest.
        EXPECT_EQ(Endpoints()->CreateRequestUrl(), c.url) << c.country;
        EXPECT_EQ(log.Has(LogType::Warning, std::string("unknown country code = '") + c.country + "'"), c.warned)
            << c.country;
    }
}

TEST_F(ExchangeRequestTest, AnUnknownOrMissingCountryIsAskedAgainAndAKnownOneIsKept) {
    BuildExchange();
    // One manager lives through the whole test, so its memory is what is examined. No country and
    // ATA both give the Europe host without settling anything, JPN settles Asia, and the later
    // change to USA has no effect.
    auto endpoints = Endpoints();
    log.lines.clear();
    EXPECT_EQ(endpoints->CreateRequestUrl(), "https://eu.test/exch-7");
    EXPECT_TRUE(log.lines.empty());  // no country yet: no line
    geo->code = "ATA";
    EXPECT_EQ(endpoints->CreateRequestUrl(), "https://eu.test/exch-7");
    EXPECT_EQ(log.Count("unknown country code = 'ATA'"), 1);
    EXPECT_EQ(endpoints->CreateRequestUrl(), "https://eu.test/exch-7");
    EXPECT_EQ(log.Count("unknown country code = 'ATA'"), 2);  // looked up again
    geo->code = "JPN";
    EXPECT_EQ(endpoints->CreateRequestUrl(), "https://ap.test/exch-7");
    EXPECT_TRUE(log.Has("endpoint region = Asia detected from country code = 'JPN'"));
    geo->code = "USA";
    EXPECT_EQ(endpoints->CreateRequestUrl(), "https://ap.test/exch-7");  // kept
}

TEST_F(ExchangeRequestTest, WithoutAnAppConfigurationTheRequestUrlIsEmpty) {
    Setup setup;
    setup.configText = std::string(R"({"Apps": {}})");
    BuildExchange(setup);
    // The country is known, so the empty URL can come only from the missing app entry and not from
    // an unknown region.
    geo->code = "DEU";
    EXPECT_EQ(Endpoints()->CreateRequestUrl(), "");
    EXPECT_TRUE(log.Has(LogType::Error, "Quillfern.EndpointManager.CreateRequestUrl: no config provided for platform 'QA'"));
}

TEST_F(ExchangeRequestTest, TheRewardedRequestHasOneUnskippableRewardedVideo) {
    Setup setup;
    setup.ip = "203.0.113.9";
    // Handed over as a function and written to the request as "test": 1. The interstitial test
    // leaves it unset and expects 0.
    setup.testMode = [] { return true; };
    BuildExchange(setup);
    geo->code = "DEU";
    const Json request = Rewarded();
    // Stops the test on a wrong count, because the next line indexes into the array.
    ASSERT_EQ(request["imp"].size(), 1u);
    const Json& imp = request["imp"][0];
    EXPECT_EQ(imp["id"], "video");
    EXPECT_FALSE(imp.contains("banner"));
    EXPECT_EQ(imp["instl"], 1);
    EXPECT_EQ(imp["secure"], 1);
    const Json& video = imp["video"];
    // The skip flag and the rewarded mark go in opposite directions: 0 and 1 here, 1 and 0 in the
    // interstitial request.
    EXPECT_EQ(video["skip"], 0);
    EXPECT_EQ(video["ext"], Json({{"rewarded", 1}}));
    EXPECT_EQ(video["mimes"], Json::array({"video/mp4"}));
    // Lists are compared whole and in order, so an added, lost or moved entry fails the test.
    EXPECT_EQ(video["protocols"], Json::array({2, 3, 5, 6}));
    EXPECT_EQ(video["w"], 1920);
    EXPECT_EQ(video["h"], 1080);
    EXPECT_EQ(video["placement"], 5);
    EXPECT_EQ(video["linearity"], 1);
    EXPECT_EQ(video["boxingallowed"], 1);
    EXPECT_EQ(video["playbackmethod"], Json::array({1}));
    EXPECT_EQ(video["pos"], 7);
    EXPECT_EQ(video["api"], Json::array({2}));
    EXPECT_EQ(request["app"], Json({{"id", "bonus"}, {"bundle", "com.dozered.hearthmere.qa"}, {"privacypolicy", 0}, {"paid", 0}}));
    EXPECT_EQ(request["device"]["ip"], "203.0.113.9");
    EXPECT_EQ(request["device"]["geo"]["country"], "DEU");
    EXPECT_EQ(request["device"]["ua"], basics->userAgentProvider->UserAgent());
    // Compared with what the detectors report and not with constants, so the test holds on
    // whichever machine runs it.
    EXPECT_EQ(request["device"]["devicetype"], static_cast<int>(basics->deviceDetector->DeviceType()));
    EXPECT_EQ(request["device"]["model"], basics->deviceDetector->Model());
    EXPECT_EQ(request["device"]["lmt"], basics->userDetector->IsAdvertisingTrackingLimited() ? 1 : 0);
    // Both places must carry the same identifier.
    EXPECT_EQ(request["user"]["id"], request["device"]["ifa"]);
    EXPECT_EQ(request["test"], 1);
    EXPECT_EQ(request["at"], 1);
    EXPECT_EQ(request["tmax"], 2000);
    EXPECT_EQ(request["cur"], Json::array({"USD"}));
    EXPECT_EQ(request["source"], Json({{"fd", 0}}));
    EXPECT_EQ(request["id"].get<std::string>().size(), 36u);
    // The id cannot be compared with a fixed text, since a second request gets a new one; the test
    // settles for its length and for the two being different.
    EXPECT_NE(Rewarded()["id"], request["id"]);
}

TEST_F(ExchangeRequestTest, TheInterstitialRequestHasABannerAndASkippableVideo) {
    BuildExchange();
    const Json request = Interstitial();
    // The interstitial offers both kinds in one request, banner first and video second, and the
    // checks below rely on that order.
    ASSERT_EQ(request["imp"].size(), 2u);
    const Json& banner = request["imp"][0];
    EXPECT_EQ(banner["id"], "banner");
    EXPECT_FALSE(banner.contains("video"));
    // The size sits in the format entry, while the banner's own "w" below stays 0.
    EXPECT_EQ(banner["banner"]["format"], Json::parse(R"([{"w":1920,"h":1080,"wratio":0,"hratio":0,"wmin":0}])"));
    EXPECT_EQ(banner["banner"]["mimes"], Json::array({"jpg", "jpeg", "png"}));
    EXPECT_EQ(banner["banner"]["api"], Json::array({3, 5, 6}));
    EXPECT_EQ(banner["banner"]["w"], 0);  // unfilled numbers are written
    // An unset text member is left out, unlike the unset number above, which is written as 0.
    EXPECT_FALSE(banner["banner"].contains("id"));
    EXPECT_EQ(banner["instl"], 1);
    const Json& video = request["imp"][1];
    EXPECT_EQ(video["id"], "video");
    EXPECT_EQ(video["video"]["skip"], 1);
    EXPECT_EQ(video["video"]["ext"]["rewarded"], 0);
    EXPECT_EQ(request["test"], 0);
    EXPECT_EQ(request["app"]["id"], "level_end");
}

TEST_F(ExchangeRequestTest, PortraitAndSquareScreensAskForUprightCreatives) {
    // The square screen is the boundary case: width has to be greater than height for landscape,
    // so 800 by 800 counts as upright. The size asked for is 1080 by 1920 for both screens and
    // does not follow their real pixels.
    for (auto [width, height] : {std::pair{720.0f, 1280.0f}, std::pair{800.0f, 800.0f}}) {
        BuildExchange(Setup(), width, height);
        const Json request = Interstitial();
        EXPECT_EQ(request["imp"][0]["banner"]["format"][0]["w"], 1080) << width;
        EXPECT_EQ(request["imp"][0]["banner"]["format"][0]["h"], 1920) << width;
        EXPECT_EQ(request["imp"][1]["video"]["w"], 1080) << width;
        EXPECT_EQ(request["imp"][1]["video"]["h"], 1920) << width;
    }
}

TEST_F(ExchangeRequestTest, UnknownFactsAreLeftOutAndUnfilledNumbersWrittenAsZero) {
    Setup setup;
    // Neither an app entry nor an IP address nor a country is given. They end differently: the
    // bundle and "ip" are left out, while the country is written as an empty text.
    setup.configText = std::string(R"({"Apps": {}})");
    BuildExchange(setup);
    const Json request = Rewarded();
    EXPECT_FALSE(request["device"].contains("ip"));
    EXPECT_EQ(request["device"]["geo"]["country"], "");
    // A missing app entry costs only the bundle and one logged error; the request is still built.
    EXPECT_EQ(request["app"], Json({{"id", "bonus"}, {"privacypolicy", 0}, {"paid", 0}}));
    EXPECT_TRUE(log.Has(LogType::Error, "Quillfern.DtoFactory.CreateApp: no config provided for platform 'QA'"));
    const Json& imp = request["imp"][0];
    // The parser keeps 0.0 as a float and 0 as an integer, and the two compare equal. This check
    // is therefore what proves that the number was written with its fraction.
    EXPECT_TRUE(imp["bidfloor"].is_number_float());
    EXPECT_EQ(imp["bidfloor"], 0.0);
    EXPECT_TRUE(imp["bidfloorcur"].is_number_float());
    EXPECT_EQ(imp["exp"], 0);
    for (const char* absent : {"metric", "audio", "native", "pmp", "tagid", "iframebuster", "displaymanager"})
        EXPECT_FALSE(imp.contains(absent)) << absent;
    for (const char* absent : {"regs", "wseat", "bseat", "wlang", "bcat", "badv", "bapp"})
        EXPECT_FALSE(request.contains(absent)) << absent;
    EXPECT_EQ(request["allimps"], 0);
    EXPECT_TRUE(request["device"]["pxratio"].is_number_float());
    EXPECT_EQ(request["device"]["geo"]["lat"], 0.0);
    // The members keep the records' order.
    std::vector<std::string> keys;
    // The Json alias is the ordered variant, so the walk follows the text. The default nlohmann
    // type sorts its keys and would hide a changed order.
    for (auto it = request.begin(); it != request.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "imp", "app", "device", "user", "test", "at", "tmax", "allimps",
                                               "cur", "source"}));
    EXPECT_NE(BrellixRequestSerializer::Serialize(exchange->dtoFactory->CreateRewardedBidRequest("x")).find("\n  \"imp\""),
              std::string::npos);  // indented
}

TEST(BidResponseReadingTest, AMemberOfTheWrongShapeMakesTheWholeResponseUnreadable) {
    RecordedLog log;
    BrellixResponseSerializer serializer(log.Settings());
    // Wraps one extra member in a response that is otherwise readable, so a row differs from
    // "plain" in that member alone. The member text must end with a comma, because "ext" follows
    // it directly.
    auto bid = [](const std::string& member) {
        return R"({"id":"r1","seatbid":[{"bid":[{"id":"b1","impid":"video","price":1.5,)" + member +
               R"("ext":{"clickUrl":"c","renderUrl":"r","creativeFormat":4}}]}]})";
    };
    // The rows show where the reader is lenient and where it is not. A "w" given as the text "320"
    // is accepted but 3.5 is refused; "api" must be a list, and may hold text; "cat" must be a
    // text and not a list. A single bad member refuses the response and not just its bid.
    struct Case {
        const char* name;
        std::string json;
        bool parses;
    } cases[] = {
        {"plain", bid(""), true},
        {"cat text", bid(R"("cat":"IAB1",)"), true},
        {"cat list", bid(R"("cat":["IAB1"],)"), false},
        {"attr list", bid(R"("attr":[1,2],)"), false},
        {"api list", bid(R"("api":["3"],)"), true},
        {"api number", bid(R"("api":3,)"), false},
        {"w text of digits", bid(R"("w":"320",)"), true},
        {"w fraction", bid(R"("w":3.5,)"), false},
        {"nbr fraction", R"({"nbr":2.5})", false},
        {"ext list", R"({"seatbid":[{"bid":[{"ext":[]}]}]})", false},
        {"no json", "<html>", false},
        {"too deep", std::string(100, '[') + std::string(100, ']'), false},
        {"too many seats", "{\"seatbid\":[" + [] {
             // Joins 65 empty seats with commas. An empty seat is readable in itself, so the
             // number of seats is the only fault.
             std::string seats;
             for (int i = 0; i < 65; ++i) seats += std::string(i ? "," : "") + "{}";
             return seats;
         }() + "]}", false},
        {"too long", "{\"id\":\"" + std::string(engine::InputLimits::MaxBidResponseBytes, 'x') + "\"}", false},
    };
    // The size rows carry text that is well formed as JSON, so the limits have to refuse it. In
    // "too long" the filler alone is as long as the limit, and the text around it takes the whole
    // over.
    for (const auto& c : cases) {
        // Declared inside the loop, so a value read in an earlier row cannot make a refused row
        // look filled.
        std::optional<Quillfern::VelloranAdNetwork::Internal::Dto::OpenRTB::Response::BidResponse> parsed;
        EXPECT_EQ(serializer.TryDeserialize(c.json, parsed), c.parses) << c.name;
        EXPECT_EQ(parsed.has_value(), c.parses) << c.name;
    }
    std::optional<Quillfern::VelloranAdNetwork::Internal::Dto::OpenRTB::Response::BidResponse> parsed;
    ASSERT_TRUE(serializer.TryDeserialize(bid(R"("adid":"cr-1","cid":"camp-2",)"), parsed));
    const auto& read = parsed->seatbid->front().bid->front();
    EXPECT_EQ(read.adid, "cr-1");
    EXPECT_EQ(read.cid, "camp-2");
    EXPECT_EQ(read.price, 1.5);
    EXPECT_EQ(read.ext->creativeFormat, Quillfern::VelloranAdNetwork::Internal::Dto::OpenRTB::Response::CreativeFormat::VideoAd);
    // The last text was read without fault, so this line stems from the refused rows above; the
    // log is not cleared in this test.
    EXPECT_TRUE(log.Has(LogType::Error, "Quillfern.BrellixResponseSerializer.TryDeserialize: invalid response format:"));
}

}  // namespace
}  // namespace adnetwork_test
