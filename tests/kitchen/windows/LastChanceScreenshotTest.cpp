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
#include "kitchen/windows/grade/DifficultyGradeLook.h"
#include "kitchen/windows/loss/LossEarningsWindow.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "tests/kitchen/windows/BuiltInTexts.h"
#include "tests/ui/BuiltInArt.h"
#include "content/controller/TemplatesController.h"
#include "tests/kitchen/windows/KitchenWindowsFixture.h"
#include "tests/support/PixelNear.h"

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
    // The window's frame now, as its pixels (copied to HM_SCREENSHOT_DIR when set, to look at).
    std::vector<uint32_t> Shot(const std::string& name) {
        const auto image = testkit::TakeScreenshot(DataDir() / name);
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
            fs::copy_file(DataDir() / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        if (!image || image->width != kWidth) {
            ADD_FAILURE() << "no screenshot of " << kWidth << " pixels' width";
            return {};
        }
        return image->pixels;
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

// A super-hard level's last chance names its grade in the grade's purple between the goal and the risks.
TEST_F(LastChanceScreenshotTest, ASuperHardLevelsLastChanceNamesItsGrade) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    const BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    BeginLevel(false);
    const auto level = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::KitchenLevelManager>(false);
    ASSERT_TRUE(level && level->CurrentLevelInfo());
    level->CurrentLevelInfo()->DifficultyGrade = Dozered::Common::DifficultyGrade::SuperHard;
    helper->TryShowLastChanceWindowByTime();
    ASSERT_TRUE(Opens(KitchenWindowsHelper::LoseLastChanceWindow));
    Frame(60);
    const auto pixels = Shot("last_chance_super_hard.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(Count(pixels, 60, 180, 580, 210, Dozered::Kitchen::Windows::DifficultyGradeLook::SuperHardCaptionColour, 30), 40);
}

// The kept coins stand beside their coin; the recommended booster shows its drawn icon.
TEST_F(LastChanceScreenshotTest, TheKeptCoinsShowTheirCoinAndTheRecommendationItsBooster) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    const BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    BeginLevel(false);
    // The common windows' pictures the build drew, as the game has them by the end of a level.
    const auto sprites = layouttest::BuiltInArt(fs::path(HM_BUILTIN_ART_DIR) / "common_windows");
    ASSERT_FALSE(sprites.empty()) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
    State().Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(sprites);
    auto reward = std::make_shared<Config::RewardItemInfo>("Coins", Config::RewardItemType::Currency, 25);
    auto flow = helper->TryShowLossEarningsWindow(reward, 0);
    ASSERT_TRUE(Opens(KitchenWindowsHelper::LossEarningsWindow));
    Frame(60);
    auto pixels = Shot("loss_earnings.png");
    ASSERT_FALSE(pixels.empty());
    // The gold coin left of the number.
    EXPECT_GT(Count(pixels, 220, 180, 280, 225, {0xff / 255.0f, 0xc5 / 255.0f, 0x3d / 255.0f, 1}, 20), 300);
    CloseTop();

    Dozered::Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow<Dozered::Kitchen::Windows::PostLevelBoosterRecommendationWindow>(
        [](Dozered::Kitchen::Windows::PostLevelBoosterRecommendationWindow& window) {
            window.InitForBooster(BoosterType::KitchenKnight);
            window.Controller()->Show();
        });
    ASSERT_TRUE(Opens("PostLevelBoosterRecommendationWindow"));
    Frame(60);
    pixels = Shot("booster_recommendation.png");
    ASSERT_FALSE(pixels.empty());
    // The knight's purple round icon at the card's top left.
    EXPECT_GT(Count(pixels, 100, 180, 200, 248, {0x7a / 255.0f, 0x4f / 255.0f, 0xb8 / 255.0f, 1}, 20), 800);
}

}  // namespace
}  // namespace kitchenwindowstest
