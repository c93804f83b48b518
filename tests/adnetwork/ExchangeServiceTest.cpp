/*
 * Runs the whole ad request against a local test server: the exchange is asked, a bid is chosen,
 * its video document is read or its picture loaded, the app's metadata and icon are fetched, and
 * the outcome is an ad or a close reason. SetUp publishes working pictures and metadata, and a
 * test then replaces the piece it wants to break. Most tests call BuildExchange first and then
 * Request, which publishes the exchange's answer and starts the request. Server hits, headers and
 * bodies, together with the recorded log, show how far a request came. The small text builders at
 * the top serve the parser test as well as the service tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/io/InputLimits.h"
#include "foundation/util/SystemLanguageFactory.h"
#include "tests/adnetwork/ExchangeTestSupport.h"

namespace adnetwork_test {
namespace {

using Quillfern::AdCommon::CloseReason;
using Quillfern::VelloranAdNetwork::AdData;
using Quillfern::VelloranAdNetwork::Internal::Dto::AdRequest;
using Quillfern::VelloranAdNetwork::Internal::Dto::CompleteAdResponse;
using Quillfern::VelloranAdNetwork::Internal::Vast::VastParser;
using Quillfern::VelloranAdNetwork::Internal::Vast::VastVideoData;

// The kind names both the opening and the closing tag, so a "Wrapper" document is still
// well-formed XML and differs in its layout alone.
std::string Vast(const std::string& creatives, const std::string& kind = "InLine") {
    return "<VAST version=\"3.0\"><Ad id=\"1\"><" + kind + "><Creatives>" + creatives + "</Creatives></" + kind +
           "></Ad></VAST>";
}
// Takes any number of media elements joined as text, which lets a caller build a creative with
// none, one or two.
std::string Creative(const std::string& mediaFiles) {
    return "<Creative><Linear><Duration>00:00:08</Duration><MediaFiles>" + mediaFiles +
           "</MediaFiles></Linear></Creative>";
}
// The text goes in unescaped, so a caller must escape ampersands itself and can also pass CDATA or
// an entity reference as real markup.
std::string Media(const std::string& text) {
    return "<MediaFile delivery=\"progressive\" type=\"video/mp4\" width=\"1920\" height=\"1080\">" + text + "</MediaFile>";
}

TEST(VastParserTest, OnlyOneInlineCreativeWithOneAbsoluteMediaFileIsRead) {
    RecordedLog log;
    VastParser parser(log.Settings());
    // The "&amp;" must come back as "&" while "%20" stays as it is: the XML escaping is undone,
    // the URL encoding is not.
    const std::string url = "https://cdn.example/ad/clip_1080.mp4?x=1&amp;y=%20";
    // The rows separate three kinds of refusal. A wrong node count is reported with the number
    // found; a creative inside Wrapper counts as 0, since only those under InLine are taken. An
    // address must be absolute and have a host, and it is not trimmed, so line breaks around it
    // refuse it. Text that is malformed, empty, too long or uses its own entity ends in the
    // general error.
    struct Case {
        const char* name;
        std::string adm;
        const char* expected;  // nullptr: refused
        const char* message;
    } cases[] = {
        {"inline", Vast(Creative(Media(url))), "https://cdn.example/ad/clip_1080.mp4?x=1&y=%20", "MediaFile node found"},
        {"cdata", Vast(Creative(Media("<![CDATA[https://cdn.example/a.mp4]]>"))), "https://cdn.example/a.mp4", ""},
        {"wrapper", Vast(Creative(Media(url)), "Wrapper"), nullptr, "invalid Creative nodes count = 0"},
        {"two creatives", Vast(Creative(Media(url)) + Creative(Media(url))), nullptr, "invalid Creative nodes count = 2"},
        {"two sizes", Vast(Creative(Media(url) + Media(url))), nullptr, "invalid MediaFile nodes count = 2"},
        {"no media", Vast(Creative("")), nullptr, "invalid MediaFile nodes count = 0"},
        {"spaces kept", Vast(Creative(Media("\n  https://cdn.example/a.mp4\n"))), nullptr, "invalid URL in MediaFile"},
        {"relative", Vast(Creative(Media("/a.mp4"))), nullptr, "invalid URL in MediaFile"},
        {"no host", Vast(Creative(Media("https:///a.mp4"))), nullptr, "invalid URL in MediaFile"},
        {"malformed", "<VAST><Ad>", nullptr, "unexpected error on VAST content"},
        {"empty", "", nullptr, "unexpected error on VAST content"},
        {"entity", "<!DOCTYPE VAST [<!ENTITY a \"aaaa\">]>" + Vast(Creative(Media("&a;"))), nullptr,
         "unexpected error on VAST content"},
        {"too long", Vast(Creative(Media(url))) + std::string(engine::InputLimits::MaxVastDocumentBytes, ' '), nullptr,
         "unexpected error on VAST content"},
    };
    for (const auto& c : cases) {
        // Without this, a message left by an earlier row could satisfy the check of a later one.
        log.lines.clear();
        VastVideoData data;
        const bool parsed = parser.TryParse(c.adm, data);
        EXPECT_EQ(parsed, c.expected != nullptr) << c.name;
        if (c.expected) {
            EXPECT_EQ(data.Url, c.expected) << c.name;
        }
        EXPECT_TRUE(log.Has(c.message)) << c.name;
    }
    // Clearing the lines does not reset this counter, so it adds up over the rows.
    EXPECT_GE(log.exceptions, 1);
}

class ExchangeServiceTest : public ExchangeFixture {
protected:
    // The path on the Europe host. With no country set the region falls back to Europe, so
    // requests arrive here unless a test sets geo->code.
    static constexpr const char* AdPath = "/eu/exch-7";

    // The base setup runs first, then the default files are published on the server. The icon lies
    // below Cdn because the metadata names it by a relative path, while the banner is addressed by
    // a full URL in the bid.
    void SetUp() override {
        ExchangeFixture::SetUp();
        server.Set("/banner.png", {200, Png(640, 360), "image/png"});
        server.Set(std::string(Cdn) + "/icons/noodle.png", {200, Png(96, 96), "image/png"});
        SetMetadata(MetadataText());
    }

    // Replaces the document published before, so a test can change it between two requests, or
    // pass a status such as 404 to make the download fail.
    void SetMetadata(const std::string& text, int status = 200) {
        server.Set(std::string(Cdn) + "/appMetadata.json", {status, text});
    }
    // Three creatives for three paths: "cr-1" has a complete app, the app of "cr-icon" names an
    // icon that is not published, and "cr-noapp" points to an app that is not listed. The extra
    // text lands inside the Creatives array after the last entry, so it must begin with a comma.
    static std::string MetadataText(const std::string& extraCreative = "") {
        return R"({"Apps": {"noodle": {"AppIcon": "icons/noodle.png", "AppName": "Noodle Cart",
                     "AppDescription": "Slurp!", "RedirectUrl": "https://store.example/noodle",
                     "LocalizedAppTitles": {"Klingon": "Qagh"}},
                   "broken": {"AppIcon": "icons/missing.png", "AppName": "Broken"}},
                   "Creatives": [{"CompanyId": "camp-2", "CreativeId": "cr-1", "CustomCreativeId": "custom-9", "AppId": "noodle"},
                                 {"CompanyId": "camp-2", "CreativeId": "cr-icon", "AppId": "broken"},
                                 {"CompanyId": "camp-2", "CreativeId": "cr-noapp", "AppId": "nowhere"})" +
               extraCreative + "]}";
    }

    std::string VideoAdm() const {
        return Vast(Creative(Media(server.BaseUrl() + "/clip.mp4")));
    }
    // One bid; members replace or add to the defaults of a video bid.
    std::string VideoBid(const std::string& id = "b-video", const std::string& impid = "video",
                         const std::string& ext = "", const std::string& creative = "cr-1") const {
        nlohmann::ordered_json bid = {{"id", id},   {"impid", impid}, {"price", 0.8}, {"adid", creative},
                              {"cid", "camp-2"}, {"adm", VideoAdm()},
                              {"ext", {{"clickUrl", server.BaseUrl() + "/click"}, {"renderUrl", server.BaseUrl() + "/render"},
                                       {"creativeFormat", 4}}}};
        // Merges by key, so {"clickUrl":""} blanks one member and leaves the other two alone. A
        // null is stored as a null and does not remove the member, which is how a case sends an
        // empty renderUrl.
        if (!ext.empty()) bid["ext"].update(nlohmann::ordered_json::parse(ext));
        return bid.dump();
    }
    // Overrides the format 4 with 2 and adds the picture, but still carries the video document.
    // The ad must therefore follow the creative format and ignore that document.
    std::string BannerBid(const std::string& id = "b-banner") const {
        return VideoBid(id, "banner", R"({"creativeFormat":2,"imageUrl":")" + server.BaseUrl() + "/banner.png\"}");
    }
    // Puts the comma-separated bids into a single seat. The extra text stands before "seatbid" and
    // must end with a comma.
    static std::string Answer(const std::string& bids, const std::string& extra = "") {
        return R"({"id":"resp-1",)" + extra + R"("seatbid":[{"bid":[)" + bids + "]}]}";
    }

    std::shared_ptr<ServiceOutcome> Request(const std::optional<std::string>& answer, bool rewarded = false,
                                            int status = 200) {
        // Without an answer the server is left as it is, for tests that publish at another path or
        // expect that nothing is sent.
        if (answer) server.Set(AdPath, {status, *answer});
        return Process(*exchange->serviceManager, rewarded);
    }
};

TEST_F(ExchangeServiceTest, AVideoBidBecomesACompleteAdWithTheAdvertisedAppsMetadata) {
    BuildExchange();
    auto outcome = Request(Answer(VideoBid()), true);
    // An assertion, because the reference taken below would otherwise be bound to an empty result.
    ASSERT_TRUE(outcome->ad);
    const auto& ad = *outcome->ad;
    EXPECT_EQ(ad.AdType, "RewardedVideo");
    EXPECT_TRUE(ad.IsRewardedAd);
    EXPECT_EQ(ad.PlacementName, "level_end");
    ASSERT_TRUE(ad.AdUnit.VideoAd);
    EXPECT_EQ(ad.AdUnit.VideoAd->VideoUrl, server.BaseUrl() + "/clip.mp4");
    // The ad carries the address of the video and not the loaded clip; the hit count at the end of
    // the test confirms that the file was not fetched.
    EXPECT_FALSE(ad.AdUnit.VideoAd->VideoClip);
    EXPECT_FALSE(ad.AdUnit.StaticAd);
    // The end card is present even though the bid names no picture for it; its sprite and its URL
    // are then empty.
    ASSERT_TRUE(ad.AdUnit.EndCard);
    EXPECT_FALSE(ad.AdUnit.EndCard->Sprite);
    EXPECT_EQ(ad.AdUnit.Metadata.AppTitle, "Noodle Cart");  // no title in the current language
    EXPECT_EQ(ad.AdUnit.Metadata.AppDescription, "Slurp!");
    ASSERT_TRUE(ad.AdUnit.Metadata.AppIcon);
    EXPECT_EQ(ad.AdUnit.Metadata.AppIcon->Width(), 96);
    EXPECT_EQ(ad.RedirectUrl, "https://store.example/noodle");
    EXPECT_EQ(ad.CustomCreativeId, "custom-9");
    EXPECT_EQ(ad.AppIconUrl, server.BaseUrl() + Cdn + "/icons/noodle.png");
    EXPECT_EQ(ad.StaticAdUrl, "");
    EXPECT_EQ(ad.EndCardUrl, "");
    EXPECT_FALSE(ad.IsCached);
    EXPECT_EQ(ad.ImpressionUrl, server.BaseUrl() + "/render");
    EXPECT_EQ(ad.ClickUrl, server.BaseUrl() + "/click");
    EXPECT_EQ(ad.AdCompanyId, "camp-2");
    EXPECT_EQ(ad.AdUnitId, "cr-1");
    EXPECT_EQ(ad.RequestUrl, server.BaseUrl() + AdPath);
    EXPECT_EQ(ad.PlacementId, "");
    for (const char* name : {"full_request_time", "exchange_request_time", "app_metadata_request_time", "app_icon_request_time"})
        EXPECT_GT(timer->Get(name), 0.0f) << name;

    // What went over the wire: one POST of the rewarded bid request.
    EXPECT_EQ(Posts(AdPath), 1);
    const auto headers = server.LastHeaders(AdPath);
    // The count is asserted before find is dereferenced, since a missing header would give the end
    // iterator.
    ASSERT_EQ(headers.count("Content-Type"), 1u);
    EXPECT_EQ(headers.find("Content-Type")->second, "application/json");
    ASSERT_EQ(headers.count("User-Agent"), 1u);
    EXPECT_EQ(headers.find("User-Agent")->second, basics->userAgentProvider->UserAgent());
    // Sent in debug mode only, which another test switches on.
    EXPECT_EQ(headers.count("KRITTER-DEBUG-SYSTEM"), 0u);
    const auto body = nlohmann::ordered_json::parse(server.LastBody(AdPath));
    EXPECT_EQ(body["imp"].size(), 1u);
    EXPECT_EQ(body["imp"][0]["video"]["ext"]["rewarded"], 1);
    EXPECT_EQ(server.Hits("/render"), 0);  // beacons fire when shown
    EXPECT_EQ(server.Hits("/clip.mp4"), 0);
}

TEST_F(ExchangeServiceTest, ABannerBidLoadsItsPictureThroughTheCache) {
    BuildExchange();
    // Request defaults to a request without reward, hence the "Interstitial" type and the two
    // impressions in the body.
    auto outcome = Request(Answer(BannerBid()));
    ASSERT_TRUE(outcome->ad);
    EXPECT_EQ(outcome->ad->AdType, "Interstitial");
    ASSERT_TRUE(outcome->ad->AdUnit.StaticAd && outcome->ad->AdUnit.StaticAd->Sprite);
    EXPECT_EQ(outcome->ad->AdUnit.StaticAd->Sprite->Width(), 640);
    EXPECT_FALSE(outcome->ad->AdUnit.VideoAd);
    EXPECT_EQ(outcome->ad->StaticAdUrl, server.BaseUrl() + "/banner.png");
    EXPECT_GT(timer->Get("static_request_time"), 0.0f);
    EXPECT_EQ(nlohmann::ordered_json::parse(server.LastBody(AdPath))["imp"].size(), 2u);
}

TEST_F(ExchangeServiceTest, TheVideoBidIsPreferredAndWithoutOneTheFirstIsUsedWithAWarning) {
    BuildExchange();
    // The banner stands first, so picking the video proves a preference for the kind and not for
    // the position.
    auto preferred = Request(Answer(BannerBid() + "," + VideoBid()));
    ASSERT_TRUE(preferred->ad);
    EXPECT_TRUE(preferred->ad->AdUnit.VideoAd);
    EXPECT_TRUE(log.Has("SelectBid: found 2 bids"));
    EXPECT_TRUE(log.Has("SelectBid: use bid = b-video (preferred video)"));

    // With two banners there is no video to prefer, and the first in the list is taken.
    auto unexpected = Request(Answer(BannerBid("first") + "," + BannerBid("second")));
    ASSERT_TRUE(unexpected->ad);
    EXPECT_TRUE(unexpected->ad->AdUnit.StaticAd);
    EXPECT_TRUE(log.Has(LogType::Warning, "SelectBid: use bid = first (unexpected)"));
}

TEST_F(ExchangeServiceTest, EveryFaultEndsInOneFailureWithItsReason) {
    BuildExchange();
    // Placed behind a good video bid in the table below. The whole answer is still refused, so
    // each bid is checked before one is selected.
    const std::string noClick = VideoBid("b2", "video", R"({"clickUrl":""})");
    // The rows follow the request in order: the no-bid code, the shape of the answer, the bid's
    // links, the creative, the metadata, and last the transport. The first row shows that a no-bid
    // code outweighs a bid that would be usable by itself. The codes are logged by name where one
    // exists, as for 8, and as unexpected otherwise, as for 42.
    struct Case {
        const char* name;
        std::string answer;
        int status;
        CloseReason reason;
        const char* message;
    } cases[] = {
        {"no-bid reason wins", Answer(VideoBid(), R"("nbr":2,)"), 200, CloseReason::Error_InvalidResponse,
         "LogNbrStatus: reason = 2"},
        {"named no-bid reason", R"({"nbr":8})", 200, CloseReason::Error_InvalidResponse, "LogNbrStatus: reason = UnmatchedUser"},
        {"no code", R"({"nbr":42})", 200, CloseReason::Error_InvalidResponse, "LogNbrStatus: unexpected value = 42"},
        {"no seatbid", R"({"id":"x"})", 200, CloseReason::Error_InvalidResponse, "no seatbid provided"},
        {"empty seatbid", R"({"seatbid":[]})", 200, CloseReason::Error_InvalidResponse, "empty seatbid"},
        {"no bid", R"({"seatbid":[{}]})", 200, CloseReason::Error_InvalidResponse, "no bid provided"},
        {"empty bids", R"({"seatbid":[{"bid":[]}]})", 200, CloseReason::Error_InvalidResponse, "empty bids"},
        {"second bid without click", Answer(VideoBid() + "," + noClick), 200, CloseReason::Error_InvalidResponse,
         "empty bid.ext.clickUrl"},
        {"no ext", Answer(R"({"id":"b"})"), 200, CloseReason::Error_InvalidResponse, "empty bid.ext"},
        {"no render", Answer(VideoBid("b", "video", R"({"renderUrl":null})")), 200, CloseReason::Error_InvalidResponse,
         "empty bid.ext.renderUrl"},
        {"rich media", Answer(VideoBid("b", "video", R"({"creativeFormat":3})")), 200,
         CloseReason::Error_InvalidCreativeFormat, "invalid creative format = 3"},
        {"banner without picture", Answer(VideoBid("b", "banner", R"({"creativeFormat":2})")), 200,
         CloseReason::Error_InvalidResponse, "OnBannerAdRequestDone: no image url"},
        {"picture missing", Answer(VideoBid("b", "banner", R"({"creativeFormat":2,"imageUrl":"http://127.0.0.1:1/x.png"})")),
         200, CloseReason::Error_InvalidResponse, "OnBannerImageLoaded: failed to load texture"},
        {"wrapper", Answer(VideoBid()).replace(Answer(VideoBid()).find("InLine"), 6, "Wrapper"), 200,
         CloseReason::Error_InvalidResponse, "unsupported VAST layout"},
        {"unknown creative", Answer(VideoBid("b", "video", "", "cr-zzz")), 200, CloseReason::Error_NoMetadataCreativeFound,
         "creative still not found"},
        {"unknown app", Answer(VideoBid("b", "video", "", "cr-noapp")), 200, CloseReason::Error_NoMetadataAppFound, ""},
        {"icon missing", Answer(VideoBid("b", "video", "", "cr-icon")), 200, CloseReason::Error_AppIconRequestError,
         "TryLoadIcon: failed to load texture from"},
        {"server error", "oops", 500, CloseReason::Error_ErrorResponse, "protocol error (500)"},
        {"empty text", "", 200, CloseReason::NotAvailable, "response is empty"},
        {"unreadable", R"({"seatbid":{}})", 200, CloseReason::Error_ErrorResponse, "response is invalid"},
    };
    // One exchange serves all the rows, so a failed request must also leave it able to handle the
    // next one.
    for (const auto& c : cases) {
        log.lines.clear();
        auto outcome = Request(c.answer, false, c.status);
        EXPECT_EQ(outcome->reason, c.reason) << c.name;
        EXPECT_FALSE(outcome->ad) << c.name;
        EXPECT_TRUE(log.Has(c.message)) << c.name;
        // The error names the ad type and the address for every kind of fault, including those
        // found long after the exchange has answered.
        EXPECT_EQ(outcome->error.AdType, "Interstitial") << c.name;
        EXPECT_EQ(outcome->error.Url, server.BaseUrl() + AdPath) << c.name;
    }
    // For an HTTP error the record also holds the status in its name, the server's text and the
    // request that was sent.
    auto failed = Request("oops", false, 503);
    EXPECT_EQ(failed->error.ErrorName, "ServerError: 503");
    EXPECT_EQ(failed->error.Response, "oops");
    EXPECT_NE(failed->error.Request.find("\"imp\""), std::string::npos);
}

TEST_F(ExchangeServiceTest, WithoutInternetNothingIsSent) {
    BuildExchange();
    log.reachability = InternetReachability::NotReachable;
    // A good answer is waiting on the server, so the missing POST shows that reachability is
    // checked before anything is sent.
    auto outcome = Request(Answer(VideoBid()));
    EXPECT_EQ(outcome->reason, CloseReason::NotAvailable);
    EXPECT_EQ(outcome->error.ErrorName, "NoConnection");
    EXPECT_EQ(Posts(AdPath), 0);
}

TEST_F(ExchangeServiceTest, WithoutAnAppConfigurationTheRequestEndsAsAConnectionError) {
    Setup setup;
    setup.configText = std::string(R"({"Apps": {}})");
    // Debug mode is on as well, yet the result is an error and not NotAvailable: a failed
    // connection is handled before the debug shortcut.
    setup.debugMode = [] { return true; };
    BuildExchange(setup);
    // No address can be built without an app entry, so the request runs with an empty URL and
    // fails like a lost connection.
    auto outcome = Request(std::nullopt);
    EXPECT_EQ(outcome->reason, CloseReason::Error_ErrorResponse);
    EXPECT_TRUE(log.Has(LogType::Warning, "HandleRequestResult: url = '', connection error"));
    EXPECT_TRUE(server.Methods().empty() || Posts(AdPath) == 0);
}

TEST_F(ExchangeServiceTest, InDebugModeEveryAnswerIsLoggedWholeAndEndsAsNotAvailable) {
    Setup setup;
    setup.debugMode = [] { return true; };
    BuildExchange(setup);
    auto outcome = Request(Answer(VideoBid()));
    // The answer holds a bid that gives an ad in normal mode. Here it is just logged, and the
    // check below that "response is valid" is missing shows that it was not processed further.
    EXPECT_EQ(outcome->reason, CloseReason::NotAvailable);
    const auto headers = server.LastHeaders(AdPath);
    ASSERT_EQ(headers.count("KRITTER-DEBUG-SYSTEM"), 1u);
    EXPECT_EQ(headers.find("KRITTER-DEBUG-SYSTEM")->second, "TRUE");
    EXPECT_TRUE(log.Has(LogType::Warning, "resp-1"));
    EXPECT_FALSE(log.Has("response is valid"));
    // An HTTP error is still an error.
    EXPECT_EQ(Request("trace", false, 500)->reason, CloseReason::Error_ErrorResponse);
}

TEST_F(ExchangeServiceTest, TheRegionFollowsTheCountryOnceKnown) {
    BuildExchange();
    // Setting the country after the exchange is built still works, because no region has been
    // settled before the first request.
    geo->code = "USA";
    server.Set("/us/exch-7", {200, Answer(VideoBid())});
    // The answer exists at the US path alone and none is published at the Europe path, so an ad
    // can come only from the right region.
    auto outcome = Request(std::nullopt);
    ASSERT_TRUE(outcome->ad);
    EXPECT_EQ(outcome->ad->RequestUrl, server.BaseUrl() + "/us/exch-7");
}

TEST_F(ExchangeServiceTest, TheMonitorProbesTheExchangeAddress) {
    BuildExchange();
    // Nothing is published at the path yet, so the first probe fails. Waiting for it here matters:
    // with the answer set earlier, that probe could succeed and the next check would not hold.
    EXPECT_TRUE(RunUntilWithin([&] { return server.Hits(AdPath) > 0; }));
    server.Set(AdPath, {200, "{}"});
    EXPECT_FALSE(exchange->serviceMonitor->IsServiceAvailable(false));  // the first check met a 404
    // Asking with true starts a new check whose result comes later, so its return value is
    // ignored. Asking with false reads the last known state, which the next line polls until it
    // turns good.
    exchange->serviceMonitor->IsServiceAvailable(true);
    EXPECT_TRUE(RunUntilWithin([&] { return exchange->serviceMonitor->IsServiceAvailable(false); }));
}

TEST_F(ExchangeServiceTest, TheMetadataIsDownloadedOnceAndAgainOnlyForAMissingCreative) {
    BuildExchange();
    // The hits at this path tell the story: 1 after the first request, still 1 for a known
    // creative, 2 when a new creative forces a download, 3 when that download does not help, and 4
    // after the failed one.
    const std::string metadataPath = std::string(Cdn) + "/appMetadata.json";
    ASSERT_TRUE(Request(Answer(VideoBid()))->ad);
    EXPECT_EQ(server.Hits(metadataPath), 1);
    ASSERT_TRUE(Request(Answer(VideoBid()))->ad);
    EXPECT_EQ(server.Hits(metadataPath), 1);  // known creative: nothing downloaded

    // A new creative arrives with a new document.
    SetMetadata(MetadataText(R"(,{"CompanyId": "camp-2", "CreativeId": "cr-new", "AppId": "noodle"})"));
    ASSERT_TRUE(Request(Answer(VideoBid("b", "video", "", "cr-new")))->ad);
    EXPECT_EQ(server.Hits(metadataPath), 2);
    // Still missing after one more download.
    EXPECT_EQ(Request(Answer(VideoBid("b", "video", "", "cr-gone")))->reason, CloseReason::Error_NoMetadataCreativeFound);
    EXPECT_EQ(server.Hits(metadataPath), 3);
    // A failed download keeps the document held.
    SetMetadata("gone", 404);
    EXPECT_EQ(Request(Answer(VideoBid("b", "video", "", "cr-gone")))->reason, CloseReason::Error_MetadataRequestError);
    EXPECT_TRUE(log.Has(LogType::Warning, "HandleRequestResult: result = protocol error, responseCode = 404"));
    // The document on the server is now a 404, so this ad can come only from the copy held since
    // before. The count of 4 includes the failed download and nothing after it.
    ASSERT_TRUE(Request(Answer(VideoBid()))->ad);
    EXPECT_EQ(server.Hits(metadataPath), 4);
}

TEST_F(ExchangeServiceTest, TheFirstLookupOfAMissingCreativeDownloadsOnlyOnce) {
    BuildExchange();
    // No document is held at first, so the lookup has to download one. When the creative is
    // missing from that fresh copy the search ends, without a second download of the same text.
    EXPECT_EQ(Request(Answer(VideoBid("b", "video", "", "cr-zzz")))->reason, CloseReason::Error_NoMetadataCreativeFound);
    EXPECT_EQ(server.Hits(std::string(Cdn) + "/appMetadata.json"), 1);
    EXPECT_TRUE(log.Has("TryGetCreative: config not found, try download before retry"));
}

TEST_F(ExchangeServiceTest, ABadMetadataDocumentIsRefused) {
    // Two stages refuse a document for the same reason but with different messages. One that
    // parses but lacks a section is found invalid; text that is no JSON, or has a list where an
    // object belongs, already fails in parsing.
    struct Case {
        const char* name;
        std::string text;
        CloseReason reason;
        const char* message;
    } cases[] = {
        {"no creatives", R"({"Apps": {}})", CloseReason::Error_InvalidMetadata, "TryLoadConfig: invalid config json"},
        {"no apps", R"({"Creatives": []})", CloseReason::Error_InvalidMetadata, "TryLoadConfig: invalid config json"},
        {"wrong kind", R"({"Apps": [], "Creatives": []})", CloseReason::Error_InvalidMetadata,
         "TryLoadConfig: parse config from json failed"},
        {"no json", "<html>", CloseReason::Error_InvalidMetadata, "TryLoadConfig: parse config from json failed"},
    };
    for (const auto& c : cases) {
        // Rebuilt for each row, so no document from an earlier row is held and the new text is
        // downloaded.
        BuildExchange();
        SetMetadata(c.text);
        log.lines.clear();
        EXPECT_EQ(Request(Answer(VideoBid()))->reason, c.reason) << c.name;
        EXPECT_TRUE(log.Has(LogType::Error, c.message)) << c.name;
    }
}

TEST_F(ExchangeServiceTest, ATitleInTheWindowsLanguageIsShown) {
    BuildExchange();
    // The language is asked for at run time and becomes the key in the document below, so the test
    // holds in whichever language the machine uses.
    auto localization = std::make_shared<Quillfern::AdCommon::LocalizationManager>(basics->commonSettings);
    const std::string language =
        QF::Utils::Enums::SystemLanguageFactoryExtensions::ConvertToString(localization->CurrentLanguage());
    // The plain AppName stays in the document, so the localized title has to win over it. The
    // description has no plain form here, and its umlaut must pass through unchanged.
    SetMetadata(R"({"Apps": {"noodle": {"AppIcon": "icons/noodle.png", "AppName": "Noodle Cart",
                   "LocalizedAppTitles": {")" + language + R"(": "Nudelwagen"},
                   "LocalizedAppDescriptions": {")" + language + R"(": "Schlürf!"}}},
                   "Creatives": [{"CompanyId": "camp-2", "CreativeId": "cr-1", "AppId": "noodle"}]})");
    auto outcome = Request(Answer(VideoBid()));
    ASSERT_TRUE(outcome->ad);
    EXPECT_EQ(outcome->ad->AdUnit.Metadata.AppTitle, "Nudelwagen");
    EXPECT_EQ(outcome->ad->AdUnit.Metadata.AppDescription, "Schlürf!");
}

}  // namespace
}  // namespace adnetwork_test

namespace adnetwork_test {
namespace {

TEST_F(ExchangeServiceTest, TheImpressionAndClickGetsReportTheirOutcome) {
    BuildExchange();
    // The body is empty on purpose: the status decides the result, and no picture has to be
    // decoded.
    server.Set("/render", {200, ""});
    std::vector<bool> results;
    // One call succeeds, one meets a 404 and one finds nothing listening. All three must call
    // back, or the wait below runs out.
    exchange->requestManager->LoadImpressionImage(server.BaseUrl() + "/render", [&](bool ok) { results.push_back(ok); });
    exchange->requestManager->LoadImpressionImage(server.BaseUrl() + "/gone", [&](bool ok) { results.push_back(ok); });
    exchange->requestManager->LoadImpressionImage("http://127.0.0.1:1/x", [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(RunUntilWithin([&] { return results.size() == 3; }));
    // The calls run side by side and may finish in any order, so the results are sorted, with
    // false before true.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log.Has(LogType::Error, "OnLoadImpressionImageFinished: url = '" + server.BaseUrl() + "/gone', protocol error (404)"));
    EXPECT_TRUE(log.Has(LogType::Warning, "OnLoadImpressionImageFinished: url = 'http://127.0.0.1:1/x', connection error"));
    EXPECT_EQ(server.UserAgentOf("/render"), basics->userAgentProvider->UserAgent());

    // This request takes no callback, so the log line is the only sign that it has finished.
    exchange->requestManager->SendClickTrackingRequest(server.BaseUrl() + "/render");
    EXPECT_TRUE(RunUntilWithin([&] { return log.Has("OnClickTrackingRequestFinished: url = '" + server.BaseUrl() + "/render', success"); }));
}

}  // namespace
}  // namespace adnetwork_test

namespace adnetwork_test {
namespace {

TEST_F(ExchangeServiceTest, LookupsWhileTheDocumentDownloadsShareThatOneDownload) {
    BuildExchange();
    namespace Brellix = Quillfern::VelloranAdNetwork::Internal::Remote::Brellix;
    server.Set(std::string(Cdn) + "/appMetadata.json", {200, MetadataText(), "application/json", 300});
    std::vector<CloseReason> reasons;
    // All three lookups are issued before the test starts to wait, so the second and third meet
    // the download that the first one began.
    for (const char* creative : {"cr-1", "cr-1", "cr-zzz"}) {
        Brellix::MetadataRequest request;
        // Company and creative together name the entry in the metadata. The lookup is called
        // directly here, without an exchange answer, so the test fills in the bid's two ids and
        // the timer itself.
        request.Bid.cid = "camp-2";
        request.Bid.adid = creative;
        request.RequestTimer = NewTimer();
        exchange->metadataHandler->TryLoadMetadata(
            request, [&](std::optional<Quillfern::VelloranAdNetwork::Internal::Dto::AdNetworkAppMetadata>,
                         CloseReason reason) { reasons.push_back(reason); });
    }
    EXPECT_TRUE(RunUntilWithin([&] { return reasons.size() == 3; }));
    std::sort(reasons.begin(), reasons.end());
    // Unknown is the reason that comes with a successful lookup. The reasons are sorted first, so
    // the order of the callbacks does not matter.
    EXPECT_EQ(reasons, (std::vector<CloseReason>{CloseReason::Unknown, CloseReason::Unknown,
                                                 CloseReason::Error_NoMetadataCreativeFound}));
    // The missing creative shared the download too. Its failure is judged on that fresh document
    // and does not start another one.
    EXPECT_EQ(server.Hits(std::string(Cdn) + "/appMetadata.json"), 1);
}

}  // namespace
}  // namespace adnetwork_test
