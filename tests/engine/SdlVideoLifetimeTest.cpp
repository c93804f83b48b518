#include <SDL2/SDL.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "tests/support/PixelNear.h"
#include "tests/support/TempDir.h"

// These run in a real window: ctest starts them under xvfb-run.
namespace {

namespace fs = std::filesystem;
using engine::Color;

class SdlVideoLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    }

    // An engine in a window of its own, with a red picture at the top left and
    // a stand-in (a labelled rectangle) in the middle.
    std::unique_ptr<engine::Engine> OpenEngine() {
        auto backends = testkit::OpenScreenshotBackends(640, 360);
        if (!backends) return nullptr;
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        settings.dataDir = _data.Path();
        settings.backends = std::move(*backends);
        auto made = std::make_unique<engine::Engine>(settings);
        engine::render::RenderSystem::Current();
        auto& world = made->GetWorld();
        world.CreateObject("camera").AddComponent<engine::Camera>();  // 36 pixels a unit
        auto& crate = world.CreateObject("crate").AddComponent<engine::render::SpriteRenderer>();
        crate.SetSprite(std::make_shared<engine::Sprite>("crate", "png", engine::sdl::EncodePng(50, 50, Color{1, 0, 0, 1})));
        crate.GetTransform().SetPosition({-6, 3, 0});
        world.CreateObject("Oven").AddComponent<engine::render::SpriteRenderer>().SetSize({4, 2});
        return made;
    }

    // The pixel from the top left of the latest presented frame.
    std::optional<uint32_t> PixelAt(int x, int y) {
        const auto image = testkit::TakeScreenshot(_data.Path() / "shot.png");
        if (!image || x >= image->width || y >= image->height) return std::nullopt;
        return image->At(x, y);
    }

    testkit::TempDir _data;
};

// A window's video torn down with its engine and made again draws as the first
// did, also when something else in the process started and shut down SDL in
// between (as the benchmarks' bare-SDL sides do).
TEST_F(SdlVideoLifetimeTest, AWindowMadeAgainAfterTheFirstWentDrawsItsPictures) {
    for (int round = 0; round < 3; ++round) {
        auto running = OpenEngine();
        ASSERT_TRUE(running) << round;
        for (int i = 0; i < 3; ++i) running->Step();
        const auto red = PixelAt(104, 72);
        ASSERT_TRUE(red) << round;
        EXPECT_EQ(*red, 0xFF0000FFu) << "round " << round;
        running.reset();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window closes with its engine, round " << round;
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Quit();
    }
}

// The labels' face comes from fontconfig alone: where fontconfig knows no
// DejaVu Sans, the labels say so and the window still draws its pictures.
TEST_F(SdlVideoLifetimeTest, TheLabelsFaceIsTheOneFontconfigFinds) {
    const fs::path empty = _data.Path() / "no-fonts";
    fs::create_directories(empty);
    const fs::path config = _data.Path() / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << empty.string() << "</dir><cachedir>"
                          << (_data.Path() / "font-cache").string() << "</cachedir></fontconfig>\n";
    const char* before = std::getenv("FONTCONFIG_FILE");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("FONTCONFIG_FILE", config.string().c_str(), 1);
    ASSERT_TRUE(FcInitReinitialize());
    EXPECT_TRUE(engine::sdl::DejaVuSansFile(false).empty());

    testing::internal::CaptureStderr();
    auto running = OpenEngine();
    if (running)
        for (int i = 0; i < 3; ++i) running->Step();
    const std::string said = testing::internal::GetCapturedStderr();
    const auto red = running ? PixelAt(104, 72) : std::nullopt;
    running.reset();
    if (saved) setenv("FONTCONFIG_FILE", saved->c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
    ASSERT_TRUE(FcInitReinitialize());

    EXPECT_NE(said.find("fontconfig finds no DejaVu Sans for the labels"), std::string::npos) << said;
    ASSERT_TRUE(red);
    EXPECT_EQ(*red, 0xFF0000FFu);
    EXPECT_FALSE(engine::sdl::DejaVuSansFile(false).empty()) << "fontconfig is as it was";
}

}  // namespace
