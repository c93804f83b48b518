#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"

namespace viewstest {

// A fixture of the kitchen drawn in a real 640 × 360 window with the default
// font; skipped without a display (the window tests run under xvfb-run).
template <class Base>
class Windowed : public Base {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        std::string error;
        fonts = engine::sdl::OpenDejaVuSans(&error);
        ASSERT_TRUE(fonts) << error;
        engine::text::Fonts::SetDefault(fonts);
        Base::SetUp();
    }
    void TearDown() override {
        if (!fonts) return;
        Base::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        engine::sdl::WindowSettings window;
        window.width = 640;
        window.height = 360;
        window.frameRateCap = 0;
        window.keepLastFrame = true;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        if (backends) settings.backends = std::move(*backends);
    }

    decltype(engine::sdl::OpenDejaVuSans(nullptr)) fonts;
};

}  // namespace viewstest
