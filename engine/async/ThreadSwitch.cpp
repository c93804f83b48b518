/*
 * Carries a suspended flow to a pool worker or to the main thread by firing its slot there.
 */
#include "engine/async/ThreadSwitch.h"

#include "engine/async/TaskScheduler.h"
#include "engine/async/detail/FlowGeneration.h"

namespace engine {

detail::ThreadSwitch::~ThreadSwitch() {
    if (_slot) _slot->Disarm();
}

void ThreadPoolSwitch::Dispatch(std::shared_ptr<detail::ResumeSlot> slot) {
    // The generation is read while dispatching, before the worker runs, and is set around the
    // resumed flow there.
    _pool->Enqueue([slot = std::move(slot), generation = detail::FlowGeneration()] {
        detail::FlowGenerationScope scope(generation);
        slot->Fire();
    });
}

bool MainThreadSwitch::await_ready() const noexcept { return detail::OnMainThread(); }

void MainThreadSwitch::Dispatch(std::shared_ptr<detail::ResumeSlot> slot) {
    TaskScheduler::ResumeOnMainThread(std::move(slot), detail::FlowGeneration());
}

}  // namespace engine
