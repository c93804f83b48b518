/*
 * Times single engine steps over scenes built in code, so that the gap between two results shows
 * what a scene's contents cost. Registered functions hand a Scene value to Headless or Window,
 * which create an engine, let Fill build the objects in its world, and step once before timing
 * begins. The builders compose everything from UiChild, Label and WorldCanvas. In the kitchen,
 * Walker and Cooking then change the scene from inside each step, while the other scenes stay
 * still. The last benchmark uses no engine and gives the floor for the window results.
 */
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/SoftwareWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"

// A kitchen's frame in the shape the game gives it: 10 machines (a sprite, a
// world-space progress bar filling and a timer label counting down), 8
// visitors walking (a sprite and an order bubble of two dishes and a price),
// the level's head-up display (score, time, four booster buttons) and the
// hidden windows a scene keeps (300 inactive components). Headless beside the
// engine's empty frame; in the window (SDL2's software renderer, as under
// Xvfb) beside the bare SDL2 loop clearing and presenting, and beside the
// idle screen (the same display with nothing moving).
namespace {

// Shared by the headless screen, the engine's window and the bare SDL2 window, so all results are
// for the same number of pixels.
constexpr int kWidth = 1280, kHeight = 720;
// The kitchen benchmarks carry these two counts in their names, so a change here needs a change
// there.
constexpr int kMachines = 10, kVisitors = 8;

// Moves a visitor along the counter and back.
class Walker : public engine::Component {
public:
    // The angle in radians. Kitchen gives each visitor a different start.
    float phase = 0;

protected:
    void Update() override {
        // Advances by a fixed amount per update, not by elapsed time, so the walk is the same
        // however long a frame takes. A full trip there and back takes 2π / 0.01, about 628
        // updates, with x staying between -7 and 7.
        phase += 0.01f;
        GetTransform().SetPosition({7 * std::sin(phase), -1.5f, 0});
    }
};

// Fills a bar and counts its label down, as a machine cooking does.
class Cooking : public engine::Component {
public:
    // Neither pointer is owned or tested for null: both must be set before the first update.
    engine::ui::Image* bar = nullptr;
    engine::ui::Text* timer = nullptr;
    int frame = 0;

protected:
    void Update() override {
        ++frame;
        // Runs from 1/240 up to 239/240 and drops to 0 at update 240, so the bar changes on every
        // frame but is never completely full.
        bar->SetFillAmount(static_cast<float>(frame % 240) / 240.0f);
        // The text changes on one update in 30: "7s" at 30, "1s" at 210, and "8s" again at 240,
        // just as the bar restarts. All machines count from 0 together, so their labels change in
        // the same frame and that frame has the most text work.
        if (frame % 30 == 0) timer->SetText(std::to_string(8 - (frame / 30) % 8) + "s");
    }
};

// Both anchors sit at the parent's centre, so the rect doesn't stretch with its parent: `at.width`
// and `at.height` are its size, and `at.x` and `at.y` its offset from that centre.
engine::GameObject& UiChild(engine::World& world, engine::GameObject& parent, const char* name, engine::Rect at) {
    auto& object = world.CreateObject(name);
    object.SetParent(&parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta({at.width, at.height});
    rect.SetAnchoredPosition({at.x, at.y});
    return object;
}

engine::ui::Text& Label(engine::World& world, engine::GameObject& parent, const char* text, engine::Rect at) {
    auto& label = UiChild(world, parent, "label", at).AddComponent<engine::ui::Text>();
    label.SetText(text);
    // The font size follows the height of the rect: a label 40 high gets size 28.
    label.SetFontSize(at.height * 0.7f);
    return label;
}

// A world-space canvas of `size` units (100 reference pixels a unit) at a piece's top.
engine::GameObject& WorldCanvas(engine::World& world, engine::GameObject& piece, engine::Vector2 size) {
    auto& object = world.CreateObject("canvas");
    object.SetParent(&piece);
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // This factor and the 0.01 scale below must stay reciprocal. A width of 1.4 units becomes a
    // rect of 140, which the scale brings back to 1.4, so children can be laid out in pixels: a
    // bar 120 wide covers 1.2 units.
    rect.SetSizeDelta({size.x * 100, size.y * 100});
    object.GetTransform().SetLocalPosition({0, 1.2f, 0});
    object.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    return object;
}

void Hud(engine::World& world, bool withHiddenWindows) {
    auto& object = world.CreateObject("hud");
    object.AddComponent<engine::ui::Canvas>();
    object.AddComponent<engine::RectTransform>();
    Label(world, object, "Score 1250", {-500, 320, 240, 40});
    Label(world, object, "1:25", {0, 320, 160, 40});
    Label(world, object, "Level 3", {500, 320, 200, 40});
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -300, -100, 100 and 300, which leaves 40 between buttons 160 wide.
        auto& button = UiChild(world, object, "booster", {-300.0f + 200.0f * static_cast<float>(i), -300, 160, 70});
        button.AddComponent<engine::ui::Image>();
        Label(world, button, "Boost", {0, 0, 140, 40});
    }
    if (!withHiddenWindows) return;
    auto& windows = UiChild(world, object, "windows", {0, 0, 800, 500});
    // The rows below join a parent that is already inactive, so the scene carries their components
    // without showing them.
    windows.SetActive(false);
    for (int i = 0; i < 100; ++i) {
        auto& row = UiChild(world, windows, "row", {0, 0, 700, 40});
        row.AddComponent<engine::ui::Image>();
    }
}

// The meta screen in the shape the game gives it, nothing moving: a scaled
// canvas with the currency bar, the level button, the live events' buttons
// with their timers, the bottom tabs and a list of restaurant cards (about
// 70 labels, the large ones outlined), and the cached windows kept hidden.
void Meta(engine::World& world) {
    auto& object = world.CreateObject("meta");
    object.AddComponent<engine::ui::Canvas>();
    object.AddComponent<engine::RectTransform>();
    auto& scaler = object.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    // The positions below are in this 1920 by 1080 space, so y = 500 is still inside the top edge
    // at 540. The screen of 1280 by 720 has the same shape and scales everything by 2/3. The
    // kitchen's display has no scaler and stays within 360 of the centre.
    scaler.SetReferenceResolution({1920, 1080});
    const auto outlined = [](engine::ui::Text& text) {
        text.Material().outline = true;
        text.Material().outlineWidth = 0.2f;
        return &text;
    };
    for (int i = 0; i < 3; ++i) {
        auto& counter = UiChild(world, object, "counter", {-700.0f + 350.0f * static_cast<float>(i), 500, 300, 60});
        counter.AddComponent<engine::ui::Image>();
        outlined(Label(world, counter, i == 0 ? "12,450" : i == 1 ? "315" : "5 Full", {20, 0, 220, 50}));
    }
    auto& play = UiChild(world, object, "play", {0, -350, 420, 140});
    play.AddComponent<engine::ui::Image>();
    outlined(Label(world, play, "Level 12", {0, 0, 380, 90}));
    for (int i = 0; i < 6; ++i) {
        auto& event = UiChild(world, object, "event", {-850, 350.0f - 130.0f * static_cast<float>(i), 150, 120});
        event.AddComponent<engine::ui::Image>();
        outlined(Label(world, event, "Dig", {0, 20, 140, 40}));
        Label(world, event, "2d 14h", {0, -35, 140, 30});
    }
    for (int i = 0; i < 5; ++i) {
        auto& tab = UiChild(world, object, "tab", {-600.0f + 300.0f * static_cast<float>(i), -500, 280, 80});
        tab.AddComponent<engine::ui::Image>();
        Label(world, tab, i == 0 ? "Shop" : i == 1 ? "Team" : i == 2 ? "Home" : i == 3 ? "Events" : "Cards", {0, 0, 240, 50});
    }
    auto& list = UiChild(world, object, "restaurants", {300, 0, 900, 700});
    for (int i = 0; i < 12; ++i) {
        // Column from the remainder, row from the integer division, which must happen before the
        // cast. Card 7 is column 1, row 2: x = 0, y = 250 - 340 = -90, relative to the list's own
        // centre.
        auto& card = UiChild(world, list, "card", {static_cast<float>(i % 3) * 300 - 300, 250.0f - 170.0f * static_cast<float>(i / 3), 280, 160});
        card.AddComponent<engine::ui::Image>();
        UiChild(world, card, "picture", {0, 30, 120, 80}).AddComponent<engine::ui::Image>();
        outlined(Label(world, card, "Burger Place", {0, -30, 260, 36}));
        Label(world, card, "Levels 10 of 40", {0, -60, 260, 24});
        Label(world, card, "Stars 27", {0, 65, 200, 24});
    }
    auto& windows = UiChild(world, object, "windows", {0, 0, 1200, 800});
    // A heavier hidden load than the kitchen's: each row brings a child object with a text as well
    // as its image.
    windows.SetActive(false);
    for (int i = 0; i < 200; ++i) {
        auto& row = UiChild(world, windows, "row", {0, 0, 1000, 40});
        row.AddComponent<engine::ui::Image>();
        Label(world, row, "Upgrade", {0, 0, 300, 30});
    }
}

void Kitchen(engine::Engine& engine) {
    auto& world = engine.GetWorld();
    world.CreateObject("camera").AddComponent<engine::Camera>().SetOrthographicSize(5);
    for (int i = 0; i < kMachines; ++i) {
        auto& machine = world.CreateObject("machine");
        auto& sprite = machine.AddComponent<engine::render::SpriteRenderer>();
        sprite.SetSize({1.4f, 1.2f});
        sprite.SetStandInLabel("machine");
        // Ten machines run from x = -7.5 to 6.9, with 0.2 between sprites 1.4 wide.
        machine.GetTransform().SetPosition({-7.5f + 1.6f * static_cast<float>(i), 2.5f, 0});
        auto& canvas = WorldCanvas(world, machine, {1.4f, 0.5f});
        // Its pointers are still null here. They are filled in below, before the first engine step
        // updates the component.
        auto& cooking = machine.AddComponent<Cooking>();
        auto& bar = UiChild(world, canvas, "bar", {0, 10, 120, 16}).AddComponent<engine::ui::Image>();
        bar.SetType(engine::ui::Image::Type::Filled);
        cooking.bar = &bar;
        cooking.timer = &Label(world, canvas, "8s", {0, -12, 100, 24});
    }
    for (int i = 0; i < kVisitors; ++i) {
        auto& visitor = world.CreateObject("visitor");
        auto& sprite = visitor.AddComponent<engine::render::SpriteRenderer>();
        sprite.SetSize({1.0f, 1.8f});
        sprite.SetStandInLabel("visitor");
        sprite.SetSortingOrder(5);
        // Starts run from 0 to 5.6, less than a full turn of about 6.28, so no two visitors share
        // a phase.
        visitor.AddComponent<Walker>().phase = static_cast<float>(i) * 0.8f;
        auto& bubble = WorldCanvas(world, visitor, {1.6f, 0.8f});
        bubble.AddComponent<engine::ui::Image>();
        UiChild(world, bubble, "dish", {-40, 10, 50, 50}).AddComponent<engine::ui::Image>();
        UiChild(world, bubble, "dish", {20, 10, 50, 50}).AddComponent<engine::ui::Image>();
        Label(world, bubble, "$12", {0, -28, 80, 22});
    }
    Hud(world, true);
}

// Used by the headless runs only, which share one data folder; the window runs get their settings
// from SoftwareWindowSettings.
engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    return settings;
}

enum class Scene { Empty, Kitchen, Idle, Meta };

void Fill(engine::Engine& engine, Scene scene) {
    if (scene == Scene::Kitchen) {
        Kitchen(engine);
    } else {
        // The kitchen makes its own camera with a set size; the other scenes get this one. The
        // empty scene therefore still includes a camera.
        engine.GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
        if (scene == Scene::Idle) Hud(engine.GetWorld(), true);
        if (scene == Scene::Meta) Meta(engine.GetWorld());
    }
}

void Headless(benchmark::State& state, Scene scene) {
    // There is no window to give a size, so it is set by hand before the engine is created.
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::Engine engine(Settings());
    engine::render::RenderSystem::Current();
    Fill(engine, scene);
    // An untimed first step keeps the one-off work of a new scene out of the measurement.
    engine.Step();
    for (auto _ : state) engine.Step();
    // Reports how many items the last frame's draw list held, to set beside the time.
    state.counters["items"] = static_cast<double>(engine::render::RenderSystem::Current().LastFrame().Items().size());
}

void BM_EmptyFrameHeadless(benchmark::State& state) { Headless(state, Scene::Empty); }
BENCHMARK(BM_EmptyFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_KitchenFrame8Visitors10MachinesHeadless(benchmark::State& state) { Headless(state, Scene::Kitchen); }
BENCHMARK(BM_KitchenFrame8Visitors10MachinesHeadless)->Unit(benchmark::kMicrosecond);

// The kitchen contains this same display, so the gap between the two results is the price of its
// machines and visitors.
void BM_IdleScreenFrameHeadless(benchmark::State& state) { Headless(state, Scene::Idle); }
BENCHMARK(BM_IdleScreenFrameHeadless)->Unit(benchmark::kMicrosecond);

void Window(benchmark::State& state, Scene scene) {
    auto settings = bench::SoftwareWindowSettings(state, kWidth, kHeight);
    // Without settings there is nothing to time, and no engine exists yet that would need taking
    // down.
    if (!settings) return;
    {
        engine::Engine engine(*settings);
        engine::render::RenderSystem::Current();
        Fill(engine, scene);
        engine.Step();
        for (auto _ : state) engine.Step();
    }
    // The default font belongs to the process, not to the engine, so one left behind would reach
    // the next benchmark. The inner block has closed by now, so the engine and the labels in its
    // world are gone before the font is cleared.
    engine::text::Fonts::SetDefault(nullptr);
}

// The meta screen idle: every frame's draw list is built and found equal to
// the one shown (the frame is held), headless and in the window.
void BM_IdleMetaFrameHeadless(benchmark::State& state) { Headless(state, Scene::Meta); }
BENCHMARK(BM_IdleMetaFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameSdlSoftware(benchmark::State& state) { Window(state, Scene::Empty); }
// Window results are in milliseconds and headless ones in microseconds: 1.5 here compares with
// 1500 there.
BENCHMARK(BM_EmptyFrameSdlSoftware)->Unit(benchmark::kMillisecond);

void BM_KitchenFrame8Visitors10MachinesSdlSoftware(benchmark::State& state) { Window(state, Scene::Kitchen); }
BENCHMARK(BM_KitchenFrame8Visitors10MachinesSdlSoftware)->Unit(benchmark::kMillisecond);

void BM_IdleScreenFrameSdlSoftware(benchmark::State& state) { Window(state, Scene::Idle); }
BENCHMARK(BM_IdleScreenFrameSdlSoftware)->Unit(benchmark::kMillisecond);

void BM_IdleMetaFrameSdlSoftware(benchmark::State& state) { Window(state, Scene::Meta); }
BENCHMARK(BM_IdleMetaFrameSdlSoftware)->Unit(benchmark::kMillisecond);

// The bare library: SDL2's software renderer clearing and presenting the window.
void BM_BareClearAndPresentSdlSoftware(benchmark::State& state) {
    // Comes before SDL starts, so the choice is in place when the window and renderer are created.
    bench::UseSoftwareRenderer();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, 0);
    // A failed window leaves the renderer null too, so the one test below covers both failures,
    // and SDL_GetError tells which it was.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
    } else {
        for (auto _ : state) {
            SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
    }
    // The window may exist even when its renderer failed, so it has its own test. The order is
    // renderer, window, then SDL itself.
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_BareClearAndPresentSdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
