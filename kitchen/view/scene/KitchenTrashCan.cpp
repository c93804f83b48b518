/*
 * Turns a tap on the trash object into a clearing of the food places: Build puts the component on
 * the object and hands it a tap listener, Start subscribes to that listener, and each tap asks the
 * scene's trash manager which places to empty.
 */
#include "kitchen/view/scene/KitchenTrashCan.h"

#include <vector>

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "foundation/events/Delegate.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/place/FoodPlace.h"

namespace Dozered::Kitchen::View {

void KitchenTrashCan::Build(engine::GameObject& trash, KitchenStarterBase&) {
    // An object that already carries the can is left alone, so a second Build adds no second
    // subscription to its taps.
    if (trash.GetComponent<KitchenTrashCan>()) return;
    auto* listener = trash.GetComponent<TapListener>();
    if (!listener) listener = &trash.AddComponent<TapListener>();
    trash.AddComponent<KitchenTrashCan>().Listener = listener->HandleAs<TapListener>();
}

void KitchenTrashCan::Start() {
    if (auto* listener = Listener.Get(); listener && !_subscribed) {
        listener->OnTap.Subscribe(this, QF::Events::Bind(this, &KitchenTrashCan::OnTapped));
        _subscribed = true;
    }
}

void KitchenTrashCan::OnDestroy() {
    // The listener may be gone before the can is, so the handle is asked again here.
    if (auto* listener = Listener.Get(); listener && _subscribed)
        listener->OnTap.Unsubscribe(QF::Events::Bind(this, &KitchenTrashCan::OnTapped));
    _subscribed = false;
}

void KitchenTrashCan::OnTapped(const engine::input::PointerEventData&) {
    // The food of the bad places, as the trash booster finds them, without counting a booster use.
    auto trash = Core::State::GameState::TryGetManager<::Dozered::Manager::KitchenTrashManager>(false);
    const auto* places = trash ? trash->Places() : nullptr;
    if (!places) return;
    // Walks a copy of the list, so a throw-away that changes the manager's own list can't upset
    // the loop.
    for (auto* place : std::vector<FoodPlace*>(*places))
        if (::Dozered::Manager::KitchenTrashManager::IsBadPlace(place)) place->TryThrowAway();
}

}  // namespace Dozered::Kitchen::View
