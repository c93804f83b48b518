#include "engine/async/MainThreadDispatcher.h"

#include "engine/async/DispatchEpoch.h"

namespace engine {

namespace {
// Counts the clears. A post in an epoch and a clear exclude each other, so a
// post either lands before the clear (which drops it) or sees the new epoch.
std::mutex g_epochMutex;
std::atomic<uint64_t> g_epoch{0};
}  // namespace

uint64_t DispatchEpoch() { return g_epoch.load(std::memory_order_acquire); }

void PostInEpoch(std::function<void()> callback, uint64_t epoch) {
    std::lock_guard lock(g_epochMutex);
    if (epoch == g_epoch.load(std::memory_order_acquire)) MainThreadDispatcher::Instance().Post(std::move(callback));
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::Post(std::function<void()> callback) {
    {
        std::lock_guard lock(_mutex);
        if (_open) {
            _posted.push_back(std::move(callback));
            return;
        }
    }
    // Dropped outside the lock: what the job holds may wake its waiters.
    callback = nullptr;
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_posted);
    }
    for (auto& callback : batch) callback();
}

void MainThreadDispatcher::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard epochLock(g_epochMutex);
        std::lock_guard lock(_mutex);
        dropped.swap(_posted);
        g_epoch.fetch_add(1, std::memory_order_acq_rel);
    }
}

void MainThreadDispatcher::Close() {
    {
        std::lock_guard lock(_mutex);
        _open = false;
    }
    Clear();
}

void MainThreadDispatcher::Open() {
    std::lock_guard lock(_mutex);
    _open = true;
}

}  // namespace engine
