/*
 * Tests the goal counter, the level type block and the win window's goal against a running level.
 * Events stand in for play: served food, tips and finished combos queue counts in a money goal,
 * and each landed coin flight plays one of them. Target kinds are set before Begin, which sets up
 * the level's handlers, and the views are then driven by events and frames. Likes and dishes goals
 * follow their own progress and leave the money events out.
 */
#include "kitchen/play/place/IPlace.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/hud/GoalUI.h"
#include "kitchen/view/hud/LevelTypeUI.h"
#include "kitchen/view/hud/WinWindowGoalUI.h"
#include "tests/kitchen/view/HudFixture.h"

namespace hudtest {
namespace {

using Dozered::Kitchen::View::GoalUI;
using Dozered::Kitchen::View::LevelTypeUI;
using Dozered::Kitchen::View::WinWindowGoalUI;

// Builds the expected rich text: GoalText(10, 250) is a coloured "10" followed by a white "/250".
// The two colours must match the ones MakeGoal gives the view, or every comparison fails.
std::string GoalText(int progress, int goal) {
    return "<color=#ffd200>" + std::to_string(progress) + "</color><color=#ffffff>/" + std::to_string(goal) +
           "</color>";
}

// Adds priced food and a money goal of 250 to the running level, with helpers to earn coins and
// land their flights.
class GoalTextsTest : public HudFixture {
protected:
    // The prices must be in place before Begin, which registers an upgrade manager only when
    // upgrades is set.
    void SetUp() override {
        HudFixture::SetUp();
        // Every food sells for 10 coins.
        upgrades = PriceFoods({"Bun"}, 10);
    }
    // The label is not assigned to the goal here, although Shown reads it through TextWrapper: the
    // view gets hold of its child by itself. The count lasts 0.25 s, which has to fit into the 30
    // frames that Land runs.
    GoalUI& MakeGoal() {
        auto& object = GetWorld().CreateObject("Goal");
        object.AddComponent<engine::RectTransform>();
        auto& text = Label(object, "Text");
        (void)text;
        auto& goal = object.AddComponent<GoalUI>();
        goal.CurrentAmountTextColor = "ffd200";
        goal.GoalAmountTextColor = "ffffff";
        goal.CoinsAnimationDuration = 0.25f;
        goal.SetGoal(250);
        return goal;
    }
    // The event carries a pointer to the fixture's own food, which outlives the call. The frame
    // after it lets the level take the event in before a test looks at the result.
    void ServeFood() {
        EventManager::Fire(Dozered::Events::OrderCompleteOrderItem{
            std::make_shared<const Dozered::Events::FoodModelList>(Dozered::Events::FoodModelList{&food})});
        Frame();
    }
    // Each flight gets its own 30 frames, so one count has run out before the next begins and the
    // text can be compared with a final number.
    void Land(int flights = 1) {
        for (int i = 0; i < flights; ++i) {
            EventManager::Fire(Dozered::Events::CoinsDeliveryFinished{});
            Frame(30);
        }
    }
    std::string Shown(GoalUI& goal) { return goal.TextWrapper->Text()->GetText(); }

    // A real food: the level rules may read its name.
    Dozered::Kitchen::Food::FoodModel food{Dozered::Kitchen::Models::FoodModel("Bun")};
};

// The steps pay nothing, so each food is worth just its 10 coins and the combo adds no count of
// its own.
TEST_F(GoalTextsTest, EachLandedFlightPlaysOneQueuedCountInTheOrderEarned) {
    Begin({0, 0, 0});
    auto& goal = MakeGoal();
    EXPECT_EQ(Shown(goal), GoalText(0, 250));
    ServeFood();
    ServeFood();
    ServeFood();
    EXPECT_EQ(goal.QueuedCounts(), 3u);
    // Earning alone does not move the number; it waits for the first flight to land.
    EXPECT_EQ(Shown(goal), GoalText(0, 250));
    Land();
    EXPECT_EQ(Shown(goal), GoalText(10, 250));
    Land(2);
    EXPECT_EQ(Shown(goal), GoalText(30, 250));
    Land(3);  // nothing more queued
    EXPECT_EQ(Shown(goal), GoalText(30, 250));
}

// Three foods give 30 and the steps 0, 5 and 10 add 15, which makes 45. The combo money is one
// count of its own, hence four in the queue and four landings.
TEST_F(GoalTextsTest, ComboMoneyFromTheSecondStepIsAddedAtTheChainsEnd) {
    Begin({0, 5, 10});
    auto& goal = MakeGoal();
    ServeFood();
    ServeFood();
    ServeFood();
    EXPECT_EQ(goal.QueuedCounts(), 3u);
    // BreakChain runs 4.2 s of frames against a cooldown of 4 s, so the chain is surely over.
    BreakChain();
    EXPECT_EQ(goal.QueuedCounts(), 4u);
    Land(4);
    EXPECT_EQ(Shown(goal), GoalText(45, 250));
    // The number shown and the level's own progress are kept apart, so both are checked.
    EXPECT_EQ(process->CurLevelTargetProgress(), 45);

    // A chain whose steps paid nothing adds nothing.
    gameplay->Combo->Steps = {};
    ServeFood();
    BreakChain();
    // The earlier four counts have been played, so the one left is the food's price.
    EXPECT_EQ(goal.QueuedCounts(), 1u);
}

// Two hearts at 3 coins make 6, and the 4 added by hand bring the goal to 10. A visitor who leaves
// with no hearts queues nothing, not even a count of zero.
TEST_F(GoalTextsTest, TipsCountOnlyForHeartsLeft) {
    gameplay->Balance->CoinsFromHearts = 3;
    Begin({});
    auto& goal = MakeGoal();
    EventManager::Fire(Dozered::Events::VisitorAllItemsCompleted{0});
    EXPECT_EQ(goal.QueuedCounts(), 0u);
    EventManager::Fire(Dozered::Events::VisitorAllItemsCompleted{2});
    goal.AddCoinsToQueue(4);
    Land(2);
    EXPECT_EQ(Shown(goal), GoalText(10, 250));
}

class LevelTypeTest : public HudFixture {
protected:
    // Builds the block with a label, an icon and two warning objects. It does not call Init, so a
    // test can choose the level type or change the block first.
    LevelTypeUI& MakeBlock() {
        auto& root = GetWorld().CreateObject("TypeBlock");
        auto& rect = root.AddComponent<engine::RectTransform>();
        auto& block = root.AddComponent<LevelTypeUI>();
        block.Root = rect.HandleAs<engine::RectTransform>();
        block.Text = Label(root, "Text").HandleAs<TextWrapper>();
        auto& icon = Child(root, "Icon");
        icon.AddComponent<engine::ui::Image>();
        block.LevelTypeIconView = icon.AddComponent<Dozered::Utils::ComponentWrappers::ImageWrapper>()
                                      .HandleAs<Dozered::Utils::ComponentWrappers::ImageWrapper>();
        block.CloseToEnd = {Child(root, "Warning").GetHandle(), Child(root, "Glow").GetHandle()};
        return block;
    }
    // Both objects must be on; a half-shown warning counts as none.
    bool Warning(LevelTypeUI& block) {
        return block.CloseToEnd[0]->ActiveSelf() && block.CloseToEnd[1]->ActiveSelf();
    }
};

TEST_F(LevelTypeTest, ATimeLevelWarnsFromTenSecondsLeftAndNotFromEleven) {
    Begin({});
    auto& block = MakeBlock();
    block.Init(Dozered::Common::LevelType::Time);
    EXPECT_EQ(block.Text->Text()->GetText(), "90");
    EXPECT_EQ(block.Root->SizeDelta().x, block.TimeTypeSize.x);
    // The whole seconds shown decide, not the exact time: 10.5 already warns because it reads as
    // 10. Going back up to 11.5 checks that the warning is also taken away.
    const struct {
        float left;
        const char* shown;
        bool warning;
    } table[] = {{11.5f, "11", false}, {10.5f, "10", true}, {11.5f, "11", false}, {10.2f, "10", true}};
    for (const auto& row : table) {
        // The new time reaches the block only with the next frame.
        process->CheatSetupLevelTime(row.left);
        Frame();
        EXPECT_EQ(block.Text->Text()->GetText(), row.shown) << row.left;
        EXPECT_EQ(Warning(block), row.warning) << row.left;
        // Icon and warning take turns, so exactly one of them is visible at any time.
        EXPECT_NE(block.CloseToEnd[0]->ActiveSelf(), block.LevelTypeIconView->Object()->ActiveSelf()) << row.left;
    }
    // One endless pulse, made at the first warning and kept.
    ASSERT_TRUE(block.LevelTypeIconView->Sequence());
    EXPECT_TRUE(block.LevelTypeIconView->Sequence()->IsPlaying());
    block.Deinit();
    EXPECT_FALSE(block.Root->Object()->ActiveSelf());
}

TEST_F(LevelTypeTest, TheOtherKindsStatusIsIgnoredAndAVisitorsLevelNeverWarns) {
    Begin({});
    auto& block = MakeBlock();
    block.Init(Dozered::Common::LevelType::Visitors);
    EXPECT_EQ(block.Root->SizeDelta().x, block.DefaultSize.x);
    // The dash is a marker: had the time status got through, it would have been replaced by a
    // number.
    block.Text->SetupText("-");
    // Five seconds would be enough for a warning on a time level.
    process->CheatSetupLevelTime(5);
    Frame();
    EXPECT_EQ(block.Text->Text()->GetText(), "-");

    // The visitors level's own handler: two visitors left is close to its end.
    Dozered::Kitchen::Handlers::LevelTypeHandlers::VisitorsLevelTypeHandler visitors(2);
    visitors.FireStatus();
    EXPECT_EQ(block.Text->Text()->GetText(), "<color=#695ce2>2</color>");
    EXPECT_TRUE(block.CloseToEnd[0]->ActiveSelf());  // as the scene left it
    EXPECT_TRUE(block.LevelTypeIconView->Object()->ActiveSelf());
    EXPECT_FALSE(block.LevelTypeIconView->Sequence());
    // This handler is a local that hides the fixture's member of the same name, so TearDown does
    // not end it and the test has to.
    visitors.DeInit();
}

// Begin is not called, so there is no level to read from. The block is switched off first, so an
// Init that turned it on would show.
TEST_F(LevelTypeTest, WithoutALevelTheBlockLogsAndStaysAsItWas) {
    auto& block = MakeBlock();
    block.Root->Object()->SetActive(false);
    block.Init(Dozered::Common::LevelType::Time);
    EXPECT_FALSE(block.Root->Object()->ActiveSelf());
}

TEST_F(GoalTextsTest, TheWinWindowShowsTheMoneyTargetAndSlidesIn) {
    SetTarget(Dozered::Common::LevelTarget::money);
    Begin({});
    auto& object = GetWorld().CreateObject("WinGoal");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({10, 20});
    auto& win = object.AddComponent<WinWindowGoalUI>();
    win.TextWrapper = Label(object, "Text").HandleAs<TextWrapper>();
    win.CurrentAmountTextColor = "ffd200";
    ServeFood();
    win.Setup();
    EXPECT_EQ(win.TextWrapper->Text()->GetText(), GoalText(10, 250));
    // Setup puts the window off its place by the move vector, and the slide ends at the height it
    // had before, here 20.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 20 + win.MoveDirectionVector.y);
    Frame(40);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 20);
}

// The window is kept between levels: a likes or dishes level shows its own
// goal, not the one of the money level won before it.
struct WinGoalCase {
    Dozered::Common::LevelTarget target;
    int progress;  // after one like and two dishes of 10 coins
};

// Inherits the food price of 10, which the money case needs to reach 20 with two dishes.
class WinWindowGoalTest : public GoalTextsTest, public ::testing::WithParamInterface<WinGoalCase> {};

TEST_P(WinWindowGoalTest, ShowsTheLevelsOwnGoal) {
    SetTarget(GetParam().target);
    Begin({});
    auto& object = GetWorld().CreateObject("WinGoal");
    object.AddComponent<engine::RectTransform>();
    auto& win = object.AddComponent<WinWindowGoalUI>();
    win.TextWrapper = Label(object, "Text").HandleAs<TextWrapper>();
    win.CurrentAmountTextColor = "ffd200";
    // Text left from an earlier level; if Setup skipped likes or dishes, this would still be
    // showing.
    win.TextWrapper->SetupText(GoalText(153, 40));  // the last money level's
    EventManager::Fire(Dozered::Events::VisitorLikeReceived{});
    ServeFood();
    ServeFood();
    auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    ASSERT_TRUE(process && process->LevelTargetHandler());
    win.Setup();
    // The goal amount comes from the level's handler, so the test does not depend on the fixture's
    // numbers.
    EXPECT_EQ(win.TextWrapper->Text()->GetText(), GoalText(GetParam().progress, process->LevelTargetHandler()->CurLevelTarget()));
    EXPECT_FLOAT_EQ(object.GetComponent<engine::RectTransform>()->AnchoredPosition().y, win.MoveDirectionVector.y)
        << "it slides in";
}

INSTANTIATE_TEST_SUITE_P(TargetKinds, WinWindowGoalTest,
                         ::testing::Values(WinGoalCase{Dozered::Common::LevelTarget::money, 20},
                                           WinGoalCase{Dozered::Common::LevelTarget::like, 1},
                                           WinGoalCase{Dozered::Common::LevelTarget::dish, 2}));

// The top bar tells the goal what its level counts: a likes or dishes goal
// shows the likes or dishes, never the coins earned on the way.
class TargetGoalTest : public GoalTextsTest {
protected:
    // The goal is built as a money goal with 7 coins waiting, and bar.Init must then switch it to
    // the level's kind. The text must start from 0, without those coins.
    GoalUI& MakeBarGoal(Dozered::Common::LevelTarget target) {
        SetTarget(target);
        Begin({0, 5, 10});
        auto& barObject = GetWorld().CreateObject("TopBar");
        barObject.AddComponent<engine::RectTransform>();
        auto& bar = barObject.AddComponent<Dozered::Kitchen::View::Bars::KitchenTopUI>();
        bar.SoftCoinsPlace = barObject.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
        auto& goal = MakeGoal();
        bar.Goal = goal.HandleAs<GoalUI>();
        goal.AddCoinsToQueue(7);  // queued before the bar knew the kind
        bar.Init();
        EXPECT_FALSE(goal.CountsMoney());
        EXPECT_EQ(Shown(goal), GoalText(0, goal.Goal()));
        return goal;
    }
    // Money of every kind the coin count would have taken.
    void EarnCoins() {
        // Two dishes, a tip for three hearts and a broken chain whose second step pays 5, followed
        // by landings that would play any counts queued.
        ServeFood();
        ServeFood();
        EventManager::Fire(Dozered::Events::VisitorAllItemsCompleted{3});
        BreakChain();
        Land(3);
    }
};

TEST_F(TargetGoalTest, ALikesGoalCountsLikes) {
    auto& goal = MakeBarGoal(Dozered::Common::LevelTarget::like);
    // The like comes before the coins, so the later events have a chance to disturb the 1 it
    // leaves.
    EventManager::Fire(Dozered::Events::VisitorLikeReceived{});
    EarnCoins();
    EXPECT_EQ(goal.QueuedCounts(), 0u);
    EXPECT_EQ(Shown(goal), GoalText(1, goal.Goal()));
}

TEST_F(TargetGoalTest, ADishesGoalCountsServedDishes) {
    auto& goal = MakeBarGoal(Dozered::Common::LevelTarget::dish);
    EarnCoins();
    EXPECT_EQ(goal.QueuedCounts(), 0u);
    // The 2 stands for the two foods served in EarnCoins, not for their 20 coins.
    EXPECT_EQ(Shown(goal), GoalText(2, goal.Goal()));
}

}  // namespace
}  // namespace hudtest
