#include "engine/async/Task.h"

#include <new>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/UnobservedErrors.h"
#include "engine/async/detail/FlowGeneration.h"

namespace engine::detail {

// --- the awaiting side ---

void TaskAwaiterBase::Release() noexcept {
    if (_orphanNotice) {
        _orphanNotice->waiterGone = true;
    } else if (_registered && !_taskGone) {
        // Destroyed while waiting: the task must not come back to us. Its lock
        // also waits out a completion that is just looking at our flow.
        std::lock_guard lock(_task->_lock);
        if (_task->_waiter == this) _task->_waiter = nullptr;
    }
    if (_mainSlot) _mainSlot->Disarm();
}

bool TaskAwaiterBase::Suspend(FlowRef waiter) {
    std::lock_guard lock(_task->_lock);
    if (_task->IsDone()) return false;
    if (_task->_waiter) throw std::logic_error("a task is awaited by one flow at a time");
    _waiter = waiter;
    _waiterOnMain = OnMainThread();
    _registered = true;
    _task->_waiter = this;
    return true;
}

std::coroutine_handle<> TaskAwaiterBase::TakeForCompletion() noexcept {
    if (_waiterOnMain && !OnMainThread()) {
        _completionPending = true;
        _mainSlot = std::make_shared<ResumeSlot>();
        (void)_mainSlot->Arm(_waiter);
        TaskScheduler::ResumeOnMainThread(_mainSlot, FlowGeneration());
        return std::noop_coroutine();
    }
    if (_waiter.gate->TryEnter()) return _waiter.frame;
    return std::noop_coroutine();
}

void TaskAwaiterBase::Orphan(OrphanNotice* notice) noexcept {
    _taskGone = true;
    _registered = false;
    _orphanNotice = notice;
}

void TaskAwaiterBase::ResumeOrphaned() noexcept {
    _orphanNotice = nullptr;
    if (_completionPending) return;  // its slot resumes it
    if (_waiter.gate->TryEnter()) _waiter.frame.resume();
}

TaskPromiseBase& TaskAwaiterBase::ResumedSlow() {
    if (_completionPending && !_taskGone) {
        std::lock_guard lock(_task->_lock);
        if (_task->_waiter == this) _task->_waiter = nullptr;
    }
    _registered = false;
    if (_taskGone) throw OperationCanceledException();
    if (!_task) throw std::logic_error("awaiting an empty task");
    return *_task;
}

// --- the task's side ---

namespace {

// Freed frames of this thread by size, for the next tasks: a flow that awaits
// a new task every frame then reuses the same few blocks instead of asking the
// allocator each time. Bounded, so a burst of tasks is given back. Under the
// address sanitizer every frame is its own allocation, so that a use after
// free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
#else
constexpr bool kKeepFrames = true;
#endif

class FrameStore {
public:
    // Fine classes, so that the frames of many flows lie close together
    // (frames aligned to cache lines were spread wider and ran slower).
    static constexpr size_t kGranule = 16;
    static constexpr size_t kClasses = 64;  // frames up to 1 KiB
    static constexpr uint32_t kKeep = 256;

    ~FrameStore() {
        for (Block*& head : _heads) {
            while (head) ::operator delete(std::exchange(head, head->next));
        }
        t_gone = true;
    }

    static FrameStore* ForThisThread() noexcept {
        if (!kKeepFrames || t_gone) return nullptr;
        thread_local FrameStore store;
        return &store;
    }
    // The size class of a frame, or kClasses when it is kept by nobody.
    static size_t ClassOf(size_t size) noexcept { return (size + kGranule - 1) / kGranule; }

    void* Take(size_t sizeClass) noexcept {
        Block* block = _heads[sizeClass];
        if (!block) return nullptr;
        _heads[sizeClass] = block->next;
        --_counts[sizeClass];
        return block;
    }
    bool Keep(void* frame, size_t sizeClass) noexcept {
        if (_counts[sizeClass] >= kKeep) return false;
        _heads[sizeClass] = new (frame) Block{_heads[sizeClass]};
        ++_counts[sizeClass];
        return true;
    }

private:
    struct Block {
        Block* next;
    };
    Block* _heads[kClasses] = {};
    uint32_t _counts[kClasses] = {};
    static thread_local bool t_gone;
};

thread_local bool FrameStore::t_gone = false;

}  // namespace

void* TaskPromiseBase::operator new(std::size_t size) {
    const size_t sizeClass = FrameStore::ClassOf(size);
    if (sizeClass >= FrameStore::kClasses) return ::operator new(size);
    if (FrameStore* store = FrameStore::ForThisThread())
        if (void* frame = store->Take(sizeClass)) return frame;
    return ::operator new(sizeClass * FrameStore::kGranule);
}

void TaskPromiseBase::operator delete(void* frame, std::size_t size) noexcept {
    const size_t sizeClass = FrameStore::ClassOf(size);
    if (sizeClass >= FrameStore::kClasses) return ::operator delete(frame);
    if (FrameStore* store = FrameStore::ForThisThread(); store && store->Keep(frame, sizeClass)) return;
    ::operator delete(frame);
}

void TaskPromiseBase::ReportIfUnobserved() noexcept {
    if (!_observed && !IsCancellation(_error)) UnobservedErrors::Report(_error);
}

TaskStatus TaskPromiseBase::Status() const noexcept {
    if (!IsDone()) return TaskStatus::Pending;
    if (!_error) return TaskStatus::Succeeded;
    return IsCancellation(_error) ? TaskStatus::Canceled : TaskStatus::Faulted;
}

std::coroutine_handle<> TaskPromiseBase::OnFinalSuspend(std::coroutine_handle<> frame) noexcept {
    std::coroutine_handle<> next = std::noop_coroutine();
    bool ownsItself = false;
    {
        std::lock_guard lock(_lock);
        _done.store(true, std::memory_order_release);
        if (TaskAwaiterBase* waiter = _waiter) {
            next = waiter->TakeForCompletion();
            if (!waiter->_completionPending) _waiter = nullptr;
        } else if (_link) {
            ownsItself = DetachedTasks::TryRemove(*_link);
        }
    }
    if (ownsItself) {
        frame.destroy();
        return std::noop_coroutine();
    }
    _gate.Finish();
    return next;
}

bool TaskPromiseBase::Detach(std::coroutine_handle<> frame) {
    auto link = std::make_unique<DetachedLink>();
    link->frame = frame;
    link->gate = &_gate;
    std::lock_guard lock(_lock);
    if (IsDone()) return false;
    _link = std::move(link);
    DetachedTasks::Adopt(*_link, FlowGeneration());
    return true;
}

void TaskPromiseBase::DestroyWaited(std::coroutine_handle<> frame) noexcept {
    TaskAwaiterBase::OrphanNotice notice;
    TaskAwaiterBase* waiter;
    {
        std::lock_guard lock(_lock);
        waiter = std::exchange(_waiter, nullptr);
        if (waiter) waiter->Orphan(&notice);
    }
    frame.destroy();
    // A flow that waited for this task (held elsewhere) hears of its end; one
    // already on its way back from a worker hears of it when it arrives.
    if (waiter && !notice.waiterGone) waiter->ResumeOrphaned();
}

}  // namespace engine::detail
