#pragma once

#include <atomic>
#include <cstdint>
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
    // Clear, and until Open drops whatever is posted at once: a thread that
    // waits for a posted job learns that no frame will run it (its promise
    // breaks) instead of waiting for a main thread that has stopped.
    void Close();
    void Open();

    // Read by worker threads while a new engine may be setting it.
    void SetMainThread(std::thread::id id) {
        _mainThread.store(id, std::memory_order_release);
        s_changes.fetch_add(1, std::memory_order_acq_rel);
    }
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread.load(std::memory_order_acquire); }
    // The same answer remembered per thread until the main thread changes:
    // flows ask it several times on every wait.
    static bool OnMainThread() noexcept {
        thread_local uint64_t seen = 0;
        thread_local bool answer = false;
        const uint64_t changes = s_changes.load(std::memory_order_acquire);
        if (seen != changes) {
            answer = Instance().IsMainThread();
            seen = changes;
        }
        return answer;
    }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _posted;
    bool _open = true;
    std::atomic<std::thread::id> _mainThread{std::this_thread::get_id()};
    // Counts the changes of the main thread, from 1 so that no thread has seen it yet.
    static inline std::atomic<uint64_t> s_changes{1};
};

}  // namespace engine
