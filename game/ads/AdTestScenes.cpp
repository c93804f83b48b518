#include "game/ads/AdTestScenes.h"

#include "adnetwork/AdNetworkBasics.h"
#include "ads/adsystem/AdSystemExampleSceneHandler.h"
#include "core/context/Configs.h"
#include "core/logging/LogInitializer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game::Ads {

using namespace Quillfern;
using QF::Utils::Logger::Log;
using VelloranAdNetwork::Example::ExampleNetworkArguments;

namespace {

constexpr int kTag = DarividIvuDov::Ads;

// The scenes' mixer is the program's one output: muted, it pauses.
void SetMixer(const std::string& parameter, float decibels) {
    if (parameter == "Volume") engine::audio::AudioBackend::Current().SetOutputPaused(decibels <= -80.0f);
}

// The network's standing parts, without its manager: never ready.
class StandingAdNetwork final : public VelloranAdNetwork::IAdNetwork {
public:
    explicit StandingAdNetwork(std::shared_ptr<VelloranAdNetwork::AdNetworkBasics> basics) : _basics(std::move(basics)) {}
    bool IsReadyToUse() const override { return false; }
    std::string ServiceKey() const override { return "epom"; }
    void ShowInterstitialAd(const std::string& placementName, VelloranAdNetwork::AdFinishCallback onAdFinish) override {
        Finish("Interstitial", placementName, onAdFinish);
    }
    void ShowRewardedAd(const std::string& placementName, VelloranAdNetwork::AdFinishCallback onAdFinish) override {
        Finish("RewardedVideo", placementName, onAdFinish);
    }
    bool IsServiceAvailable(bool) override { return false; }
    bool IsInterstitialAdAvailable() override { return false; }
    bool IsRewardedAdAvailable() override { return false; }
    void RegisterIAP(double price) override {
        _basics->commonSettings->LogFormat(AdCommon::LogType::Log, "AdNetwork: purchase of {0} registered", {price});
    }
    void RegisterDLC(const std::string& id) override {
        _basics->commonSettings->LogFormat(AdCommon::LogType::Log, "AdNetwork: content '{0}' registered", {id});
    }
    void OverrideLanguage(engine::SystemLanguage) override {}

private:
    static void Finish(const char* type, const std::string& placementName,
                       const VelloranAdNetwork::AdFinishCallback& onAdFinish) {
        VelloranAdNetwork::AdData data;
        data.AdType = type;
        data.PlacementName = placementName;
        if (onAdFinish) onAdFinish(AdCommon::CloseReason::NotAvailable, data);
    }
    std::shared_ptr<VelloranAdNetwork::AdNetworkBasics> _basics;
};

}  // namespace

std::shared_ptr<VelloranAdNetwork::IAdNetwork> AdTestScenes::BuildExampleNetwork(ExampleNetworkArguments arguments) {
    auto common = std::make_shared<const AdCommon::AdCommonSettings>(
        std::move(arguments.mute), std::move(arguments.log), std::move(arguments.logFormat),
        std::move(arguments.logException));
    const std::string platform = arguments.platformKey.value_or("");
    auto settings = std::make_shared<const VelloranAdNetwork::AdNetworkSettings>(
        platform, std::move(arguments.isTestMode), std::move(arguments.isDebugMode), std::nullopt, nullptr, nullptr,
        nullptr, nullptr, std::nullopt, std::nullopt, nullptr, std::nullopt, nullptr, nullptr, arguments.alwaysResolveIp,
        arguments.sendAmplitudeEvents);
    VelloranAdNetwork::AdNetworkBasics::Options options;
    options.productName = "Hearthmere";
    auto basics = VelloranAdNetwork::AdNetworkBasics::Create(common, settings, std::move(options));
    Log::TraceFormat(kTag, "AdTestScene: network built for platform key '{0}', app configuration {1}, session index {2}",
                     platform, basics->configProvider->IsConfigAvailable() ? "found" : "missing",
                     basics->persistantStateManager->CurrentState().Analytics.SessionIndex);
    return std::make_shared<StandingAdNetwork>(std::move(basics));
}

bool AdTestScenes::Show(const std::string& scene, engine::Engine& engine) {
    if (Context::Configs::IsProd()) {
        Log::TraceWarning(kTag, "AdTestScene: the ad test scenes are in non-production builds only (--build qa)");
        return false;
    }
    if (scene != AdSystemScene && scene != AdNetworkScene) {
        Log::TraceWarning(kTag, "AdTestScene: no test scene '" + scene + "' (adsystem or adnetwork)");
        return false;
    }
    auto& world = engine.GetWorld();
    auto& holder = world.CreateObject("[AdTestScene]");
    if (scene == AdSystemScene) {
        auto& handler = holder.AddComponent<Dozered::Ads::AdSystemExampleSceneHandler>();
        handler.EngineLog = Logging::LogInitializer::LogCallback(kTag);
        handler.EngineLogFormat = Logging::LogInitializer::LogFormatCallback(kTag);
        handler.EngineLogException = Logging::LogInitializer::LogExceptionCallback();
        handler.Mixer = &SetMixer;
        handler.PersistentDataFolder = engine.PersistentDataPath() / "AdSystemExample";
        // The program has no editor resources: its creatives are the built-in ones.
        handler.UseEditorResources = false;
    } else {
        auto& handler = holder.AddComponent<VelloranAdNetwork::Example::AdNetworkExampleSceneHandler>();
        handler.EngineLog = Logging::LogInitializer::LogCallback(kTag);
        handler.EngineLogFormat = Logging::LogInitializer::LogFormatCallback(kTag);
        handler.EngineLogException = Logging::LogInitializer::LogExceptionCallback();
        handler.Mixer = &SetMixer;
        handler.Factory = &AdTestScenes::BuildExampleNetwork;
    }
    world.DontDestroyOnLoad(holder);
    Log::Trace(kTag, "AdTestScene: showing the " + scene + " test scene");
    return true;
}

}  // namespace Dozered::Game::Ads
