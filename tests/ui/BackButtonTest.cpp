/*
 * Sends the back key, or calls ForceGoBack directly, and checks which of three things follows: the
 * top window closes, the scene's own action opens a window, or nothing happens. The scene action
 * is the exit confirmation under StartBackButtonManager and the pause window under
 * KitchenBackButtonManager. A test registers the manager first, then arranges the window stack,
 * and reads the stack after the press. Where nothing is expected, it steps further before looking,
 * so that a window that was still loading would have time to turn up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "foundation/engine/CallbackHub.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "tests/ui/MetaSceneFixture.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "ui/hud/BackButtonManagers.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace {

using namespace metatest;

// A purchase window whose loading indicator the test switches.
class PurchaseInProgress : public engine::Component, public IPurchaseLoadingWindow {
public:
    // Starts out true, so adding the component is enough to put a purchase in progress; the test
    // clears it to end the purchase.
    bool active = true;
    bool IsPurchaseLoadingAnimActive() const override { return active; }
};

class BackButtonTest : public MetaSceneFixture {
protected:
    void PressBack() {
        engine::input::InputSystem::Current().Headless()->BackKey();
        Step(3);
    }
    // A running level over the kitchen's window opener, as the kitchen scene has it.
    void RunLevel() {
        AddManager(std::make_shared<Dozered::Manager::LevelProcessManager>(hub, kitchenWindows))->StartLevel();
    }
    // A window that is still loading counts as asked for, so a negative check straight after the
    // key also catches an opening that has not reached the stack yet.
    bool PauseWindowAsked() { return Windows().IsLoading(WindowType{"PauseWindow"}) || Windows().HasWindow("PauseWindow"); }

    CommonWindowsHelper helper;
    // The level's update list outlives the managers, which leave in TearDown.
    QF::Utils::CallbackHub hub;
    std::shared_ptr<Dozered::Kitchen::Windows::KitchenWindowsHelper> kitchenWindows =
        std::make_shared<Dozered::Kitchen::Windows::KitchenWindowsHelper>();
};

TEST_F(BackButtonTest, TheKeyClosesAClosableTopWindowAndLeavesOneThePlayerMayNotClose) {
    auto back = AddManager(std::make_shared<StartBackButtonManager>());
    Open("ShopWindow");
    Open("RateWindow");
    PressBack();
    // One press takes one window: RateWindow goes and ShopWindow beneath it stays.
    ASSERT_TRUE(RunUntil([&] { return TopType() == "ShopWindow"; }));
    EXPECT_EQ(Stack(), std::vector<std::string>{"ShopWindow"});

    Top()->SetCanBeHiddenByPlayer(false);
    EXPECT_TRUE(back->ForceGoBack());  // used, though nothing closed
    Step(10);
    EXPECT_EQ(Stack(), std::vector<std::string>{"ShopWindow"});
}

TEST_F(BackButtonTest, OnTheMetaScreenWithNoWindowTheKeyAsksForTheExitConfirmation) {
    AddManager(std::make_shared<StartBackButtonManager>());
    PressBack();
    ASSERT_TRUE(WaitForTop("ExitConfirmationWindow"));
}

TEST_F(BackButtonTest, DuringAPurchaseTheKeyDoesNothing) {
    auto back = AddManager(std::make_shared<StartBackButtonManager>());
    Open("ShopWindow");
    // The component sits on the top window's own object, so the window itself needs no knowledge
    // of purchases for this test.
    auto& purchase = Top()->Object()->AddComponent<PurchaseInProgress>();
    // False means the press was not used at all, unlike the window the player may not close, where
    // ForceGoBack yields true.
    EXPECT_FALSE(back->ForceGoBack());
    Step(10);
    EXPECT_EQ(Stack(), std::vector<std::string>{"ShopWindow"});
    purchase.active = false;
    EXPECT_TRUE(back->ForceGoBack());
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
}

TEST_F(BackButtonTest, AWindowOnItsWayTakesTheKeyFromTheSceneAction) {
    auto back = AddManager(std::make_shared<StartBackButtonManager>());
    Windows().ShowWindow(WindowType{"RateWindow"});  // still loading this frame
    // The window is not on the stack yet, but the press already counts as used. The later steps
    // would reveal an exit confirmation if the scene action had run as well.
    EXPECT_TRUE(back->ForceGoBack());
    ASSERT_TRUE(WaitForTop("RateWindow"));
    Step(10);
    EXPECT_EQ(Stack(), std::vector<std::string>{"RateWindow"});
}

TEST_F(BackButtonTest, DuringATutorialStepTheKeyDoesNothingInEitherScene) {
    auto tutorials = AddManager(std::make_shared<Dozered::Manager::TutorialsManager>("burger"));
    // The overlay of a tutorial step on the screen.
    auto& controller =
        Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::TutorialsController>();
    auto load = controller.LoadTutorials({Dozered::Core::Common::SceneType::Start, "Start"});
    // Loading is asynchronous, and ShowCurrentTutorial needs the loaded steps, so the test waits
    // here first.
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    tutorials->ShowCurrentTutorial();
    ASSERT_TRUE(tutorials->IsActiveTutorial());
    RunLevel();
    auto kitchen = AddManager(std::make_shared<KitchenBackButtonManager>());
    PressBack();
    EXPECT_FALSE(PauseWindowAsked());
    Step(10);
    EXPECT_TRUE(Stack().empty());
    // Takes the kitchen manager off the key, so that the presses below are answered by the meta
    // manager alone.
    kitchen->DeInit();

    auto meta = AddManager(std::make_shared<StartBackButtonManager>());
    Open("ShopWindow");
    PressBack();
    Step(10);
    EXPECT_EQ(Stack(), std::vector<std::string>{"ShopWindow"});  // not closed
    // The test closes the window itself, because the key cannot during the step; the next press
    // then meets an empty stack, where the exit confirmation would be due.
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    PressBack();
    Step(10);
    EXPECT_FALSE(Windows().HasWindows());  // no exit confirmation

    // The step over, the key works again.
    tutorials->HideCurrentTutorial();
    PressBack();
    ASSERT_TRUE(WaitForTop("ExitConfirmationWindow"));
    meta->DeInit();
}

TEST_F(BackButtonTest, InTheKitchenTheKeyPausesTheLevelButNotOnTheWinWindow) {
    RunLevel();
    auto back = AddManager(std::make_shared<KitchenBackButtonManager>());
    PressBack();
    ASSERT_TRUE(WaitForTop("PauseWindow"));
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));

    Open("WinWindow");
    // On the win window the key neither closes the window nor falls through to the pause action.
    EXPECT_FALSE(back->ForceGoBack());
    EXPECT_FALSE(PauseWindowAsked());
    Step(10);
    EXPECT_EQ(Stack(), std::vector<std::string>{"WinWindow"});

    back->DeInit();  // the scene went: the key is no longer read
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows(); }));
    PressBack();
    EXPECT_FALSE(PauseWindowAsked());
    Step(10);
    EXPECT_TRUE(Stack().empty());
}

}  // namespace
