// The tournament window in a real window: ctest starts it under xvfb-run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/services/CdnBundledResourcesProvider.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/ui/EventProgressAnimators.h"
#include "engine/ui/text/Font.h"
#include "events/ui/TournamentViews.h"
#include "tests/economy/EnglishTranslations.h"
#include "tests/events/EventArtFolder.h"
#include "tests/events/TournamentViewsFixture.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/BuiltInWindowBundles.h"

namespace {

using namespace Dozered::Events::UI;
using Dozered::Core::Controller::TournamentController;
using tournamenttest::TournamentViewsTest;

constexpr int kShotWidth = 640;
constexpr int kShotHeight = 360;

class TournamentScreenshotTest : public TournamentViewsTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        TournamentViewsTest::SetUp();
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        TournamentViewsTest::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (std::getenv("DISPLAY")) testkit::OpenScreenshotWindow(settings, kShotWidth, kShotHeight);
    }
    std::vector<uint32_t> Screenshot(const std::string& name) {
        auto image = testkit::TakeScreenshot(DataDir() / name);
        if (const char* keep = std::getenv("HM_SCREENSHOT_DIR"); keep && image)
            std::filesystem::copy_file(DataDir() / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(image && image->width == kShotWidth && image->height == kShotHeight);
        return image ? image->pixels : std::vector<uint32_t>{};
    }
    // The tournament's own bundle, packed from its built-in source with the pictures the
    // build drew, under the test's view id, and held as the tournament's art.
    std::unique_ptr<QF::Scripts::Bundles::CdnBundledResourcesProvider> LoadOwnBundle() {
        namespace fs = std::filesystem;
        const fs::path source = eventarttest::BuiltInEventArt(DataDir() / "tournament_art", "tournament_event_combo",
                                                              "TournamentEvents", "combo", "combo_view");
        fs::create_directories(DataDir() / "packed");
        if (!fs::exists(source / "window_header.png")) {
            ADD_FAILURE() << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
            return nullptr;
        }
        auto bundles = std::make_shared<windowtest::BuiltInBundles>(DataDir() / "packed");
        bundles->ServeFolder(source, "tournament_event_combo_view");
        auto provider = std::make_unique<QF::Scripts::Bundles::CdnBundledResourcesProvider>(
            QF::Scripts::Bundles::CdnBundledResourcesProviderExternalSettings{
                bundles, TournamentController::BundleNameFormat, [](auto&&...) {}, [](auto&&...) {}});
        auto request = provider->LoadAssetSetupResourcesExtendedAsync("combo_view");
        if (!RunUntil([&] { return request.LoadTask().IsCompleted(); }) || !provider->HasAssetSetupResources("combo_view")) {
            ADD_FAILURE() << "the tournament's bundle did not load";
            return nullptr;
        }
        resources->provider = provider.get();
        const auto art = Tournament().GetCurrentEventResources();
        if (!art || !art->EventWindowHeader) {
            ADD_FAILURE() << "the bundle holds no window header";
            return nullptr;
        }
        return provider;
    }
    // The pixel at x, y from the bottom left.
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
        return pixels.at(static_cast<size_t>(kShotHeight - 1 - y) * kShotWidth + x);
    }
    // Pixels of that colour down the board's column at x, between its bottom and top edges.
    static int CountDown(const std::vector<uint32_t>& pixels, int x, engine::Color c) {
        int count = 0;
        for (int y = 34; y < 290; ++y) count += testkit::Near(At(pixels, x, y), c) ? 1 : 0;
        return count;
    }
};

// The card spans x 38..602 and y 22..338: the purple title bar on top, the
// time, bar and grand prize at the left, the board at the right.
TEST_F(TournamentScreenshotTest, TheWindowShowsTheBoardWithThePlayersRowAmongTheBotsOnceJoined) {
    Items(12);
    Tick();
    ASSERT_TRUE(Tournament().BotsGenerated());
    Tournament().SetWindowWasShown(true);
    ASSERT_NE(OpenWindow(), nullptr);
    Step(60);
    const auto pixels = Screenshot("tournament_window.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(testkit::Near(At(pixels, 100, 326), TournamentLook::Header));
    EXPECT_TRUE(testkit::Near(At(pixels, 45, 200), TournamentLook::Card));
    const int boardX = 319;  // between a row's place badge and its name
    EXPECT_GT(CountDown(pixels, boardX, TournamentLook::BotRow), 100);
    EXPECT_GT(CountDown(pixels, boardX, TournamentLook::PlayerRow), 8);
    EXPECT_EQ(CountDown(pixels, boardX, TournamentLook::Lock), 0);
}

// The tournament's own bundle, packed from its built-in source with the pictures the
// build drew, under the test's view id: the window's header is its drawing, not the plain band.
TEST_F(TournamentScreenshotTest, TheWindowDrawsTheTournamentsPicturesFromItsBundle) {
    const auto provider = LoadOwnBundle();
    ASSERT_NE(provider, nullptr);

    Tournament().SetWindowWasShown(true);
    ASSERT_NE(OpenWindow(), nullptr);
    Step(60);
    const auto pixels = Screenshot("tournament_window_art.png");
    resources->provider = nullptr;
    ASSERT_FALSE(pixels.empty());
    // The header's light top stripe and the gold diamond at its left end.
    EXPECT_TRUE(testkit::Near(At(pixels, 200, 331), engine::Color::FromBytes(0x9b, 0x78, 0xd1)));
    EXPECT_FALSE(testkit::Near(At(pixels, 200, 331), TournamentLook::Header));
    EXPECT_TRUE(testkit::Near(At(pixels, 64, 319), engine::Color::FromBytes(0xff, 0xd2, 0x3f)));
}

// A view of one picture of the tournament's art shows it from its start, and
// leaves its image empty and off when it goes.
TEST_F(TournamentScreenshotTest, AnArtViewShowsItsPictureAndLeavesItsImageEmptyWhenItGoes) {
    const auto provider = LoadOwnBundle();
    ASSERT_NE(provider, nullptr);
    auto& canvas = GetWorld().CreateObject("Canvas");
    auto& image = canvas.AddComponent<engine::ui::Image>();
    auto& holder = GetWorld().CreateObject("Art");
    auto& view = holder.AddComponent<TournamentResourceView>();
    view.Image = image.HandleAs<engine::ui::Image>();
    view.Resource = "EventWindowHeader";
    Step(2);
    EXPECT_EQ(image.GetSprite(), Tournament().GetCurrentEventResources()->EventWindowHeader);
    EXPECT_TRUE(image.Enabled());
    GetWorld().Destroy(holder);
    Step(2);
    EXPECT_EQ(image.GetSprite(), nullptr);
    EXPECT_FALSE(image.Enabled());
    resources->provider = nullptr;
}

// After the end the gifts counted and the complete text both show, one above the other.
TEST_F(TournamentScreenshotTest, AfterTheEndTheGiftsCountedStandAboveTheCompleteText) {
    Items(12);
    Tick();
    Tournament().SetWindowWasShown(true);
    EndByTime();
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Step(60);
    const auto pixels = Screenshot("tournament_window_ended.png");
    ASSERT_FALSE(pixels.empty());
    auto* gifts = window->GiftsCounter.Get();
    auto* complete = window->EventCompleteText.Get();
    ASSERT_TRUE(gifts && complete);
    ASSERT_TRUE(gifts->IsActiveAndEnabled() && complete->IsActiveAndEnabled());
    const engine::Rect giftsBox = engine::ui::CanvasSystem::ScreenRect(*gifts->Object()->GetComponent<engine::RectTransform>());
    const engine::Rect completeBox =
        engine::ui::CanvasSystem::ScreenRect(*complete->Object()->GetComponent<engine::RectTransform>());
    EXPECT_LE(completeBox.y + completeBox.height, giftsBox.y + 0.5f) << "the complete text under the counter";
    // Some of the counter's dark ink is drawn in its box.
    int ink = 0;
    for (int x = static_cast<int>(giftsBox.x); x < static_cast<int>(giftsBox.x + giftsBox.width); ++x)
        for (int y = static_cast<int>(giftsBox.y); y < static_cast<int>(giftsBox.y + giftsBox.height); ++y)
            ink += testkit::Near(At(pixels, x, y), TournamentLook::Card) ? 0 : 1;
    EXPECT_GT(ink, 20);
}

TEST_F(TournamentScreenshotTest, BeforeJoiningTheBoardIsLockedAway) {
    Tournament().SetWindowWasShown(true);
    ASSERT_NE(OpenWindow(), nullptr);
    Step(60);
    const auto pixels = Screenshot("tournament_window_locked.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(CountDown(pixels, 319, TournamentLook::BotRow), 0);
    EXPECT_GT(CountDown(pixels, 319, TournamentLook::Lock), 100);
    EXPECT_TRUE(testkit::Near(At(pixels, 433, 160), TournamentLook::Gold));  // the padlock
}

// The window with the game's English texts, as the player reads it.
class TournamentHintScreenshotTest : public TournamentScreenshotTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        economytest::EnglishTranslations::Reset();
        TournamentScreenshotTest::SetUp();
        translations.Load();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        TournamentScreenshotTest::TearDown();
        economytest::EnglishTranslations::Reset();
    }
    economytest::EnglishTranslations translations;
};

// The bar's hint is written on it in white: the items the entry stage still needs.
TEST_F(TournamentHintScreenshotTest, TheBarSaysHowManyItemsTheStageStillNeeds) {
    Items(3);
    Tournament().SetWindowWasShown(true);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Step(60);
    auto* bar = dynamic_cast<TournamentProgressBarAnimator*>(window->EventProgressView.Get()->Animator.Get());
    ASSERT_NE(bar, nullptr);
    auto* label = bar->StageRewardHintText->Object()->GetComponent<engine::ui::Text>();
    ASSERT_EQ(label->GetText(), "7 to go");
    const auto pixels = Screenshot("tournament_window_hint.png");
    ASSERT_FALSE(pixels.empty());
    const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*label->Object()->GetComponent<engine::RectTransform>());
    int white = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x)
            if (x >= 0 && y >= 0 && x < kShotWidth && y < kShotHeight) {
                // Light in every channel: the letters, never the bar's brown back or orange fill.
                const uint32_t p = At(pixels, x, y);
                const uint32_t darkest = std::min({p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF});
                white += darkest > 170 ? 1 : 0;
            }
    EXPECT_GT(white, 10) << "no white text on the bar";
}

// The rules open on a card of their own over the window: its face, and the three combos that score,
// each on its light panel with the combo's picture (its stand-in here, as the test serves no pictures)
// over its caption.
TEST_F(TournamentHintScreenshotTest, TheRulesShowTheThreeCombosOnTheirPanels) {
    Tournament().SetWindowWasShown(true);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Step(30);
    window->HintView->Show();
    Step(30);
    const auto pixels = Screenshot("tournament_window_rules.png");
    ASSERT_FALSE(pixels.empty());
    ASSERT_EQ(window->HintView->ComboTexts.size(), 3u);
    const char* captions[] = {"Combo x3", "Combo x9", "Combo x10"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(window->HintView->ComboTexts[i]->GetText(), captions[i]);
    // The rules' card spans x 94..546 and y 60..287 of the window; its face under the rule's line.
    EXPECT_TRUE(testkit::Near(At(pixels, 110, 215), TournamentLook::Card));
    for (int i = 0; i < 3; ++i) {
        // Panel i spans x 121 + 136 i .. 248 + 136 i and y 114..196; its picture stands in its upper part.
        const int left = 121 + 136 * i;
        EXPECT_TRUE(testkit::Near(At(pixels, left + 12, 122), {1, 1, 1, 1})) << i;
        int picture = 0;
        for (int y = 150; y < 190; ++y)
            for (int x = left + 30; x < left + 100; ++x) picture += testkit::Near(At(pixels, x, y), TournamentLook::Header) ? 1 : 0;
        EXPECT_GT(picture, 400) << i;
    }
}

}  // namespace
