/*
 * Runs one booster toggle: what a tap does, when it is selected without a tap, and which icons it
 * shows. Setup must come first, as it sets the type that the other methods work on, chooses the
 * tap listener and subscribes to events. Selection changes go through SetSelected, which redraws
 * and then tells listeners such as the ad offer. UpdateView keeps no display state of its own: it
 * reads the managers afresh and combines them with the selected and recommended flags. DeInit or
 * OnDestroy ends the subscriptions.
 */
#include "kitchen/windows/boosters/SelectableBoosterButton.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "economy/buttons/BoosterAmountView.h"
#include "economy/controller/RandomBoosterController.h"
#include "economy/manager/BoosterManager.h"
#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/ui/Button.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/EnumDescription.h"
#include "kitchen/windows/look/WindowLook.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/windows/boosters/BoosterLayout.h"
#include "kitchen/windows/boosters/BoosterView.h"
#include "kitchen/windows/boosters/BubbleBoosterDescriptionInfo.h"
#include "tutorial/manager/TutorialsManager.h"
#include "ui/common/PlainBubble.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Windows {

using Core::State::GameState;
using QF::Events::EventManager;

namespace {

std::shared_ptr<Manager::BoosterManager> Boosters() { return GameState::TryGetManager<Manager::BoosterManager>(false); }

// Reports false when there is no state or no random booster controller, so the button then behaves
// as one without an ad grant.
bool IsGrantedByAd(Common::Enum::BoosterType type) {
    GameState* state = GameState::Instance();
    auto* random = state ? state->Get<Core::Controller::RandomBoosterController>() : nullptr;
    return random && random->HasAdBoosterForLevel(type);
}

bool IsTutorialShown(Common::Enum::BoosterType type) {
    const auto tutorials = GameState::TryGetManager<Manager::TutorialsManager>(false);
    // Tutorials are looked up by the enum member's name, the same name OnTutorialComplete compares
    // with.
    return tutorials && tutorials->IsShownCommonTutorial(std::string(QF::Utils::Enums::MemberName(type)));
}

bool IsLevelRunning() {
    const auto process = GameState::TryGetManager<Manager::LevelProcessManager>(false);
    return process && process->IsLevelActive();
}

}  // namespace

void SelectableBoosterButton::Setup(BoosterType type, bool isRecommended) {
    _isRecommended = isRecommended;
    const auto boosters = Boosters();
    // Without both managers nothing but the recommended flag changes: the former type, listener
    // and subscriptions stay.
    if (!boosters || !GameState::TryGetManager<Manager::TutorialsManager>(false)) return;
    // The type is set before SetSelected, which draws and announces the booster by _type.
    _type = type;
    _isSelectedByAd = false;
    SetSelected(false);

    const bool tutorialShown = IsTutorialShown(type);
    const bool endless = boosters->IsEndlessBoosterActiveOrPending(type);
    const bool unlocked = boosters->IsBoosterUnlocked(type);
    // A booster granted by an ad is selected at once and loses its tap listener, so the player
    // cannot deselect it.
    if (IsGrantedByAd(type)) {
        RemoveAllListeners();
        SetSelected(true);
    } else {
        // The listener keeps the endless and tutorial values read at this Setup; later changes
        // reach OnClick only through another Setup.
        RemoveAllAndAddListener(Action([self = HandleAs<SelectableBoosterButton>(), endless, tutorialShown] {
            if (auto* button = self.Get()) button->OnClick(endless, tutorialShown);
        }));
    }
    // Done after the endless value was read, so the selection below uses the value from before
    // this update.
    if (tutorialShown) boosters->UpdateEndlessBoosterUnlock(type);
    if (unlocked && endless) SetSelected(true);

    UpdateView();
    if (auto* open = OpenDescriptionButton.Get()) {
        if (auto* info = BubbleBoosterDescriptionInfo.Get()) info->Init(type);
        open->RemoveAllAndAddListener(Action([bubble = Bubble] {
            if (auto* shown = bubble.Get()) shown->Show();
        }));
    }
    Subscribe();
}

void SelectableBoosterButton::OnClick(bool endlessAtSetup, bool tutorialShownAtSetup) {
    const auto boosters = Boosters();
    // A locked booster is neither chosen nor sold, also when something clicks past the look.
    if (!boosters || !boosters->IsBoosterUnlocked(_type)) return;
    // While the booster was endless at Setup but its tutorial had not been shown, a tap neither
    // toggles nor opens the purchase window.
    if (endlessAtSetup && !tutorialShownAtSetup) return;
    if (boosters->HasBooster(_type))
        ToggleButtonSelection();
    else
        boosters->ShowBoosterWindow(_type, false);
}

// Does not compare with the old value, so the event is fired even when nothing changed. Setup
// announces false first and may follow it with true.
void SelectableBoosterButton::SetSelected(bool selected) {
    _selected = selected;
    UpdateView();
    EventManager::Fire(Events::BoosterSelected{_type, selected});
}

int SelectableBoosterButton::SelectedInRowCount() const {
    const auto* layout = Layout.Get();
    // Without a layout the button counts only itself.
    if (!layout) return _selected ? 1 : 0;
    return layout->SelectedBoostersCount();
}

void SelectableBoosterButton::ToggleButtonSelection() {
    SetSelected(!_selected);
    if (ButtonSoundSteps.empty()) return;
    // The sound rises with the boosters chosen in the row once this tap is counted.
    const size_t step = std::min(ButtonSoundSteps.size() - 1, static_cast<size_t>(SelectedInRowCount()));
    if (ButtonSoundSteps[step]) Utils::Sound::SoundHelper::PlaySound(*ButtonSoundSteps[step]);
}

// Can select but never deselect. The ad flag is stored even if the booster is neither owned nor
// granted and the selection stays as it was.
void SelectableBoosterButton::ForceSelect(BoosterType type, bool isSelectedByAd) {
    if (type != _type) return;
    _isSelectedByAd = isSelectedByAd;
    const auto boosters = Boosters();
    if ((boosters && boosters->HasBooster(type)) || IsGrantedByAd(type)) SetSelected(true);
}

void SelectableBoosterButton::TryLockBooster() {
    // Only the listener goes; the look is unchanged, and a later Setup can attach a listener
    // again.
    if (_selected) RemoveAllListeners();
}

void SelectableBoosterButton::UpdateView() {
    const auto boosters = Boosters();
    // The type is None until Setup has found its managers, and there is nothing to draw before
    // that.
    if (!boosters || _type == BoosterType::None) return;
    const bool has = boosters->HasBooster(_type);
    const bool unlocked = boosters->IsBoosterUnlocked(_type);
    const bool endless = boosters->IsEndlessBoosterActiveOrPending(_type);
    // An endless booster whose tutorial was shown is not interactable, so its automatic selection
    // cannot be tapped off.
    const bool lockedEndless = endless && IsTutorialShown(_type);
    const bool byAd = IsGrantedByAd(_type);

    if (auto* button = Button()) button->SetInteractable(unlocked && !lockedEndless);
    Look::ShowObject(RecommendedRoot, unlocked && _isRecommended && !_selected);
    if (auto* view = BoosterView.Get()) {
        if (unlocked)
            view->SetupDefaultView(_type);
        else
            view->SetupInactiveView(_type);
        // Applied after the default or inactive view, so the selected look goes on top of it.
        if (_selected) view->OnSelectView(_type);
    }
    if (auto* amount = Amount.Get()) amount->InitView(_type);
    Look::ShowObject(SelectedRoot, _selected);
    Look::ShowObject(SelectedIcon, _selected);
    Look::ShowObject(SelectedByAdIcon, _selected && byAd && !lockedEndless);
    const bool endlessShown = unlocked && endless;
    Look::ShowObject(EndlessRoot, endlessShown);
    if (endlessShown)
        if (auto* timer = EndlessBoosterTimer.Get()) {
            timer->Setup(_type);
            // The mark is updated only while the endless root is shown and a timer exists;
            // otherwise it keeps its last state.
            Look::ShowObject(EndlessSelectedMark, _selected);
        }
    Look::ShowObject(LockIcon, !unlocked);
    // For an unlocked, unselected booster, an owned one that is not endless shows its amount, and
    // one not owned shows the plus and the empty image. Selecting it hides all three.
    if (auto* amount = Amount.Get()) amount->Object()->SetActive(has && unlocked && !endless && !_selected);
    Look::ShowObject(PlusIcon, unlocked && !has && !_selected);
    Look::ShowObject(EmptyBoosterImage, unlocked && !has && !_selected);
}

void SelectableBoosterButton::OnAmountChanged(const Events::BoosterAmountChanged& changed) {
    if (changed.BoosterType == _type) UpdateView();
}

void SelectableBoosterButton::OnTutorialComplete(const Events::TutorialComplete& completed) {
    if (completed.TutorialName != QF::Utils::Enums::MemberName(_type)) return;
    // Comes before the redraw, because UpdateView reads the endless state from the same manager.
    if (const auto boosters = Boosters()) boosters->UpdateEndlessBoosterUnlock(_type);
    UpdateView();
}

void SelectableBoosterButton::OnEndlessChanged(const Events::BoosterEndlessChanged& changed) {
    if (changed.BoosterType != _type || changed.Active == _selected) return;
    UpdateView();
    // A period that starts or ends during a level leaves the level's choice alone.
    if (IsLevelRunning()) return;
    const auto boosters = Boosters();
    if (changed.Active) {
        // A starting period selects the booster only if it is unlocked; an ending one deselects it
        // even if the player owns some.
        if (boosters && boosters->IsBoosterUnlocked(_type)) SetSelected(true);
    } else {
        SetSelected(false);
    }
}

void SelectableBoosterButton::Subscribe() {
    // Repeated Setup calls would otherwise overwrite the stored actions while the old ones were
    // still subscribed, leaving nothing to unsubscribe them with.
    Unsubscribe();
    _onAmountChanged = QF::Events::Action<Events::BoosterAmountChanged>::Bind(this, &SelectableBoosterButton::OnAmountChanged);
    _onEndlessChanged = QF::Events::Action<Events::BoosterEndlessChanged>::Bind(this, &SelectableBoosterButton::OnEndlessChanged);
    _onTutorialComplete = QF::Events::Action<Events::TutorialComplete>::Bind(this, &SelectableBoosterButton::OnTutorialComplete);
    EventManager::Subscribe<Events::BoosterAmountChanged>(this, _onAmountChanged);
    EventManager::Subscribe<Events::BoosterEndlessChanged>(this, _onEndlessChanged);
    EventManager::Subscribe<Events::TutorialComplete>(this, _onTutorialComplete);
    _subscribed = true;
}

void SelectableBoosterButton::Unsubscribe() {
    // The flag makes this harmless to repeat, as when DeInit is followed by OnDestroy.
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::BoosterAmountChanged>(_onAmountChanged);
    EventManager::Unsubscribe<Events::BoosterEndlessChanged>(_onEndlessChanged);
    EventManager::Unsubscribe<Events::TutorialComplete>(_onTutorialComplete);
    _subscribed = false;
}

void SelectableBoosterButton::DeInit() { Unsubscribe(); }

void SelectableBoosterButton::OnDestroy() {
    Unsubscribe();
    MultiImageButtonWrapper::OnDestroy();
}

}  // namespace Dozered::Kitchen::Windows
