#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::detail {

// The shared state behind a cancellation source and its tokens. Cancel and
// the callbacks may be used from any thread; callbacks run on the thread that
// cancels, in the order they were registered.
class CancellationState {
public:
    // When it finds the watched owner gone, it cancels (running the callbacks)
    // unless asked not to.
    bool IsCancellationRequested(bool runCallbacks = true);
    void Cancel();
    // Returns 0 and does not keep the callback when already cancelled.
    uint64_t Add(std::function<void()> callback);
    void Remove(uint64_t id);
    // A condition tested on the main thread whenever the state is asked
    // whether it was cancelled (a destroyed owner). Set before the state is shared.
    void Watch(std::function<bool()> ownerGone) { _ownerGone = std::move(ownerGone); }
    bool IsWatchedOwnerGone();

private:
    struct Entry {
        uint64_t id;
        std::function<void()> callback;
        std::atomic<bool> alive{true};
    };

    std::mutex _mutex;
    std::atomic<bool> _cancelled{false};
    std::vector<std::shared_ptr<Entry>> _entries;
    uint64_t _lastId = 0;
    std::function<bool()> _ownerGone;
};

}  // namespace engine::detail
