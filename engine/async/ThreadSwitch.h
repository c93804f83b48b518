#pragma once

#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/async/ThreadPool.h"
#include "engine/async/detail/ResumeSlot.h"

namespace engine {

// Moving a flow between the main thread and the workers:
//
//   co_await SwitchToThreadPool();   the flow goes on on a worker of the pool
//   co_await SwitchToMainThread();   ... and comes back in the next update pass
//                                    (at once when already on the main thread)
//   co_await RunOnThreadPool(work);  runs work() on a worker; the flow resumes
//                                    on the main thread with its value or error
//
// A flow that awaits on the main thread a task that switched to a worker comes
// back to the main thread by itself (see Task), so `co_await RunOnThreadPool`
// and `co_await SomeTaskThatWorksOnAWorker()` need no switch back. On a worker
// the flow may use tasks and switches, but no frame waits. Destroying a flow
// while it runs on a worker waits until the worker is done with it, so the work
// never outlives the locals it reads. Work that comes back after its engine was
// destroyed is dropped.
namespace detail {

// Hands the suspended flow to another thread through a slot that the flow
// disarms when it is destroyed before it got there.
class ThreadSwitch {
public:
    ThreadSwitch() = default;
    ThreadSwitch(const ThreadSwitch&) {}
    ThreadSwitch& operator=(const ThreadSwitch&) = delete;
    ~ThreadSwitch();

    template <typename P>
    void await_suspend(std::coroutine_handle<P> flow) {
        _slot = std::make_shared<ResumeSlot>();
        (void)_slot->Arm(FlowRef{flow, &flow.promise().Gate()});
        Dispatch(_slot);
    }
    void await_resume() const noexcept {}

protected:
    virtual void Dispatch(std::shared_ptr<ResumeSlot> slot) = 0;

private:
    std::shared_ptr<ResumeSlot> _slot;
};

}  // namespace detail

class ThreadPoolSwitch final : public detail::ThreadSwitch {
public:
    explicit ThreadPoolSwitch(ThreadPool& pool) : _pool(&pool) {}
    bool await_ready() const noexcept { return false; }

private:
    void Dispatch(std::shared_ptr<detail::ResumeSlot> slot) override;

    ThreadPool* _pool;
};

class MainThreadSwitch final : public detail::ThreadSwitch {
public:
    bool await_ready() const noexcept;

private:
    void Dispatch(std::shared_ptr<detail::ResumeSlot> slot) override;
};

inline ThreadPoolSwitch SwitchToThreadPool(ThreadPool& pool = ThreadPool::Shared()) { return ThreadPoolSwitch(pool); }
inline MainThreadSwitch SwitchToMainThread() { return {}; }

template <typename Work>
Task<std::invoke_result_t<Work&>> RunOnThreadPool(Work work, ThreadPool& pool = ThreadPool::Shared()) {
    co_await SwitchToThreadPool(pool);
    co_return work();
}

}  // namespace engine
