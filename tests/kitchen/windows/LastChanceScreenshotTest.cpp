#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"
#include "tests/kitchen/windows/KitchenWindowsFixture.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace kitchenwindowstest {
namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class LastChanceScreenshotTest : public KitchenWindowsFixture {
protected:
    void Configure(engine::EngineSettings& settings) const override {
        if (!std::getenv("DISPLAY")) return;
        engine::sdl::WindowSettings window;
        window.width = kWidth;
        window.height = kHeight;
        window.frameRateCap = 0;
        window.keepLastFrame = true;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        if (!backends) ADD_FAILURE() << error;
        else settings.backends = std::move(*backends);
        if (auto fonts = engine::sdl::OpenDejaVuSans(&error)) engine::text::Fonts::SetDefault(fonts);
    }
    void TearDown() override {
        KitchenWindowsFixture::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    // Pixels in a box (x, y from the bottom left) within `tolerance` of the colour.
    static int Count(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, engine::Color c,
                     int tolerance = 6) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
                const int rgb[3] = {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
                                    static_cast<int>((p >> 8) & 0xFF)};
                const float want[3] = {c.r, c.g, c.b};
                bool near = true;
                for (int i = 0; i < 3; ++i) near &= std::abs(rgb[i] - static_cast<int>(want[i] * 255 + 0.5f)) <= tolerance;
                n += near;
            }
        return n;
    }
};

TEST_F(LastChanceScreenshotTest, TheLastChanceCardShowsItsHeaderGoalRisksAndOffer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    BeginLevel(false);
    helper->TryShowLastChanceWindowByTime();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::LoseLastChanceWindow));
    Frame(60);

    const fs::path file = DataDir() / "last_chance.png";
    ASSERT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
    if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
        fs::copy_file(file, fs::path(keep) / "last_chance.png", fs::copy_options::overwrite_existing);
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto image = engine::sdl::DecodeRgba(bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, kWidth);
    const auto& pixels = image->pixels;

    // The card fills the middle; its red header band sits on top, the green offer low on it.
    EXPECT_GT(Count(pixels, 60, 150, 120, 250, {0.98f, 0.95f, 0.88f, 1}), 3000);
    EXPECT_GT(Count(pixels, 60, 262, 580, 286, {0.82f, 0.2f, 0.3f, 1}), 8000);
    EXPECT_GT(Count(pixels, 140, 100, 200, 130, {0.3f, 0.7f, 0.3f, 1}), 1200);
    // The life reminder of the risks.
    EXPECT_GT(Count(pixels, 80, 150, 560, 190, {0.95f, 0.85f, 0.6f, 1}), 2000);
    // The goal in the coin colour.
    EXPECT_GT(Count(pixels, 200, 190, 440, 225, {0xf9 / 255.0f, 0x43 / 255.0f, 0x6d / 255.0f, 1}, 40), 40);
}

}  // namespace
}  // namespace kitchenwindowstest
