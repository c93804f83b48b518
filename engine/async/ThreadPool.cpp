/*
 * Runs queued work on a fixed set of threads: Enqueue appends under the mutex and wakes one
 * worker, and Run takes items from the front and calls them with the mutex released.
 */
#include "engine/async/ThreadPool.h"

#include <algorithm>

namespace engine {

ThreadPool::ThreadPool(unsigned threads) {
    for (unsigned i = 0; i < std::max(1u, threads); ++i) _threads.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
    return pool;
}

void ThreadPool::Enqueue(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _unfinished.fetch_add(1, std::memory_order_acq_rel);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void ThreadPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Stopping alone does not end a worker: the queue must be empty too, so work still
            // queued at destruction runs first.
            if (_queue.empty()) return;
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        work();
        // Frees the captures before the count drops, so IsBusy covers their destructors too.
        work = nullptr;
        _unfinished.fetch_sub(1, std::memory_order_acq_rel);
    }
}

}  // namespace engine
