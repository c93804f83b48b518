/*
 * Sends native ad requests over real HTTP to a local ad server and checks what comes back: a
 * complete static or video ad, or one failure with its reason. Each test writes the server's JSON
 * with Answer and Common, hands it to Request, then reads the outcome, the recorded log, the timer
 * and the server's hit counts. Log and hit counts carry over from one request to the next inside a
 * test, while the timer is replaced by each request, so timing checks concern the latest one.
 */
#include <gtest/gtest.h>

#include "tests/adnetwork/NativeAdTestSupport.h"

namespace adnetwork_test {
namespace {

using Quillfern::AdCommon::CloseReason;
using Quillfern::VelloranAdNetwork::AdData;
using Quillfern::VelloranAdNetwork::Internal::Dto::AdRequest;
using Quillfern::VelloranAdNetwork::Internal::Dto::CompleteAdResponse;

// The pictures are set before the network is built. A path that neither SetUp nor the test has set
// is answered with 404, which the tests use for pictures that cannot be fetched.
class NativeAdServiceTest : public NativeAdFixture {
protected:
    void SetUp() override {
        NativeAdFixture::SetUp();
        server.Set("/icon.png", {200, Png(96, 96), "image/png"});
        server.Set("/static.png", {200, Png(640, 360), "image/png"});
        server.Set("/end.png", {200, Png(320, 480), "image/png"});
        Build();
    }

    using Outcome = ServiceOutcome;

    // The answer's text with this server's creative addresses.
    std::string Answer(const std::string& members) {
        // The @ is replaced and the slash stays, so "@/imp" becomes the base address followed by
        // "/imp". Each round searches from the start until no "@/" is left, so the base address
        // must not contain that pair itself.
        std::string text = "{" + members + "}";
        for (size_t at; (at = text.find("@/")) != std::string::npos;) text.replace(at, 1, server.BaseUrl());
        return text;
    }
    // The text ends without a comma, so members appended to it must start with one. It names no
    // image or video, which makes it a failing answer on its own.
    static std::string Common() {
        return R"("type":"native","placementId":42,"title":"Noodle Cart","description":"Slurp!",)"
               R"("icons":[{"url":"@/icon.png"}],"beacons":[{"type":"impression","url":"@/imp"}],"clickUrl":"@/click")";
    }

    // Replaces the answer for the ad path, so several requests in one test can each get a
    // different one.
    std::shared_ptr<Outcome> Request(const std::string& answer, bool rewarded = false, bool wait = true) {
        server.Set("/ads-api-native", {200, answer});
        return Process(*remote->serviceManager, rewarded, wait);
    }
};

TEST_F(NativeAdServiceTest, AStaticAdArrivesCompleteWithItsPicturesLoaded) {
    auto outcome = Request(Answer(Common() + R"(,"images":[{"url":"@/static.png"}],)"
                                             R"("customization":{"campaign_name":"spring","ad_id":"ad-9","redirect_url":"https://store/x"})"));
    ASSERT_TRUE(outcome->ad);
    const auto& ad = *outcome->ad;
    EXPECT_EQ(ad.AdType, "Interstitial");
    EXPECT_EQ(ad.PlacementName, "level_end");
    EXPECT_FALSE(ad.IsRewardedAd);
    ASSERT_TRUE(ad.AdUnit.StaticAd && ad.AdUnit.StaticAd->Sprite);
    EXPECT_EQ(ad.AdUnit.StaticAd->Sprite->Width(), 640);
    EXPECT_FALSE(ad.AdUnit.VideoAd);
    // The end card object is present even when the answer gives no picture for it, so its Sprite
    // needs a check of its own.
    ASSERT_TRUE(ad.AdUnit.EndCard);
    EXPECT_FALSE(ad.AdUnit.EndCard->Sprite);
    EXPECT_EQ(ad.AdUnit.Metadata.AppTitle, "Noodle Cart");
    EXPECT_EQ(ad.AdUnit.Metadata.AppDescription, "Slurp!");
    ASSERT_TRUE(ad.AdUnit.Metadata.AppIcon);
    EXPECT_EQ(ad.AdUnit.Metadata.AppIcon->Width(), 96);
    EXPECT_EQ(ad.AdUnit.Metadata.AppIcon->PivotY(), 0.0f);
    EXPECT_EQ(ad.AppIconUrl, server.BaseUrl() + "/icon.png");
    EXPECT_EQ(ad.StaticAdUrl, server.BaseUrl() + "/static.png");
    EXPECT_EQ(ad.EndCardUrl, "");
    EXPECT_EQ(ad.ImpressionUrl, server.BaseUrl() + "/imp");
    EXPECT_EQ(ad.ClickUrl, server.BaseUrl() + "/click");
    EXPECT_EQ(ad.RedirectUrl, "https://store/x");
    EXPECT_EQ(ad.AdCompanyId, "spring");
    EXPECT_EQ(ad.AdUnitId, "ad-9");
    // The answer gives the placement as the number 42; the ad holds it as text.
    EXPECT_EQ(ad.PlacementId, "42");
    EXPECT_FALSE(ad.IsCached);
    // The key comes from the QA entry of the test config, the platform Build uses by default.
    EXPECT_NE(ad.RequestUrl.find("/ads-api-native?key=qa_interstitial&"), std::string::npos);
    for (const char* name : {"full_request_time", "exchange_request_time", "app_icon_request_time", "static_request_time"})
        EXPECT_GT(timer->Get(name), 0.0f) << name;
    EXPECT_EQ(server.Hits("/imp"), 0);  // beacons fire when shown, not here
}

// When the answer has a video, its image becomes the end card instead of the static ad. A missing
// or ambiguous end card costs the picture, not the ad.
TEST_F(NativeAdServiceTest, AVideoAdTakesItsImageAsEndCardAndToleratesItsLoss) {
    auto withEndCard = Request(Answer(Common() + R"(,"videos":[{"url":"@/clip.mp4"}],"images":[{"url":"@/end.png"}])"), true);
    ASSERT_TRUE(withEndCard->ad);
    EXPECT_EQ(withEndCard->ad->AdType, "RewardedVideo");
    EXPECT_TRUE(withEndCard->ad->IsRewardedAd);
    EXPECT_NE(withEndCard->ad->RequestUrl.find("key=qa_rewarded"), std::string::npos);
    EXPECT_EQ(withEndCard->ad->AdUnit.VideoAd->VideoUrl, server.BaseUrl() + "/clip.mp4");
    EXPECT_FALSE(withEndCard->ad->AdUnit.StaticAd);
    ASSERT_TRUE(withEndCard->ad->AdUnit.EndCard->Sprite);
    EXPECT_EQ(withEndCard->ad->AdUnit.EndCard->Sprite->Height(), 480);
    EXPECT_EQ(withEndCard->ad->EndCardUrl, server.BaseUrl() + "/end.png");
    EXPECT_EQ(withEndCard->ad->StaticAdUrl, "");
    // This answer has no customization member, so the fields filled from it stay unset.
    EXPECT_FALSE(withEndCard->ad->RedirectUrl);
    EXPECT_FALSE(withEndCard->ad->AdCompanyId);
    EXPECT_EQ(server.Hits("/clip.mp4"), 0);  // the video itself is fetched later

    // Nothing is set for /gone.png, so the server gives 404. The ad must then lose the end card's
    // address as well as its picture.
    auto lostEndCard = Request(Answer(Common() + R"(,"videos":[{"url":"@/clip.mp4"}],"images":[{"url":"@/gone.png"}])"));
    ASSERT_TRUE(lostEndCard->ad);
    EXPECT_EQ(lostEndCard->ad->EndCardUrl, "");
    EXPECT_FALSE(lostEndCard->ad->AdUnit.EndCard->Sprite);
    EXPECT_TRUE(log.Has(LogType::Error, "TryLoadEndCard: failed to load texture from '" + server.BaseUrl() + "/gone.png'"));

    // Two images are an invalid count for an end card, yet this is a warning and the ad still
    // arrives.
    auto twoImages = Request(Answer(Common() + R"(,"videos":[{"url":"@/clip.mp4"}],"images":[{"url":"@/a"},{"url":"@/b"}])"));
    ASSERT_TRUE(twoImages->ad);
    EXPECT_TRUE(log.Has(LogType::Warning, "TryGetEndCardUrl: invalid image count 2 found in response"));

    auto noImages = Request(Answer(Common() + R"(,"videos":[{"url":"@/clip.mp4"}])"));
    ASSERT_TRUE(noImages->ad);
    EXPECT_TRUE(log.Has(LogType::Log, "TryGetEndCardUrl: null image array found in response"));
}

TEST_F(NativeAdServiceTest, EveryFaultEndsInOneFailureWithItsReason) {
    struct Case {
        const char* name;
        std::string members;
        CloseReason reason;
        const char* message;
        // Whether /icon.png is requested before the failure. It is false when the answer is
        // rejected first, and also for the unfetched icon, which asks for /no-icon.png instead.
        bool iconLoaded;
    } cases[] = {
        {"no creative", Common(), CloseReason::Error_InvalidResponse, "no videos or images", false},
        {"two icons", R"("type":"native","icons":[{"url":"@/icon.png"},{"url":"@/icon.png"}],"images":[{"url":"@/static.png"}])",
         CloseReason::Error_InvalidResponse, "TryGetIconUrl: invalid icon count 2 found in response", false},
        {"blank icon", R"("type":"native","icons":[{"url":"  "}],"images":[{"url":"@/static.png"}])",
         CloseReason::Error_InvalidResponse, "TryGetIconUrl: invalid icon url '  ' found in response", false},
        {"two beacons",
         R"("type":"native","icons":[{"url":"@/icon.png"}],"beacons":[{"type":"impression","url":"@/i"},{"type":"impression","url":"@/i"}],"images":[{"url":"@/static.png"}])",
         CloseReason::Error_InvalidResponse, "invalid beacon count 2 found in response", false},
        {"beacon of another case",
         R"("type":"native","icons":[{"url":"@/icon.png"}],"beacons":[{"type":"Impression","url":"@/i"}],"images":[{"url":"@/static.png"}])",
         CloseReason::Error_InvalidResponse, "invalid beacon type 'Impression' found in response", false},
        {"no beacons", R"("type":"native","icons":[{"url":"@/icon.png"}],"images":[{"url":"@/static.png"}])",
         CloseReason::Error_InvalidResponse, "null beacon array found in response", false},
        {"icon not fetched",
         R"("type":"native","icons":[{"url":"@/no-icon.png"}],"beacons":[{"type":"impression","url":"@/i"}],"images":[{"url":"@/static.png"}])",
         CloseReason::Error_AppIconRequestError, "LoadIconTexture: failed to load texture from", false},
        {"static picture not fetched", Common() + R"(,"images":[{"url":"@/no-static.png"}])",
         CloseReason::Error_InvalidResponse, "LoadStaticAdTexture: failed to load texture from", true},
        {"two static pictures", Common() + R"(,"images":[{"url":"@/a"},{"url":"@/b"}])",
         CloseReason::Error_InvalidResponse, "OnStaticAdReady: invalid static ad url", true},
        {"empty videos", Common() + R"(,"videos":[],"images":[{"url":"@/end.png"}])", CloseReason::Error_InvalidResponse,
         "TryGetVideoUrl: invalid video count 0 found in response", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hit counts add up over the cases, so each case compares with the count taken just before
        // its own request.
        const int iconLoads = server.Hits("/icon.png");
        auto outcome = Request(Answer(c.members));
        EXPECT_FALSE(outcome->ad);
        EXPECT_EQ(outcome->reason, c.reason);
        // The cases share one log, so a new case needs a message text that no earlier case has
        // logged.
        EXPECT_TRUE(log.Has(c.message));
        EXPECT_EQ(server.Hits("/icon.png") > iconLoads, c.iconLoaded);
        EXPECT_EQ(outcome->error.AdType, "Interstitial");
        EXPECT_EQ(outcome->error.PlacementName, "level_end");
        // A failed request leaves the full time at zero. The timer read here is the one Process
        // made for this case.
        EXPECT_EQ(timer->Get("full_request_time"), 0.0f);
    }
    EXPECT_GE(server.Hits("/end.png"), 1);  // the empty video list still loaded the end card
}

TEST_F(NativeAdServiceTest, ServerFailuresCarryTheResponseData) {
    // HTTP status 200 is not enough: a type other than native counts as an error response. The
    // error name shows the HTTP status, while the logged status is 0; the body has no status
    // member.
    auto wrongType = Request(R"({"type":"banner"})");
    EXPECT_EQ(wrongType->reason, CloseReason::Error_ErrorResponse);
    EXPECT_EQ(wrongType->error.ErrorName, "ServerError: 200");
    EXPECT_EQ(wrongType->error.Response, R"({"type":"banner"})");
    EXPECT_NE(wrongType->error.Url.find("/ads-api-native?"), std::string::npos);
    EXPECT_EQ(wrongType->error.Request, wrongType->error.Url);
    EXPECT_TRUE(log.Has(LogType::Error, "OnAdRequestDone: error response status: 0"));

    // The body is truly empty because it bypasses Answer, which would have made it "{}". It ends
    // as no ad available, not as an error response.
    auto empty = Request("");
    EXPECT_EQ(empty->reason, CloseReason::NotAvailable);
    EXPECT_TRUE(log.Has(LogType::Warning, "OnAdRequestDone: empty response"));

    log.reachability = InternetReachability::NotReachable;
    // The local server could still answer, so an unchanged count shows that nothing was sent.
    // Reachability stays off from here on, so requests that need the network belong above.
    const int requests = server.Hits("/ads-api-native");
    // With wait false, Process does not run the engine until an answer comes; the callback must
    // have arrived by the end of its two closing steps.
    auto offline = Request(Answer(Common()), false, false);  // answered before the call returned
    EXPECT_EQ(offline->reason, CloseReason::NotAvailable);
    EXPECT_EQ(offline->error.ErrorName, "NoConnection");
    EXPECT_EQ(server.Hits("/ads-api-native"), requests);
}

}  // namespace
}  // namespace adnetwork_test
