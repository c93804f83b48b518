#include "engine/async/detail/DetachedTasks.h"

#include <mutex>
#include <vector>

namespace engine::detail {
namespace {

struct Registry {
    std::mutex mutex;
    DetachedLink* head = nullptr;
    size_t count = 0;

    void Unlink(DetachedLink& link) {
        if (link.prev) link.prev->next = link.next;
        else head = link.next;
        if (link.next) link.next->prev = link.prev;
        link.prev = link.next = nullptr;
        link.linked = false;
        --count;
    }
};

// Never destroyed: worker threads may still finish detached tasks while the
// process exits.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

void DetachedTasks::Adopt(DetachedLink& link, uint64_t generation) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    link.generation = generation;
    link.prev = nullptr;
    link.next = r.head;
    if (r.head) r.head->prev = &link;
    r.head = &link;
    link.linked = true;
    ++r.count;
}

bool DetachedTasks::TryRemove(DetachedLink& link) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (!link.linked) return false;
    r.Unlink(link);
    return true;
}

void DetachedTasks::DestroyGeneration(uint64_t generation) {
    Registry& r = TheRegistry();
    // Destroying a task may run code that detaches further tasks; repeat until none are left.
    for (;;) {
        std::vector<DetachedLink*> doomed;
        {
            std::lock_guard lock(r.mutex);
            for (DetachedLink* link = r.head; link;) {
                DetachedLink* next = link->next;
                if (link->generation == generation) {
                    r.Unlink(*link);
                    doomed.push_back(link);
                }
                link = next;
            }
        }
        if (doomed.empty()) return;
        for (DetachedLink* link : doomed) {
            // A task finishing on a worker right now parks first; then it is ours.
            link->gate->Close();
            link->frame.destroy();
        }
    }
}

size_t DetachedTasks::Count() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.count;
}

}  // namespace engine::detail
