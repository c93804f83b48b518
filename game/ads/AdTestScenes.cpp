/*
 * Starts one of two test scenes by putting its handler component on a new world object, and builds
 * the ad network the network scene asks for. Show refuses production builds and unknown names,
 * registers the ad window's template, then fills the handler with log callbacks, a mixer function
 * and its scene's own settings. The network handler receives BuildExampleNetwork as its factory:
 * Show stores the function and does not call it.
 */
#include "game/ads/AdTestScenes.h"

#include "adnetwork/AdNetworkFactory.h"
#include "adnetwork/AdNetworkManager.h"
#include "ads/adsystem/AdSystemExampleSceneHandler.h"
#include "core/context/Configs.h"
#include "core/logging/LogInitializer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "game/ads/AdNetworkWiring.h"
#include "game/ads/HouseAdScreen.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game::Ads {

using namespace Quillfern;
using QF::Utils::Logger::Log;
using VelloranAdNetwork::Example::ExampleNetworkArguments;

namespace {

constexpr int kTag = DarividIvuDov::Ads;

// The scenes' mixer is the program's one output: muted, it pauses.
void SetMixer(const std::string& parameter, float decibels) {
    // A level of -80 dB or less pauses the output and anything above resumes it, so -80 pauses and
    // -79 or 0 plays. Parameters other than "Volume" are ignored.
    if (parameter == "Volume") engine::audio::AudioBackend::Current().SetOutputPaused(decibels <= -80.0f);
}

}  // namespace

// The callbacks are moved out of the by-value arguments, while the platform key is copied, because
// the log line further down reads it again.
std::shared_ptr<VelloranAdNetwork::IAdNetwork> AdTestScenes::BuildExampleNetwork(ExampleNetworkArguments arguments) {
    VelloranAdNetwork::AdNetworkFactory::Arguments built;
    built.backgroundMuteCallback = std::move(arguments.mute);
    built.platform = arguments.platformKey.value_or("");
    built.logCallback = std::move(arguments.log);
    built.logFormatCallback = std::move(arguments.logFormat);
    built.logExceptionCallback = std::move(arguments.logException);
    built.isTestModeCallback = std::move(arguments.isTestMode);
    built.isDebugModeCallback = std::move(arguments.isDebugMode);
    built.alwaysResolveIp = arguments.alwaysResolveIp;
    built.sendAmplitudeEvents = arguments.sendAmplitudeEvents;
    // The program's services (its ad server, when the service settings name
    // one), with a cache folder apart from the game's network's.
    auto options = AdNetworkWiring::Options();
    // Without a running engine the path stays as Options() set it.
    if (const auto* engine = engine::Engine::TryCurrent())
        options.remote.persistentDataPath = engine->PersistentDataPath() / "AdNetworkExample";
    auto network = VelloranAdNetwork::AdNetworkFactory::Create(std::move(built), std::move(options));
    // The cast gives null when the factory returned nothing or another implementation. The network
    // is still returned then, and the log reports session index 0.
    const auto manager = std::dynamic_pointer_cast<VelloranAdNetwork::AdNetworkManager>(network);
    const auto& basics = manager ? manager->Parts().basics : nullptr;
    Log::TraceFormat(kTag, "AdTestScene: network built for platform key '{0}', app configuration {1}, session index {2}",
                     {arguments.platformKey.value_or(""), network && network->IsReadyToUse() ? "found" : "missing",
                      basics ? basics->persistantStateManager->CurrentState().Analytics.SessionIndex : 0});
    return network;
}

// Both checks come before anything is registered or created, so a refused call leaves the world as
// it was.
bool AdTestScenes::Show(const std::string& scene, engine::Engine& engine) {
    if (Context::Configs::IsProd()) {
        Log::TraceWarning(kTag, "AdTestScene: the ad test scenes are in non-production builds only (--build qa)");
        return false;
    }
    if (scene != AdSystemScene && scene != AdNetworkScene) {
        Log::TraceWarning(kTag, "AdTestScene: no test scene '" + scene + "' (adsystem or adnetwork)");
        return false;
    }
    // The scene preloads the shared ad window at once, before the program's
    // context has set up its ads: the window's template is there first.
    HouseAdScreen::RegisterTemplate();
    auto& world = engine.GetWorld();
    auto& holder = world.CreateObject("[AdTestScene]");
    if (scene == AdSystemScene) {
        auto& handler = holder.AddComponent<Dozered::Ads::AdSystemExampleSceneHandler>();
        // The fields are assigned after AddComponent has returned, so code that the handler runs
        // inside AddComponent cannot rely on them.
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
        // A static function needs no object, so the handler can call it long after Show has
        // returned.
        handler.Factory = &AdTestScenes::BuildExampleNetwork;
    }
    world.DontDestroyOnLoad(holder);
    Log::Trace(kTag, "AdTestScene: showing the " + scene + " test scene");
    return true;
}

}  // namespace Dozered::Game::Ads
