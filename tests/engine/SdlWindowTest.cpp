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
#include "engine/sdl/SdlPlatform.h"
#include "tests/support/TempDir.h"

// These run in a real window: ctest starts them under xvfb-run.
namespace {

namespace fs = std::filesystem;
using engine::Color;

uint32_t Rgba(Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | 0xFF;
}

class Clicks : public engine::Component, public engine::input::PointerHandler {
public:
    int count = 0;
    void OnPointerClick(const engine::input::PointerEventData&) override { ++count; }
};

void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        engine::sdl::WindowSettings window;
        window.width = 640;
        window.height = 360;
        window.frameRateCap = 0;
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
    engine::sdl::Image Screenshot() {
        const fs::path file = _data.Path() / "shot.png";
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::sdl::DecodeRgba(bytes);
        EXPECT_TRUE(image);
        return image ? *image : engine::sdl::Image{};
    }

    testkit::TempDir _data;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(SdlWindowTest, TheWindowShowsSpritesStandInsAndFillBarsWhereTheCameraPutsThem) {
    auto& camera = World().CreateObject("camera").AddComponent<engine::Camera>();  // 36 pixels a unit
    auto& oven = World().CreateObject("Oven").AddComponent<engine::render::SpriteRenderer>();
    oven.SetSize({4, 2});
    auto& crate = World().CreateObject("crate").AddComponent<engine::render::SpriteRenderer>();
    crate.SetSprite(std::make_shared<engine::Sprite>("crate", "png", engine::sdl::EncodePng(50, 50, Color{1, 0, 0, 1})));
    crate.GetTransform().SetPosition({-6, 3, 0});
    auto& bar = World().CreateObject("bar").AddComponent<engine::render::QuadRenderer>();
    bar.SetSize({4, 1});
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

    Click(270, 160);  // on the stand-in (window pixels from the top left)
    _engine->Step();
    EXPECT_EQ(clicks.count, 1);
    Click(20, 20);  // on nothing
    _engine->Step();
    EXPECT_EQ(clicks.count, 1);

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

}  // namespace
