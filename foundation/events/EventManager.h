#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/Handle.h"
#include "foundation/engine/SingleInstance.h"
#include "foundation/events/Handler.h"

namespace QF::Events {

class EventHelper;

// The process-wide bus keyed by the type of the event payload (a small value
// record named after what happened). Subscribers run synchronously, in
// subscription order; a throwing subscriber is logged and the others still run.
// Main thread only.
class EventManager : public QF::Utils::SingleInstance<EventManager> {
public:
    static constexpr float CleanUpInterval = 10.0f;

    template <typename T>
    static void Subscribe(Watcher watcher, Action<T> callback) {
        Instance().Sub<T>(std::move(watcher), std::move(callback));
    }
    // Deferred; nothing when nobody ever subscribed to T.
    template <typename T>
    static void Unsubscribe(const Action<T>& callback) {
        Instance().Unsub<T>(callback);
    }
    template <typename T>
    static void Fire(T payload) {
        Instance().FireEvent<T>(std::move(payload));
    }
    // Callbacks pending removal count until the next clean-up.
    template <typename T>
    static bool HasWatchers() {
        return Instance().HasWatchersDirect<T>();
    }

    template <typename T>
    void Sub(Watcher watcher, Action<T> callback) {
        static_cast<Handler<T>&>(HandlerOf(typeid(T), &MakeHandler<T>)).Subscribe(std::move(watcher), std::move(callback));
    }
    template <typename T>
    void Unsub(const Action<T>& callback) {
        if (HandlerBase* handler = FindHandler(typeid(T))) static_cast<Handler<T>&>(*handler).Unsubscribe(callback);
    }
    template <typename T>
    void FireEvent(const T& payload) {
        // Held for the firing: a callback may clear the handlers.
        const std::shared_ptr<HandlerBase> handler = SharedHandlerOf(typeid(T), &MakeHandler<T>);
        static_cast<Handler<T>&>(*handler).Fire(payload);
    }
    template <typename T>
    bool HasWatchersDirect() const {
        const HandlerBase* handler = FindHandler(typeid(T));
        return handler && !handler->Watchers().empty();
    }
    template <typename T>
    std::shared_ptr<Handler<T>> GetOrCreateHandler() {
        return std::static_pointer_cast<Handler<T>>(SharedHandlerOf(typeid(T), &MakeHandler<T>));
    }

    const std::unordered_map<std::type_index, std::shared_ptr<HandlerBase>>& Handlers() const { return _handlers; }

    // Pending removals of every payload type.
    void CleanUp();
    // Drops the subscriptions of destroyed scene components, for every payload type.
    void CheckHandlersOnLoad();
    // Forgets every subscription.
    void ClearEventHandlers() { _handlers.clear(); }
    // The persistent scene object "[EventHelper]" that cleans up periodically and after scene loads.
    void AddHelper();

private:
    friend class QF::Utils::SingleInstance<EventManager>;
    EventManager();

    template <typename T>
    static std::unique_ptr<HandlerBase> MakeHandler() {
        return std::unique_ptr<HandlerBase>(new Handler<T>());
    }
    // The list of a payload type, made by `make` when there is none yet.
    HandlerBase& HandlerOf(std::type_index type, std::unique_ptr<HandlerBase> (*make)());
    std::shared_ptr<HandlerBase> SharedHandlerOf(std::type_index type, std::unique_ptr<HandlerBase> (*make)());
    // The list of a payload type, nullptr when nobody ever subscribed to it.
    HandlerBase* FindHandler(std::type_index type) const;
    const std::shared_ptr<HandlerBase>& SlotOf(std::type_index type, std::unique_ptr<HandlerBase> (*make)());

    template <typename F>
    void ForEachHandler(F&& action) {
        // A snapshot: a handler's clean-up calls nobody, but the map must not change under the walk.
        std::vector<std::shared_ptr<HandlerBase>> handlers;
        handlers.reserve(_handlers.size());
        for (const auto& [type, handler] : _handlers) handlers.push_back(handler);
        for (const auto& handler : handlers) action(*handler);
    }

    std::unordered_map<std::type_index, std::shared_ptr<HandlerBase>> _handlers;
    engine::Handle<EventHelper> _helper;
};

}  // namespace QF::Events
