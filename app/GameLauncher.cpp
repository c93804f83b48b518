#include "app/GameLauncher.h"

#include <csignal>

#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/starter/EntryPointStarter.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace app {
namespace {

engine::Application* g_application = nullptr;

extern "C" void OnTerminationSignal(int) {
    if (g_application) g_application->RequestQuitFromSignal();
}

// Stands in the start scene until its own starter takes its place.
class StartSceneMarker : public engine::Component {
protected:
    void Start() override { QF::Utils::Logger::Log::Trace(QF::Utils::Logger::LogTag::Common, "Scene Start loaded"); }
};

void WireBoot(engine::Engine& engine) {
    auto& boot = Dozered::Core::Starter::EntryPointStarter::Services();
    boot.goToStart = [&engine] { engine.Scenes().LoadSceneAsync("Start"); };
    // No playable level exists yet: a new player also lands on Start.
    boot.startLevel = [&engine](const Dozered::Common::LevelId& level) {
        QF::Utils::Logger::Log::Trace(QF::Utils::Logger::LogTag::Common,
                                      "Boot: first level " + level.ToString() + " can't start yet, going to Start");
        engine.Scenes().LoadSceneAsync("Start");
    };
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    if (!options.serviceSettings.empty()) Dozered::Context::Configs::SetServiceSettingsPath(options.serviceSettings);
    engine::EngineSettings settings;
    settings.dataDir = options.dataDir;
    settings.resourcesDir = options.resourcesDir.empty() ? std::filesystem::path(HM_DEFAULT_RESOURCES_DIR)
                                                         : options.resourcesDir;
    settings.identity = options.identity;
    settings.targetFrameRate = 60;
    engine::Engine engine(settings);

    g_application = &engine.App();
    std::signal(SIGINT, OnTerminationSignal);
    std::signal(SIGTERM, OnTerminationSignal);

    Dozered::Context::HearthmereContext::RegisterProjectContext();
    WireBoot(engine);
    engine.Scenes().Register("EntryPoint", [](engine::Scene& scene) {
        scene.CreateObject("EntryPoint").AddComponent<Dozered::Core::Starter::EntryPointStarter>();
    });
    engine.Scenes().Register("Start", [](engine::Scene& scene) {
        scene.CreateObject("Start").AddComponent<StartSceneMarker>();
    });
    engine.Scenes().LoadSceneAsync("EntryPoint");
    const int code = engine.Run(options.frames);
    g_application = nullptr;
    return code;
}

}  // namespace app
