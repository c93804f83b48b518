#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kFlows = 10000;

engine::EngineSettings BenchSettings() {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    return settings;
}

engine::Task<void> EveryFrame() {
    for (;;) co_await engine::NextFrame();
}

engine::Task<void> ThroughAChildTask() {
    auto child = []() -> engine::Task<void> { co_await engine::NextFrame(); };
    for (;;) co_await child();
}

engine::Task<void> LongDelay() {
    using namespace std::chrono_literals;
    co_await engine::Delay(24h, engine::DelayType::GameTime);
}

template <engine::Task<void> (*Flow)()>
void RunFrames(benchmark::State& state) {
    engine::Engine engine(BenchSettings());
    std::vector<engine::Task<void>> flows;
    flows.reserve(kFlows);
    for (int i = 0; i < kFlows; ++i) flows.push_back(Flow());
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * kFlows);
}

// One frame in which 10,000 flows waiting for the next frame resume and wait again.
void BM_Resume10000WaitingFlowsPerFrame(benchmark::State& state) { RunFrames<EveryFrame>(state); }
BENCHMARK(BM_Resume10000WaitingFlowsPerFrame);

// The same, each flow waiting through a task of its own (one task made per flow and frame).
void BM_Resume10000FlowsAwaitingATaskPerFrame(benchmark::State& state) { RunFrames<ThroughAChildTask>(state); }
BENCHMARK(BM_Resume10000FlowsAwaitingATaskPerFrame);

// One frame in which 10,000 delays are tested and none is due: the cost of waiting.
void BM_Test10000PendingDelaysPerFrame(benchmark::State& state) { RunFrames<LongDelay>(state); }
BENCHMARK(BM_Test10000PendingDelaysPerFrame);

}  // namespace
