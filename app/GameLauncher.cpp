#include "app/GameLauncher.h"

#include <csignal>
#include <iostream>

#include "core/context/Configs.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace app {
namespace {

engine::Application* g_application = nullptr;

extern "C" void OnTerminationSignal(int) {
    if (g_application) g_application->RequestQuitFromSignal();
}

// Stands in the entry scene until the game's own starter takes its place.
class EntryPointMarker : public engine::Component {
protected:
    void Start() override { std::cout << "Hearthmere started: scene EntryPoint\n"; }
};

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

    engine.Scenes().Register("EntryPoint", [](engine::Scene& scene) {
        scene.CreateObject("EntryPoint").AddComponent<EntryPointMarker>();
    });
    engine.Scenes().LoadSceneAsync("EntryPoint");
    const int code = engine.Run(options.frames);
    g_application = nullptr;
    return code;
}

}  // namespace app
