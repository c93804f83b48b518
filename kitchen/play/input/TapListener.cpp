#include "kitchen/play/input/TapListener.h"

#include "core/events/LevelEvents.h"
#include "engine/input/InputSystem.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Kitchen {

QF::Events::Action<Events::LevelFinished> TapListener::FinishedCallback() {
    return QF::Events::Bind(this, &TapListener::OnLevelFinished);
}

// Pointer events reach it only through the engine's input system.
void TapListener::Awake() {
    BaseKitchenComponent::Awake();
    engine::input::InputSystem::Current();
}

void TapListener::Init(KitchenStarterBase&) {
    if (!_subscribed) QF::Events::EventManager::Subscribe<Events::LevelFinished>(this, FinishedCallback());
    _subscribed = true;
}

void TapListener::OnDestroy() {
    if (_subscribed) QF::Events::EventManager::Unsubscribe<Events::LevelFinished>(FinishedCallback());
    _subscribed = false;
    BaseKitchenComponent::OnDestroy();
}

// A disabled listener gets no pointer events, so no tap of a finished level reaches the kitchen.
void TapListener::OnLevelFinished(const Events::LevelFinished&) { SetEnabled(false); }

}  // namespace Dozered::Kitchen
