#pragma once

#include <coroutine>
#include <mutex>

#include "engine/async/detail/ResumeGate.h"

namespace engine::detail {

// A suspended flow: its frame and the gate that guards it.
struct FlowRef {
    std::coroutine_handle<> frame;
    ResumeGate* gate = nullptr;

    explicit operator bool() const { return static_cast<bool>(frame); }
};

// A one-shot meeting point between a waiting flow and whoever ends its wait,
// possibly on another thread. The waiter arms it; Fire resumes the armed flow
// on the calling thread (or, when nobody is armed yet, makes the next Arm fail
// so that the waiter goes on without suspending). A flow that is destroyed
// while armed disarms it, and a later Fire does nothing. Shared by both sides
// through a shared_ptr, so neither has to outlive the other.
class ResumeSlot {
public:
    // False when already fired: the caller must not suspend.
    bool Arm(FlowRef flow);
    void Fire();
    void Disarm();
    bool Fired();

private:
    std::mutex _mutex;
    FlowRef _flow;
    bool _fired = false;
};

}  // namespace engine::detail
