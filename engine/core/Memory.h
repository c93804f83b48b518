#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/Signal.h"

namespace engine {

// Freeing memory on request: heap memory back to the system, and unused
// assets out of the asset caches (which connect to UnloadRequested).
class Memory {
public:
    // Returns the heap's free memory to the system.
    static void CollectGarbage();
    // Asks every asset cache to drop the assets nothing references.
    static void UnloadUnusedAssets();

    static Signal<>& UnloadRequested();
    static int64_t CollectionCount();
    static int64_t UnloadCount();
    // Scene objects (and prefabs) in memory, of every world: a count that keeps
    // growing over scene changes shows objects something still holds.
    static int64_t LiveObjects();
    // Of those, the templates (prefabs) held outside every world: the assets'
    // caches keep one per prefab loaded.
    static int64_t LiveTemplateObjects();
};

namespace detail {
std::atomic<int64_t>& LiveObjectCounter();
std::atomic<int64_t>& LiveTemplateCounter();
}  // namespace detail

}  // namespace engine
