/*
 * Brings up a kitchen level scene and tears it down again. Init checks the level and starts
 * DelayedInit, which waits for two frame ends, registers managers, builds the kitchen and its
 * pools, initialises the components and then starts the level. The order matters, since later
 * steps look up managers registered by earlier ones. CommonKitchenStarter serves the scene loaded
 * beside it, with just a component pass and a link to the kitchen's starter. The level id comes
 * from a hook in the static KitchenServices.
 */
#include "game/starter/KitchenStarter.h"

#include "game/kitchen/KitchenSceneHooks.h"

#include "upgrades/manager/UpgradeManager.h"
#include "values/DarividIvuDov.h"
#include "economy/manager/EconomyManagers.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "engine/async/CancellationTokenOnDestroy.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/logging/Log.h"
#include "core/state/GameState.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/view/scene/KitchenHudAssembler.h"
#include "kitchen/view/scene/OrlaneLevelEffectAssembler.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "kitchen/view/scene/KitchenVisitorsAssembler.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "meta/manager/MetaManagers.h"
#include "shop/manager/ShopManagers.h"
#include "tutorial/manager/TutorialsManager.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "ui/hud/BackButtonManagers.h"
#include "ui/windows/WindowHelperHolder.h"
#include "shop/ui/ShopWindowTypes.h"

namespace Dozered::Core::Starter {

using QF::Utils::Logger::Log;

KitchenServices& KitchenStarter::Services() {
    static KitchenServices services;
    return services;
}

// An empty hook gives a default LevelId, which Init then puts through its validity check.
Dozered::Common::LevelId KitchenStarter::CurrentLevel() const {
    const auto& current = Services().currentLevel;
    return current ? current() : Dozered::Common::LevelId();
}

void KitchenStarter::Init() {
    CommonStarter::Init();
    if (_isInit) return;
    const engine::Scene* scene = Object() ? Object()->GetScene() : nullptr;
    // Filled before the managers, because RestaurantName reads it for the tutorials manager;
    // without a scene it is built from an empty name.
    _sceneInfo.emplace(scene ? scene->Name() : std::string());
    // On an invalid level no coroutine starts: no managers are registered and IsInit stays false.
    if (!Dozered::Common::LevelId::CheckLevelValid(CurrentLevel(), true)) {
        Log::TraceError(DarividIvuDov::Kitchen, "KitchenStarter: Level is not launched properly");
        return;
    }
    _delayedInit.emplace(DelayedInit());
}

engine::Task<void> KitchenStarter::DelayedInit() {
    try {
        // The scene's other objects finish their own start first. A kitchen
        // left in the meantime starts nothing: destruction runs after the frame end.
        const engine::CancellationToken leaving = engine::GetCancellationTokenOnDestroy(*this);
        co_await engine::EndOfFrame(leaving);
        co_await engine::EndOfFrame(leaving);
        InitManagers();
        LoadPools();
        InitComponents();
        PostInitComponents();
        InitFinished();
        // Looked up again, since InitManagers keeps the level process only in a local.
        if (auto process = State::GameState::TryGetManager<::Dozered::Manager::LevelProcessManager>(false)) process->StartLevel();
        // Pauses the meta scene's windows held (they are released only in the
        // kitchen) end with the new level's start.
        const auto& clearPauses = Services().clearPauses;
        if (clearPauses) clearPauses();
        else if (auto* state = State::GameState::Instance())
            state->Require<Core::Controller::PauseController>().Clear();
    } catch (const engine::OperationCanceledException&) {
    } catch (...) {
        // A failure part-way is logged and the remaining steps are skipped.
        StarterBringUp::LogComponentException(std::current_exception());
    }
}

// Does the manager and pool part directly, without the two-frame wait or the component pass.
void KitchenStarter::PreInitKitchenStarter() {
    InitManagers();
    LoadPools();
}

void KitchenStarter::InitManagers() {
    CommonStarter::InitManagers();
    // Created before the kitchen's managers, as several constructors below take the window opener.
    _windowsHelper = std::make_shared<Kitchen::Windows::KitchenWindowsHelper>();
    const Dozered::Common::LevelId level = CurrentLevel();
    Register(std::make_shared<::Dozered::Manager::KitchenLevelManager>(level));
    Register(std::make_shared<::Dozered::Manager::LevelParamsManager>(level));

    // Created first, registered second: the level process reads the visitors.
    // The level's end opens its windows through the kitchen's window opener.
    auto levelProcess = std::make_shared<::Dozered::Manager::LevelProcessManager>(CallbackHandler(), _windowsHelper);
    auto visitors = std::make_shared<::Dozered::Manager::VisitorsManager>();
    Register(visitors);
    Register(levelProcess);

    Register(std::make_shared<::Dozered::Manager::BoosterManager>(::Dozered::Manager::BoosterManager::SceneKind::Kitchen,
                                                                 _windowsHelper));
    Register(std::make_shared<Dozered::Common::UI::WindowHelperHolder>(nullptr, _windowsHelper));
    Register(std::make_shared<::Dozered::Manager::PlayLevelFlowManager>());
    // Comes after the visitors, booster and level flow managers are registered, so handlers set up
    // here can already look them up.
    levelProcess->SetupHandlers();

    Register(std::make_shared<::Dozered::Manager::EnergyManager>(_windowsHelper));
    Register(std::make_shared<::Dozered::Manager::UpgradeManager>(level));
    Register(std::make_shared<::Dozered::Manager::CurrencyManager>(_windowsHelper));
    Register(std::make_shared<::Dozered::Manager::TutorialsManager>(RestaurantName()));
    Register(std::make_shared<::Dozered::Manager::PurchaseManager>(::Dozered::Shop::UI::ShopWindowTypes::PurchaseWindows(_windowsHelper)));
    Register(std::make_shared<::Dozered::Manager::ComboManager>());
    Register(std::make_shared<::Dozered::Manager::NoAdsOfferManager>());
    // Runs once the managers above are registered; the back button and trash managers are added
    // only after it.
    if (auto tutorials = State::GameState::TryGetManager<::Dozered::Manager::TutorialsManager>(true)) tutorials->Init();

    Register(std::make_shared<Dozered::Common::UI::KitchenBackButtonManager>());
    Register(std::make_shared<::Dozered::Manager::KitchenTrashManager>());
}

void KitchenStarter::LoadPools() {
    BuildKitchen();
    // The upgrade manager is looked up on each call rather than captured; -1 is the answer when
    // there is none.
    LoadKitchenPools([](const std::string& upgrade) {
        auto upgrades = State::GameState::TryGetManager<::Dozered::Manager::UpgradeManager>(false);
        return upgrades ? upgrades->GetCurrentUpgradeLevel(upgrade) : -1;
    });
}

// The restaurant's kitchen from its cached layout, once: its food templates
// get their pictures before the pools copy them, its providers need the managers.
void KitchenStarter::BuildKitchen() {
    if (_kitchenBuilt || !Object()) return;
    // Set before the work, so a build that throws is not tried again. With the flag set, LoadPools
    // can run again without creating a second kitchen.
    _kitchenBuilt = true;
    auto& root = engine::Engine::Current().GetWorld().CreateObject("Kitchen", Object()->GetScene());
    Kitchen::View::KitchenSceneAssembler::DressFoodTemplates();
    // The seats take their visitors, bubbles and the coin flights.
    Game::InstallKitchenSeatHook();
    Kitchen::View::KitchenSceneAssembler::SetupProviders(Kitchen::View::KitchenSceneAssembler::Build(*this, &root));
    Kitchen::View::OrlaneLevelEffectAssembler::Build(root);
    Kitchen::View::KitchenHudAssembler::Build(Object()->GetScene());
}

// The cast skips components that are not kitchen ones, and those already marked for destruction
// are left alone. _isInit comes last, so IsInit turns true only after the components were told.
void KitchenStarter::InitFinished() {
    for (auto* component : Components()) {
        if (auto* kitchen = dynamic_cast<Kitchen::BaseKitchenComponent*>(component); kitchen && !kitchen->IsDestroyRequested())
            kitchen->SetInitFinished(true);
    }
    _isInit = true;
}

void KitchenStarter::DeInit() {
    // The flow goes first, so that it does not carry on while its managers are being unregistered.
    _delayedInit.reset();
    CommonStarter::DeInit();
    // Null when InitManagers never ran, as after an invalid level.
    if (_windowsHelper) _windowsHelper->DeInit();
}

void CommonKitchenStarter::Init() {
    if (_isInit) return;
    CommonStarter::Init();
    // Found before the components run, so their Init can read Starter(). The pointer does not own
    // the kitchen's starter and is null when the world holds none.
    _starter = engine::Engine::Current().GetWorld().FindObjectOfType<KitchenStarter>();
    InitComponents();
    PostInitComponents();
    _isInit = true;
}

}  // namespace Dozered::Core::Starter
