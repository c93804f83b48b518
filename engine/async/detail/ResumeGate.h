#pragma once

#include <atomic>
#include <cstdint>

namespace engine::detail {

// Who may run a task's coroutine right now. A flow can be resumed by the frame
// loop, by a worker thread or by the task it waits for, and destroyed by its
// owner on yet another thread; the gate makes these meet safely:
//   Running    the coroutine is executing (or finishing a suspension)
//   Suspended  it waits; exactly one resumer or the owner may take it
//   Finished   it ran to its end and suspended for the last time; only its
//              owner takes it, to destroy it
//   Closed     its owner is destroying it; nobody may resume it any more
// A resumer or the owner that finds it Running waits until it has suspended.
class ResumeGate {
public:
    ResumeGate() noexcept : _word(ThisThreadTag() | kRunning) {}

    // The coroutine has suspended: it may now be resumed or destroyed.
    void Suspend() noexcept { _word.store(kSuspended, std::memory_order_release); }
    // The coroutine has suspended at its end: nobody resumes it any more.
    void Finish() noexcept { _word.store(kFinished, std::memory_order_release); }
    // Takes the right to resume it; false when it is being destroyed.
    [[nodiscard]] bool TryEnter() noexcept {
        uint64_t word = kSuspended;
        const uint64_t running = ThisThreadTag() | kRunning;
        if (_word.compare_exchange_strong(word, running, std::memory_order_acq_rel)) return true;
        return Take(running, "a flow was resumed while it was running");
    }
    // Takes it for destruction; waits while it runs on another thread. True
    // when it had finished: then nobody else could take it, so no atomic
    // exchange was needed.
    bool Close() noexcept {
        // A finished coroutine has no resumer left and one owner: the caller.
        if (_word.load(std::memory_order_acquire) == kFinished) {
            _word.store(kClosed, std::memory_order_relaxed);
            return true;
        }
        (void)Take(kClosed, "a task was destroyed by its own flow while that flow was running");
        return false;
    }

private:
    static constexpr uint64_t kRunning = 0;
    static constexpr uint64_t kSuspended = 1;
    static constexpr uint64_t kClosed = 2;
    static constexpr uint64_t kFinished = 3;
    static constexpr uint64_t kStateMask = 3;

    static uint64_t ThisThreadTag() noexcept {
        // Zero-initialized, so reading it needs no guard of a dynamic
        // initialization (it is read on every resume).
        if (t_tag == 0) t_tag = NewThreadTag();
        return t_tag;
    }
    static uint64_t NewThreadTag() noexcept;
    // Moves a suspended coroutine to `taken`, waiting while it runs; false
    // once it is closed.
    bool Take(uint64_t taken, const char* ownWaitFault) noexcept;

    static inline thread_local uint64_t t_tag = 0;

    // The low two bits hold the state, the rest the tag of the running thread,
    // so that a thread waiting for itself is caught instead of hanging.
    std::atomic<uint64_t> _word;
};

}  // namespace engine::detail
