/*
 * Checks how the UI manager finds HUD elements, keeps its lists by type and hides the HUD while
 * windows are open. Elements are plain components in the test world, and the manager picks them up
 * when a list is asked for. Windows reach it through the window manager that the fixture installs
 * before each test and removes afterwards. Game state, event handlers and window manager outlive a
 * single test, so set-up and tear-down must stay paired.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/manager/ManagerResolver.h"
#include "core/state/GameState.h"
#include "tests/support/EngineFixture.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/hud/UiManager.h"

namespace windowtest {
namespace {

using Dozered::Core::State::GameState;

class CounterUi : public BaseUI {};
class CoinsUi : public CounterUi {};
class LivesUi : public CounterUi {};

class UiManagerTest : public testkit::EngineFixture {
protected:
    // The engine comes up first, and any game state left over is dropped before a new one is made,
    // so that managers added by an earlier test cannot answer here.
    void SetUp() override {
        EngineFixture::SetUp();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        WindowController::UseWindowManager(windows);
    }
    // Undoes the set-up in reverse: window manager, handlers and game state go while the engine
    // still runs.
    void TearDown() override {
        WindowController::UseWindowManager({});
        QF::Events::EventManager::Instance().ClearEventHandlers();
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    // Needs the game state made in SetUp, since the manager is added through its resolver.
    std::shared_ptr<UiManager> MakeManager() {
        auto manager = std::make_shared<UiManager>();
        GameState::Instance()->ManagerResolver()->AddManager(manager, this);
        return manager;
    }
    template <typename T>
    T& Element(const std::string& name) {
        return GetWorld().CreateObject(name).AddComponent<T>();
    }

    std::shared_ptr<WindowManager> windows = std::make_shared<WindowManager>();
};

TEST_F(UiManagerTest, ElementsRegisterAtTheNextLookupAndLeaveWhenDestroyed) {
    auto& early = Element<CoinsUi>("Coins");
    auto manager = MakeManager();
    EXPECT_EQ(manager->Name(), "UiManager");
    auto& late = Element<LivesUi>("Lives");
    auto& ignored = Element<LivesUi>("Debug lives");
    ignored.IgnoredByUIManager = true;

    // One element is older than the manager and one is younger, yet both are listed. The flag on
    // the third was set before this first lookup, which is why it is left out.
    EXPECT_EQ(manager->GetAllUi(), (std::vector<BaseUI*>{&early, &late}));
    EXPECT_EQ(manager->GetUi<LivesUi>(), std::vector<LivesUi*>{&late});
    EXPECT_EQ(manager->GetAllUi([&](BaseUI* ui) { return ui == &early; }), std::vector<BaseUI*>{&early});
    manager->TryAddUi(&early);  // once only
    EXPECT_EQ(manager->GetUi<CoinsUi>().size(), 1u);

    GetWorld().Destroy(*early.Object());
    Step();
    EXPECT_TRUE(manager->GetUi<CoinsUi>().empty());
    EXPECT_EQ(manager->GetAllUi(), std::vector<BaseUI*>{&late});

    // The "Lives" object still exists in the world, so the empty list shows that DeInit also stops
    // later lookups from collecting it again.
    manager->DeInit();
    EXPECT_TRUE(manager->GetAllUi().empty());
}

// A list for a base type is a snapshot, while a list for an element's exact type grows. BaseUI is
// first asked for after both elements exist, so its snapshot holds two.
TEST_F(UiManagerTest, ABaseTypeListIsKeptFromItsFirstLookup) {
    auto manager = MakeManager();
    auto& coins = Element<CoinsUi>("Coins");
    EXPECT_EQ(manager->GetUi<CounterUi>(), std::vector<CounterUi*>{&coins});
    auto& lives = Element<LivesUi>("Lives");
    EXPECT_EQ(manager->GetUi<CounterUi>(), std::vector<CounterUi*>{&coins});  // kept as it was
    EXPECT_EQ(manager->GetUi<LivesUi>(), std::vector<LivesUi*>{&lives});       // exact types follow
    EXPECT_TRUE(manager->GetUi<BaseUI>(nullptr).size() == 2u);
}

TEST_F(UiManagerTest, TheHudHidesUnderTheTopWindowAndComesBackWhenTheLastCloses) {
    auto manager = MakeManager();
    auto& coins = Element<CoinsUi>("Coins");
    auto& lives = Element<LivesUi>("Lives");
    // Coins keeps the default behaviour and serves as the contrast: both are hidden by a window,
    // but only coins is brought back.
    lives.Behaviour = UiBehaviour::AutoHide;
    auto first = MakeWindow(GetWorld(), "ShopWindow", StartAnimType::NoAnim, EndAnimType::NoAnim);
    auto second = MakeWindow(GetWorld(), "BoosterWindow", StartAnimType::NoAnim, EndAnimType::NoAnim);

    first.controller->Show();
    EXPECT_FALSE(coins.Object()->ActiveSelf());
    EXPECT_FALSE(lives.Object()->ActiveSelf());
    second.controller->Show();
    coins.Object()->SetActive(true);  // something showed it meanwhile

    // Hiding the covered window leaves the HUD to the top one, which hides it.
    first.controller->Hide(true);
    EXPECT_FALSE(coins.Object()->ActiveSelf());
    second.controller->Hide(true);
    EXPECT_TRUE(coins.Object()->ActiveSelf());  // shown again
    EXPECT_FALSE(lives.Object()->ActiveSelf());  // hides itself after windows
}

}  // namespace
}  // namespace windowtest
