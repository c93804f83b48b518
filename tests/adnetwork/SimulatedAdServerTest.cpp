/*
 * Runs whole ad requests against the simulated server: an interstitial and a rewarded ad are
 * fetched with their creatives, a video is put into the cache, and the impression and click
 * beacons are sent. The server's own counters confirm what reached it. A second test uses the same
 * server as the CDN for the enable document and turns the loaded result into a network status.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "adnetwork/enable/RemoteConfigLoader.h"
#include "tests/adnetwork/NativeAdTestSupport.h"
#include "tests/adnetwork/SimulatedAdServerFixture.h"

namespace adnetwork_test {
namespace {

using Quillfern::AdCommon::CloseReason;
using Quillfern::VelloranAdNetwork::AdData;
using Quillfern::VelloranAdNetwork::AdNetworkBasics;
using Quillfern::VelloranAdNetwork::AdNetworkRemote;
using Quillfern::VelloranAdNetwork::AdNetworkSettings;
using Quillfern::VelloranAdNetwork::Internal::Dto::AdRequest;
using Quillfern::VelloranAdNetwork::Internal::Dto::CachedFileType;
using Quillfern::VelloranAdNetwork::Internal::Dto::CacheResultDto;
using Quillfern::VelloranAdNetwork::Internal::Dto::CompleteAdResponse;
using Quillfern::VelloranAdNetwork::Internal::Remote::RequestTimer;

// The program's way to its ads against the project's own ad server and creatives.
class SimulatedAdServerTest : public SimulatedAdServerFixture {
protected:
    // Turns the two callbacks into a return value by stepping the engine until one of them has
    // fired. They write to locals by reference, so the wait has to come before the return. A
    // failure or a timeout is reported through EXPECT, because ASSERT does not compile in a
    // function that returns a value, and the caller then gets null, hence the ASSERT on the result
    // in the test.
    std::shared_ptr<const CompleteAdResponse> Request(bool rewarded) {
        std::shared_ptr<const CompleteAdResponse> ready;
        std::optional<CloseReason> failed;
        auto onError = [&](CloseReason reason, const AdData&) { failed = reason; };
        auto onReady = [&](std::shared_ptr<const CompleteAdResponse> ad) { ready = std::move(ad); };
        AdRequest request{"level_end", std::make_shared<RequestTimer>(log.Settings())};
        if (rewarded) remote->serviceManager->ProcessRewardedAdRequest(request, onError, onReady);
        else remote->serviceManager->ProcessInterstitialAdRequest(request, onError, onReady);
        EXPECT_TRUE(RunUntilWithin([&] { return ready || failed; }));
        EXPECT_FALSE(failed);
        return ready;
    }

};

TEST_F(SimulatedAdServerTest, ItsAdsArriveWithTheProjectsCreativesAndItsBeaconsCount) {
    Step(1);
    // The monitor's first check runs in the background, and until it has finished the query below
    // would answer false.
    ASSERT_TRUE(RunUntilWithin([&] { return log.Has("CheckServiceRoutine: request finished"); }));
    EXPECT_TRUE(remote->serviceMonitor->IsServiceAvailable(false));  // 404 on its origin

    // The unrewarded request brings a static picture, and the rewarded one a video with an end
    // card.
    const auto picture = Request(false);
    ASSERT_TRUE(picture && picture->AdUnit.StaticAd);
    EXPECT_EQ(picture->AdUnit.StaticAd->Sprite->Width(), 640);
    EXPECT_EQ(picture->AdUnit.Metadata.AppIcon->Width(), 96);
    EXPECT_EQ(picture->AdUnit.Metadata.AppTitle, "Noodle Cart");
    EXPECT_EQ(picture->AdCompanyId, "noodle_cart_spring");

    const auto video = Request(true);
    ASSERT_TRUE(video && video->AdUnit.VideoAd);
    EXPECT_EQ(video->AdUnit.EndCard->Sprite->Height(), 640);
    EXPECT_EQ(video->PlacementId, "7002");

    // Its video, when the build could make one, goes into the cache folder.
    if (std::filesystem::exists(adserver::SimulatedAdServer::DefaultCreativesFolder() / "video.mp4")) {
        // Stays empty until the callback has run, so the wait can tell "no answer yet" from an
        // answer that reports failure.
        std::optional<CacheResultDto> kept;
        remote->cacheStateManager->TrySaveVideoToCache({CachedFileType::Video, video->AdUnit.VideoAd->VideoUrl, nullptr},
                                                       [&](const CacheResultDto& result) { kept = result; });
        ASSERT_TRUE(RunUntilWithin([&] { return kept.has_value(); }));
        EXPECT_TRUE(kept->Success);
        EXPECT_EQ(std::filesystem::path(kept->CachedUrl).parent_path(), DataDir() / "VelloranAdNetwork" / "Cache");
        EXPECT_GT(std::filesystem::file_size(kept->CachedUrl), 0u);
    }

    std::optional<bool> impression;
    remote->requestManager->LoadImpressionImage(picture->ImpressionUrl, [&](bool ok) { impression = ok; });
    remote->requestManager->SendClickTrackingRequest(picture->ClickUrl);
    // The click request takes no callback, so its arrival can be seen only in the server's
    // counter. The impression reports back through its own flag, and the wait needs both.
    ASSERT_TRUE(RunUntilWithin([&] { return impression && server.Clicks() == 1; }));
    EXPECT_TRUE(*impression);
    EXPECT_EQ(server.Impressions(), 1);
    // One for each of the two Request calls: the creatives and beacons fetched in between are not
    // counted as ad requests.
    EXPECT_EQ(server.AdRequests(), 2);
}

// The server stands in for the ad CDN: the program's enable document switches the network on.
TEST_F(SimulatedAdServerTest, TheEnableDocumentSwitchesTheNetworkOn) {
    using namespace Quillfern::VelloranAdNetwork::Internal::Enable;
    // Takes the settings and the app configuration from the fixture's basics, and the server's
    // address as the CDN root, so the URL is put together as in a normal run.
    auto loader = std::make_shared<RemoteConfigLoader>(
        log.Settings(), basics->networkSettings, basics->configProvider,
        std::make_shared<CdnConfigurator>(basics->networkSettings, server.BaseUrl()));
    std::optional<Quillfern::VelloranAdNetwork::AdNetworkStatus> status;
    loader->LoadRemoteConfig([&](bool success, std::optional<RemoteConfig> config) {
        // The session index is 0, so the expected Enabled needs both the switch in the document
        // and a start_session that lets session 0 in.
        status = DetectNetworkStatus(*log.Settings(), success, config, 0);
    });
    ASSERT_TRUE(RunUntilWithin([&] { return status.has_value(); }));
    EXPECT_EQ(*status, Quillfern::VelloranAdNetwork::AdNetworkStatus::Enabled);
    EXPECT_EQ(server.EnableRequests(), 1);
    // The folder follows from the fixture's QA platform, and the file name from the app name with
    // its spaces replaced.
    EXPECT_TRUE(log.Has("/quillfern-ads-qa/configs/hearthmere_qa.json"));
}

}  // namespace
}  // namespace adnetwork_test
