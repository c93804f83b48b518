/*
 * Runs the booster and difficulty tutorials, which wait for a window-show event, check that the
 * start-level window is up and then start step 0. Button clicks and screen taps carry them on to
 * the play button or to completion. The kitchen variant has no event wait: it starts its step
 * directly and then stops the level. Subscriptions are paired with flags and buttons are held
 * through handles, so the same teardown can run from de-initialisation and again from the
 * destructor. Grants and other lasting effects come after a successful TryStartStep, so a refused
 * start leaves the player's boosters untouched.
 */
#include "tutorial/scripted/BoosterTutorialHandlers.h"

#include <algorithm>
#include <chrono>

#include "ui/windows/WindowEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "economy/manager/EnergyManager.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/boosters/SimpleBoosterButton.h"
#include "kitchen/windows/boosters/BoosterLayout.h"
#include "kitchen/windows/boosters/SelectableBoosterButton.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "tutorial/manager/TutorialsManager.h"
#include "ui/windows/WindowController.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Tutorial::Handler::Implementation {

using ::Dozered::Common::Enum::BoosterType;
using Core::State::GameState;
using Kitchen::View::SimpleBoosterButton;
using Kitchen::Windows::SelectableBoosterButton;
using Kitchen::Windows::StartLevelWindow;
using QF::Events::EventManager;
using Utils::ComponentWrappers::ButtonWrapper;

namespace {

// The result can be null, so callers check it before use.
std::shared_ptr<Manager::BoosterManager> Boosters() { return GameState::TryGetManager<Manager::BoosterManager>(false); }

// Narrows the general window event to the start-level window; a missing controller or another kind
// of window gives null.
StartLevelWindow* StartWindowOf(const Events::WindowShow& e) {
    return e.WindowController ? dynamic_cast<StartLevelWindow*>(e.WindowController->Window()) : nullptr;
}

// Null-tolerant, so the result of a failed button search can be passed straight in.
ButtonWrapper* WrapperOf(engine::Component* component) {
    return component && component->Object() ? component->Object()->GetComponent<ButtonWrapper>() : nullptr;
}

}  // namespace

SelectableBoosterButton* FindSelectableBoosterButton(BoosterType type) {
    // A button already marked for destruction can still turn up in the search, and a step pointing
    // at it would soon lose its target.
    for (auto* button : BaseTutorialHandler::FindObjects<SelectableBoosterButton>())
        if (button->Type() == type && !button->IsDestroyRequested()) return button;
    return nullptr;
}

// The fallback search covers both a missing bottom bar and a bar that has no button of this type.
SimpleBoosterButton* FindKitchenBoosterButton(BoosterType type) {
    if (auto* bottom = BaseTutorialHandler::FindObject<Kitchen::View::Bars::KitchenBottomUI>())
        if (auto* button = bottom->GetBoosterButton(type)) return button;
    for (auto* button : BaseTutorialHandler::FindObjects<SimpleBoosterButton>())
        if (button->Type() == type && !button->IsDestroyRequested()) return button;
    return nullptr;
}

// ---- the pre-level boosters

BasePreLevelBoosterTutorialHandler::~BasePreLevelBoosterTutorialHandler() {
    StopListeningWindows();
    RemoveClickListeners();
}

void BasePreLevelBoosterTutorialHandler::Init() {
    const auto boosters = Boosters();
    if (!boosters || !boosters->IsBoosterUnlocked(BoosterType())) return;
    // A pending endless period counts as endless too, which later suppresses the one-off grant and
    // lets a screen tap advance the tutorial. The flag is refreshed even when the window
    // subscription already exists.
    _isEndlessBooster = boosters->IsEndlessBooster(BoosterType()) || boosters->IsEndlessBoosterPending(BoosterType());
    if (_listensWindows) return;
    EventManager::Subscribe<Events::WindowShow>(
        this, QF::Events::Action<Events::WindowShow>::Bind(this, &BasePreLevelBoosterTutorialHandler::OnWindowShow));
    _listensWindows = true;
}

// The flag makes repeated calls harmless. The action is bound afresh here, so removal relies on it
// matching the subscribed one by object and method; change both places together.
void BasePreLevelBoosterTutorialHandler::StopListeningWindows() {
    if (!_listensWindows) return;
    EventManager::Unsubscribe<Events::WindowShow>(
        QF::Events::Action<Events::WindowShow>::Bind(this, &BasePreLevelBoosterTutorialHandler::OnWindowShow));
    _listensWindows = false;
}

// A handle yields null once its button is gone, so listeners are removed from surviving buttons
// only. Clearing the handles makes a second call do nothing.
void BasePreLevelBoosterTutorialHandler::RemoveClickListeners() {
    if (auto* booster = _selectableBoosterButton.Get())
        booster->RemoveListener(ButtonWrapper::Action::Bind(this, &BasePreLevelBoosterTutorialHandler::OnBoosterButtonClick));
    if (auto* play = _playButton.Get())
        play->RemoveListener(ButtonWrapper::Action::Bind(this, &BasePreLevelBoosterTutorialHandler::OnPlayButtonClick));
    _selectableBoosterButton = {};
    _playButton = {};
}

void BasePreLevelBoosterTutorialHandler::OnWindowShow(const Events::WindowShow& e) {
    if (IsTutorialActive()) return;
    StartLevelWindow* window = StartWindowOf(e);
    if (!window) return;
    ButtonWrapper* booster = WrapperOf(FindSelectableBoosterButton(BoosterType()));
    ButtonWrapper* play = window->PlayButton.Get();
    if (!booster || !play) return;
    // An earlier show may have attached listeners without managing to start the step. Dropping
    // them first keeps one click from being handled twice.
    RemoveClickListeners();
    _selectableBoosterButton = booster->HandleAs<ButtonWrapper>();
    _playButton = play->HandleAs<ButtonWrapper>();
    booster->AddListener(ButtonWrapper::Action::Bind(this, &BasePreLevelBoosterTutorialHandler::OnBoosterButtonClick));
    play->AddListener(ButtonWrapper::Action::Bind(this, &BasePreLevelBoosterTutorialHandler::OnPlayButtonClick));
    // On refusal the window subscription stays, so the next start-level window tries again. Once
    // the step has started, the subscription is dropped below, which also keeps the grant from
    // repeating.
    if (!TryStartStep(0, {&booster->GetTransform()})) return;
    if (!_isEndlessBooster) {
        auto* state = GameState::Instance();
        if (auto* controller = state ? state->Get<Core::Controller::BoostersController>() : nullptr)
            controller->AddBoostersForTutorial(BoosterType());
    }
    StopListeningWindows();
}

void BasePreLevelBoosterTutorialHandler::OnBoosterButtonClick() {
    // Later clicks on the booster, for example when toggling it during step 1, must not start the
    // play step again.
    if (CurrentStepIndex() != 0) return;
    if (auto* play = _playButton.Get()) TryStartStep(1, {&play->GetTransform()});
}

// A tap ends the replay variant outright. Otherwise it moves on to the play button just for an
// endless booster; with a granted one the player has to click the booster itself.
void BasePreLevelBoosterTutorialHandler::OnTutorialScreenTap() {
    if (IsReplayWindowTutorial) {
        TryCompleteTutorial(true);
        return;
    }
    if (_isEndlessBooster)
        if (auto* play = _playButton.Get()) TryStartStep(1, {&play->GetTransform()});
}

void BasePreLevelBoosterTutorialHandler::OnPlayButtonClick() {
    // The type is read before completion, so nothing after TryCompleteTutorial depends on this
    // handler's state. The play listener is attached from step 0 on, so pressing play early ends
    // the tutorial as well.
    const ::Dozered::Common::Enum::BoosterType type = BoosterType();
    TryCompleteTutorial(false);
    if (const auto boosters = Boosters()) boosters->UpdateEndlessBoosterUnlock(type);
}

void BasePreLevelBoosterTutorialHandler::DeInit() {
    StopListeningWindows();
    RemoveClickListeners();
}

// ---- the difficulty grade

BaseLevelDifficultyTutorial::~BaseLevelDifficultyTutorial() { StopListeningWindows(); }

void BaseLevelDifficultyTutorial::Init() {
    if (!Boosters() || !GameState::TryGetManager<Manager::MetaLevelManager>(false)) return;
    auto* state = GameState::Instance();
    auto* progress = state ? state->Get<Core::Controller::ProgressController>() : nullptr;
    if (!progress) return;
    // The grade is compared once, at initialisation, against the furthest level reached; a level
    // without info leaves the tutorial unsubscribed.
    const auto info = Manager::BaseLevelManager::GetLevelInfoById(progress->MaxProgressLevel());
    if (!info || info->DifficultyGrade != Grade() || _listensWindows) return;
    EventManager::Subscribe<Events::WindowShow>(
        this, QF::Events::Action<Events::WindowShow>::Bind(this, &BaseLevelDifficultyTutorial::OnWindowShow));
    _listensWindows = true;
}

void BaseLevelDifficultyTutorial::OnWindowShow(const Events::WindowShow& e) {
    if (IsTutorialActive() || !StartWindowOf(e)) return;
    // Unsubscribing comes before the step, so one initialisation makes a single attempt on the
    // first start-level window.
    StopListeningWindows();
    TryStartStep(0);
}

void BaseLevelDifficultyTutorial::StopListeningWindows() {
    if (!_listensWindows) return;
    EventManager::Unsubscribe<Events::WindowShow>(
        QF::Events::Action<Events::WindowShow>::Bind(this, &BaseLevelDifficultyTutorial::OnWindowShow));
    _listensWindows = false;
}

void BaseLevelDifficultyTutorial::DeInit() { StopListeningWindows(); }

// ---- a booster with an endless period

BaseBoosterTutorialHandler::~BaseBoosterTutorialHandler() { DeInit(); }

void BaseBoosterTutorialHandler::Init() {
    if (_listensWindows) return;
    EventManager::Subscribe<Events::WindowShow>(
        this, QF::Events::Action<Events::WindowShow>::Bind(this, &BaseBoosterTutorialHandler::OnWindowShow));
    _listensWindows = true;
}

void BaseBoosterTutorialHandler::StopListeningWindows() {
    if (!_listensWindows) return;
    EventManager::Unsubscribe<Events::WindowShow>(
        QF::Events::Action<Events::WindowShow>::Bind(this, &BaseBoosterTutorialHandler::OnWindowShow));
    _listensWindows = false;
}

// The destructor calls this too, after a possible earlier call, so each part tolerates having been
// undone already. The play listener is removed only if it was added and the button still exists.
void BaseBoosterTutorialHandler::DeInit() {
    StopListeningWindows();
    if (auto* play = _playButton.Get(); play && _listensPlay)
        play->RemoveListener(ButtonWrapper::Action::Bind(this, &BaseBoosterTutorialHandler::OnPlayButtonClick));
    _listensPlay = false;
    _playButton = {};
    _boosterButton = {};
    BoosterButtonTarget = nullptr;
}

void BaseBoosterTutorialHandler::OnWindowShow(const Events::WindowShow&) {
    const auto energy = GameState::TryGetManager<Manager::EnergyManager>(false);
    if (!energy || !energy->CanStartLevel()) return;
    // The window is taken from the current one rather than from the event, so a show event for
    // something else can also trigger the start while the start-level window is current.
    StartLevelWindow* window = GetCurrentWindow<StartLevelWindow>();
    const auto boosters = Boosters();
    if (!window || !boosters || !boosters->IsBoosterUnlocked(BoosterType())) return;
    auto* layout = window->Boosters.Get();
    SelectableBoosterButton* button = nullptr;
    // The search stays inside this window's own booster layout, so a button of the same type
    // elsewhere in the scenes is not picked.
    if (layout && layout->Object())
        for (auto* candidate : layout->Object()->GetComponentsInChildren<SelectableBoosterButton>(true))
            if (candidate->Type() == BoosterType()) {
                button = candidate;
                break;
            }
    if (!button) return;
    _boosterButton = button->HandleAs<SelectableBoosterButton>();
    _playButton = window->PlayButton;
    BoosterButtonTarget = &button->GetTransform();
    // Parent completion and the grant wait for this success. If the step is refused, the
    // subscription remains and a later window show retries.
    if (!TryStartStep(0, {BoosterButtonTarget})) return;
    if (const auto manager = GetTutorialsManager(); manager && !manager->IsShownTutorial(ParentTutorial(), Restaurant()))
        manager->CompleteTutorial(ParentTutorial(), Restaurant());
    GrantEndlessPeriod();
    // The button was set up before the grant, so it is set up again to take in the new endless
    // state, keeping its recommended mark.
    button->Setup(BoosterType(), button->IsRecommended());
    StopListeningWindows();
}

void BaseBoosterTutorialHandler::GrantEndlessPeriod() {
    auto* state = GameState::Instance();
    auto* controller = state ? state->Get<Core::Controller::BoostersController>() : nullptr;
    if (!controller) return;
    QF::Utils::TimeSpan duration = std::chrono::seconds(EndlessBoosterDuration());
    // Time still running is deducted from the grant: with a duration of 600 seconds and 200 left,
    // 400 are added.
    if (controller->IsEndlessBoosterActive(BoosterType())) {
        const auto left = controller->GetEndlessBoosterEndTime(BoosterType()) - controller->Now();
        duration -= std::chrono::duration_cast<QF::Utils::TimeSpan>(left);
    }
    controller->AddEndlessBooster(BoosterType(), duration, false);
}

void BaseBoosterTutorialHandler::OnTutorialScreenTap() {
    const auto& settings = GetTutorialSettings();
    if (!settings) return;
    auto* play = _playButton.Get();
    // A tap jumps to the last configured step, skipping those between: with three steps it starts
    // index 2. Without a living play button the target is null.
    if (!TryStartStep(static_cast<int>(settings->TutorialSteps.size()) - 1, {play ? &play->GetTransform() : nullptr})) return;
    BoosterButtonTarget = nullptr;
    // Further taps can reach this point again, and the flag keeps the play listener from being
    // added twice.
    if (play && !_listensPlay) {
        play->AddListener(ButtonWrapper::Action::Bind(this, &BaseBoosterTutorialHandler::OnPlayButtonClick));
        _listensPlay = true;
    }
}

void BaseBoosterTutorialHandler::OnPlayButtonClick() { TryCompleteTutorial(false); }

// ---- a booster in the kitchen

bool BaseBoosterKitchenTutorialHandler::TryStartTutorial(const std::vector<const engine::Transform*>& targets) {
    const auto boosters = Boosters();
    if (!boosters || !boosters->IsBoosterActive({BoosterType()})) return false;
    // The level is paused and visitors are sent off only after the step starts, so a refusal
    // leaves the game running as it was. The promise from FinishVisitors is not awaited; true
    // means the step has begun, not that the seats are empty.
    if (!TryStartStep(0, targets)) return false;
    PauseLevel();
    FinishVisitors();
    return true;
}

}  // namespace Dozered::Tutorial::Handler::Implementation
