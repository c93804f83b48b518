#include "engine/async/detail/ResumeSlot.h"

namespace engine::detail {

bool ResumeSlot::Arm(FlowRef flow) {
    std::lock_guard lock(_mutex);
    if (_fired) return false;
    _flow = flow;
    return true;
}

void ResumeSlot::Fire() {
    FlowRef flow;
    {
        // The gate is taken under the lock: a flow being destroyed disarms
        // under the same lock, so its gate is still there while we look at it.
        std::lock_guard lock(_mutex);
        _fired = true;
        flow = _flow;
        _flow = {};
        if (flow && !flow.gate->TryEnter()) flow = {};
    }
    if (flow) flow.frame.resume();
}

void ResumeSlot::Disarm() {
    std::lock_guard lock(_mutex);
    _flow = {};
}

bool ResumeSlot::Fired() {
    std::lock_guard lock(_mutex);
    return _fired;
}

}  // namespace engine::detail
