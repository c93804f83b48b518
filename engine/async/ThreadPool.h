#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Worker threads that run queued work items in queue order.
class ThreadPool {
public:
    explicit ThreadPool(unsigned threads);
    ~ThreadPool();  // finishes the queued work, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool.
    static ThreadPool& Shared();

    void Enqueue(std::function<void()> work);
    // Whether work is queued or running: a frame-stepped wait for that work
    // (a test's) counts no frames meanwhile, however busy the machine is.
    bool IsBusy() const { return _unfinished.load(std::memory_order_acquire) > 0; }

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _threads;
    bool _stopping = false;
    std::atomic<int> _unfinished{0};
};

}  // namespace engine
