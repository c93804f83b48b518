/*
 * Builds the ad network's settings and service options and reports the started network in the log.
 * `Settings` and `Options` feed the network's creation; `Announce` is given the built network,
 * logs its state at that moment and then subscribes to the network's update driver for what is
 * decided later. The later reports share one bit mask, in which each bit marks a message as
 * already logged.
 */
#include "game/ads/AdNetworkWiring.h"

#include "account/privacy/PrivacyFlow.h"
#include "adnetwork/AdNetworkManager.h"
#include "ads/controller/AdvertisementController.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/context/ServiceSettingLookup.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "foundation/util/VersionInfo.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game {

using namespace Quillfern;
using QF::Utils::Logger::Log;

namespace {

// The developer switches of the game's ad controller, read at every call.
bool AdsSwitch(bool Core::Controller::AdvertisementController::*flag) {
    // Without a game state or controller the switch reads as off. The member pointer lets one
    // lookup serve both the test and the debug flag.
    auto* state = Core::State::GameState::Instance();
    auto* ads = state ? state->Get<Core::Controller::AdvertisementController>() : nullptr;
    return ads && ads->*flag;
}

}  // namespace

std::string AdNetworkWiring::Platform(const engine::RuntimeIdentity& identity, bool production) {
    // Tested before the platform, so an iPhone test build gives "QA" and not "IOS".
    if (!production) return "QA";
    switch (identity.platform) {
        case engine::RuntimePlatform::Android: return "Amazon";
        case engine::RuntimePlatform::IPhonePlayer: return "IOS";
        case engine::RuntimePlatform::Desktop: break;
    }
    return "";
}

std::shared_ptr<const VelloranAdNetwork::AdNetworkSettings> AdNetworkWiring::Settings(
    std::function<void(const std::string&)> onIpResolved, std::shared_ptr<AdCommon::AdWindowManager> windowManager) {
    // The platform text is worked out once here, while the switches and the tracking answer are
    // passed as functions and so follow changes made during the run.
    return std::make_shared<const VelloranAdNetwork::AdNetworkSettings>(
        Platform(Context::Configs::Identity(), Context::Configs::IsProd()),
        [] { return AdsSwitch(&Core::Controller::AdvertisementController::AdNetworkTestMode); },
        [] { return AdsSwitch(&Core::Controller::AdvertisementController::AdNetworkDebugMode); }, std::nullopt, nullptr,
        nullptr, std::move(windowManager), [] { return Manager::Room::AttUtils::IsAdTrackingEnabled(); }, std::nullopt,
        std::nullopt, nullptr, std::string("Amazon"), nullptr,
        [onIpResolved = std::move(onIpResolved)](const std::string& address) {
            Log::TraceFormat(DarividIvuDov::Ads, "AdNetwork: public IP resolved: {0}", address);
            if (onIpResolved) onIpResolved(address);
        },
        true, false);
}

VelloranAdNetwork::AdNetworkFactory::Options AdNetworkWiring::Options() {
    VelloranAdNetwork::AdNetworkFactory::Options options;
    // A setting that is absent becomes the empty text, which `Announce` reads as no lookup
    // address.
    options.basics.urls.IpEchoUrl = Context::FindServiceSetting("AdNetworkIpEchoUrl", "").value_or("");
    options.basics.urls.CountryUrl = Context::FindServiceSetting("AdNetworkCountryUrl", "").value_or("");
    options.basics.productName = "Hearthmere";
    const auto version = Context::HearthmereContext::Version();
    options.basics.productVersion = version ? version->ClientShortVerString() : std::string();
    options.remote.endpoint = Context::FindServiceSetting("AdNetworkEndpoint", "").value_or("");
    options.remote.applicationIdentifier = ApplicationIdentifier;
    options.cdnOrigin = Context::FindServiceSetting("AdNetworkCdnUrl", "").value_or("");
    return options;
}

void AdNetworkWiring::Announce(const std::shared_ptr<VelloranAdNetwork::IAdNetwork>& network) {
    constexpr int tag = DarividIvuDov::Ads;
    auto manager = std::dynamic_pointer_cast<VelloranAdNetwork::AdNetworkManager>(network);
    // Another implementation of the interface, or a manager without its basic parts, has nothing
    // to report and is passed over.
    if (!manager || !manager->Parts().basics) return;
    const auto& parts = manager->Parts();
    const auto& basics = *parts.basics;
    const auto options = Options();
    // One address is enough for "on": with only the country address set, the log still says the
    // lookups are on.
    const bool lookups = !options.basics.urls.IpEchoUrl.empty() || !options.basics.urls.CountryUrl.empty();
    Log::TraceFormat(tag,
                     "AdNetwork: started for platform '{0}', app configuration {1}, session index {2}, user agent "
                     "'{3}', IP and country lookups {4}",
                     basics.networkSettings->Platform(), manager->IsReadyToUse() ? "found" : "missing",
                     basics.persistantStateManager->CurrentState().Analytics.SessionIndex,
                     basics.userAgentProvider->UserAgent(), lookups ? "on" : "off (no service address)");
    if (parts.remote)
        Log::TraceFormat(tag, "AdNetwork: native-ad server {0}, ad cache {1}", options.remote.endpoint,
                         parts.remote->cacheStateManager->CacheDirectory().string());
    else
        Log::Trace(tag, "AdNetwork: no native-ad server (\"AdNetworkEndpoint\"), the network serves no ads");
    auto* driver = basics.helper.Get();
    if (!driver) return;
    // The status once decided, each kind of ad once the preload cache first
    // holds it, and the public IP lookup's first failure: as one warning, since
    // the ad modules' own warnings stay out of the game's log.
    auto ipResolver = std::dynamic_pointer_cast<VelloranAdNetwork::Internal::User::IpResolver>(basics.ipResolver);
    // Weak pointers keep this subscription from prolonging the life of the manager or the
    // resolver. The mask sits behind a shared pointer so that it lasts between updates, can be
    // changed from a non-mutable lambda and is common to all copies of the callback.
    driver->SubscribeForUpdate([weak = std::weak_ptr(manager), ip = std::weak_ptr(ipResolver),
                                announced = std::make_shared<int>(0)] {
        using VelloranAdNetwork::Internal::Cache::CacheItemCategory;
        auto network = weak.lock();
        if (!network) return;
        // Bit 256, kept apart from the status bit 1 and the category bits, which start at 2.
        constexpr int ipFailed = 1 << 8;
        if (auto resolver = ip.lock(); resolver && !(*announced & ipFailed) && !resolver->Failure().empty()) {
            *announced |= ipFailed;
            Log::TraceWarningFormat(tag,
                                    "AdNetwork: the public IP lookup at '{0}' failed ({1}): the network's preload "
                                    "waits for it, and it is asked again each minute",
                                    {resolver->ServiceUrl(), resolver->Failure()});
        }
        const auto status = network->Status();
        // Both undecided states are skipped without setting the bit, so the first decided status
        // is logged even if it comes many updates later; subsequent changes of status are not.
        if (!(*announced & 1) && status != VelloranAdNetwork::AdNetworkStatus::ConfigNotYetReady &&
            status != VelloranAdNetwork::AdNetworkStatus::Unknown) {
            *announced |= 1;
            Log::TraceFormat(tag, "AdNetwork: network status {0}", VelloranAdNetwork::ToString(status));
        }
        const auto& cache = network->Parts().cacheManager;
        if (!cache) return;
        for (const auto category : {CacheItemCategory::Interstitial, CacheItemCategory::Rewarded}) {
            // Category value 0 gives bit 2 and value 1 gives bit 4. A category value of 7 would
            // give 256, the bit of the failed lookup, so values must stay below 7.
            const int bit = 2 << static_cast<int>(category);
            if ((*announced & bit) || !cache->HasCachedItem(category)) continue;
            *announced |= bit;
            Log::TraceFormat(tag, "AdNetwork: preload cache holds a native {0} ad",
                             VelloranAdNetwork::Internal::Cache::ToString(category));
        }
    });
}

}  // namespace Dozered::Game
