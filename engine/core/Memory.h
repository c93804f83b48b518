#pragma once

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
};

}  // namespace engine
