/*
 * Joins the starters, scenes and windows to the game's controllers by registering scene builders
 * and filling shared service structs with callbacks. The callbacks look the game state up when
 * they are called, because it may not exist yet at wiring time. A level from the command line
 * travels from StartAtLevel through AskedLevel to the boot's startLevel hook, then through
 * StartedLevel to the kitchen starter. WireStarters has to run before the starters use their
 * services, and UnwireStarters puts them back. UnsetHooks lists the hooks that nobody filled.
 */
#include "game/GameComposition.h"


#include "ads/controller/AdvertisementController.h"
#include "debug/DebugTools.h"
#include "game/windows/OfferwallWiring.h"
#include "game/ads/HouseAdScreen.h"
#include "game/ads/MediationAdScreen.h"
#include "account/cloud/AccountGameServices.h"
#include "economy/controller/BoostersController.h"
#include "economy/rewards/RewardItemSprite.h"
#include "economy/ui/dialogs/NoticeDialogServices.h"
#include "economy/ui/rewards/RewardWindowsPort.h"
#include "economy/ui/rewards/RewardsEventsPort.h"
#include "foundation/util/HookSlots.h"
#include "ads/manager/AdPlacementHandlers.h"
#include "analytics/client/AnalyticsFeatureSwitch.h"
#include "analytics/client/AnalyticsHelper.h"
#include "config/controller/PayerStatus.h"
#include "config/mapper/BaseConfig.h"
#include "core/controller/VersionController.h"
#include "core/state/ControllerTable.h"
#include "core/state/GameStateSerializer.h"
#include "economy/ui/flying/FlyingRewardsHelper.h"
#include "engine/async/UnobservedErrors.h"
#include "engine/io/FileSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/core/GameObject.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "kitchen/windows/win/WinWindowRewardItemView.h"
#include "meta/scene/MetaBottomBar.h"
#include "shop/controller/PurchasesController.h"
#include "shop/yookassa/PaymentPage.h"
#include "ui/windows/WindowContentLoader.h"
#include "progress/controller/LevelProcessor.h"
#include "kitchen/level/flows/LevelEndPorts.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "kitchen/windows/start/WinStreakViews.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "kitchen/windows/loss/LossEarningsWindow.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "meta/ui/upgrades/UpgradeViews.h"
#include "tutorial/manager/TutorialsManager.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/CommonWindowsPort.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/cloud/StateDataComparator.h"
#include "account/controller/CloudController.h"
#include "account/login/LoginFlow.h"
#include "account/privacy/PrivacyFlow.h"
#include "account/windows/SettingsWindows.h"
#include "ads/provider/AppLovinAdvertisementProvider.h"
#include "platform/ads/MediationSdk.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/game/PlatformServicesStart.h"
#include "analytics/platform/AdvertisingIdResolver.h"
#include "config/access/GameClock.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/AbTestConfigSelectionController.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/VersionConfig.h"
#include "content/bundles/IBundlesLoader.h"
#include "content/tracks/TrackLoaders.h"
#include "content/controller/SceneController.h"
#include "content/loading/LoadingService.h"
#include "ui/views/loading/LoadingScreenLook.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "game/starter/EntryPointStarter.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/PauseController.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "meta/ui/MetaSceneAssembler.h"
#include "meta/ui/MetaSceneView.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "game/starter/KitchenStarter.h"
#include "game/starter/ArcheologyEventStarter.h"
#include "events/archeology/scene/ArcheologySceneAssembler.h"
#include "events/ui/CrossPromoViews.h"
#include "game/starter/LoadingStarter.h"
#include "game/starter/StartStarter.h"
#include "game/starter/StarterBringUp.h"
#include "core/state/GameState.h"
#include "core/utils/JsonUtils.h"
#include "core/view/ViewSound.h"
#include "core/context/Configs.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "ui/views/LoadingProgressView.h"
#include "shop/manager/ShopManagers.h"
#include "shop/offers/SalesExternalInfoProvider.h"

namespace Dozered::Game {
namespace {

using Dozered::Common::LevelId;
using Dozered::Context::HearthmereContext;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

void Step(const std::string& what) { Log::Trace(LogTag::Common, "Boot: " + what); }

// The pointer does not own the service; callers here use it at once and do not keep it.
Dozered::Manager::LoadingService* Loading() { return HearthmereContext::Instance().Get<::Dozered::Manager::LoadingService>().get(); }

// The restaurants of the configured order.
std::vector<std::string> RestaurantNames() {
    // Asked for anew at each call, so the names follow the configuration in force at that moment.
    // Without a configuration or a restaurant list the result is empty, which callers have to
    // expect.
    auto* configs = Dozered::Core::Configs::VevovivOrididOdariv::Current();
    auto order = configs ? configs->GetLatest<Dozered::Core::Config::RestaurantsOrderConfig>() : nullptr;
    std::vector<std::string> names;
    if (!order || !order->Restaurants) return names;
    for (const auto& restaurant : order->Restaurants->Restaurants)
        if (restaurant) names.push_back(restaurant->Name);
    return names;
}

// The first restaurant of the built-in order; empty when the configuration has none.
std::string FirstEpisodeName() {
    const auto names = RestaurantNames();
    return names.empty() ? std::string() : names.front();
}

// The version of the configuration set in force: the downloaded one once a
// download cycle succeeded, else the built-in one.
std::string ConfigurationSetVersion() {
    auto* configs = Dozered::Core::Configs::VevovivOrididOdariv::Current();
    const auto version = configs ? configs->GetLatest<Dozered::Core::Config::VersionConfig>() : nullptr;
    return Dozered::Core::Config::VersionConfig::VersionText(version.get());
}

// A level in the boot's lines: its id (the level index counts from 0) and its
// number as the player and --level count it (from 1).
std::string LevelText(const LevelId& level) {
    // The index is widened to 64 bits before 1 is added; index 0 gives "(level 1)".
    return level.ToString() + " (level " + std::to_string(static_cast<int64_t>(level.LevelIndex) + 1) + ")";
}

// The level the first entry starts instead, when the command line asks for one.
LevelId& AskedLevel() {
    // A default LevelId means that no level was asked for, so readers test IsValid first. The
    // value is used up by the boot's startLevel hook and also cleared by UnwireStarters.
    static LevelId level;
    return level;
}

// The level the kitchen scene starts: the one the boot asked for.
LevelId& StartedLevel() {
    // Outlives the scene change, as the kitchen starter asks for the level only once its scene is
    // there.
    static LevelId level;
    return level;
}

// Built once the loading waited for the configuration download, so the set
// named here is the one the level plays on.
void BuildKitchenScene(engine::Scene& scene) {
    // One builder serves the kitchens of all restaurants. It does not learn the scene's name, so
    // the starter gets its level from the currentLevel service instead.
    Step("configuration set " + ConfigurationSetVersion());
    scene.CreateObject("KitchenStarter").AddComponent<Dozered::Core::Starter::KitchenStarter>();
    Dozered::Kitchen::View::KitchenSceneAssembler::BuildCamera(scene);
    // The kitchen itself is built by its starter from the restaurant's layout.
}

}  // namespace

// The Start builder keeps a reference to the engine, so the engine must outlive these
// registrations. The names are the link to the code that loads the scenes: a kitchen is "Kitchen_"
// plus the restaurant's name, both here and in startLevel.
void RegisterScenes(engine::Engine& engine) {
    auto& scenes = engine.Scenes();
    scenes.Register("EntryPoint", [](engine::Scene& scene) {
        Dozered::Common::LoadingScreenLook::BuildEntryScreen(scene);
        scene.CreateObject("EntryPoint").AddComponent<Dozered::Core::Starter::EntryPointStarter>();
    });
    scenes.Register("Loading", [](engine::Scene& scene) {
        const auto screen = Dozered::Common::LoadingScreenLook::BuildLoadingScreen(
            scene, HearthmereContext::Instance().Get<::Dozered::Manager::LoadingService>().get());
        auto& starter = scene.CreateObject("Loading").AddComponent<Dozered::Core::Starter::LoadingStarter>();
        // The starter finds nothing by itself: the camera and both views come from the screen just
        // built.
        starter.LoadingCamera = screen.camera;
        starter.LoadingProgressView = screen.progress;
        starter.DownloadView = screen.download;
        // On desktop the content keeps to the reference 16:9 area in the middle of the window;
        // on a phone it spans the screen.
        namespace DA = Dozered::Kitchen::UI::DesktopAdapter;
        // The group sits on the screen's root and the area on the play area below it. They are
        // joined through handles: the area becomes a sub-adapter of the group, and the starter
        // receives the group alone.
        auto& layout = screen.root->AddComponent<DA::DesktopAdapterGroup>();
        auto& area = screen.playArea->AddComponent<DA::DesktopAdapterGameplayRect>();
        area.PlayArea = screen.playArea->GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
        area.DesktopPlayAreaSize = {Dozered::Common::LoadingScreenLook::ReferenceWidth,
                                    Dozered::Common::LoadingScreenLook::ReferenceHeight};
        layout.SubAdapters.push_back(area.HandleAs<DA::BaseDesktopAdapter>());
        starter.DesktopAdapterGroup = layout.HandleAs<DA::DesktopAdapterGroup>();
    });
    scenes.Register("Start", [&engine](engine::Scene& scene) {
        // The play button leads into the kitchen of any restaurant of the order.
        for (const std::string& restaurant : RestaurantNames()) {
            const std::string kitchen = "Kitchen_" + restaurant;
            // Kitchens are registered while the Start scene is built, not up front, because the
            // restaurant order comes from the configuration. The check is needed since this
            // builder can run again and the boot may already have registered the kitchen of its
            // first level.
            if (!engine.Scenes().IsRegistered(kitchen)) engine.Scenes().Register(kitchen, &BuildKitchenScene);
        }
        auto& starter = scene.CreateObject("Start").AddComponent<Dozered::Core::Starter::StartStarter>();
        // The assembler builds the whole meta screen into this scene; the starter keeps only its
        // root adapter.
        starter.RootAdapter = Dozered::Meta::UI::MetaSceneAssembler::Build(&scene).RootAdapter;
    });
    // The meta screen's common part: nothing of its own yet, but the Start scene loads it.
    scenes.Register("Start_Common", [](engine::Scene&) {});
    scenes.Register("Event_Archeology", [](engine::Scene& scene) {
        scene.CreateObject("ArcheologyEventStarter").AddComponent<Dozered::Core::Starter::ArcheologyEventStarter>();
        Dozered::Behaviour::Archeology::ArcheologySceneAssembler::Build(&scene);
    });
    scenes.Register("Kitchen_Common", [](engine::Scene& scene) {
        scene.CreateObject("CommonKitchen").AddComponent<Dozered::Core::Starter::CommonKitchenStarter>();
    });
}

// The cloud controller of the running game state, or none.
static Dozered::Core::Controller::CloudController* Cloud() {
    // Looked up at each call, so a pointer from an earlier game state is not kept.
    return Dozered::Core::State::GameState::TryGet<Dozered::Core::Controller::CloudController>();
}

// Fills the login part of both service structs. Each cloud hook asks Cloud() when it runs, so a
// missing game state or controller reads as a disabled login and not as a crash.
static void WireLogin(Dozered::Core::Starter::StarterServices& bringUp, Dozered::Core::Starter::BootServices& boot,
                      const std::string& backendUrl) {
    using Dozered::Core::Controller::CloudController;
    bringUp.brainCloudUrl = backendUrl;
    bringUp.isLoginSupportingPlatform = &CloudController::IsLoginSupportingPlatform;
    // -1 stands for having no cloud controller to ask.
    bringUp.nextMainEntityVersion = [] { return Cloud() ? Cloud()->NextEntityVersion() : -1; };
    bringUp.newStateDataComparator = [] { return std::make_shared<Dozered::Account::Cloud::StateDataComparator>(); };
    boot.isFacebookLoginEnabled = [] { return Cloud() && Cloud()->IsFacebookLoginEnabled(); };
    boot.isGoogleLoginEnabled = [] { return Cloud() && Cloud()->IsGoogleLoginEnabled(); };
    boot.isAppleLoginEnabled = [] { return Cloud() && Cloud()->IsAppleLoginEnabled(); };
    boot.isGameCenterLoginEnabled = [] { return Cloud() && Cloud()->IsGameCenterLoginEnabled(); };
    // The token is taken by value, so it stays in the coroutine's frame while the login flow is
    // awaited.
    boot.runLoginFlow = [](engine::CancellationToken token) -> engine::Task<void> {
        auto flow = Dozered::Account::LoginFlow::RunLoginFlow(token);
        co_await flow;
    };
}

// Fills process-wide structs, so a second call replaces the hooks of the first. Several hooks keep
// a reference to the engine: call UnwireStarters before the engine goes away. Local helpers are
// captured by value because the hooks outlive this call.
void WireStarters(engine::Engine& engine, const std::string& backendUrl) {
    auto& bringUp = Dozered::Core::Starter::StarterBringUp::Services();
    bringUp.jsonSerializer = Dozered::Utils::JsonUtils::SharedSerializer();
    // Without a version the two client fields keep the values they had.
    if (auto version = HearthmereContext::Version()) {
        bringUp.clientVersionString = version->ClientVerString();
        bringUp.clientUniqueVersion = static_cast<int32_t>(version->ClientUniqueVer());
    }

    auto& boot = Dozered::Core::Starter::EntryPointStarter::Services();
    // This lambda and the other coroutine lambdas here capture nothing. Captures live in the
    // lambda object and not in the coroutine's frame, so they could be gone when the coroutine
    // resumes.
    boot.downloadCommonWindows = []() -> engine::Task<void> {
        const auto loaders = HearthmereContext::Instance().Get<Dozered::Bundles::TrackBundlesLoaders>();
        auto loader = Dozered::Bundles::TrackLoaders::Get(loaders.get(), Dozered::Bundles::BundleTrack::Default);
        // Thrown inside the coroutine, so the error reaches whoever awaits the download.
        if (!loader) throw std::runtime_error("no bundle loader for the default track");
        // The step is about the download itself: the bundle is let go when the coroutine ends.
        auto bundle = co_await loader->DownloadBundle("common_windows");
        (void)bundle;
    };
    boot.releaseConfigDownloadHold = [] {
        if (auto configs = HearthmereContext::Instance().ConfigsLoader()) configs->ForceFinishLoadProhibitionTimer();
    };
    // The install's conversion data reach the A/B variant selection.
    boot.prepareAttribution = [] {
        // The subscription comes before the start of attribution, so data that arrives early
        // already finds its listener.
        Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController::SubscribeToAttribution();
        Dozered::Analytics::PlatformServicesStart::InitAttribution();
    };
    boot.startAttribution = [] { Dozered::Analytics::PlatformServicesStart::StartAttribution(); };
    boot.shouldPauseForNotificationPermission = [] {
        // The call makes the request as well as answering the question, so asking this hook has a
        // side effect.
        return Dozered::Analytics::PlatformServicesStart::TryRequestNotificationPermissionAtStartUp();
    };
    boot.startAdvertisingIdDetection = [] {
        HearthmereContext::Instance().Get<QF::Analytics::AdvertisingId::AdvertisingIdResolver>()->DetectAdvertisingId([](const std::string& id) {
            // An empty id means none was found and is not passed on to the analytics.
            if (!id.empty()) ::Dozered::Analytics::GameAnalytics::Instance().SetAdvertisingId(id);
        });
    };
    boot.playOnlyWithInternetCheck = []() -> engine::Task<void> {
        // The boot only waits for the check to finish; whether a window was shown makes no
        // difference to it.
        const bool shown = co_await Dozered::Common::InternetWatcher::TryShowPlayOnlyWithInternetAsync();
        (void)shown;
    };
    // Evaluated at each call, so it follows the restaurant order then in force. With no
    // restaurants configured the name is empty.
    const auto firstLevel = [] { return LevelId(FirstEpisodeName(), 0, Dozered::Common::LevelHandlerType::Normal); };
    const auto progress = []() -> Dozered::Core::Controller::ProgressController* {
        return Dozered::Core::State::GameState::TryGet<Dozered::Core::Controller::ProgressController>();
    };
    // An asked level is the first and the furthest level of the first entry, which starts it.
    boot.firstLevel = [firstLevel] { return AskedLevel().IsValid() ? AskedLevel() : firstLevel(); };
    // A player who has gone past the first level comes back to the meta screen;
    // a new player has no furthest level yet and counts as being on the first.
    boot.maxProgressLevel = [firstLevel, progress] {
        // With an asked level this gives the same answer as boot.firstLevel, so the player counts
        // as being on the first level, whatever progress is saved.
        if (AskedLevel().IsValid()) return AskedLevel();
        auto* controller = progress();
        // A missing controller and a player without progress both end in an invalid id, and both
        // fall back to the first level.
        const LevelId furthest = controller ? controller->MaxProgressLevel() : LevelId();
        return furthest.IsValid() ? furthest : firstLevel();
    };
    boot.isPrestigeRunning = [progress] {
        auto* controller = progress();
        // Without a game state there is no prestige run.
        return controller && controller->IsPrestigeRunning();
    };
    boot.goToStart = [] {
        Step("going to the start scene");
        Loading()->GoToStart();
    };
    boot.startLevel = [&engine, progress](const LevelId& level) {
        // An asked level is where the player's progress in its restaurant stands now: its tutorials fit it.
        const bool asked = AskedLevel().IsValid() && level == AskedLevel();
        // Cleared after `asked` was worked out from it, and before any early return, so the
        // request counts once and a later start goes by the player's own progress.
        AskedLevel() = LevelId();
        // Cheat_SetEpisodeLevel moves the player's progress as well as reporting whether it could.
        // The order of the conditions keeps it from running for a level that was not asked for.
        // Without a progress controller the level is tried as it is.
        if (auto* controller = progress(); asked && controller &&
                                           !controller->Cheat_SetEpisodeLevel(level.RestaurantName(), level.LevelIndex)) {
            // A level the game does not have: the meta screen, with the player's own progress.
            Step("the asked level " + LevelText(level) + " does not exist; going to the start scene");
            Loading()->GoToStart();
            return;
        }
        // Set before the level is started, since the kitchen's currentLevel service falls back to
        // it when the level controller names no level.
        StartedLevel() = level;
        const std::string sceneName = "Kitchen_" + level.RestaurantName();
        // The boot can enter a kitchen before the Start scene was ever built, and that scene's
        // builder is the other place that registers kitchens.
        if (!engine.Scenes().IsRegistered(sceneName)) engine.Scenes().Register(sceneName, &BuildKitchenScene);
        Step("starting the first level " + LevelText(level));
        if (asked) {
            // As the play button would: the asked level starts at once, with the play flow's boosters.
            Dozered::Manager::MetaLevelManager levels(level);
            // When the play flow declines the level, the player lands on the start scene instead
            // of staying in the boot.
            if (!Dozered::Manager::PlayLevelFlowManager::TryPlayLevel(levels, {}, {}, false)) Loading()->GoToStart();
            return;
        }
        // A brand-new player's first level starts at once with one hidden no-overcook booster.
        using Dozered::Common::Enum::BoosterType;
        auto* state = Dozered::Core::State::GameState::Instance();
        auto* levels = state ? state->Get<Dozered::Core::Controller::LevelController>() : nullptr;
        // Covers both a missing game state and a missing controller; the start scene is the way
        // out for either.
        if (!levels) {
            Loading()->GoToStart();
            return;
        }
        // One booster is credited first and the start parameters then name that same booster, so
        // the two must stay in step. Without a boosters controller the level still starts with the
        // booster in its parameters.
        if (auto* boosters = state->Get<Dozered::Core::Controller::BoostersController>())
            boosters->AddBoosters(BoosterType::HiddenNoOvercook, 1, "fake_no_overcook");
        levels->StartLevel(::Dozered::Common::LevelStartParams(
            level, std::vector<BoosterType>{BoosterType::HiddenNoOvercook}, {}, false));
    };

    // Shared by the boot and the privacy flow, so it has to bear being run twice. Without a game
    // state or an ads controller it ends quietly and the caller goes on.
    const auto initializeAdAdapters = []() -> engine::Task<void> {
        auto* state = Core::State::GameState::Instance();
        auto* ads = state ? state->Get<Core::Controller::AdvertisementController>() : nullptr;
        if (!ads) co_return;
        Game::Ads::MediationAdScreen::Install();
        Game::Ads::HouseAdScreen::Install();
        auto init = ads->TryInitializeAdaptersAsync();
        // The steps below need the outcome of this: the active provider is asked for only after
        // the adapters are done.
        co_await init;
        // No flow of the game loads a banner; a run asked for one loads it here (once: this step runs twice).
        auto* provider = Game::Ads::MediationAdScreen::BannerAtStart ? ads->ActiveProvider() : nullptr;
        // The provider is null unless a banner was asked for at the start. The visibility test
        // keeps the second run from loading and showing a banner that is already up.
        if (provider && !provider->IsBannerVisible()) {
            provider->TryLoadBanner();
            provider->ShowAd(Common::Enum::AdType::Banner, {}, "banner", {});
        }
    };
    // The privacy step brings the ad SDK up first (its consent platform asks then);
    // the boot's own step after the login finds it up.
    boot.runPrivacyFlow = [] { return Manager::Room::PrivacyFlow::RunPrivacyFlow(); };
    // The same function goes to both structs, so whichever flow comes first does the work.
    boot.initializeAdAdapters = initializeAdAdapters;
    auto& privacy = Manager::Room::PrivacyFlowServices::Current();
    // Read when the privacy flow asks, not copied now, so a value set after the wiring still
    // counts.
    privacy.isGdpr = [] { return Dozered::Ads::AppLovinAdvertisementProvider::IsGdpr; };
    privacy.initializeAdAdapters = initializeAdAdapters;
    // The mediation stand-in's consent platform asks through the drawn form, one
    // of the privacy step's windows; it answers once, also when it could not be shown.
    using Common::UI::CommonWindowsHelper;
    // With another SDK the cast gives null and no consent form is set.
    if (auto sdk = std::dynamic_pointer_cast<platform::ads::SimulatedMediationSdk>(platform::ads::MediationSdk::Shared()))
        sdk->SetConsentForm([](bool existingUser, std::function<void(std::optional<std::string>)> answered) {
            // The form's own answer and the fallback for a window that was not shown both lead
            // here, and both need the same one-time slot. Copies of `answer` share it through this
            // pointer.
            auto shared = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(answered));
            const auto answer = [shared](std::optional<std::string> purposes) {
                // The slot is emptied before the callback runs, so a second answer, even one made
                // from inside the callback, finds nothing to call. If the form answers and the
                // fallback fires afterwards, only the first answer counts.
                if (auto run = std::exchange(*shared, {})) run(std::move(purposes));
            };
            // The last argument answers with nullopt, so the SDK is not left waiting when the form
            // cannot be shown.
            Manager::Room::PrivacyFlow::ShowStepWindow(
                CommonWindowsHelper::ConsentFormWindow,
                [existingUser, answer] { CommonWindowsHelper::ShowConsentFormWindow(existingUser, answer); },
                [answer] { answer(std::nullopt); });
        });
    boot.initializeOfferwall = InitializeOfferwall;
    bringUp.startDebugTools = [] { Dozered::DebugOptions::StartDebugTools(); };
    // Holds the engine by reference, which is why UnwireStarters clears this hook by name.
    Economy::Dialogs::NoticeDialogServices::Current().QuitApplication = [&engine] { engine.RequestQuit(); };

    auto& kitchen = Dozered::Core::Starter::KitchenStarter::Services();
    kitchen.clearPauses = [] {
        // Without a game state or pause controller there are no pauses to clear.
        if (auto* pauses = Core::State::GameState::TryGet<Core::Controller::PauseController>()) pauses->Clear();
    };
    // The level the play flow started, else the one the boot started.
    kitchen.currentLevel = [] {
        auto* state = Dozered::Core::State::GameState::Instance();
        auto* levels = state ? state->Get<Dozered::Core::Controller::LevelController>() : nullptr;
        // The level controller comes first, because StartedLevel keeps the boot's level even after
        // the player has moved on to others. Both branches return a copy.
        if (levels && levels->CurLevelId().IsValid()) return levels->CurLevelId();
        return StartedLevel();
    };
    // With an empty address the login hooks are not touched here and keep what they had.
    if (!backendUrl.empty()) WireLogin(bringUp, boot, backendUrl);
}

// Undoes WireStarters, including the callbacks that refer to the engine, so nothing wired here
// calls into it afterwards. Scenes stay registered. The start starter's services are reset too,
// although WireStarters does not fill them.
void UnwireStarters() {
    Economy::Dialogs::NoticeDialogServices::Current().QuitApplication = {};
    Dozered::Core::Starter::StarterBringUp::ResetForTests();
    Dozered::Core::Starter::EntryPointStarter::ResetForTests();
    Dozered::Core::Starter::StartStarter::ResetForTests();
    Dozered::Core::Starter::KitchenStarter::ResetForTests();
    Manager::Room::PrivacyFlowServices::Current() = {};
    // The SDK object is shared and outlives the wiring, so its consent form has to be taken back
    // separately.
    if (auto sdk = std::dynamic_pointer_cast<platform::ads::SimulatedMediationSdk>(platform::ads::MediationSdk::Shared()))
        sdk->SetConsentForm({});
    // Both levels live in statics; left alone, they would carry over into the next wiring.
    StartedLevel() = LevelId();
    AskedLevel() = LevelId();
}

// `levelIndex` counts from 0, so 4 is logged as level 5. Whether the level exists is not checked
// here; startLevel finds out and falls back to the start scene. Call it before the boot asks for
// its first level and after any UnwireStarters, which would drop the request.
void StartAtLevel(const std::string& restaurant, int levelIndex) {
    AskedLevel() = LevelId(restaurant, levelIndex, Dozered::Common::LevelHandlerType::Normal);
    Step("the first entry starts the asked level " + LevelText(AskedLevel()));
}

// Gathers the names of hooks that are empty at this moment, so the answer is meaningful only once
// the wiring is done. An empty result means that all hooks it looks at are filled.
std::vector<std::string> UnsetHooks() {
    std::vector<std::string> unset;
    // Generic because each service struct is a type of its own. The struct's name and a dot go in
    // front of its hooks, so like-named members of two structs can be told apart.
    const auto add = [&unset](const auto& hooks, const char* name) {
        for (auto& hook : QF::Utils::UnsetHooks(hooks, std::string(name) + ".")) unset.push_back(std::move(hook));
    };
    // A service struct is checked only if it has a line here; a new one has to be added by hand.
    add(Core::Starter::StarterBringUp::Services(), "StarterServices");
    add(Core::Starter::EntryPointStarter::Services(), "BootServices");
    add(Core::Starter::StartStarter::Services(), "StartServices");
    add(Core::Starter::KitchenStarter::Services(), "KitchenServices");
    add(Account::AccountGameServices::Current(), "AccountGameServices");
    add(Manager::Room::PrivacyFlowServices::Current(), "PrivacyFlowServices");
    add(Common::UI::CommonWindows::SettingsWindowServices::Current(), "SettingsWindowServices");
    add(Economy::Dialogs::NoticeDialogServices::Current(), "NoticeDialogServices");
    add(Economy::UI::Rewards::RewardsEventsPort::Current(), "RewardsEventsPort");
    add(Economy::UI::Rewards::RewardWindowsPort::Current(), "RewardWindowsPort");
    add(Core::Controller::LevelScenes::Current(), "LevelScenes");
    add(Manager::LevelOutsideServices::Current(), "LevelOutsideServices");
    add(Manager::NoAdsAdvertising::Current(), "NoAdsAdvertising");
    add(Core::Controller::Sales::SalesAdvertising::Current(), "SalesAdvertising");
    add(Kitchen::View::KitchenSceneAssembler::CurrentHooks(), "KitchenSceneAssembler::Hooks");
    add(Kitchen::Windows::WinWindowServices::Current(), "WinWindowServices");
    add(Kitchen::Windows::KitchenWindowsHelper::SetUps(), "KitchenWindowsHelper::WindowSetUps");
    add(Kitchen::Windows::RewardedAds::Current(), "RewardedAds");
    add(Kitchen::Windows::StartLevelFlows::Current(), "StartLevelFlows");
    add(Kitchen::Windows::WinStreakCoinViews::Current(), "WinStreakCoinViews");
    add(Meta::UI::UpgradeAdButton::Ads::Current(), "UpgradeAdButton::Ads");
    add(Manager::TutorialsManagerPorts::Current(), "TutorialsManagerPorts");
    add(Common::UI::CommonWindowsHelper::CurrentOfferwallPort(), "OfferwallPort");
    add(Common::UI::CurrentCommonWindowsPort(), "CommonWindowsPort");
    // The sound player has no struct to walk, so it is asked for directly.
    if (!::Dozered::Common::ViewSound::HasPlayer()) unset.push_back("ViewSound::Player");
    for (const auto& hook : StaticHooks())
        if (hook.isSet && !hook.isSet()) unset.emplace_back(hook.name);
    return unset;
}

// Lists hooks that are set through static functions, each with a way to ask whether it is filled.
// Entries marked byMember carry only a name.
const std::vector<StaticHook>& StaticHooks() {
    // No query: the hook struct the setter takes is checked member by member above.
    constexpr bool (*byMember)() = nullptr;
    // Built once, but it stores the query functions and not their answers, so each UnsetHooks call
    // sees the present state. The lambdas serve hooks that are exposed as function objects, where
    // converting to bool tells whether one is set. They capture nothing, as a plain function
    // pointer requires.
    static const std::vector<StaticHook> hooks = {
        {"PauseWindow::SetExitConfirmOpener", &Kitchen::Windows::PauseWindow::HasExitConfirmOpener},
        {"WindowPause::SetHook", &Common::UI::WindowPause::HasHook},
        {"CommonWindowsHelper::SetOfferwallPort", byMember},
        {"SetCommonWindowsPort", byMember},
        {"TutorialsManagerPorts::Install", byMember},
        {"GameClock::SetRunningClock", &Core::Configs::GameClock::HasRunningClock},
        {"VevovivOrididOdariv::SetRunningAlterationLookup", &Core::Configs::VevovivOrididOdariv::HasRunningAlterationLookup},
        {"BaseConfig::SetParserSource", &BrindlecourtConfigs::Config::Main::BaseConfig::HasParserSource},
        {"SetPayerLookup", &Core::Controller::HasPayerLookup},
        {"PaymentPage::SetOpener", &Shop::YooMoney::PaymentPage::HasOpener},
        {"CrossPromoWindow::SetRewardLayoutMaker", &Events::UI::CrossPromoWindow::HasRewardLayoutMaker},
        {"PurchasesController::SetVerifiedPurchaseListener", &Core::Controller::PurchasesController::HasVerifiedPurchaseListener},
        {"InternetWatcher::SetServices", &::Dozered::Common::InternetWatcher::HasServices},
        {"SetControllerTable", &Core::State::HasControllerTable},
        {"GameState::SetStateUploader", &Core::State::GameState::HasStateUploader},
        {"GameStateSerializer::SetAnalyticsSink", &Core::State::GameStateSerializer::HasAnalyticsSink},
        {"HearthmereContext::SetLoggerSetUp", &Context::HearthmereContext::HasLoggerSetUp},
        {"HearthmereContext::SetServiceBuilder", &Context::HearthmereContext::HasServiceBuilder},
        {"VersionController::SetServices", &Core::Controller::VersionController::HasServices},
        {"AnalyticsHelper::SetSources", &Analytics::AnalyticsHelper::HasSources},
        {"SetAnalyticsFeatureSwitch", &Analytics::HasAnalyticsFeatureSwitch},
        {"FileSystem::SetErrorReport", &engine::FileSystem::HasErrorReport},
        {"UnobservedErrors::SetHandler", &engine::UnobservedErrors::HasHandler},
        {"SponsorRewardPlacementHandler::ShowCommonRewardWindow",
         [] { return static_cast<bool>(Manager::SponsorRewardPlacementHandler::ShowCommonRewardWindow); }},
        {"FlyingRewardsHelper::RandomInsideUnitCircle",
         [] { return static_cast<bool>(Economy::UI::Flying::FlyingRewardsHelper::RandomInsideUnitCircle()); }},
        {"RewardItemSprite::CascadeMetaIcon",
         [] { return static_cast<bool>(Core::Rewards::RewardItemSprite::CascadeMetaIcon()); }},
        {"RewardItemSprite::TournamentWindowIcon",
         [] { return static_cast<bool>(Core::Rewards::RewardItemSprite::TournamentWindowIcon()); }},
        {"EventItemIconView::CurrentEventWindowIcon",
         [] { return static_cast<bool>(Kitchen::Windows::EventItemIconView::CurrentEventWindowIcon()); }},
        {"DesktopExitGameButton::ForceGoBack",
         [] { return static_cast<bool>(Kitchen::UI::DesktopAdapter::DesktopExitGameButton::ForceGoBack()); }},
    };
    return hooks;
}

// Hooks that work without being set. UnsetHooks does not read this list, so leaving one of them
// empty is not reported.
const std::vector<std::string>& StaticHooksWithDefaults() {
    static const std::vector<std::string> hooks = {
        // The engine's reachability unless the launcher simulates a network.
        "InternetWatcher::SetReachabilitySource",
    };
    return hooks;
}

}  // namespace Dozered::Game
