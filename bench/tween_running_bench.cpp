/*
 * Measures the overhead of the tween manager by stepping 10,000 running tweens, then easing as
 * many plain structs in a loop. Both sides use the same four eases in turn, the same frame time
 * and the same duration, so what remains between them is the manager's bookkeeping and its calls
 * to getters and setters.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// 10,000 tweens running at once, stepped one frame at a time headless,
// beside a bare loop that eases as many plain values.
namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_StepRunningTweens(benchmark::State& state) {
    namespace tw = engine::tween;
    auto& manager = tw::TweenManager::Current();
    // The manager is shared, so tweens left by earlier code would be stepped and timed as well.
    manager.KillAll();
    std::vector<float> values(kTweens, 0);
    constexpr tw::Ease eases[] = {tw::Ease::OutQuad, tw::Ease::InOutSine, tw::Ease::OutBack, tw::Ease::Linear};
    for (int i = 0; i < kTweens; ++i) {
        // The tween's lambdas keep this address, so values must not be resized while tweens run.
        float* value = &values[i];
        // Long enough never to end while measured.
        tw::To([value] { return *value; }, [value](float v) { *value = v; }, 1, 1e7f)->SetEase(eases[i % 4]);
    }
    manager.Update(kFrame, kFrame);  // the first step takes every start value
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    // Must come before values goes out of scope, as a later Update would otherwise write through
    // pointers to freed memory.
    manager.KillAll();
}
BENCHMARK(BM_StepRunningTweens)->Unit(benchmark::kMicrosecond);

void BM_BareEasedValues(benchmark::State& state) {
    struct Value {
        float start = 0, end = 1, elapsed = 0, duration = 1e7f, value = 0;
        engine::tween::Ease ease;
    };
    std::vector<Value> values(kTweens);
    constexpr engine::tween::Ease eases[] = {engine::tween::Ease::OutQuad, engine::tween::Ease::InOutSine,
                                             engine::tween::Ease::OutBack, engine::tween::Ease::Linear};
    for (int i = 0; i < kTweens; ++i) values[i].ease = eases[i % 4];
    for (auto _ : state) {
        for (auto& v : values) {
            v.elapsed += kFrame;
            // Progress is the elapsed share of the duration, and Evaluate turns it into the eased
            // share of the way from start to end.
            v.value = v.start + (v.end - v.start) * engine::tween::Evaluate(v.ease, v.elapsed / v.duration);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_BareEasedValues)->Unit(benchmark::kMicrosecond);

}  // namespace
