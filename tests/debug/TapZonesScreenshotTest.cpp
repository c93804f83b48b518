/*
 * Checks on real window pixels how CollidersVisualizer draws tap zones: a fill of 20 % green
 * inside an opaque green outline. A test builds a camera, a floor and one tappable object, steps
 * the engine, toggles the visualizer, steps again and samples a screenshot at chosen world points.
 * The first object has no collider of its own and its zone matches its sprite; the second has a
 * polygon that covers part of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "debug/colliders/CollidersVisualizer.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/input/TapListener.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StandIn.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/ScreenshotWindow.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using testkit::Near;

class TapZonesScreenshotTest : public screenshottest::ScreenshotWindowTest {
protected:
    // A camera of 36 pixels a unit over the floor, and a tappable object drawn
    // at `at`, `size` units large.
    engine::GameObject& Scene(const char* name, engine::Vector3 at, engine::Vector2 size) {
        auto& world = _engine->GetWorld();
        world.CreateObject("Main Camera").AddComponent<engine::Camera>();
        auto& floor = world.CreateObject("Floor").AddComponent<engine::render::SpriteRenderer>();
        // At 36 pixels a unit the floor spans 576 x 324 pixels around the centre, and its lower
        // sorting order keeps it behind the object.
        floor.SetSize({16, 9});
        floor.SetSortingOrder(-10);
        auto& object = world.CreateObject(name);
        object.GetTransform().SetLocalPosition(at);
        auto& sprite = object.AddComponent<engine::render::SpriteRenderer>();
        sprite.SetSize(size);
        sprite.SetSortingOrder(-5);
        // This is what makes the object tappable, and so gives the visualizer something to show.
        object.AddComponent<engine::input::TapListener>();
        return object;
    }
};

TEST_F(TapZonesScreenshotTest, ATapZoneShowsAsATranslucentGreenAreaWithAnOpaqueGreenOutline) {
    auto* running = _engine.get();
    const auto& data = _data;

    // A tappable crate 4 x 2 units at the centre.
    Scene("Crate", {0, 0, 0}, {4, 2});
    for (int i = 0; i < 3; ++i) running->Step();

    Dozered::DebugOptions::CollidersVisualizer visualizer;
    visualizer.ToggleCollidersVisibility();
    // The toggle shows in the picture after further steps, so they come before the screenshot.
    for (int i = 0; i < 3; ++i) running->Step();
    const auto image = testkit::TakeScreenshot(data.Path() / "tap-zones.png");
    ASSERT_TRUE(image);
    // Maps world units to pixels: the origin is at (320, 180), and y is negated because image rows
    // count downwards. The point (-1.4, 0.6) becomes pixel (269, 158).
    auto at = [&](float x, float y) { return image->At(static_cast<int>(320 + x * 36), static_cast<int>(180 - y * 36)); };
    const engine::Color crateColor = engine::render::StandIn::ColorFor("Crate");
    // Blends 20 % pure green over the crate: each channel keeps 0.8 of its value and green gains
    // 0.2, so 0.5 becomes 0.6 in green and 0.4 in red or blue.
    const engine::Color tinted{crateColor.r * 0.8f, crateColor.g * 0.8f + 0.2f, crateColor.b * 0.8f, 1};
    EXPECT_TRUE(Near(at(-1.4f, 0.6f), tinted)) << "the crate under the zone's 20 % green";
    // The crate is 4 x 2 units around the origin, so its right edge lies at x = 2 and its bottom
    // edge at y = -1.
    EXPECT_TRUE(Near(at(2, 0.3f), engine::Color{0, 0.8f, 0, 1})) << "the outline on the zone's right edge";
    EXPECT_TRUE(Near(at(-0.5f, -1), engine::Color{0, 0.8f, 0, 1})) << "the outline on the zone's bottom edge";
    EXPECT_TRUE(Near(at(-4, 3), engine::render::StandIn::ColorFor("Floor"))) << "the floor outside the zone";

    visualizer.ToggleCollidersVisibility();
    for (int i = 0; i < 2; ++i) running->Step();
    const auto off = testkit::TakeScreenshot(data.Path() / "tap-zones-off.png");
    ASSERT_TRUE(off);
    // Practically the spot sampled for the tint above, so the two pictures can be compared.
    EXPECT_TRUE(Near(off->At(320 - 50, 180 - 22), crateColor)) << "the crate untinted once switched off";

    visualizer.Deinit();
}

TEST_F(TapZonesScreenshotTest, APolygonZoneShowsItsOwnOutlineNotItsPictures) {
    auto* running = _engine.get();
    const auto& data = _data;

    // A bin 4 x 4 units at (2, 0) whose zone is a triangle over its left half,
    // around an offset of (-1, 0).
    auto& bin = Scene("Bin", {2, 0, 0}, {4, 4});
    auto& zone = bin.AddComponent<engine::input::PolygonCollider2D>();
    zone.SetOffset({-1, 0});
    // Points are relative to the bin's position plus the offset, here (2, 0) + (-1, 0) = (1, 0).
    // The corners land at (0, -2), (2, -2) and (0, 2), while the bin spans x from 0 to 4.
    zone.SetPath(0, {{-1, -2}, {1, -2}, {-1, 2}});
    for (int i = 0; i < 3; ++i) running->Step();

    Dozered::DebugOptions::CollidersVisualizer visualizer;
    visualizer.ToggleCollidersVisibility();
    for (int i = 0; i < 3; ++i) running->Step();
    // The bin has both a tap listener and a collider, yet gives a single view: the polygon takes
    // the place of the sprite's area.
    ASSERT_EQ(visualizer.ColliderViews().size(), 1u);
    const auto image = testkit::TakeScreenshot(data.Path() / "tap-zones-polygon.png");
    ASSERT_TRUE(image);
    auto at = [&](float x, float y) { return image->At(static_cast<int>(320 + x * 36), static_cast<int>(180 - y * 36)); };
    const engine::Color binColor = engine::render::StandIn::ColorFor("Bin");
    const engine::Color tinted{binColor.r * 0.8f, binColor.g * 0.8f + 0.2f, binColor.b * 0.8f, 1};
    const engine::Color outline{0, 0.8f, 0, 1};
    EXPECT_TRUE(Near(at(0.5f, -1), tinted)) << "inside the triangle: the bin under the zone's 20 % green";
    EXPECT_TRUE(Near(at(3, 1), binColor)) << "the bin outside its zone is not tinted";
    EXPECT_TRUE(Near(at(0.6f, -2), outline)) << "the outline on the triangle's bottom edge";
    EXPECT_TRUE(Near(at(0, 0.5f), outline)) << "the outline on the triangle's left edge";
    // The slope runs from (2, -2) to (0, 2), so its midpoint is (1, 0).
    EXPECT_TRUE(Near(at(1, 0), outline)) << "the outline on the triangle's slope";

    visualizer.Deinit();
}

}  // namespace
