/*
 * Tests what fits a camera's view to the screen, together with mesh building and the choice of the
 * world camera. The fitting tests set a screen size, step a frame so that the components notice
 * it, and read the resulting viewport or scale. The scrolling tests first build a camera, its
 * content and a controller with Make, then move the view by event, position or speed. Sizes are in
 * world units, with a view 10 units high and 16:9 as the aspect that needs no extra width.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/events/MetaEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"
#include "util/camera/AspectUtility.h"
#include "util/camera/CamData.h"
#include "util/camera/CameraScroll.h"
#include "util/camera/DefaultCamera.h"
#include "util/camera/MeshGenerationUtility.h"
#include "util/camera/UIScaler.h"

namespace {

using Dozered::Utils::AspectUtility;
using Dozered::Utils::CamData;
using Dozered::Utils::CameraScroll;
using Dozered::Utils::CameraScrollController;
using Dozered::Utils::DefaultCamera;
using Dozered::Utils::MeshGenerationUtility;
using Dozered::Utils::UIScaler;

// The height is twice the half height, and the default width is that height at 16:9. The
// additional width is what the real aspect adds: 10 * 2.0 - 17.78 = 2.22, or 10 * 1.3333 - 17.78 =
// -4.44 on a narrower screen. The second case would give 0.022 but is close enough to 16:9 to
// count as 0.
TEST(CamDataTest, TheViewAgainstSixteenByNine) {
    const struct {
        float halfHeight, aspect;
        float height, defaultWidth, additionalWidth;
    } cases[] = {
        {5, 16.0f / 9.0f, 10, 17.777778f, 0},
        {5, 1.7800f, 10, 17.777778f, 0},  // within 0.01 of 16:9
        {5, 2.0f, 10, 17.777778f, 2.222222f},
        {5, 4.0f / 3.0f, 10, 17.777778f, -4.444444f},
    };
    for (const auto& c : cases) {
        const CamData data = CamData::From(c.halfHeight, c.aspect);
        EXPECT_FLOAT_EQ(data.CameraViewHeight, c.height);
        EXPECT_NEAR(data.CameraViewDefaultWidth, c.defaultWidth, 1e-5);
        EXPECT_NEAR(data.CameraAdditionalWidth, c.additionalWidth, 1e-5) << c.aspect;
    }
    // In floats 20 - 17.777779 is 2.2222214.
    EXPECT_EQ(CamData::From(5, 2.0f).ToString(),
              "CameraLog: CameraViewDefaultWidth '17.77778'\nCameraViewHalfHeight '5'\nCameraAdditionalWidth "
              "'2.222221'\nCurrentAspect '2'\n");
}

class CameraFittingTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        // The screen size is shared by all tests of the process, so it goes back to 1280 x 720 for
        // the next one.
        engine::Screen::SetResolution(1280, 720);
        EngineFixture::TearDown();
    }
};

TEST_F(CameraFittingTest, ATooWideScreenGetsACentredViewAndTheBlackBackgroundCamera) {
    auto& camera = GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.Object()->AddComponent<AspectUtility>();
    engine::Screen::SetResolution(2500, 1000);
    Step();
    // The screen's aspect is 2.5 and the widest allowed is 2.29: the view takes 2.29 / 2.5 = 0.916
    // of the width, and half of the remaining 0.084 lies on each side.
    EXPECT_NEAR(camera.ViewportRect().x, 0.042f, 1e-3);
    EXPECT_NEAR(camera.ViewportRect().width, 0.916f, 1e-3);
    EXPECT_EQ(camera.ViewportRect().height, 1);
    auto* background = AspectUtility::BackgroundCamera();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Object()->Name(), "BackgroundCam");
    EXPECT_TRUE(background->Enabled());
    // The lowest int value as a float, which puts this camera before the others in depth order.
    // With an empty culling mask it shows no objects, only its black background.
    EXPECT_EQ(background->Depth(), -2147483648.0f);
    EXPECT_EQ(background->BackgroundColor(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(background->CullingMask(), 0u);
    EXPECT_EQ(background->OrthographicSize(), 768);

    engine::Screen::SetResolution(2000, 1000);
    Step();
    // An aspect of 2.0 is within the limit, so the view fills the screen again. The black camera
    // is switched off but not destroyed, and the pointer taken above stays good.
    EXPECT_EQ(camera.ViewportRect(), (engine::Rect{0, 0, 1, 1}));
    EXPECT_FALSE(background->Enabled());
    EXPECT_EQ(AspectUtility::BackgroundCamera(), background);  // one for all
}

// The black camera is made by whichever fitted camera first sees a too wide
// screen, often the windows' camera before any scene's: it never becomes the
// main camera, which the world's canvases are seen through.
TEST_F(CameraFittingTest, TheBlackBackgroundCameraIsNeverTheMainCamera) {
    engine::Screen::SetResolution(2500, 1000);
    auto& windows = GetWorld().CreateObject("CanvasCamera").AddComponent<engine::Camera>();
    windows.SetMainCamera(false);
    // The screen's 2.5 is above this limit too, so the black camera is made while this is the only
    // fitted camera.
    windows.Object()->AddComponent<AspectUtility>().MaxAspectRatio = 2.3888888f;
    Step();
    auto* background = AspectUtility::BackgroundCamera();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->IsMainCamera());
    EXPECT_EQ(engine::Camera::Main(), nullptr) << "no scene camera yet";

    auto& camera = GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.Object()->AddComponent<AspectUtility>();
    Step();
    EXPECT_EQ(engine::Camera::Main(), &camera);
    // The second fitted camera finds the black camera already made and uses the same one.
    EXPECT_EQ(AspectUtility::BackgroundCamera(), background);
}

TEST_F(CameraFittingTest, ATooNarrowScreenShowsTheViewAsABandOfTheLowestAspect) {
    auto& camera = GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    // With a lower limit set, the view is cut in height when the screen is too narrow and in width
    // when it is too wide. 800 x 720 has an aspect of 1.111, and 1.111 / 1.778 = 0.625 of the
    // height is left. 1280 x 720 sits exactly on the limit and keeps the full screen.
    camera.Object()->AddComponent<AspectUtility>().MinAspectRatio = 16.0f / 9.0f;
    const struct {
        int width, height;
        engine::Rect viewport;
        bool background;
    } cases[] = {
        {800, 720, {0, (1 - 0.625f) / 2, 1, 0.625f}, true},  // 800 x 450 across the middle
        {1280, 720, {0, 0, 1, 1}, false},
        {1920, 1000, {0, 0, 1, 1}, false},
        {3000, 1000, {(1 - 2.29f / 3) / 2, 0, 2.29f / 3, 1}, true},
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        Step();
        const engine::Rect v = camera.ViewportRect();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(v.width, c.viewport.width, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(v.height, c.viewport.height, 1e-5) << c.width << "x" << c.height;
        // The one black camera is carried from case to case, so this also checks that it is
        // switched off and on again.
        auto* background = AspectUtility::BackgroundCamera();
        EXPECT_EQ(background && background->Enabled(), c.background) << c.width << "x" << c.height;
    }
}

// At 1600 x 900 the width gives a scale of 1600 / 1200 = 1.3333 and the height 900 / 900 = 1. A
// match of 0 follows the width and 1 the height; Shrink takes the smaller of the two scales and
// Expand the larger.
TEST_F(CameraFittingTest, TheUiScalerFollowsTheScreenAgainstItsReference) {
    const struct {
        UIScaler::ScreenMatchModeType mode;
        float match;
        float scale;
    } cases[] = {
        {UIScaler::ScreenMatchModeType::MatchWidthOrHeight, 0, 1.3333333f},
        {UIScaler::ScreenMatchModeType::MatchWidthOrHeight, 1, 1},
        {UIScaler::ScreenMatchModeType::Shrink, 0, 1},
        {UIScaler::ScreenMatchModeType::Expand, 0, 1.3333333f},
    };
    engine::Screen::SetResolution(1600, 900);
    for (const auto& c : cases) {
        auto& object = GetWorld().CreateObject("Scaled");
        // Inactive while mode and match are set, so that the activation below already computes the
        // scale from them, without a Step.
        object.SetActive(false);
        auto& scaler = object.AddComponent<UIScaler>();
        scaler.ScreenMatchMode = c.mode;
        scaler.MatchWidthOrHeight = c.match;
        object.SetActive(true);
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, c.scale);
    }
    // Zero is raised to a small positive number in both setters, so that dividing by the reference
    // size or the scale stays possible.
    UIScaler guard;
    guard.SetReferenceResolution({0, -0.0f});
    EXPECT_EQ(guard.ReferenceResolution().x, 0.00001f);
    guard.SetScaleFactor(0);
    EXPECT_EQ(guard.ScaleFactor(), 0.01f);
}

class CameraScrollTest : public testkit::EngineFixture {
protected:
    // A 16:9 camera over content 40 units wide, its view set to the aspect.
    void Make(float aspect, bool allowY = false) {
        auto& content = GetWorld().CreateObject("Content").AddComponent<engine::RectTransform>();
        content.SetSizeDelta({40, 20});
        auto& input = GetWorld().CreateObject("Drag");
        controller = &input.AddComponent<CameraScrollController>();
        controller->Content = content.HandleAs<engine::RectTransform>();
        controller->AllowYMoving = allowY;
        // Taken off the target of each move, so a move to x 10 ends at 8.
        controller->TargetingOffset = {2, 1};
        auto& cameraObject = GetWorld().CreateObject("Camera");
        cameraObject.SetActive(false);
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetAspect(aspect);
        controller->SetCamera(camera);
        scroll = &cameraObject.AddComponent<CameraScroll>();
        scroll->Controller = controller->HandleAs<CameraScrollController>();
        cameraObject.SetActive(true);
        Step();
    }
    CameraScrollController* controller = nullptr;
    engine::Camera* camera = nullptr;
    CameraScroll* scroll = nullptr;
};

TEST_F(CameraScrollTest, AWideScreenMovesTheLeftBoundByHalfItsExtraWidth) {
    Make(2.0f);
    // Half of the 2.22 units that an aspect of 2 adds to the view.
    EXPECT_NEAR(scroll->CameraAdditionalWidth(), 1.111111f, 1e-5);
    // This comes to 21.11, which is also the right bound: a position of 100 is brought back to it,
    // and -5 is raised to 1.11.
    EXPECT_NEAR(scroll->AvailableWidthForCamera(), 40 - 17.777778f - 1.111111f, 1e-4);
    EXPECT_NEAR(scroll->ClampPositionX(-5), 1.111111f, 1e-5);
    EXPECT_NEAR(scroll->ClampPositionX(100), scroll->AvailableWidthForCamera(), 1e-5);
    EXPECT_EQ(scroll->ClampPositionY(7), 0);  // y never changes without vertical scrolling
}

TEST_F(CameraScrollTest, AForcedMoveJumpsOnlyAlongXLessTheOffset) {
    Make(16.0f / 9.0f);
    QF::Events::EventManager::Fire(Dozered::Events::ScrollMoveTo{10, 5, true});
    // 10 less the offset of 2. The event's y of 5 is ignored because vertical movement is off.
    EXPECT_FLOAT_EQ(scroll->PositionX(), 8);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, 8);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 0);
    // Animated: there after 0.75 s.
    QF::Events::EventManager::Fire(Dozered::Events::ScrollMoveTo{14, 5, false});
    // 20 frames are a third of a second, so the camera is under way between 8 and 12. 30 more make
    // 50, past the 45 frames that 0.75 s takes.
    Step(20);
    EXPECT_GT(scroll->PositionX(), 8);
    EXPECT_LT(scroll->PositionX(), 12);
    Step(30);
    EXPECT_NEAR(scroll->PositionX(), 12, 1e-3);
}

TEST_F(CameraScrollTest, ReleasedInertiaDecaysAndSlowSpeedsStopAtOnce) {
    Make(16.0f / 9.0f);
    // Placed far from both bounds, so that clamping can't cut the slide short.
    scroll->SetInstantPosition(10);
    scroll->SetVelocity({10, 0});
    Step(60);  // one second: 0.1 % of the speed is left, after sliding about 1.45 units
    EXPECT_LT(scroll->Velocity().x, 1.0f);
    // A speed of 10 falling to a thousandth within a second covers at most about 10 / ln(1000) =
    // 1.45 units, hence the bounds 11 and 12.
    EXPECT_GT(scroll->PositionX(), 11);
    EXPECT_LT(scroll->PositionX(), 12);
    // Too slow to slide on: the next frame sets the speed to zero before the position has changed.
    scroll->SetVelocity({0.9f, 0});
    const float at = scroll->PositionX();
    Step();
    EXPECT_EQ(scroll->Velocity().x, 0);
    EXPECT_FLOAT_EQ(scroll->PositionX(), at);
}

}  // namespace

namespace {

void ExpectAt(const engine::Vector3& v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_EQ(v.z, 0);
}

// The corners run clockwise from the lower left one. Both triangles share the diagonal from corner
// 1 to corner 3 and keep the same winding, so they face the same way.
TEST(MeshGenerationTest, ARectangleIsTwoTrianglesAroundTheOrigin) {
    const auto mesh = MeshGenerationUtility::RectangleMesh({4, 2});
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ExpectAt(mesh.vertices[0], -2, -1);
    ExpectAt(mesh.vertices[1], -2, 1);
    ExpectAt(mesh.vertices[2], 2, 1);
    ExpectAt(mesh.vertices[3], 2, -1);
    EXPECT_EQ(mesh.triangles, (std::vector<std::array<int, 3>>{{0, 1, 3}, {1, 2, 3}}));
}

TEST(MeshGenerationTest, CapsulesLieAlongTheirDirection) {
    using Direction = MeshGenerationUtility::Direction;
    // 6 x 2 lying down: radius 1, half length 3, cap centres at -2 and 2.
    const auto lying = MeshGenerationUtility::CapsuleMesh({6, 2}, Direction::Horizontal);
    // 11 points on each cap, 0 to 10 on the left and 11 to 21 on the right, and then the two cap
    // centres, 22 and 23.
    ASSERT_EQ(lying.vertices.size(), 24u);
    ExpectAt(lying.vertices[0], -2, 1);   // top of the left cap
    ExpectAt(lying.vertices[5], -3, 0);   // its leftmost point
    ExpectAt(lying.vertices[10], -2, -1);
    ExpectAt(lying.vertices[16], 3, 0);   // the right cap's rightmost point
    ExpectAt(lying.vertices[22], -2, 0);
    ExpectAt(lying.vertices[23], 2, 0);
    // Ten triangles fan out from each cap's centre, and two more fill the rectangle between the
    // caps.
    ASSERT_EQ(lying.triangles.size(), 22u);
    EXPECT_EQ(lying.triangles[0], (std::array<int, 3>{1, 0, 22}));
    EXPECT_EQ(lying.triangles[10], (std::array<int, 3>{12, 11, 23}));
    EXPECT_EQ(lying.triangles[21], (std::array<int, 3>{0, 21, 11}));

    // 2 x 6 standing: the same capsule turned a quarter.
    const auto standing = MeshGenerationUtility::CapsuleMesh({2, 6}, Direction::Vertical);
    ASSERT_EQ(standing.vertices.size(), 24u);
    ExpectAt(standing.vertices[5], 0, -3);
    ExpectAt(standing.vertices[16], 0, 3);
    EXPECT_EQ(standing.triangles, lying.triangles);
}

TEST(MeshGenerationTest, ACircleHasNoMiddleRectangle) {
    const auto circle = MeshGenerationUtility::SphereMesh(1.5f);
    ASSERT_EQ(circle.vertices.size(), 24u);
    // The two caps meet in the middle, so the two triangles between them are left out. Both cap
    // centres are still stored, which keeps the count at 24 vertices.
    EXPECT_EQ(circle.triangles.size(), 20u);
    ExpectAt(circle.vertices[22], 0, 0);
    ExpectAt(circle.vertices[5], -1.5f, 0);
    // Too short a capsule is a circle as well.
    EXPECT_EQ(MeshGenerationUtility::CapsuleMesh({1, 2}, MeshGenerationUtility::Direction::Horizontal).triangles.size(),
              20u);
}

// The scene's world camera is the marked one, even where another camera is
// the engine's main camera; a disabled marker gives way to one in the scene.
TEST_F(CameraFittingTest, TheMarkedCameraIsTheScenesWorldCamera) {
    // A camera without the marker, there to show that Instance isn't led to it.
    auto& ui = GetWorld().CreateObject("UI Camera");
    ui.AddComponent<engine::Camera>().SetDepth(5);
    auto& world = GetWorld().CreateObject("Main Camera");
    auto& camera = world.AddComponent<engine::Camera>();
    auto& marker = world.AddComponent<DefaultCamera>();
    ASSERT_NE(DefaultCamera::Instance(), nullptr);
    EXPECT_EQ(DefaultCamera::Instance(), &marker);
    // The marker gives the camera that sits on its own object.
    EXPECT_EQ(DefaultCamera::Instance()->Camera(), &camera);

    auto& other = GetWorld().CreateObject("Other Camera");
    other.AddComponent<engine::Camera>();
    auto& second = other.AddComponent<DefaultCamera>();
    EXPECT_EQ(DefaultCamera::Instance(), &second);  // the one enabled last
    // Deactivating the object takes its marker out of use, and the next call to Instance must not
    // return it.
    other.SetActive(false);
    EXPECT_EQ(DefaultCamera::Instance(), &marker);  // found again in the scene
}

}  // namespace
