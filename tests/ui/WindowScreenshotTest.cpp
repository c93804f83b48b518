/*
 * Draws in a real 640 x 360 window, reads the last frame back and compares single pixels with
 * expected colours. OpenEngine opens the window and the engine, the test builds a scene and steps
 * frames, Shoot turns the last frame into an image, and ExpectColours checks the probes on it. The
 * first test puts its window together by hand; the second has the window manager load one from a
 * bundle. What is set for the whole process, such as the default font and the window manager, is
 * taken back at the end of each test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <optional>

#include "economy/ui/dialogs/NoticeDialogLook.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/windows/WindowBackground.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowManagerInitializer.h"
#include "tests/ui/BuiltInWindowBundles.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Goes depth first over the children present at the time of the call. Objects added later keep
// their own layer, so call it once the tree is complete.
void SetLayerOfTree(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children()) SetLayerOfTree(*child, layer);
}

// Within two steps per channel of the expected colour.
::testing::AssertionResult Near(uint32_t got, engine::Color want) {
    // A pixel holds red in its top byte, then green, blue and alpha. The loop shifts by 24, 16 and
    // 8, so alpha is not compared.
    auto channel = [](uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); };
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128, and
    // 126 to 130 then pass.
    const int expected[3] = {static_cast<int>(want.r * 255 + 0.5f), static_cast<int>(want.g * 255 + 0.5f),
                             static_cast<int>(want.b * 255 + 0.5f)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(channel(got, 24 - 8 * i) - expected[i]) > 2)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", channel " << i << " wants "
                                                 << std::dec << expected[i];
    return ::testing::AssertionSuccess();
}

// Blends the shade over an opaque scene by the shade's alpha: a channel of 1.0 under a black shade
// of alpha 0.6 comes out as 0.4.
engine::Color Dimmed(engine::Color scene, engine::Color shade) {
    const float a = shade.a;
    return {scene.r * (1 - a) + shade.r * a, scene.g * (1 - a) + shade.g * a, scene.b * (1 - a) + shade.b * a, 1};
}

// One pixel to check, counted from the left and the top; `what` names it when the check fails.
struct Probe {
    const char* what;
    int x, y;
    engine::Color colour;
};

// The array's length is deduced from the argument. A wrong pixel doesn't end the loop, so one run
// reports every probe that is off.
template <size_t N>
void ExpectColours(const engine::sdl::Image& image, const Probe (&probes)[N]) {
    for (const auto& p : probes) EXPECT_TRUE(Near(image.At(p.x, p.y), p.colour)) << p.what;
}

// A 640 x 360 window of the virtual display with an engine on it.
std::unique_ptr<engine::Engine> OpenEngine(const fs::path& data) {
    engine::sdl::WindowSettings settings;
    settings.width = 640;
    settings.height = 360;
    settings.frameRateCap = 0;
    // Shoot asks for the picture after Step has returned, so the last frame must still be there.
    settings.keepLastFrame = true;
    std::string error;
    auto backends = engine::sdl::OpenWindow(settings, &error);
    // The ASSERT macros can't be used in a function that returns a value: the failure is recorded
    // here, and the null result tells the caller to stop.
    EXPECT_TRUE(backends) << error;
    if (!backends) return nullptr;
    engine::EngineSettings engineSettings;
    engineSettings.fixedDeltaTime = 1.0f / 60.0f;
    engineSettings.dataDir = data;
    engineSettings.backends = std::move(*backends);
    auto fonts = engine::sdl::OpenDejaVuSans(&error);
    EXPECT_TRUE(fonts) << error;
    if (!fonts) return nullptr;
    engine::text::Fonts::SetDefault(fonts);
    return std::make_unique<engine::Engine>(engineSettings);
}

// The last frame, decoded (and kept where HM_KEEP_SCREENSHOT says).
std::optional<engine::sdl::Image> Shoot(const fs::path& file) {
    if (!engine::render::RenderSystem::Current().Video().SaveScreenshot(file)) return std::nullopt;
    // Copied before decoding, so that a picture which fails the checks below is kept too. Both
    // tests write to the same path, the later one over the earlier.
    if (const char* keep = std::getenv("HM_KEEP_SCREENSHOT")) fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto image = engine::sdl::DecodeRgba(bytes);
    // The probes are absolute pixels. In an image of another size they would land on other things,
    // so such an image counts as none.
    if (!image || image->width != 640 || image->height != 360) return std::nullopt;
    return image;
}

TEST(WindowScreenshotTest, AWindowShowsOverTheDimmedScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    // Declared before the engine, so that on an early return the engine is destroyed first and its
    // data directory after it.
    testkit::TempDir data;
    auto running = OpenEngine(data.Path());
    ASSERT_TRUE(running);
    auto& world = running->GetWorld();

    // The scene: a camera (36 pixels a unit) over a 6 x 3 unit stand-in.
    auto& camera = world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& kitchen = world.CreateObject("Kitchen").AddComponent<engine::render::SpriteRenderer>();
    // At 36 pixels a unit this covers 216 x 108 pixels round the centre: x from 212 to 428, y from
    // 126 to 234.
    kitchen.SetSize({6, 3});

    // The window system: its canvas, the background and one window without animation.
    auto canvas = WindowCanvas::Create();
    ASSERT_TRUE(canvas);
    auto background = WindowBackground::Create();
    background->Init();
    auto w = MakeWindow(world, "ShopWindow", StartAnimType::NoAnim, EndAnimType::NoAnim, canvas->Object());
    auto* rect = w.object->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({1000, 600});  // reference pixels: 108 x 65 on a 360 pixel high screen
    const engine::Color panelColour = engine::render::StandIn::ColorFor("ShopWindow");
    w.object->AddComponent<engine::ui::Image>().SetColor(panelColour);
    auto& title = world.CreateObject("Title");
    title.SetParent(w.object);
    auto& titleRect = title.AddComponent<engine::RectTransform>();
    titleRect.SetSizeDelta({900, 200});
    // 150 reference pixels are about 16 on this screen. The title moves up by that much, away from
    // the probes at y 205 in the lower part of the panel.
    titleRect.SetAnchoredPosition({0, 150});
    auto& text = title.AddComponent<engine::ui::Text>();
    text.SetText("Shop");
    text.SetFontSize(150);
    text.Label().EditSettings().hAlign = engine::render::HorizontalAlign::Center;
    text.Label().EditSettings().vAlign = engine::render::VerticalAlign::Middle;
    SetLayerOfTree(*canvas->Object(), WindowCanvas::UiLayer);

    canvas->SetupLayers(w.controller, background.get(), false, true);
    w.controller->Show();
    for (int i = 0; i < 5; ++i) running->Step();
    // A window that didn't show is reported as such here, not as a set of wrong colours further
    // down.
    ASSERT_TRUE(w.controller->IsVisible());

    const auto image = Shoot(data.Path() / "window.png");
    ASSERT_TRUE(image);

    // Read after the frames have run, so the expected colours use the shade as it stands when the
    // picture is taken.
    const engine::Color shade = background->Picture()->GetColor();
    const Probe probes[] = {
        {"the dimmed camera background", 5, 5, Dimmed(camera.BackgroundColor(), shade)},
        {"the dimmed stand-in beside the window", 225, 140, Dimmed(engine::render::StandIn::ColorFor("Kitchen"), shade)},
        {"the window's panel", 280, 205, panelColour},
        {"the window's panel, other side", 362, 205, panelColour},
    };
    ExpectColours(*image, probes);

    // The reverse of the order in OpenEngine: the engine goes first, then the font it was using.
    running.reset();
    engine::text::Fonts::SetDefault(nullptr);
}

// A window opened by its type through the window manager, from the built-in
// bundle: the no-connection window's card with its text, over the dimmed scene.
TEST(WindowScreenshotTest, AWindowOpenedThroughTheManagerShowsItsTemplate) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    testkit::TempDir data;
    auto running = OpenEngine(data.Path());
    ASSERT_TRUE(running);
    auto& world = running->GetWorld();
    auto& camera = world.CreateObject("Main Camera").AddComponent<engine::Camera>();

    auto served = std::make_shared<BuiltInBundles>(data.Path());
    served->Serve("common_windows");

    TitledWindow::RegisterTemplateTypes();
    auto canvas = WindowManagerInitializer::CreateCanvas();
    auto cache = WindowManagerInitializer::CreateCache(canvas);
    auto loader = std::make_shared<WindowContentLoader>(served, WindowManagerInitializer::CreateSetup(), cache);
    auto windows = WindowManagerInitializer::CreateManager(loader, cache, canvas);
    WindowController::UseWindowManager(windows);
    // As the entry scene does: the background first, then the window over it.
    auto background = windows->PreloadBackground();
    // Ten frames at most, fewer if the promise settles sooner. A background still pending or
    // rejected after that fails the check below.
    for (int i = 0; i < 10 && background.IsPending(); ++i) running->Step();
    ASSERT_TRUE(background.IsResolved());
    windows->ShowWindow(WindowType{"NoInternetConnectionWindow"});
    // The window's content loads on the workers and its dimming fades in once
    // it shows: frames are stepped until both are done, however fast a frame
    // goes (the deadline only keeps a broken build from hanging), then its
    // opening plays out.
    const auto settled = [&] {
        // Either pointer may still be null in the frames before the content is there, so both are
        // tested before they are used.
        auto* current = windows->CurrentWindow();
        auto* dimming = windows->Background();
        return current && current->IsVisible() && dimming && dimming->IsShown() && !dimming->IsInShow();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!settled() && std::chrono::steady_clock::now() < deadline) running->Step();
    for (int i = 0; i < 90; ++i) running->Step();
    // If the deadline ran out, these checks end the test before a null window or background is
    // used.
    ASSERT_TRUE(windows->CurrentWindow());
    ASSERT_TRUE(windows->CurrentWindow()->IsVisible());
    ASSERT_TRUE(windows->Background());

    const auto image = Shoot(data.Path() / "manager.png");
    ASSERT_TRUE(image);
    const engine::Color panel = Dozered::Economy::Dialogs::NoticeDialogLook::Card;
    const engine::Color shade = windows->Background()->Picture()->GetColor();
    // 70 and 570 lie 250 pixels to either side of the middle at 320, so both match only if the
    // panel reaches that far each way.
    const Probe probes[] = {
        {"the dimmed camera background above the panel", 320, 60, Dimmed(camera.BackgroundColor(), shade)},
        {"the panel's left end", 70, 180, panel},
        {"the panel's right end", 570, 180, panel},
    };
    ExpectColours(*image, probes);
    // Opened bare, without its set-up, it still has its grey title bar and button.
    EXPECT_TRUE(Near(image->At(150, 124), Dozered::Economy::Dialogs::NoticeDialogLook::Neutral));

    // The manager is withdrawn from the controllers and released while the engine still exists.
    // Event handlers and loaded bundles are shared by the process and would otherwise reach into
    // the next test.
    WindowController::UseWindowManager({});
    windows.reset();
    QF::Events::EventManager::Instance().ClearEventHandlers();
    engine::AssetBundle::UnloadAllAssetBundles();
    running.reset();
    engine::text::Fonts::SetDefault(nullptr);
}

}  // namespace
}  // namespace windowtest
