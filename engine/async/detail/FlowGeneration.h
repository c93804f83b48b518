#pragma once

#include <cstdint>

namespace engine::detail {

// Which engine a flow belongs to, readable from any thread. Every task
// scheduler (one per engine) gets a new number; 0 means no engine. A flow that
// comes back to the main thread after its engine is gone must not run in the
// next one, so work handed across threads carries the number it started under.
uint64_t LiveGeneration() noexcept;
void SetLiveGeneration(uint64_t generation) noexcept;
uint64_t NewGeneration() noexcept;

// The generation of the flow running on this thread: the one a worker was
// started for, else the live one.
uint64_t FlowGeneration() noexcept;

// Marks the flow a worker thread runs for its duration.
class FlowGenerationScope {
public:
    explicit FlowGenerationScope(uint64_t generation) noexcept;
    ~FlowGenerationScope();
    FlowGenerationScope(const FlowGenerationScope&) = delete;
    FlowGenerationScope& operator=(const FlowGenerationScope&) = delete;

private:
    uint64_t _previous;
};

}  // namespace engine::detail
