/*
 * Compares the cost of text at different depths: building layouts and draw items from scratch,
 * making draw items from labels that keep their settings, and letting SDL2_ttf measure or render
 * strings directly. The engine benchmarks share the one font that DejaVu opens, while the SDL2_ttf
 * ones each open their own through BareTtf. Texts are built before the timed loops, so string
 * formatting is not measured. A benchmark whose font does not open is skipped with an error.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/TextLayout.h"

// 1,000 short labels a frame, as a busy screen has them: laid out into glyph
// quads from the DejaVu atlas and submitted to a draw list, beside SDL2_ttf
// measuring and rendering the same texts itself.
namespace {

constexpr int kLabels = 1000;
constexpr int kFontSize = 20;

// Label 3 reads "Coins 111 x3", and label 999 reads "Coins 6963 x3", since 36963 wraps at 10000.
// The lengths therefore vary a little from label to label.
std::string PlainText(int i) { return "Coins " + std::to_string(i * 37 % 10000) + " x" + std::to_string(i % 12); }
// Shows the same characters as PlainText for the same i, so the rich and plain runs differ by the
// tags alone.
std::string RichText(int i) {
    return "<b>Coins</b> <color=#FFCC00>" + std::to_string(i * 37 % 10000) + "</color> x" + std::to_string(i % 12);
}

std::shared_ptr<engine::text::Font> DejaVu() {
    // The lambda runs once, on the first call. A failed open is remembered as null too, so later
    // calls return null without trying again.
    static std::shared_ptr<engine::text::Font> font = [] {
        std::string error;
        auto source = engine::sdl::OpenDejaVuSans(&error);
        return source ? std::make_shared<engine::text::Font>(source) : nullptr;
    }();
    return font;
}

engine::text::TextSettings Settings(std::string text) {
    engine::text::TextSettings s;
    s.text = std::move(text);
    s.fontSize = kFontSize;
    s.hAlign = engine::render::HorizontalAlign::Center;
    s.vAlign = engine::render::VerticalAlign::Middle;
    return s;
}

// Every label laid out again and drawn, each frame.
void BM_LayOutAndDrawLabels(benchmark::State& state, bool rich) {
    auto font = DejaVu();
    if (!font) return state.SkipWithError("DejaVu Sans does not open");
    std::vector<engine::text::TextSettings> labels;
    for (int i = 0; i < kLabels; ++i) labels.push_back(Settings(rich ? RichText(i) : PlainText(i)));
    engine::render::DrawList list;
    const engine::render::DrawItem prototype;
    for (auto _ : state) {
        // Without this the list would keep the items of earlier iterations and grow for as long as
        // the benchmark runs.
        list.Clear();
        for (int i = 0; i < kLabels; ++i) {
            const auto info = engine::text::TextLayout::Build(labels[i], engine::Rect{0, 0, 200, 40}, *font);
            // Six columns 210 apart and 18 rows 40 apart give 108 places, after which labels
            // overlap. Labels 7 and 115 both land at (210, 40).
            const engine::Vector2 at{static_cast<float>(i % 6) * 210, static_cast<float>(i / 6 % 18) * 40};
            // The layout is built around a box at the origin, and the lambda shifts its points to
            // the label's place.
            for (auto& item : engine::text::TextDrawItems(info, *font, prototype, [at](engine::Vector2 p) { return p + at; }))
                list.Submit(std::move(item));
        }
        // Makes the list count as used, so the compiler cannot drop the work that filled it.
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK_CAPTURE(BM_LayOutAndDrawLabels, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayOutAndDrawLabels, rich, true)->Unit(benchmark::kMillisecond);

// Labels whose text did not change: only their draw items are made.
void BM_DrawUnchangedLabels(benchmark::State& state) {
    auto font = DejaVu();
    if (!font) return state.SkipWithError("DejaVu Sans does not open");
    // All labels start as copies of one label on the same font. Text and box are set once below,
    // outside the timed loop.
    std::vector<engine::text::Label> labels(kLabels, engine::text::Label(font));
    for (int i = 0; i < kLabels; ++i) {
        labels[i].EditSettings() = Settings(RichText(i));
        labels[i].SetBox(engine::Rect{0, 0, 200, 40});
    }
    engine::render::DrawList list;
    for (auto _ : state) {
        list.Clear();
        // The mapping returns each point as it is, so unlike the benchmark above no time goes into
        // placing labels apart.
        for (auto& label : labels)
            for (auto& item : label.DrawItems({}, [](engine::Vector2 p) { return p; })) list.Submit(std::move(item));
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_DrawUnchangedLabels)->Unit(benchmark::kMillisecond);

// Bare SDL2_ttf with the same face and texts; closes itself.
struct BareTtf {
    BareTtf() {
        // If either the library or the file fails to open, font keeps its null initialiser, which
        // is what the benchmarks test before their loops.
        if (TTF_Init() == 0) font = TTF_OpenFont(engine::sdl::DejaVuSansFile(false).c_str(), kFontSize);
        for (int i = 0; i < kLabels; ++i) texts.push_back(PlainText(i));
    }
    ~BareTtf() {
        // The font has to be closed while the library is still running, so this comes before
        // TTF_Quit.
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    TTF_Font* font = nullptr;
    std::vector<std::string> texts;
};

// Bare SDL2_ttf: measuring every text, then rendering each to a surface.
void BM_BareTtfMeasure(benchmark::State& state) {
    BareTtf bare;
    if (!bare.font) return state.SkipWithError("DejaVu Sans does not open");
    TTF_Font* font = bare.font;
    const auto& texts = bare.texts;
    for (auto _ : state) {
        // Summing the widths gives the measurements a visible result to hand to DoNotOptimize.
        int total = 0;
        for (const auto& text : texts) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, text.c_str(), &w, &h);
            total += w;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_BareTtfMeasure)->Unit(benchmark::kMillisecond);

void BM_BareTtfRender(benchmark::State& state) {
    BareTtf bare;
    if (!bare.font) return state.SkipWithError("DejaVu Sans does not open");
    for (auto _ : state) {
        for (const auto& text : bare.texts) {
            // Each call returns a new surface that the caller owns. Allocating and freeing it is
            // part of the measured time.
            SDL_Surface* surface = TTF_RenderUTF8_Blended(bare.font, text.c_str(), SDL_Color{255, 255, 255, 255});
            benchmark::DoNotOptimize(surface);
            SDL_FreeSurface(surface);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_BareTtfRender)->Unit(benchmark::kMillisecond);

}  // namespace
