/*
 * Opens the kitchen's debug cheat menu over a running level, presses its buttons by their text in
 * a recording GUI, and checks what changed in the level, the time scale and the served items. One
 * fixture starts the level itself; the other lays the menu over a level with a running tutorial.
 * Autoplay is observed through event subscriptions that count order items and arrivals. The menu
 * is attached to the shared DebugGuiController and must be drawn by a step before a button can be
 * pressed, so attach, step and press follow in that order. Teardown detaches the menu before the
 * level under it goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/state/GameState.h"
#include "debug/cheats/KitchenCheatGroups.h"
#include "debug/gui/DebugGuiController.h"
#include "debug/gui/DebugGuiUtils.h"
#include "debug/menus/AllKitchenCheatsGroup.h"
#include "debug/roots/CheatsRoot.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/render/Camera.h"
#include "foundation/events/EventManager.h"
#include "game/starter/KitchenStarter.h"
#include "game/starter/StarterBringUp.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "progress/common/LevelStartParams.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/PauseController.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"
#include "meta/scene/UpgradeSpritePresenter.h"

namespace {

using Dozered::Core::State::GameState;
using Dozered::Core::Starter::KitchenStarter;
using Modules::Cheats::DebugGUI::DebugGuiController;
using QF::Events::EventManager;
using Menu = Dozered::Common::CheatsRoot<Dozered::Room::Cheats::AllKitchenCheatsGroup>;

// The built-in restaurant's first level run by the real kitchen starter on the
// real configuration, with the kitchen's cheat menu drawn into the recording GUI.
class KitchenCheatsTest : public kitchentest::KitchenFixture {
protected:
    void SetUp() override {
        // Both registrations run ahead of the base set-up and of the asset loading below, which
        // looks for layouts by their type.
        Dozered::Kitchen::KitchenPlayTypes::Register();
        // The layout's upgrade pictures.
        Dozered::Meta::Scene::UpgradeLevelSprites::RegisterTemplateTypes();
        KitchenFixture::SetUp();
        // This state is static and outlives a test, so it is reset here and again in TearDown; the
        // tests count on a menu that starts folded.
        Modules::Cheats::DebugGUI::DebugGuiUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        // Gui() reads the recording backend of this system, so this has to run before the first
        // Press.
        engine::gui::GuiSystem::Current().SetBackend(nullptr);
        configs = std::make_unique<configtest::BuiltInConfigs>();
        std::vector<std::shared_ptr<Dozered::Kitchen::KitchenLayout>> layouts;
        // The restaurant holds assets of several types. As gives an empty pointer for the others,
        // so just the layouts are collected for the cache.
        for (const auto& asset : restaurant->LoadAllAssets())
            if (auto layout = asset.As<Dozered::Kitchen::KitchenLayout>()) layouts.push_back(layout);
        GameState::Instance()->Require<Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(layouts);
        // The same Action members are handed to Unsubscribe in TearDown, which is why they are
        // fields and not temporaries.
        EventManager::Subscribe<Dozered::Events::OrderCompleteOrderItem>(this, onItem);
        EventManager::Subscribe<Dozered::Events::VisitorArrived>(this, onArrived);
    }
    // The order matters. The menu is shut down and detached while the level still exists, then the
    // objects are destroyed, and a step runs before the hooks, starter services and configs they
    // worked with are reset.
    void TearDown() override {
        if (menu) menu->Deinit();
        DebugGuiController::Instance().SetDrawable(nullptr);
        EventManager::Unsubscribe<Dozered::Events::OrderCompleteOrderItem>(onItem);
        EventManager::Unsubscribe<Dozered::Events::VisitorArrived>(onArrived);
        // The controller may be absent if a test stopped early, hence the null check. Clearing it
        // keeps a changed time scale from reaching the next test.
        if (auto* pause = GameState::TryGet<Dozered::Core::Controller::PauseController>()) pause->Clear();
        GetWorld().DestroyAll();
        Step();
        Dozered::Kitchen::View::KitchenSceneAssembler::CurrentHooks() = {};
        KitchenStarter::ResetForTests();
        configs.reset();
        Modules::Cheats::DebugGUI::DebugGuiUtils::ResetForTests();
        KitchenFixture::TearDown();
        Dozered::Core::Starter::StarterBringUp::ResetForTests();
    }
    static engine::gui::RecordingGuiBackend& Gui() { return *engine::gui::GuiSystem::Current().Recording(); }
    // Finds the button by its exact drawn text, so a button inside a fold can be pressed just
    // after that fold is opened. The two steps let the menu be drawn again, so the next lookup
    // sees the buttons as they are after the press.
    void Press(const std::string& text) {
        Gui().PressButton(text);
        Step(2);
    }
    static std::shared_ptr<Dozered::Manager::LevelProcessManager> Process() {
        return GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    }
    Dozered::Kitchen::Visitor::VisitorsHolder* Holder() {
        return GetWorld().FindObjectOfType<Dozered::Kitchen::Visitor::VisitorsHolder>();
    }
    // The level started as the level flow starts it, its kitchen scene, and the menu, unfolded.
    void StartKitchen() {
        // Pause state is cleared and the level started before the starter component exists,
        // because the starter brings up the level that is already current.
        auto& state = *GameState::Instance();
        state.Require<Dozered::Core::Controller::PauseController>().Clear();
        // The empty list starts the level with no boosters chosen, so none of them can affect the
        // results.
        state.Require<Dozered::Core::Controller::LevelController>().StartLevel(
            Dozered::Common::LevelStartParams(level, std::vector<Dozered::Common::Enum::BoosterType>{}));
        // Set before the starter is added, since it may ask for the level while coming up. The
        // lambda captures the fixture and must not be called once the test is over.
        KitchenStarter::Services().currentLevel = [this] { return level; };
        auto& scene = GetWorld().CreateScene("Kitchen_BurgerPicnicParty");
        GetWorld().CreateObject("Main Camera", &scene).AddComponent<engine::Camera>();
        auto& kitchen = GetWorld().CreateObject("KitchenStarter", &scene).AddComponent<KitchenStarter>();
        // The kitchen is not ready right after AddComponent, so the world is stepped until it
        // reports so, within a limit that turns a hang into a failure.
        ASSERT_TRUE(RunUntil([&] { return kitchen.IsInit(); }, 10));
        ASSERT_TRUE(Process() && Process()->IsLevelActive());
        // The menu is built over a level known to be active. The step draws it folded, and the
        // press then unfolds it.
        menu = std::make_shared<Menu>();
        DebugGuiController::Instance().SetDrawable(menu);
        Step();
        Press("V Show cheats V");
    }

    const Dozered::Common::LevelId level{"BurgerPicnicParty", 0, Dozered::Common::LevelHandlerType::Normal};
    std::unique_ptr<configtest::BuiltInConfigs> configs;
    std::shared_ptr<Menu> menu;
    int served = 0;
    int arrived = 0;
    QF::Events::Action<Dozered::Events::OrderCompleteOrderItem> onItem{
        [this](const Dozered::Events::OrderCompleteOrderItem&) { ++served; }};
    QF::Events::Action<Dozered::Events::VisitorArrived> onArrived{[this](const Dozered::Events::VisitorArrived&) { ++arrived; }};
};

TEST_F(KitchenCheatsTest, WinLevelEndsTheLevelAsWonAndFoldsTheMenu) {
    StartKitchen();
    ASSERT_TRUE(menu->AreCheatsVisible());
    // Without this the win below could come from the target and not from the cheat.
    ASSERT_FALSE(Process()->IsCompleteLevelTarget());
    Press("Win Level");
    EXPECT_EQ(Process()->LastFinishReason(), Dozered::Common::LevelFinishReason::LevelWon);
    EXPECT_FALSE(menu->AreCheatsVisible());
    // Comparing the whole list shows that no cheat button is still drawn, beyond the one that
    // unfolds the menu.
    EXPECT_EQ(Gui().ButtonTexts(), std::vector<std::string>{"V Show cheats V"});
}

TEST_F(KitchenCheatsTest, LoseLevelWinsALevelWhoseTargetIsMet) {
    StartKitchen();
    // Meets the target without ending the level. Lose Level then finishes it, and the reason
    // follows the target, not the name of the button.
    Process()->DebugMaxProgress(false);
    Press("V level completion cheats V");
    Press("Lose Level");
    EXPECT_EQ(Process()->LastFinishReason(), Dozered::Common::LevelFinishReason::LevelWon);
}

TEST_F(KitchenCheatsTest, SpeedUpTogglesBetweenOneAndTenAndOutlivesTheMenu) {
    StartKitchen();
    // The time scale lives in this controller and not in the menu, so the reference stays good
    // while the menu is replaced below.
    auto& pause = *GameState::TryGet<Dozered::Core::Controller::PauseController>();
    Press("V level completion cheats V");
    Press("Speed Up Game (x10)");
    EXPECT_FLOAT_EQ(pause.CurTimeScale(), 10.0f);
    menu->Deinit();
    menu = std::make_shared<Menu>();
    EXPECT_FLOAT_EQ(pause.CurTimeScale(), 10.0f);
    DebugGuiController::Instance().SetDrawable(menu);
    Step();
    // The new menu starts folded, so both folds are opened again before the button can be found.
    Press("V Show cheats V");
    Press("V level completion cheats V");
    Press("Speed Up Game (x10)");
    // The second press comes from a different menu object. A toggle that began afresh with each
    // menu would give 10 again; 1 shows that it continues from the scale in force.
    EXPECT_FLOAT_EQ(pause.CurTimeScale(), 1.0f);
}

TEST_F(KitchenCheatsTest, AutoplayServesThreeItemsAtEachArrivalTwelveAtOnceAndStopsWithTheMenu) {
    StartKitchen();
    auto* holder = Holder();
    ASSERT_TRUE(holder);
    // Autoplay has to be switched on before the first visitor for the next check to mean anything.
    ASSERT_EQ(arrived, 0);
    // On before anyone has ordered: nothing to serve; each arrival then serves up to three items.
    Press("V level completion cheats V");
    Press("Autoplay Level");
    EXPECT_EQ(served, 0);
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 60 * 30));
    // RunUntil stops once the first arrival is counted, so this is that arrival's batch: at least
    // one item and at most three.
    EXPECT_GT(served, 0);
    EXPECT_LE(served, 3);
    // Dropped with autoplay on, the menu serves nothing more.
    menu->Deinit();
    // The baseline is taken after Deinit. The next arrival brings a new order, and an unchanged
    // count shows that the dropped menu no longer reacts to it.
    int before = served;
    ASSERT_TRUE(RunUntil([&] { return arrived > 1; }, 60 * 60));
    EXPECT_EQ(served, before);
    // A new menu's autoplay starts off; switched on it serves up to twelve open items at once.
    menu = std::make_shared<Menu>();
    DebugGuiController::Instance().SetDrawable(menu);
    Step();
    Press("V Show cheats V");
    Press("V level completion cheats V");
    // Counted before the press, because serving changes the orders.
    const int open = static_cast<int>(holder->Orders().size());
    ASSERT_GT(open, 0);
    before = served;
    Press("Autoplay Level");
    // With 2 open items the difference is 2; with 15 it would be 12, the limit for one switch-on.
    EXPECT_EQ(served - before, std::min(open, 12));
}

}  // namespace

namespace {

// The first level with its first-play tutorial running, and the kitchen menu over it.
class KitchenCheatsTutorialTest : public kitchentutorialtest::KitchenTutorialFixture {
protected:
    // Unsubscribes and detaches before the base fixture takes the level down, so no callback
    // reaches the counter or the menu afterwards.
    void TearDown() override {
        if (menu) menu->Deinit();
        DebugGuiController::Instance().SetDrawable(nullptr);
        EventManager::Unsubscribe<Dozered::Events::OrderCompleteOrderItem>(onItem);
        Modules::Cheats::DebugGUI::DebugGuiUtils::ResetForTests();
        KitchenTutorialFixture::TearDown();
    }
    static engine::gui::RecordingGuiBackend& Gui() { return *engine::gui::GuiSystem::Current().Recording(); }
    void Press(const std::string& text) {
        Gui().PressButton(text);
        Step(2);
    }

    std::shared_ptr<Menu> menu;
    int served = 0;
    QF::Events::Action<Dozered::Events::OrderCompleteOrderItem> onItem{
        [this](const Dozered::Events::OrderCompleteOrderItem&) { ++served; }};
};

TEST_F(KitchenCheatsTutorialTest, AutoplayServesNothingWhileATutorialRuns) {
    AtLevel(0);
    StartKitchen();
    // Waits until a tutorial visitor has an order. With nothing to serve, a count of zero would
    // prove nothing.
    ASSERT_TRUE(RunUntil([&] { return handler->SpawnedVisitors() && handler->GetCustomerWithOrder("SodaAlias"); }, 60 * 20));
    ASSERT_TRUE(manager->IsActiveTutorial());
    // This fixture has no SetUp of its own, so the GUI is prepared here, before the menu is
    // created.
    Modules::Cheats::DebugGUI::DebugGuiUtils::ResetForTests();
    engine::Screen::SetResolution(1080, 1920);
    engine::gui::GuiSystem::Current().SetBackend(nullptr);
    // Subscribed late, so the count covers just what happens once the menu is there.
    EventManager::Subscribe<Dozered::Events::OrderCompleteOrderItem>(this, onItem);
    menu = std::make_shared<Menu>();
    DebugGuiController::Instance().SetDrawable(menu);
    Step();
    Press("V Show cheats V");
    Press("V Tutorials V");
    EXPECT_NE(Gui().Find("Active tutorial: BurgerFirstPlay"), nullptr);
    EXPECT_NE(Gui().Find("Active tutorial view: True"), nullptr);
    Press("V level completion cheats V");
    Press("Autoplay Level");
    EXPECT_EQ(served, 0);
    // The first check covers serving at the moment of the press; these 300 steps cover serving
    // that would come later.
    Step(60 * 5);
    EXPECT_EQ(served, 0);
}

}  // namespace
