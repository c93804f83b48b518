#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/ui/text/Font.h"
#include "tests/economy/RewardsFixture.h"
#include "tests/support/PixelNear.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using namespace rewardstest;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class RewardWindowScreenshotTest : public RewardsFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        RewardsFixture::SetUp();
        OpenMeta();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        RewardsFixture::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (std::getenv("DISPLAY")) testkit::OpenScreenshotWindow(settings, kWidth, kHeight);
    }
    std::vector<uint32_t> Screenshot(const std::string& name) {
        auto image = testkit::TakeScreenshot(DataDir() / name);
        EXPECT_TRUE(image && image->width == kWidth && image->height == kHeight);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // The pixel at fractions of the screen from the bottom left.
    static uint32_t At(const std::vector<uint32_t>& pixels, float fx, float fy) {
        const int x = static_cast<int>(fx * kWidth), y = static_cast<int>(fy * kHeight);
        return pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
    }
    static int Brightness(uint32_t p) { return static_cast<int>((p >> 24) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF)); }
};

// The tray spans x 0.2..0.8 and y 0.3..0.64 of the screen, the title sits
// above it, the collect button below; the items stand side by side, coins first.
TEST_F(RewardWindowScreenshotTest, TheRewardWindowShowsCoinsLivesAndABoosterWithTheirPictures) {
    Queue(RewardsTrack::AllPurchases,
          {Info("KitchenKnight", RewardItemType::Booster, 2), Info("", RewardItemType::Energy, 3), Coins(500)});
    auto shown = CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, {},
                                                               RewardsTrack::AllPurchases, std::nullopt);
    ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
    Seconds(2.5f);  // the tray opened, the items appeared
    const auto pixels = Screenshot("reward_window.png");
    ASSERT_FALSE(pixels.empty());
    auto* window = TopReward();
    const auto views = window->RewardHolder()->ActiveItems();
    ASSERT_EQ(views.size(), 3u);
    // The tray in its default colour.
    EXPECT_TRUE(testkit::Near(At(pixels, 0.25f, 0.34f), RewardWindow::TrayColors()[0]));
    // The collect button.
    EXPECT_TRUE(testkit::Near(At(pixels, 0.41f, 0.2f), {0.30f, 0.66f, 0.32f, 1}));
    // Left the gold coin pile, in the middle the red lives badge, right the booster's green badge.
    const auto channels = [](uint32_t p) {
        return std::array<int, 3>{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
                                  static_cast<int>((p >> 8) & 0xFF)};
    };
    const auto coin = channels(At(pixels, 0.404f, 0.52f));
    EXPECT_GT(coin[0], 200);
    EXPECT_GT(coin[1], 140);
    EXPECT_LT(coin[2], 110);
    const auto lives = channels(At(pixels, 0.5f, 0.56f));
    EXPECT_GT(lives[0], 150);
    EXPECT_LT(lives[1], 100);
    const auto booster = channels(At(pixels, 0.596f, 0.56f));
    EXPECT_GT(booster[1], 150);
    EXPECT_LT(booster[0], 150);
    EXPECT_LT(booster[2], 120);
    // Around the tray the meta screen is dimmed.
    EXPECT_LT(Brightness(At(pixels, 0.05f, 0.5f)), 3 * 160);

    ASSERT_TRUE(Collect());
    ASSERT_TRUE(WindowsGone());
}

}  // namespace
