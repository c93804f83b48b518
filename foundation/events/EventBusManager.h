#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Signal.h"
#include "foundation/engine/CustomTimer.h"
#include "foundation/engine/SingleBehaviour.h"
#include "foundation/events/EventBus.h"

namespace QF::Events {

// Keeps the buses tidy: pending removals every 5 s of scaled time, and the
// subscriptions of destroyed scene components after every scene load. It only
// holds weak references; a destroyed bus leaves an expired one, dropped at the
// next check.
class EventBusManager : public QF::Utils::SingleBehaviour<EventBusManager> {
public:
    static constexpr float CleanUpInterval = 5.0f;

    static bool Exists() { return HasInstance(); }

    void TryRegister(BaseEventBus& bus);
    void TryUnregister(BaseEventBus& bus);
    void CleanUp();
    void CheckEventBusesOnLoad();
    // Runs the action on every live bus, then drops the expired and unregistered references.
    void CheckEventBuses(const std::function<void(BaseEventBus&)>& action);
    void TryCleanUp();

    const std::vector<std::weak_ptr<BaseEventBus>>& EventBuses() const { return _eventBuses; }
    QF::Utils::CustomTimer& CleanUpTimer() { return _cleanUpTimer; }

protected:
    void Init() override;
    void Update() override { TryCleanUp(); }
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    std::vector<std::weak_ptr<BaseEventBus>> _eventBuses;
    std::set<std::weak_ptr<BaseEventBus>, std::owner_less<>> _toRemove;
    QF::Utils::CustomTimer _cleanUpTimer{CleanUpInterval};
    engine::Signal<engine::Scene&, engine::LoadSceneMode>::Id _sceneLoaded = 0;
};

}  // namespace QF::Events
