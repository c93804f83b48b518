/*
 * Drives the combo manager through events and checks what it answers: each fired
 * OrderCompleteOrderItem moves the chain one step up a table of four money steps, and the
 * ComboStepChanged events sent back are collected for the checks. SetUp fills the table before the
 * level starts and makes the manager after that, with the pause cleared. Steps count from 0, and a
 * step of -1 tells that the chain broke.
 */
#include "analytics/controller/AchievementsController.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/ComboManager.h"
#include "tests/kitchen/level/LevelFixture.h"

namespace leveltest {
namespace {

using QF::Events::EventManager;

class ComboTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (int32_t money : {0, 5, 10, 20}) {
            Config::ComboStepInfo step;
            step.Money = money;
            gameplay->Combo->Steps.push_back(step);
        }
        Start();
        State().Get<C::PauseController>()->Clear();
        combo = std::make_unique<Dozered::Manager::ComboManager>();
        EventManager::Subscribe<Dozered::Events::ComboStepChanged>(this, onStep);
    }
    void TearDown() override {
        combo->DeInit();
        combo.reset();
        LevelFixture::TearDown();
    }
    void Serve(int items = 1) {
        for (int i = 0; i < items; ++i) EventManager::Fire(Dozered::Events::OrderCompleteOrderItem{});
    }
    bool Achieved() {
        return State().Get<C::Achievements::AchievementsController>()->IsAchieved("get_megacombo");
    }

    std::unique_ptr<Dozered::Manager::ComboManager> combo;
    std::vector<Dozered::Events::ComboStepChanged> steps;
    QF::Events::Action<Dozered::Events::ComboStepChanged> onStep{
        [this](const Dozered::Events::ComboStepChanged& e) { steps.push_back(e); }};
};

TEST_F(ComboTest, TheChainClimbsTheStepsAndStaysOnTheTop) {
    struct Expected {
        int32_t step, money, score, totalMoney, totalScore;
    };
    // The totals add up item by item: 0, 5, 15, 35 coins. The fifth item is past the table's end,
    // so it pays the last step's 20 again and the total is 55.
    const Expected expected[] = {{0, 0, 0, 0, 0},   {1, 5, 1, 5, 1},   {2, 10, 1, 15, 2},
                                 {3, 20, 2, 35, 4}, {4, 20, 2, 55, 6}};
    Serve(5);
    ASSERT_EQ(steps.size(), 5u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].Step, expected[i].step) << i;
        EXPECT_EQ(steps[i].Money, expected[i].money) << i;
        EXPECT_EQ(steps[i].Score, expected[i].score) << i;
        EXPECT_EQ(steps[i].TotalMoney, expected[i].totalMoney) << i;
        EXPECT_EQ(steps[i].TotalScore, expected[i].totalScore) << i;
        EXPECT_EQ(steps[i].Cooldown, 4.0f) << i;
    }
    EXPECT_TRUE(combo->IsComboActive());
}

TEST_F(ComboTest, TheEleventhItemInARowIsTheMegaCombo) {
    Serve(10);
    EXPECT_FALSE(Achieved());
    Serve(1);
    EXPECT_TRUE(Achieved());
}

TEST_F(ComboTest, TheChainBreaksAFrameAfterTheCooldownAndNotWhilePaused) {
    Serve(2);
    State().Get<C::PauseController>()->PauseBy(this);
    Step(600);
    EXPECT_EQ(steps.size(), 2u);
    State().Get<C::PauseController>()->UnpauseBy(this);
    Step(230);  // under 4 s of play
    EXPECT_EQ(steps.size(), 2u);
    Serve(1);  // still within the cooldown: the chain goes on, and the cooldown starts again
    EXPECT_EQ(steps.back().Step, 2);
    // Counted from the second item, 465 frames have passed by now, so a chain that still stands
    // shows that the third item restarted the cooldown.
    Step(235);
    EXPECT_EQ(steps.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return steps.size() == 4u; }, 10));
    EXPECT_EQ(steps.back().Step, -1);
    EXPECT_EQ(steps.back().Money, 0);
    EXPECT_EQ(steps.back().TotalMoney, 0);
    EXPECT_EQ(steps.back().TotalScore, 0);
    // The break is told once: more frames send no second -1, and the next item begins at step 0.
    Step(10);
    EXPECT_EQ(steps.size(), 4u);
    Serve(1);
    EXPECT_EQ(steps.back().Step, 0);
}

}  // namespace
}  // namespace leveltest
