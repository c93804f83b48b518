#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"
#include "tests/support/TempDir.h"

namespace screenshottest {

namespace fs = std::filesystem;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
    int r, g, b;
};

// An engine in a real 640 x 360 window with DejaVu Sans as the default font
// (ctest starts these tests under xvfb-run), and its screenshots' pixels.
class ScreenshotWindowTest : public ::testing::Test {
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

    // The window's pixels now, saved as `name` (and copied to $HM_SCREENSHOT_DIR when set).
    std::vector<uint32_t> Screenshot(const std::string& name) {
        const fs::path file = _data.Path() / name;
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::sdl::DecodeRgba(bytes);
        EXPECT_TRUE(image);
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
            fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // The pixel at x, y from the bottom left.
    static Pixel At(const std::vector<uint32_t>& pixels, int x, int y) {
        const uint32_t p = pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
        return Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    // Pixels in a box of the screen (x, y from the bottom left) that pass.
    template <typename Accept>
    static int Count(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, Accept accept) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += accept(At(pixels, x, y));
        return n;
    }

    testkit::TempDir _data;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace screenshottest
