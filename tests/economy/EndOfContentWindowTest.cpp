/*
 * Checks the window shown once the content is used up: its text for a given prestige round, its
 * closing on the back key, and the reward queued when a new round starts. SetRound writes the
 * round into the progress state, and Open then shows the window and hands it to the test. The
 * round has to be set before opening, because the test reads the text right after the window
 * appears. The last test starts the new round directly, without a window.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "meta/ui/EndOfContentWindow.h"
#include "tests/economy/RewardsFixture.h"
#include "ui/hud/BackButtonManagers.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"

namespace {

using namespace rewardstest;
using Dozered::Meta::MetaWindowsHelper;
using Dozered::Meta::UI::EndOfContentWindow;

class EndOfContentWindowTest : public EnglishRewardsFixture {
protected:
    // A round number above zero means a round has been started, and rounds never stop.
    void SetRound(int32_t round) {
        // Writes into the object that Save() returns, so the helper relies on this being the
        // controller's live state: with round 1 set here, StartPrestigeRun later arrives at round
        // 2.
        auto& progress = GameState::Instance()->Require<Dozered::Core::Controller::ProgressController>();
        const auto state =
            std::dynamic_pointer_cast<Dozered::Core::Controller::State::ProgressControllerState>(progress.Save());
        state->Prestige.PrestigeRound = round;
        state->Prestige.IsPrestigeRunning = round > 0;
    }
    // Gives null when the window does not reach the top or has another type, so a caller has to
    // check the result before using it.
    EndOfContentWindow* Open() {
        MetaWindowsHelper helper;
        helper.TryShowEndOfContentWindow();
        if (!WaitForTop(EndOfContentWindow::ComponentName)) return nullptr;
        return dynamic_cast<EndOfContentWindow*>(Top()->Window());
    }
};

struct RoundCase {
    int32_t round;
    const char* text;
};

// Each round opens the window in a fresh meta scene: closing it asks for the prestige start,
// a scene load this fixture does not run.
class EndOfContentRoundTest : public EndOfContentWindowTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(EndOfContentRoundTest, TheTextFollowsThePrestigeRoundAndTheBackKeyClosesIt) {
    AddManager(std::make_shared<StartBackButtonManager>());
    const auto& c = GetParam();
    SetRound(c.round);
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->PrestigeText);
    EXPECT_EQ(window->PrestigeText->Object()->GetComponent<engine::ui::Text>()->GetText(), c.text);
    engine::input::InputSystem::Current().Headless()->BackKey();
    ASSERT_TRUE(WindowsGone());
}

// Rounds 0 and 1 share the first text; the wording changes at round 2.
INSTANTIATE_TEST_SUITE_P(
    Rounds, EndOfContentRoundTest,
    ::testing::Values(
        RoundCase{0, "You have finished every restaurant! Start again from the first one and earn prestige."},
        RoundCase{1, "You have finished every restaurant! Start again from the first one and earn prestige."},
        RoundCase{2, "Every restaurant is done once more! Start the next prestige round."}));

TEST_F(EndOfContentWindowTest, TheNewRoundQueuesItsStartRewardOnThePrestigeTrack) {
    SetRound(1);
    EndOfContentWindow::StartPrestigeRun();
    auto& progress = GameState::Instance()->Require<Dozered::Core::Controller::ProgressController>();
    EXPECT_EQ(progress.PrestigeRound(), 2);
    // The expectation is read from the reward configuration itself. A missing or empty list means
    // that nothing may be pending, so the test holds whether or not round 2 has a start reward.
    const auto* expected = Rewards().RewardInfoProvider().GetPrestigeStartReward(2);
    EXPECT_EQ(Rewards().HasPendingRewards(RewardsTrack::PrestigeStart), expected && !expected->empty());
}

}  // namespace
