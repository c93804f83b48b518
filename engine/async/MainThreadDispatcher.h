#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Callbacks posted from any thread, run on the main thread at the start of the
// next frame, in the order posted. The main thread is the one that made the engine.
class MainThreadDispatcher {
public:
    static MainThreadDispatcher& Instance();

    void Post(std::function<void()> callback);
    // Runs what was posted so far; called by the engine once per frame.
    void Drain();
    // Forgets what was posted (the engine that would have run it is gone).
    void Clear();

    // Read by worker threads while a new engine may be setting it.
    void SetMainThread(std::thread::id id) { _mainThread.store(id, std::memory_order_release); }
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread.load(std::memory_order_acquire); }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _posted;
    std::atomic<std::thread::id> _mainThread{std::this_thread::get_id()};
};

}  // namespace engine
