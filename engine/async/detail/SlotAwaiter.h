#pragma once

#include <coroutine>
#include <memory>

#include "engine/async/detail/ResumeSlot.h"

namespace engine::detail {

// Waits until the slot is fired (at once when it already was).
class SlotAwaiter {
public:
    explicit SlotAwaiter(std::shared_ptr<ResumeSlot> slot) : _slot(std::move(slot)) {}
    SlotAwaiter(const SlotAwaiter&) = delete;
    SlotAwaiter& operator=(const SlotAwaiter&) = delete;
    ~SlotAwaiter() { _slot->Disarm(); }

    bool await_ready() { return _slot->Fired(); }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> flow) {
        return _slot->Arm(FlowRef{flow, &flow.promise().Gate()});
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<ResumeSlot> _slot;
};

}  // namespace engine::detail
