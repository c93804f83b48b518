#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "foundation/events/EventBus.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Core::Controller {
class AnalyticsController;
}

namespace Dozered::Core::Controller::Analytics {

// One area of the game turned into analytics events and user properties.
// Subscribes in Init, removes exactly those subscriptions in Reset.
class IAnalyticsSubController {
public:
    virtual ~IAnalyticsSubController() = default;
    virtual void Init(AnalyticsController& owner) = 0;
    virtual void Reset() = 0;
    virtual void PostInit() = 0;
};

// The owner from Init to Reset, and the undo steps of the subscriptions made
// meanwhile, run by Reset (or on destruction) in reverse order.
class BaseAnalyticsSubController : public IAnalyticsSubController {
public:
    // A sub-controller that goes without Reset (its game state dropped) leaves nothing subscribed.
    ~BaseAnalyticsSubController() override { Unsubscribe(); }

    void Init(AnalyticsController& owner) override { Owner = &owner; }
    void Reset() override {
        Owner = nullptr;
        Unsubscribe();
    }

protected:
    // A game event of the process-wide event manager, until Reset.
    template <typename Self, typename T>
    void Listen(Self* self, void (Self::*method)(const T&)) {
        const auto action = QF::Events::Action<T>::Bind(self, method);
        QF::Events::EventManager::Subscribe<T>(self, action);
        OnReset([action] { QF::Events::EventManager::Unsubscribe<T>(action); });
    }
    // An event bus held by another object, until Reset or until the bus goes.
    template <typename Self, typename FindBus, typename... Args>
    void ListenBus(Self* self, FindBus findBus, void (Self::*method)(const Args&...)) {
        auto* bus = findBus();
        if (!bus) return;
        const auto action = std::remove_pointer_t<decltype(bus)>::Callback::Bind(self, method);
        bus->Subscribe(self, action);
        OnReset([bus, alive = bus->WeakReference(), action] {
            if (!alive.expired()) bus->Unsubscribe(action);
        });
    }
    void OnReset(std::function<void()> undo) { _undo.push_back(std::move(undo)); }
    void Unsubscribe() {
        auto undo = std::move(_undo);
        _undo.clear();
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
    }

    AnalyticsController* Owner = nullptr;

private:
    std::vector<std::function<void()>> _undo;
};

}  // namespace Dozered::Core::Controller::Analytics
