#include <gtest/gtest.h>

#include <string>

#include "debug/colliders/CollidersVisualizer.h"
#include "engine/input/TapListener.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StandIn.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/ScreenshotWindow.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

using testkit::Near;

class TapZonesScreenshotTest : public screenshottest::ScreenshotWindowTest {};

TEST_F(TapZonesScreenshotTest, ATapZoneShowsAsATranslucentGreenAreaWithAnOpaqueGreenOutline) {
    auto* running = _engine.get();
    auto& world = running->GetWorld();
    const auto& data = _data;

    // A camera of 36 pixels a unit; a tappable crate 4 x 2 units at the centre, and the floor.
    world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& floor = world.CreateObject("Floor").AddComponent<engine::render::SpriteRenderer>();
    floor.SetSize({16, 9});
    floor.SetSortingOrder(-10);
    auto& crate = world.CreateObject("Crate");
    auto& sprite = crate.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSize({4, 2});
    sprite.SetSortingOrder(-5);
    crate.AddComponent<engine::input::TapListener>();
    for (int i = 0; i < 3; ++i) running->Step();

    Dozered::DebugOptions::CollidersVisualizer visualizer;
    visualizer.ToggleCollidersVisibility();
    for (int i = 0; i < 3; ++i) running->Step();
    const auto image = testkit::TakeScreenshot(data.Path() / "tap-zones.png");
    ASSERT_TRUE(image);
    auto at = [&](float x, float y) { return image->At(static_cast<int>(320 + x * 36), static_cast<int>(180 - y * 36)); };
    const engine::Color crateColor = engine::render::StandIn::ColorFor("Crate");
    const engine::Color tinted{crateColor.r * 0.8f, crateColor.g * 0.8f + 0.2f, crateColor.b * 0.8f, 1};
    EXPECT_TRUE(Near(at(-1.4f, 0.6f), tinted)) << "the crate under the zone's 20 % green";
    EXPECT_TRUE(Near(at(2, 0.3f), engine::Color{0, 0.8f, 0, 1})) << "the outline on the zone's right edge";
    EXPECT_TRUE(Near(at(-0.5f, -1), engine::Color{0, 0.8f, 0, 1})) << "the outline on the zone's bottom edge";
    EXPECT_TRUE(Near(at(-4, 3), engine::render::StandIn::ColorFor("Floor"))) << "the floor outside the zone";

    visualizer.ToggleCollidersVisibility();
    for (int i = 0; i < 2; ++i) running->Step();
    const auto off = testkit::TakeScreenshot(data.Path() / "tap-zones-off.png");
    ASSERT_TRUE(off);
    EXPECT_TRUE(Near(off->At(320 - 50, 180 - 22), crateColor)) << "the crate untinted once switched off";

    visualizer.Deinit();
}

}  // namespace
