/*
 * Drives one scripted tutorial through a step counter, where -1 means idle and 0 or more means the
 * handler is in that step. Init takes the settings and lets the subclass set up its triggers,
 * after which TryStartStep and StartNextStep move the counter forward, with the manager showing
 * each step. Completion also goes through the manager, which calls back into DeInitHandler and so
 * clears settings and counter. The scene's handlers sit in a box filled from a static registry,
 * and the box finds the active one by that same counter.
 */
#include "tutorial/handler/BaseTutorialHandler.h"

#include <algorithm>
#include <map>

#include "config/model/TutorialsConfig.h"
#include "core/events/SettingsEvents.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"
#include "tutorial/manager/TutorialsManager.h"

namespace Dozered::Tutorial::Handler {

using QF::Events::EventManager;

BaseTutorialHandler::BaseTutorialHandler() = default;
BaseTutorialHandler::~BaseTutorialHandler() { StopWatchingReleases(); }

namespace {
bool PointerReleasedThisFrame() {
    const auto& touches = engine::input::InputSystem::Current().Touches();
    return std::any_of(touches.begin(), touches.end(),
                       [](const engine::input::Touch& t) { return t.phase == engine::input::TouchPhase::Ended; });
}
}  // namespace

// The hook captures this, so it has to be removed before the handler dies; the destructor and
// DeInitHandler both do so. A non-zero _releaseHook means one is already installed, which lets
// StartStep call this for each step without stacking hooks.
void BaseTutorialHandler::WatchReleases() {
    auto* engine = engine::Engine::TryCurrent();
    if (_releaseHook || !engine) return;
    _releaseHook = engine->AddFrameHook(engine::FramePhase::Update, [this] {
        if (PointerReleasedThisFrame()) _releasedSinceCheck = true;
    });
}

void BaseTutorialHandler::StopWatchingReleases() {
    // Tolerates a missing engine because the destructor comes here too. The id is cleared either
    // way, so a later WatchReleases installs a fresh hook.
    if (auto* engine = engine::Engine::TryCurrent(); engine && _releaseHook) engine->RemoveFrameHook(_releaseHook);
    _releaseHook = 0;
    _releasedSinceCheck = false;
}

std::string BaseTutorialHandler::GetTextForBubble() const {
    return Manager::TutorialsManager::GetTextForBubble(*this, _currentStepIndex);
}

std::shared_ptr<Manager::TutorialsManager> BaseTutorialHandler::GetTutorialsManager() {
    return Core::State::GameState::TryGetManager<Manager::TutorialsManager>(true);
}

engine::GameObject* BaseTutorialHandler::CurrentWindowObject() {
    const auto& current = Manager::TutorialsManagerPorts::Current().CurrentWindowObject;
    return current ? current() : nullptr;
}

double BaseTutorialHandler::GameTime() const { return engine::Engine::Current().Time().time; }

void BaseTutorialHandler::Init(std::shared_ptr<const TutorialSettings> settings,
                               const Core::Config::TutorialInfo& tutorialInfo) {
    // Holding settings marks a handler as taken: CanBeStarted refuses one that has them, so the
    // manager can repeat its initialisation pass without setting up the triggers twice.
    if (!CanBeStarted(tutorialInfo)) return;
    _tutorialSettings = std::move(settings);
    if (!IsActiveAnyTutorial()) Init();
}

bool BaseTutorialHandler::CanBeStarted(const Core::Config::TutorialInfo& tutorialInfo) const {
    const auto manager = GetTutorialsManager();
    return manager && !_tutorialSettings && tutorialInfo.Name == TutorialName() &&
           tutorialInfo.Restaurant == Restaurant() && manager->IsShownRequirementTutorials(tutorialInfo) &&
           !manager->IsShownAnyProhibitedTutorial(tutorialInfo);
}

// DeInit runs before the settings are released, so a subclass can still read them while it
// unsubscribes. The -1 values return the handler to idle, ready for another Init. Without settings
// this does nothing, so a second call never runs DeInit again.
void BaseTutorialHandler::DeInitHandler() {
    if (!_tutorialSettings) return;
    DeInit();
    _tutorialSettings.reset();
    _currentStepIndex = -1;
    _startStepTime = -1;
    _countTaps = 0;
    if (_checkSoftLockUpdater) _checkSoftLockUpdater->Stop();
    _checkSoftLockUpdater.reset();
    StopWatchingReleases();
}

bool BaseTutorialHandler::TryStartStep(int stepIndex, const std::vector<const engine::Transform*>& targets) {
    // With the counter at -1 only step 0 passes, at 1 only step 2, so a trigger that fires twice
    // cannot repeat or skip a step.
    if (IsActiveAnyTutorial() || !IsNextStep(stepIndex)) return false;
    // A step the settings do not have shows nothing: taken, it would hold the
    // tutorial open with an empty overlay.
    if (_tutorialSettings && stepIndex >= static_cast<int>(_tutorialSettings->TutorialSteps.size())) return false;
    return StartStep(stepIndex, targets);
}

void BaseTutorialHandler::StartNextStep(const std::vector<const engine::Transform*>& targets) {
    if (IsLastStep())
        TryCompleteTutorial(false);
    else
        TryStartStep(_currentStepIndex + 1, targets);
}

bool BaseTutorialHandler::StartStep(int stepIndex, const std::vector<const engine::Transform*>& targets) {
    const auto manager = GetTutorialsManager();
    if (!manager) return false;
    if (manager->IsShownTutorial(*this)) return false;
    const int previous = _currentStepIndex;
    // The index moves before the manager is asked, because the overlay is handed this handler, and
    // CurrentStepIndex and GetTextForBubble must already answer for the new step.
    _currentStepIndex = stepIndex;
    // A refused step is not shown: left in it, the handler would count as running
    // and hold back the back key and the popups with nothing on the screen.
    if (!manager->TryStartTutorial(this, targets)) {
        _currentStepIndex = previous;
        return false;
    }
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Tutorial,
                                  "BaseTutorialHandler.StartStep: " + TutorialName() + " step " + std::to_string(stepIndex));
    _startStepTime = GameTime();
    _countTaps = 0;
    if (!_checkSoftLockUpdater)
        _checkSoftLockUpdater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
            [this] { CheckSoftLock(); }, 1.0f / 60.0f, 0.0f);
    _checkSoftLockUpdater->Start();
    WatchReleases();
    // Drops a release noted during the previous step, so each step needs a tap of its own.
    _releasedSinceCheck = false;
    return true;
}

// The noted release is consumed on each tick, even one that comes too early. For a step begun at
// 10.0 s, a release at 12.0 is discarded, while one at 14.5 passes the 4 s limit, brings
// _countTaps to 1 and offers the skip button. Setting _startStepTime to -1 then silences the check
// until the next step starts.
void BaseTutorialHandler::CheckSoftLock() {
    const bool released = _releasedSinceCheck || PointerReleasedThisFrame();
    _releasedSinceCheck = false;
    if (_startStepTime < 0) return;
    if (GameTime() - _startStepTime < SoftLockTimeSkip) return;
    if (!released) return;
    if (++_countTaps < SoftLockCountTaps) return;
    if (const auto manager = GetTutorialsManager()) manager->AllowSkipTutorial();
    _startStepTime = -1;
    _countTaps = 0;
}

bool BaseTutorialHandler::TryCompleteTutorial(bool force) {
    // Evaluated before the manager is called, since its CompleteTutorial runs DeInitHandler, which
    // drops the settings and the index that IsLastStep reads.
    const bool last = IsLastStep();
    if (!force && !last) return false;
    const std::string name = TutorialName();
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Tutorial,
                                  "BaseTutorialHandler.TryCompleteTutorial: " + name + (force ? " skipped" : " completed"));
    if (const auto manager = GetTutorialsManager()) manager->CompleteTutorial(this);
    // Repeats part of the reset for the case where no manager was there to run DeInitHandler. The
    // event goes out last, so its listeners find this handler idle.
    _startStepTime = -1;
    _countTaps = 0;
    _currentStepIndex = -1;
    EventManager::Fire(Events::TutorialComplete{name});
    return true;
}

bool BaseTutorialHandler::IsLastStep() const {
    // With three steps, index 2 is the last (3 == 2 + 1). Without settings no step counts as the
    // last.
    return _tutorialSettings && static_cast<int>(_tutorialSettings->TutorialSteps.size()) == _currentStepIndex + 1;
}

bool BaseTutorialHandler::IsActiveAnyTutorial() const {
    const auto manager = Core::State::GameState::TryGetManager<Manager::TutorialsManager>(false);
    if (!manager) return false;
    const BaseTutorialHandler* active = manager->ActiveTutorialHandler();
    return active && active != this;
}

void BaseTutorialHandler::HideTutorialView() const {
    if (const auto manager = GetTutorialsManager()) manager->HideCurrentTutorial();
}

void BaseTutorialHandler::ShowTutorialView() const {
    if (const auto manager = GetTutorialsManager()) manager->ShowCurrentTutorial();
}

// ---- the set of handlers

namespace {
std::map<int, TutorialHandlersBox::Maker>& Makers() {
    // A function-local static is built on first use, so makers can be registered during static
    // initialisation of other source files. The map's key order becomes the handler order in each
    // new box.
    static std::map<int, TutorialHandlersBox::Maker> makers;
    return makers;
}
}  // namespace

void TutorialHandlersBox::RegisterMaker(int order, Maker maker) { Makers()[order] = std::move(maker); }
void TutorialHandlersBox::ClearMakers() { Makers().clear(); }

TutorialHandlersBox::TutorialHandlersBox() {
    for (const auto& [order, maker] : Makers())
        if (maker) Add(maker());
}

TutorialHandlersBox::TutorialHandlersBox(std::vector<std::unique_ptr<BaseTutorialHandler>> handlers) {
    for (auto& handler : handlers) Add(std::move(handler));
}

void TutorialHandlersBox::Add(std::unique_ptr<BaseTutorialHandler> handler) {
    // Keeps null out of _handlers, which the lookups and DeInitTutorials rely on when they
    // dereference entries unchecked.
    if (!handler) return;
    const bool present = std::any_of(_handlers.begin(), _handlers.end(),
                                     [&](const auto& h) { return h.get() == handler.get(); });
    if (!present) _handlers.push_back(std::move(handler));
}

BaseTutorialHandler* TutorialHandlersBox::ActiveHandler() const {
    for (const auto& handler : _handlers)
        if (handler->CurrentStepIndex() >= 0) return handler.get();
    return nullptr;
}

BaseTutorialHandler* TutorialHandlersBox::FindHandler(const std::string& tutorialName,
                                                      const std::string& restaurant) const {
    for (const auto& handler : _handlers)
        if (handler->TutorialName() == tutorialName && handler->Restaurant() == restaurant) return handler.get();
    return nullptr;
}

void TutorialHandlersBox::DeInitTutorials() {
    for (const auto& handler : _handlers) handler->DeInitHandler();
}

void TutorialHandlersBox::DeInit() {
    // Must come before the clear: the base destructor only removes the release hook and cannot
    // reach a subclass's DeInit, so the triggers have to be undone while the handlers are whole.
    DeInitTutorials();
    _handlers.clear();
}

}  // namespace Dozered::Tutorial::Handler
