/*
 * Holds the selection state of one booster button and announces changes with BoosterSelected.
 * Setup must come first, as it sets the type and resets the flags; then taps, ForceSelect and
 * TryLockBooster change the selection or freeze it. Ownership is asked of the booster manager and
 * ad grants of the random booster controller at each call, not stored.
 */
#include "economy/buttons/SelectableBoosterButton.h"

#include "core/events/BoosterEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RandomBoosterController.h"
#include "economy/manager/BoosterManager.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Economy::Buttons {

using Core::State::GameState;

namespace {

bool IsGrantedByAd(Common::Enum::BoosterType type) {
    GameState* state = GameState::Instance();
    auto* random = state ? state->Get<Core::Controller::RandomBoosterController>() : nullptr;
    return random && random->HasAdBoosterForLevel(type);
}

}  // namespace

void SelectableBoosterButton::Setup(BoosterType type, bool isRecommended) {
    _type = type;
    _isRecommended = isRecommended;
    _isSelectedByAd = false;
    // Cleared directly, without SetSelected, so a button that starts unselected fires no event
    // from Setup.
    _selected = false;
    _hasClickListener = true;
    const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false);
    // An ad grant wins over the endless check and switches taps off, so the player can't deselect
    // it. An endless booster is preselected too but stays tappable.
    if (IsGrantedByAd(type)) {
        _isSelectedByAd = true;
        _hasClickListener = false;
        SetSelected(true);
    } else if (boosters && boosters->IsBoosterUnlocked(type) && boosters->IsEndlessBoosterActiveOrPending(type)) {
        SetSelected(true);
    }
}

void SelectableBoosterButton::SetSelected(bool selected) {
    _selected = selected;
    QF::Events::EventManager::Fire(Events::BoosterSelected{_type, selected});
}

void SelectableBoosterButton::ForceSelect(BoosterType type, bool isSelectedByAd) {
    if (type != _type) return;
    _isSelectedByAd = isSelectedByAd;
    const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false);
    if ((boosters && boosters->HasBooster(type)) || IsGrantedByAd(type)) SetSelected(true);
}

void SelectableBoosterButton::TryLockBooster() {
    // An unselected button keeps its taps and can still be selected later.
    if (_selected) _hasClickListener = false;
}

void SelectableBoosterButton::Click() {
    if (!_hasClickListener) return;
    const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false);
    if (!boosters) return;
    if (boosters->HasBooster(_type))
        SetSelected(!_selected);
    else
        boosters->ShowBoosterWindow(_type, false);
}

}  // namespace Dozered::Economy::Buttons
