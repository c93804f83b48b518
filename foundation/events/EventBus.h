#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "foundation/events/Handler.h"
#include "foundation/util/TypeName.h"

namespace QF::Events {

// Base of the buses: what the bus manager sees of them. The manager only holds
// weak references, which expire with the bus.
class BaseEventBus {
public:
    virtual ~BaseEventBus() { _self.reset(); }

    virtual HandlerBase& Handler() = 0;
    virtual void FixWatchers() = 0;
    virtual void CleanUp() = 0;

    // Registers the bus with the bus manager, creating the manager if needed.
    void TryRegister();
    // Asks the manager to drop the bus once it has no watchers left; never creates the manager.
    void TryUnregister();

    std::weak_ptr<BaseEventBus> WeakReference() const { return _self; }

protected:
    BaseEventBus() = default;
    // A copy is a new, empty bus: subscribers belong to the bus they subscribed to.
    BaseEventBus(const BaseEventBus&) {}
    BaseEventBus& operator=(const BaseEventBus&) = delete;

private:
    std::shared_ptr<BaseEventBus> _self{this, [](BaseEventBus*) {}};
};

namespace Detail {
template <typename... T>
struct ListOf {
    using Type = UntypedHandler;
};
template <typename T>
struct ListOf<T> {
    using Type = QF::Events::Handler<T>;
};
}  // namespace Detail

// An event held as a field by the object that raises it: EventBus<> carries no
// argument, EventBus<T> one of type T. Main thread only.
template <typename... T>
class EventBus final : public BaseEventBus {
    static_assert(sizeof...(T) <= 1, "an event bus carries at most one argument");
    using List = typename Detail::ListOf<T...>::Type;

public:
    using Callback = Action<T...>;

    EventBus() = default;
    EventBus(const EventBus&) : BaseEventBus() {}

    void Subscribe(Watcher watcher, Callback callback) {
        TryRegister();
        _handler->Subscribe(std::move(watcher), std::move(callback));
    }
    // Deferred, as in the subscriber lists.
    void Unsubscribe(const Callback& callback) { _handler->Unsubscribe(callback); }

    void Fire(const T&... args) {
        // A callback may destroy the bus's owner: keep the list, and look before touching the bus again.
        const std::shared_ptr<List> handler = _handler;
        const std::weak_ptr<BaseEventBus> alive = WeakReference();
        handler->Fire(args...);
        if (!alive.expired()) TryUnregister();
    }

    HandlerBase& Handler() override { return *_handler; }
    void CleanUp() override {
        _handler->CleanUp();
        TryUnregister();
    }
    void FixWatchers() override {
        _handler->FixWatchers();
        TryUnregister();
    }

    const List& Subscribers() const { return *_handler; }

    // "Untyped", or the short name of T.
    std::string ToString() const {
        if constexpr (sizeof...(T) == 0) return "Untyped";
        else return QF::Utils::TypeName::Short<T...>();
    }

private:
    std::shared_ptr<List> _handler = std::static_pointer_cast<List>(ShareHandler(std::unique_ptr<HandlerBase>(new List())));
};

}  // namespace QF::Events
