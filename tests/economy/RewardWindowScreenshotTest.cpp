#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Font.h"
#include "tests/economy/RewardsFixture.h"
#include "tests/support/PixelNear.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using namespace rewardstest;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The meta screen in English, with the reward pictures the rewards controller loads at its start.
class RewardWindowScreenshotTest : public EnglishRewardsFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        servesRewardPictures = true;
        EnglishRewardsFixture::SetUp();
        ASSERT_TRUE(RewardPicturesLoaded()) << "the rewards controller did not load the built-in reward pictures";
    }
    void TearDown() override {
        _shown.reset();
        if (!std::getenv("DISPLAY")) return;
        EnglishRewardsFixture::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (std::getenv("DISPLAY")) testkit::OpenScreenshotWindow(settings, kWidth, kHeight);
    }
    // The window's pixels now, saved as `name` (and copied to $HM_SCREENSHOT_DIR when set).
    std::vector<uint32_t> Screenshot(const std::string& name) {
        auto image = testkit::TakeScreenshot(DataDir() / name);
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"))
            std::filesystem::copy_file(DataDir() / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(image && image->width == kWidth && image->height == kHeight);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // The pixel at fractions of the screen from the bottom left.
    static uint32_t At(const std::vector<uint32_t>& pixels, float fx, float fy) {
        const int x = static_cast<int>(fx * kWidth), y = static_cast<int>(fy * kHeight);
        return pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
    }
    // The pixel inside the item's picture: its middle, above the count along the bottom.
    static uint32_t InPicture(const std::vector<uint32_t>& pixels, const Dozered::Economy::UI::Rewards::BaseRewardItemView& view,
                              float up = 0.6f) {
        const auto* rect = view.Object()->GetComponent<engine::RectTransform>();
        const engine::Rect box = rect ? engine::ui::CanvasSystem::ScreenRect(*rect) : engine::Rect{};
        return At(pixels, (box.x + box.width / 2) / kWidth, (box.y + box.height * up) / kHeight);
    }
    static int Brightness(uint32_t p) { return static_cast<int>((p >> 24) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF)); }
    // The reward window over these items, its tray open and its items out, as the screenshot `name`.
    std::vector<uint32_t> ShowItems(Dozered::Core::Config::RewardItemInfoList items, const std::string& name) {
        Queue(RewardsTrack::AllPurchases, std::move(items));
        _shown.emplace(CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, {},
                                                                     RewardsTrack::AllPurchases, std::nullopt));
        if (!RunUntil([&] { return TopReward() && Top()->IsVisible(); })) return {};
        Seconds(2.5f);
        return Screenshot(name);
    }
    std::optional<engine::Task<void>> _shown;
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
    // Left the gold coin pile, in the middle the red lives badge, right the booster's purple icon,
    // each sampled where its view stands.
    const auto channels = [](uint32_t p) {
        return std::array<int, 3>{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
                                  static_cast<int>((p >> 8) & 0xFF)};
    };
    // The pile has pale highlights: one of the points up its middle is plain gold.
    bool gold = false;
    for (float up : {0.45f, 0.5f, 0.55f, 0.6f, 0.65f}) {
        const auto coin = channels(InPicture(pixels, *views[0], up));
        gold = gold || (coin[0] > 200 && coin[1] > 140 && coin[2] < 110);
    }
    EXPECT_TRUE(gold) << "no gold coin pile on the left";
    const auto lives = channels(InPicture(pixels, *views[1]));
    EXPECT_GT(lives[0], 150);
    EXPECT_LT(lives[1], 100);
    const auto booster = channels(InPicture(pixels, *views[2], 0.45f));
    EXPECT_GT(booster[2], 150);
    EXPECT_LT(booster[1], 120);
    EXPECT_GT(booster[0], booster[1]);
    // Around the tray the meta screen is dimmed.
    EXPECT_LT(Brightness(At(pixels, 0.05f, 0.5f)), 3 * 160);

    ASSERT_TRUE(Collect());
    ASSERT_TRUE(WindowsGone());
}

// Each item comes out of the tray with a burst of sparks: caught while the last
// item's burst spreads, its sparks over the bare tray stand out from the tray.
TEST_F(RewardWindowScreenshotTest, EachItemComesOutOfTheTrayWithABurstOfSparks) {
    Queue(RewardsTrack::AllPurchases, {Info("KitchenKnight", RewardItemType::Booster, 2), Coins(500)});
    auto shown = CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, {},
                                                               RewardsTrack::AllPurchases, std::nullopt);
    ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
    auto* window = TopReward();
    const auto views = window->RewardHolder()->ActiveItems();
    ASSERT_EQ(views.size(), 2u);
    engine::anim::ParticleSystem* burst = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* particles : window->RewardItemParticles())
            if (particles->Object()->Parent() == views[1]->Object() && particles->IsPlaying() && particles->Time() > 0.15f)
                burst = particles;
        return burst != nullptr;
    }));
    const auto pixels = Screenshot("reward_window_burst.png");
    ASSERT_FALSE(pixels.empty());
    const auto inside = [](const engine::Rect& box, float x, float y) {
        return x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height;
    };
    int overTray = 0, standOut = 0;
    for (const auto& spark : burst->Object()->Children()) {
        const auto* rect = spark->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
        const float x = box.x + box.width / 2, y = box.y + box.height / 2;
        bool overItem = false;
        for (auto* item : views)
            overItem = overItem || inside(engine::ui::CanvasSystem::ScreenRect(*item->Object()->GetComponent<engine::RectTransform>()), x, y);
        if (overItem || x < 0.22f * kWidth || x > 0.78f * kWidth || y < 0.32f * kHeight || y > 0.62f * kHeight) continue;
        ++overTray;
        const uint32_t p = At(pixels, x / kWidth, y / kHeight);
        if (!testkit::Near(p, RewardWindow::TrayColors()[0])) ++standOut;
    }
    ASSERT_GT(overTray, 0) << "no spark over the bare tray";
    EXPECT_EQ(standOut, overTray);
    ASSERT_TRUE(Collect());
    ASSERT_TRUE(WindowsGone());
}

// A prestige reward's amount is written in the prestige currency's purple, the
// coins' amount in white: somewhere in each count's strip a letter shows its colour.
TEST_F(RewardWindowScreenshotTest, APrestigeRewardWritesItsAmountInItsOwnColour) {
    const auto pixels = ShowItems({Info("Prestige", RewardItemType::Currency, 40), Coins(500)}, "reward_window_prestige.png");
    ASSERT_FALSE(pixels.empty());
    const auto views = TopReward()->RewardHolder()->ActiveItems();
    ASSERT_EQ(views.size(), 2u);
    // Scans the count strip along the bottom quarter of a view.
    const auto countShows = [&](const Dozered::Economy::UI::Rewards::BaseRewardItemView& view, auto&& test) {
        const auto* rect = view.Object()->GetComponent<engine::RectTransform>();
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
        for (float fx = 0.1f; fx < 0.9f; fx += 0.01f)
            for (float fy = 0.02f; fy < 0.26f; fy += 0.01f)
                if (test(At(pixels, (box.x + box.width * fx) / kWidth, (box.y + box.height * fy) / kHeight))) return true;
        return false;
    };
    const auto purple = [](uint32_t p) {
        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>((p >> 8) & 0xFF);
        return b > 170 && r < 160 && g < 110 && r > g + 20;
    };
    const auto white = [](uint32_t p) { return (p >> 24) > 245 && ((p >> 16) & 0xFF) > 245 && ((p >> 8) & 0xFF) > 245; };
    const bool prestigeFirst = views[0]->RewardItemInfo()->Name == "Prestige";
    const auto& prestige = *views[prestigeFirst ? 0 : 1];
    const auto& coins = *views[prestigeFirst ? 1 : 0];
    EXPECT_TRUE(countShows(prestige, purple)) << "no purple amount under the prestige reward";
    EXPECT_FALSE(countShows(prestige, white)) << "a white amount under the prestige reward";
    EXPECT_TRUE(countShows(coins, white)) << "no white amount under the coins";
    ASSERT_TRUE(Collect());
    ASSERT_TRUE(WindowsGone());
}

// The dig's start pickaxes and the sponsor chest's extra time show their drawings, outlined as every
// picture of the game is, and no caption of their kind over them (the caption names only a stand-in).
TEST_F(RewardWindowScreenshotTest, ThePickaxesAndTheExtraTimeShowTheirDrawings) {
    const auto pixels = ShowItems({Info("", RewardItemType::ArcheologyPickaxe, 10), Info("AdditionalTime", RewardItemType::Booster, 1)},
                                  "reward_window_pickaxes_time.png");
    ASSERT_FALSE(pixels.empty());
    const auto views = TopReward()->RewardHolder()->ActiveItems();
    ASSERT_EQ(views.size(), 2u);
    const auto channels = [](uint32_t p) {
        return std::array<int, 3>{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
                                  static_cast<int>((p >> 8) & 0xFF)};
    };
    // The outline's dark brown (0x4a3426), and the extra time's blue disc (0x4aa3df).
    const auto outline = [&](uint32_t p) {
        const auto c = channels(p);
        return std::abs(c[0] - 0x4a) < 24 && std::abs(c[1] - 0x34) < 24 && std::abs(c[2] - 0x26) < 24;
    };
    const auto blue = [&](uint32_t p) {
        const auto c = channels(p);
        return c[2] > 180 && c[0] < 120 && c[1] > 130;
    };
    const auto inPicture = [&](const Dozered::Economy::UI::Rewards::BaseRewardItemView& view, auto&& test) {
        const auto* rect = view.Object()->GetComponent<engine::RectTransform>();
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
        int count = 0;
        for (float fx = 0.15f; fx < 0.85f; fx += 0.02f)
            for (float fy = 0.3f; fy < 0.95f; fy += 0.02f)
                count += test(At(pixels, (box.x + box.width * fx) / kWidth, (box.y + box.height * fy) / kHeight)) ? 1 : 0;
        return count;
    };
    for (auto* view : views) {
        auto* item = dynamic_cast<Dozered::Economy::UI::Rewards::RewardItemView*>(view);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->KindLabel->GetText().empty()) << item->KindLabel->GetText();
        EXPECT_GT(inPicture(*view, outline), 10) << "no outlined drawing for " << static_cast<int>(item->RewardItemInfo()->Type);
    }
    const bool pickaxeFirst = views[0]->RewardItemInfo()->Type == RewardItemType::ArcheologyPickaxe;
    EXPECT_GT(inPicture(*views[pickaxeFirst ? 1 : 0], blue), 40) << "the extra time's clock disc is missing";
    ASSERT_TRUE(Collect());
    ASSERT_TRUE(WindowsGone());
}

}  // namespace
