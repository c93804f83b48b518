/*
 * Checks the meta scene's shell: which page is selected, how wide the bottom bar's tabs are and
 * how the pager slides between the main and the upgrades page. The manager and the width function
 * are called directly, without a scene. The scene tests open one through the fixture, which
 * records each MetaScreenShown event, then click tabs and let time pass before they look. A click
 * selects at once, but a page counts as shown when its slide has ended, so the waits between click
 * and check are part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/controller/DefsController.h"
#include "meta/scene/MetaScreenShown.h"
#include "core/events/MetaEvents.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "meta/scene/BaseMetaScreen.h"
#include "meta/scene/MetaBottomBar.h"
#include "meta/manager/MetaScreenManager.h"
#include "meta/scene/MetaScreenScroller.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "util/wrappers/ButtonWrapper.h"
#include "progress/controller/ProgressController.h"
#include "meta/ui/upgrades/UpgradeViews.h"
#include "meta/upgrades/MetaArtBundles.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/meta/MetaScreenFixture.h"
#include "util/controller/LocaleController.h"

namespace metatest {
namespace {

using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Dozered::Manager::MetaScreenManager;
using Dozered::Meta::BaseMetaScreen;
using Dozered::Meta::MetaBottomBar;
using Dozered::Meta::MetaBottomBarButton;
using Dozered::Meta::MetaScreenSelected;
using Dozered::Meta::MetaScreenType;
using Dozered::Meta::RewardsFlowSuspension;
using QF::Events::EventManager;

TEST(MetaScreenManagerTest, SelectingFiresOnlyForAnotherPage) {
    MetaScreenManager screens;
    std::vector<std::pair<MetaScreenType, MetaScreenType>> fired;
    // The lambda holds a reference to fired, so fired has to be alive whenever the manager raises
    // the event.
    screens.OnMetaScreenSelected.Subscribe(&fired, QF::Events::Action<MetaScreenSelected>([&](const MetaScreenSelected& e) {
        fired.emplace_back(e.PreviousMetaScreenType, e.NewMetaScreenType);
    }));
    EXPECT_TRUE(screens.IsOnMainMetaScreen());
    // Main is selected from the start. Selecting it again changes nothing and must raise no event.
    screens.SelectMetaScreen(MetaScreenType::Main);
    EXPECT_TRUE(fired.empty());
    screens.SelectMetaScreen(MetaScreenType::Upgrades);
    ASSERT_EQ(fired.size(), 1u);
    // The event carries the page that is left first and the page that is entered second.
    EXPECT_EQ(fired[0], std::make_pair(MetaScreenType::Main, MetaScreenType::Upgrades));
    EXPECT_FALSE(screens.IsOnMainMetaScreen());
    // The lock test is static: it answers from the type alone and needs no manager with a
    // selection.
    for (auto type : {MetaScreenType::Leaderboards, MetaScreenType::Collections, MetaScreenType::Teams})
        EXPECT_TRUE(MetaScreenManager::IsMetaScreenLocked(type));
    EXPECT_FALSE(MetaScreenManager::IsMetaScreenLocked(MetaScreenType::Main));
    EXPECT_FALSE(MetaScreenManager::IsMetaScreenLocked(MetaScreenType::Upgrades));
}

// Each tab gets its relative share of the bar, rounded up to a whole number, and the last gets
// what is left, so that the widths add up to the bar exactly. In the first case the shares sum to
// 5.5 and one share of 1000 is 181.8: the tabs get 273 (from 272.7), then 182 three times, and the
// last 1000 - 819 = 181.
TEST(MetaBottomBarTest, TabWidthsAreWholeAndTheLastTakesTheRest) {
    struct Case {
        float bar;
        std::vector<float> relative;
        std::vector<float> widths;
    } cases[] = {
        {1000, {1.5f, 1, 1, 1, 1}, {273, 182, 182, 182, 181}},
        {1280, {1, 1, 1.5f, 1, 1}, {233, 233, 350, 233, 231}},
        {300, {1}, {300}},
    };
    // The second case tells rounding up from rounding to the nearest: 1.5 shares of 1280 / 5.5 are
    // 349.1 and give 350, which leaves 1280 - 1049 = 231 for the last tab. A lone tab is also the
    // last one and takes the whole bar. The floats can be compared exactly because the widths are
    // whole numbers.
    for (const auto& c : cases) EXPECT_EQ(MetaBottomBar::TabWidths(c.bar, c.relative), c.widths) << c.bar;
}

// Adds a record of the shown pages and short ways to a tab and to the pager's position. The record
// grows through the whole test, so a test of a later move either clears it first or expects the
// earlier entries too.
class MetaShellTest : public MetaScreenFixture {
protected:
    // Subscribes after the scene is opened and still hears of the opening page, because that event
    // comes in the frames a test runs afterwards. A test has to let time pass before it reads
    // shown.
    Dozered::Meta::UI::MetaSceneView& Open() {
        auto& view = OpenScene(LevelId("BurgerPicnicParty", 1, LevelHandlerType::Normal));
        EventManager::Subscribe<Dozered::Events::MetaScreenShown>(
            this, QF::Events::Action<Dozered::Events::MetaScreenShown>([this](const Dozered::Events::MetaScreenShown& e) {
                // A screen that is no BaseMetaScreen is recorded as Teams. That page is locked and
                // no test expects it, so the comparison fails cleanly instead of a null pointer
                // being read.
                auto* page = dynamic_cast<BaseMetaScreen*>(e.MetaScreen);
                shown.push_back(page ? page->ScreenType : MetaScreenType::Teams);
            }));
        return view;
    }
    // Finds the tab by its type, not by its place in the bar. A missing tab throws and so fails
    // the test, since a reference cannot stand for "none".
    MetaBottomBarButton& Tab(Dozered::Meta::UI::MetaSceneView& view, MetaScreenType type) {
        for (const auto& tab : view.BottomBar->Buttons)
            if (tab->ButtonType == type) return *tab;
        throw std::runtime_error("no tab");
    }
    // The pager slides by moving the container that holds the pages. Its x is 0 on the main page
    // and minus one pager width on the upgrades page.
    float ContainerX(Dozered::Meta::UI::MetaSceneView& view) {
        return view.Scroller->ScreensContainer->AnchoredPosition().x;
    }
    std::vector<MetaScreenType> shown;
};

TEST_F(MetaShellTest, TheSceneOpensOnTheMainPage) {
    auto& view = Open();
    Seconds(0.5f);
    // Exactly one entry: the opening page is reported once, without any click.
    EXPECT_EQ(shown, std::vector<MetaScreenType>{MetaScreenType::Main});
    EXPECT_FALSE(RewardsFlowSuspension::IsSuspended());
    // The locked pages have no page: only the main and the upgrades page are side by side, one
    // pager's width apart.
    EXPECT_FALSE(view.Scroller->ScreenOf(MetaScreenType::Leaderboards));
    // The position is the x the container takes to bring that page into view, hence the minus
    // sign. For a pager 1080 wide it would be -1080.
    EXPECT_FLOAT_EQ(view.Scroller->GetScreenPosition(MetaScreenType::Upgrades), -view.Scroller->Root->GetRect().width);
    EXPECT_FLOAT_EQ(ContainerX(view), 0);
    // The selected tab is half as wide again as each other one.
    const float bar = view.BottomBar->BarRect->GetRect().width;
    // The main tab is the third of five and Teams the last, so the large share stands at index 2.
    // On a bar 1280 wide the main tab would get 350 and Teams the remaining 231.
    const auto widths = MetaBottomBar::TabWidths(bar, {1, 1, 1.5f, 1, 1});
    auto* main = Tab(view, MetaScreenType::Main).Object()->GetComponent<engine::RectTransform>();
    auto* teams = Tab(view, MetaScreenType::Teams).Object()->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(main->SizeDelta().x, widths[2]);
    EXPECT_FLOAT_EQ(teams->SizeDelta().x, widths[4]);
    EXPECT_TRUE(Tab(view, MetaScreenType::Main).NameText->Object()->ActiveSelf());
    // A tab that is not selected hides its name but still knows its text id, so the id can be
    // checked without selecting the tab.
    EXPECT_FALSE(Tab(view, MetaScreenType::Upgrades).NameText->Object()->ActiveSelf());
    EXPECT_EQ(Tab(view, MetaScreenType::Upgrades).NameId(), "UI.Meta.BottomBar.Label.Upgrades");
}

// The play button names the player's next level, in the player's language, and can be tapped.
TEST_F(MetaShellTest, ThePlayButtonNamesThePlayersNextLevel) {
    auto& defs = State().Require<Dozered::Core::Controller::DefsController>();
    // The refresh has to follow the creation of the configs, as it makes the controller read them.
    // They are held by pointer so that the test can drop them before it ends.
    auto configs = std::make_unique<configtest::BuiltInConfigs>();
    defs.TryRefreshConfig();
    auto& progress = State().Require<Dozered::Core::Controller::ProgressController>();
    progress.TryStartFirstEpisode();
    progress.Cheat_SetupLevel(2);
    ASSERT_EQ(progress.FinishedLevelsCount(), 2);
    auto& locale = *Dozered::Core::State::GameState::TryGet<Dozered::Core::Controller::LocaleController>();
    // Set before the scene opens, so that the expected caption does not depend on the language the
    // game starts with.
    locale.SetCurrentLocale(QF::Localization::GameLanguage::English);
    auto& view = Open();
    Seconds(0.1f);
    // The caption counts from one: with two levels finished the next is 2 + 1 = 3.
    EXPECT_EQ(view.PlayButton->TextWrapper->GetText(), "Level 3");
    EXPECT_TRUE(view.PlayButton->Button->Button()->IsInteractable());
    // Dropped first and refreshed afterwards. In the other order the controller would read the
    // built-in configuration once more and keep it.
    configs.reset();
    defs.TryRefreshConfig();
}

// A tab's name follows the player's language while the scene stays open.
TEST_F(MetaShellTest, TheTabsNamesFollowALanguageChange) {
    using QF::Localization::GameLanguage;
    configtest::BuiltInConfigs configs;
    auto& view = Open();
    auto& locale = *Dozered::Core::State::GameState::TryGet<Dozered::Core::Controller::LocaleController>();
    locale.SetCurrentLocale(GameLanguage::English);
    // The names are read a moment after each change, so the test does not demand that they change
    // within SetCurrentLocale itself.
    Seconds(0.1f);
    auto& main = Tab(view, MetaScreenType::Main);
    EXPECT_EQ(main.NameText->GetText(), "Home");
    locale.SetCurrentLocale(GameLanguage::German);
    Seconds(0.1f);
    EXPECT_EQ(main.NameText->GetText(), "Start");
    // The main page is still selected, so this name is hidden. It is translated all the same and
    // is right when the tab gets selected.
    EXPECT_EQ(Tab(view, MetaScreenType::Upgrades).NameText->GetText(), "Verbesserungen");
    locale.SetCurrentLocale(GameLanguage::English);
}

// The room and the upgrade pictures are those of the restaurant the meta screen leads into (its
// upgrades' restaurant), in the restaurants' order or not (--level moves the player into the sushi
// bar ahead of the episode); the episode's without a level.
TEST_F(MetaShellTest, TheMetaArtIsThatOfTheRestaurantThePlayButtonLeadsInto) {
    using Dozered::Meta::Upgrades::MetaArtRestaurant;
    auto& defs = State().Require<Dozered::Core::Controller::DefsController>();
    auto configs = std::make_unique<configtest::BuiltInConfigs>();
    defs.TryRefreshConfig();
    // Guards the cases below, which are meant to run with a known restaurants' order.
    ASSERT_TRUE(defs.RestaurantInfo("Sushi")) << "the restaurants' order holds the sushi bar";
    const struct {
        const char* episode;
        const char* played;
        const char* shown;
    } cases[] = {
        {"BurgerPicnicParty", "Bellissimo", "Bellissimo"},
        {"BurgerPicnicParty", "Sushi", "Sushi"},
        {"BurgerPicnicParty", "Pancakes", "Pancakes"},
        {"Sushi", "Sushi", "Sushi"},
        {"BurgerPicnicParty", "BurgerPicnicParty", "BurgerPicnicParty"},
        {"BurgerPicnicParty", "", "BurgerPicnicParty"},
        {"BurgerPicnicParty", "Tavern", "Tavern"},
    };
    // The played restaurant wins over the episode: "BurgerPicnicParty" with "Sushi" gives "Sushi",
    // and so does "Tavern" give "Tavern".
    for (const auto& c : cases) EXPECT_EQ(MetaArtRestaurant(c.episode, c.played), c.shown) << c.episode << " / " << c.played;
    EXPECT_EQ(Dozered::Meta::Upgrades::MetaBundleName(MetaArtRestaurant("BurgerPicnicParty", "Pancakes")), "meta_pancakes");
    configs.reset();
    defs.TryRefreshConfig();
}

TEST_F(MetaShellTest, ALockedTabWigglesItsLockAndSelectsNothing) {
    auto& view = Open();
    Seconds(0.5f);
    auto screens = State().TryGetManager<MetaScreenManager>(false);
    int selections = 0;
    // Counts every selection event from here on. The opening of the scene lies before it and is
    // not counted.
    screens->OnMetaScreenSelected.Subscribe(&selections, QF::Events::Action<MetaScreenSelected>([&](const MetaScreenSelected&) { ++selections; }));
    auto& teams = Tab(view, MetaScreenType::Teams);
    EXPECT_TRUE(teams.IsLocked());
    teams.Button->Click();
    Step(5);
    EXPECT_NE(teams.LockRect->GetTransform().LocalScale().x, 1.0f);  // the punch runs
    Tab(view, MetaScreenType::Main).Button->Click();  // the selected tab
    Seconds(0.6f);
    // Neither click counts: the first tab is locked and the second is the one already selected.
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(screens->SelectedMetaScreenType(), MetaScreenType::Main);
    // The punch has to end at the normal scale, or repeated taps would leave the lock larger or
    // smaller.
    EXPECT_FLOAT_EQ(teams.LockRect->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(MetaShellTest, TheUpgradesTabSlidesThePagerAndTheMainPageIsShownOnlyAfterItsMove) {
    auto& view = Open();
    Seconds(0.5f);
    // Drops the opening page's entry, so that shown holds just what the clicks cause.
    shown.clear();
    Tab(view, MetaScreenType::Upgrades).Button->Click();
    // The main page left first: the reward flow waits.
    EXPECT_TRUE(RewardsFlowSuspension::IsSuspended());
    Seconds(0.15f);
    EXPECT_TRUE(shown.empty());
    const float halfway = ContainerX(view);
    // The two limits prove that the container is on its way: it has clearly left 0 and has not
    // reached the upgrades page at minus one width.
    EXPECT_LT(halfway, -100);
    EXPECT_GT(halfway, -view.Scroller->Root->GetRect().width);
    // Back to the main page before the move ended: the upgrades page is never shown.
    Tab(view, MetaScreenType::Main).Button->Click();
    // The suspension ends with the click back, while the page is still sliding, and does not wait
    // for the main page to be shown.
    EXPECT_FALSE(RewardsFlowSuspension::IsSuspended());
    Seconds(0.2f);
    // By now 0.35 s have passed since the first click and 0.2 s since the second. The way back is
    // still running and needs part of the next 0.2 s.
    EXPECT_TRUE(shown.empty());
    Seconds(0.2f);
    EXPECT_EQ(shown, std::vector<MetaScreenType>{MetaScreenType::Main});
    EXPECT_FLOAT_EQ(ContainerX(view), 0);

    Tab(view, MetaScreenType::Upgrades).Button->Click();
    Seconds(0.4f);
    // The list was not cleared after the return, so the Main entry from that move stands before
    // the new one.
    EXPECT_EQ(shown, (std::vector<MetaScreenType>{MetaScreenType::Main, MetaScreenType::Upgrades}));
    EXPECT_FLOAT_EQ(ContainerX(view), -view.Scroller->Root->GetRect().width);
    auto* upgrades = dynamic_cast<Dozered::Meta::UpgradesMetaScreen*>(view.Scroller->ScreenOf(MetaScreenType::Upgrades));
    ASSERT_TRUE(upgrades);
    EXPECT_NEAR(upgrades->BackgroundImage->GetColor().a, 0.5f, 1e-4);
    auto* upgradesTab = Tab(view, MetaScreenType::Upgrades).Object()->GetComponent<engine::RectTransform>();
    const float bar = view.BottomBar->BarRect->GetRect().width;
    // The large share has moved to index 1, the upgrades tab's place. The bar lays its tabs out
    // anew for each selection.
    EXPECT_FLOAT_EQ(upgradesTab->SizeDelta().x, MetaBottomBar::TabWidths(bar, {1, 1.5f, 1, 1, 1})[1]);
}

}  // namespace
}  // namespace metatest
