/*
 * Connects the saved tutorial progress, the scene's handlers and the shared overlay for one
 * restaurant. InitTutorials gives settings to the handlers of tutorials that are due; a handler
 * later comes back through TryStartTutorial for each step and through CompleteTutorial at the end.
 * The controller and its overlay are looked up on each use because they live outside this manager,
 * whereas the handler box belongs to it and is gone after DeInit. Changes to the tutorial switch
 * and to progress arrive as events and repeat the initialisation.
 */
#include "tutorial/manager/TutorialsManager.h"

#include <algorithm>

#include "config/model/TutorialsConfig.h"
#include "core/events/LevelEvents.h"
#include "core/events/SettingsEvents.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/handler/BaseTutorialHandler.h"
#include "tutorial/view/TutorialView.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Manager {

namespace {

using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using Tutorial::Handler::BaseTutorialHandler;

TutorialsManagerPorts& Ports() {
    // One set of callbacks for the whole program. Install replaces it in full, so a port left
    // empty in the new set becomes unavailable, and callers test each port before using it.
    static TutorialsManagerPorts ports;
    return ports;
}

void LogManager(const std::string& message) { Log::TraceError(DarividIvuDov::Manager, message); }

}  // namespace

void TutorialsManagerPorts::Install(TutorialsManagerPorts ports) { Ports() = std::move(ports); }
const TutorialsManagerPorts& TutorialsManagerPorts::Current() { return Ports(); }

TutorialsManager::TutorialsManager(std::string restaurantName)
    : _restaurantName(std::move(restaurantName)),
      _tutorialHandlersBox(std::make_unique<Tutorial::Handler::TutorialHandlersBox>()) {
    SetScope(Core::Manager::ManagerScope::Scene);
    SetName("TutorialsManager");
    // The actions are kept as members so that Unsubscribe is given the same ones as Subscribe.
    // Nothing is subscribed until Init.
    _onTutorialsStateChanged = QF::Events::Action<Events::TutorialsStateChanged>(
        [this](const Events::TutorialsStateChanged& e) { OnTutorialsStateChanged(e); });
    _onUpdateProgress =
        QF::Events::Action<Events::UpdateProgress>([this](const Events::UpdateProgress& e) { OnUpdateProgress(e); });
}

TutorialsManager::~TutorialsManager() {
    // Covers a manager destroyed without DeInit; both callbacks capture this and must not outlive
    // it.
    if (_subscribed) {
        EventManager::Unsubscribe<Events::TutorialsStateChanged>(_onTutorialsStateChanged);
        EventManager::Unsubscribe<Events::UpdateProgress>(_onUpdateProgress);
    }
}

Core::Controller::TutorialsController* TutorialsManager::TutorialsController() const {
    return Core::State::GameState::TryGet<Core::Controller::TutorialsController>();
}

Tutorial::View::TutorialView* TutorialsManager::TutorialView() const {
    auto* controller = TutorialsController();
    return controller ? controller->TutorialView() : nullptr;
}

void TutorialsManager::Init() {
    InitTutorials();
    KillOtherViews();
    // The flag keeps a repeated Init from subscribing twice, and DeInit clears it so that the
    // manager could be initialised again.
    if (!_subscribed) {
        EventManager::Subscribe<Events::TutorialsStateChanged>(this, _onTutorialsStateChanged);
        EventManager::Subscribe<Events::UpdateProgress>(this, _onUpdateProgress);
        _subscribed = true;
    }
}

void TutorialsManager::DeInit() {
    BaseManager::DeInit();
    // The overlay outlives the scene, its handlers do not: a step still shown
    // leaves with them, or it would block the next scene and tap a gone handler.
    if (auto* view = TutorialView(); view && _tutorialHandlersBox)
        for (const auto& handler : _tutorialHandlersBox->Handlers())
            if (view->CurrentHandler() == handler.get()) {
                view->Hide();
                break;
            }
    if (_tutorialHandlersBox) _tutorialHandlersBox->DeInit();
    // From here on the box is null, which is why the other methods test it before a lookup.
    _tutorialHandlersBox.reset();
    if (_subscribed) {
        EventManager::Unsubscribe<Events::TutorialsStateChanged>(_onTutorialsStateChanged);
        EventManager::Unsubscribe<Events::UpdateProgress>(_onUpdateProgress);
        _subscribed = false;
    }
}

// Can be run repeatedly: a handler that already holds settings refuses them in CanBeStarted, so a
// later pass only picks up tutorials that have become due since, for example after a level was
// finished or more settings were loaded.
void TutorialsManager::InitTutorials() {
    auto* controller = TutorialsController();
    if (!controller || !controller->Enabled()) return;
    for (const Core::Config::TutorialInfo& info : controller->GetAllTutorials(_restaurantName)) {
        if (controller->IsShownTutorial(info) || !controller->IsRequiredLevelReached(info)) continue;
        const auto settings = controller->GetTutorialSettings(info);
        if (!settings) continue;
        BaseTutorialHandler* handler =
            _tutorialHandlersBox ? _tutorialHandlersBox->FindHandler(info.Name, info.Restaurant) : nullptr;
        if (!handler) {
            LogManager("TutorialHandler for " + info.Name + "(" + info.Restaurant + ") is null");
            return;
        }
        handler->Init(settings, info);
    }
}

// StartStep calls this for each step, not just the first, so TutorialStart is fired once per step
// shown. The caller has already advanced its index and takes it back when this returns false, so a
// refusal must leave the overlay untouched.
bool TutorialsManager::TryStartTutorial(BaseTutorialHandler* handler, const std::vector<const engine::Transform*>& targets) {
    if (!handler) return false;
    if (!handler->GetTutorialSettings()) {
        LogManager("TutorialSettings is null");
        return false;
    }
    if (IsShownTutorial(*handler)) return false;
    if (handler->IsActiveAnyTutorial()) {
        LogManager("Trying to start a tutorial " + handler->TutorialName() + ", but another is already active");
        return false;
    }
    // Without steps there is nothing to show, and the overlay would open empty.
    if (handler->GetTutorialSettings()->TutorialSteps.empty()) return false;
    auto* view = TutorialView();
    if (!view) {
        LogManager("TutorialView is null");
        return false;
    }
    view->Show(*handler, targets);
    EventManager::Fire(Events::TutorialStart{handler->TutorialName()});
    return true;
}

void TutorialsManager::CompleteTutorial(BaseTutorialHandler* handler) {
    if (!handler) {
        LogManager("TutorialHandler is null");
        return;
    }
    // Read before DeInitHandler, which sets the handler's index to -1; afterwards
    // ActiveTutorialHandler could no longer return it and the overlay would stay up. Comparing
    // with the active handler also leaves the overlay alone when a tutorial that is not in a step
    // gets completed.
    const BaseTutorialHandler* active = ActiveTutorialHandler();
    if (auto* controller = TutorialsController()) controller->CompleteTutorial(handler->TutorialName(), handler->Restaurant());
    handler->DeInitHandler();
    if (active == handler)
        if (auto* view = TutorialView()) view->Hide();
    // Needs the completion recorded above, because it asks the controller which prohibitions now
    // apply.
    DropTutorialsProhibitedBy(*handler);
}

void TutorialsManager::DropTutorialsProhibitedBy(const BaseTutorialHandler& completed) {
    // Initialised at the scene's start, such a tutorial still waits for its
    // trigger: it would run although the one just played rules it out.
    auto* controller = TutorialsController();
    if (!controller || !_tutorialHandlersBox) return;
    for (const Core::Config::TutorialInfo& info : controller->GetAllTutorials(_restaurantName)) {
        if (!IsShownAnyProhibitedTutorial(info)) continue;
        // Suppose B lists A in ProhibitedIfPlayed and A has just completed: B's entry matches by
        // name and restaurant, and its waiting handler is shut down. Both parts must match, since
        // tutorials of different restaurants may share a name. A handler already in a step is left
        // to finish.
        const bool byCompleted = std::any_of(info.ProhibitedIfPlayed.begin(), info.ProhibitedIfPlayed.end(), [&](const auto& p) {
            return p.Name == completed.TutorialName() && p.Restaurant == completed.Restaurant();
        });
        BaseTutorialHandler* other = byCompleted ? _tutorialHandlersBox->FindHandler(info.Name, info.Restaurant) : nullptr;
        if (other && other != &completed && !other->IsTutorialActive()) other->DeInitHandler();
    }
}

void TutorialsManager::CompleteTutorial(const std::string& tutorialName, const std::string& restaurant) {
    // An unknown name arrives in the other overload as null, which logs it and changes nothing.
    CompleteTutorial(_tutorialHandlersBox ? _tutorialHandlersBox->FindHandler(tutorialName, restaurant) : nullptr);
}

void TutorialsManager::HideCurrentTutorial() {
    // Only switches the overlay's object off. The handler keeps its step, so the tutorial still
    // counts as active and ShowCurrentTutorial can bring it back.
    if (auto* view = TutorialView(); view && view->Object()) view->Object()->SetActive(false);
}

void TutorialsManager::ShowCurrentTutorial() {
    if (auto* view = TutorialView(); view && view->Object()) view->Object()->SetActive(true);
}

void TutorialsManager::AllowSkipTutorial() {
    if (auto* view = TutorialView()) view->ShowSkipButton();
}

std::string TutorialsManager::GetTextForBubble(const BaseTutorialHandler& handler, int stepIndex) {
    // Step numbers start at 0: restaurant "Common", tutorial "Intro" and step 0 give
    // "Tutorials.Common.Intro.Step_0". Renaming a tutorial or reordering its steps therefore
    // changes which texts are looked up.
    const std::string id =
        "Tutorials." + handler.Restaurant() + "." + handler.TutorialName() + ".Step_" + std::to_string(stepIndex);
    const auto& translate = TutorialsManagerPorts::Current().Translate;
    return translate ? translate(id) : std::string("---");
}

void TutorialsManager::AddBoostersOnFinish(::Dozered::Common::Enum::BoosterType boosterType) {
    auto* controller = TutorialsController();
    const auto& add = TutorialsManagerPorts::Current().AddBoosters;
    if (controller && add) add(boosterType, controller->GetBoostersToAddAfterTutorial(boosterType), "tutorial");
}

BaseTutorialHandler* TutorialsManager::ActiveTutorialHandler() const {
    return _tutorialHandlersBox ? _tutorialHandlersBox->ActiveHandler() : nullptr;
}

bool TutorialsManager::IsActiveTutorial() const {
    auto* view = TutorialView();
    // Either sign is enough: the overlay may be up with no handler in a step, and a handler may be
    // in a step while its overlay is switched off.
    return (view && view->IsActive()) || ActiveTutorialHandler() != nullptr;
}

bool TutorialsManager::IsShownTutorial(const BaseTutorialHandler& handler) const {
    return IsShownTutorial(handler.TutorialName(), handler.Restaurant());
}

bool TutorialsManager::IsShownTutorial(const std::string& tutorialName, const std::string& restaurantName) const {
    auto* controller = TutorialsController();
    // Without a controller each tutorial reads as not shown, so requirements count as unmet and
    // prohibitions as not triggered.
    return controller && controller->IsShownTutorial(tutorialName, restaurantName);
}

bool TutorialsManager::IsShownTutorial(const Core::Config::TutorialInfo& tutorialInfo) const {
    return IsShownTutorial(tutorialInfo.Name, tutorialInfo.Restaurant);
}

bool TutorialsManager::IsShownCommonTutorial(const std::string& tutorialName) const {
    auto* controller = TutorialsController();
    return controller && controller->IsCommonTutorialShownOrPassedByLevel(tutorialName);
}

bool TutorialsManager::IsShownRequirementTutorials(const Core::Config::TutorialInfo& tutorialInfo) const {
    // All requirements must be completed; an empty list is satisfied.
    for (const auto& requirement : tutorialInfo.RequirementTutorials)
        if (!IsShownTutorial(requirement.Name, requirement.Restaurant)) return false;
    return true;
}

bool TutorialsManager::IsShownAnyProhibitedTutorial(const Core::Config::TutorialInfo& tutorialInfo) const {
    // One completed entry is enough to rule the tutorial out; an empty list rules out nothing.
    for (const auto& prohibition : tutorialInfo.ProhibitedIfPlayed)
        if (IsShownTutorial(prohibition.Name, prohibition.Restaurant)) return true;
    return false;
}

// Applies the same filters as InitTutorials but changes no handler. CanBeStarted is false for a
// handler that already holds settings, so a tutorial stops counting here once InitTutorials has
// taken it up. Without the IsUpgradeShopTutorial port the answer is false.
bool TutorialsManager::CanStartTutorialRightAfterMetaStart() const {
    auto* controller = TutorialsController();
    if (!controller || !controller->Enabled()) return false;
    const auto& isUpgradeShop = TutorialsManagerPorts::Current().IsUpgradeShopTutorial;
    for (const Core::Config::TutorialInfo& info : controller->GetAllTutorials(_restaurantName)) {
        if (controller->IsShownTutorial(info) || !controller->IsRequiredLevelReached(info) ||
            !controller->GetTutorialSettings(info))
            continue;
        BaseTutorialHandler* handler =
            _tutorialHandlersBox ? _tutorialHandlersBox->FindHandler(info.Name, info.Restaurant) : nullptr;
        if (!handler) {
            LogManager("TutorialHandler for " + info.Name + "(" + info.Restaurant + ") is null");
            continue;
        }
        if (isUpgradeShop && isUpgradeShop(*handler) && handler->CanBeStarted(info)) return true;
    }
    return false;
}

void TutorialsManager::ResetCurrentLevelTutorialsOnLevelLose() {
    auto* controller = TutorialsController();
    if (!controller) return;
    // Collects the completions to be forgotten, not those that stay: a tutorial lands here when
    // its handler asks to be restarted after a lost level. One without a handler in this scene
    // keeps its completion.
    std::vector<Core::Controller::TutorialId> kept;
    for (const auto& id : controller->GetTutorialsShownOnCurrentLevel()) {
        BaseTutorialHandler* handler =
            _tutorialHandlersBox ? _tutorialHandlersBox->FindHandler(id.Name, id.Restaurant) : nullptr;
        if (handler && handler->IsNeedToRestartTutorialOnLevelLose()) kept.push_back(id);
    }
    controller->RemoveTutorialsCompletion(kept);
}

void TutorialsManager::KillOtherViews() {
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    auto* kept = TutorialView();
    // Spares the overlay the controller carries across scenes. If the controller has none, each
    // view found is destroyed.
    for (auto* view : engine->GetWorld().FindObjectsOfType<Tutorial::View::TutorialView>(true))
        if (view != kept && view->Object()) engine->GetWorld().Destroy(*view->Object());
}

void TutorialsManager::OnTutorialsStateChanged(const Events::TutorialsStateChanged& e) {
    if (e.Enabled)
        InitTutorials();
    else if (_tutorialHandlersBox)
        _tutorialHandlersBox->DeInitTutorials();
}

void TutorialsManager::OnUpdateProgress(const Events::UpdateProgress&) {
    auto* controller = TutorialsController();
    const auto& currentScene = TutorialsManagerPorts::Current().CurrentScene;
    if (!controller || !controller->Enabled() || !currentScene) return;
    const ::Dozered::Core::Common::SceneName scene = currentScene();
    if (!Core::Controller::TutorialsController::CanLoadTutorialSettings(scene)) return;
    // The scene is passed as a parameter, which the coroutine frame copies. A capture would live
    // in the temporary lambda, which is destroyed at the end of this statement while the coroutine
    // may still be suspended.
    [](::Dozered::Core::Common::SceneName s) -> engine::Task<> {
        try {
            co_await LoadTutorials(std::move(s));
        } catch (const std::exception& e) {
            Log::TraceError(DarividIvuDov::Tutorial, std::string("TutorialsManager.LoadTutorials: ") + e.what());
        }
    }(scene).Forget();
}

// Static, so that no manager has to survive the wait: the scene can change while the settings
// load.
engine::Task<> TutorialsManager::LoadTutorials(::Dozered::Core::Common::SceneName sceneName) {
    auto* state = Core::State::GameState::Instance();
    auto* controller = state ? state->Get<Core::Controller::TutorialsController>() : nullptr;
    if (!controller) co_return;
    co_await controller->LoadTutorials(sceneName);
    // Everything is looked up afresh after the wait, as the earlier pointers may be stale. The
    // switch and the current scene are checked again too, since either may have changed, and
    // whichever manager is there now runs the initialisation.
    auto manager = Core::State::GameState::TryGetManager<TutorialsManager>(true);
    const auto& currentScene = TutorialsManagerPorts::Current().CurrentScene;
    auto* now = Core::State::GameState::Instance();
    auto* still = now ? now->Get<Core::Controller::TutorialsController>() : nullptr;
    if (manager && still && still->Enabled() && currentScene &&
        Core::Controller::TutorialsController::CanLoadTutorialSettings(currentScene()))
        manager->InitTutorials();
}

}  // namespace Dozered::Manager
