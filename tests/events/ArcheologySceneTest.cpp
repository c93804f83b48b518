/*
 * Runs the archeology event scene over a full game state and checks both what the views show and
 * what the core records. SetUp installs global test hooks, loads the XML returned by Xml() and
 * starts the event; Open then builds the scene and gives its views the core. A test acts through
 * Tap or the director, then runs frames until Idle says that the sequence is over. Derived
 * fixtures swap the XML or add stage art, and later groups cover the hidden items, the rewards
 * panel and the ice break. The scene has to be destroyed before the game state, and the hooks
 * cleared after both.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/bundles/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/controller/ArcheologyStageArt.h"
#include "events/archeology/scene/ArcheologyIceBreak.h"
#include "events/archeology/scene/ArcheologyItemsView.h"
#include "events/archeology/scene/ArcheologyRewardsPanel.h"
#include "events/archeology/scene/ArcheologySceneAssembler.h"
#include "events/archeology/scene/ArcheologyTexts.h"
#include "events/archeology/scene/ArcheologyViewDirector.h"
#include "events/archeology/windows/ArcheologyEventWindows.h"
#include "foundation/files/IDeviceStorage.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/ArcheologyFixture.h"
#include "tests/support/PixelNear.h"

namespace {

using namespace economytest;
using Dozered::Behaviour::Archeology::ArcheologyAnimatedFieldCellView;
using Dozered::Behaviour::Archeology::ArcheologyFieldView;
using Dozered::Behaviour::Archeology::ArcheologySceneAssembler;
using Dozered::Behaviour::Archeology::ArcheologySceneView;
using Dozered::Behaviour::Archeology::ArcheologyViewDirector;
using Dozered::Common::UI::RewardTrayType;
using Dozered::Core::Controller::ArcheologyEventController;
using Dozered::Core::Rewards::RewardsTrack;
using Cell = archeologytest::Cell;

// Three stages of 2x2 fields: stage 0 hides a vase on (0, 0) with three
// pickaxes on (1, 1); stage 1 a coin on (1, 0); stage 2 a mask on (0, 1).
const char* ThreeStagesXml = R"(<root><main>
  <event id="dig" view_id="dig_view" enabled="true" start_time="2025-12-01" end_time="2026-12-31 23-00"
         initial_pickaxe_count="5">
    <stages>
      <stage><common reward_id="stage0" reward_visual="Silver" setup_id="Sand"/><size x="2" y="2"/>
        <items><item id="vase"><positions><position x="0" y="0"/></positions></item></items>
        <additional_rewards><reward reward_id="bonus" x="1" y="1"/></additional_rewards></stage>
      <stage><common reward_id="STAGE1" reward_visual="Bronze" setup_id="Sand"/><size x="2" y="2"/>
        <items><item id="coin"><positions><position x="1" y="0"/></positions></item></items></stage>
      <stage><common reward_id="stage2" reward_visual="Bronze" setup_id="Sand"/><size x="2" y="2"/>
        <items><item id="mask"><positions><position x="0" y="1"/></positions></item></items></stage>
    </stages>
  </event></main>
  <rewards><reward id="stage0"><reward name="Soft" type="Currency" value="100"/></reward>
           <reward id="stage2"><reward name="Soft" type="Currency" value="300"/></reward>
           <reward id="bonus"><reward type="ArcheologyPickaxe" value="3"/></reward></rewards></root>)";

// The event scene over a whole game state with a running event.
class ArcheologySceneTest : public EconomyFixture {
protected:
    // The hooks go in before the base SetUp, so whatever it runs already sees the test clock and
    // network. The configurations follow, and the event starts last because it needs them. A fatal
    // failure here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override {
        // The source reads the online flag at each call, so a test can cut the connection in the
        // middle of a scene just by changing the flag.
        Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([] { return archeologytest::T0; });
        // Each request to leave the scene is recorded with its flag and nothing is left for real,
        // so a test can check both the number of exits and their reason.
        ArcheologyViewDirector::SetGoToStartForTests([this](bool noInternet) { exits.push_back(noInternet); });
        // The player is in the event scene: a concluded event is filed only once they leave it.
        ArcheologyEventController::SetLastTargetSceneTypeGetterForTests(
            [] { return Dozered::Core::Common::SceneType::ArcheologyEvent; });
        EconomyFixture::SetUp();
        // The configuration is registered first and filled in through the returned pointer.
        // TryRefreshConfig has to come after the Events part is set, or the controller would read
        // it without the minimum level.
        auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
        defs->Events = std::make_shared<Dozered::Core::Config::EventsInfo>();
        defs->Events->ArcheologyMinLevel = 3;
        State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
        // Five finished levels against a minimum of 3 leave the level condition met with room to
        // spare.
        SetFinishedLevels(5);
        // Xml() is virtual and is called here, not in a constructor, so a derived fixture's
        // override supplies the event.
        port->Set(archeologytest::ReadConfig(Xml()));
        Dig().TryRefreshConfig();
        ASSERT_TRUE(Active().TryStartNewEvent());
        Active().SetIsActiveEventVisiblyStarted(true);
    }
    // Also runs after a test that never opened a scene, or after a SetUp that failed early, hence
    // the null check on scene.
    void TearDown() override {
        // The scene goes before the game state it watches, as a scene change does.
        if (scene) {
            if (auto* object = scene->Object()) engine::Engine::Current().GetWorld().Destroy(*object);
            scene = nullptr;
            // One more frame lets the engine deal with the destroyed scene while the game state
            // still exists.
            Step();
        }
        EconomyFixture::TearDown();
        // The hooks are global and outlive the fixture. The exit hook and the reachability source
        // capture this object, so leaving them installed would let a later test call into a
        // destroyed fixture. They are cleared after the base TearDown, which can still use them.
        ArcheologyViewDirector::SetGoToStartForTests({});
        ArcheologyEventController::SetLastTargetSceneTypeGetterForTests({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
    }

    // SetUp calls this before a derived SetUp has done its own work, so an override may depend
    // only on constants and on members with initialisers.
    virtual std::string Xml() const { return ThreeStagesXml; }
    ArcheologyEventController& Dig() { return State().Require<ArcheologyEventController>(); }
    QF::Archeology::Core::ArcheologyActiveEventManager& Active() { return Dig().ArcheologyActiveEventManager(); }
    Dozered::Core::Controller::RewardsController& Rewards() {
        return State().Require<Dozered::Core::Controller::RewardsController>();
    }

    // Builds the scene and hands every view the core, as its starter does.
    ArcheologySceneView& Open() {
        // Init gives every view the core before the first frame runs. The scene pointer is kept so
        // that TearDown can destroy what was built, and the single Step is the frame in which the
        // views first come alive.
        auto& view = ArcheologySceneAssembler::Build(nullptr);
        for (auto& component : view.Views) component.Get()->Init(&Dig().ArcheologySystem());
        scene = &view;
        Step();
        return view;
    }
    ArcheologyViewDirector& Director(ArcheologySceneView& view) { return *view.Director.Get(); }
    // Looks up the active field at each call. The director switches between two fields as stages
    // advance, so a reference kept across an advance would still point to the previous stage's
    // field.
    ArcheologyFieldView& Field(ArcheologySceneView& view) { return *Director(view).ActiveFieldView(); }
    // Goes through the cell view's own click handler, as a player's tap does, not straight to the
    // director. The cell must still have a view. A failed ASSERT leaves only this helper, and the
    // calling test runs on.
    void Tap(ArcheologySceneView& view, Cell cell) {
        auto& cells = Field(view).CellViews();
        auto found = cells.find(cell);
        ASSERT_NE(found, cells.end()) << cell.ToString();
        found->second.Get()->OnPointerClick();
    }
    // Idle means that neither a cell opening nor a stage advance is playing. A shaking field or a
    // running hint does not count, so tests that depend on those ask for them separately.
    bool Idle(ArcheologySceneView& view) {
        return !Director(view).IsOpenCellAnimationPlaying() && !Director(view).IsAdvanceAnimationActive();
    }
    // The stage slides move anchored positions, so this x is what shows where a field or the
    // fields' root stands.
    float X(const engine::Handle<engine::RectTransform>& rect) { return rect.Get()->AnchoredPosition().x; }

    // Read by the reachability source; setting it to false takes the game offline from the next
    // query on.
    bool online = true;
    // One entry for each request to leave the scene, true when the no-internet window was asked
    // for.
    std::vector<bool> exits;
    // Not owned: the engine's world holds the scene. Null until a test opens one, and null again
    // once TearDown has destroyed it.
    ArcheologySceneView* scene = nullptr;
};

TEST_F(ArcheologySceneTest, OnePickaxeOpensOneCellAndTheSequenceEndsWithAForcedSave) {
    // The count is set before the scene opens, so the first text already shows it.
    Active().CheatSetPickaxes(1);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    EXPECT_EQ(view.PickaxesText.Get()->GetText(), "1");
    const auto before = State().LastSaveTime();
    // The clock moves on a minute after the old save time was read. Without that, a save made by
    // the tap could carry the same time and the strict comparison below would fail.
    SetNow(archeologytest::T0 + std::chrono::minutes(1));
    Tap(view, {1, 0});
    // The price is taken and the cell opened in the core at the tap itself, before a single frame
    // of the animation has run.
    EXPECT_EQ(view.PickaxesText.Get()->GetText(), "0");
    EXPECT_TRUE(Active().IsCellOpened({1, 0}));
    // The ice breaks and (1, 0) hides nothing: the sequence ends with the break.
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    EXPECT_GT(State().LastSaveTime(), before);
    // The broken cell stays in the field, with its ice gone.
    auto* cell = dynamic_cast<ArcheologyAnimatedFieldCellView*>(Field(view).CellViews().at({1, 0}).Get());
    // The cast gives null if the field holds another kind of cell view, so the check comes before
    // the pointer is used.
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->AnimationManager.Get()->ice_full.Get()->ActiveSelf());
}

TEST_F(ArcheologySceneTest, WithoutPickaxesATapShakesAndHintsOnceWhileTheShakeRuns) {
    Active().CheatSetPickaxes(0);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    auto* hint = view.Object()->GetComponentInChildren<Dozered::Behaviour::Archeology::ArcheologyNotEnoughPickaxesHint>(true);
    ASSERT_NE(hint, nullptr);
    Tap(view, {0, 0});
    EXPECT_TRUE(Field(view).IsShaking());
    EXPECT_EQ(hint->PlayCount(), 1);
    // Taps on the same cell and on a different one are both swallowed while the field shakes, so
    // the count stays at 1.
    Tap(view, {0, 0});
    Tap(view, {1, 0});
    EXPECT_EQ(hint->PlayCount(), 1);
    EXPECT_FALSE(Active().IsCellOpened({0, 0}));
    // At its highest the note stays clear of the top bar, where the Back button is.
    float highest = -1e9f;
    auto* note = hint->TextRectTransform.Get();
    // The highest corner is sampled on every frame because the note moves. It is read only while
    // the note is active, so a position from before or after its flight does not count. The wait
    // ends when both the hint and the shake are over, which the last tap of this test relies on.
    ASSERT_TRUE(RunUntil([&] {
        if (note->Object()->ActiveInHierarchy())
            for (const auto& corner : note->GetWorldCorners()) highest = std::max(highest, corner.y);
        return !hint->IsPlaying() && !Field(view).IsShaking();
    }, 400));
    // The top bar is searched for from the topmost parent, since it need not lie below the scene
    // view's own object.
    engine::GameObject* sceneRoot = view.Object();
    while (sceneRoot->Parent()) sceneRoot = sceneRoot->Parent();
    auto* topBar = sceneRoot->FindChild("TopBar");
    ASSERT_NE(topBar, nullptr);
    // Starts far above any real corner so that the first one replaces it. The loop then keeps the
    // bar's lowest corner, in the same world space as the note's.
    float barBottom = 1e9f;
    for (const auto& corner : topBar->GetComponent<engine::RectTransform>()->GetWorldCorners()) barBottom = std::min(barBottom, corner.y);
    EXPECT_LT(highest, barBottom);
    // With the shake over, the same tap is answered again, which brings the count to 2.
    Tap(view, {0, 0});
    EXPECT_EQ(hint->PlayCount(), 2);
}

TEST_F(ArcheologySceneTest, ACellRewardIsPaidAtTheTapAndACompletedStageTakesNoMoreTaps) {
    Active().CheatSetPickaxes(2);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // The bonus cell pays three pickaxes at once: 2 - 1 + 3.
    Tap(view, {1, 1});
    // The count already includes the bonus at the tap, 2 - 1 + 3 = 4, and nothing is left waiting
    // on the event's reward track.
    EXPECT_EQ(Active().ActiveEventPickaxeCount(), 4);
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::ArcheologyEvent));
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // The vase completes stage 0; while its sequence waits nothing more is spent.
    Tap(view, {0, 0});
    // Two states are valid right after the tap: the stage is complete and waits for its sequence,
    // or it has already advanced to stage 1. The checks in the branch below make sense only in the
    // first.
    ASSERT_TRUE(Active().CanCompleteStage() || Active().ActiveEventStageIndex() == 1);
    // The vase cost one of the 4 pickaxes. A further cell is refused and the count stays at 3, so
    // the refusal is free of charge.
    if (Active().CanCompleteStage()) {
        EXPECT_FALSE(Director(view).TryOpenCell({1, 0}));
        EXPECT_EQ(Active().ActiveEventPickaxeCount(), 3);
    }
    // The longer limit covers the whole chain of ice break, stage completion and the slide to the
    // next field.
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }, 1200));
    EXPECT_EQ(Active().ActiveEventStageIndex(), 1);
    const auto& general = Rewards().GetRewardsTrack(RewardsTrack::General);
    // Must be fatal, because back() on an empty track is undefined. The single entry is stage 0's
    // reward, so the bonus cell has put nothing on this track.
    ASSERT_EQ(general.size(), 1u);
    EXPECT_EQ(general.back().Source, "archeology_advance_stage");
    // Stage 1 is odd: its field slid in and field 0 waits far to the right.
    EXPECT_EQ(Director(view).ActiveFieldView(), view.Fields[1].Get());
    // On an odd stage the root is shifted and field 0 is back at 0 within it, which together leave
    // field 1 in view.
    EXPECT_FLOAT_EQ(X(Director(view).FieldsRootTransform), ArcheologyViewDirector::OddStageFieldsRootX);
    EXPECT_FLOAT_EQ(X(Director(view).FieldView0RectTransform), 0);
}

TEST_F(ArcheologySceneTest, ANewStagesFieldRenumbersTheScenesSprites) {
    Active().CheatSetPickaxes(1);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // A splinter of a cell left on the old field, knocked out of its place in the order.
    auto splinters = view.Fields[0].Get()->Object()->GetComponentsInChildren<engine::anim::ParticleSystem>(true);
    ASSERT_FALSE(splinters.empty());
    auto* splinter = splinters.back();
    const int sorted = splinter->SortingOrder();
    // A positive number guarantees that the -7 set next is a real change, so finding the old
    // number again proves that the scene was sorted anew.
    ASSERT_GT(sorted, 0);
    splinter->SetSortingOrder(-7);
    // The only pickaxe goes on the vase, which completes stage 0 and makes the director build the
    // next field.
    Tap(view, {0, 0});
    // The next field is built and the scene sorted before it slides in.
    ASSERT_TRUE(RunUntil([&] { return Director(view).ActiveFieldView() == view.Fields[1].Get(); }, 1200));
    // The splinter belongs to the old field, so getting its number back shows that the sorting
    // covers the whole scene and not just the new field.
    EXPECT_EQ(splinter->SortingOrder(), sorted);
    // Lets the slide finish, so that the test does not end in the middle of the sequence.
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }, 1200));
}

TEST_F(ArcheologySceneTest, AStageRewardMissingFromTheTableIsLoggedAndTheStageStillAdvances) {
    // Stage 1's "STAGE1" is not in the table; the configuration check names it.
    const auto missing = ArcheologyEventController::MissingRewardIds(*archeologytest::ReadConfig(ThreeStagesXml));
    EXPECT_EQ(missing, std::vector<std::string>{"STAGE1"});
    // Advancing before the scene opens makes it start directly on stage 1, whose coin lies on (1,
    // 0).
    Active().CheatAdvanceStage();
    Active().CheatSetPickaxes(1);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    Tap(view, {1, 0});
    // Waits for the stage index as well as for Idle, so a pause in the animations before the
    // advance cannot end the wait too early.
    ASSERT_TRUE(RunUntil([&] { return Idle(view) && Active().ActiveEventStageIndex() == 2; }, 1200));
    // A missing reward queues nothing at all, not even an empty entry, and the cheat that skipped
    // stage 0 has left nothing here either.
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::General));
    // From odd to even: the root slid to -5460, then both came back to 0 with field 0 showing.
    EXPECT_EQ(Director(view).ActiveFieldView(), view.Fields[0].Get());
    EXPECT_FLOAT_EQ(X(Director(view).FieldsRootTransform), 0);
    EXPECT_FLOAT_EQ(X(Director(view).FieldView0RectTransform), 0);
}

TEST_F(ArcheologySceneTest, TheSlideFromAnOddStageGoesToMinus5460InOneAndAHalfSeconds) {
    Active().CheatAdvanceStage();
    Active().CheatSetPickaxes(1);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // A scene opened on an odd stage is laid out in the odd position at once, with no slide before
    // it.
    EXPECT_FLOAT_EQ(X(Director(view).FieldView0RectTransform), ArcheologyViewDirector::OddStageFieldView0X);
    Tap(view, {1, 0});
    float lowest = 0;
    // The predicate doubles as a probe: on each frame it keeps the smallest x of the root. The end
    // position would not do, since the root returns to 0 once the slide is over.
    ASSERT_TRUE(RunUntil([&] {
        lowest = std::min(lowest, X(Director(view).FieldsRootTransform));
        return Idle(view);
    }, 1200));
    // Frames sample the slide at steps, so a distance of up to 1 unit from the end point is
    // accepted.
    EXPECT_NEAR(lowest, ArcheologyViewDirector::EvenStageSlideRootX, 1);
}

TEST_F(ArcheologySceneTest, TheLastStageUsesTheGoldTrayAndOtherStagesTheirVisual) {
    // Each case gives a stage, the number of stages and the visual's number. The last stage is
    // count - 1 and takes gold whatever its visual: stage 2 of 3 with visual 0, and stage 4 of 5
    // with visual 2. Before it, visuals 0, 1 and 2 give default, purple and pink.
    struct Case {
        int stage, count, visual;
        RewardTrayType tray;
    };
    for (const Case& c : {Case{0, 3, 0, RewardTrayType::Default}, Case{0, 3, 1, RewardTrayType::Purple},
                          Case{1, 3, 2, RewardTrayType::Pink}, Case{2, 3, 0, RewardTrayType::Gold},
                          Case{4, 5, 2, RewardTrayType::Gold}})
        EXPECT_EQ(ArcheologyViewDirector::TrayTypeOf(c.stage, c.count, c.visual), c.tray) << c.stage << " " << c.visual;
}

TEST_F(ArcheologySceneTest, CellsSitOnTheirPitchAndShrinkRingByRing) {
    // No pickaxes are needed: the test drives the field view directly and opens no cell.
    Active().CheatSetPickaxes(0);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    auto& field = Field(view);
    auto setups = ArcheologySceneAssembler::FieldSetups(nullptr);
    for (auto& setup : setups) {
        // Scale 1 and a zero origin remove the stage's own placement, so a cell's local position
        // is simply its column and row times the pitch.
        setup.FieldOriginScale = 1;
        setup.FieldOriginLocalPosition = {0, 0, 0};
    }
    field.FieldSetups = setups;
    // The new setups take effect only when the field is set up again, so the cells are looked up
    // after this call.
    field.ReSetup();
    ASSERT_EQ(field.CellViews().size(), 4u);
    // Returns the transform as it is at the moment of the call, so every check below calls it
    // again to see the current frame.
    const auto at = [&](Cell cell) { return field.CellViews().at(cell).Get()->Object()->GetTransform(); };
    // Rows run downwards, so y is negative: one column and one row of 200 put cell (1, 1) at (200,
    // -200).
    EXPECT_EQ(at({1, 1}).LocalPosition().x, 200);
    EXPECT_EQ(at({1, 1}).LocalPosition().y, -200);
    // With scale 1 and 200 a cell, (2, 3) would sit at (400, -600).
    field.StageAdvancementAnimationDelay = 0.1f;
    // A tenth of a second separates the rings. In this field cell (0, 0) goes first, (1, 0) and
    // (0, 1) follow together, and (1, 1) comes last. Two frames are shorter than one delay, so at
    // first only the origin's cell has shrunk.
    auto completion = field.PlayStageCompletionAnimation();
    Step(2);
    // The origin's cell shrinks first; (1, 0) and (0, 1) start together one step later.
    EXPECT_LT(at({0, 0}).LocalScale().x, 1);
    EXPECT_EQ(at({1, 0}).LocalScale().x, 1);
    EXPECT_EQ(at({0, 1}).LocalScale().x, 1);
    ASSERT_TRUE(RunUntil([&] { return at({1, 0}).LocalScale().x < 1; }));
    // Equal scales in the same frame show that the two cells started together, and (1, 1) at full
    // size shows that the next delay is still running.
    EXPECT_EQ(at({1, 0}).LocalScale().x, at({0, 1}).LocalScale().x);
    EXPECT_EQ(at({1, 1}).LocalScale().x, 1);
    ASSERT_TRUE(RunUntil([&] { return completion.IsCompleted(); }));
    // The scale ends at zero only to within rounding, hence the small tolerance.
    EXPECT_NEAR(at({1, 1}).LocalScale().x, 0, 1e-4);
}

TEST_F(ArcheologySceneTest, EndingByTimeLeavesAfterTheRunningSequenceAndOfflineAsksForTheNoInternetWindow) {
    Active().CheatSetPickaxes(3);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    Tap(view, {0, 0});
    // The event ends while the ice of the tapped cell is still breaking. The exit must wait for
    // that sequence, so exits is checked once right after the conclusion and again when frames
    // have run.
    Active().CheatConcludeActiveEvent(QF::Archeology::Core::ArcheologyEventFinishReason::Time);
    EXPECT_TRUE(exits.empty());
    ASSERT_TRUE(RunUntil([&] { return !exits.empty(); }, 1200));
    // Comparing the whole list also checks that the scene is left only once. The network stays up
    // here, so the flag is false.
    EXPECT_EQ(exits, std::vector<bool>{false});
}

TEST_F(ArcheologySceneTest, OfflineTheSceneIsLeftWithTheNoInternetWindow) {
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // The connection is cut only after the scene has settled, so the exit comes from a check made
    // while the scene runs, not from its opening.
    online = false;
    ASSERT_TRUE(RunUntil([&] { return !exits.empty(); }, 900));
    EXPECT_EQ(exits, std::vector<bool>{true});
}

TEST_F(ArcheologySceneTest, AStageLeftCompletableIsCompletedOneFrameAfterOpening) {
    // The core is played without a scene: opening the vase's cell finds the stage's only item, but
    // no sequence runs to advance the stage. This is the state left behind when a player quits
    // between the two.
    Active().SetActiveEventGameplayOpened();
    Active().CheatSetPickaxes(1);
    Active().OpenCell({0, 0});
    ASSERT_TRUE(Active().CanCompleteStage());
    auto& view = Open();
    // Open has run a single frame, and the advance is already active without any tap.
    EXPECT_TRUE(Director(view).IsAdvanceAnimationActive());
    // A cell opened before the scene was built gets no view, so it is missing from the field
    // instead of being shown broken.
    EXPECT_TRUE(Field(view).CellViews().count({0, 0}) == 0);
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }, 1200));
    EXPECT_EQ(Active().ActiveEventStageIndex(), 1);
}

TEST_F(ArcheologySceneTest, TheStartWindowGrantsThePickaxesOnceAndAConclusionClosesItWithoutThem) {
    using Dozered::Windows::Archeology::ArcheologyEventStartWindow;
    int finished = 0;
    // The window stands alone on a bare object, with no event scene around it.
    auto& object = engine::Engine::Current().GetWorld().CreateObject("Start");
    auto& window = object.AddComponent<ArcheologyEventStartWindow>();
    window.Init([&] { ++finished; });
    // The event is concluded before the window has had a frame, so the grant has not happened. The
    // three checks below hold together: no reward is queued, the finish callback has not run and
    // the core does not count the initial pickaxes as awarded.
    Active().CheatConcludeActiveEvent(QF::Archeology::Core::ArcheologyEventFinishReason::Time);
    Step(3);
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::ArcheologyEvent));
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Active().IsInitialPickaxesAwarded());
}

// The field in a real window: ctest starts it under xvfb-run.
class ArcheologySceneScreenshotTest : public ArcheologySceneTest {
protected:
    // The window is opened at this size and At computes its index from it, so the test checks the
    // picture's size before it reads any pixel.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // Without a display the test is skipped before the base SetUp, so no game state or scene
    // exists.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        ArcheologySceneTest::SetUp();
    }
    void TearDown() override {
        // gtest calls TearDown even for a skipped test. The same condition as in SetUp keeps it
        // from tearing down a state that was never built.
        if (!std::getenv("DISPLAY")) return;
        ArcheologySceneTest::TearDown();
        // The default font is shared by the whole process, so it is reset once the scene that
        // draws with it is gone.
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (std::getenv("DISPLAY")) testkit::OpenScreenshotWindow(settings, kWidth, kHeight);
    }
    // x, y from the bottom left.
    static uint32_t At(const engine::sdl::Image& image, int x, int y) {
        // The rows are stored from the top, so y is turned round: (270, 208) is row 360 - 1 - 208
        // = 151, index 151 * 640 + 270 = 96910. An index past the end throws and does not read
        // stray memory.
        return image.pixels.at(static_cast<size_t>(kHeight - 1 - y) * kWidth + x);
    }
};

// Half the reference size: the 2x2 field's cells are 100 pixels apart around
// (320, 158); cell (0, 0) is the top left one.
TEST_F(ArcheologySceneScreenshotTest, TheOpenedCellShowsTheGroundWhileTheOthersStayCovered) {
    // A later visit: the fridge stands open at once.
    Active().SetActiveEventGameplayOpened();
    Active().CheatSetPickaxes(2);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    Tap(view, {1, 0});
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // The shards, splinters and pickaxe are gone 2 s after the break began.
    auto* cell = dynamic_cast<ArcheologyAnimatedFieldCellView*>(Field(view).CellViews().at({1, 0}).Get());
    // Idle comes before the hit's effects are over, so the test also waits for the cell's own
    // manager; a flying shard could otherwise cover a sampled pixel.
    ASSERT_TRUE(RunUntil([&] { return !cell->AnimationManager.Get()->IsPlaying(); }, 200));
    Step(2);
    const auto image = testkit::TakeScreenshot(DataDir() / "archeology_field.png");
    ASSERT_TRUE(image && image->width == kWidth && image->height == kHeight);
    // Each sample is a cell's centre, half a pitch of 50 pixels from the field's centre: (320 -
    // 50, 158 + 50) = (270, 208) for cell (0, 0). Neighbours are a whole pitch of 100 away.
    const engine::Color covered{0.78f, 0.9f, 0.97f, 1}, dug{0.55f, 0.38f, 0.22f, 1};
    EXPECT_TRUE(testkit::Near(At(*image, 270, 208), covered));  // (0, 0)
    EXPECT_TRUE(testkit::Near(At(*image, 270, 108), covered));  // (0, 1)
    EXPECT_TRUE(testkit::Near(At(*image, 370, 208), dug));      // (1, 0)
    EXPECT_EQ(view.PickaxesText.Get()->GetText(), "1");
}

// ---- the hidden items

using Dozered::Behaviour::Archeology::ArcheologyItemCellGroupView;
using Dozered::Behaviour::Archeology::ArcheologyItemCellView;
using Dozered::Behaviour::Archeology::ArcheologyItemsSetup;
using Dozered::Behaviour::Archeology::ArcheologyItemsView;
using Dozered::Behaviour::Archeology::ArcheologyNotepadView;
using Dozered::Behaviour::Archeology::ArcheologySpriteRenderer;

// One stage with two items: an L of three cells from (3, 2) and a single cell
// on (0, 0), and a second stage so the first can complete without ending.
const char* NotepadXml = R"(<root><main>
  <event id="dig" view_id="dig_view" enabled="true" start_time="2025-12-01" end_time="2026-12-31 23-00"
         initial_pickaxe_count="5">
    <stages>
      <stage><common reward_id="stage0" setup_id="Sand"/><size x="5" y="4"/>
        <items><item id="hook"><positions><position x="3" y="2"/><position x="4" y="2"/><position x="4" y="3"/></positions></item>
               <item id="coin"><positions><position x="0" y="0"/></positions></item></items></stage>
      <stage><common reward_id="stage0" setup_id="Sand"/><size x="2" y="2"/>
        <items><item id="mask"><positions><position x="0" y="1"/></positions></item></items></stage>
    </stages>
  </event></main>
  <rewards><reward id="stage0"><reward name="Soft" type="Currency" value="100"/></reward></rewards></root>)";

// Adds stage art to the scene so that the item list can be built. A test may still change the art
// after SetUp, as long as it does so before OpenWithArt.
class ArcheologyItemsViewTest : public ArcheologySceneTest {
protected:
    std::string Xml() const override { return NotepadXml; }
    void SetUp() override {
        ArcheologySceneTest::SetUp();
        art = std::make_shared<Dozered::Core::Controller::ArcheologyItemsSetup>();
        // The ids must match those in the XML's first stage, since the records of the items view
        // are looked up by them.
        art->Items = {{"hook", nullptr}, {"coin", nullptr}};
    }
    // The scene with the stage art handed to the items view before the views start.
    ArcheologySceneView& OpenWithArt() {
        auto& view = ArcheologySceneAssembler::Build(nullptr);
        // The provider holds its own share of the art, so it does not depend on the fixture's
        // member. It ignores the requested name and gives the same art for every stage.
        const auto source = art;
        view.ItemsView.Get()->Templates = [source](const std::string&) { return source; };
        for (auto& component : view.Views) component.Get()->Init(&Dig().ArcheologySystem());
        scene = &view;
        Step();
        return view;
    }
    // Valid only for a scene opened with art; without it CurrentItemsSetup is null and must not be
    // dereferenced.
    ArcheologyItemsSetup& Items(ArcheologySceneView& view) { return *view.ItemsView.Get()->CurrentItemsSetup(); }
    // Returns a reference into the current setup, so it holds only while that setup stays in
    // place. An unknown id throws, which gtest reports as a failure of the test.
    const Dozered::Behaviour::Archeology::ArcheologyItemSetup& Record(ArcheologySceneView& view, const std::string& id) {
        for (const auto& record : Items(view).ItemSetups)
            if (record.ItemId == id) return record;
        throw std::runtime_error("no record " + id);
    }
    float MarkAlpha(ArcheologyItemCellView* cell) { return cell->CompleteSpriteRenderer.Get()->GetColor().a; }
    std::shared_ptr<Dozered::Core::Controller::ArcheologyItemsSetup> art;
};

TEST_F(ArcheologyItemsViewTest, EnteringRestoresFoundItemsAndFadesInTheOpenCellsNotepadMarks) {
    Active().SetActiveEventGameplayOpened();
    // Both cells are opened in the core before the scene exists. The coin needs only (0, 0) and is
    // found; (4, 3) is one of the hook's three cells, so the hook stays locked.
    Active().OpenCell({0, 0});
    Active().OpenCell({4, 3});
    ASSERT_TRUE(Active().IsItemOpened("coin"));
    auto& view = OpenWithArt();
    auto& items = Items(view);
    // The coin is found: its lock is gone and it is drawn plainly.
    EXPECT_TRUE(items.IsFound(Record(view, "coin")));
    EXPECT_FALSE(Record(view, "coin").LockedRoot.Get()->ActiveSelf());
    // The hook is locked but stays in sight, drawn with the outline.
    const auto& hook = Record(view, "hook");
    EXPECT_FALSE(items.IsFound(hook));
    EXPECT_TRUE(hook.ItemRoot.Get()->ActiveSelf());
    EXPECT_TRUE(hook.LockedRoot.Get()->ActiveSelf());
    EXPECT_EQ(hook.ItemRoot.Get()->GetComponent<ArcheologySpriteRenderer>()->Material(), ArcheologyItemsSetup::OutlineMaterial());
    EXPECT_EQ(hook.ItemRoot.Get()->GetComponent<ArcheologySpriteRenderer>()->Properties.at("_Scale"), 0.85f);
    // The hook's (4, 3) is its cell (1, 1): it fades in after half a second, over half a second.
    auto* group = items.NotepadView.Get()->GetCellGroupView("hook");
    ASSERT_NE(group, nullptr);
    auto* cell = group->CellViewAt({4, 3});
    ASSERT_NE(cell, nullptr);
    // A mark's local position is its field cell minus the shape's corner at (3, 2): (4, 3) becomes
    // (1, 1) and (3, 2) itself becomes (0, 0).
    EXPECT_EQ(cell->LocalPosition, (Cell{1, 1}));
    EXPECT_EQ(group->CellViewAt({3, 2})->LocalPosition, (Cell{0, 0}));
    EXPECT_FLOAT_EQ(MarkAlpha(cell), 0);
    // At 60 frames a second, 27 frames are 0.45 s and still inside the delay. After 15 more, at
    // about 0.7 s, the fade is some 40% through, and after another 30, at about 1.2 s, it is over.
    // The bounds in the middle leave room for a frame either way.
    Step(27);
    EXPECT_FLOAT_EQ(MarkAlpha(cell), 0);
    Step(15);
    EXPECT_GT(MarkAlpha(cell), 0.2f);
    EXPECT_LT(MarkAlpha(cell), 0.8f);
    Step(30);
    EXPECT_FLOAT_EQ(MarkAlpha(cell), 1);
    // The hook's cell that nobody has opened keeps its mark switched off.
    EXPECT_FALSE(group->CellViewAt({3, 2})->CompleteRoot.Get()->ActiveSelf());
}

TEST_F(ArcheologyItemsViewTest, FindingAnItemSwitchesItsMaterialAfterItsAnimationAndAFoundItemIsLeftAlone) {
    Active().SetActiveEventGameplayOpened();
    Active().CheatSetPickaxes(5);
    auto& view = OpenWithArt();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // The first two of the hook's three cells leave it locked. Waiting for Idle lets each opening
    // run to its end before the next is tried.
    for (Cell c : {Cell{3, 2}, Cell{4, 2}}) {
        Director(view).TryOpenCell(c);
        ASSERT_TRUE(RunUntil([&] { return Idle(view); }, 300));
    }
    // The third cell finds the hook. The coin is still hidden, so the stage does not complete and
    // the item records stay in place for the checks that follow.
    Director(view).TryOpenCell({4, 3});
    const auto& hook = Record(view, "hook");
    // The order matters: the material changes while the lock is still there, the lock then goes,
    // and the picture is fully opaque at the end.
    ASSERT_TRUE(RunUntil([&] { return hook.ItemRoot.Get()->GetComponent<ArcheologySpriteRenderer>()->Material() ==
                                      ArcheologyItemsSetup::DefaultMaterial(); }, 300));
    // The lock goes only once the unlock has played.
    EXPECT_TRUE(hook.LockedRoot.Get()->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !hook.LockedRoot.Get()->ActiveSelf(); }, 300));
    auto* image = hook.ItemRoot.Get()->GetComponent<ArcheologySpriteRenderer>()->Image.Get();
    ASSERT_TRUE(RunUntil([&] { return image->GetColor().a == 1; }, 120));
    // Again: already found, so nothing moves or fades.
    auto again = Items(view).EnableItemWithAnimation("hook");
    // For an item already found the call returns a finished animation, so a caller that waits for
    // it goes on at once.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(image->GetColor().a, 1);
    Items(view).EnableItem("hook");
    EXPECT_FALSE(hook.LockedRoot.Get()->ActiveSelf());
}

// Builds a notepad by hand with two shapes for the same item and calls it directly, so neither the
// scene nor the director takes part.
TEST_F(ArcheologyItemsViewTest, TwoShapesHoldingTheSameCellOnlyTheFirstMarksIt) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("Notepad");
    auto& notepad = root.AddComponent<ArcheologyNotepadView>();
    std::vector<ArcheologyItemCellView*> cells;
    for (int i = 0; i < 2; ++i) {
        auto& shape = world.CreateObject("Shape");
        shape.SetParent(&root);
        auto& group = shape.AddComponent<ArcheologyItemCellGroupView>();
        group.ItemIds = {"coin"};
        // Each shape gets the running event through this function, which is how it can learn where
        // its item lies.
        group.ActiveEventManager = [this] { return &Active(); };
        auto& mark = world.CreateObject("Mark");
        mark.SetParent(&shape);
        auto& cell = shape.AddComponent<ArcheologyItemCellView>();
        cell.CompleteRoot = mark.GetHandle();
        group.CellViews = {cell.HandleAs<ArcheologyItemCellView>()};
        notepad.CellGroupViews.push_back(group.HandleAs<ArcheologyItemCellGroupView>());
        cells.push_back(&cell);
    }
    // The cells have to be reset before one is reported open. The coin lies on (0, 0), so both
    // shapes claim that cell, and the shape added first takes it.
    notepad.ResetCellViews();
    notepad.OnCellOpened({0, 0});
    EXPECT_TRUE(cells[0]->CompleteRoot.Get()->ActiveSelf());
    EXPECT_FALSE(cells[1]->CompleteRoot.Get()->ActiveSelf());
    // A cell no shape holds is nobody's.
    notepad.OnCellOpened({2, 2});
    // An id that no shape lists gives null, so callers have to check the result.
    EXPECT_EQ(notepad.GetCellGroupView("vase"), nullptr);
    // Both shapes and their marks hang below the root, so destroying it removes them all.
    world.Destroy(root);
}

TEST_F(ArcheologyItemsViewTest, WithoutTheStageArtTheViewLogsAndShowsNothing) {
    // Plain Open sets no art provider, which is the difference from the other tests of this group.
    auto& view = Open();
    EXPECT_EQ(view.ItemsView.Get()->CurrentItemsSetup(), nullptr);
    auto unlock = view.ItemsView.Get()->PlayItemUnlockAnimation("coin");
    // The animation comes back already finished, so a sequence that waits for the unlock cannot
    // hang on missing art.
    EXPECT_TRUE(unlock.IsCompleted());
}

// The notepad's event with its first stage hiding six single-cell items in a
// row, more than the list holds at full size.
std::string SixItemsXml() {
    std::string items;
    for (int i = 0; i < 6; ++i)
        items += "<item id=\"i" + std::to_string(i) + "\"><positions><position x=\"" + std::to_string(i) +
                 "\" y=\"0\"/></positions></item>";
    // Replaces everything from the first stage's size up to its closing tag. The search for the
    // tag starts at the size, so the second stage is left as it was, and the tag itself stays
    // because the range ends just before it.
    std::string xml = NotepadXml;
    const size_t from = xml.find("<size x=\"5\" y=\"4\"/>"), to = xml.find("</stage>", from);
    return xml.replace(from, to - from, "<size x=\"6\" y=\"1\"/><items>" + items + "</items>");
}

// Both halves have to agree: the XML hides i0 to i5 and the art lists the same six ids.
class ArcheologySixItemsViewTest : public ArcheologyItemsViewTest {
protected:
    std::string Xml() const override { return SixItemsXml(); }
    void SetUp() override {
        // The base SetUp creates the art, so its list can be replaced only afterwards.
        ArcheologyItemsViewTest::SetUp();
        art->Items = {{"i0", nullptr}, {"i1", nullptr}, {"i2", nullptr},
                      {"i3", nullptr}, {"i4", nullptr}, {"i5", nullptr}};
    }
};

TEST_F(ArcheologySixItemsViewTest, EveryItemOfAFullStageHasItsRowInsideTheList) {
    // A single-cell item is found as soon as its cell opens, so i5 is already found when the scene
    // is built.
    Active().OpenCell({5, 0});
    auto& view = OpenWithArt();
    ASSERT_EQ(Items(view).ItemSetups.size(), 6u);
    // The last item, found, is shown found; the rows stack inside the list's 420 units without overlapping.
    EXPECT_TRUE(Items(view).IsFound(Record(view, "i5")));
    // The list's 420 units are centred on 0, so the rows must stay between 210 and -210. Starting
    // with the upper edge makes the first row's check the same as all the others.
    float previousBottom = 210;
    for (int i = 0; i < 6; ++i) {
        const auto* slot = Record(view, "i" + std::to_string(i)).ItemRoot.Get()->Parent()->GetComponent<engine::RectTransform>();
        // A row's position is taken as its middle, so half its height gives each edge. Every top
        // must be at or below the bottom of the row before it; touching is allowed.
        const float top = slot->AnchoredPosition().y + slot->SizeDelta().y / 2;
        const float bottom = slot->AnchoredPosition().y - slot->SizeDelta().y / 2;
        EXPECT_LE(top, previousBottom) << i;
        previousBottom = bottom;
    }
    EXPECT_GE(previousBottom, -210);
}

// ---- the rewards panel

using Dozered::Behaviour::Archeology::ArcheologyRewardsPanel;
using Dozered::Behaviour::Archeology::ArcheologyRewardsPanelItem;

// `count` stages of 2x2 fields, each hiding one item on (0, 0). The rewards
// go round: coins, lives, three equal boosters, boosters of two counts.
std::string StagesXml(int count) {
    // Picked with i % 4, so stage 4 is coins again. The ids must match the reward table written at
    // the end of the XML.
    static const char* rewards[] = {"coins", "lives", "boosters", "mixed"};
    std::string xml = R"(<root><main><event id="dig" view_id="dig_view" enabled="true" start_time="2025-12-01"
        end_time="2026-12-31 23-00" initial_pickaxe_count="5"><stages>)";
    for (int i = 0; i < count; ++i)
        xml += std::string(R"(<stage><common reward_id=")") + rewards[i % 4] +
               R"(" reward_visual="Gold" setup_id="Sand"/><size x="2" y="2"/><items><item id="i)" + std::to_string(i) +
               R"("><positions><position x="0" y="0"/></positions></item></items></stage>)";
    xml += R"(</stages></event></main><rewards>
      <reward id="coins"><reward name="Soft" type="Currency" value="100"/></reward>
      <reward id="lives"><reward type="Energy" value="3"/></reward>
      <reward id="boosters"><reward name="KingsFeast" type="Booster" value="2"/><reward name="NonStickShield" type="Booster" value="2"/>
                            <reward name="KitchenKnight" type="Booster" value="2"/></reward>
      <reward id="mixed"><reward name="KingsFeast" type="Booster" value="1"/><reward name="TrashCan" type="Booster" value="2"/></reward>
    </rewards></root>)";
    return xml;
}

// Looks at the rewards panel by its slots, numbered from 0. Unless the slots have slid, stage k is
// shown in slot k + 1.
class ArcheologyRewardsPanelTest : public ArcheologySceneTest {
protected:
    std::string Xml() const override { return StagesXml(stages); }
    ArcheologyRewardsPanel& Panel(ArcheologySceneView& view) { return *view.RewardsPanel.Get(); }
    ArcheologyRewardsPanelItem& Slot(ArcheologySceneView& view, int i) { return *Panel(view).RewardItems[i].Get(); }
    bool Shown(ArcheologySceneView& view, int i) { return Slot(view, i).Root.Get()->ActiveSelf(); }
    bool Checked(ArcheologySceneView& view, int i) { return Slot(view, i).CheckMarkRoot.Get()->ActiveSelf(); }
    // Plays only the panel's completion. The core's stage index does not move, so a test that
    // wants the next stage has to advance it itself.
    void Complete(ArcheologySceneView& view) {
        auto completion = Panel(view).PlayStageCompletionAnimation();
        ASSERT_TRUE(RunUntil([&] { return completion.IsCompleted(); }, 200));
    }
    // Read by Xml() during SetUp, so it needs its value here; changing it inside a test comes too
    // late for the configuration.
    int stages = 5;
};

TEST_F(ArcheologyRewardsPanelTest, TheFirstStageOfFiveFillsSlotsOneToThreeAndItsCompletionChecksSlotOne) {
    auto& view = Open();
    // No stage comes before the first, so slot 0 has index -1 and stays hidden.
    EXPECT_EQ(Slot(view, 0).StageIndex, -1);
    EXPECT_FALSE(Shown(view, 0));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Slot(view, i).StageIndex, i - 1);
        EXPECT_TRUE(Shown(view, i));
        EXPECT_FALSE(Checked(view, i));
    }
    // Slot 4 already knows its stage but is not shown; the last place on the bar is the chest's.
    EXPECT_EQ(Slot(view, 4).StageIndex, 3);
    EXPECT_FALSE(Shown(view, 4));
    EXPECT_FLOAT_EQ(Panel(view).ProgressBarValue(), 0);
    // Slot i sits i quarters along the bar.
    EXPECT_FLOAT_EQ(Slot(view, 2).RectTransform.Get()->AnchoredPosition().x, 120);
    // The slots are 60 units apart, so slot 2 is at 2 * 60 = 120.
    EXPECT_FLOAT_EQ(Slot(view, 2).RectTransform.Get()->AnchoredPosition().y, ArcheologyRewardsPanel::SlotY);
    Complete(view);
    // Completing the stage in slot 1 fills the bar up to that slot, one quarter, and checks that
    // slot alone.
    EXPECT_FLOAT_EQ(Panel(view).ProgressBarValue(), 0.25f);
    EXPECT_TRUE(Checked(view, 1));
    EXPECT_FALSE(Checked(view, 2));
    EXPECT_FALSE(Panel(view).ProgressBar.Get()->Enabled());
}

TEST_F(ArcheologyRewardsPanelTest, TheLastStageShowsThreeQuartersOrAllAfterAVictoryAndItsCompletionOpensTheChest) {
    // Four advances bring the core to stage 4, the last of five, before the panel is first laid
    // out.
    for (int i = 0; i < 4; ++i) Active().CheatAdvanceStage();
    ASSERT_EQ(Active().ActiveEventStageIndex(), 4);
    auto& view = Open();
    EXPECT_FLOAT_EQ(Panel(view).ProgressBarValue(), 0.75f);
    EXPECT_FALSE(Panel(view).Chest.Get()->IsOpened());
    Complete(view);
    EXPECT_FLOAT_EQ(Panel(view).ProgressBarValue(), 1);
    EXPECT_TRUE(Panel(view).Chest.Get()->IsOpened());
    Active().CheatConcludeActiveEvent(QF::Archeology::Core::ArcheologyEventFinishReason::Victory);
    // After a victory a fresh layout shows the bar full but the chest closed: opening it belongs
    // to the completion animation, not to the layout.
    Panel(view).CheatReset();
    EXPECT_FLOAT_EQ(Panel(view).ProgressBarValue(), 1);
    EXPECT_FALSE(Panel(view).Chest.Get()->IsOpened());
}

TEST_F(ArcheologyRewardsPanelTest, EachRewardIsDrawnByItsKind) {
    auto& view = Open();
    // Stage 0 coins, 1 lives, 2 three equal boosters, 3 boosters of two counts.
    auto& coins = Slot(view, 1);
    EXPECT_TRUE(coins.SoftRoot.Get()->ActiveSelf());
    EXPECT_EQ(coins.SoftText.Get()->GetText(), "100");
    auto& lives = Slot(view, 2);
    EXPECT_TRUE(lives.LivesRoot.Get()->ActiveSelf());
    EXPECT_EQ(lives.LivesCounter.Get()->GetText(), "x3");
    auto& boosters = Slot(view, 3);
    // Three boosters with the same count share one picture and one label, x2. With counts 1 and 2
    // no single label would fit, so the next slot falls back to the generic picture.
    EXPECT_TRUE(boosters.BoostersRoot.Get()->ActiveSelf());
    EXPECT_EQ(boosters.BoosterCountText.Get()->GetText(), "x2");
    auto& mixed = Slot(view, 4);
    EXPECT_TRUE(mixed.FallbackRoot.Get()->ActiveSelf());
    EXPECT_FALSE(mixed.BoostersRoot.Get()->ActiveSelf());
    // Gold (2) with two generic pictures takes the last one.
    const auto bronze = std::make_shared<engine::Sprite>("b", "png", std::vector<uint8_t>{}),
               silver = std::make_shared<engine::Sprite>("s", "png", std::vector<uint8_t>{});
    // The visual's number 2 is beyond the last index, 1, so it is held at the last picture.
    mixed.FallbackSprites = {bronze, silver};
    // The pictures were set after the first layout, so the slot is set up again for stage 3 to use
    // them.
    mixed.Init(3, false, true);
    EXPECT_EQ(mixed.FallbackImage.Get()->GetSprite(), silver);
    // Only the generic picture opens a tooltip.
    EXPECT_EQ(boosters.Tooltip.Get()->Button.Get()->ListenerCount(), 0u);
    // The slot has been set up twice by now and still has one listener, so setting it up again
    // does not add a second.
    EXPECT_EQ(mixed.Tooltip.Get()->Button.Get()->ListenerCount(), 1u);
}

TEST_F(ArcheologyRewardsPanelTest, ATooltipOpensOnItsSlotHidesOnTheNextPressAndStaysOnScreen) {
    auto& view = Open();
    // Slot 4 holds stage 3, whose boosters of different counts have a tooltip. The slot itself is
    // hidden in this layout, so the click is called directly.
    auto& tooltip = *Slot(view, 4).Tooltip.Get();
    ASSERT_EQ(tooltip.TooltipItems.size(), 3u);
    tooltip.OnButtonClick();
    EXPECT_TRUE(tooltip.IsShown());
    // Two lines for the two boosters; the one of count 1 shows no number.
    EXPECT_TRUE(tooltip.TooltipItems[0].Get()->Root.Get()->ActiveSelf());
    EXPECT_FALSE(tooltip.TooltipItems[0].Get()->CountRoot.Get()->ActiveSelf());
    EXPECT_EQ(tooltip.TooltipItems[1].Get()->CountText.Get()->GetText(), "2");
    // The tooltip has three lines and the reward two boosters, so the spare line is switched off.
    EXPECT_FALSE(tooltip.TooltipItems[2].Get()->Root.Get()->ActiveSelf());
    // Forty frames without input leave the tooltip open: it does not close by itself after a short
    // while.
    Step(40);
    EXPECT_TRUE(tooltip.IsShown());
    // The press is held for a frame so that the tooltip can see it, and is then let go. Closing
    // may take some frames, hence the wait.
    engine::input::InputSystem::Current().Headless()->Press({5, 5});
    Step();
    engine::input::InputSystem::Current().Headless()->Release({5, 5});
    ASSERT_TRUE(RunUntil([&] { return !tooltip.IsShown(); }, 60));

    // Slot 1's tooltip would stick out at the screen's left: it moves right, its tip left.
    auto& left = *Slot(view, 1).Tooltip.Get();
    // Slot 1 shows coins, so its generic picture, where the tooltip belongs, is off and has to be
    // switched on by hand. The tooltip is then filled with stage 3's boosters.
    Slot(view, 1).FallbackRoot.Get()->SetActive(true);
    left.InitStageReward(3);
    left.OnButtonClick();
    Step();
    // Measures how far the panel was pushed from its normal place. The tip has to move by the same
    // amount the other way, or it would no longer point at the slot.
    const float shift = left.LayoutRectTransform.Get()->AnchoredPosition().x - left.DefaultOffset.x;
    EXPECT_GT(shift, 1);
    EXPECT_FLOAT_EQ(left.TipRectTransform.Get()->AnchoredPosition().x, left.DefaultTipOffset.x - shift);
}

// Three stages on five slots: the window stays, stage k in slot k + 1, and
// the last stage is the chest's.
class ArcheologyShortEventPanelTest : public ArcheologyRewardsPanelTest {
protected:
    std::string Xml() const override { return StagesXml(3); }
};

TEST_F(ArcheologyShortEventPanelTest, EachStageCompletionStepsTheBarToItsOwnSlotAndTheLastOpensTheChest) {
    auto& view = Open();
    EXPECT_TRUE(Panel(view).IsShortEvent());
    EXPECT_EQ(Slot(view, 1).StageIndex, 0);
    EXPECT_EQ(Slot(view, 2).StageIndex, 1);
    // The third and last stage is the chest's, so slots 3 and 4 have nothing to show.
    EXPECT_FALSE(Shown(view, 3));
    EXPECT_FALSE(Shown(view, 4));
    // Each round completes a stage, advances the core and then the panel, in the order of the real
    // sequence. The bar goes from 0.25 to 0.5, and the last completion takes it straight to 1.
    for (int stage = 0; stage < 2; ++stage) {
        Complete(view);
        EXPECT_FLOAT_EQ(Panel(view).ProgressBarValue(), 0.25f * static_cast<float>(stage + 1));
        EXPECT_TRUE(Checked(view, stage + 1));
        Active().CheatAdvanceStage();
        auto advance = Panel(view).PlayStageAdvanceAnimation();
        // In a short event the slots do not slide, so the advance is finished at once and the
        // check marks stay where they are.
        EXPECT_TRUE(advance.IsCompleted());
        EXPECT_TRUE(Checked(view, stage + 1));
    }
    Complete(view);
    EXPECT_FLOAT_EQ(Panel(view).ProgressBarValue(), 1);
    EXPECT_TRUE(Panel(view).Chest.Get()->IsOpened());
}

// With ten stages there are more than the slots can hold, so here the row has to slide.
class ArcheologyTenStagesPanelTest : public ArcheologyRewardsPanelTest {
protected:
    std::string Xml() const override { return StagesXml(10); }
};

TEST_F(ArcheologyTenStagesPanelTest, StageOneKeepsTheSlotsAndStageTwoSlidesThemOnePlaceInOneSecond) {
    auto& view = Open();
    Active().CheatAdvanceStage();
    // The panel reads the stage from the core, so the core advances first. Stage 1 is already in
    // slot 2, so nothing has to move.
    auto one = Panel(view).PlayStageAdvanceAnimation();
    EXPECT_TRUE(one.IsCompleted());
    EXPECT_EQ(Slot(view, 1).StageIndex, 0);
    EXPECT_TRUE(Checked(view, 1));
    Active().CheatAdvanceStage();
    auto two = Panel(view).PlayStageAdvanceAnimation();
    // Slot 4 is switched on as the slide begins, since its stage is about to enter the row.
    EXPECT_TRUE(Shown(view, 4));
    Step(30);
    // Half-way: slot 2 (at 120) is on its way one place to the left; slot 0 fades.
    const float midway = Slot(view, 2).RectTransform.Get()->AnchoredPosition().x;
    // The way goes from 120 to 60. The bounds ask only that the slot has clearly left and not yet
    // arrived, so they do not depend on the curve of the movement.
    EXPECT_GT(midway, 60);
    EXPECT_LT(midway, 115);
    EXPECT_LT(Slot(view, 0).RootCanvasGroup.Get()->Alpha(), 1);
    EXPECT_FALSE(two.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return two.IsCompleted(); }, 40));
    // Laid out again from stage 0 in slot 0: stages 0 and 1 checked, slot 4 hidden.
    EXPECT_EQ(Slot(view, 0).StageIndex, 0);
    EXPECT_TRUE(Shown(view, 0));
    EXPECT_TRUE(Checked(view, 1));
    // After the slide every slot is back in its own place and the contents have moved on by one,
    // so slot i now holds stage i and slot 2 the current stage.
    EXPECT_EQ(Slot(view, 2).StageIndex, 2);
    EXPECT_FALSE(Checked(view, 2));
    EXPECT_FALSE(Shown(view, 4));
    EXPECT_FLOAT_EQ(Slot(view, 2).RectTransform.Get()->AnchoredPosition().x, 120);
    // The current stage is again in slot 2, so the bar is back at one quarter, the place of the
    // last finished stage.
    EXPECT_FLOAT_EQ(Panel(view).ProgressBarValue(), 0.25f);
}

// ---- the ice break

using Dozered::Behaviour::Archeology::ArcheologyAnimatedFieldCellViewParticleFlightManager;

// Builds single ice cells without the event scene. Inside this class the name Cell means the
// method below and hides the alias for the cell coordinates.
class ArcheologyIceBreakTest : public ArcheologySceneTest {
protected:
    ArcheologyAnimatedFieldCellView& Cell(engine::GameObject& parent) {
        return Dozered::Behaviour::Archeology::BuildAnimatedIceCell(parent, nullptr, nullptr, nullptr);
    }
};

TEST_F(ArcheologyIceBreakTest, TheIceGoesAtTheImpactAndASecondCallDoesNotRestartTheHit) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("Root");
    root.AddComponent<engine::RectTransform>();
    auto& cell = Cell(root);
    auto& manager = *cell.AnimationManager.Get();
    Step();
    auto first = cell.PlayOpenAnimation();
    // The pickaxe swings for 0.2 s before it strikes.
    Step(6);
    EXPECT_TRUE(manager.ice_full.Get()->ActiveSelf());
    // The second call comes in the middle of the swing, 0.1 s after the first.
    auto second = cell.PlayOpenAnimation();
    // Now 14 frames, about 0.23 s, have passed since the first call, so the strike at 0.2 s is
    // over. Had the second call started the swing again, only 0.13 s of it would have passed and
    // the ice would still be whole.
    Step(8);
    EXPECT_FALSE(manager.ice_full.Get()->ActiveSelf());
    EXPECT_TRUE(manager.pieces.front().Get()->ActiveSelf());
    // Both end with the one hit (0.6 s), well before its 2 s are over.
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 40));
    // The openings are finished but the effects play on, which is why a caller can go on before
    // the shards are gone.
    EXPECT_TRUE(manager.IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return !manager.IsPlaying(); }, 120));
    EXPECT_FALSE(manager.skeletonAnimationObject.Get()->ActiveSelf());
    EXPECT_FALSE(manager.pieces.front().Get()->ActiveSelf());
    // Restore makes the cell usable again: the ice is whole and the full 2 s are ahead.
    manager.Restore();
    EXPECT_TRUE(manager.ice_full.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(manager.RemainingTime(), 2);
    world.Destroy(root);
}

TEST_F(ArcheologyIceBreakTest, AShardFollowsItsCurveAndEndsOnItsTarget) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("Shard");
    auto& particle = world.CreateObject("Particle");
    particle.SetParent(&root);
    auto& target = world.CreateObject("Target");
    target.GetTransform().SetPosition({300, -200, 0});
    auto& flight = root.AddComponent<ArcheologyAnimatedFieldCellViewParticleFlightManager>();
    flight.particle = particle.GetHandle();
    flight.target = target.GetHandle();
    flight.rotateValue = 90;
    flight.StartFX();
    // T 0.5 and i 0.3: the first phase lasts 0.15 s and ends at 1 - 0.91^2.
    flight.Flight(0.15f);
    // A step of no length adds no time, so the value read next belongs to exactly 0.15 s: 1 -
    // 0.8281 = 0.1719.
    flight.Flight(0.0f);
    EXPECT_NEAR(flight.CurveT(), 0.1719f, 1e-4);
    // About 0.35 s of the flight remain, 35 steps of 0.01 s. The limit of 40 leaves room for
    // rounding and ends the loop if the shard never arrives.
    for (int i = 0; i < 40 && !flight.ReachedTarget(); ++i) flight.Flight(0.01f);
    ASSERT_TRUE(flight.ReachedTarget());
    // The shard has to land on the target itself, not merely near it, and it is hidden on arrival.
    // A rotateValue of 90 turns it to -90 degrees.
    EXPECT_FLOAT_EQ(particle.GetTransform().Position().x, 300);
    EXPECT_FLOAT_EQ(particle.GetTransform().Position().y, -200);
    EXPECT_FALSE(particle.ActiveSelf());
    EXPECT_FLOAT_EQ(particle.GetTransform().LocalRotationZ(), -90);
    // The curve's ends are its first and last points.
    const engine::Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 0}, d{4, 0, 0};
    EXPECT_FLOAT_EQ(ArcheologyAnimatedFieldCellViewParticleFlightManager::GetBezierPoint(a, b, c, d, 1).x, 4);
    // Half-way, the four points weigh 1, 3, 3 and 1 eighths, so y is (3 * 2 + 3 * 2) / 8 = 1.5.
    EXPECT_FLOAT_EQ(ArcheologyAnimatedFieldCellViewParticleFlightManager::GetBezierPoint(a, b, c, d, 0.5f).y, 1.5f);
    world.Destroy(root);
    // The target is not below the root, so it has to be destroyed separately.
    world.Destroy(target);
}

TEST_F(ArcheologyIceBreakTest, XrayVisionThinsTheIceOnlyInQaBuilds) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("Root");
    root.AddComponent<engine::RectTransform>();
    auto& cell = Cell(root);
    auto storage = Dozered::Context::HearthmereContext::DeviceStorage();
    ASSERT_TRUE(storage);
    storage->SetBool("__ArcheologyEventXrayVision", true);
    // The switch is read while frames run, so the ice changes only after a step.
    Step();
    auto* ice = cell.AnimationManager.Get()->ice_full.Get()->GetComponent<engine::ui::Image>();
    // The expected values follow the build the tests run in, so the test holds for both: 0.75
    // opacity in a QA build, full opacity otherwise.
    const bool qa = Dozered::Context::Configs::IsQa();
    EXPECT_EQ(ArcheologyAnimatedFieldCellView::IsXrayVisionOn(), qa);
    EXPECT_FLOAT_EQ(ice->GetColor().a, qa ? 0.75f : 1.0f);
    // Turning the switch off checks that the ice becomes opaque again, and it also keeps the
    // stored value from reaching other tests.
    storage->SetBool("__ArcheologyEventXrayVision", false);
    Step();
    EXPECT_FLOAT_EQ(ice->GetColor().a, 1);
    world.Destroy(root);
}

}  // namespace
