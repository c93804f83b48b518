#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineFixture.h"
#include "ui/common/PlainBubble.h"

namespace {

using Dozered::Common::UI::PlainBubble;
using engine::Vector3;

// A 200 x 100 bubble on an overlay canvas of a 1000 x 500 screen, with an arrow.
class PlainBubbleTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1000, 500);
    }
    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    PlainBubble& MakeBubble(bool keepInside) {
        auto& canvas = GetWorld().CreateObject("canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        auto& object = GetWorld().CreateObject("bubble");
        object.SetParent(&canvas);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
        auto& arrow = GetWorld().CreateObject("arrow");
        arrow.SetParent(&object);
        arrow.GetTransform().SetLocalPosition({0, -60, 0});
        auto& bubble = object.AddComponent<PlainBubble>();
        bubble.KeepInsideScreen = keepInside;
        bubble.Arrow = arrow.GetHandle();
        Step();
        return bubble;
    }
    Vector3 ArrowAt(PlainBubble& bubble) { return bubble.Arrow->GetTransform().Position(); }
};

TEST_F(PlainBubbleTest, ItPopsInAndOutAndIgnoresCallsInTransit) {
    PlainBubble& bubble = MakeBubble(false);
    EXPECT_EQ(bubble.GetTransform().LocalScale(), (Vector3{0, 0, 0}));
    bubble.Show();
    Step(6);
    bubble.Hide();  // still popping in: ignored
    Step(10);
    EXPECT_TRUE(bubble.IsShown());
    EXPECT_EQ(bubble.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    bubble.Hide();
    Step(6);
    bubble.Show();  // still popping out: ignored
    Step(10);
    EXPECT_FALSE(bubble.IsShown());
    EXPECT_EQ(bubble.GetTransform().LocalScale(), (Vector3{0, 0, 0}));

    // A press anywhere starts the hide.
    bubble.Show();
    Step(20);
    engine::input::InputSystem::Current().Headless()->Press({900, 50});
    Step();
    engine::input::InputSystem::Current().Headless()->Release({900, 50});
    Step(20);
    EXPECT_FALSE(bubble.IsShown());
}

TEST_F(PlainBubbleTest, OffTheLeftEdgeItMovesInWhileItsArrowStays) {
    PlainBubble& bubble = MakeBubble(true);
    bubble.GetTransform().SetPosition({70, 250, 0});  // its left edge 30 px off the screen
    const Vector3 arrow{70, 190, 0};                   // where the arrow points at full size
    bubble.Show();
    EXPECT_FLOAT_EQ(bubble.GetTransform().Position().x, 100);
    Step(20);
    EXPECT_EQ(ArrowAt(bubble), arrow);
    bubble.SnapToScreenView();  // again: the same place
    EXPECT_FLOAT_EQ(bubble.GetTransform().Position().x, 100);
    EXPECT_FLOAT_EQ(ArrowAt(bubble).x, arrow.x);
}

TEST_F(PlainBubbleTest, VerticallyOnlyItsBottomEdgeIsKeptOnTheScreen) {
    struct Case {
        float y;         // the bubble's centre; it is 100 px high
        float expected;  // its centre after the snap
    };
    const Case cases[] = {
        {480, 480},  // top 30 px above the screen, bottom on it: left there
        {20, 50},    // bottom 30 px below the screen: moved up
        {600, 550},  // bottom above the screen's top: brought down to the top edge
    };
    for (const Case& c : cases) {
        PlainBubble& bubble = MakeBubble(true);
        bubble.GetTransform().SetPosition({500, c.y, 0});
        bubble.Show();
        EXPECT_FLOAT_EQ(bubble.GetTransform().Position().y, c.expected) << c.y;
        EXPECT_FLOAT_EQ(bubble.GetTransform().Position().x, 500) << c.y;
        GetWorld().Destroy(*bubble.Object()->Parent());
        Step();
    }
}

}  // namespace
