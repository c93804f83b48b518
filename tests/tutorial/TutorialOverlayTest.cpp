/*
 * Checks the overlay that a tutorial step lays over the game: which taps pass through its holes,
 * which rings, cursors and hints appear, and how holes become texture parameters. SetUp() builds a
 * small canvas with two click-counting buttons and a manager for the Tips tutorial. Tests start a
 * step with those buttons as targets, run frames, tap, and compare the clicks a button received
 * with the taps the handler received. The last test needs no fixture and covers the parsing of
 * step settings.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "tests/foundation/LogCapture.h"
#include "tests/tutorial/TutorialsFixture.h"
#include "tutorial/view/HoleScreenView.h"

namespace tutorialtest {
namespace {

using Dozered::Tutorial::View::TutorialView;

// A button of the game under the overlay: it counts the clicks that reach it.
class TapCounter : public engine::Component, public engine::input::PointerHandler {
public:
    int clicks = 0;
    void OnPointerClick(const engine::input::PointerEventData&) override { ++clicks; }
};

class TutorialOverlayTest : public TutorialsFixture {
protected:
    // The base SetUp() runs first, as everything below works in the world and the controller it
    // provides.
    void SetUp() override {
        TutorialsFixture::SetUp();
        auto& canvas = GetWorld().CreateObject("GameUi");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        // buttons[0] is on the left and buttons[1] on the right. Their centres are 600 apart and
        // each is 160 wide, so a hole over one leaves the other covered.
        for (float x : {-300.0f, 300.0f}) {
            auto& button = GetWorld().CreateObject("Button");
            button.SetParent(&canvas);
            auto& rect = button.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({160, 160});
            rect.SetAnchoredPosition({x, 200});
            button.AddComponent<engine::ui::Image>();
            buttons.push_back(&button.AddComponent<TapCounter>());
        }
        Define(Info("Tips", "Common"), 3, 2);
        Load(Kitchen("Burger"));
        manager = MakeManager("Burger", {{"Tips", "Common"}});
        manager->Init();
        view = Controller().TutorialView();
        Step();
    }
    // Takes the first count buttons, left one first; count must not exceed the two that exist.
    std::vector<const engine::Transform*> Targets(size_t count) {
        std::vector<const engine::Transform*> targets;
        for (size_t i = 0; i < count; ++i) targets.push_back(&buttons[i]->GetTransform());
        return targets;
    }
    // Taps are given in screen coordinates, so the centre comes from the button's rectangle on
    // screen, not from its anchored position.
    engine::Vector2 Centre(const TapCounter& button) {
        const auto box = engine::ui::CanvasSystem::ScreenRect(*button.Object()->GetComponent<engine::RectTransform>());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void Tap(engine::Vector2 point) {
        engine::input::InputSystem::Current().Headless()->Tap(point);
        Step(2);
    }
    // Null entries are skipped, so only copies that exist and are active count.
    int ActiveCopies(const auto& copies) {
        int n = 0;
        for (const auto& c : copies) n += c && c->IsActive();
        return n;
    }
    // The handler exposes its settings as const; the cast lets a test alter them in place. Tests
    // do so before the step starts, and the handler must still have settings, as the pointer is
    // dereferenced unchecked.
    TutorialSettings& Settings() { return const_cast<TutorialSettings&>(*Handler("Tips").GetTutorialSettings()); }

    std::vector<TapCounter*> buttons;
    std::shared_ptr<TutorialsManager> manager;
    TutorialView* view = nullptr;
};

// Each tap must land on exactly one side: the one in the hole raises the button's count and leaves
// the handler at 0, the one outside does the opposite.
TEST_F(TutorialOverlayTest, TapsInsideAHolePassToTheGameAndAllOthersGoToTheTutorial) {
    ASSERT_TRUE(Handler("Tips").TryStartStep(0, Targets(1)));
    Step(2);
    Tap(Centre(*buttons[0]));
    EXPECT_EQ(buttons[0]->clicks, 1);
    EXPECT_EQ(Handler("Tips").taps, 0);
    Tap(Centre(*buttons[1]));  // a button outside the hole
    EXPECT_EQ(buttons[1]->clicks, 0);
    EXPECT_EQ(Handler("Tips").taps, 1);
}

// The view's own circle and click rectangle serve the first target and copies serve the rest, so
// two targets need one copy of each. The next step has a single target and must leave no copies
// behind.
TEST_F(TutorialOverlayTest, TwoTargetsUseTheTemplatesAndOneCopyAndTheNextStepDropsTheCopy) {
    ASSERT_TRUE(Handler("Tips").TryStartStep(0, Targets(2)));
    EXPECT_TRUE(view->Circle()->IsActive());
    EXPECT_EQ(ActiveCopies(view->CreatedCircles()), 1);
    EXPECT_EQ(ActiveCopies(view->CreatedClickRects()), 1);
    EXPECT_EQ(view->HoleScreen()->HoleScreens.size(), 2u);
    Step(2);
    // The hole made from the copies has to let taps through just like the first one.
    Tap(Centre(*buttons[1]));
    EXPECT_EQ(buttons[1]->clicks, 1);

    ASSERT_TRUE(Handler("Tips").TryStartStep(1, Targets(1)));
    Step();
    EXPECT_TRUE(view->CreatedCircles().empty());
    EXPECT_TRUE(view->CreatedClickRects().empty());
    EXPECT_EQ(view->HoleScreen()->HoleScreens.size(), 1u);
}

TEST_F(TutorialOverlayTest, AZeroHoleShowsNoRingNorCursorAndLetsNothingThrough) {
    // The target is still given, but its hole has no size: the click rectangle stays active while
    // the ring and cursor are hidden, and a tap on the button goes to the tutorial.
    Settings().TutorialSteps[0].HoleScreens[0].HoleScale = {0, 0};
    ASSERT_TRUE(Handler("Tips").TryStartStep(0, Targets(1)));
    Step(2);
    EXPECT_FALSE(view->Circle()->IsActive());
    EXPECT_FALSE(view->Cursor()->IsActive());
    EXPECT_TRUE(view->ClickRect()->IsActive());
    Tap(Centre(*buttons[0]));
    EXPECT_EQ(buttons[0]->clicks, 0);
    EXPECT_EQ(Handler("Tips").taps, 1);
}

// Alpha changes only what is seen: at 0 a tap outside the hole is still kept from the game. Step 1
// keeps its own settings, so the dark background returns with it.
TEST_F(TutorialOverlayTest, WithoutTheDarkBackgroundTheScreenIsClearButStillBlocks) {
    Settings().TutorialSteps[0].EnableDarkBackground = false;
    ASSERT_TRUE(Handler("Tips").TryStartStep(0, Targets(1)));
    Step(2);
    EXPECT_EQ(view->HoleScreen()->GetColor().a, 0.0f);
    Tap(Centre(*buttons[1]));
    EXPECT_EQ(buttons[1]->clicks, 0);
    EXPECT_EQ(Handler("Tips").taps, 1);
    ASSERT_TRUE(Handler("Tips").TryStartStep(1, Targets(1)));
    EXPECT_EQ(view->HoleScreen()->GetColor().a, 1.0f);
}

// The two-second delay is 120 frames. The first step's hint would fall due 20 frames into the
// second step, so its absence after 60 shows that it was dropped. The second step's own hint is
// there after 130 frames.
TEST_F(TutorialOverlayTest, TheBubbleHintShowsAfterItsDelayUnlessTheNextStepCameFirst) {
    for (auto& step : Settings().TutorialSteps) {
        step.Bubble.BubbleHint = true;
        step.Bubble.BubbleHintState.ShowDelay = 2.0f;
    }
    ASSERT_TRUE(Handler("Tips").TryStartStep(0, Targets(1)));
    Step(100);
    EXPECT_FALSE(view->Bubble()->IsHintShown());
    ASSERT_TRUE(Handler("Tips").TryStartStep(1, Targets(1)));
    Step(60);  // 2.3 s after the first step began
    EXPECT_FALSE(view->Bubble()->IsHintShown());
    Step(70);
    EXPECT_TRUE(view->Bubble()->IsHintShown());
    EXPECT_FALSE(view->Bubble()->IsCharacterShown());
}

TEST_F(TutorialOverlayTest, MissingHoleStatesAndAThirdHoleAreLogged) {
    testlog::LogCapture log;
    // One hole state is left for two targets. The second target still gets a hole, but one of zero
    // scale, and the log names the tutorial, step and target.
    Settings().TutorialSteps[0].HoleScreens.resize(1);
    ASSERT_TRUE(Handler("Tips").TryStartStep(0, Targets(2)));
    EXPECT_TRUE(log.Contains("[Tips][Step[0]] TutorialHoleScreenState not found for target[1] "));
    EXPECT_EQ(view->HoleScreen()->HoleScreens[1].Scale, (engine::Vector2{0, 0}));

    auto* holes = view->HoleScreen();
    // The step already filled two holes, so this one goes over the limit.
    holes->SetupHole(&buttons[0]->GetTransform(), {1, 1}, {0, 0}, false);
    EXPECT_TRUE(log.Contains("HoleScreens.Count > MaxHolesCount"));
}

TEST_F(TutorialOverlayTest, AHoleIsPlacedByTheTilingAndOffsetOfItsTexture) {
    auto* holes = view->HoleScreen();
    // The view is made active and given a frame before its image size is used.
    view->Object()->SetActive(true);
    Step();
    holes->ClearHoles();
    const auto hole = holes->SetupHole(nullptr, {1, 1}, {0, 0}, false);
    EXPECT_EQ(hole.Scale, (engine::Vector2{0, 0}));  // no target: a zero hole at the centre
    holes->ClearHoles();
    // The hole is added directly, without SetupHole(), so its scale and offset are known exactly.
    // The vertical scale of 0 shows that the horizontal one sets both directions.
    holes->HoleScreens.push_back({Dozered::Common::HoleScreen::HoleAnchor::Center, {2, 0}, {100, -50}});
    holes->UpdateHoleMaterial();
    const auto size = holes->ImageSize();
    // Tiling is the image size divided by the hole's diameter. For an image of 1920 x 1080 the
    // diameter is 0.17 x 1080 = 183.6, which gives tilings of about 10.46 and 5.88. The offset
    // then puts the middle of the texture, 0.5, on the hole's centre: 0.5 - 5.23 - 0.54, about
    // -5.27.
    const auto& p = holes->GetTextureParams("_MainTex");
    // A circle 0.085 x 2 of the height across, in both directions.
    EXPECT_NEAR(size.x / p.Tiling.x, 0.17f * size.y, 0.01f);
    EXPECT_NEAR(size.y / p.Tiling.y, 0.17f * size.y, 0.01f);
    EXPECT_NEAR(p.Offset.x, 0.5f - p.Tiling.x / 2 - (100 / size.x) * p.Tiling.x, 1e-4f);
    // There is only one hole, so the second texture stays at zero tiling; clearing the holes
    // brings the first to zero as well.
    EXPECT_EQ(holes->GetTextureParams("_Texture_1").Tiling, (engine::Vector2{0, 0}));
    holes->ClearHoles();
    EXPECT_EQ(holes->GetTextureParams("_MainTex").Tiling, (engine::Vector2{0, 0}));
}

// Hiding affects the view alone, so showing it again needs no new step and finds the same handler.
TEST_F(TutorialOverlayTest, HidingAndShowingTheCurrentTutorialKeepsItsStep) {
    ASSERT_TRUE(Handler("Tips").TryStartStep(0, Targets(1)));
    Handler("Tips").HideTutorialView();
    EXPECT_FALSE(view->IsActive());
    EXPECT_TRUE(manager->IsActiveTutorial());  // the handler is still in its step
    Handler("Tips").ShowTutorialView();
    EXPECT_TRUE(view->IsActive());
    EXPECT_EQ(view->CurrentHandler(), &Handler("Tips"));
}

TEST_F(TutorialOverlayTest, OtherOverlaysInTheScenesAreRemoved) {
    auto extra = Dozered::Tutorial::View::TutorialViewTemplate::Create();
    // A handle is kept instead of a pointer because it can be tested after the object is gone.
    auto other = GetWorld().Instantiate(*extra).GetComponent<TutorialView>()->HandleAs<TutorialView>();
    manager->KillOtherViews();
    // The removal is checked after a frame has run.
    Step();
    EXPECT_FALSE(other);
    // The true argument includes inactive objects; no step is running, so the controller's own
    // overlay is hidden.
    EXPECT_EQ(GetWorld().FindObjectsOfType<TutorialView>(true), std::vector<TutorialView*>{Controller().TutorialView()});
}

TEST(TutorialSettingsReader, ReadsStepsAndRefusesDamagedDocuments) {
    const auto settings = Dozered::Tutorial::TutorialSettingsReader::Read(
        "Fries", R"({"TutorialSteps":[{"EnableDarkBackground":false,"HoleScreens":[{"HoleScale":[2,1.5],
        "HoleOffset":[0,40],"Cursor":{"Enable":true,"Offset":[30,-30],"MirrorX":true}}],
        "Bubble":{"Enable":true,"AnchoredPosition":[0,-300],"BubbleHint":true,"BubbleHintState":{"ShowDelay":2}}}]})");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->TutorialName(), "Fries");
    ASSERT_EQ(settings->TutorialSteps.size(), 1u);
    const auto& step = settings->TutorialSteps[0];
    EXPECT_FALSE(step.EnableDarkBackground);
    EXPECT_EQ(step.HoleScreens.at(0).HoleScale, (engine::Vector2{2, 1.5f}));
    EXPECT_TRUE(step.HoleScreens[0].Cursor.MirrorX);
    EXPECT_EQ(step.Bubble.BubbleHintState.ShowDelay, 2.0f);
    EXPECT_EQ(settings->GetStepIndex(&step), 0);

    testlog::LogCapture log;
    // Four kinds of damage: an object where the list of steps belongs, a scale with one number
    // instead of two, 300 brackets that are never closed, and 300 KiB of blanks without any value.
    const std::vector<std::string> damaged{R"({"TutorialSteps":{}})",
                                           R"({"TutorialSteps":[{"HoleScreens":[{"HoleScale":[1]}]}]})",
                                           std::string(300, '['), std::string(300 * 1024, ' ')};
    // A failure prints just the first 40 characters, as the longest text has 307,200.
    for (const std::string& bad : damaged)
        EXPECT_EQ(Dozered::Tutorial::TutorialSettingsReader::Read("Bad", bad), nullptr) << bad.substr(0, 40);
    // One entry for each refused document.
    EXPECT_EQ(log.Count("Tutorial settings for Bad are damaged"), 4);
}

}  // namespace
}  // namespace tutorialtest
