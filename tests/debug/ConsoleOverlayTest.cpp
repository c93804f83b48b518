/*
 * Drives the debug console overlay and the touch-zone visualizer through engine steps, then checks
 * what the recording GUI, the object tree and the last rendered frame hold. Console tests write to
 * the engine log or add options, step, press buttons by their text and read back the drawn texts.
 * The visualizer tests build tappable objects, toggle the views and look for them among each
 * object's children. The console, the GUI helpers and the log's echo setting are shared by the
 * whole program, so the base fixture puts them back around each test, for both groups of tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analytics/platform/AppDetect.h"
#include "core/events/AppEvents.h"
#include "core/events/SceneEvents.h"
#include "debug/colliders/ColliderView.h"
#include "debug/colliders/CollidersVisualizer.h"
#include "debug/console/BaseDebugOptionsGroup.h"
#include "debug/console/DebugConsole.h"
#include "debug/console/DebugConsoleOverlay.h"
#include "debug/gui/DebugGuiUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TapListener.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/EngineConsole.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Dozered::DebugOptions;
using QF::Utils::Logger::EngineConsole;
using QF::Utils::Logger::LogType;

class ConsoleOverlayTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Modules::Cheats::DebugGUI::DebugGuiUtils::ResetForTests();
        // Sizes are relative to the screen height, so it is fixed here: at 1920 pixels one GUI row
        // is 80.
        engine::Screen::SetResolution(1080, 1920);
        // Gui() dereferences Recording() unchecked, so passing null has to leave a recording
        // backend in place.
        engine::gui::GuiSystem::Current().SetBackend(nullptr);
        DebugConsole::Current().ResetForTests();
        EngineConsole::SetEcho(false);
    }
    void TearDown() override {
        // Whatever the base tear-down still adds to the console is wiped by the reset after it, so
        // the next test starts from an empty one.
        EngineFixture::TearDown();
        EngineConsole::SetEcho(true);
        DebugConsole::Current().ResetForTests();
        Modules::Cheats::DebugGUI::DebugGuiUtils::ResetForTests();
    }
    static engine::gui::RecordingGuiBackend& Gui() { return *engine::gui::GuiSystem::Current().Recording(); }
    // Two steps are needed because the pass that receives a press may still draw the old state;
    // the second draws the result, so Shows can be called right after. The unmatched count catches
    // a text that no drawn button carries.
    void Press(const std::string& text) {
        Gui().PressButton(text);
        Step(2);
        EXPECT_EQ(Gui().UnmatchedActions(), 0) << text;
    }
    static bool Shows(const std::string& text) {
        const auto texts = Gui().Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

class Options : public BaseDebugOptionsGroup {};

TEST_F(ConsoleOverlayTest, TheLogPageShowsTheProgramsLogAndCopyAllPutsItOnTheClipboard) {
    // Asking for the instance is enough to have the overlay drawn from the next step on. It starts
    // closed, with only the button that opens it.
    DebugConsoleOverlay::Instance();
    Step();
    EXPECT_TRUE(Shows("Show console"));
    EXPECT_FALSE(Shows("Hide console"));

    // Both entries are written while the overlay is closed, so opening it must show earlier log
    // lines too. A tag is shown in brackets; an empty tag leaves no brackets behind.
    EngineConsole::Write(LogType::Error, "Configs", "broken pack");
    EngineConsole::Write(LogType::Warning, "", "slow frame");
    Press("Show console");
    EXPECT_TRUE(DebugConsoleOverlay::Instance().IsOpen());
    EXPECT_TRUE(Shows("Error: [Configs] broken pack"));
    EXPECT_TRUE(Shows("Warning: slow frame"));
    // A lower bound, because other code may log during the steps as well.
    ASSERT_GE(DebugConsole::Current().Entries().size(), 2u);

    Press("Copy all");
    const std::string copied = Gui().Clipboard();
    // The "\n\r" ends the message line, the stack trace would follow it, and three line feeds
    // close the entry. This entry has no trace, so the two parts meet.
    EXPECT_NE(copied.find("Error: [Configs] broken pack\n\r\n\n\n"), std::string::npos) << copied;
    EXPECT_EQ(copied, DebugConsole::Current().LastCopied());

    Press("Clear");
    EXPECT_TRUE(Shows("The console is empty."));
    // Copying an empty console must overwrite the clipboard with an empty string, not leave the
    // text copied earlier.
    Press("Copy all");
    EXPECT_EQ(Gui().Clipboard(), "");
    Press("Hide console");
    EXPECT_TRUE(Shows("Show console"));
}

TEST_F(ConsoleOverlayTest, TheLogPageKeepsToTheNewestEntries) {
    DebugConsoleOverlay::Instance().SetOpen(true);
    for (size_t i = 0; i < DebugConsoleOverlay::ShownEntries + 5; ++i)
        EngineConsole::Write(LogType::Log, "", "line " + std::to_string(i));
    Step();
    EXPECT_FALSE(Shows("Log: line 4"));
    EXPECT_TRUE(Shows("Log: line 5"));
    EXPECT_TRUE(Shows("Log: line " + std::to_string(DebugConsoleOverlay::ShownEntries + 4)));
}

TEST_F(ConsoleOverlayTest, TheOptionsPageListsButtonsAndValuesByCategory) {
    Options group;
    int pressed = 0;
    std::string level = "3";
    group.AddOption("Crash", [&] { ++pressed; }, "Tools");
    // No setter, so no text field is expected here: "About" comes before "Tools", yet field 0
    // further down is the one of "Level".
    group.AddOption("Version", [] { return std::string("1.2"); }, nullptr, "About");
    // Priority -1 puts this above "Crash", although it is added later.
    group.AddOption("Level", [&] { return level; }, [&](const std::string& v) { level = v; }, "Tools", -1);
    DebugConsoleOverlay::Instance().SetOpen(true);
    Step();
    Press("Options");
    const auto texts = Gui().Texts();
    // A text that is not found gives texts.size(), which would still satisfy a "less than" check
    // as the right-hand side.
    const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    // Categories in order, each with its options by sort priority.
    EXPECT_LT(at("About"), at("Version: 1.2"));
    EXPECT_LT(at("Version: 1.2"), at("Tools"));
    EXPECT_LT(at("Tools"), at("Level: 3"));
    EXPECT_LT(at("Level: 3"), at("Crash"));
    // Closes the chain: each position is below the next and the last is below the size, so all
    // five texts were found.
    EXPECT_LT(at("Crash"), static_cast<long>(texts.size()));

    Press("Crash");
    EXPECT_EQ(pressed, 1);
    // The typed text gets a pass of its own before "Set" is pressed. The setter then writes the
    // local variable, and the getter, read again on the next pass, supplies the new "Level: 7".
    Gui().TypeIntoField(0, "7");
    Step();
    Press("Set");
    EXPECT_EQ(level, "7");
    EXPECT_TRUE(Shows("Level: 7"));

    // The console's own group lists the maker's other apps.
    const auto apps = QF::AppDetect::AppDetect::AvailableAppIds();
    // With no apps, the count at the end would not show that the console's own options survive.
    ASSERT_FALSE(apps.empty());
    EXPECT_TRUE(Shows("AppDetect"));
    // Init was not called on this group, so it holds just the three options added above. Clearing
    // it must leave the app entries of the console's own group in place.
    group.ClearCustomOptions();
    Step();
    EXPECT_FALSE(Shows("Crash"));
    EXPECT_FALSE(Shows("Version: 1.2"));
    EXPECT_EQ(DebugConsole::Current().Options().size(), apps.size());
}

// Two tap zones (a sprite box and a pill-rounded quad), an object drawn by its
// child, one with an unsupported renderer, and a sprite that takes no taps.
class CollidersVisualizerTest : public ConsoleOverlayTest {
protected:
    // The listener is what makes an object a touch zone; the caller adds the renderer that gives
    // the zone its shape.
    engine::GameObject& Tappable(const std::string& name) {
        auto& object = engine::Engine::Current().GetWorld().CreateObject(name);
        object.AddComponent<engine::input::TapListener>();
        return object;
    }
    static std::vector<engine::GameObject*> ViewsUnder(engine::GameObject& object) {
        std::vector<engine::GameObject*> views;
        for (const auto& child : object.Children())
            if (child->Name() == "[ColliderView]") views.push_back(child.get());
        return views;
    }
    // Gives null for no view and also for more than one, so asserting on the result checks for
    // duplicates too.
    static const ColliderView* ViewOf(engine::GameObject& object) {
        const auto views = ViewsUnder(object);
        return views.size() == 1 ? views[0]->GetComponent<ColliderView>() : nullptr;
    }
};

TEST_F(CollidersVisualizerTest, EveryTouchColliderGetsOneGreenViewThatIsReusedAcrossToggles) {
    auto& box = Tappable("Box");
    box.AddComponent<engine::render::SpriteRenderer>().SetSize({2, 1});
    auto& pill = Tappable("Pill");
    auto& quad = pill.AddComponent<engine::render::QuadRenderer>();
    quad.SetSize({3, 1});
    quad.SetRounding(0.5f);
    // Has no renderer of its own, so its zone must come from the child "Part".
    auto& parent = Tappable("Machine");
    auto& part = engine::Engine::Current().GetWorld().CreateObject("Part");
    part.SetParent(&parent);
    part.GetTransform().SetLocalPosition({1, 0, 0});
    part.AddComponent<engine::render::SpriteRenderer>().SetSize({2, 2});
    auto& decor = engine::Engine::Current().GetWorld().CreateObject("Decor");
    decor.AddComponent<engine::render::SpriteRenderer>();
    auto& odd = Tappable("Odd");
    odd.AddComponent<engine::render::MeshRenderer>();
    Step();

    // Has to exist before the first toggle, which logs the complaint about the unsupported
    // renderer.
    testlog::LogCapture log;
    CollidersVisualizer visualizer;
    visualizer.ToggleCollidersVisibility();
    EXPECT_TRUE(visualizer.IsCollidersActive());
    // Box, Pill, Machine and Odd. The unsupported renderer is logged but still counts as a view,
    // while Decor has no listener and gets none.
    EXPECT_EQ(visualizer.ColliderViews().size(), 4u);
    EXPECT_TRUE(log.Contains("ColliderView: Mesh type MeshRenderer is not supported"));
    EXPECT_TRUE(ViewsUnder(decor).empty());

    const ColliderView* boxView = ViewOf(box);
    ASSERT_TRUE(boxView);
    EXPECT_EQ(boxView->InternalColliderPublicReadOnly().Get(), &box);
    EXPECT_EQ(boxView->Mesh().vertices.size(), 4u);
    // The box is centred on its object, so a 2 x 1 sprite has this corner at half its size, (1,
    // 0.5).
    EXPECT_FLOAT_EQ(boxView->Mesh().vertices[2].x, 1);
    EXPECT_FLOAT_EQ(boxView->Mesh().vertices[2].y, 0.5f);
    ASSERT_TRUE(boxView->OutlineView.Get());
    EXPECT_EQ(boxView->OutlineView.Get()->Object()->Name(), "[OutlineView]");
    EXPECT_EQ(boxView->OutlineView.Get()->Mesh().triangles.size(), 8u);  // two a side of the loop
    EXPECT_EQ(boxView->OutlineView.Get()->MeshRenderer.Get()->TriangleCount(), 8u);
    // The fill sits one order below its outline, so the outline is not covered.
    EXPECT_EQ(boxView->MeshRenderer.Get()->SortingOrder(), -1);
    EXPECT_EQ(boxView->OutlineView.Get()->MeshRenderer.Get()->SortingOrder(), 0);

    const ColliderView* pillView = ViewOf(pill);
    ASSERT_TRUE(pillView);
    // Each rim point gives the outline two vertices. A fill mesh of 20 vertices, for example, has
    // 18 on the rim and an outline of 36.
    EXPECT_EQ(pillView->Collider().Shape, Collider2D::Kind::Capsule);
    // The outline runs over the half circles only: the two centres are left out.
    EXPECT_EQ(pillView->OutlineView.Get()->Mesh().vertices.size(), 2 * (pillView->Mesh().vertices.size() - 2));

    const ColliderView* machineView = ViewOf(parent);
    ASSERT_TRUE(machineView);
    // The child's local x of 1 becomes the offset of the zone, which stays attached to the parent.
    EXPECT_FLOAT_EQ(machineView->Collider().Offset.x, 1);
    EXPECT_FLOAT_EQ(machineView->Collider().Size.x, 2);

    // Hiding only deactivates the view objects. That keeps boxView valid across the toggles and
    // lets the next one show the same view again.
    visualizer.ToggleCollidersVisibility();
    EXPECT_FALSE(boxView->Object()->ActiveSelf());
    visualizer.ToggleCollidersVisibility();
    EXPECT_TRUE(boxView->Object()->ActiveSelf());
    EXPECT_EQ(ViewsUnder(box).size(), 1u);
    EXPECT_EQ(ViewOf(box), boxView);
    EXPECT_EQ(ViewsUnder(parent).size(), 1u);
    visualizer.Deinit();
}

TEST_F(CollidersVisualizerTest, ASnapshotHidesTheViewsAndASceneLoadShowsTheNewCollidersOnlyWhileOn) {
    auto& box = Tappable("Box");
    box.AddComponent<engine::render::SpriteRenderer>();
    Step();
    CollidersVisualizer visualizer;
    visualizer.ToggleCollidersVisibility();
    ASSERT_TRUE(ViewOf(box));
    QF::Events::EventManager::Fire(Dozered::Events::BeforeSnapshot{});
    // The event hides the views without changing the on/off state.
    EXPECT_FALSE(ViewOf(box)->Object()->ActiveSelf());
    EXPECT_TRUE(visualizer.IsCollidersActive());
    // Since the state is still on, the first toggle only switches it off; it takes the second to
    // bring the views back.
    visualizer.ToggleCollidersVisibility();
    visualizer.ToggleCollidersVisibility();
    EXPECT_TRUE(ViewOf(box)->Object()->ActiveSelf());

    auto& late = Tappable("Late");
    late.AddComponent<engine::render::SpriteRenderer>();
    // The visualizer is on, so the load event alone must give the new object a visible view.
    QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompleted{"Kitchen_A"});
    ASSERT_TRUE(ViewOf(late));
    EXPECT_TRUE(ViewOf(late)->Object()->ActiveSelf());

    visualizer.ToggleCollidersVisibility();
    auto& later = Tappable("Later");
    later.AddComponent<engine::render::SpriteRenderer>();
    QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompleted{"Kitchen_B"});
    EXPECT_TRUE(ViewsUnder(later).empty());
    // Dropped with its menu: no subscription is left behind.
    visualizer.ToggleCollidersVisibility();
    // The views were switched on again just before, so a handler still subscribed would hide them
    // on the next event and fail the last check.
    visualizer.Deinit();
    QF::Events::EventManager::Fire(Dozered::Events::BeforeSnapshot{});
    EXPECT_TRUE(ViewOf(box)->Object()->ActiveSelf());
}

TEST_F(CollidersVisualizerTest, TheZonesAreDrawnButNeverTakeATap) {
    // Camera and box both keep their default position, so the middle of the screen falls inside
    // the 4 x 4 box.
    engine::Engine::Current().GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& box = Tappable("Box");
    box.AddComponent<engine::render::SpriteRenderer>().SetSize({4, 4});
    CollidersVisualizer visualizer;
    visualizer.ToggleCollidersVisibility();
    Step(2);
    const engine::Vector2 centre{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
    auto& render = engine::render::RenderSystem::Current();
    const auto* view = ViewOf(box);
    ASSERT_TRUE(view);
    EXPECT_EQ(engine::input::InputSystem::Current().Raycast(centre), &box);
    // The filter accepts nothing but views, so even with no other object in the way the point must
    // not hit one.
    EXPECT_FALSE(render.HitTest(centre, [](engine::GameObject& o) { return o.GetComponent<ColliderView>() != nullptr; }));
    // Guards the checks above, which would also pass if the view were not drawn at all.
    bool drawn = false;
    for (const auto& item : render.LastFrame().Items()) drawn |= item.object.Get() == view->Object();
    EXPECT_TRUE(drawn);
    visualizer.Deinit();
}

}  // namespace
