#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/controller/DefsController.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "kitchen/view/boosters/SimpleBoosterButton.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/BoosterTutorialHandlers.h"
#include "tutorial/view/TutorialView.h"

// The burger picnic's levels on which an in-level booster opens: the built-in
// tutorials configuration starts the booster's lesson there, and the player's
// taps on the booster's own button take it to its end.
namespace {

using Dozered::Common::Enum::BoosterType;
using kitchentutorialtest::TutorialsController;

struct Lesson {
    const char* tutorial;
    int finishedLevels;  // the booster opens with them
    BoosterType booster;
    int uses;  // one per step
    std::vector<std::string> shownBefore;  // the lessons of the levels before
};

class KitchenBoosterLessonsTest : public kitchentutorialtest::KitchenTutorialFixture,
                                  public testing::WithParamInterface<Lesson> {
protected:
    // As after the player's win of the level before: that many levels finished,
    // the boosters they open unlocked, their lessons shown, the next level started.
    void Reach(int finished, const std::vector<std::string>& shownBefore) {
        AtLevel(finished);
        auto record = std::dynamic_pointer_cast<Dozered::Core::Controller::State::ProgressControllerState>(
            State().Require<Dozered::Core::Controller::ProgressController>().Save());
        ASSERT_TRUE(record);
        Dozered::Core::Controller::State::EpisodeState episode = *record->ActiveEpisodesState().Find(restaurantName);
        episode.CompletedLevelsCount = finished;
        record->ActiveEpisodesState().Set(restaurantName, episode);
        ASSERT_EQ(State().Require<Dozered::Core::Controller::ProgressController>().FinishedLevelsCount(), finished);
        // The game state was made before the configuration: the boosters' table is read now.
        State().Require<Dozered::Core::Controller::DefsController>().TryRefreshConfig();
        State().Require<Dozered::Core::Controller::BoostersController>().UpdateUnlocks();
        ASSERT_TRUE(State().Require<Dozered::Core::Controller::BoostersController>().IsBoosterUnlocked(GetParam().booster));
        for (const auto& name : shownBefore) State().Require<TutorialsController>().CompleteTutorial(name, "Common");
    }
    Dozered::Tutorial::Handler::BaseTutorialHandler* Handler(const std::string& name) {
        return manager->HandlersBox()->FindHandler(name, "Common");
    }
};

TEST_P(KitchenBoosterLessonsTest, TheLevelThatOpensTheBoosterTeachesItUntilThePlayerHasUsedIt) {
    const Lesson& lesson = GetParam();
    Reach(lesson.finishedLevels, lesson.shownBefore);
    StartKitchen();
    auto* tutorial = Handler(lesson.tutorial);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(RunUntil([&] { return tutorial->CurrentStepIndex() == 0; }, 60 * 30)) << "its visitors sat down";
    // The tips lesson stages the drink machine and a visitor of its own: it waits for both booster lessons.
    auto* tips = Handler("Tips");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->GetTutorialSettings(), nullptr);
    auto* button = Dozered::Tutorial::Handler::Implementation::FindKitchenBoosterButton(lesson.booster);
    ASSERT_NE(button, nullptr);
    for (int use = 0; use < lesson.uses; ++use) {
        ASSERT_EQ(tutorial->CurrentStepIndex(), use);
        EXPECT_EQ(manager->TutorialView()->CurrentHandler(), tutorial);
        Step(30);
        // The player's tap on the button's icon at its left end, through the overlay's hole: free while the level lasts.
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*button->Object()->GetComponent<engine::RectTransform>());
        const engine::Vector2 icon{box.x + box.height * 0.5f, box.y + box.height * 0.5f};
        ASSERT_LT(icon.x, static_cast<float>(engine::Screen::Width()));
        engine::input::InputSystem::Current().Headless()->Tap(icon);
        Step(2);
    }
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial(lesson.tutorial, "Common"));
    EXPECT_FALSE(manager->IsActiveTutorial());
}

INSTANTIATE_TEST_SUITE_P(, KitchenBoosterLessonsTest,
                         testing::Values(Lesson{"CompleteAllOrders", 5, BoosterType::CompleteAllOrders, 3, {"TrashCan"}},
                                         Lesson{"PositiveFreeze", 7, BoosterType::SweetDreams, 1, {"TrashCan", "CompleteAllOrders"}}),
                         [](const auto& info) { return std::string(info.param.tutorial); });

}  // namespace
