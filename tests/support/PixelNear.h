#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"

namespace testkit {

// A screenshot pixel (0xRRGGBBAA) within 3 of the colour on each of red, green and blue.
inline ::testing::AssertionResult Near(uint32_t got, engine::Color want) {
    auto channel = [](uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); };
    const int expected[3] = {static_cast<int>(want.r * 255 + 0.5f), static_cast<int>(want.g * 255 + 0.5f),
                             static_cast<int>(want.b * 255 + 0.5f)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(channel(got, 24 - 8 * i) - expected[i]) > 3)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", channel " << i << " wants " << std::dec
                                                 << expected[i];
    return ::testing::AssertionSuccess();
}

// The window's last frame saved to the file (and copied to $HM_KEEP_SCREENSHOT
// when set, to look at) and read back; none when it could not be saved or read.
inline std::optional<engine::sdl::Image> TakeScreenshot(const std::filesystem::path& file) {
    if (!engine::render::RenderSystem::Current().Video().SaveScreenshot(file)) return std::nullopt;
    if (const char* keep = std::getenv("HM_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return engine::sdl::DecodeRgba(bytes);
}

// A real window of that size, drawing as fast as it can and keeping its last
// frame, with the renderer the mode picks; none (a failure added) when it does not open.
inline std::optional<engine::Backends> OpenScreenshotBackends(int width, int height,
                                                              engine::sdl::RendererMode renderer = engine::sdl::RendererMode::Auto) {
    engine::sdl::WindowSettings window;
    window.width = width;
    window.height = height;
    window.frameRateCap = 0;
    window.keepLastFrame = true;
    window.renderer = renderer;
    std::string error;
    auto backends = engine::sdl::OpenWindow(window, &error);
    if (!backends) ADD_FAILURE() << error;
    return backends;
}

// Hands the engine such a window, with the bundled font as the default one.
inline void OpenScreenshotWindow(engine::EngineSettings& settings, int width, int height) {
    if (auto backends = OpenScreenshotBackends(width, height)) settings.backends = std::move(*backends);
    std::string error;
    if (auto fonts = engine::sdl::OpenDejaVuSans(&error)) engine::text::Fonts::SetDefault(fonts);
}

}  // namespace testkit
