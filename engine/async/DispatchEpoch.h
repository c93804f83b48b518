#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Work a worker thread does for one engine reads the dispatcher's epoch on the
// main thread when it starts, and posts its result in that epoch: once the
// dispatcher was cleared (the engine it was for is gone), the result is dropped
// instead of running in the next engine, whose objects are not the ones it was for.
uint64_t DispatchEpoch();
// Posts the callback to the main thread unless the dispatcher was cleared since `epoch`.
void PostInEpoch(std::function<void()> callback, uint64_t epoch);

}  // namespace engine
