#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "meta/scene/RoomBackgroundSetter.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "meta/ui/MetaRoom.h"
#include "meta/ui/MetaSceneView.h"
#include "tests/meta/MetaScreenFixture.h"
#include "util/camera/CameraScroll.h"

namespace {

using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Dozered::Meta::UI::MetaRoom;
using Dozered::Utils::CameraScroll;

// The meta scene on a 1280 x 720 screen, dragged by a pointer the way a finger drags it.
class MetaRoomScrollTest : public metatest::MetaScreenFixture {
protected:
    void SetUp() override {
        MetaScreenFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    }
    Dozered::Meta::UI::MetaSceneView& Open() {
        auto& view = OpenScene(LevelId("BurgerPicnicParty", 1, LevelHandlerType::Normal));
        Step(2);
        return view;
    }
    engine::input::HeadlessInputBackend& Input() { return *engine::input::InputSystem::Current().Headless(); }
    // Down at the point, moved by the distance in steps of a frame each, up there.
    void DragBy(engine::Vector2 from, float dx, int steps = 10) {
        Input().Press(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Input().Move({from.x + dx * static_cast<float>(i) / steps, from.y});
            Step();
        }
        Input().Release({from.x + dx, from.y});
        Step();
    }
    float CameraX(CameraScroll& scroll) { return scroll.GetTransform().Position().x; }
    // A point of the main page off its buttons and labels: right of the restaurant's name.
    static constexpr engine::Vector2 Free{1080, 450};
};

TEST_F(MetaRoomScrollTest, TheRoomIsDrawnUnderThePagesAndTheCameraStartsInItsMiddle) {
    auto& view = Open();
    auto* scroll = view.RoomScroll.Get();
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(scroll->IsActiveAndEnabled());
    EXPECT_EQ(CameraScroll::Instance(), scroll);
    // 320 world units (reference pixels) more room than a 16:9 screen shows.
    EXPECT_FLOAT_EQ(scroll->AvailableWidthForCamera(), 320);
    EXPECT_FLOAT_EQ(CameraX(*scroll), 160);
    auto* hit = engine::input::InputSystem::Current().RaycastHit(Free);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "RoomDrag");
    auto* setter = view.Object()->GetComponentInChildren<Dozered::Meta::Scene::RoomBackgroundSetter>(true);
    ASSERT_NE(setter, nullptr);
    ASSERT_NE(setter->NormalRoom.Get(), nullptr);
    EXPECT_EQ(setter->NormalRoom->SortingOrder(), MetaRoom::SortingOrder);
    EXPECT_TRUE(setter->NormalRoom->Object()->ActiveInHierarchy());
    EXPECT_FALSE(setter->PrestigeRoom->Object()->ActiveInHierarchy());
}

TEST_F(MetaRoomScrollTest, ADragPansTheCameraAgainstTheFingerWithinTheRoomAndThePagesStay) {
    auto& view = Open();
    auto& scroll = *view.RoomScroll.Get();
    auto* playRect = view.PlayButton->Object()->GetComponent<engine::RectTransform>();
    const engine::Rect playBefore = engine::ui::CanvasSystem::ScreenRect(*playRect);

    // 40 pixels to the left (the first step past the drag's threshold): the camera goes 1.5 times
    // as far to the right, then glides a little.
    DragBy(Free, -40, 2);
    const float after = CameraX(scroll);
    EXPECT_GE(after, 160 + 1.5f * 40 - 1);
    Step(120);
    EXPECT_GE(CameraX(scroll), after);
    EXPECT_LE(CameraX(scroll), 320);
    const engine::Rect playAfter = engine::ui::CanvasSystem::ScreenRect(*playRect);
    EXPECT_NEAR(playAfter.x, playBefore.x, 0.5f) << "the canvas goes with the camera";
    EXPECT_NEAR(playAfter.y, playBefore.y, 0.5f);

    // Far past either end, it stops at the room's edges.
    struct Case {
        float dx;
        float edge;
    } cases[] = {{-900, 320}, {900, 0}};
    for (const auto& c : cases) {
        DragBy(Free, c.dx);
        Step(120);
        EXPECT_FLOAT_EQ(CameraX(scroll), c.edge) << c.dx;
        EXPECT_FLOAT_EQ(scroll.GetTransform().Position().y, 0) << "the room pans only sideways";
    }
}

TEST_F(MetaRoomScrollTest, ADragThatStartsOnThePlayButtonDoesNotPanTheRoom) {
    auto& view = Open();
    auto& scroll = *view.RoomScroll.Get();
    auto* playRect = view.PlayButton->Object()->GetComponent<engine::RectTransform>();
    const engine::Rect play = engine::ui::CanvasSystem::ScreenRect(*playRect);
    DragBy({play.x + play.width / 2, play.y + play.height / 2}, -200);
    Step(30);
    EXPECT_FLOAT_EQ(CameraX(scroll), 160);
}

}  // namespace
