/*
 * Keeps callbacks and their watchers in two parallel lists, so one index names a subscription in
 * both. An unsubscription is first noted in a pending list, which firing consults before each call
 * and clean-up then applies to both lists. Callbacks are compared by equality, and an unknown one
 * becomes index -1, which the range checks turn into a no-op.
 */
#include "foundation/events/Handler.h"

#include <algorithm>
#include <exception>

#include "foundation/events/EventCallbackException.h"
#include "foundation/logging/Log.h"

namespace QF::Events {

std::shared_ptr<HandlerBase> ShareHandler(std::unique_ptr<HandlerBase> handler) {
    return std::shared_ptr<HandlerBase>(std::move(handler));
}

SubscriberCore::SubscriberCore(size_t capacity, std::string eventTypeName)
    : HandlerBase(capacity), _eventTypeName(std::move(eventTypeName)) {
    _actions.reserve(capacity);
    _removed.reserve(capacity);
}

void SubscriberCore::SubscribeEntry(Watcher watcher, Entry callback) {
    // Subscribing again cancels a pending removal, and the callback keeps its old place and its
    // first watcher; the new watcher is dropped.
    if (auto it = std::find(_removed.begin(), _removed.end(), callback); it != _removed.end()) _removed.erase(it);
    if (std::find(_actions.begin(), _actions.end(), callback) != _actions.end()) return;
    _actions.push_back(std::move(callback));
    _watchers.push_back(std::move(watcher));
}

void SubscriberCore::SafeUnsubscribe(ptrdiff_t index) {
    if (index < 0 || index >= static_cast<ptrdiff_t>(_actions.size())) return;
    const Entry& callback = _actions[static_cast<size_t>(index)];
    if (!IsRemoved(callback)) _removed.push_back(callback);
}

void SubscriberCore::FullUnsubscribe(ptrdiff_t index) {
    if (index < 0 || index >= static_cast<ptrdiff_t>(_actions.size())) return;
    _actions.erase(_actions.begin() + index);
    if (index < static_cast<ptrdiff_t>(_watchers.size())) _watchers.erase(_watchers.begin() + index);
}

void SubscriberCore::FireEach(void (*call)(const Entry& callback, void* context), void* context) {
    // The list may grow or shrink under the callbacks (nested firings clean up), so go by position.
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (IsRemoved(_actions[i])) continue;
        // A destroyed component's callback may point into freed memory: it is not
        // called, though its entry waits for the next scene load to be dropped.
        if (i < _watchers.size() && _watchers[i].IsDestroyedComponent()) continue;
        // The copy keeps the callback valid when it subscribes others and the list reallocates, or
        // when it is removed while it runs.
        const Entry callback = _actions[i];
        try {
            call(callback, context);
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(
                std::make_exception_ptr(EventCallbackException(_eventTypeName, std::current_exception())), true);
        }
    }
    CleanUp();
}

void SubscriberCore::CleanUp() {
    const auto removed = std::move(_removed);
    _removed.clear();
    for (const Entry& callback : removed) FullUnsubscribeEntry(callback);
}

bool SubscriberCore::FixWatchers() {
    // Pending removals go first, so that a subscription already cancelled does not count as
    // dropped.
    CleanUp();
    int dropped = 0;
    for (size_t i = 0; i < _watchers.size(); ++i) {
        if (_watchers[i].IsDestroyedComponent()) {
            // Deferred removal keeps the positions steady while the loop runs; erasing here would
            // shift the next entry into i and skip it.
            SafeUnsubscribe(static_cast<ptrdiff_t>(i));
            ++dropped;
        }
    }
    if (dropped > 0) CleanUp();
    return dropped == 0;
}

ptrdiff_t SubscriberCore::IndexOf(const Entry& callback) const {
    const auto it = std::find(_actions.begin(), _actions.end(), callback);
    return it == _actions.end() ? -1 : it - _actions.begin();
}

bool SubscriberCore::IsRemoved(const Entry& callback) const {
    return std::find(_removed.begin(), _removed.end(), callback) != _removed.end();
}

}  // namespace QF::Events
