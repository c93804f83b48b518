/*
 * Keeps a cancelled flag and a callback list. Cancel sets the flag and copies the list under one
 * lock, then runs the copy; Add tests the flag under that lock, so a callback is either in that
 * run or refused.
 */
#include "engine/async/detail/CancellationState.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/UnobservedErrors.h"

namespace engine::detail {

bool CancellationState::IsWatchedOwnerGone() {
    // Off the main thread this is false even when the owner is gone.
    return _ownerGone && MainThreadDispatcher::Instance().IsMainThread() && _ownerGone();
}

bool CancellationState::IsCancellationRequested(bool runCallbacks) {
    if (_cancelled.load(std::memory_order_acquire)) return true;
    if (!IsWatchedOwnerGone()) return false;
    // Without this call the flag stays unset, so a later query can still run the callbacks.
    if (runCallbacks) Cancel();
    return true;
}

void CancellationState::Cancel() {
    std::vector<std::shared_ptr<Entry>> entries;
    {
        std::lock_guard lock(_mutex);
        if (_cancelled.load(std::memory_order_relaxed)) return;
        _cancelled.store(true, std::memory_order_release);
        entries = _entries;  // kept in the list until the run ends, so that Remove still reaches them
    }
    // A callback may call Remove, which would deadlock if the mutex were still held.
    for (const auto& entry : entries) {
        // A callback removed by an earlier one in this same run is skipped.
        if (!entry->alive.load(std::memory_order_acquire)) continue;
        try {
            entry->callback();
        } catch (...) {
            UnobservedErrors::Report(std::current_exception());
        }
    }
    std::lock_guard lock(_mutex);
    // The local copy still holds the entries, so their callbacks are destroyed after the lock is
    // released.
    _entries.clear();
}

uint64_t CancellationState::Add(std::function<void()> callback) {
    std::lock_guard lock(_mutex);
    if (_cancelled.load(std::memory_order_relaxed)) return 0;
    auto entry = std::make_shared<Entry>();
    entry->id = ++_lastId;
    entry->callback = std::move(callback);
    _entries.push_back(entry);
    return entry->id;
}

void CancellationState::Remove(uint64_t id) {
    std::lock_guard lock(_mutex);
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->alive.store(false, std::memory_order_release);
            _entries.erase(it);
            return;
        }
    }
}

}  // namespace engine::detail
