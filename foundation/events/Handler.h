#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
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
// Main thread only. The list's work does not depend on the callbacks'
// signature: it is done once, in Handler.cpp, and SubscriberList<Args...>
// only adds the typed surface.
class SubscriberCore : public HandlerBase {
public:
    using Entry = Detail::DelegateCore;

    void SafeUnsubscribe(ptrdiff_t index);
    // Immediate removal.
    void FullUnsubscribe(ptrdiff_t index);

    void CleanUp() override;
    bool FixWatchers() override;

    const std::vector<Entry>& Actions() const { return _actions; }
    bool IsPendingRemoval(const Entry& callback) const { return IsRemoved(callback); }

protected:
    SubscriberCore(size_t capacity, std::string eventTypeName);

    // The same callback is never listed twice; a pending removal of it is cancelled.
    void SubscribeEntry(Watcher watcher, Entry callback);
    // Deferred: the callback is skipped from now on and leaves the list at the next clean-up.
    void SafeUnsubscribeEntry(const Entry& callback) { SafeUnsubscribe(IndexOf(callback)); }
    void FullUnsubscribeEntry(const Entry& callback) { FullUnsubscribe(IndexOf(callback)); }
    // Calls `call` with every callback in subscription order; callbacks added
    // meanwhile are called in this firing too. A subscription whose component
    // watcher was destroyed is never called again.
    void FireEach(void (*call)(const Entry& callback, void* context), void* context);

private:
    ptrdiff_t IndexOf(const Entry& callback) const;
    bool IsRemoved(const Entry& callback) const;

    std::vector<Entry> _actions;
    std::vector<Entry> _removed;
    std::string _eventTypeName;
};

template <typename... Args>
class SubscriberList : public SubscriberCore {
public:
    using Callback = Action<Args...>;

    void Subscribe(Watcher watcher, Callback callback) { SubscribeEntry(std::move(watcher), std::move(callback)); }

    // Deferred: the callback is skipped from now on and leaves the list at the next clean-up.
    void Unsubscribe(const Callback& callback) { SafeUnsubscribeEntry(callback); }
    void SafeUnsubscribe(const Callback& callback) { SafeUnsubscribeEntry(callback); }
    using SubscriberCore::SafeUnsubscribe;

    // Immediate removal.
    void FullUnsubscribe(const Callback& callback) { FullUnsubscribeEntry(callback); }
    using SubscriberCore::FullUnsubscribe;

    // Calls every callback in subscription order, each with its own copy of the
    // arguments; callbacks added meanwhile are called in this firing too.
    void Fire(const Args&... args) {
        auto call = [&](const Entry& callback) { Callback::Invoke(callback, args...); };
        FireEach([](const Entry& callback, void* context) { (*static_cast<decltype(call)*>(context))(callback); },
                 &call);
    }

protected:
    SubscriberList(size_t capacity, std::string eventTypeName)
        : SubscriberCore(capacity, std::move(eventTypeName)) {}
};

// A list made shared in one place for every payload type.
std::shared_ptr<HandlerBase> ShareHandler(std::unique_ptr<HandlerBase> handler);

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
