/*
 * Leads the upgrade-shop tutorial through an opened meta scene, with its tabs, upgrade rows and
 * play button, and checks where it stands after each action. The fixture prepares the restaurant
 * and its upgrades, then Open loads the scene, the overlay and the handler, in that order.
 * CurrentStepIndex is the thread through the tests: 0 is the upgrades tab, 1 the slide, 2 a buy
 * button, 3 the main tab, 4 the slide back, 5 the play button, and -1 means that no step runs. The
 * tests end the tutorial in different ways and compare whether it then counts as shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/WindowEvents.h"
#include "engine/device/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Text.h"
#include "tutorial/view/HoleScreenView.h"
#include "tutorial/view/TutorialView.h"
#include "foundation/events/EventManager.h"
#include "meta/scene/BaseMetaScreen.h"
#include "meta/scene/MetaBottomBar.h"
#include "meta/scene/MetaScreenScroller.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "meta/ui/upgrades/UpgradeViews.h"
#include "meta/ui/upgrades/UpgradesPanel.h"
#include "tests/meta/MetaScreenFixture.h"
#include "tests/meta/UpgradesScenario.h"
#include "tests/support/TutorialTestSupport.h"
#include "tutorial/scripted/CommonTutorialHandlers.h"
#include "util/wrappers/ButtonWrapper.h"

namespace metatest {
namespace {

using Dozered::Core::Controller::TutorialsController;
using Dozered::Manager::TutorialsManager;
using Dozered::Meta::MetaScreenType;
using Dozered::Tutorial::Handler::Implementation::Common::UpgradeShopTutorialHandler;

// The meta screen of a restaurant with buyable upgrades, its tutorials manager
// and overlay: the upgrade-shop tutorial leads through the real pages.
class UpgradeShopTutorialTest : public MetaScreenFixture, public UpgradesWorld {
protected:
    using MetaScreenFixture::State;
    // The built-in tutorials are chosen before the base class sets up the game. The scenario is
    // filled after StartWorld, because it works on the upgrades and their controller.
    void SetUp() override {
        tutorialsupport::UseBuiltInTutorials();
        MetaScreenFixture::SetUp();
        StartWorld();
        FillScenario(*this, *upgrades, Controller());
        SetProgressLevel(3);
    }
    // The tutorials go first, while the scene they point into still stands. The pointer is null
    // here when Open got no further than the scene, or when a test has ended the scene itself. The
    // controller's assets are cleared last, so that they do not reach into the next test.
    void TearDown() override {
        if (tutorials) tutorials->DeInit();
        tutorials.reset();
        MetaScreenFixture::TearDown();
        StopWorld();
        TutorialsController::SetAssets(nullptr);
    }
    // The scene opened, the overlay loaded, then the tutorial initialised as the
    // manager does it once the scene's opening flow has run.
    UpgradeShopTutorialHandler* Open(int coins) {
        // The coins are set before the scene opens, so that its upgrade rows find them from the
        // start.
        SetCoins(coins);
        view = &OpenScene(LevelId(Restaurant, 3, LevelHandlerType::Normal));
        tutorials = Add(std::make_shared<TutorialsManager>(Restaurant));
        auto load = State().Require<TutorialsController>().LoadTutorials({Dozered::Core::Common::SceneType::Start, "Start"});
        // Gives up with null when the overlay does not load within the limit, which is why the
        // tests check the result before they use it.
        if (!RunUntil([&] { return load.IsCompleted(); }, 60)) return nullptr;
        Seconds(0.5f);
        // The handler is returned even when the tutorial finds no reason to start. Its step index
        // is then -1, so a result that is not null does not prove a running tutorial.
        return tutorialsupport::StageCommon<UpgradeShopTutorialHandler>(*tutorials, "UpgradeShop",
                                                                        tutorialsupport::BuiltInSettings("UpgradeShop"));
    }
    // Clicks the tab's own button, as a player would. Without a tab of that type nothing happens,
    // and the step index checked afterwards gives it away.
    void Press(MetaScreenType type) {
        for (const auto& tab : view->BottomBar->Buttons)
            if (tab->ButtonType == type) tab->Button->Click();
    }
    // Null when the upgrades page is missing or holds another kind of panel. Needs the scene from
    // Open.
    Dozered::Meta::UI::UpgradesPanel* Panel() {
        auto* page = dynamic_cast<Dozered::Meta::UpgradesMetaScreen*>(view->Scroller->ScreenOf(MetaScreenType::Upgrades));
        return page ? dynamic_cast<Dozered::Meta::UI::UpgradesPanel*>(page->UpgradesPanel.Get()) : nullptr;
    }
    // Asks the game's controller and not the handler, so the answer still holds after the tutorial
    // has ended or its manager is gone.
    bool Shown() { return State().Require<TutorialsController>().IsShownTutorial(tutorialsupport::CommonInfo("UpgradeShop")); }

    // Set by Open and null until then. Press and Panel read it without a check.
    Dozered::Meta::UI::MetaSceneView* view = nullptr;
    std::shared_ptr<TutorialsManager> tutorials;
};

TEST_F(UpgradeShopTutorialTest, SixStepsLeadToABoughtUpgradeAndThePlayButtonWhoseWindowEndsIt) {
    auto* tutorial = Open(1000);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->GetTutorialSettings()->TutorialSteps.size(), 6u);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0) << "the upgrades tab";
    Press(MetaScreenType::Upgrades);
    // The step changes within the click itself, before any frame has run.
    EXPECT_EQ(tutorial->CurrentStepIndex(), 1) << "the page slides: nothing to point at";
    ASSERT_TRUE(RunUntil([&] { return tutorial->CurrentStepIndex() == 2; }, 120)) << "a buy button once the page is shown";
    Dozered::Meta::UI::UpgradeView* available = nullptr;
    // Takes the first row that can be bought. The check of available keeps later rows from
    // replacing it.
    for (const auto& row : Panel()->UpgradeViews)
        if (!available && row->IsAvailable()) available = row.Get();
    ASSERT_NE(available, nullptr);
    // The name is copied and the level read before the click, so that the comparison afterwards
    // does not depend on a row the purchase may have changed.
    const std::string name = available->Record()->Name;
    const int before = Controller().GetUpgradeLevel(name, LevelId(Restaurant, 3, LevelHandlerType::Normal));
    available->Active->BuyUpgradeButton->Button()->Click();
    EXPECT_EQ(Controller().GetUpgradeLevel(name, LevelId(Restaurant, 3, LevelHandlerType::Normal)), before + 1);
    // The purchase itself moves the tutorial on from step 2, again without a frame in between.
    ASSERT_EQ(tutorial->CurrentStepIndex(), 3) << "back to the main page";
    Press(MetaScreenType::Main);
    EXPECT_EQ(tutorial->CurrentStepIndex(), 4);
    // Step 4 lasts as long as the slide back. Step 5 needs the main page to be shown, so frames
    // have to run here.
    ASSERT_TRUE(RunUntil([&] { return tutorial->CurrentStepIndex() == 5; }, 120)) << "the play button once the main page is shown";
    EXPECT_TRUE(tutorials->TutorialView()->IsActive());
    // The play button opens the start-level window: as it appears the tutorial ends.
    QF::Events::EventManager::Fire(Dozered::Events::WindowAppear{});
    // The event is handled while it is fired: the tutorial has ended by the time Fire returns, and
    // it counts as shown.
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(tutorials->IsActiveTutorial());
}

// On a 1280 x 720 screen the last step's hole shows the whole play button: no corner of
// its "Play" and level captions lies under the dark screen.
TEST_F(UpgradeShopTutorialTest, TheLastHoleShowsThePlayButtonsCaptionsWhole) {
    // Set before the scene opens, so that scene and overlay are laid out for this size from the
    // start.
    engine::Screen::SetResolution(1280, 720);
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    auto* tutorial = Open(1000);
    ASSERT_NE(tutorial, nullptr);
    Press(MetaScreenType::Upgrades);
    ASSERT_TRUE(RunUntil([&] { return tutorial->CurrentStepIndex() == 2; }, 120));
    Dozered::Meta::UI::UpgradeView* available = nullptr;
    for (const auto& row : Panel()->UpgradeViews)
        if (!available && row->IsAvailable()) available = row.Get();
    ASSERT_NE(available, nullptr);
    available->Active->BuyUpgradeButton->Button()->Click();
    Press(MetaScreenType::Main);
    ASSERT_TRUE(RunUntil([&] { return tutorial->CurrentStepIndex() == 5; }, 120));
    // No levels are configured here: the level caption gets its words as the player's progress would give them.
    ASSERT_TRUE(view && view->PlayButton && view->PlayButton->TextWrapper);
    view->PlayButton->TextWrapper->SetText("Level 2");
    // Lets the new caption be laid out and a frame with the last step's hole be drawn, as the
    // checks below read the last frame.
    Seconds(1);
    auto* hole = tutorials->TutorialView()->HoleScreen();
    ASSERT_NE(hole, nullptr);
    // The dark screen's quads, four corners each, on the screen.
    std::vector<engine::Rect> dark;
    for (const auto& item : engine::render::RenderSystem::Current().LastFrame().Items()) {
        // Keeps the meshes drawn by the hole's own object. Other items of the frame are no part of
        // the dark screen.
        if (item.object.Get() != hole->Object() || item.kind != engine::render::DrawItem::Kind::Mesh) continue;
        // Vertices 0 and 2 of each four are opposite corners and describe the whole quad. The
        // bound leaves out an incomplete rest: with 6 vertices, i = 0 passes (3 < 6) and i = 4
        // does not (7 < 6).
        for (size_t i = 0; i + 3 < item.vertices.size(); i += 4) {
            const auto a = item.vertices[i].position, c = item.vertices[i + 2].position;
            // The smaller coordinate and the absolute difference make this work for any pair of
            // opposite corners: (100, 50) and (20, 10) give x 20, y 10, width 80, height 40.
            dark.push_back({std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)});
        }
    }
    ASSERT_FALSE(dark.empty()) << "the dark screen is drawn";
    auto* play = view->PlayButton.Get();
    ASSERT_NE(play, nullptr);
    int captions = 0;
    for (auto* text : play->Object()->GetComponentsInChildren<engine::ui::Text>(false)) {
        // An empty text has no words that could be covered and must not be counted as a caption.
        if (text->GetText().empty()) continue;
        ++captions;
        // The laid-out words' box, within the caption's rectangle.
        auto& info = text->Label().Info();
        const auto screen = engine::ui::CanvasSystem::ScreenRect(*text->Object()->GetComponent<engine::RectTransform>());
        // Screen pixels for one unit of the caption's own layout. A rectangle 90 units high that
        // covers 60 pixels gives 2/3, so words 150 units wide take 100 pixels.
        const float perUnit = screen.height / text->Object()->GetComponent<engine::RectTransform>()->GetRect().height;
        const float width = info.size.x * perUnit, height = info.size.y * perUnit;
        // The words are taken as centred in their rectangle: 100 pixels of words in a rectangle of
        // 200 leave 50 on each side.
        const float left = screen.x + (screen.width - width) / 2, bottom = screen.y + (screen.height - height) / 2;
        for (const auto corner : {engine::Vector2{left, bottom}, engine::Vector2{left + width, bottom},
                                  engine::Vector2{left, bottom + height}, engine::Vector2{left + width, bottom + height}}) {
            // A corner is covered when it lies strictly inside a dark quad. One that lies exactly
            // on the hole's edge still passes.
            const bool covered = std::any_of(dark.begin(), dark.end(), [&](const engine::Rect& r) {
                return corner.x > r.x && corner.x < r.x + r.width && corner.y > r.y && corner.y < r.y + r.height;
            });
            EXPECT_FALSE(covered) << "\"" << text->GetText() << "\" at " << corner.x << ", " << corner.y;
        }
    }
    // Without this count the loop could find no caption, check nothing and pass.
    EXPECT_EQ(captions, 2) << "the play button says Play and its level";
    // The screen is shared by the tests that follow, so the portrait size is set again.
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
}

TEST_F(UpgradeShopTutorialTest, AWindowAppearingEndsItAtOnce) {
    auto* tutorial = Open(1000);
    ASSERT_NE(tutorial, nullptr);
    Press(MetaScreenType::Upgrades);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 1);
    // The window appears during the slide, so the tutorial has to end from a step that points at
    // nothing as well.
    QF::Events::EventManager::Fire(Dozered::Events::WindowAppear{});
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1) << "it never stands in a window's way";
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(tutorials->IsActiveTutorial());
}

TEST_F(UpgradeShopTutorialTest, AnUpgradesPageWithoutABuyableRowEndsItAtOnce) {
    auto* tutorial = Open(1000);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0);
    ASSERT_NE(Panel(), nullptr);
    // Hides the part of each row that holds the buy button. This is done after step 0 has begun,
    // since the tutorial should start normally and find nothing to point at later.
    for (const auto& row : Panel()->UpgradeViews)
        if (row->Active) row->Active->Object()->SetActive(false);
    Press(MetaScreenType::Upgrades);
    // The end comes with the page's slide, not with the click, so frames have to run. It still
    // counts as shown and will not start over.
    ASSERT_TRUE(RunUntil([&] { return tutorial->CurrentStepIndex() == -1; }, 120));
    EXPECT_TRUE(Shown());
}

TEST_F(UpgradeShopTutorialTest, TheSceneEndingTakesAShownStepWithIt) {
    auto* tutorial = Open(1000);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0);
    auto* overlay = tutorials->TutorialView();
    ASSERT_TRUE(overlay->IsActive());
    // A scene load asked for before the step started (a window's button) ends the scene.
    tutorials->DeInit();
    // The overlay outlives DeInit, so the pointer fetched before can still be read here.
    EXPECT_FALSE(overlay->IsActive()) << "the overlay, kept for the next scene, shows nothing of this one";
    EXPECT_EQ(overlay->CurrentHandler(), nullptr);
    // Unlike an end by a window, the end of the scene does not count as shown.
    EXPECT_FALSE(Shown());
    // Leaves a null pointer for TearDown, which would otherwise call DeInit a second time.
    tutorials.reset();
}

TEST_F(UpgradeShopTutorialTest, NothingToBuyMeansNoTutorial) {
    // Emptied before Open, because the tutorial decides at its start whether there is anything to
    // buy. It then never begins and is not marked as shown.
    upgrades->Upgrades.clear();
    upgrades->Groups.clear();
    auto* tutorial = Open(1000);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_FALSE(tutorials->IsActiveTutorial());
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace metatest
