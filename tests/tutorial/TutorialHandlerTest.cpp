/*
 * Checks the life of a tutorial handler under its manager: set up, stepping, completion, skipping
 * and reset. Most tests call Ready(), which defines tutorials, loads a kitchen and initialises a
 * manager, then drive a handler directly and read the outcome from the handler, the manager and
 * the fixture's controller. Time passes only through Step(), counted in frames at 60 a second.
 * Tests that install manager ports put empty ones back at the end, since the ports are set through
 * a static call and would outlive the test.
 */
#include <gtest/gtest.h>

#include "core/events/SettingsEvents.h"
#include "engine/input/InputSystem.h"
#include "tests/foundation/LogCapture.h"
#include "tests/tutorial/TutorialsFixture.h"

namespace tutorialtest {
namespace {

// A component no window carries.
class TestCarrier : public engine::Component {};

class TutorialHandlerTest : public TutorialsFixture {
protected:
    // Two common tutorials of two steps each, loaded for the kitchen, and a manager over their handlers.
    std::shared_ptr<TutorialsManager> Ready(std::vector<HandlerSpec> specs = {{"Tips", "Common"}, {"Trash", "Common"}}) {
        // A tutorial is defined here only when no record has its name yet, so a test can define
        // its own record with requirements or prohibitions first and Ready() keeps it. The
        // restaurant plays no part in that comparison.
        for (const auto& spec : specs)
            if (std::none_of(Config().Tutorials.begin(), Config().Tutorials.end(),
                             [&](const TutorialInfo& i) { return i.Name == spec.name; }))
                Define(Info(spec.name, spec.restaurant));
        // The records are in place before Load(), and the manager is made after it; the tests that
        // don't use Ready() keep the same order.
        Load(Kitchen("Burger"));
        auto manager = MakeManager("Burger", specs);
        manager->Init();
        return manager;
    }
    // Frames run after the tap so that the caller can check its effect straight away.
    void TapAnywhere() {
        engine::input::InputSystem::Current().Headless()->Tap({5, 5});
        Step(2);
    }
};

// The index starts at -1 and only the next one up is accepted: 1 is refused at first, 0 and then 1
// pass, and going back to 0 is refused without disturbing the current step.
TEST_F(TutorialHandlerTest, StepsRunStrictlyInOrderFromTheFirst) {
    auto manager = Ready();
    auto& tips = Handler("Tips");
    EXPECT_EQ(tips.inits, 1);
    EXPECT_FALSE(tips.TryStartStep(1));
    EXPECT_TRUE(tips.TryStartStep(0));
    EXPECT_TRUE(manager->IsActiveTutorial());
    EXPECT_EQ(manager->ActiveTutorialHandler(), &tips);
    EXPECT_TRUE(tips.TryStartStep(1));
    EXPECT_FALSE(tips.TryStartStep(0));
    EXPECT_EQ(tips.CurrentStepIndex(), 1);
}

// The refusal must leave the index at -1 rather than 0, or the handler would look as if it were in
// a step that never began and would block the other tutorials.
TEST_F(TutorialHandlerTest, AStepTheManagerRefusesLeavesTheHandlerOutOfAnyStep) {
    auto manager = Ready();
    auto& trash = Handler("Trash");
    trash.DeInitHandler();  // without its settings now
    testlog::LogCapture log;
    EXPECT_FALSE(trash.TryStartStep(0));
    EXPECT_TRUE(log.Contains("TutorialSettings is null"));
    EXPECT_EQ(trash.CurrentStepIndex(), -1);
    EXPECT_EQ(manager->ActiveTutorialHandler(), nullptr);
    EXPECT_FALSE(manager->IsActiveTutorial());
}

// With two steps, the first StartNextStep() moves from 0 to 1, and the second, called on the last
// step, completes the tutorial instead of moving to 2. Completion has several effects that are
// checked together: the event, the controller's record, the dropped settings and the hidden
// overlay.
TEST_F(TutorialHandlerTest, TheLastStepCompletesRecordsAndHidesTheOverlay) {
    auto manager = Ready();
    auto& tips = Handler("Tips");
    std::vector<std::string> completed;
    QF::Events::Action<Dozered::Events::TutorialComplete> watch(
        [&](const Dozered::Events::TutorialComplete& e) { completed.push_back(e.TutorialName); });
    QF::Events::EventManager::Subscribe<Dozered::Events::TutorialComplete>(this, watch);
    ASSERT_TRUE(tips.TryStartStep(0));
    EXPECT_FALSE(tips.TryCompleteTutorial(false));  // not the last step
    EXPECT_EQ(tips.CurrentStepIndex(), 0);
    tips.StartNextStep();
    EXPECT_TRUE(tips.IsLastStep());
    tips.StartNextStep();
    EXPECT_EQ(completed, std::vector<std::string>{"Tips"});
    EXPECT_TRUE(Controller().IsShownTutorial("Tips", "Common"));
    EXPECT_EQ(tips.CurrentStepIndex(), -1);
    EXPECT_EQ(tips.GetTutorialSettings(), nullptr);
    EXPECT_EQ(tips.deinits, 1);
    EXPECT_FALSE(Controller().TutorialView()->IsActive());
    EXPECT_FALSE(manager->IsActiveTutorial());
    EXPECT_FALSE(tips.TryStartStep(0));  // done for good
}

// Both ways in are tried, the handler's own TryStartStep() and the manager's TryStartTutorial().
// Skipping the active tutorial frees the place, after which the same call succeeds.
TEST_F(TutorialHandlerTest, WhileOneTutorialIsInAStepNoOtherStarts) {
    auto manager = Ready();
    testlog::LogCapture log;
    ASSERT_TRUE(Handler("Tips").TryStartStep(0));
    EXPECT_FALSE(Handler("Trash").TryStartStep(0));
    EXPECT_FALSE(manager->TryStartTutorial(&Handler("Trash"), {}));
    EXPECT_TRUE(log.Contains("Trying to start a tutorial Trash, but another is already active"));
    Handler("Tips").SkipTutorial();
    EXPECT_TRUE(Handler("Trash").TryStartStep(0));
}

// Trash is recorded and loses its settings although it never ran, but the overlay is in use by
// Tips and has to stay. A name without a handler only produces a log entry.
TEST_F(TutorialHandlerTest, CompletingAnotherThanTheActiveTutorialLeavesTheOverlay) {
    auto manager = Ready();
    ASSERT_TRUE(Handler("Tips").TryStartStep(0));
    manager->CompleteTutorial("Trash", "Common");
    EXPECT_TRUE(Controller().IsShownTutorial("Trash", "Common"));
    EXPECT_EQ(Handler("Trash").GetTutorialSettings(), nullptr);
    EXPECT_TRUE(Controller().TutorialView()->IsActive());
    testlog::LogCapture log;
    manager->CompleteTutorial("Nobody", "Common");
    EXPECT_TRUE(log.Contains("TutorialHandler is null"));
}

TEST_F(TutorialHandlerTest, TheFirstTapAfterFourSecondsInAStepOffersTheSkipButton) {
    Ready();
    auto& tips = Handler("Tips");
    ASSERT_TRUE(tips.TryStartStep(0));
    auto* view = Controller().TutorialView();
    // 3.9 s is 234 frames, and the tap adds two, which is still short of the 240 frames in four
    // seconds. The early tap must not use up the check.
    Step(static_cast<int>(3.9f * 60));
    TapAnywhere();
    EXPECT_FALSE(view->SkipButton()->ActiveSelf());
    // Ten more frames pass the four-second mark, so the same tap now brings up the button.
    Step(10);
    TapAnywhere();
    EXPECT_TRUE(view->SkipButton()->ActiveSelf());
    // The button fades in, so its alpha is read only after these extra frames.
    Step(40);
    EXPECT_NEAR(view->SkipButtonAlpha(), 1.0f, 1e-3f);

    // The next step hides it and arms the check again.
    ASSERT_TRUE(tips.TryStartStep(1));
    EXPECT_FALSE(view->SkipButton()->ActiveSelf());
    EXPECT_EQ(view->SkipButtonAlpha(), 0.0f);
    // The wait is counted from the start of the step, not of the tutorial: this tap comes well
    // over four seconds after step 0 began and still does nothing.
    TapAnywhere();
    EXPECT_FALSE(view->SkipButton()->ActiveSelf());
    Step(4 * 60);
    TapAnywhere();
    EXPECT_TRUE(view->SkipButton()->ActiveSelf());

    // Skipping through the button counts as completion, so the tutorial is recorded as shown.
    view->PressSkipButton();
    EXPECT_TRUE(Controller().IsShownTutorial("Tips", "Common"));
    EXPECT_FALSE(view->IsActive());
}

// Orphan is defined before Tips, so set up reaches it first and stops there. Tips has a handler
// and still gets no Init.
TEST_F(TutorialHandlerTest, AConfiguredTutorialWithoutAHandlerStopsTheSetUpOfThoseAfterIt) {
    Define(Info("Orphan", "Common"));
    Define(Info("Tips", "Common"));
    Load(Kitchen("Burger"));
    auto manager = MakeManager("Burger", {{"Tips", "Common"}});
    testlog::LogCapture log;
    manager->Init();
    EXPECT_TRUE(log.Contains("TutorialHandler for Orphan(Common) is null"));
    EXPECT_EQ(Handler("Tips").inits, 0);
    // This query runs into the same gap, and the two manager calls together log it twice.
    EXPECT_FALSE(manager->CanStartTutorialRightAfterMetaStart());
    EXPECT_EQ(log.Count("TutorialHandler for Orphan(Common) is null"), 2);
}

// Second needs First to have been shown, while Never is ruled out once First has been shown.
// Skipping First therefore flips the answer for both.
TEST_F(TutorialHandlerTest, RequirementsAndProhibitionsDecideWhetherAHandlerMayStart) {
    TutorialInfo second = Info("Second", "Common");
    Dozered::Core::Config::RequirementTutorialInfo first;
    first.Name = "First";
    first.Restaurant = "Common";
    second.RequirementTutorials = {first};
    TutorialInfo never = Info("Never", "Common");
    Dozered::Core::Config::ProhibitionTutorialInfo banned;
    banned.Name = "First";
    banned.Restaurant = "Common";
    never.ProhibitedIfPlayed = {banned};
    Define(Info("First", "Common"));
    Define(second);
    Define(never);
    auto manager = Ready({{"First", "Common"}, {"Second", "Common"}, {"Never", "Common"}});
    // Empty lists decide nothing: no requirements count as fulfilled, and no prohibitions as none
    // met.
    EXPECT_TRUE(manager->IsShownRequirementTutorials(Info("Plain", "Common")));
    EXPECT_FALSE(manager->IsShownAnyProhibitedTutorial(Info("Plain", "Common")));
    // First has not been shown yet, so Second is passed over while Never is set up.
    EXPECT_EQ(Handler("Second").inits, 0);
    EXPECT_EQ(Handler("Never").inits, 1);
    Handler("First").SkipTutorial();
    // A second pass is needed for Second to be picked up after its requirement is met.
    manager->InitTutorials();
    EXPECT_EQ(Handler("Second").inits, 1);
    // Being set up earlier isn't enough: the prohibition is looked at again when the handler asks
    // to start.
    EXPECT_FALSE(Handler("Never").CanBeStarted(never));
}

TEST_F(TutorialHandlerTest, ALostLevelForgetsOnlyTheCompletionsOfHandlersThatRestart) {
    finishedLevels = 4;
    // The third value of a spec marks a handler that restarts after a lost level. Both tutorials
    // are recorded by skipping, so this flag alone makes the difference below.
    auto manager = Ready({{"Tips", "Common", true}, {"Upgrade", "Common", false}});
    Handler("Tips").SkipTutorial();
    Handler("Upgrade").SkipTutorial();
    manager->ResetCurrentLevelTutorialsOnLevelLose();
    EXPECT_FALSE(Controller().IsShownTutorial("Tips", "Common"));
    EXPECT_TRUE(Controller().IsShownTutorial("Upgrade", "Common"));
}

// Switching off reaches the handler in a step and the idle one alike, and unlike skipping it
// leaves no completion behind.
TEST_F(TutorialHandlerTest, SwitchingTutorialsOffResetsEveryHandlerAndOnSetsThemUpAgain) {
    auto manager = Ready();
    ASSERT_TRUE(Handler("Tips").TryStartStep(0));
    Controller().SetEnabled(false);
    EXPECT_EQ(Handler("Tips").CurrentStepIndex(), -1);
    EXPECT_EQ(Handler("Trash").GetTutorialSettings(), nullptr);
    EXPECT_FALSE(manager->IsActiveTutorial());
    EXPECT_FALSE(Controller().IsShownTutorial("Tips", "Common"));  // nothing recorded
    Controller().SetEnabled(true);
    // One Init came from Ready(), the other from switching on again.
    EXPECT_EQ(Handler("Tips").inits, 2);
}

TEST_F(TutorialHandlerTest, TheBubbleTextIdNamesRestaurantTutorialAndStep) {
    auto manager = Ready();
    Dozered::Manager::TutorialsManagerPorts ports;
    std::string asked;
    // The port records the id it was asked for, so the id format can be checked apart from the
    // text returned.
    ports.Translate = [&](const std::string& id) {
        asked = id;
        return std::string("Tap the trash can");
    };
    Dozered::Manager::TutorialsManagerPorts::Install(ports);
    // This handler belongs to no manager; the id is built from its name, its restaurant and the
    // step.
    TestHandler trash("TrashCan", "Common");
    EXPECT_EQ(TutorialsManager::GetTextForBubble(trash, 1), "Tap the trash can");
    // The step number is the zero-based index as passed: 1 gives "Step_1".
    EXPECT_EQ(asked, "Tutorials.Common.TrashCan.Step_1");
    // The same lookup is followed through a real step start to the bubble on screen.
    ASSERT_TRUE(Handler("Tips").TryStartStep(0));
    EXPECT_EQ(Controller().TutorialView()->Bubble()->Text(), "Tap the trash can");
    // The lambda refers to a local string, so it must not stay installed. Without a translator the
    // text falls back to "---".
    Dozered::Manager::TutorialsManagerPorts::Install({});
    EXPECT_EQ(TutorialsManager::GetTextForBubble(trash, 0), "---");
}

TEST_F(TutorialHandlerTest, TheSetFindsHandlersByExactNameAndRestaurant) {
    std::vector<std::unique_ptr<BaseTutorialHandler>> list;
    list.push_back(std::make_unique<TestHandler>("KingsFeast", "Common"));
    list.push_back(std::make_unique<TestHandler>("KingsFeast_Replay", "Common"));
    // The address is taken before the list is moved; moving the owning pointers leaves the
    // handlers where they are.
    auto* replay = list[1].get();
    TutorialHandlersBox box(std::move(list));
    // One name is the beginning of the other, so a prefix match would return the wrong handler.
    // The right name with another restaurant finds nothing.
    EXPECT_EQ(box.FindHandler("KingsFeast_Replay", "Common"), replay);
    EXPECT_EQ(box.FindHandler("KingsFeast", "Bagels"), nullptr);
    EXPECT_EQ(box.ActiveHandler(), nullptr);
    box.DeInit();
    EXPECT_TRUE(box.Handlers().empty());
}

TEST_F(TutorialHandlerTest, HandlersFindSceneObjectsAndTheCurrentWindowByType) {
    Ready();
    using Dozered::Tutorial::View::TutorialView;
    EXPECT_EQ(BaseTutorialHandler::FindObject<TutorialView>(), nullptr);  // the overlay is hidden
    Controller().TutorialView()->Object()->SetActive(true);
    EXPECT_EQ(BaseTutorialHandler::FindObject<TutorialView>(), Controller().TutorialView());
    EXPECT_EQ(BaseTutorialHandler::FindObjects<TutorialView>().size(), 1u);

    // No port supplies a current window yet, so the result is null.
    EXPECT_EQ(BaseTutorialHandler::GetCurrentWindow<TutorialView>(), nullptr);
    Dozered::Manager::TutorialsManagerPorts ports;
    ports.CurrentWindowObject = [&] { return Controller().TutorialView()->Object(); };
    Dozered::Manager::TutorialsManagerPorts::Install(ports);
    EXPECT_EQ(BaseTutorialHandler::GetCurrentWindow<TutorialView>(), Controller().TutorialView());
    // The component must be on the current window's object; having a window isn't enough.
    EXPECT_EQ(BaseTutorialHandler::GetCurrentWindow<TestCarrier>(), nullptr);
    Dozered::Manager::TutorialsManagerPorts::Install({});
}

// An empty list counts as complete, and one null among valid pointers is enough to make it
// incomplete.
TEST(TutorialHandlerChecks, AnyMissingComponentMakesTheListIncomplete) {
    int a = 1, b = 2;
    EXPECT_FALSE(BaseTutorialHandler::IsNullAnyComponent(std::vector<int*>{}));
    EXPECT_FALSE(BaseTutorialHandler::IsNullAnyComponent(std::vector<int*>{&a, &b}));
    EXPECT_TRUE(BaseTutorialHandler::IsNullAnyComponent(std::vector<int*>{&a, nullptr}));
}

}  // namespace
}  // namespace tutorialtest
