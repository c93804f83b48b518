#include "app/GameLauncher.h"

#include "account/windows/PrivacyWindows.h"
#include "platform/ads/MediationSdk.h"

#include <csignal>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/GameBoot.h"
#include "app/QuitWatchdog.h"
#include "core/common/InternetWatcher.h"
#include "core/common/ThreadService.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "debug/roots/DebugHolder.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VideoBackend.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"
#include "foundation/logging/Log.h"
#include "platform/ads/MediationSdk.h"
#include "platform/backend/SimulatedBrainCloudServer.h"
#include "foundation/logging/LogTag.h"
#include "game/Game.h"
#include "game/GameComposition.h"
#include "game/OfferwallAutoPlayer.h"
#include "game/windows/OfferwallWiring.h"
#include "game/ads/AdTestScenes.h"
#include "game/ads/HouseAdScreen.h"
#include "game/ads/MediationAdScreen.h"
#include "kitchen/view/scene/KitchenAutoPlayer.h"
#include "meta/ui/EventAutoPlayer.h"
#include "meta/ui/MetaAutoPlayer.h"
#include "shop/ui/shop/ShopAutoPlayer.h"

namespace app {
namespace {

engine::Application* g_application = nullptr;

constexpr const char* LocalBackendUrl = "sim://backend.hearthmere.local";

// The program's data folder, found from where the program itself lies:
// <prefix>/bin/hearthmere reads <prefix>/share/hearthmere, installed or in the
// build tree (whose share/hearthmere links to the source tree's resources and
// to the build's bundles). Empty when the program's own file can't be named.
std::filesystem::path DataRoot() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return {};
    return self.parent_path().parent_path() / "share" / "hearthmere";
}

extern "C" void OnTerminationSignal(int) {
    QuitWatchdog::Signalled();
    if (g_application) g_application->RequestQuitFromSignal();
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    if (!options.serviceSettings.empty()) Dozered::Context::Configs::SetServiceSettingsPath(options.serviceSettings);
    // The build's own content hosts are placeholders: without a content server
    // every bundle comes from the built-in ones.
    Dozered::Context::Configs::SetHasContentServer(!options.cdn.empty());
    engine::EngineSettings settings;
    settings.dataDir = options.dataDir;
    // The built-in bundles are packed from their sources at build time, into a
    // folder of the build, so the source tree is never written to; installed,
    // they lie beside the resources.
    const std::filesystem::path data = DataRoot();
    if (data.empty() || !std::filesystem::is_directory(data / "streaming"))
        std::cerr << "hearthmere: the program's data folder " << (data.empty() ? "can't be found" : data.string() + " is missing")
                  << "; the built-in content won't load\n";
    settings.resourcesDir = options.resourcesDir.empty() ? data / "resources" : options.resourcesDir;
    settings.streamingAssetsDir = data / "streaming";
    settings.identity = options.identity;
    settings.targetFrameRate = 60;
    if (options.fixedStep) settings.fixedDeltaTime = *options.fixedStep;
    bool windowed = false;
    if (!options.headless) {
        engine::sdl::WindowSettings window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.keepLastFrame = !options.screenshot.empty();
        window.renderer = options.renderer;
        std::string reason;
        if (auto backends = engine::sdl::OpenWindow(window, &reason)) {
            settings.backends = std::move(*backends);
            windowed = true;
        } else {
            std::cerr << "hearthmere: no display (" << reason << "), running headless\n";
        }
    }
    // Labels measure and draw in DejaVu Sans, with a window or without.
    std::string fontError;
    if (auto fonts = engine::sdl::OpenDejaVuSans(&fontError)) engine::text::Fonts::SetDefault(std::move(fonts));
    else std::cerr << "hearthmere: " << fontError << ", labels show as boxes\n";
    engine::Engine engine(settings);
    // The back-end service's stand-in runs inside the program, its accounts kept under the data folder.
    const auto& services = Dozered::Context::Configs::Current();
    platform::backend::SimulatedBrainCloudServer backend(
        LocalBackendUrl, options.backendFile.empty()
                             ? platform::backend::SimulatedBrainCloudServer::DefaultStateFile(engine.PersistentDataPath())
                             : std::filesystem::path(options.backendFile));
    backend.RegisterApp(services.BrainCloudAppId, services.BrainCloudSecretKey.Reveal());
    if (options.networkReachable) {
        const bool reachable = *options.networkReachable;
        backend.SetReachable(reachable);
        Dozered::Common::InternetWatcher::SetReachabilitySource([reachable] {
            return reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                             : engine::NetworkReachability::NotReachable;
        });
    }
    // The render step runs every frame, whether or not anything draws yet.
    engine::render::RenderSystem::Current();
    // The scripted player watches every ad it is offered to its end.
    Dozered::Game::Ads::MediationAdScreen::CloseWhenWatched = options.autoplay;
    Dozered::Game::Ads::HouseAdScreen::CloseWhenWatched = options.autoplay;
    Dozered::Game::Ads::HouseAdScreen::ServeMediation = options.houseAds;
    Dozered::Game::Ads::MediationAdScreen::BannerAtStart = options.banner;
    Dozered::Game::OfferwallThroughSdk = options.offerwallSdk;
    // The simulated device's region, as the consent platform learns it at the SDK's initialisation.
    if (auto sdk = std::dynamic_pointer_cast<platform::ads::SimulatedMediationSdk>(platform::ads::MediationSdk::Shared())) {
        auto configuration = sdk->Configuration();
        configuration.ConsentFlowGdpr = options.consentRegionGdpr;
        sdk->SetConfiguration(configuration);
        if (options.noMediationFill) sdk->SetDefaultLoad(platform::ads::SimulatedMediationSdk::Load::NoFill);
    }
    if (options.autoplay || options.acceptPrivacy) {
        auto& privacy = engine.GetWorld().CreateObject("PrivacyAutoPlayer");
        auto& player = privacy.AddComponent<Dozered::Account::Windows::PrivacyAutoPlayer>();
        player.PreviewOnly = options.acceptPrivacyPreviewOnly && !options.autoplay;
        player.ContinueLoginScreen = options.autoplay;
        engine.GetWorld().DontDestroyOnLoad(privacy);
    }
    Dozered::DebugOptions::DebugHolder::SetUnfoldNewMenus(options.showCheats);
    Dozered::DebugOptions::DebugHolder::SetScriptedPress(options.pressCheat);
    if (options.autoplay) {
        // The scripted player clicks through the headless input, over the whole run;
        // without a window it plays on a screen of the window's size, as on the desktop.
        engine::input::InputSystem::Current().SetBackend(nullptr);
        if (!windowed) engine::Screen::SetResolution(options.windowWidth, options.windowHeight);
        auto& player = engine.GetWorld().CreateObject("AutoPlayer");
        if (options.autoplayDig) {
            player.AddComponent<Dozered::Meta::UI::ArcheologyAutoPlayer>().MaxTaps = options.digTaps;
        } else {
            player.AddComponent<Dozered::Kitchen::View::KitchenAutoPlayerDriver>().StopAtWinWindow = options.autoplayStopsAtWin;
            // On the meta screen it goes on to the next level, or sets the profile.
            if (options.autoplaySignIn) {
                player.AddComponent<Dozered::Meta::UI::SignInAutoPlayer>().Script = *options.autoplaySignIn;
                Dozered::Kitchen::View::KitchenAutoPlayer::LeftAlone() = {
                    "SettingsWindow", "LoginWindow", "LoginInformationWindow", "InstructionWindow", "ErrorWindow", "RewardWindow"};
            } else if (options.autoplaySettings) {
                player.AddComponent<Dozered::Meta::UI::SettingsAutoPlayer>().LanguageCode = *options.autoplaySettings;
                Dozered::Kitchen::View::KitchenAutoPlayer::LeftAlone() = {"SettingsWindow", "LanguageSelectionWindow",
                                                                           "SupportWindow"};
            } else if (options.autoplayProfileName) {
                auto& profile = player.AddComponent<Dozered::Meta::UI::ProfileAutoPlayer>();
                profile.Name = *options.autoplayProfileName;
                profile.HoldOpen = options.autoplayProfileHold;
                Dozered::Kitchen::View::KitchenAutoPlayer::LeftAlone() = {"UserNamePopupWindow", "ProfileWindow"};
            } else if (options.autoplayEvent) {
                player.AddComponent<Dozered::Meta::UI::EventAutoPlayer>().Event = *options.autoplayEvent;
                // Watching plays one level, so that the won level's items move the widgets;
                // "cake" first opens the cake series' window from its button, so that the level counts.
                if (*options.autoplayEvent == "watch" || *options.autoplayEvent == "cake")
                    player.AddComponent<Dozered::Meta::UI::MetaAutoPlayer>().MaxPlays = 1;
                Dozered::Kitchen::View::KitchenAutoPlayer::LeftAlone() = {"TournamentWindow", "CascadeEventWindow",
                                                                           "PrestigeLeaderboardWindow", "CrossPromoWindow"};
            } else if (options.autoplayOfferwall) {
                auto& offerwall = player.AddComponent<Dozered::Game::OfferwallAutoPlayer>();
                offerwall.Delay = *options.autoplayOfferwall;
                offerwall.HoldOpen = options.autoplayOfferwallHold;
                Dozered::Kitchen::View::KitchenAutoPlayer::LeftAlone() = {"ShopWindow", "FakeTapjoyWindow",
                                                                           "OfferwallWarningWindow"};
            } else if (options.autoplayShop) {
                player.AddComponent<Dozered::Shop::UI::ShopAutoPlayer>().HoldOpen = options.autoplayShopHold;
                Dozered::Kitchen::View::KitchenAutoPlayer::LeftAlone() = {"ShopWindow"};
            } else if (!options.autoplayStopsAtWin) {
                player.AddComponent<Dozered::Meta::UI::MetaAutoPlayer>();
                if (options.autoplayRateHold) Dozered::Kitchen::View::KitchenAutoPlayer::LeftAlone() = {"RateWindow"};
                if (options.autoplaySaleHold) Dozered::Kitchen::View::KitchenAutoPlayer::LeftAlone() = {"SaleWindow"};
            }
        }
        engine.GetWorld().DontDestroyOnLoad(player);
    }

    g_application = &engine.App();
    // A quit by signal ends the program within a second, even in a long step of the start.
    QuitWatchdog watchdog(std::chrono::milliseconds(700));
    engine.App().Quitting.Connect([&watchdog] { watchdog.TakenUp(); });
    std::signal(SIGINT, OnTerminationSignal);
    std::signal(SIGTERM, OnTerminationSignal);

    // Before the first scene: the save code on workers reads the folder from here.
    Dozered::Common::ThreadService::Init();
    // The controller table and the context's services, before either is made.
    Dozered::Game::Install();
    const auto milliseconds = [](std::optional<double> seconds, std::chrono::milliseconds fallback) {
        return seconds ? std::chrono::milliseconds(static_cast<int64_t>(*seconds * 1000)) : fallback;
    };
    Dozered::Game::SetRequestTimeouts(milliseconds(options.requestStallTimeout, Dozered::Game::DefaultRequestStallTimeout),
                                      milliseconds(options.requestTimeout, Dozered::Game::DefaultRequestTimeout));
    Dozered::Context::HearthmereContext::SetBaseCdnOverride(options.cdn);
    // Logging reads the project context when it starts.
    Dozered::Context::HearthmereContext::RegisterProjectContext();
    // A scripted run, or one asked for a log file, logs the run's steps as well.
    SetUpRunLogging(options.headless || !options.logFile.empty(), options.logFile);
    // What the session changed reaches the disk when the program quits.
    engine.App().Quitting.Connect([] {
        if (auto* state = Dozered::Core::State::GameState::Instance()) state->Save(true);
    });
    LogMemoryAtSceneLoads(engine);
    Dozered::Game::RegisterScenes(engine);
    Dozered::Game::WireStarters(engine, LocalBackendUrl);
    if (options.startLevel) Dozered::Game::StartAtLevel(options.startLevel->first, options.startLevel->second);
    // Once the run's logging and the program's wiring are up: the scene logs into them.
    if (options.adTestScene) Dozered::Game::Ads::AdTestScenes::Show(*options.adTestScene, engine);
    QF::Utils::Logger::Log::Trace(QF::Utils::Logger::LogTag::Common, "Boot: loading EntryPoint");
    engine.Scenes().LoadSceneAsync("EntryPoint");
    const int code = engine.Run(options.frames);
    if (const auto* render = engine::render::RenderSystem::Peek()) {
        // The main thread's processor time over the whole run (boot included).
        timespec used{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        const long long usedMs = static_cast<long long>(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
        QF::Utils::Logger::Log::Trace(QF::Utils::Logger::LogTag::Common,
                                      "Frames: " + std::to_string(render->FramesPresented()) + " presented, " +
                                          std::to_string(render->FramesHeld()) +
                                          " held (nothing visible changed); main thread cpu_ms " +
                                          std::to_string(usedMs));
    }
    if (!options.screenshot.empty()) engine::render::RenderSystem::Current().Video().SaveScreenshot(options.screenshot);
    Dozered::Core::State::GameState::DestroyInstance();
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
    g_application = nullptr;
    return code;
}

}  // namespace app
