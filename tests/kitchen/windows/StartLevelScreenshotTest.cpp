#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>

#include "engine/bundles/AssetBundle.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/title/OrlaneViews.h"
#include "foundation/events/EventManager.h"
#include "kitchen/windows/boosters/BoosterLayout.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/look/KitchenWindowTypes.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "tests/ui/BuiltInWindowBundles.h"
#include "tests/ui/BuiltInWindowManager.h"
#include "tests/ui/ScreenshotWindow.h"
#include "ui/common/PlainBubble.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowManagerInitializer.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace startscreenshottest {
namespace {

using namespace Dozered::Common::UI;
namespace W = Dozered::Kitchen::Windows;
using screenshottest::Pixel;

class StartLevelScreenshotTest : public screenshottest::ScreenshotWindowTest {
protected:
    // The start-level window opened by its type from the built-in bundle, set up from the meta screen.
    W::StartLevelWindow* OpenStart() {
        auto& world = _engine->GetWorld();
        world.CreateObject("Main Camera").AddComponent<engine::Camera>();
        W::KitchenWindowTypes::Register();
        _windows = windowtest::UseBuiltInWindowManager(_data.Path(), {"common_windows"}).manager;
        auto background = _windows->PreloadBackground();
        for (int i = 0; i < 10 && background.IsPending(); ++i) _engine->Step();
        W::StartLevelWindow* start = nullptr;
        _windows->ShowWindow(WindowType::Of<W::StartLevelWindow>(), TypedInit<W::StartLevelWindow>([&](W::StartLevelWindow& window) {
                                 start = &window;
                                 window.Controller()->Show();
                                 window.SetupFromRoom();
                             }));
        // The window's bundle loads on the workers: frames are stepped until it
        // shows (however fast a frame goes), then its opening plays out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!start && std::chrono::steady_clock::now() < deadline) _engine->Step();
        for (int i = 0; i < 90; ++i) _engine->Step();
        return start;
    }
    void TearDown() override {
        WindowController::UseWindowManager({});
        _windows.reset();
        QF::Events::EventManager::Instance().ClearEventHandlers();
        engine::AssetBundle::UnloadAllAssetBundles();
        ScreenshotWindowTest::TearDown();
    }
    std::shared_ptr<WindowManager> _windows;
};

bool Near(Pixel p, int r, int g, int b) { return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3; }

// The start-level window opened by its type from the built-in bundle: the card,
// its booster row with the second booster selected, and the play button.
TEST_F(StartLevelScreenshotTest, TheStartWindowShowsItsBoosterRowAndPlayButton) {
    W::StartLevelWindow* start = OpenStart();
    ASSERT_TRUE(start);
    ASSERT_TRUE(start->Controller()->IsVisible());
    ASSERT_EQ(start->Boosters->BoosterButtons.size(), 3u);
    start->Boosters->BoosterButtons[1]->SetSelected(true);
    for (int i = 0; i < 3; ++i) _engine->Step();

    const auto pixels = Screenshot("start_level_window.png");
    ASSERT_FALSE(pixels.empty());
    // The card (0.93, 0.88, 0.78) beside the row, the three slots' edges: off, on, off.
    EXPECT_TRUE(Near(At(pixels, 140, 100), 237, 224, 199));
    const int slotEdges[] = {174, 282, 390};
    const bool on[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        const Pixel p = At(pixels, slotEdges[i], 153);
        if (on[i])
            EXPECT_TRUE(Near(p, 64, 204, 89)) << i << ": " << p.r << "," << p.g << "," << p.b;
        else
            EXPECT_TRUE(Near(p, 89, 89, 102)) << i << ": " << p.r << "," << p.g << "," << p.b;
    }
    // The play button (0.3, 0.7, 0.25) at the bottom of the card, lettered in its middle.
    EXPECT_TRUE(Near(At(pixels, 235, 45), 77, 179, 64));
    const int lettered = Count(pixels, 230, 45, 410, 80, [](Pixel p) { return !Near(p, 77, 179, 64); });
    EXPECT_GT(lettered, 50);
}

// A hard level's looks, as its grade sets them: under the goals, the caption row
// with its glow (the glow's stand-in here, as the test serves no pictures), where
// a normal level shows the bare card.
TEST_F(StartLevelScreenshotTest, AHardLevelsLooksShowUnderTheGoals) {
    W::StartLevelWindow* start = OpenStart();
    ASSERT_TRUE(start && start->DifficultyText);
    const auto offCard = [](Pixel p) { return !Near(p, 237, 224, 199); };
    const auto before = Screenshot("start_level_window_normal.png");
    ASSERT_FALSE(before.empty());
    const int x0 = 150, x1 = 350, y0 = 195, y1 = 214;
    EXPECT_EQ(Count(before, x0, y0, x1, y1, offCard), 0) << "a normal level shows no grade";
    start->DifficultyGradeViews->Setup(Dozered::Common::DifficultyGrade::Hard);
    start->DifficultyText->SetActive(true);
    for (int i = 0; i < 3; ++i) _engine->Step();
    const auto pixels = Screenshot("start_level_window_hard.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(Count(pixels, x0, y0, x1, y1, offCard), 1500);
    // Set up for a normal level again (the view switch hides the row), its looks go.
    start->DifficultyGradeViews->Setup(Dozered::Common::DifficultyGrade::Normal);
    start->DifficultyText->SetActive(false);
    for (int i = 0; i < 3; ++i) _engine->Step();
    const auto again = Screenshot("start_level_window_normal_again.png");
    EXPECT_EQ(Count(again, x0, y0, x1, y1, offCard), 0);
}

// The prestige block beside the round's header and trophies: the cascade
// event's bonus, a plus sign and the tournament's bonus, in ink on the card.
TEST_F(StartLevelScreenshotTest, ThePrestigeBlockShowsBothEventsBonuses) {
    W::StartLevelWindow* start = OpenStart();
    ASSERT_TRUE(start && start->PrestigeBlockRoot && start->EventView && start->PlusSign && start->TournamentItem &&
                start->TournamentCounterText);
    const auto offCard = [](Pixel p) { return !Near(p, 237, 224, 199); };
    const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*start->PrestigeBlockRoot->GetComponent<engine::RectTransform>());
    const int x0 = static_cast<int>(box.x), x1 = static_cast<int>(box.x + box.width);
    const int y0 = static_cast<int>(box.y), y1 = static_cast<int>(box.y + box.height);
    ASSERT_GT(x1 - x0, 40);
    const int half = x0 + (x1 - x0) / 2;
    const auto before = Screenshot("start_level_window_no_prestige.png");
    ASSERT_FALSE(before.empty());
    const int bareRight = Count(before, half, y0, x1, y1, offCard);

    start->PrestigeBlockRoot->SetActive(true);
    start->EventView->Object()->SetActive(true);
    start->EventView->Init("");  // no cascade art in the test: its picture stays off
    start->EventView->EventItemMultiplierText->SetText("+25%");
    start->PlusSign->SetActive(true);
    start->TournamentItem->Object()->Parent()->SetActive(true);
    start->TournamentItem->Object()->SetActive(false);  // no tournament art in the test
    start->TournamentCounterText->SetText("+25%");
    for (int i = 0; i < 3; ++i) _engine->Step();
    const auto pixels = Screenshot("start_level_window_prestige.png");
    ASSERT_FALSE(pixels.empty());
    // The bonuses are drawn in the block's right half, where the card was bare.
    EXPECT_GT(Count(pixels, half, y0, x1, y1, offCard), bareRight + 30);
    // No blank white square stands in for a missing picture.
    EXPECT_EQ(Count(pixels, x0, y0, x1, y1, [](Pixel p) { return p.r > 250 && p.g > 250 && p.b > 250; }), 0);
}

// The first-try block of a hard level with both events running: the coins, then
// each event's multiplier in its own place, none over another, each lettered.
TEST_F(StartLevelScreenshotTest, TheFirstTryBlockHoldsBothEventsMultipliersBesideTheCoins) {
    W::StartLevelWindow* start = OpenStart();
    ASSERT_TRUE(start && start->FirstTryView);
    auto& view = *start->FirstTryView.Get();
    ASSERT_TRUE(view.CoinsRewardText && view.CascadeEventContainer && view.CascadeEventMultiplierText && view.CascadeEventIcon &&
                view.TournamentContainer && view.TournamentMultiplierText && view.TournamentIcon);
    view.Object()->SetActive(true);
    view.CoinsRewardText->SetText("+150");
    const auto rect = [](engine::GameObject& object) {
        return engine::ui::CanvasSystem::ScreenRect(*object.GetComponent<engine::RectTransform>());
    };
    const auto cascadeBox = rect(*view.CascadeEventContainer), tournamentBox = rect(*view.TournamentContainer);
    for (int i = 0; i < 3; ++i) _engine->Step();
    const auto bare = Screenshot("start_level_window_first_try_no_events.png");
    ASSERT_FALSE(bare.empty());
    const auto ink = [](Pixel p) { return p.r < 110 && p.g < 90 && p.b < 80; };
    const auto inkIn = [&](const std::vector<uint32_t>& pixels, const engine::Rect& box) {
        return Count(pixels, static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.x + box.width),
                     static_cast<int>(box.y + box.height), ink);
    };
    EXPECT_EQ(inkIn(bare, cascadeBox), 0) << "no event runs: its place stays empty";
    EXPECT_EQ(inkIn(bare, tournamentBox), 0);

    view.CascadeEventContainer->SetActive(true);
    view.CascadeEventMultiplierText->SetText("x2");
    view.CascadeEventIcon->Object()->SetActive(false);  // no event art in the test
    view.TournamentContainer->SetActive(true);
    view.TournamentMultiplierText->SetText("x2");
    view.TournamentIcon->Object()->SetActive(false);
    for (int i = 0; i < 3; ++i) _engine->Step();
    const auto pixels = Screenshot("start_level_window_first_try_events.png");
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(inkIn(pixels, cascadeBox), 10) << "the cascade event's multiplier";
    EXPECT_GT(inkIn(pixels, tournamentBox), 10) << "the tournament's multiplier";
    // Inside the block, clear of the coins' amount and of each other.
    const auto block = rect(*view.Object()), coins = rect(*view.CoinsRewardText->Object());
    const auto inside = [&](const engine::Rect& box) {
        return box.x >= block.x - 1 && box.x + box.width <= block.x + block.width + 1 && box.width > 10;
    };
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) { return a.x + a.width <= b.x + 1 || b.x + b.width <= a.x + 1; };
    EXPECT_TRUE(inside(cascadeBox) && inside(tournamentBox));
    EXPECT_TRUE(apart(coins, cascadeBox) && apart(coins, tournamentBox) && apart(cascadeBox, tournamentBox));
}

// The special-mode bar's caption reads at the window's size: white letters outlined in ink, standing
// over half the bar's height, over its yellow fill and its dark track alike.
TEST_F(StartLevelScreenshotTest, TheSpecialModeBarsCaptionIsLargeAndOutlined) {
    W::StartLevelWindow* start = OpenStart();
    ASSERT_TRUE(start && start->OrlaneProgressBar);
    auto& bar = *start->OrlaneProgressBar.Get();
    ASSERT_TRUE(bar.LocaleTextDynamic && bar.CanvasGroup && bar.Progress);
    bar.LocaleTextDynamic->SetText("Choose all boosters");
    bar.CanvasGroup->SetAlpha(1);
    bar.GetTransform().SetLocalScale({1, 1, 1});
    bar.Progress->SetValue(0.5f);
    for (int i = 0; i < 3; ++i) _engine->Step();
    const auto pixels = Screenshot("start_level_window_orlane_bar.png");
    ASSERT_FALSE(pixels.empty());
    const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*bar.Object()->GetComponent<engine::RectTransform>());
    const int x0 = static_cast<int>(box.x), x1 = static_cast<int>(box.x + box.width);
    const int y0 = static_cast<int>(box.y), y1 = static_cast<int>(box.y + box.height);
    ASSERT_GT(y1 - y0, 8);
    const auto white = [](Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    const auto ink = [](Pixel p) { return Near(p, 69, 46, 41) || (p.r < 90 && p.g < 70 && p.b < 60); };
    // The rows the letters' white stands in, and the letters' outline round them.
    int rows = 0;
    for (int y = y0; y < y1; ++y) rows += Count(pixels, x0, y, x1, y + 1, white) > 0 ? 1 : 0;
    EXPECT_GE(rows * 2, y1 - y0) << "the caption stands " << rows << " of the bar's " << (y1 - y0) << " rows";
    EXPECT_GT(Count(pixels, x0, y0, x1, y1, ink), 40) << "no outline round the letters";
}

// In the special mode the header carries its info button; a tap opens the bubble that tells what
// the mode gives, on its light panel under the band.
TEST_F(StartLevelScreenshotTest, TheSpecialModesHeaderOpensItsDescriptionBubble) {
    W::StartLevelWindow* start = OpenStart();
    ASSERT_TRUE(start && start->OrlaneView);
    auto& view = *start->OrlaneView.Get();
    ASSERT_TRUE(view.OpenDescriptionButton && view.Bubble);
    view.Refresh(true);
    for (int i = 0; i < 120; ++i) _engine->Step();  // the header fades in after its delay
    view.OpenDescriptionButton->Button()->Click();
    for (int i = 0; i < 30; ++i) _engine->Step();
    const auto pixels = Screenshot("start_level_window_orlane_info.png");
    ASSERT_FALSE(pixels.empty());
    const auto rectOf = [](engine::GameObject& object) {
        return engine::ui::CanvasSystem::ScreenRect(*object.GetComponent<engine::RectTransform>());
    };
    const auto count = [&](const engine::Rect& box, auto test) {
        return Count(pixels, static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.x + box.width),
                     static_cast<int>(box.y + box.height), test);
    };
    const engine::Rect button = rectOf(*view.OpenDescriptionButton->Object());
    const engine::Rect bubble = rectOf(*view.Bubble->Object());
    ASSERT_GT(button.width, 8);
    ASSERT_GT(bubble.width, 8);
    const auto blue = [](Pixel p) { return p.b > p.r + 40 && p.b > 120; };
    const auto cream = [](Pixel p) { return p.r > 230 && p.g > 225 && p.b > 200 && p.b < 235; };
    EXPECT_GT(count(button, blue) * 4, static_cast<int>(button.width * button.height)) << "no info button on the header";
    EXPECT_GT(count(bubble, cream) * 3, static_cast<int>(bubble.width * bubble.height)) << "the bubble did not open";
}

}  // namespace
}  // namespace startscreenshottest
