/*
 * Buses report here through their base class when they gain a subscriber or run out of them.
 * Leaving is only marked in a set at first. The periodic clean-up and the scene-load check both
 * walk the registered buses through one routine, which erases the marked and expired entries once
 * the walk is over.
 */
#include "foundation/events/EventBusManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace QF::Events {
namespace {

bool Refers(const std::weak_ptr<BaseEventBus>& reference, const BaseEventBus& bus) {
    // The lock owns nothing, since a bus's self pointer has a deleter that does nothing: it tells
    // that the bus still exists but does not keep it alive.
    const auto live = reference.lock();
    return live && live.get() == &bus;
}

}  // namespace

void BaseEventBus::TryRegister() {
    // Without a running engine there is no manager to keep the bus tidy.
    if (!engine::Engine::TryCurrent()) return;
    EventBusManager::Instance().TryRegister(*this);
}

void BaseEventBus::TryUnregister() {
    if (!Handler().Watchers().empty() || !EventBusManager::Exists()) return;
    EventBusManager::SafeInstance()->TryUnregister(*this);
}

void EventBusManager::Init() {
    _sceneLoaded = engine::Engine::Current().Scenes().SceneLoaded.Connect(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void EventBusManager::OnDestroy() {
    if (auto* current = engine::Engine::TryCurrent(); current && _sceneLoaded != 0)
        current->Scenes().SceneLoaded.Disconnect(_sceneLoaded);
    _sceneLoaded = 0;
}

void EventBusManager::TryRegister(BaseEventBus& bus) {
    for (const auto& reference : _eventBuses)
        if (Refers(reference, bus)) return;
    _eventBuses.push_back(bus.WeakReference());
}

void EventBusManager::TryUnregister(BaseEventBus& bus) {
    for (const auto& reference : _eventBuses) {
        if (Refers(reference, bus)) {
            // Marked, not erased: a bus's own clean-up gets here while CheckEventBuses is still
            // walking the list.
            _toRemove.insert(reference);
            return;
        }
    }
}

void EventBusManager::CheckEventBuses(const std::function<void(BaseEventBus&)>& action) {
    for (size_t i = 0; i < _eventBuses.size(); ++i) {
        const auto bus = _eventBuses[i].lock();
        if (!bus) _toRemove.insert(_eventBuses[i]);
        else if (action) action(*bus);
    }
    // The set orders references by owner, so an expired one still matches its entry here.
    std::erase_if(_eventBuses, [this](const std::weak_ptr<BaseEventBus>& r) { return _toRemove.contains(r); });
    _toRemove.clear();
}

void EventBusManager::CleanUp() {
    CheckEventBuses([](BaseEventBus& bus) { bus.CleanUp(); });
}

void EventBusManager::CheckEventBusesOnLoad() {
    CheckEventBuses([](BaseEventBus& bus) { bus.FixWatchers(); });
}

void EventBusManager::TryCleanUp() {
    if (_cleanUpTimer.DeltaTick()) CleanUp();
}

void EventBusManager::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) { CheckEventBusesOnLoad(); }

}  // namespace QF::Events
