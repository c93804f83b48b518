#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/text/Font.h"
#include "tests/economy/RewardsFixture.h"
#include "tests/support/PixelNear.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using namespace rewardstest;
using Dozered::Economy::UI::Rewards::RewardItemView;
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
// above it, the collect button below; the coin tile is the first of the two.
TEST_F(RewardWindowScreenshotTest, TheRewardWindowShowsItsTrayTitleRewardsAndCollectButton) {
    Queue(RewardsTrack::AllPurchases, {Coins(500), Info("KingsFeast", RewardItemType::Booster, 2)});
    auto shown = CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, {},
                                                               RewardsTrack::AllPurchases, std::nullopt);
    ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
    Seconds(2.5f);  // the tray opened, the items appeared
    const auto pixels = Screenshot("reward_window.png");
    ASSERT_FALSE(pixels.empty());
    auto* window = TopReward();
    const auto views = window->RewardHolder()->ActiveItems();
    ASSERT_EQ(views.size(), 2u);
    // The tray in its default colour.
    EXPECT_TRUE(testkit::Near(At(pixels, 0.25f, 0.34f), RewardWindow::TrayColors()[0]));
    // The collect button; the title's back shows only with a sprite of its own.
    EXPECT_TRUE(testkit::Near(At(pixels, 0.41f, 0.2f), {0.30f, 0.66f, 0.32f, 1}));
    EXPECT_FALSE(testkit::Near(At(pixels, 0.31f, 0.665f), {0.86f, 0.36f, 0.24f, 1}));
    // The coin tile left of the middle, the booster tile right of it, both over the tray.
    EXPECT_TRUE(testkit::Near(At(pixels, 0.452f, 0.528f), RewardItemView::ColorOf(*views[0]->RewardItemInfo)));
    EXPECT_TRUE(testkit::Near(At(pixels, 0.548f, 0.528f), RewardItemView::ColorOf(*views[1]->RewardItemInfo)));
    // Around the tray the meta screen is dimmed.
    EXPECT_LT(Brightness(At(pixels, 0.05f, 0.5f)), 3 * 160);

    ASSERT_TRUE(Collect());
    ASSERT_TRUE(WindowsGone());
}

}  // namespace
