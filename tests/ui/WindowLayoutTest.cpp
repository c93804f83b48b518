#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "engine/bundles/Asset.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/text/Font.h"
#include "tests/kitchen/windows/BuiltInTexts.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/BuiltInArt.h"
#include "tests/ui/LayoutFaults.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/WindowContentSetup.h"
#include "ui/windows/WindowManagerInitializer.h"

// Every window of the built-in window bundles, opened through the window manager as the
// game opens it and laid out on a landscape screen, read in English: its captions are
// high enough to read at 1280 x 720, and no text of it lies over another text or over a
// picture, nor is cut short, at 1280 x 720 and at 800 x 720.
namespace {

// With HM_SCREENSHOT_DIR set and a display there, the windows are drawn in a 1280 x 720
// window and each one's picture is kept in that folder, to be looked at.
const char* ScreenshotDir() { return std::getenv("DISPLAY") ? std::getenv("HM_SCREENSHOT_DIR") : nullptr; }

class WindowLayoutTest : public metatest::MetaSceneFixture {
protected:
    // The common windows' pictures the build drew, cached as the windows' bundle caches them.
    void SetUp() override {
        MetaSceneFixture::SetUp();
        const auto sprites = layouttest::BuiltInArt(std::filesystem::path(HM_BUILTIN_ART_DIR) / "common_windows");
        ASSERT_FALSE(sprites.empty()) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(sprites);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (ScreenshotDir()) testkit::OpenScreenshotWindow(settings, 1280, 720);
    }
    void TearDown() override {
        if (ScreenshotDir()) engine::text::Fonts::SetDefault(nullptr);
        MetaSceneFixture::TearDown();
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    }

    // Each fault of the window shown on top, one line each.
    std::vector<std::string> Faults(bool checkHeights) {
        return layouttest::Faults(*Top()->Window()->Object(), TopType(), checkHeights);
    }
};

TEST_F(WindowLayoutTest, EveryWindowReadsAndNothingOfItOverlapsAtTwoScreenSizes) {
    const kitchenwindowstest::BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    std::vector<std::string> faults;
    struct Size {
        int width, height;
        bool heights;
    };
    const char* keep = ScreenshotDir();
    if (keep) GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    for (const Size size : {Size{1280, 720, true}, Size{800, 720, false}}) {
        if (keep && size.width != 1280) break;  // the window keeps its own size
        engine::Screen::SetResolution(size.width, size.height);
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        Step(2);
        const auto setup = Dozered::Common::UI::WindowManagerInitializer::CreateSetup();
        for (const auto& type : setup->Order()) {
            if (type.Name == "WindowBackground" || type.Name == "BlockingForeground") continue;
            Windows().ShowWindow(type);
            if (!RunUntilWithin([&] { return TopType() == type.Name && Top()->IsVisible(); }, 30)) {
                faults.push_back(type.Name + " did not show");
                continue;
            }
            Step(60);  // past its show animation
            if (keep)
                engine::render::RenderSystem::Current().Video().SaveScreenshot(std::filesystem::path(keep) /
                                                                              ("layout_" + type.Name + ".png"));
            for (auto& fault : Faults(size.heights))
                faults.push_back(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + fault);
            while (Top()) CloseTop();
        }
    }
    std::string all;
    for (const auto& fault : faults) all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
