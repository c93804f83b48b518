#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "tests/support/TempDir.h"
#include "ui/common/text/CurvedRichText.h"
#include "ui/texts/MultilayerText.h"

// These run in a real window: ctest starts them under xvfb-run.
namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
    int r, g, b;
};

class TextEffectsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        engine::sdl::WindowSettings window;
        window.width = kWidth;
        window.height = kHeight;
        window.frameRateCap = 0;
        window.keepLastFrame = true;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        ASSERT_TRUE(backends) << error;
        auto fonts = engine::sdl::OpenDejaVuSans(&error);
        ASSERT_TRUE(fonts) << error;
        engine::text::Fonts::SetDefault(fonts);
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        settings.dataDir = _data.Path();
        settings.backends = std::move(*backends);
        _engine = std::make_unique<engine::Engine>(settings);
    }
    void TearDown() override {
        _engine.reset();
        engine::text::Fonts::SetDefault(nullptr);
    }

    engine::ui::Text& MakeLabel(engine::GameObject& canvas, const char* name, const std::string& text, float y) {
        auto& object = _engine->GetWorld().CreateObject(name);
        object.SetParent(&canvas);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({600, 120});
        rect.SetAnchoredPosition({0, y});
        auto& label = object.AddComponent<engine::ui::Text>();
        label.SetText(text);
        label.SetColor(engine::Color::White());
        auto& s = label.Label().EditSettings();
        s.fontSize = 48;
        s.bold = true;
        s.hAlign = engine::render::HorizontalAlign::Center;
        s.vAlign = engine::render::VerticalAlign::Middle;
        s.wordWrap = false;
        return label;
    }

    std::vector<uint32_t> Screenshot(const fs::path& file) {
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::sdl::DecodeRgba(bytes);
        EXPECT_TRUE(image);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // Pixels in a box of the screen (x, y from the bottom left) that pass.
    template <typename Accept>
    static int Count(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, Accept accept) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
                n += accept(Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
                                  static_cast<int>((p >> 8) & 0xFF)});
            }
        return n;
    }

    testkit::TempDir _data;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(TextEffectsWindowTest, ACurvedTitleArchesAndALayeredTextShowsItsShadowOutlinesAndGradient) {
    auto& camera = _engine->GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetBackgroundColor(engine::Color::FromBytes(40, 44, 52));
    auto& canvas = _engine->GetWorld().CreateObject("canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    // The title's middle sits at y 260 of the screen before it bends.
    auto& title = MakeLabel(canvas, "title", "GRAND OPENING", 80);
    title.Object()->AddComponent<Dozered::Common::UI::Text::CurvedRichText>();
    auto& combo = MakeLabel(canvas, "combo", "COMBO x5!", -90);
    auto& layers = combo.Object()->AddComponent<QF::Utils::MultilayerTexts::MultilayerText>();
    layers.Reset();
    layers.TextRightSideOffset = 10;
    for (int i = 0; i < 4; ++i) _engine->Step();

    const fs::path file = _data.Path() / "text_effects.png";
    const auto pixels = Screenshot(file);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
    if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
        fs::copy_file(file, fs::path(keep) / "text_effects.png", fs::copy_options::overwrite_existing);

    const auto white = [](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    // The title's middle rose by about 70 above its line; its ends stayed on it.
    EXPECT_GT(Count(pixels, 280, 300, 360, 350, white), 50);
    EXPECT_EQ(Count(pixels, 280, 235, 360, 285, white), 0);
    EXPECT_GT(Count(pixels, 20, 235, 120, 285, white), 50);
    // The layered text: the gold gradient face in front, the orange and dark outlines behind.
    const auto gold = [](Pixel p) { return p.r > 230 && p.g > 140 && p.g < 225 && p.b < 60; };
    const auto orange = [](Pixel p) { return p.r > 170 && p.g > 40 && p.g < 90 && p.b < 30; };
    EXPECT_GT(Count(pixels, 120, 40, 520, 140, gold), 200);
    EXPECT_GT(Count(pixels, 120, 40, 520, 140, orange), 20);
    EXPECT_EQ(Count(pixels, 0, 0, kWidth, 30, gold), 0);
}

}  // namespace
