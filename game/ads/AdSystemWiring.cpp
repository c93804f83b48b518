/*
 * Assembles the ad system from the game's services and starts it. `InitAdSystem` creates the
 * shared ad window manager first, since the network's settings and the ad system both take it,
 * then the settings, whose callbacks look up the game's controllers when called, and last the
 * system itself. The configuration callback reaches the system only through a weak pointer filled
 * in after creation and before `Init`. Remote downloads follow the bundle setting.
 */
#include "game/ads/AdSystemWiring.h"
#include <any>


#include "ads/adsystem/AdSystem.h"
#include "ads/adsystem/AdSystemFactory.h"
#include "ads/provider/AdSystemAdvertisementProvider.h"
#include "ads/window/AdWindowManager.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/AppDetect.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/FeaturesConfig.h"
#include "game/ads/AdNetworkWiring.h"
#include "game/ads/HouseAdScreen.h"
#include "ads/controller/AdvertisementController.h"
#include "content/cdn/NetUtils.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/TimeController.h"
#include "core/logging/LogInitializer.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/util/VersionInfo.h"
#include "shop/controller/PurchasesController.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game {

using namespace Quillfern;
using QF::Utils::Logger::Log;

namespace {

// The ad system's event values as the game's analytics keeps them; a value of
// another kind is left out.
QF::Analytics::AnalyticsProperties ToAnalyticsProperties(const AdSystem::EventProperties& properties) {
    QF::Analytics::AnalyticsProperties converted;
    for (const auto& [name, value] : properties) {
        // `any_cast` matches the exact stored type and converts nothing, so an unsigned integer
        // does not pass as `int32_t`. 32-bit integers are widened to `int64_t`, and a null
        // character pointer becomes an empty string.
        if (const auto* v = std::any_cast<QF::Analytics::AnalyticsValue>(&value)) converted[name] = *v;
        else if (const auto* text = std::any_cast<std::string>(&value)) converted[name] = *text;
        else if (const auto* chars = std::any_cast<const char*>(&value)) converted[name] = std::string(*chars ? *chars : "");
        else if (const auto* flag = std::any_cast<bool>(&value)) converted[name] = *flag;
        else if (const auto* i32 = std::any_cast<int32_t>(&value)) converted[name] = static_cast<int64_t>(*i32);
        else if (const auto* i64 = std::any_cast<int64_t>(&value)) converted[name] = *i64;
        else if (const auto* f = std::any_cast<float>(&value)) converted[name] = *f;
        else if (const auto* d = std::any_cast<double>(&value)) converted[name] = *d;
    }
    return converted;
}

// Null before the game state exists as well as when the state yields no such controller, so
// callers need one check.
template <typename Controller>
Controller* Find() {
    auto* state = Core::State::GameState::Instance();
    return state ? state->Get<Controller>() : nullptr;
}

}  // namespace

std::string AdSystemWiring::RemoteUrl(const std::string& originCdn, const std::string& shortVersion,
                                      const std::string& storePlatformFolder) {
    // The origin "O", version "1.2.0" and folder "F" give "O/configs/1.2.0/F/ads". The separators
    // are added here, so the origin comes without a trailing slash.
    return originCdn + "/configs/" + shortVersion + "/" + storePlatformFolder + "/ads";
}

std::shared_ptr<::Dozered::Ads::IAdSystem> AdSystemWiring::InitAdSystem(std::function<void(const std::string&)> onIpResolved,
                                                            std::function<std::string()> originCdn) {
    auto* engine = engine::Engine::TryCurrent();
    // With no engine there is no data folder to hand over, so the offline system is returned
    // before any window or network set-up, and neither callback is used.
    if (!engine) return ::Dozered::Ads::AdSystemInitializer::Offline();
    constexpr int tag = DarividIvuDov::Ads;
    // Every ad module shares one set of host callbacks: the game's log and muting its sound while an ad plays.
    auto common = Game::Ads::HouseAdScreen::CommonSettings();
    auto windowSettings = std::make_shared<const AdCommon::AdWindowSettings>();
    // One ad window for the process: the in-house ad system, the ad network and the program's creative show in it.
    Game::Ads::HouseAdScreen::RegisterTemplate();
    // Kept in a local since it is handed on three times: to the house ad screen, to the network's
    // settings and to the factory.
    auto windowManager = AdCommon::AdWindowManagerFactory::Create(common, windowSettings);
    Game::Ads::HouseAdScreen::UseManager(windowManager);
    auto networkSettings = AdNetworkWiring::Settings(std::move(onIpResolved), windowManager);

    const auto version = Context::HearthmereContext::Version();
    // The fallback keeps a version folder in the configuration path when no version is known.
    const std::string shortVersion = version ? version->ClientShortVerString() : std::string("0.0.0");
    const bool remoteDownloads = Context::Configs::Current().EnableBundles;
    // The callbacks may run long after this call, so they capture no controller and find it anew
    // each time. Without one, the player counts as not paying with 0 spent, the clock falls back
    // to system time, and state to be saved is dropped.
    auto settings = std::make_shared<const AdSystem::AdSystemSettings>(
        AdSystem::AppsFlyerLogEventCallback{},
        [] {
            auto* purchases = Find<Core::Controller::PurchasesController>();
            return purchases && purchases->IsPayer();
        },
        [] {
            auto* purchases = Find<Core::Controller::PurchasesController>();
            return purchases ? purchases->TotalMoneySpent() : 0.0f;
        },
        // Downloads only from a content server: without one the program runs on its built-in content.
        // The watch events and user properties go to the game's analytics.
        [](const std::string& name, const AdSystem::EventProperties& properties) {
            Dozered::Analytics::GameAnalytics::Instance().LogEvent(name, ToAnalyticsProperties(properties));
        },
        [](const std::string& name, const std::string& value) {
            Dozered::Analytics::GameAnalytics::Instance().SetUserProperty(name, value);
        },
        true, true, remoteDownloads, true,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true, false,
        [originCdn = std::move(originCdn), shortVersion] {
            // The origin is asked for at each call and may change during the run; the version was
            // fixed when the ad system was set up.
            return RemoteUrl(originCdn ? originCdn() : std::string(), shortVersion,
                             Net::NetUtils::StoreSpecificPlatformPrefix());
        },
        [] {
            auto* time = Find<Core::Controller::TimeController>();
            return time ? time->InterpolatedTime() : std::chrono::system_clock::now();
        },
        // The "ad_system" feature switch, read at every call.
        [] { return ::Dozered::Ads::IsAdSystemFeatureEnabled(); },
        [](const std::string& json) {
            if (auto* ads = Find<Core::Controller::AdvertisementController>()) ads->SaveAdSystemState(json);
        },
        // Own creatives of an app the player has are left out: the cached answer when there is one.
        [](const std::string& appId) { return QF::AppDetect::AppDetect::IsAppInstalled(appId, false); },
        // The "ad_network" feature switch, read at every call.
        [] { return IsAdNetworkEnabled(); });

    ::Dozered::Ads::AdSystemFactory::Options options;
    options.persistentDataFolder = engine->PersistentDataPath();
    options.network = AdNetworkWiring::Options();
    // The callback is needed before the system exists, so it gets an empty weak pointer that is
    // filled once `Create` returns. A call before then logs nothing, and the callback does not
    // keep the system alive.
    auto onConfig = std::make_shared<std::weak_ptr<::Dozered::Ads::IAdSystem>>();
    options.onConfigApplied = [onConfig](bool isEmbedded) {
        auto system = onConfig->lock();
        if (!system) return;
        const auto info = system->CollectDebugInfo();
        size_t interstitials = 0;
        // Adds 1 for a match and 0 otherwise. Whatever is not an interstitial counts as a rewarded
        // video in the log: 5 units with 2 interstitials are reported as 2 and 3.
        for (const auto& unit : info.AdUnits) interstitials += unit.Type == "interstitial";
        Log::TraceFormat(DarividIvuDov::Ads,
                         "AdSystem: {0} configuration '{1}' in use: {2} interstitials, {3} rewarded videos",
                         isEmbedded ? "built-in" : "remote", info.ConfigVersion, interstitials,
                         info.AdUnits.size() - interstitials);
    };
    auto system = ::Dozered::Ads::AdSystemFactory::Create(common, settings, networkSettings, windowSettings, windowManager,
                                               std::move(options));
    *onConfig = system;
    // The network is reached through the concrete class, so another implementation is left
    // unannounced. This comes before `Init`, so the update subscription is in place before the
    // system starts.
    if (auto concrete = std::dynamic_pointer_cast<::Dozered::Ads::AdSystem>(system))
        if (auto network = concrete->AdNetwork()) AdNetworkWiring::Announce(network);
    // Started at once: the built-in configuration is in use before the first ad is asked for.
    system->Init();
    if (remoteDownloads)
        Log::TraceFormat(tag, "AdSystem: started, remote configuration from '{0}'",
                         settings->GetRemoteUrlCallback()() + "/adconfig.json");
    else
        Log::Trace(tag, "AdSystem: started on its built-in configuration (no content server)");
    return system;
}

bool AdSystemWiring::IsAdNetworkEnabled() {
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    const auto features = configs ? configs->GetLatest<Core::Config::FeaturesConfig>() : nullptr;
    // Off until the features configuration is there and has its feature section; a missing part
    // reads as a disabled switch.
    return features && features->Features && features->Features->AdNetwork;
}

void AdSystemWiring::LogDebugInfo(const std::shared_ptr<::Dozered::Ads::IAdSystem>& adSystem) {
    if (adSystem)
        Log::TraceFormat(DarividIvuDov::Ads, "AdSystem: {0}", ::Dozered::Ads::DescribeDebugInfo(adSystem->CollectDebugInfo()));
}

}  // namespace Dozered::Game
