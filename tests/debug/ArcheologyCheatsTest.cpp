/*
 * Drives the archeology cheat group through the recording GUI and checks what it does to the
 * running event. The fixture replaces the network, scene and clock sources, builds the game state,
 * feeds it a three-stage event and steps the engine until the scene-load call has completed. A
 * test then queues a press or typed text, steps so that the group is drawn again, and reads the
 * active event manager or the texts of the last pass. The sprite test needs no drawn group: it
 * calls the scene reset directly and compares sorting orders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "debug/cheats/ArcheologyCheatGroups.h"
#include "debug/gui/DebugGuiController.h"
#include "debug/gui/DebugGuiUtils.h"
#include "engine/device/Screen.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/scene/ArcheologySceneAssembler.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/ArcheologyFixture.h"
#include "ui/orderers/GraphicsOrderer.h"

namespace {

using namespace economytest;
using Dozered::Core::Common::SceneName;
using Dozered::Core::Common::SceneType;
using Dozered::Core::Controller::ArcheologyEventController;
using Modules::Cheats::DebugGUI::DebugGuiController;

// "dig3": three stages of a 2x2 field, each hiding one item.
const char* ThreeStagesXml =
    R"(<root><main>
      <event id="dig3" view_id="dig_view" enabled="true" start_time="2025-12-01" end_time="2026-12-31 23-00"
             initial_pickaxe_count="10">
        <stages>
          <stage><common reward_id="r" setup_id="Sand"/><size x="2" y="2"/>
            <items><item id="vase"><positions><position x="0" y="0"/></positions></item></items></stage>
          <stage><common reward_id="r" setup_id="Sand"/><size x="2" y="2"/>
            <items><item id="coin"><positions><position x="1" y="1"/></positions></item></items></stage>
          <stage><common reward_id="r" setup_id="Rock"/><size x="2" y="2"/>
            <items><item id="bone"><positions><position x="0" y="1"/></positions></item></items></stage>
        </stages>
      </event></main>
      <rewards><reward id="r"><reward name="Soft" type="Currency" value="100"/></reward></rewards></root>)";

// The archeology group over a game state whose archeology event runs, started as the meta screen starts it.
class ArcheologyCheatsTest : public EconomyFixture {
protected:
    void SetUp() override {
        // These sources are static, so they go in before the base SetUp, where anything it starts
        // already reads the fixed values, and TearDown has to take them out again.
        Dozered::Common::InternetWatcher::SetReachabilitySource(
            [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
        ArcheologyEventController::SetLastTargetSceneTypeGetterForTests([] { return SceneType::Start; });
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([] { return archeologytest::T0; });
        EconomyFixture::SetUp();
        Modules::Cheats::DebugGUI::DebugGuiUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        engine::gui::GuiSystem::Current().SetBackend(nullptr);
        auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
        defs->Events = std::make_shared<Dozered::Core::Config::EventsInfo>();
        defs->Events->ArcheologyMinLevel = 1;
        // The level floor is written through the shared pointer first; the controller takes it up
        // on this refresh. Five finished levels then clear a floor of 1.
        State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
        SetFinishedLevels(5);
        port->Set(archeologytest::ReadConfig(ThreeStagesXml));
        Dig().TryRefreshConfig();
        // The event starts asynchronously from the scene load, so frames have to run before a test
        // may count on it; the stage test asserts an active event first.
        auto start = Dig().OnSceneLoad(SceneName(SceneType::Start, "Start"));
        RunUntil([&] { return start.IsCompleted(); }, 300);
    }
    void TearDown() override {
        // No pass may draw the group once the base class has torn the state down, so it is taken
        // off first.
        DebugGuiController::Instance().SetDrawable(nullptr);
        Modules::Cheats::DebugGUI::DebugGuiUtils::ResetForTests();
        EconomyFixture::TearDown();
        ArcheologyEventController::SetLastTargetSceneTypeGetterForTests({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
    }
    ArcheologyEventController& Dig() { return State().Require<ArcheologyEventController>(); }
    QF::Archeology::Core::ArcheologyActiveEventManager& Active() { return Dig().ArcheologyActiveEventManager(); }
    static engine::gui::RecordingGuiBackend& Gui() { return *engine::gui::GuiSystem::Current().Recording(); }
    // One step lets a pass take the press, the second draws the outcome, so the recorded texts
    // already show the new state.
    void Press(const std::string& text) {
        Gui().PressButton(text);
        Step(2);
    }
    void Show() {
        DebugGuiController::Instance().SetDrawable(std::make_shared<Dozered::Room::Cheats::ArcheologyEventCheatsSubGroup>());
        Step();
    }
};

// The index runs 0, 0, 2, 2, 1: neither end wraps round, and one step back from the last stage
// lands on the middle one. The index counts from 0 while the drawn text counts from 1, so index 1
// reads "2 / 3".
TEST_F(ArcheologyCheatsTest, PreviousStageResetsAndAdvancesOnceLessAndPickaxesMustNotBeNegative) {
    ASSERT_TRUE(Active().HasActiveEvent());
    ASSERT_EQ(Active().ActiveEventTotalStageCount(), 3);
    Show();
    EXPECT_NE(Gui().Find("Has active event: True"), nullptr);
    Press("Previous stage");  // on the first stage: nothing
    EXPECT_EQ(Active().ActiveEventStageIndex(), 0);
    Press("Next stage");
    Press("Next stage");
    ASSERT_EQ(Active().ActiveEventStageIndex(), 2);
    Press("Next stage");  // on the last stage: nothing
    EXPECT_EQ(Active().ActiveEventStageIndex(), 2);
    Press("Previous stage");
    EXPECT_EQ(Active().ActiveEventStageIndex(), 1);
    EXPECT_NE(Gui().Texts()[2].find("\nStage number: 2 / 3"), std::string::npos) << Gui().Texts()[2];

    // The pickaxe field: a count of 0 or more, nothing else.
    for (const char* typed : {"-4", "four", ""}) {
        // Read anew for each input, so the check doesn't depend on the initial 10 or on what the
        // stage changes did to the count.
        const int32_t before = Active().ActiveEventPickaxeCount();
        Gui().TypeIntoField(0, typed);
        Press("set pickaxes");
        EXPECT_EQ(Active().ActiveEventPickaxeCount(), before) << typed;
    }
    Gui().TypeIntoField(0, "25");
    Press("set pickaxes");
    EXPECT_EQ(Active().ActiveEventPickaxeCount(), 25);
    // Outside the event scene the switches are hidden and finishing stays on the scene.
    EXPECT_EQ(Gui().Find("Enable X-ray vision"), nullptr);
    Press("Finish active event");
    EXPECT_FALSE(Active().HasActiveEvent());
    // Just the start of the text is compared: the finished event's id must come first in the list,
    // and what follows it is left open.
    EXPECT_EQ(Gui().Texts()[0].rfind("Finished event ids:\n(dig3,", 0), 0u) << Gui().Texts()[0];
}

TEST_F(ArcheologyCheatsTest, ARedrawRenumbersTheScenesSpritesNotAnIceCellsFirst) {
    using QF::Utils::GraphicsOrderers::GraphicsOrderer;
    auto sprite = [&](const char* name, engine::GameObject& parent) -> engine::render::SpriteRenderer& {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        return object.AddComponent<engine::render::SpriteRenderer>();
    };
    // An ice cell numbers its own pieces; made before the scene's root, it is the first orderer found.
    auto& cell = GetWorld().CreateObject("Ice cell");
    // Start values 50 and 7 lie far apart, so the resulting orders tell which orderer ran.
    cell.AddComponent<GraphicsOrderer>().StartIndex = 50;
    auto& shard = sprite("Shard", cell);
    auto& root = GetWorld().CreateObject("ArcheologyScene");
    auto& view = root.AddComponent<Dozered::Behaviour::Archeology::ArcheologySceneView>();
    auto& orderer = root.AddComponent<GraphicsOrderer>();
    orderer.StartIndex = 7;
    // The view names its own orderer through this handle; a reset that took the first one in the
    // world would number the ice cell instead and leave the background at its old order.
    view.GraphicsOrderer = orderer.HandleAs<GraphicsOrderer>();
    auto& background = sprite("Background", root);
    Dozered::Room::Cheats::ArcheologyEventCheatsSubGroup::TryResetEventScene();
    EXPECT_EQ(background.SortingOrder(), 8);  // the root takes 7
    EXPECT_EQ(shard.SortingOrder(), 0);
}

}  // namespace
