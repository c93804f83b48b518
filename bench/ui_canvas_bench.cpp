/*
 * Measures a full engine step over a canvas with 2,000 images, and next to it the filling of a
 * draw list with as many quads whose places come from simple arithmetic. The scene is built once
 * and then left unchanged, so the timed steps show the recurring cost of a static interface.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

constexpr int kImages = 2000;

// A headless engine with one overlay canvas of 2,000 images in 40 rows, every
// fourth a filled radial; each frame lays them out and draws them into the list.
static void CanvasLayOutAndDraw2000Images(benchmark::State& state) {
    engine::Screen::SetResolution(1280, 720);
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    engine::Engine engine(settings);
    auto& world = engine.GetWorld();
    auto& canvas = world.CreateObject("canvas").AddComponent<engine::ui::Canvas>();
    std::vector<engine::GameObject*> rows;
    for (int r = 0; r < 40; ++r) {
        auto& row = world.CreateObject("row");
        row.SetParent(canvas.Object());
        auto& rect = row.AddComponent<engine::RectTransform>();
        // The anchors stretch a row across the canvas's width and pin it to the bottom edge, so
        // the size delta adds no width and sets the height to 18.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 0});
        rect.SetSizeDelta({0, 18});
        // With a centred pivot, row 0 covers 0 to 18 and row 39 covers 702 to 720, so the 40 rows
        // fill the height exactly.
        rect.SetAnchoredPosition({0, 9.0f + 18.0f * static_cast<float>(r)});
        rows.push_back(&row);
    }
    for (int i = 0; i < kImages; ++i) {
        auto& object = world.CreateObject("image");
        object.SetParent(rows[static_cast<size_t>(i % 40)]);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // The remainder by 40 picks the row and the quotient picks one of 50 columns. Image 87
        // goes to row 7, column 2, with anchors from 0.04 to 0.058, about 23 pixels of a 25.6
        // pixel slot.
        const float x = static_cast<float>(i / 40) / 50.0f;
        rect.SetAnchorMin({x, 0});
        rect.SetAnchorMax({x + 0.018f, 1});
        auto& image = object.AddComponent<engine::ui::Image>();
        // As 40 is a multiple of 4, the filled images take up whole rows: 0, 4, 8 and so on.
        if (i % 4 == 0) {
            image.SetType(engine::ui::Image::Type::Filled);
            image.SetFillAmount(0.7f);
        }
    }
    engine.Step();
    for (auto _ : state) {
        engine.Step();
        benchmark::DoNotOptimize(engine::render::RenderSystem::Current().LastFrame().Items().size());
    }
    // Shows how many draw items the last frame held, so a change in that number can explain a
    // change in time.
    state.counters["items"] = static_cast<double>(engine::render::RenderSystem::Current().LastFrame().Items().size());
}
BENCHMARK(CanvasLayOutAndDraw2000Images)->Unit(benchmark::kMillisecond);

// The bare work beside it: 2,000 quads placed by hand into a draw list.
static void Bare2000QuadsIntoADrawList(benchmark::State& state) {
    engine::render::DrawList list;
    for (auto _ : state) {
        list.Clear();
        // Clear comes first, so each iteration opens its own pass before submitting.
        list.BeginPass(engine::render::RenderPass{});
        for (int i = 0; i < kImages; ++i) {
            engine::render::DrawItem item;
            item.kind = engine::render::DrawItem::Kind::FilledQuad;
            item.rect = engine::Rect{static_cast<float>(i % 50) * 25.6f, static_cast<float>(i / 50) * 18.0f, 23, 18};
            list.Submit(std::move(item));
        }
        benchmark::DoNotOptimize(list.Items().size());
    }
}
BENCHMARK(Bare2000QuadsIntoADrawList)->Unit(benchmark::kMillisecond);

}  // namespace
