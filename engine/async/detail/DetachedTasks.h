#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/async/detail/ResumeGate.h"

namespace engine::detail {

// The entry of a fire-and-forget task in the registry of detached tasks,
// embedded in the task's promise.
struct DetachedLink {
    std::coroutine_handle<> frame;
    ResumeGate* gate = nullptr;
    uint64_t generation = 0;
    DetachedLink* prev = nullptr;
    DetachedLink* next = nullptr;
    bool linked = false;
};

// Owns the tasks nobody awaits until they finish. A task that finishes takes
// itself out and is freed; when an engine goes, the tasks that belong to it
// (still waiting, so they can never run again) are destroyed with it.
class DetachedTasks {
public:
    static void Adopt(DetachedLink& link, uint64_t generation);
    // True when the caller now owns the task (it was still registered).
    static bool TryRemove(DetachedLink& link);
    // Destroys every registered task of that engine generation.
    static void DestroyGeneration(uint64_t generation);
    static size_t Count();
};

}  // namespace engine::detail
