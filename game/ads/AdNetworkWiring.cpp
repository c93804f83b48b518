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
    network->userDetector->Refresh([detector = std::weak_ptr(network->userDetector)] {
        if (auto user = detector.lock())
            Log::TraceFormat(tag, "AdNetwork: advertising id {0}, tracking limited {1}",
                             user->AdvertisingId().empty() ? "none" : "found", user->IsAdvertisingTrackingLimited());
    });
    return network;
}

}  // namespace Dozered::Game
