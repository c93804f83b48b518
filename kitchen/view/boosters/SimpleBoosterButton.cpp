/*
 * Runs an in-level booster button: Setup binds it to a booster type, installs the click handler
 * and subscribes to amount, endless and tutorial events. Those handlers lead to UpdateView, which
 * reads the booster manager afresh and sets the lock, endless mark, count, plus sign and icon
 * together. The button itself keeps only its type, whether a tutorial holds it back, and whether
 * it is subscribed. Without a booster manager, setup, clicks and refreshes do nothing.
 */
#include "kitchen/view/boosters/SimpleBoosterButton.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "economy/buttons/BoosterAmountView.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/ui/Button.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/EnumDescription.h"
#include "kitchen/windows/look/WindowLook.h"
#include "kitchen/view/boosters/BoosterComplexIconView.h"
#include "tutorial/manager/TutorialsManager.h"

namespace Dozered::Kitchen::View {

using Core::State::GameState;
using QF::Events::EventManager;

namespace {

std::shared_ptr<Manager::BoosterManager> Boosters() { return GameState::TryGetManager<Manager::BoosterManager>(false); }

std::string NameOf(Common::Enum::BoosterType type) { return std::string(QF::Utils::Enums::MemberName(type)); }

// Lets UpdateView leave the lock off a booster that has no configuration, even though it is not
// unlocked.
bool HasConfigurationRow(Common::Enum::BoosterType type) {
    auto* boosters = GameState::TryGet<Core::Controller::BoostersController>();
    return boosters && boosters->GetBoosterInfo(type);
}

}  // namespace

// SweetDreams answers to two names, its own and "PositiveFreeze"; every other type matches its own
// name alone.
bool SimpleBoosterButton::IsMatchingTutorial(const std::string& tutorialName, BoosterType type) {
    return tutorialName == NameOf(type) || (type == BoosterType::SweetDreams && tutorialName == PositiveFreezeTutorial);
}

bool SimpleBoosterButton::HasLimit(const std::vector<BoosterType>* limits, BoosterType target) {
    return limits && std::find(limits->begin(), limits->end(), target) != limits->end();
}

void SimpleBoosterButton::Setup(BoosterType type) {
    const auto boosters = Boosters();
    // Returns before _type changes, so a button that was never set up stays at None and UpdateView
    // skips it.
    if (!boosters) return;
    _type = type;
    const auto tutorials = GameState::TryGetManager<Manager::TutorialsManager>(false);
    // Comes before UpdateView, so that the first refresh already reads the updated unlock state.
    if (tutorials && tutorials->IsShownCommonTutorial(NameOf(type))) boosters->UpdateEndlessBoosterUnlock(type);
    // Old listeners are removed first, or a second Setup would make one tap act twice. The
    // listener holds a handle instead of this, and does nothing once the button is gone.
    RemoveAllAndAddListener(Action([self = HandleAs<SimpleBoosterButton>()] {
        if (auto* button = self.Get()) button->OnClick();
    }));
    UpdateView();
    Subscribe();
}

void SimpleBoosterButton::OnClick() {
    const auto boosters = Boosters();
    if (!boosters || !boosters->IsBoosterUnlocked(_type)) return;
    // An unlocked booster that is not owned opens its window and ends here, without the icon's
    // effect.
    if (!boosters->HasBooster(_type)) {
        boosters->ShowBoosterWindow(_type, false);
        return;
    }
    // The icon answers every attempt on an owned booster, also one the kitchen refuses.
    boosters->TryUseBooster(_type);
    if (auto* icon = BoosterIconView.Get()) icon->ActivateEffect(1);
}

void SimpleBoosterButton::UpdateView() {
    const auto boosters = Boosters();
    if (!boosters || _type == BoosterType::None) return;
    const bool has = boosters->HasBooster(_type);
    const bool unlocked = boosters->IsBoosterUnlocked(_type);
    const bool endless = boosters->IsEndlessBooster(_type);
    const bool tutorialLevel = boosters->IsTutorialBoosterLevel(_type);
    // An endless period counts whether it is running or still pending.
    const bool period = boosters->IsEndlessBoosterActive(_type) || boosters->IsEndlessBoosterPending(_type);

    Windows::Look::ShowObject(LockedImage, HasConfigurationRow(_type) && !unlocked);
    // A booster endless only for the level that teaches it shows no endless mark.
    const bool endlessShown = endless && !(tutorialLevel && !period);
    // With endless and tutorialLevel true and period false the mark is hidden; a period on that
    // same level shows it again.
    Windows::Look::ShowObject(EndlessRoot, endlessShown);
    if (endlessShown)
        if (auto* timer = EndlessBoosterTimer.Get()) timer->Setup(_type);
    // The teaching level keeps the button enabled even during a tutorial. Elsewhere it needs an
    // unlocked booster and no active tutorial. OnClick still checks the unlock by itself.
    if (auto* button = Button()) button->SetInteractable(tutorialLevel || (unlocked && !_tutorialActive));
    if (auto* icon = BoosterIconView.Get()) icon->Init(unlocked, _type, AnimationSkinOverride);
    if (auto* amount = Amount.Get()) {
        amount->InitView(_type);
        // An endless booster hides its count, except on its teaching level, where the count can
        // show in place of the endless mark.
        amount->Object()->SetActive(unlocked && has && (tutorialLevel || !endless));
    }
    // Shown in just the case where a tap opens the booster window: unlocked but not owned.
    Windows::Look::ShowObject(PlusIcon, unlocked && !has);
}

void SimpleBoosterButton::OnAmountChanged(const Events::BoosterAmountChanged& changed) {
    // The event goes out for other boosters too, so only a change to this button's type causes a
    // refresh.
    if (changed.BoosterType == _type) UpdateView();
}

void SimpleBoosterButton::OnEndlessChanged(const Events::BoosterEndlessChanged& changed) {
    if (changed.BoosterType == _type) UpdateView();
}

void SimpleBoosterButton::OnTutorialStart(const Events::TutorialStart&) {
    _tutorialActive = true;
    UpdateView();
}

void SimpleBoosterButton::OnTutorialComplete(const Events::TutorialComplete& completed) {
    _tutorialActive = false;
    // The unlock is updated before UpdateView, so the refresh below shows its result. The tutorial
    // flag is cleared for any finished tutorial, not just the one for this booster.
    if (IsMatchingTutorial(completed.TutorialName, _type))
        if (const auto boosters = Boosters()) boosters->UpdateEndlessBoosterUnlock(_type);
    UpdateView();
}

void SimpleBoosterButton::OnResumeBetweenSteps(const Events::ResumeGameplayBetweenTutorialSteps& resumed) {
    _tutorialActive = !resumed.IsTutorialContinued;
    UpdateView();
}

void SimpleBoosterButton::Subscribe() {
    // Setup can run more than once. The old actions must be unsubscribed before they are
    // overwritten below, since they are what Unsubscribe passes to the event manager.
    Unsubscribe();
    _onAmountChanged = QF::Events::Action<Events::BoosterAmountChanged>::Bind(this, &SimpleBoosterButton::OnAmountChanged);
    _onEndlessChanged = QF::Events::Action<Events::BoosterEndlessChanged>::Bind(this, &SimpleBoosterButton::OnEndlessChanged);
    _onTutorialStart = QF::Events::Action<Events::TutorialStart>::Bind(this, &SimpleBoosterButton::OnTutorialStart);
    _onTutorialComplete = QF::Events::Action<Events::TutorialComplete>::Bind(this, &SimpleBoosterButton::OnTutorialComplete);
    _onResume = QF::Events::Action<Events::ResumeGameplayBetweenTutorialSteps>::Bind(this, &SimpleBoosterButton::OnResumeBetweenSteps);
    EventManager::Subscribe<Events::BoosterAmountChanged>(this, _onAmountChanged);
    EventManager::Subscribe<Events::BoosterEndlessChanged>(this, _onEndlessChanged);
    EventManager::Subscribe<Events::TutorialStart>(this, _onTutorialStart);
    EventManager::Subscribe<Events::TutorialComplete>(this, _onTutorialComplete);
    EventManager::Subscribe<Events::ResumeGameplayBetweenTutorialSteps>(this, _onResume);
    _subscribed = true;
}

void SimpleBoosterButton::Unsubscribe() {
    // Makes repeated calls harmless, and covers a button destroyed without ever being set up.
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::BoosterAmountChanged>(_onAmountChanged);
    EventManager::Unsubscribe<Events::BoosterEndlessChanged>(_onEndlessChanged);
    EventManager::Unsubscribe<Events::TutorialStart>(_onTutorialStart);
    EventManager::Unsubscribe<Events::TutorialComplete>(_onTutorialComplete);
    EventManager::Unsubscribe<Events::ResumeGameplayBetweenTutorialSteps>(_onResume);
    _subscribed = false;
}

void SimpleBoosterButton::OnDestroy() {
    // Every subscription goes with the button, not the count's alone: a handler
    // left behind would outlive the object it refreshes.
    Unsubscribe();
    MultiImageButtonWrapper::OnDestroy();
}

}  // namespace Dozered::Kitchen::View
