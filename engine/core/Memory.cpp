/*
 * Counts and forwards memory requests: heap trimming goes to the C library, asset unloading to
 * whoever is connected to the signal. GameObject's constructor and destructor maintain the live
 * counters.
 */
#include "engine/core/Memory.h"

#include <malloc.h>

namespace engine {
namespace {

int64_t g_collections = 0;
int64_t g_unloads = 0;

}  // namespace

void Memory::CollectGarbage() {
    ++g_collections;
    malloc_trim(0);
}

void Memory::UnloadUnusedAssets() {
    ++g_unloads;
    UnloadRequested().Emit();
}

Signal<>& Memory::UnloadRequested() {
    static Signal<> signal;
    return signal;
}

int64_t Memory::CollectionCount() { return g_collections; }

int64_t Memory::UnloadCount() { return g_unloads; }

int64_t Memory::LiveObjects() { return detail::LiveObjectCounter().load(); }

int64_t Memory::LiveTemplateObjects() { return detail::LiveTemplateCounter().load(); }

std::atomic<int64_t>& detail::LiveTemplateCounter() {
    // A function-local static is built on first use, so objects created during static
    // initialisation can already be counted.
    static std::atomic<int64_t> live{0};
    return live;
}

std::atomic<int64_t>& detail::LiveObjectCounter() {
    static std::atomic<int64_t> live{0};
    return live;
}

}  // namespace engine
