#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "foundation/events/Delegate.h"
#include "foundation/events/EventCallbackException.h"
#include "foundation/events/Watcher.h"
#include "foundation/logging/Log.h"
#include "foundation/util/TypeName.h"

namespace QF::Events {

// Base of the subscriber lists: the watcher of each callback, by position.
class HandlerBase {
public:
    virtual ~HandlerBase() = default;
    HandlerBase(const HandlerBase&) = delete;
    HandlerBase& operator=(const HandlerBase&) = delete;

    const std::vector<Watcher>& Watchers() const { return _watchers; }

    // Applies the pending removals.
    virtual void CleanUp() {}
    // Drops the subscriptions whose watcher was a scene component that has been
    // destroyed; true when there was none.
    virtual bool FixWatchers() { return false; }

protected:
    explicit HandlerBase(size_t capacity) { _watchers.reserve(capacity); }

    std::vector<Watcher> _watchers;
};

// An ordered list of callbacks with their watchers. Removal is deferred to a
// clean-up, so that callbacks may subscribe, unsubscribe and fire while the
// list fires; each callback is shielded from the exceptions of the others.
// Main thread only.
template <typename... Args>
class SubscriberList : public HandlerBase {
public:
    using Callback = Action<Args...>;

    // The same callback is never listed twice; a pending removal of it is cancelled.
    void Subscribe(Watcher watcher, Callback callback) {
        if (auto it = std::find(_removed.begin(), _removed.end(), callback); it != _removed.end()) _removed.erase(it);
        if (std::find(_actions.begin(), _actions.end(), callback) != _actions.end()) return;
        _actions.push_back(std::move(callback));
        _watchers.push_back(std::move(watcher));
    }

    // Deferred: the callback is skipped from now on and leaves the list at the next clean-up.
    void Unsubscribe(const Callback& callback) { SafeUnsubscribe(callback); }
    void SafeUnsubscribe(const Callback& callback) { SafeUnsubscribe(IndexOf(callback)); }
    void SafeUnsubscribe(ptrdiff_t index) {
        if (index < 0 || index >= static_cast<ptrdiff_t>(_actions.size())) return;
        const Callback& callback = _actions[static_cast<size_t>(index)];
        if (!IsRemoved(callback)) _removed.push_back(callback);
    }

    // Immediate removal.
    void FullUnsubscribe(const Callback& callback) { FullUnsubscribe(IndexOf(callback)); }
    void FullUnsubscribe(ptrdiff_t index) {
        if (index < 0 || index >= static_cast<ptrdiff_t>(_actions.size())) return;
        _actions.erase(_actions.begin() + index);
        if (index < static_cast<ptrdiff_t>(_watchers.size())) _watchers.erase(_watchers.begin() + index);
    }

    // Calls every callback in subscription order, each with its own copy of the
    // arguments; callbacks added meanwhile are called in this firing too. A
    // subscription whose component watcher was destroyed is never called again.
    void Fire(const Args&... args) {
        // The list may grow or shrink under the callbacks (nested firings clean up), so go by position.
        for (size_t i = 0; i < _actions.size(); ++i) {
            if (IsRemoved(_actions[i])) continue;
            if (i < _watchers.size() && _watchers[i].IsDestroyedComponent()) continue;
            const Callback callback = _actions[i];
            try {
                callback(args...);
            } catch (...) {
                QF::Utils::Logger::Log::TraceException(
                    std::make_exception_ptr(EventCallbackException(_eventTypeName, std::current_exception())), true);
            }
        }
        CleanUp();
    }

    void CleanUp() override {
        const auto removed = std::move(_removed);
        _removed.clear();
        for (const Callback& callback : removed) FullUnsubscribe(callback);
    }

    bool FixWatchers() override {
        CleanUp();
        int dropped = 0;
        for (size_t i = 0; i < _watchers.size(); ++i) {
            if (_watchers[i].IsDestroyedComponent()) {
                SafeUnsubscribe(static_cast<ptrdiff_t>(i));
                ++dropped;
            }
        }
        if (dropped > 0) CleanUp();
        return dropped == 0;
    }

    const std::vector<Callback>& Actions() const { return _actions; }
    bool IsPendingRemoval(const Callback& callback) const { return IsRemoved(callback); }

protected:
    SubscriberList(size_t capacity, std::string eventTypeName)
        : HandlerBase(capacity), _eventTypeName(std::move(eventTypeName)) {
        _actions.reserve(capacity);
        _removed.reserve(capacity);
    }

private:
    ptrdiff_t IndexOf(const Callback& callback) const {
        const auto it = std::find(_actions.begin(), _actions.end(), callback);
        return it == _actions.end() ? -1 : it - _actions.begin();
    }
    bool IsRemoved(const Callback& callback) const {
        return std::find(_removed.begin(), _removed.end(), callback) != _removed.end();
    }

    std::vector<Callback> _actions;
    std::vector<Callback> _removed;
    std::string _eventTypeName;
};

// The subscribers of one payload type.
template <typename T>
class Handler : public SubscriberList<T> {
public:
    Handler() : SubscriberList<T>(100, QF::Utils::TypeName::Short<T>()) {}
};

// The subscribers of an event without argument.
class UntypedHandler : public SubscriberList<> {
public:
    UntypedHandler() : SubscriberList<>(10, "UntypedHandler") {}
};

}  // namespace QF::Events
