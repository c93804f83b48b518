#pragma once

#include <atomic>
#include <thread>

namespace engine::detail {

// A one-byte lock for the few instructions a task's completion and its waiter
// share. It is nearly always free (the waiter and the task meet on one thread),
// so taking it is one atomic exchange; when it is held on another thread, that
// thread holds it for a moment, and the taker yields until it is free.
class SpinLock {
public:
    void lock() noexcept {
        while (_held.exchange(true, std::memory_order_acquire)) {
            while (_held.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    void unlock() noexcept { _held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> _held{false};
};

}  // namespace engine::detail
