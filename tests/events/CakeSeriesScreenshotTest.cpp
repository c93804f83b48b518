#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/Button.h"
#include "util/wrappers/ButtonWrapper.h"
#include "events/controller/CakeSeriesController.h"
#include "events/ui/CakeSeriesViews.h"
#include "tests/events/CakeSeriesTestHooks.h"
#include "tests/ui/MetaSceneFixture.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using namespace metatest;
using Dozered::Events::UI::CakeSeriesViewTypes;
using Dozered::Events::UI::CakeSeriesWindow;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
    int r, g, b;
};

class CakeSeriesScreenshotTest : public MetaSceneFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        CakeSeriesViewTypes::Register();
        MetaSceneFixture::SetUp();
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        MetaSceneFixture::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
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

    std::vector<uint32_t> Screenshot(const std::string& name) {
        const auto file = DataDir() / name;
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::sdl::DecodeRgba(bytes);
        EXPECT_TRUE(image && image->width == kWidth && image->height == kHeight);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // x, y from the bottom left.
    static Pixel At(const std::vector<uint32_t>& pixels, int x, int y) {
        const uint32_t p = pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
        return Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    static bool Near(Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
    }
    static std::string Text(Pixel p) {
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }
    // The centre of slice i of the window's bar (x 94..546, y 137..156).
    static int SliceX(int i) { return 94 + static_cast<int>(45.2 * (i + 0.5)); }

    std::vector<uint32_t> ShowWindow(const std::string& file) {
        CakeSeriesWindow::Open();
        EXPECT_TRUE(RunUntilWithin([&] { return TopType() == "CakeSeriesWindow" && Top()->IsVisible(); }));
        Step(60);
        return Screenshot(file);
    }
    Dozered::Core::Controller::CakeSeriesController& Cakes() {
        return GameState::Instance()->Require<::Dozered::Core::Controller::CakeSeriesController>();
    }
};

// The card spans x 51..589 and y 86..274: its berry title bar on top, the
// bonus badge, the description, ten slices of progress and the play button.
TEST_F(CakeSeriesScreenshotTest, TheWindowShowsTheCakesBakedAndTheBonusStillOff) {
    Cakes().CheatSetEventItemsCounter(4);
    const auto pixels = ShowWindow("cake_series_window.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(Near(At(pixels, 60, 265), 219, 77, 133)) << Text(At(pixels, 60, 265));    // title bar
    EXPECT_TRUE(Near(At(pixels, 60, 180), 252, 242, 224)) << Text(At(pixels, 60, 180));   // card
    // The bonus still off: the cake to come and its star in grey (their stand-ins here, as the test serves no pictures).
    EXPECT_TRUE(Near(At(pixels, 250, 215), 158, 153, 158)) << Text(At(pixels, 250, 215));
    EXPECT_TRUE(Near(At(pixels, 335, 200), 158, 153, 158)) << Text(At(pixels, 335, 200));
    for (int i = 0; i < 10; ++i) {
        const Pixel slice = At(pixels, SliceX(i), 146);
        if (i < 4) {
            EXPECT_TRUE(Near(slice, 250, 158, 189)) << i << ": " << Text(slice);
        } else {
            EXPECT_TRUE(Near(slice, 204, 189, 179)) << i << ": " << Text(slice);
        }
    }
    EXPECT_TRUE(Near(At(pixels, 220, 100), 77, 184, 77)) << Text(At(pixels, 220, 100));  // play button
    EXPECT_FALSE(Cakes().CanShowEventStartWindow());  // opening it counts as the start window shown
}

TEST_F(CakeSeriesScreenshotTest, WithTenCakesTheBadgeAndEverySliceTurnGold) {
    caketest::SetCakeSeriesMinLevel(*GameState::Instance(), 0);
    Cakes().CheatSetEventItemsCounter(10);
    const auto pixels = ShowWindow("cake_series_window_bonus.png");
    ASSERT_FALSE(pixels.empty());
    // The bonus on: the finished cake (its pink stand-in) and the gold star of the doubled items.
    EXPECT_TRUE(Near(At(pixels, 250, 215), 250, 158, 189)) << Text(At(pixels, 250, 215));
    EXPECT_TRUE(Near(At(pixels, 335, 200), 250, 199, 41)) << Text(At(pixels, 335, 200));
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Near(At(pixels, SliceX(i), 146), 250, 199, 41)) << i << ": " << Text(At(pixels, SliceX(i), 146));
}

// The hint note fades in over the card and fades out again before it goes:
// half-way through each fade the note is partly see-through.
TEST_F(CakeSeriesScreenshotTest, TheHintFadesInOverTheCardAndOutBeforeItGoes) {
    CakeSeriesWindow::Open();
    ASSERT_TRUE(RunUntilWithin([&] { return TopType() == "CakeSeriesWindow" && Top()->IsVisible(); }));
    Step(60);
    auto* window = dynamic_cast<CakeSeriesWindow*>(Top()->Window());
    ASSERT_NE(window, nullptr);
    auto* hint = window->HintView.Get();
    ASSERT_NE(hint, nullptr);
    auto* group = hint->Object()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(hint->Object()->ActiveSelf());

    window->HintButton->Button()->Click();
    Step(5);
    EXPECT_TRUE(hint->Object()->ActiveSelf());
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Step(60);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    const auto shown = Screenshot("cake_series_hint.png");
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Near(At(shown, 80, 180), 69, 46, 41)) << Text(At(shown, 80, 180));  // the dark note over the card

    hint->HideButtons.at(0)->Button()->Click();
    Step(5);
    EXPECT_TRUE(hint->Object()->ActiveSelf());
    EXPECT_LT(group->Alpha(), 1.0f);
    Step(60);
    EXPECT_FALSE(hint->Object()->ActiveSelf());
}

}  // namespace
