#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"

namespace {

class Empty : public engine::Component {
protected:
    void Update() override {}
};

// The cost of one frame over 10,000 objects whose update does nothing.
void BM_FrameOver10000EmptyUpdates(benchmark::State& state) {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    engine::Engine engine(settings);
    for (int i = 0; i < 10000; ++i) engine.GetWorld().CreateObject("o").AddComponent<Empty>();
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOver10000EmptyUpdates);

}  // namespace
