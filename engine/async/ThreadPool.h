#pragma once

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

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

}  // namespace engine
