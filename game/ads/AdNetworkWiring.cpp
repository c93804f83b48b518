#include "game/ads/AdNetworkWiring.h"

#include "game/ads/HouseAdScreen.h"

#include "account/privacy/PrivacyFlow.h"
#include "adnetwork/enable/RemoteConfigLoader.h"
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

using VelloranAdNetwork::AdNetworkRemote;

std::shared_ptr<AdNetworkRemote> AdNetworkWiring::BuildRemote(VelloranAdNetwork::AdNetworkBasics& network,
                                                              const std::string& endpoint) {
    if (endpoint.empty()) return nullptr;
    AdNetworkRemote::Options options;
    options.endpoint = endpoint;
    options.applicationIdentifier = ApplicationIdentifier;
    options.preload = true;
    auto remote = AdNetworkRemote::Create(network, std::move(options));
    Log::TraceFormat(DarividIvuDov::Ads, "AdNetwork: native-ad server {0}, ad cache {1}", endpoint,
                     remote->cacheStateManager->CacheDirectory().string());
    // The maker's switch, once per run: the network's status decides whether
    // its ads may be shown; the preload cache fills from the start regardless.
    auto runtime = network.runtimeStateManager;
    runtime->State.Status = VelloranAdNetwork::AdNetworkStatus::ConfigNotYetReady;
    auto cdn = std::make_shared<const VelloranAdNetwork::Internal::Enable::CdnConfigurator>(
        network.networkSettings, Context::FindServiceSetting("AdNetworkCdnUrl", "").value_or(endpoint));
    auto loader = std::make_shared<VelloranAdNetwork::Internal::Enable::RemoteConfigLoader>(
        network.commonSettings, network.networkSettings, network.configProvider, std::move(cdn));
    const int sessionIndex = network.analyticsHandler->CurrentSessionIndex();
    if (auto* driver = network.helper.Get()) {
        // The log names each kind of ad once the preload cache first holds it.
        driver->SubscribeForUpdate([weak = std::weak_ptr(remote->cacheManager), announced = std::make_shared<int>(0)] {
            using VelloranAdNetwork::Internal::Cache::CacheItemCategory;
            auto cache = weak.lock();
            if (!cache) return;
            for (const auto category : {CacheItemCategory::Interstitial, CacheItemCategory::Rewarded}) {
                const int bit = 1 << static_cast<int>(category);
                if ((*announced & bit) || !cache->HasCachedItem(category)) continue;
                *announced |= bit;
                Log::TraceFormat(DarividIvuDov::Ads, "AdNetwork: preload cache holds a native {0} ad",
                                 VelloranAdNetwork::Internal::Cache::ToString(category));
            }
        });
        driver->ExecuteOnStart([common = network.commonSettings, loader, runtime, sessionIndex] {
            loader->LoadRemoteConfig(
                [common, runtime, sessionIndex](bool success,
                                                std::optional<VelloranAdNetwork::Internal::Enable::RemoteConfig> config) {
                    runtime->State.Status = VelloranAdNetwork::Internal::Enable::DetectNetworkStatus(
                        *common, success, config, sessionIndex);
                    Log::TraceFormat(DarividIvuDov::Ads, "AdNetwork: network status {0}",
                                     VelloranAdNetwork::ToString(runtime->State.Status));
                });
        });
    }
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
