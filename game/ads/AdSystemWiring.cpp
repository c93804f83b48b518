#include "game/ads/AdSystemWiring.h"


#include "ads/adsystem/AdSystem.h"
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

template <typename Controller>
Controller* Find() {
    auto* state = Core::State::GameState::Instance();
    return state ? state->Get<Controller>() : nullptr;
}

}  // namespace

std::string AdSystemWiring::RemoteUrl(const std::string& originCdn, const std::string& shortVersion,
                                      const std::string& storePlatformFolder) {
    return originCdn + "/configs/" + shortVersion + "/" + storePlatformFolder + "/ads";
}

std::shared_ptr<AdSystem::AdSystemParts> AdSystemWiring::Build(std::function<std::string()> originCdn) {
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return nullptr;
    constexpr int tag = DarividIvuDov::Ads;
    auto common = std::make_shared<const AdCommon::AdCommonSettings>(
        AdCommon::BackgroundMuteCallback{}, Logging::LogInitializer::LogCallback(tag),
        Logging::LogInitializer::LogFormatCallback(tag), Logging::LogInitializer::LogExceptionCallback());
    const auto version = Context::HearthmereContext::Version();
    const std::string shortVersion = version ? version->ClientShortVerString() : std::string("0.0.0");
    const bool remoteDownloads = Context::Configs::Current().EnableBundles;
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
        AdSystem::AmplitudeLogEventCallback{}, AdSystem::SetUserPropertyCallback{}, true, true, remoteDownloads, true,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true, false,
        [originCdn = std::move(originCdn), shortVersion] {
            return RemoteUrl(originCdn ? originCdn() : std::string(), shortVersion,
                             Net::NetUtils::StoreSpecificPlatformPrefix());
        },
        [] {
            auto* time = Find<Core::Controller::TimeController>();
            return time ? time->InterpolatedTime() : std::chrono::system_clock::now();
        },
        AdSystem::IsFeatureEnabledCallback{},
        [](const std::string& json) {
            if (auto* ads = Find<Core::Controller::AdvertisementController>()) ads->SaveAdSystemState(json);
        });
    auto parts = AdSystem::AdSystemParts::Create(common, settings, engine->PersistentDataPath());
    parts->Start([weak = std::weak_ptr<AdSystem::AdSystemParts>(parts)](bool isEmbedded) {
        auto parts = weak.lock();
        if (!parts) return;
        const auto& config = parts->runtimeStateHolder->Config;
        Log::TraceFormat(DarividIvuDov::Ads,
                         "AdSystem: {0} configuration '{1}' in use: {2} interstitials, {3} rewarded videos",
                         isEmbedded ? "built-in" : "remote", config.Version, config.Interstitials.size(),
                         config.RewardedVideos.size());
    });
    if (remoteDownloads)
        Log::TraceFormat(tag, "AdSystem: started, remote configuration from '{0}'",
                         settings->GetRemoteUrlCallback()() + "/adconfig.json");
    else
        Log::Trace(tag, "AdSystem: started on its built-in configuration (no content server)");
    return parts;
}

void AdSystemWiring::LogDebugInfo(const std::shared_ptr<Ads::IAdSystem>& adSystem) {
    if (auto system = std::dynamic_pointer_cast<Ads::AdSystem>(adSystem))
        Log::TraceFormat(DarividIvuDov::Ads, "AdSystem: {0}", Ads::DescribeDebugInfo(system->CollectDebugInfo()));
}

}  // namespace Dozered::Game
