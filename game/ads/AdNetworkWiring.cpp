#include "game/ads/AdNetworkWiring.h"

#include "game/ads/HouseAdScreen.h"

#include "account/privacy/PrivacyFlow.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/context/ServiceSettingLookup.h"
#include "core/logging/LogInitializer.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/util/VersionInfo.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game {

using namespace Quillfern;
using QF::Utils::Logger::Log;

std::string AdNetworkWiring::Platform(const engine::RuntimeIdentity& identity, bool production) {
    if (!production) return "QA";
    switch (identity.platform) {
        case engine::RuntimePlatform::Android: return "Amazon";
        case engine::RuntimePlatform::IPhonePlayer: return "IOS";
        case engine::RuntimePlatform::Desktop: break;
    }
    return "";
}

namespace {

using VelloranAdNetwork::AdNetworkRemote;
using VelloranAdNetwork::Internal::Dto::CachedFileType;
using VelloranAdNetwork::Internal::Dto::CompleteAdResponse;

std::string SizeOf(const std::shared_ptr<const engine::Sprite>& sprite) {
    return sprite ? std::to_string(sprite->Width()) + "x" + std::to_string(sprite->Height()) : std::string("none");
}

// Keeps a ready ad's pictures and video in the cache folder, as the preload
// cache does with the ads it holds.
void KeepInCache(const std::shared_ptr<AdNetworkRemote>& remote, const CompleteAdResponse& ad) {
    constexpr int tag = DarividIvuDov::Ads;
    auto& cache = *remote->cacheStateManager;
    auto keep = [&](CachedFileType type, const std::string& url, const std::shared_ptr<const engine::Sprite>& sprite) {
        if (url.empty() || !sprite) return;
        const auto saved = cache.TrySaveSpriteToCache(type, url, sprite);
        if (saved.Success) cache.RecordToCache(type, url, saved.CachedUrl);
        Log::TraceFormat(tag, "AdNetwork: {0} of the {1} ad {2}", url, ad.AdType,
                         saved.Success ? "kept at " + saved.CachedUrl : "not kept: " + saved.Error->ErrorDetails);
    };
    keep(CachedFileType::Icon, ad.AppIconUrl, ad.AdUnit.Metadata.AppIcon);
    if (ad.AdUnit.StaticAd) keep(CachedFileType::Static, ad.StaticAdUrl, ad.AdUnit.StaticAd->Sprite);
    if (ad.AdUnit.EndCard) keep(CachedFileType::EndCard, ad.EndCardUrl, ad.AdUnit.EndCard->Sprite);
    if (!ad.AdUnit.VideoAd) return;
    const std::string video = ad.AdUnit.VideoAd->VideoUrl;
    cache.TrySaveVideoToCache({CachedFileType::Video, video, nullptr},
                              [video](const VelloranAdNetwork::Internal::Dto::CacheResultDto& result) {
                                  Log::TraceFormat(tag, "AdNetwork: video {0} {1}", video,
                                                   result.Success ? "kept at " + result.CachedUrl
                                                                  : "not kept: " + result.Error->ErrorName + " " +
                                                                        result.Error->ErrorDetails);
                              });
}

void RequestStartupAds(const std::shared_ptr<AdNetworkRemote>& remote,
                       const std::shared_ptr<const AdCommon::AdCommonSettings>& common) {
    constexpr int tag = DarividIvuDov::Ads;
    remote->cacheStateManager->CleanupCacheDirectoryOnStartup();
    for (const bool rewarded : {false, true}) {
        auto timer = std::make_shared<VelloranAdNetwork::Internal::Remote::RequestTimer>(common);
        auto onError = [rewarded, weak = std::weak_ptr<AdNetworkRemote>(remote)](AdCommon::CloseReason reason,
                                                                                 const VelloranAdNetwork::AdData& data) {
            auto remote = weak.lock();
            Log::TraceFormat(tag, "AdNetwork: no native {0} ad: close reason {1}, error '{2}' {3}, server up {4}",
                             rewarded ? "rewarded" : "interstitial", static_cast<int>(reason), data.ErrorName,
                             data.ErrorDetails, remote && remote->serviceMonitor->IsServiceAvailable(false));
        };
        auto onReady = [weak = std::weak_ptr<AdNetworkRemote>(remote), timer](std::shared_ptr<const CompleteAdResponse> ad) {
            Log::TraceFormat(tag,
                             "AdNetwork: native {0} ad ready in {1} s: placement {2}, '{3}', icon {4}, picture {5}, "
                             "video '{6}', end card {7}, server up {8}",
                             ad->AdType, timer->Get(VelloranAdNetwork::Internal::Remote::RequestNames::FullRequestTime),
                             ad->PlacementId, ad->AdUnit.Metadata.AppTitle, SizeOf(ad->AdUnit.Metadata.AppIcon),
                             SizeOf(ad->AdUnit.StaticAd ? ad->AdUnit.StaticAd->Sprite : nullptr),
                             ad->AdUnit.VideoAd ? ad->AdUnit.VideoAd->VideoUrl : std::string(),
                             SizeOf(ad->AdUnit.EndCard ? ad->AdUnit.EndCard->Sprite : nullptr),
                             weak.lock() && weak.lock()->serviceMonitor->IsServiceAvailable(false));
            if (auto remote = weak.lock()) KeepInCache(remote, *ad);
        };
        VelloranAdNetwork::Internal::Dto::AdRequest request{"startup", timer};
        if (rewarded) remote->serviceManager->ProcessRewardedAdRequest(request, onError, onReady);
        else remote->serviceManager->ProcessInterstitialAdRequest(request, onError, onReady);
    }
}

}  // namespace

std::shared_ptr<AdNetworkRemote> AdNetworkWiring::BuildRemote(VelloranAdNetwork::AdNetworkBasics& network,
                                                              const std::string& endpoint) {
    if (endpoint.empty()) return nullptr;
    AdNetworkRemote::Options options;
    options.endpoint = endpoint;
    options.applicationIdentifier = ApplicationIdentifier;
    auto remote = AdNetworkRemote::Create(network, std::move(options));
    Log::TraceFormat(DarividIvuDov::Ads, "AdNetwork: native-ad server {0}, ad cache {1}", endpoint,
                     remote->cacheStateManager->CacheDirectory().string());
    // After the query builder's own start step, so the requests carry the advertising id.
    if (auto* driver = network.helper.Get())
        driver->ExecuteOnStart([weak = std::weak_ptr<AdNetworkRemote>(remote), common = network.commonSettings] {
            if (auto remote = weak.lock()) RequestStartupAds(remote, common);
        });
    return remote;
}

std::shared_ptr<VelloranAdNetwork::AdNetworkBasics> AdNetworkWiring::Build(
    std::function<void(const std::string&)> onIpResolved) {
    if (!engine::Engine::TryCurrent()) return nullptr;
    constexpr int tag = DarividIvuDov::Ads;
    // Every ad module shares the one set of host callbacks.
    auto common = Ads::HouseAdScreen::CommonSettings();
    const std::string platform = Platform(Context::Configs::Identity(), Context::Configs::IsProd());
    auto settings = std::make_shared<const VelloranAdNetwork::AdNetworkSettings>(
        platform, nullptr, nullptr, std::nullopt, nullptr, nullptr,
        [] { return Manager::Room::AttUtils::IsAdTrackingEnabled(); }, std::nullopt, std::nullopt, nullptr,
        std::string("Amazon"), nullptr,
        [onIpResolved = std::move(onIpResolved)](const std::string& address) {
            Log::TraceFormat(DarividIvuDov::Ads, "AdNetwork: public IP resolved: {0}", address);
            if (onIpResolved) onIpResolved(address);
        },
        true, false);

    VelloranAdNetwork::AdNetworkBasics::Options options;
    options.urls.IpEchoUrl = Context::FindServiceSetting("AdNetworkIpEchoUrl", "").value_or("");
    options.urls.CountryUrl = Context::FindServiceSetting("AdNetworkCountryUrl", "").value_or("");
    const bool lookups = !options.urls.IpEchoUrl.empty() || !options.urls.CountryUrl.empty();
    options.productName = "Hearthmere";
    const auto version = Context::HearthmereContext::Version();
    options.productVersion = version ? version->ClientShortVerString() : std::string();
    auto network = VelloranAdNetwork::AdNetworkBasics::Create(common, settings, std::move(options));

    const bool configured = network->configProvider->IsConfigAvailable();
    Log::TraceFormat(tag,
                     "AdNetwork: started for platform '{0}', app configuration {1}, session index {2}, user agent "
                     "'{3}', IP and country lookups {4}",
                     platform, configured ? "found" : "missing",
                     network->persistantStateManager->CurrentState().Analytics.SessionIndex,
                     network->userAgentProvider->UserAgent(), lookups ? "on" : "off (no service address)");
    network->remote =
        BuildRemote(*network, Context::FindServiceSetting("AdNetworkEndpoint", "").value_or(""));
    network->userDetector->Refresh([detector = std::weak_ptr(network->userDetector)] {
        if (auto user = detector.lock())
            Log::TraceFormat(tag, "AdNetwork: advertising id {0}, tracking limited {1}",
                             user->AdvertisingId().empty() ? "none" : "found", user->IsAdvertisingTrackingLimited());
    });
    return network;
}

}  // namespace Dozered::Game
