/*
 * Opens a real SDL window of 640 x 360, builds small scenes in it and checks what shows and what
 * input does. The fixture sets up the engine; a test adds objects and steps it, then reads the
 * frame back or sends input. The frame goes through a PNG file to a decoded image, where single
 * pixels are compared with colours packed by Rgba(). Input is sent before a Step() and its effect
 * is checked after it.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StandIn.h"
#include "engine/render/RectTransform.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowClicks.h"

// These run in a real window: ctest starts them under xvfb-run.
namespace {

namespace fs = std::filesystem;
using engine::Color;

// Red goes in the top byte, and alpha is fixed at 0xFF whatever c.a holds, as the window's pixels
// are opaque: {1, 0, 0, 1} gives 0xFF0000FF.
uint32_t Rgba(Color c) {
    // Adding 0.5 rounds to the nearest step, so 0.2 gives 51. A channel well above 1 would spill
    // into the next byte.
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | 0xFF;
}

class Clicks : public engine::Component, public engine::input::PointerHandler {
public:
    int count = 0;
    void OnPointerClick(const engine::input::PointerEventData&) override { ++count; }
};

class SdlWindowTest : public ::testing::Test {
protected:
    // After a skip or a failed assertion here the test body doesn't run, but TearDown() does, with
    // _engine still null; resetting that does nothing.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        engine::sdl::WindowSettings window;
        window.width = 640;
        window.height = 360;
        window.frameRateCap = 0;
        // Screenshot() runs after Step() has returned, so the finished frame must stay readable.
        window.keepLastFrame = true;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        ASSERT_TRUE(backends) << error;
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        settings.dataDir = _data.Path();
        settings.backends = std::move(*backends);
        _engine = std::make_unique<engine::Engine>(settings);
        engine::render::RenderSystem::Current();
    }
    void TearDown() override { _engine.reset(); }

    engine::World& World() { return _engine->GetWorld(); }
    // Saves the frame to shot.png, replacing an earlier one, and decodes it. The checks are
    // EXPECTs because an ASSERT returns without a value and can't be used in a function that
    // returns one.
    engine::sdl::Image Screenshot() {
        const fs::path file = _data.Path() / "shot.png";
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::sdl::DecodeRgba(bytes);
        EXPECT_TRUE(image);
        return image ? *image : engine::sdl::Image{};
    }

    // Declared before _engine and so destroyed after it, since the engine has its data folder
    // here.
    testkit::TempDir _data;
    std::unique_ptr<engine::Engine> _engine;
};

// World point (x, y) lands at window pixel (320 + 36x, 180 - 36y). The oven thus covers x 248 to
// 392 and y 144 to 216, and the crate's centre is at (104, 72).
TEST_F(SdlWindowTest, TheWindowShowsSpritesStandInsAndFillBarsWhereTheCameraPutsThem) {
    auto& camera = World().CreateObject("camera").AddComponent<engine::Camera>();  // 36 pixels a unit
    auto& oven = World().CreateObject("Oven").AddComponent<engine::render::SpriteRenderer>();
    oven.SetSize({4, 2});
    auto& crate = World().CreateObject("crate").AddComponent<engine::render::SpriteRenderer>();
    crate.SetSprite(std::make_shared<engine::Sprite>("crate", "png", engine::sdl::EncodePng(50, 50, Color{1, 0, 0, 1})));
    crate.GetTransform().SetPosition({-6, 3, 0});
    auto& bar = World().CreateObject("bar").AddComponent<engine::render::QuadRenderer>();
    bar.SetSize({4, 1});
    // The bar runs from x 428 to 572, and half filled it ends at 500, between the probes at 440
    // and 560.
    bar.SetFill(0.5f);
    bar.SetColor(Color{0, 1, 0, 1});
    bar.GetTransform().SetPosition({5, -3, 0});
    for (int i = 0; i < 3; ++i) _engine->Step();

    const auto image = Screenshot();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 360);
    struct Probe {
        const char* what;
        int x, y;  // from the top left, as the picture's rows go
        uint32_t colour;
    } probes[] = {
        {"background", 5, 5, Rgba(camera.BackgroundColor())},
        {"the stand-in, beside its label", 270, 160, Rgba(engine::render::StandIn::ColorFor("Oven"))},
        {"the sprite", 104, 72, Rgba(Color{1, 0, 0, 1})},
        {"the bar's filled half", 440, 288, Rgba(Color{0, 1, 0, 1})},
        {"the bar's empty half", 560, 288, Rgba(camera.BackgroundColor())},
    };
    for (const auto& p : probes)
        EXPECT_EQ(image.At(p.x, p.y), p.colour) << p.what << std::hex << ": 0x" << image.At(p.x, p.y);
}

TEST_F(SdlWindowTest, MouseClicksEscapeAndClosingTheWindowReachTheGame) {
    World().CreateObject("camera").AddComponent<engine::Camera>();
    auto& oven = World().CreateObject("Oven").AddComponent<engine::render::SpriteRenderer>();
    oven.SetSize({4, 2});
    auto& clicks = oven.Object()->AddComponent<Clicks>();
    auto& input = engine::input::InputSystem::Current();
    _engine->Step();

    testkit::ClickWindow(270, 160);  // on the stand-in (window pixels from the top left)
    _engine->Step();
    EXPECT_EQ(clicks.count, 1);
    testkit::ClickWindow(20, 20);  // on nothing
    _engine->Step();
    EXPECT_EQ(clicks.count, 1);

    // Zeroed so that fields not set here hold no stray values. SDL_PushEvent copies the event into
    // SDL's queue, where the next step finds it.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    _engine->Step();
    EXPECT_TRUE(input.GetKeyDown(engine::input::KeyCode::Escape));

    bool quitting = false;
    _engine->App().Quitting.Connect([&] { quitting = true; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    _engine->Step();
    EXPECT_TRUE(quitting);
}

// A box of a colour with its lower left corner at `at` in its parent (reference pixels).
engine::ui::Image& UiBox(engine::World& world, engine::GameObject& parent, const char* name, engine::Vector2 at,
                         engine::Vector2 size, Color colour) {
    auto& object = world.CreateObject(name);
    object.SetParent(&parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With anchors and pivot at the lower left, the size delta is the box's full size and the
    // anchored position is measured between the two lower left corners.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    return image;
}

TEST_F(SdlWindowTest, ACanvasShowsAButtonAFilledBarAScrollListAndALabel) {
    using namespace engine::ui;
    World().CreateObject("camera").AddComponent<engine::Camera>();
    // Laid out for 320 x 180, shown at twice that.
    auto& canvasObject = World().CreateObject("canvas");
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({320, 180});
    // 1 matches by height alone, which gives a scale of 360 / 180 = 2. Reference point (x, y) is
    // then at window pixel (2x, 360 - 2y).
    scaler.SetMatchWidthOrHeight(1);
    const Color red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.8f, 0.2f, 1}, grey{0.3f, 0.3f, 0.3f, 1};
    auto& button = UiBox(World(), canvasObject, "button", {10, 10}, {80, 30}, red).Object()->AddComponent<Button>();
    auto& label = World().CreateObject("label");
    label.SetParent(button.Object());
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchorMin({0, 0});
    labelRect.SetAnchorMax({1, 1});
    // The label in the program's own font, as the game shows its texts.
    std::string fontError;
    auto dejaVu = engine::sdl::OpenDejaVuSans(&fontError);
    ASSERT_TRUE(dejaVu) << fontError;
    engine::text::Fonts::SetDefault(std::move(dejaVu));
    // Resets the shared default font when the test body ends, also when an assertion returns
    // early, so that it doesn't carry over to other tests.
    struct DefaultFontBack {
        ~DefaultFontBack() { engine::text::Fonts::SetDefault(nullptr); }
    } defaultFontBack;
    auto& labelText = label.AddComponent<Text>();
    labelText.SetText("Play");
    labelText.SetFontSize(20);
    labelText.Label().EditSettings().hAlign = engine::render::HorizontalAlign::Center;
    labelText.Label().EditSettings().vAlign = engine::render::VerticalAlign::Middle;
    // Lies under the bar in the same box, so its grey shows where the bar isn't filled: from
    // window x 140 to 260.
    UiBox(World(), canvasObject, "bar back", {10, 150}, {120, 16}, grey);
    auto& bar = UiBox(World(), canvasObject, "bar", {10, 150}, {120, 16}, green);
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    // A list of 8 rows of 30 in a 100 x 90 viewport, scrolled half way.
    auto& list = UiBox(World(), canvasObject, "list", {200, 20}, {100, 90}, Color{1, 1, 1, 1});
    list.Object()->AddComponent<RectMask2D>();
    auto& scroll = list.Object()->AddComponent<ScrollRect>();
    auto& content = World().CreateObject("content");
    content.SetParent(list.Object());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    // Hung from the viewport's top edge, with its pivot there too, the content grows downwards.
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    contentRect.SetPivot({0.5f, 1});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    // Rows keep their own height of 30, from which the fitter makes the content 240 high.
    column.SetChildControlHeight(false);
    column.SetChildForceExpandHeight(false);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 8; ++i)
        UiBox(World(), content, "row", {}, {100, 30}, i % 2 ? Color{0.2f, 0.3f, 0.9f, 1} : Color{0.9f, 0.8f, 0.1f, 1});
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);
    // Lays the list out before it is scrolled: the range of 240 - 90 = 150 exists once the content
    // has its fitted height.
    _engine->Step();
    scroll.SetVerticalNormalizedPosition(0.5f);  // 75 of the 150 hidden: rows 2.5 to 5.5 show
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    for (int i = 0; i < 3; ++i) _engine->Step();

    const auto image = Screenshot();
    ASSERT_EQ(image.width, 640);
    const fs::path keep = fs::temp_directory_path() / "hearthmere-canvas.png";
    std::error_code ignored;
    fs::copy_file(_data.Path() / "shot.png", keep, fs::copy_options::overwrite_existing, ignored);
    // The list's viewport covers window y 140 to 320. Scrolled by 75, row i = 3 begins 90 - 75 =
    // 15 below its top and covers y 170 to 230; i = 4 follows down to 290. Row i = 2 would cover
    // 110 to 170, so y 130 shows the background only if the mask cuts it off.
    struct Probe {
        const char* what;
        int x, y;  // window pixels from the top left: reference pixels times two, y turned
        uint32_t colour;
    } probes[] = {
        {"the button, beside its label", 30, 330, Rgba(red)},
        {"the bar's filled half", 40, 44, Rgba(green)},
        {"the bar's empty half", 220, 44, Rgba(grey)},
        {"a row in the list (the fourth, blue)", 500, 200, Rgba(Color{0.2f, 0.3f, 0.9f, 1})},
        {"the list's next row (the fifth, yellow)", 500, 260, Rgba(Color{0.9f, 0.8f, 0.1f, 1})},
        {"outside the list's mask, where a row would be", 500, 130, Rgba(Color::FromBytes(49, 77, 121))},
    };
    for (const auto& p : probes)
        EXPECT_EQ(image.At(p.x, p.y), p.colour) << p.what << std::hex << ": 0x" << image.At(p.x, p.y);
    // The label's text is drawn in the button: some pixels there are not the button's red.
    int other = 0;
    // This block lies wholly inside the button, which covers window x 20 to 180 and y 280 to 340.
    for (int x = 40; x < 160; ++x)
        for (int y = 290; y < 340; ++y) other += image.At(x, y) != Rgba(red);
    EXPECT_GT(other, 20);

    testkit::ClickWindow(60, 320);  // the button
    _engine->Step();
    _engine->Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
