#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/engine/CallbackHub.h"
#include "foundation/events/EventBus.h"
#include "foundation/events/EventManager.h"

namespace {

using QF::Events::Action;
using QF::Events::Bind;

struct Payload {
    int value = 0;
};

struct Subscriber {
    int64_t sum = 0;
    void On(const Payload& p) { sum += p.value; }
    void Tick() { ++sum; }
};

// One firing of a payload type with 100 member-function subscribers.
void BM_EventManagerFireTo100(benchmark::State& state) {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    engine::Engine engine(settings);
    QF::Events::EventManager::RecreateInstance();
    std::vector<Subscriber> subscribers(100);
    for (auto& s : subscribers) QF::Events::EventManager::Subscribe(&s, Bind(&s, &Subscriber::On));
    for (auto _ : state) QF::Events::EventManager::Fire(Payload{1});
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EventManagerFireTo100);

// Subscribing 100 callbacks to a bus and unsubscribing them again (deferred, then cleaned up).
void BM_EventBusSubscribeAndUnsubscribe100(benchmark::State& state) {
    std::vector<Subscriber> subscribers(100);
    QF::Events::EventBus<> bus;
    for (auto _ : state) {
        for (auto& s : subscribers) bus.Subscribe(&s, Bind(&s, &Subscriber::Tick));
        for (auto& s : subscribers) bus.Unsubscribe(Bind(&s, &Subscriber::Tick));
        bus.CleanUp();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EventBusSubscribeAndUnsubscribe100);

// One update pass over 1,000 callbacks.
void BM_CallbackHubUpdate1000(benchmark::State& state) {
    std::vector<Subscriber> subscribers(1000);
    QF::Utils::CallbackHub hub;
    for (auto& s : subscribers) hub.AddUpdateCallback(Bind(&s, &Subscriber::Tick));
    for (auto _ : state) hub.Update();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CallbackHubUpdate1000);

}  // namespace
