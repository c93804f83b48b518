/*
 * Follows the play button of the meta scene to what it leads to: an immediate start, the
 * start-level window, the lives window, the end-of-content window or nothing. A test puts the
 * player's progress and lives in place, registers a MetaLevelManager for the level with UseLevel,
 * and then calls PlayButtonFlow or TryPlayCurrentLevel. Windows are observed through the window
 * helper after running frames, and level starts through the LevelStarted event, which the fixture
 * copies into starts. Level, lives and prestige state together decide the way taken.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/controller/DefsController.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/EnergyController.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ActiveBoosterInfo.h"
#include "progress/controller/LevelProcessor.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/windows/grade/DifficultyGradeViews.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "core/events/SceneEvents.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowController.h"
#include "util/wrappers/ButtonWrapper.h"
#include "meta/manager/MetaManagers.h"
#include "tests/kitchen/level/LevelFixture.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"

namespace {

using metatest::TestWindows;
using Dozered::Common::UI::WindowHelperHolder;
using Dozered::Common::LevelId;
using Dozered::Common::Enum::BoosterType;
using Dozered::Manager::MetaLevelManager;
using Dozered::Manager::PlayLevelFlowManager;

// The meta scene's managers of the play button; no scene is loaded.
class PlayLevelFlowTest : public leveltest::LevelFixture {
protected:
    // The window system and the helper holder are put in place before the flow manager is added.
    void SetUp() override {
        LevelFixture::SetUp();
        Start();
        windows.SetUp(DataDir());
        started = QF::Events::Action<Dozered::Events::LevelStarted>([this](const Dozered::Events::LevelStarted& e) {
            std::vector<BoosterType> types;
            for (const auto& booster : *e.ActiveBoosters) types.push_back(booster.Type);
            starts.push_back({e.CurLevelId, types});
        });
        QF::Events::EventManager::Subscribe<Dozered::Events::LevelStarted>(this, started);
        meta = std::make_shared<Dozered::Meta::MetaWindowsHelper>();
        AddManager(std::make_shared<WindowHelperHolder>(meta, nullptr));
        flow = AddManager(std::make_shared<PlayLevelFlowManager>());
    }
    // The managers go first because the holder among them shares the meta helper, which is shut
    // down next, before the windows it works with.
    void TearDown() override {
        State().ManagerResolver()->ClearAllManagers();
        meta->DeInit();
        windows.TearDown();
        LevelFixture::TearDown();
    }
    template <class T>
    std::shared_ptr<T> AddManager(std::shared_ptr<T> manager) {
        State().ManagerResolver()->AddManager(manager, this);
        return manager;
    }
    void UseLevel(const LevelId& level) { AddManager(std::make_shared<MetaLevelManager>(level)); }
    // Moves the player past the first level.
    LevelId SecondLevel() {
        auto record = RecordOf<Dozered::Core::Controller::State::ProgressControllerState>(Progress());
        // Writes the index straight into the record without finishing a level, so no win, reward
        // or event takes part. The id is then read back from the progress.
        record->ActiveEpisodesState().Find(Progress().MaxProgressLevel().RestaurantName())->LevelIndex = 1;
        return Progress().MaxProgressLevel();
    }
    void SpendAllLives() { SetLives(0); }
    Dozered::Core::Controller::State::ProgressControllerState& Record() {
        return *RecordOf<Dozered::Core::Controller::State::ProgressControllerState>(Progress());
    }
    // Every restaurant of the configuration finished, the player on the last one's last level.
    void FinishEveryRestaurant() {
        auto& record = Record();
        for (const auto& restaurant :
             State().Require<::Dozered::Core::Controller::DefsController>().RestaurantInfos()) {
            if (!restaurant) continue;
            auto* episode = record.Episodes.Find(restaurant->Name);
            // Restaurants the player has not reached have no record yet, so one is created.
            if (!episode) episode = &record.Episodes.Set(restaurant->Name, {});
            episode->IsCompleted = true;
            episode->LevelIndex = 19;  // the fixture's restaurants have 20 levels
            episode->CompletedLevelsCount = 20;
            // Overwritten on each pass, so the last configured restaurant remains the current one.
            record.CurrentEpisode = restaurant->Name;
        }
    }
    // A prestige round on the first restaurant's first level.
    void StartPrestigeOnTheFirstLevel() {
        // Sets the round up directly in the record, without finishing the restaurants first. The
        // empty episode record puts the player on level index 0.
        auto& record = Record();
        record.Prestige.IsPrestigeRunning = true;
        record.Prestige.PrestigeRound = 1;
        record.Prestige.CurrentEpisode = Progress().FirstEpisodeName();
        record.Prestige.Episodes.Set(Progress().FirstEpisodeName(), {});
    }
    // Waits for both conditions, as a window may be on top of the stack before it is visible. The
    // result is false when the wait ends without it.
    bool WaitForTop(const std::string& type) {
        return RunUntil([&] { return windows.TopType() == type && windows.Top()->IsVisible(); });
    }

    // Keeps the level and booster types of a start by value, so they can be checked after the
    // event is gone.
    struct Started {
        LevelId level;
        std::vector<BoosterType> boosters;
    };
    TestWindows windows;
    std::shared_ptr<Dozered::Meta::MetaWindowsHelper> meta;
    std::shared_ptr<PlayLevelFlowManager> flow;
    // Hides the fixture's list of the same name; the tests here read starts instead.
    QF::Events::Action<Dozered::Events::LevelStarted> started;
    std::vector<Started> starts;
};

// The flow gives the hidden booster itself: the test adds none. The amount is still 1 after the
// start, since the start only lists boosters and does not spend them.
TEST_F(PlayLevelFlowTest, ANewPlayerStartsTheFirstLevelAtOnceWithTheHiddenBooster) {
    const LevelId first = PlayLevelFlowManager::FirstLevelId();
    ASSERT_EQ(Progress().MaxProgressLevel(), first);
    UseLevel(first);
    flow->PlayButtonFlow();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].level, first);
    EXPECT_EQ(starts[0].boosters, std::vector<BoosterType>{BoosterType::HiddenNoOvercook});
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::HiddenNoOvercook), 1);
    // Gives a window that opens late some frames to appear before its absence is checked.
    Step(10);
    EXPECT_FALSE(windows.Windows().HasWindows());  // no start-level window
}

// The named play button sets itself up once the scene is initialised (its grade
// looks for the next level, a normal one here), starts the play flow, stands aside
// while the start-level window is on the screen and comes back when it goes.
TEST_F(PlayLevelFlowTest, TheNamedPlayButtonOpensTheStartWindowAndStandsAsideWhileItShows) {
    // The second level is needed because the first would start at once, without a window to hide
    // under.
    UseLevel(SecondLevel());
    auto& root = GetWorld().CreateObject("PlayButton");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::ui::Image>();
    root.AddComponent<engine::ui::Button>();
    auto& wrapper = root.AddComponent<Dozered::Utils::ComponentWrappers::ButtonWrapper>();
    wrapper.PlayOnClickSound = false;
    auto& button = root.AddComponent<Dozered::Kitchen::View::Bars::NextLevelButton>();
    button.Root = root.GetHandle();
    button.Button = wrapper.HandleAs<Dozered::Utils::ComponentWrappers::ButtonWrapper>();
    auto& normalMark = GetWorld().CreateObject("NormalMark");
    normalMark.SetActive(false);
    auto& mark = root.AddComponent<Dozered::Kitchen::Windows::DifficultyGradeObjectView>();
    mark.Target = normalMark.GetHandle();
    // The mark is switched on for the Normal grade only. It begins inactive, so finding it active
    // later proves that the button applied the grade.
    mark.Variants = {{Dozered::Common::DifficultyGrade::Normal, true}};
    auto& group = root.AddComponent<Dozered::Kitchen::Windows::DifficultyGradeViewsGroup>();
    group.Views = {mark.HandleAs<Dozered::Kitchen::Windows::BaseDifficultyGradeView>()};
    button.DifficultyGradeViewsGroup = group.HandleAs<Dozered::Kitchen::Windows::DifficultyGradeViewsGroup>();
    // The button sets itself up on this event, so its references and the grade views have to be
    // wired before it fires.
    QF::Events::EventManager::Fire(Dozered::Events::SceneInitialized{"Start", {}});
    ASSERT_TRUE(root.GetComponent<engine::ui::Button>()->IsInteractable());
    EXPECT_TRUE(normalMark.ActiveSelf()) << "the next level's grade looks";

    root.GetComponent<engine::ui::Button>()->Click();
    ASSERT_TRUE(WaitForTop("StartLevelWindow"));
    EXPECT_FALSE(root.ActiveSelf()) << "hidden under the start-level window";
    windows.Top()->Window()->Hide();
    ASSERT_TRUE(RunUntil([&] { return !windows.Windows().HasWindows(); }));
    EXPECT_TRUE(root.ActiveSelf()) << "back once the window went";
    EXPECT_TRUE(starts.empty());
}

// The lives are checked even for the first level, which would otherwise start at once. Neither the
// button nor the direct call may start it.
TEST_F(PlayLevelFlowTest, WithoutLivesThePlayButtonOpensTheLivesWindow) {
    UseLevel(PlayLevelFlowManager::FirstLevelId());
    SpendAllLives();
    flow->PlayButtonFlow();
    ASSERT_TRUE(WaitForTop("LifePurchaseWindow"));
    EXPECT_TRUE(starts.empty());
    // And the direct start reports that it could not start.
    EXPECT_FALSE(flow->TryPlayCurrentLevel({}, {}, false));
}

TEST_F(PlayLevelFlowTest, PastTheFirstLevelThePlayButtonOpensTheStartLevelWindow) {
    const LevelId second = SecondLevel();
    ASSERT_NE(second, PlayLevelFlowManager::FirstLevelId()) << second.ToString();
    UseLevel(second);
    flow->PlayButtonFlow();
    ASSERT_TRUE(WaitForTop("StartLevelWindow"));
    EXPECT_TRUE(starts.empty());
}

TEST_F(PlayLevelFlowTest, AnyOtherLevelTakesTheHiddenBoosterAway) {
    // A hidden booster left over from the first level must not help on a later one. Starting the
    // second level removes it from the stock and leaves the start's list empty.
    Boosters().AddBoosters(BoosterType::HiddenNoOvercook, 1, "first_level_secret_booster");
    const LevelId second = SecondLevel();
    UseLevel(second);
    EXPECT_TRUE(flow->TryPlayCurrentLevel({}, {}, false));
    EXPECT_FALSE(Boosters().HasBooster(BoosterType::HiddenNoOvercook));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].level, second);
    EXPECT_TRUE(starts[0].boosters.empty());
}

TEST_F(PlayLevelFlowTest, WithEveryRestaurantFinishedThePlayButtonOpensTheEndOfContentUnlessLivesAreOut) {
    FinishEveryRestaurant();
    ASSERT_TRUE(Progress().IsAllAvailableEpisodesCompleted());
    // Makes sure the first-level shortcut cannot be what decides the outcome.
    ASSERT_NE(Progress().MaxProgressLevel(), PlayLevelFlowManager::FirstLevelId());
    UseLevel(Progress().MaxProgressLevel());
    struct Case {
        int lives;
        const char* window;
    };
    // Missing lives come before the end of content: with 0 lives the lives window opens although
    // there is nothing left to play. With 5 the end-of-content window opens.
    for (const Case c : {Case{0, "LifePurchaseWindow"}, Case{5, "EndOfContentWindow"}}) {
        SCOPED_TRACE(c.window);
        SetLives(c.lives);
        flow->PlayButtonFlow();
        ASSERT_TRUE(WaitForTop(c.window));
        Step(5);
        // The whole stack is compared after a few more frames, so a second window opening behind
        // the expected one would be noticed.
        EXPECT_EQ(windows.Stack(), std::vector<std::string>{c.window});
        EXPECT_TRUE(starts.empty());
        windows.Top()->Hide(true);
        ASSERT_TRUE(RunUntil([&] { return !windows.Windows().HasWindows(); }));
    }
}

TEST_F(PlayLevelFlowTest, TheFirstLevelInAPrestigeRoundGoesThroughTheStartLevelWindowWithoutTheHiddenBooster) {
    StartPrestigeOnTheFirstLevel();
    ASSERT_TRUE(Progress().IsPrestigeRunning());
    const LevelId first = Progress().MaxProgressLevel();
    // The id is the same as a new player's first level, so only the running prestige round tells
    // the two apart.
    ASSERT_EQ(first, PlayLevelFlowManager::FirstLevelId());
    // The booster is put in stock on purpose: in a round the start has to remove it, and only the
    // chosen KingsFeast may be listed.
    Boosters().AddBoosters(BoosterType::HiddenNoOvercook, 1, "first_level_secret_booster");
    UseLevel(first);
    flow->PlayButtonFlow();
    ASSERT_TRUE(WaitForTop("StartLevelWindow"));
    EXPECT_TRUE(starts.empty());
    // The window's play button.
    EXPECT_TRUE(flow->TryPlayCurrentLevel({BoosterType::KingsFeast}, {}, false));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].level, first);
    EXPECT_EQ(starts[0].boosters, std::vector<BoosterType>{BoosterType::KingsFeast});
    EXPECT_FALSE(Boosters().HasBooster(BoosterType::HiddenNoOvercook));
}

TEST_F(PlayLevelFlowTest, OutsideTheMetaSceneThePlayButtonDoesNothing) {
    // Replaces the holder from SetUp by one without a meta helper. The flow outlives the clearing
    // because the test keeps its own shared pointer to it.
    State().ManagerResolver()->ClearAllManagers();
    AddManager(std::make_shared<WindowHelperHolder>(nullptr, std::make_shared<int>(0)));
    UseLevel(PlayLevelFlowManager::FirstLevelId());
    flow->PlayButtonFlow();
    Step(10);
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(windows.Windows().HasWindows());
}

TEST(MetaLevelManagerTest, ItIsNamedAndKeepsTheRestaurantOfItsLevel) {
    const MetaLevelManager valid(LevelId("Bellissimo", 2, Dozered::Common::LevelHandlerType::Normal));
    EXPECT_EQ(valid.Name(), "MetaLevelManager");
    EXPECT_EQ(valid.RestaurantName(), "Bellissimo");
    // Index -1 makes the id invalid, and the manager then reports no restaurant although the id
    // carries a name.
    const MetaLevelManager invalid(LevelId("Bellissimo", -1, Dozered::Common::LevelHandlerType::Normal));
    EXPECT_EQ(invalid.RestaurantName(), "");
}

}  // namespace
