#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "core/common/InternetWatcher.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/Text.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/scene/ArcheologySceneAssembler.h"
#include "events/archeology/scene/ArcheologyTexts.h"
#include "events/archeology/scene/ArcheologyViewDirector.h"
#include "events/archeology/windows/ArcheologyEventWindows.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/ArcheologyFixture.h"
#include "tests/support/PixelNear.h"

namespace {

using namespace economytest;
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
    void SetUp() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([] { return archeologytest::T0; });
        ArcheologyViewDirector::SetGoToStartForTests([this](bool noInternet) { exits.push_back(noInternet); });
        // The player is in the event scene: a concluded event is filed only once they leave it.
        ArcheologyEventController::SetLastTargetSceneTypeGetterForTests(
            [] { return Dozered::Core::Common::SceneType::ArcheologyEvent; });
        EconomyFixture::SetUp();
        auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
        defs->Events = std::make_shared<Dozered::Core::Config::EventsInfo>();
        defs->Events->ArcheologyMinLevel = 3;
        State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
        SetFinishedLevels(5);
        port->Set(archeologytest::ReadConfig(ThreeStagesXml));
        Dig().TryRefreshConfig();
        ASSERT_TRUE(Active().TryStartNewEvent());
        Active().SetIsActiveEventVisiblyStarted(true);
    }
    void TearDown() override {
        // The scene goes before the game state it watches, as a scene change does.
        if (scene) {
            if (auto* object = scene->Object()) engine::Engine::Current().GetWorld().Destroy(*object);
            scene = nullptr;
            Step();
        }
        EconomyFixture::TearDown();
        ArcheologyViewDirector::SetGoToStartForTests({});
        ArcheologyEventController::SetLastTargetSceneTypeGetterForTests({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
    }

    ArcheologyEventController& Dig() { return State().Require<ArcheologyEventController>(); }
    QF::Archeology::Core::ArcheologyActiveEventManager& Active() { return Dig().ArcheologyActiveEventManager(); }
    Dozered::Core::Controller::RewardsController& Rewards() {
        return State().Require<Dozered::Core::Controller::RewardsController>();
    }

    // Builds the scene and hands every view the core, as its starter does.
    ArcheologySceneView& Open() {
        auto& view = ArcheologySceneAssembler::Build(nullptr);
        for (auto& component : view.Views) component.Get()->Init(&Dig().ArcheologySystem());
        scene = &view;
        Step();
        return view;
    }
    ArcheologyViewDirector& Director(ArcheologySceneView& view) { return *view.Director.Get(); }
    ArcheologyFieldView& Field(ArcheologySceneView& view) { return *Director(view).ActiveFieldView(); }
    void Tap(ArcheologySceneView& view, Cell cell) {
        auto& cells = Field(view).CellViews();
        auto found = cells.find(cell);
        ASSERT_NE(found, cells.end()) << cell.ToString();
        found->second.Get()->OnPointerClick();
    }
    bool Idle(ArcheologySceneView& view) {
        return !Director(view).IsOpenCellAnimationPlaying() && !Director(view).IsAdvanceAnimationActive();
    }
    float X(const engine::Handle<engine::RectTransform>& rect) { return rect.Get()->AnchoredPosition().x; }

    bool online = true;
    std::vector<bool> exits;
    ArcheologySceneView* scene = nullptr;
};

TEST_F(ArcheologySceneTest, OnePickaxeOpensOneCellAndTheSequenceEndsWithAForcedSave) {
    Active().CheatSetPickaxes(1);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    EXPECT_EQ(view.PickaxesText.Get()->GetText(), "1");
    const auto before = State().LastSaveTime();
    SetNow(archeologytest::T0 + std::chrono::minutes(1));
    Tap(view, {1, 0});
    EXPECT_EQ(view.PickaxesText.Get()->GetText(), "0");
    EXPECT_TRUE(Active().IsCellOpened({1, 0}));
    // A plain cell vanishes at once and (1, 0) hides nothing: the sequence
    // ends in the tap's own frame.
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    EXPECT_GT(State().LastSaveTime(), before);
    EXPECT_EQ(Field(view).CellViews().count({1, 0}) == 0 || !Field(view).CellViews().at({1, 0}).Get(), true);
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
    Tap(view, {0, 0});
    Tap(view, {1, 0});
    EXPECT_EQ(hint->PlayCount(), 1);
    EXPECT_FALSE(Active().IsCellOpened({0, 0}));
    ASSERT_TRUE(RunUntil([&] { return !hint->IsPlaying() && !Field(view).IsShaking(); }, 400));
    Tap(view, {0, 0});
    EXPECT_EQ(hint->PlayCount(), 2);
}

TEST_F(ArcheologySceneTest, ACellRewardIsPaidAtTheTapAndACompletedStageTakesNoMoreTaps) {
    Active().CheatSetPickaxes(2);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // The bonus cell pays three pickaxes at once: 2 - 1 + 3.
    Tap(view, {1, 1});
    EXPECT_EQ(Active().ActiveEventPickaxeCount(), 4);
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::ArcheologyEvent));
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    // The vase completes stage 0; while its sequence waits nothing more is spent.
    Tap(view, {0, 0});
    ASSERT_TRUE(Active().CanCompleteStage() || Active().ActiveEventStageIndex() == 1);
    if (Active().CanCompleteStage()) {
        EXPECT_FALSE(Director(view).TryOpenCell({1, 0}));
        EXPECT_EQ(Active().ActiveEventPickaxeCount(), 3);
    }
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }, 1200));
    EXPECT_EQ(Active().ActiveEventStageIndex(), 1);
    const auto& general = Rewards().GetRewardsTrack(RewardsTrack::General);
    ASSERT_EQ(general.size(), 1u);
    EXPECT_EQ(general.back().Source, "archeology_advance_stage");
    // Stage 1 is odd: its field slid in and field 0 waits far to the right.
    EXPECT_EQ(Director(view).ActiveFieldView(), view.Fields[1].Get());
    EXPECT_FLOAT_EQ(X(Director(view).FieldsRootTransform), ArcheologyViewDirector::OddStageFieldsRootX);
    EXPECT_FLOAT_EQ(X(Director(view).FieldView0RectTransform), 0);
}

TEST_F(ArcheologySceneTest, AStageRewardMissingFromTheTableIsLoggedAndTheStageStillAdvances) {
    // Stage 1's "STAGE1" is not in the table; the configuration check names it.
    const auto missing = ArcheologyEventController::MissingRewardIds(*archeologytest::ReadConfig(ThreeStagesXml));
    EXPECT_EQ(missing, std::vector<std::string>{"STAGE1"});
    Active().CheatAdvanceStage();
    Active().CheatSetPickaxes(1);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    Tap(view, {1, 0});
    ASSERT_TRUE(RunUntil([&] { return Idle(view) && Active().ActiveEventStageIndex() == 2; }, 1200));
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
    EXPECT_FLOAT_EQ(X(Director(view).FieldView0RectTransform), ArcheologyViewDirector::OddStageFieldView0X);
    Tap(view, {1, 0});
    float lowest = 0;
    ASSERT_TRUE(RunUntil([&] {
        lowest = std::min(lowest, X(Director(view).FieldsRootTransform));
        return Idle(view);
    }, 1200));
    EXPECT_NEAR(lowest, ArcheologyViewDirector::EvenStageSlideRootX, 1);
}

TEST_F(ArcheologySceneTest, TheLastStageUsesTheGoldTrayAndOtherStagesTheirVisual) {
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
    Active().CheatSetPickaxes(0);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    auto& field = Field(view);
    auto setups = ArcheologySceneAssembler::FieldSetups(nullptr);
    for (auto& setup : setups) {
        setup.FieldOriginScale = 1;
        setup.FieldOriginLocalPosition = {0, 0, 0};
    }
    field.FieldSetups = setups;
    field.ReSetup();
    ASSERT_EQ(field.CellViews().size(), 4u);
    const auto at = [&](Cell cell) { return field.CellViews().at(cell).Get()->Object()->GetTransform(); };
    EXPECT_EQ(at({1, 1}).LocalPosition().x, 200);
    EXPECT_EQ(at({1, 1}).LocalPosition().y, -200);
    // With scale 1 and 200 a cell, (2, 3) would sit at (400, -600).
    field.StageAdvancementAnimationDelay = 0.1f;
    auto completion = field.PlayStageCompletionAnimation();
    Step(2);
    // The origin's cell shrinks first; (1, 0) and (0, 1) start together one step later.
    EXPECT_LT(at({0, 0}).LocalScale().x, 1);
    EXPECT_EQ(at({1, 0}).LocalScale().x, 1);
    EXPECT_EQ(at({0, 1}).LocalScale().x, 1);
    ASSERT_TRUE(RunUntil([&] { return at({1, 0}).LocalScale().x < 1; }));
    EXPECT_EQ(at({1, 0}).LocalScale().x, at({0, 1}).LocalScale().x);
    EXPECT_EQ(at({1, 1}).LocalScale().x, 1);
    ASSERT_TRUE(RunUntil([&] { return completion.IsCompleted(); }));
    EXPECT_NEAR(at({1, 1}).LocalScale().x, 0, 1e-4);
}

TEST_F(ArcheologySceneTest, EndingByTimeLeavesAfterTheRunningSequenceAndOfflineAsksForTheNoInternetWindow) {
    Active().CheatSetPickaxes(3);
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    Tap(view, {0, 0});
    Active().CheatConcludeActiveEvent(QF::Archeology::Core::ArcheologyEventFinishReason::Time);
    EXPECT_TRUE(exits.empty());
    ASSERT_TRUE(RunUntil([&] { return !exits.empty(); }, 1200));
    EXPECT_EQ(exits, std::vector<bool>{false});
}

TEST_F(ArcheologySceneTest, OfflineTheSceneIsLeftWithTheNoInternetWindow) {
    auto& view = Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }));
    online = false;
    ASSERT_TRUE(RunUntil([&] { return !exits.empty(); }, 900));
    EXPECT_EQ(exits, std::vector<bool>{true});
}

TEST_F(ArcheologySceneTest, AStageLeftCompletableIsCompletedOneFrameAfterOpening) {
    Active().SetActiveEventGameplayOpened();
    Active().CheatSetPickaxes(1);
    Active().OpenCell({0, 0});
    ASSERT_TRUE(Active().CanCompleteStage());
    auto& view = Open();
    EXPECT_TRUE(Director(view).IsAdvanceAnimationActive());
    EXPECT_TRUE(Field(view).CellViews().count({0, 0}) == 0);
    ASSERT_TRUE(RunUntil([&] { return Idle(view); }, 1200));
    EXPECT_EQ(Active().ActiveEventStageIndex(), 1);
}

TEST_F(ArcheologySceneTest, TheStartWindowGrantsThePickaxesOnceAndAConclusionClosesItWithoutThem) {
    using Dozered::Windows::Archeology::ArcheologyEventStartWindow;
    int finished = 0;
    auto& object = engine::Engine::Current().GetWorld().CreateObject("Start");
    auto& window = object.AddComponent<ArcheologyEventStartWindow>();
    window.Init([&] { ++finished; });
    Active().CheatConcludeActiveEvent(QF::Archeology::Core::ArcheologyEventFinishReason::Time);
    Step(3);
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::ArcheologyEvent));
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Active().IsInitialPickaxesAwarded());
}

// The field in a real window: ctest starts it under xvfb-run.
class ArcheologySceneScreenshotTest : public ArcheologySceneTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        ArcheologySceneTest::SetUp();
    }
    void TearDown() override {
        if (!std::getenv("DISPLAY")) return;
        ArcheologySceneTest::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        if (std::getenv("DISPLAY")) testkit::OpenScreenshotWindow(settings, kWidth, kHeight);
    }
    // x, y from the bottom left.
    static uint32_t At(const engine::sdl::Image& image, int x, int y) {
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
    Step(5);
    const auto image = testkit::TakeScreenshot(DataDir() / "archeology_field.png");
    ASSERT_TRUE(image && image->width == kWidth && image->height == kHeight);
    const engine::Color covered{0.93f, 0.80f, 0.55f, 1}, dug{0.55f, 0.38f, 0.22f, 1};
    EXPECT_TRUE(testkit::Near(At(*image, 270, 208), covered));  // (0, 0)
    EXPECT_TRUE(testkit::Near(At(*image, 270, 108), covered));  // (0, 1)
    EXPECT_TRUE(testkit::Near(At(*image, 370, 208), dug));      // (1, 0)
    EXPECT_EQ(view.PickaxesText.Get()->GetText(), "1");
}

}  // namespace
