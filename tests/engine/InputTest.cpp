/*
 * Feeds made-up taps, drags and key presses to the headless input backend and checks which
 * handlers hear of them. A gesture is handed to Input(), Step() then runs the frame, and the
 * results are read after that. Handlers sit on areas built by MakeArea, whose anchors are shares
 * of a fixed 1000 by 2000 screen, so a pixel position tells which area it hits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RectHitTest.h"
#include "engine/input/TapListener.h"
#include "engine/render/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace engine::input;

// Records what reaches it.
class Recorder : public engine::Component, public PointerHandler {
public:
    std::vector<std::string> events;
    // Gets one entry for each "drag" in events, in the same order.
    std::vector<Vector2> deltas;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnDrag(const PointerEventData& e) override {
        events.push_back("drag");
        deltas.push_back(e.delta);
    }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
};

class InputTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // At this size an anchor of 0.5 falls on x 500 and y 1000; the positions in the tests are
        // worked out from that.
        engine::Screen::SetResolution(1000, 2000);
    }
    void TearDown() override {
        // The size is set through a static call, not on this fixture, so it is put back by hand.
        engine::Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    HeadlessInputBackend& Input() { return *InputSystem::Current().Headless(); }
    // Without a parent the anchors are shares of the screen, with one they are shares of the
    // parent's rectangle.
    GameObject& MakeArea(const char* name, Vector2 min, Vector2 max, GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(min);
        rect.SetAnchorMax(max);
        return object;
    }
};

TEST_F(InputTest, RectanglesSpanTheirAnchorsShareOfTheRectangleAbove) {
    auto& panel = MakeArea("panel", {0, 0}, {0.5f, 0.5f});
    auto& button = MakeArea("button", {0.5f, 0.5f}, {1, 1}, &panel);
    EXPECT_EQ(RectHitTest::ScreenRect(*panel.GetComponent<RectTransform>()), (engine::Rect{0, 0, 500, 1000}));
    // The panel is 500 by 1000, so the button starts at 0.5 * 500 = 250 and 0.5 * 1000 = 500 and
    // takes the remaining 250 by 500.
    EXPECT_EQ(RectHitTest::ScreenRect(*button.GetComponent<RectTransform>()), (engine::Rect{250, 500, 250, 500}));
    // The far corner, 250 + 250 and 500 + 500, still counts as inside; x 249 is one short of the
    // left edge.
    EXPECT_TRUE(RectHitTest::Contains(*button.GetComponent<RectTransform>(), {500, 1000}));
    EXPECT_FALSE(RectHitTest::Contains(*button.GetComponent<RectTransform>(), {249, 700}));
}

TEST_F(InputTest, EveryReleaseOverAListenerIsOneTap) {
    auto& listener = MakeArea("place", {0, 0}, {0.5f, 0.5f}).AddComponent<TapListener>();
    std::vector<Vector2> taps;
    listener.OnTap.Connect([&](const PointerEventData& e) { taps.push_back(e.position); });
    Input().Tap({100, 100});
    Input().Tap({900, 1900});  // outside
    Step();
    Input().Tap({120, 110});
    Step();
    EXPECT_EQ(taps, (std::vector<Vector2>{{100, 100}, {120, 110}}));
    listener.SetEnabled(false);
    Input().Tap({100, 100});
    Step();
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(InputTest, ThePressGoesToTheTopmostLiveHandler) {
    auto& below = MakeArea("below", {0, 0}, {1, 1}).AddComponent<Recorder>();
    // Both areas cover {10, 10}; the one made later lies on top and takes the press alone.
    auto& above = MakeArea("above", {0, 0}, {0.5f, 0.5f}).AddComponent<Recorder>();
    Input().Tap({10, 10});
    Step();
    EXPECT_EQ(above.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(below.events.empty());
    above.Object()->SetActive(false);
    Input().Tap({10, 10});
    Step();
    EXPECT_EQ(below.events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(InputTest, ADragStaysWithTheObjectItBeganOn) {
    auto& area = MakeArea("area", {0, 0}, {0.5f, 0.5f}).AddComponent<Recorder>();
    Input().Press({100, 100});
    Step();
    ASSERT_EQ(InputSystem::Current().Touches().size(), 1u);
    EXPECT_EQ(InputSystem::Current().Touches()[0].phase, TouchPhase::Began);
    Input().Move({150, 100});
    Step();
    EXPECT_EQ(InputSystem::Current().Touches()[0].phase, TouchPhase::Moved);
    Input().Move({700, 1500});  // leaves the area
    Input().Release({700, 1500});
    Step();
    // The release falls outside the area, so the object gets its "up" but no "click".
    EXPECT_EQ(area.events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    // Each delta counts from the previous position, not from the press: 700 - 150 = 550 and 1500 -
    // 100 = 1400.
    EXPECT_EQ(area.deltas, (std::vector<Vector2>{{50, 0}, {550, 1400}}));
    EXPECT_EQ(InputSystem::Current().Touches()[0].phase, TouchPhase::Ended);
    Step();
    EXPECT_TRUE(InputSystem::Current().Touches().empty());
}

TEST_F(InputTest, AHandlerDestroyedWhileHeldGetsNothingMore) {
    auto& area = MakeArea("area", {0, 0}, {1, 1});
    auto& listener = area.AddComponent<TapListener>();
    int taps = 0;
    listener.OnTap.Connect([&](const PointerEventData&) { ++taps; });
    Input().Press({10, 10});
    Step();
    // The area covers the whole screen, so the release below would hit it if it still lived.
    GetWorld().Destroy(area);
    Input().Release({10, 10});
    Step(2);
    EXPECT_EQ(taps, 0);
}

TEST_F(InputTest, TheBackKeyIsUpForOneFrame) {
    InputSystem& input = InputSystem::Current();
    Input().BackKey();
    Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    // Press and release fall in one frame, so both edges show while the key does not count as
    // held.
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    Step();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
    Input().KeyDown(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstPointerCounts) {
    auto& area = MakeArea("area", {0, 0}, {1, 1}).AddComponent<Recorder>();
    InputSystem::Current().SetMultiTouchEnabled(false);
    Input().Press({10, 10}, 0);
    Input().Press({20, 20}, 1);
    Input().Release({20, 20}, 1);
    Input().Release({10, 10}, 0);
    Step();
    // Pointer 1 leaves no trace, though it went down and up while pointer 0 was held.
    EXPECT_EQ(area.events, (std::vector<std::string>{"down", "up", "click"}));
    InputSystem::Current().SetMultiTouchEnabled(true);
    Input().Press({10, 10}, 0);
    Input().Press({20, 20}, 1);
    Step();
    EXPECT_EQ(InputSystem::Current().Touches().size(), 2u);
}

}  // namespace
