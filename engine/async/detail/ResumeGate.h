#pragma once

#include <atomic>
#include <cstdint>

namespace engine::detail {

// Who may run a task's coroutine right now. A flow can be resumed by the frame
// loop, by a worker thread or by the task it waits for, and destroyed by its
// owner on yet another thread; the gate makes these meet safely:
//   Running    the coroutine is executing (or finishing a suspension)
//   Suspended  it waits; exactly one resumer or the owner may take it
//   Closed     its owner is destroying it; nobody may resume it any more
// A resumer or the owner that finds it Running waits until it has suspended.
class ResumeGate {
public:
    ResumeGate() noexcept;

    // The coroutine has suspended: it may now be resumed or destroyed.
    void Suspend() noexcept;
    // Takes the right to resume it; false when it is being destroyed.
    [[nodiscard]] bool TryEnter() noexcept;
    // Takes it for destruction; waits while it runs on another thread.
    void Close() noexcept;

private:
    static uint64_t ThisThreadTag() noexcept;
    // Moves a suspended coroutine to `taken`; false once it is closed.
    bool Take(uint64_t taken, const char* ownWaitFault) noexcept;

    // The low two bits hold the state, the rest the tag of the running thread,
    // so that a thread waiting for itself is caught instead of hanging.
    std::atomic<uint64_t> _word;
};

}  // namespace engine::detail
