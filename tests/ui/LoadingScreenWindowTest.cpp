/*
 * Runs the boot and loading screens in a real window and checks them by the colours found in
 * screenshots, besides one plain test of the logo's pivot. A scene is registered and loaded by
 * name, frames are stepped so that it is built and drawn, then pixels are read at points or
 * counted in rectangles. Load progress is fed in as events, so the views must be initialised
 * before one is fired. Pixel rows count from the bottom of the window.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/events/SceneEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "foundation/events/EventManager.h"
#include "tests/support/Translations.h"
#include "tests/ui/ScreenshotWindow.h"
#include "ui/views/LoadingProgressView.h"
#include "ui/views/loading/DownloadingProgressBar.h"
#include "ui/views/loading/KitchenDownloadView.h"
#include "ui/views/loading/LoadingAdviceSwapper.h"
#include "ui/views/loading/LoadingScreenLook.h"
#include "ui/views/loading/LogoPositionAdapter.h"
#include "util/localization/LocalizationSystem.h"

namespace {

using namespace screenshottest;
using Dozered::Common::LoadingScreenLook;
using Dozered::Common::LogoPositionAdapter;

TEST(LogoPositionAdapterTest, TheLogoStandsAboveItsAnchorOnWideScreensAndHangsBelowItOnNarrowOnes) {
    // The limit is an aspect of 0.6, which still counts as wide: 0.6 gives 0.05 and 0.59 gives 1.
    // An aspect of 0 counts as narrow.
    const struct {
        float aspect;
        float pivotY;
    } cases[] = {{16.0f / 9.0f, 0.05f}, {0.6f, 0.05f}, {0.59f, 1.0f}, {1080.0f / 1920.0f, 1.0f}, {0.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(LogoPositionAdapter::PivotYFor(c.aspect), c.pivotY) << c.aspect;
}

bool Near(Pixel p, engine::Color c, int tolerance = 6) {
    // The colour's 0 to 1 channel is scaled to 0 to 255 and rounded by the added half, then
    // compared within the tolerance. Alpha is not compared.
    const auto close = [tolerance](int a, float b) { return std::abs(a - static_cast<int>(b * 255 + 0.5f)) <= tolerance; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

// These run in a real window: ctest starts them under xvfb-run.
class LoadingScreenWindowTest : public ScreenshotWindowTest {
protected:
    void SetUp() override {
        ScreenshotWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function alone, so it has to be
        // checked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        testkit::UseTranslations({{"Windows.LoadingWindow.Advices.Advice_0", "Serve food before it burns!"},
                                  {"Windows.LoadingWindow.Megabytes", "MB"},
                                  {"Windows.LoadingWindow.Kilobytes", "KB"}});
    }
    void TearDown() override {
        // The translations and event handlers live in singletons that outlast the test, so they
        // are dropped before the window is torn down.
        QF::Localization::LocalizationSystem::RecreateInstance();
        QF::Events::EventManager::Instance().ClearEventHandlers();
        ScreenshotWindowTest::TearDown();
    }
    void Load(const std::string& name, engine::SceneManager::Builder builder) {
        _engine->Scenes().Register(name, std::move(builder));
        _engine->Scenes().LoadSceneAsync(name);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) _engine->Step();
    }
    static int Matching(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, engine::Color colour) {
        return Count(pixels, x0, y0, x1, y1, [colour](Pixel p) { return Near(p, colour); });
    }
};

TEST_F(LoadingScreenWindowTest, TheBootShowsTheLogoFromItsFirstFrames) {
    Load("EntryPoint", [](engine::Scene& scene) { LoadingScreenLook::BuildEntryScreen(scene); });
    Step(3);
    const auto pixels = Screenshot("entry_screen.png");
    ASSERT_FALSE(pixels.empty());
    // No black frame: the corners are the hearth's background.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{kWidth - 3, kHeight - 3}})
        EXPECT_TRUE(Near(At(pixels, x, y), LoadingScreenLook::BackgroundColor)) << x << "," << y;
    // On a wide window the logo stands above the middle: the fire and the name there, nothing below.
    EXPECT_GT(Matching(pixels, 0, kHeight / 2, kWidth, kHeight, LoadingScreenLook::FlameColor), 500);
    EXPECT_GT(Matching(pixels, 0, kHeight / 2, kWidth, kHeight, LoadingScreenLook::TitleColor), 500);
    // The strip of 20 rows just under the middle is left out, so a flame edge there does not fail
    // the test.
    EXPECT_EQ(Matching(pixels, 0, 0, kWidth, kHeight / 2 - 20, LoadingScreenLook::FlameColor), 0);
}

TEST_F(LoadingScreenWindowTest, TheLoadingScreenFollowsTheLoadAndShowsTheDownloadOnlyWhileBundlesDownload) {
    LoadingScreenLook::LoadingScreen screen;
    // The builder fills the local screen through the reference when the scene is built, so its
    // handles are of use only after the frames stepped below.
    Load("Loading", [&screen](engine::Scene& scene) { screen = LoadingScreenLook::BuildLoadingScreen(scene, nullptr); });
    Step(2);
    auto* progress = screen.progress.Get();
    ASSERT_NE(progress, nullptr);
    progress->Init();
    // The bar runs 760 of 1280 reference pixels wide, 70 above the bottom: x 130..510, y 27..43 here.
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(0, 0.5f, 0));
    // The bar is given 120 frames to move to its new value. At half it ends near x = 130 + 380 / 2
    // = 320, so x 200 is filled and x 470 is still track.
    Step(120);
    EXPECT_NEAR(progress->Progress(), 0.5f, 0.06f);
    auto pixels = Screenshot("loading_half.png");
    ASSERT_FALSE(pixels.empty());
    const int barY = 35;
    EXPECT_TRUE(Near(At(pixels, 200, barY), LoadingScreenLook::FlameColor));
    EXPECT_TRUE(Near(At(pixels, 470, barY), LoadingScreenLook::TrackColor));
    // The advice shows once its first delay has passed.
    EXPECT_EQ(screen.advice.Get()->AllAdvices().size(), 1u);
    // The wider tolerance of 40 also counts letter pixels that are blended with what lies behind
    // them.
    EXPECT_GT(Count(pixels, 100, 55, 540, 80, [](Pixel p) { return Near(p, LoadingScreenLook::TitleColor, 40); }), 50);
    // No download panel until bundles download.
    EXPECT_EQ(Matching(pixels, 130, 90, 510, 130, LoadingScreenLook::ButtonColor), 0);

    screen.download.Get()->Init(45'000'000);
    Step(2);
    pixels = Screenshot("loading_download.png");
    EXPECT_GT(Matching(pixels, 130, 90, 510, 130, LoadingScreenLook::ButtonColor), 500);

    // Complete: the bar fills, and the panel goes once the bundles are in.
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(1.0f, 1.0f, 45'000'000));
    Step(2);
    pixels = Screenshot("loading_done.png");
    // x 500 is reached once the bar is (500 - 130) / 380, or about 97 percent, full.
    EXPECT_TRUE(Near(At(pixels, 500, barY), LoadingScreenLook::FlameColor));
    EXPECT_EQ(Matching(pixels, 130, 90, 510, 130, LoadingScreenLook::ButtonColor), 0);
}

}  // namespace
