#include "kitchen/view/scene/KitchenTrashCan.h"

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "foundation/events/Delegate.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"

namespace Dozered::Kitchen::View {

void KitchenTrashCan::Build(engine::GameObject& trash, KitchenStarterBase&) {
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
    if (auto* listener = Listener.Get(); listener && _subscribed)
        listener->OnTap.Unsubscribe(QF::Events::Bind(this, &KitchenTrashCan::OnTapped));
    _subscribed = false;
}

void KitchenTrashCan::OnTapped(const engine::input::PointerEventData&) {
    if (auto trash = Core::State::GameState::TryGetManager<::Dozered::Manager::KitchenTrashManager>(false))
        trash->RemoveBadFood();
}

}  // namespace Dozered::Kitchen::View
