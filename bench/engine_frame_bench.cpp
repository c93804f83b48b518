#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"

namespace {

class Empty : public engine::Component {
protected:
    void Update() override {}
};

class Marker : public engine::Component {};

engine::EngineSettings BenchSettings() {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    return settings;
}

// The cost of one frame over 10,000 objects whose update does nothing.
void BM_FrameOver10000EmptyUpdates(benchmark::State& state) {
    engine::Engine engine(BenchSettings());
    for (int i = 0; i < 10000; ++i) engine.GetWorld().CreateObject("o").AddComponent<Empty>();
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOver10000EmptyUpdates);

// A search by type as views make it in every frame (the main camera, the
// canvases): 10,000 components, 3 of the asked-for type, nothing added or
// removed between searches.
void BM_FindObjectsOfTypeIn10000(benchmark::State& state) {
    engine::Engine engine(BenchSettings());
    for (int i = 0; i < 10000; ++i) {
        auto& object = engine.GetWorld().CreateObject("o");
        if (i % 3333 == 0)
            object.AddComponent<Marker>();
        else
            object.AddComponent<Empty>();
    }
    engine.Step();
    for (auto _ : state) benchmark::DoNotOptimize(engine.GetWorld().FindObjectsOfType<Marker>());
}
BENCHMARK(BM_FindObjectsOfTypeIn10000);

// The same search as a bare cast of every component, as it was made before
// the world kept its lists by type.
void BM_BareDynamicCastScanOf10000(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Component>> owned;
    std::vector<engine::Component*> components;
    for (int i = 0; i < 10000; ++i) {
        if (i % 3333 == 0)
            owned.push_back(std::make_unique<Marker>());
        else
            owned.push_back(std::make_unique<Empty>());
        components.push_back(owned.back().get());
    }
    for (auto _ : state) {
        std::vector<Marker*> found;
        for (engine::Component* c : components)
            if (auto* marker = dynamic_cast<Marker*>(c)) found.push_back(marker);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BareDynamicCastScanOf10000);

}  // namespace
