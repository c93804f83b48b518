#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlVideo.h"
#include "tests/support/PixelNear.h"
#include "tests/support/TempDir.h"

// These run in a real window: ctest starts them under xvfb-run.
namespace {

using engine::Color;
using engine::sdl::RendererMode;

class SdlSoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    }
    void TearDown() override { _engine.reset(); }

    // An engine in a 640×360 window of the renderer the mode picks (36 pixels
    // a unit): a red picture scaled down at the top left, and in the middle a
    // white one under a blue one drawn half transparent.
    void Open(RendererMode mode) {
        testing::internal::CaptureStderr();
        auto backends = testkit::OpenScreenshotBackends(640, 360, mode);
        _said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(backends);
        engine::EngineSettings settings;
        settings.backends = std::move(*backends);
        settings.dataDir = _data.Path();
        settings.fixedDeltaTime = 1.0f / 60.0f;
        _engine = std::make_unique<engine::Engine>(settings);
        engine::render::RenderSystem::Current();
        auto& world = _engine->GetWorld();
        world.CreateObject("camera").AddComponent<engine::Camera>().SetBackgroundColor(Color{0, 0, 0, 1});
        auto picture = [&](const char* name, int side, Color color, engine::Vector3 at, int order) -> engine::render::SpriteRenderer& {
            auto& sprite = world.CreateObject(name).AddComponent<engine::render::SpriteRenderer>();
            sprite.SetSprite(std::make_shared<engine::Sprite>(name, "png", engine::sdl::EncodePng(side, side, color)));
            sprite.SetSortingOrder(order);
            sprite.GetTransform().SetPosition(at);
            return sprite;
        };
        auto& crate = picture("crate", 50, Color{1, 0, 0, 1}, {-6, 3, 0}, 0).GetTransform();
        picture("cloth", 100, Color{1, 1, 1, 1}, {0, 0, 0}, 0);
        picture("glass", 100, Color{0, 0, 1, 1}, {0, 0, 0}, 1).SetColor(Color{1, 1, 1, 0.5f});
        // The crate moved a hair each frame, so that each is drawn (a frame that changes nothing is held).
        for (int i = 0; i < 3; ++i) {
            crate.SetPosition({-6 + (i % 2 ? 0.001f : 0.0f), 3, 0});
            _engine->Step();
        }
    }

    // The latest frame, 640 pixels wide.
    std::optional<engine::sdl::Image> Shot() {
        auto image = testkit::TakeScreenshot(_data.Path() / "shot.png");
        if (image && image->width != 640) image.reset();
        return image;
    }

    engine::sdl::SdlVideo* Video() { return dynamic_cast<engine::sdl::SdlVideo*>(&engine::render::RenderSystem::Current().Video()); }
    std::string RendererName() { return Video() ? Video()->RendererName() : ""; }

    std::unique_ptr<engine::Engine> _engine;
    std::string _said;
    testkit::TempDir _data;
};

// Asked for, SDL's software renderer draws the window: pictures scaled to
// their size on the screen and blended by their colour's alpha.
TEST_F(SdlSoftwareRendererTest, TheSoftwareRendererDrawsScaledAndBlendedPictures) {
    Open(RendererMode::Software);
    EXPECT_EQ(RendererName(), "software");
    EXPECT_NE(_said.find("Renderer: software (mode software: asked for)"), std::string::npos) << _said;
    const auto image = Shot();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testkit::Near(image->At(104, 72), Color{1, 0, 0, 1})) << "the red picture, 50 pixels drawn as 18";
    EXPECT_TRUE(testkit::Near(image->At(320, 180), Color{0.5f, 0.5f, 1, 1})) << "half blue over white";
    EXPECT_TRUE(testkit::Near(image->At(290, 180), Color{0, 0, 0, 1})) << "beside the pictures";
    EXPECT_TRUE(testkit::Near(image->At(600, 330), Color{0, 0, 0, 1}));
    // From the second frame on, each picture is drawn from its copy scaled once.
    ASSERT_TRUE(Video());
    EXPECT_EQ(Video()->ScaledCount(), 3u);
    EXPECT_EQ(Video()->ScaledPixels(), size_t{18 * 18 + 2 * 36 * 36});
}

// A virtual display's OpenGL draws on the processor (or there is none), so
// the window's own choice is the software renderer, said in the log.
TEST_F(SdlSoftwareRendererTest, UnderAVirtualDisplayTheAutomaticChoiceIsTheSoftwareRenderer) {
    Open(RendererMode::Auto);
    EXPECT_EQ(RendererName(), "software");
    EXPECT_NE(_said.find("Renderer: software (mode auto: "), std::string::npos) << _said;
    const auto image = Shot();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testkit::Near(image->At(320, 180), Color{0.5f, 0.5f, 1, 1}));
}

}  // namespace
