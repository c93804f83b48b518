#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/io/BoundedJson.h"

// Reading one object of many keys, as a hostile save holds: the bounded
// reader beside the library's own readers (its insertion-ordered one, which
// the save documents use, and its sorted one).
namespace {

std::string ManyKeys(int64_t count) {
    std::string text = "{";
    for (int64_t i = 0; i < count; ++i) text += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text.back() = '}';
    return text;
}

void BM_BoundedOrdered(benchmark::State& state) {
    const std::string text = ManyKeys(state.range(0));
    for (auto _ : state) {
        std::string error;
        auto tree = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
        benchmark::DoNotOptimize(tree);
    }
    state.SetComplexityN(state.range(0));
}

void BM_LibraryOrdered(benchmark::State& state) {
    const std::string text = ManyKeys(state.range(0));
    for (auto _ : state) {
        auto tree = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetComplexityN(state.range(0));
}

void BM_LibrarySorted(benchmark::State& state) {
    const std::string text = ManyKeys(state.range(0));
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_BoundedOrdered)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();
// The library's ordered reader is quadratic: its range stops where a run takes seconds.
BENCHMARK(BM_LibraryOrdered)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LibrarySorted)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();
