#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/WorldText.h"
#include "tests/ui/ScreenshotWindow.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

// These run in a real window: ctest starts them under xvfb-run.
namespace {

using namespace screenshottest;

class SceneGraphicsWindowTest : public ScreenshotWindowTest {};

TEST_F(SceneGraphicsWindowTest, ATextInTheSceneAndASkeletonInAFadedWindowCanvas) {
    auto& world = _engine->GetWorld();
    auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetBackgroundColor(engine::Color::FromBytes(40, 44, 52));
    camera.SetOrthographicSize(5);  // 36 pixels a unit in this window

    // "SPECIAL" in yellow, 2.5 units above the middle: centred on y 270 of the screen.
    auto& sign = world.CreateObject("daily_special");
    sign.GetTransform().SetPosition({0, 2.5f, 0});
    auto& text = sign.AddComponent<engine::text::WorldText>();
    text.SetText("SPECIAL");
    text.SetColor(engine::Color::FromBytes(255, 214, 0));
    text.SetBox({-400, -80, 800, 160});
    auto& s = text.GetLabel().EditSettings();
    s.fontSize = 120;
    s.bold = true;
    s.hAlign = engine::render::HorizontalAlign::Center;
    s.vAlign = engine::render::VerticalAlign::Middle;
    s.wordWrap = false;

    // A window at half alpha with the chef's face: x 220..420, y 30..150 of the screen.
    auto& canvas = world.CreateObject("canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& window = world.CreateObject("window");
    window.SetParent(&canvas);
    window.AddComponent<engine::RectTransform>();
    window.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    auto& face = world.CreateObject("chef_face");
    face.SetParent(&window);
    auto& rect = face.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 120});
    rect.SetAnchoredPosition({0, -90});
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "chef_face";
    data->animations = {{"idle", 2.0f, {}}};
    face.AddComponent<engine::anim::SkeletonGraphic>().SetData(data);
    // The same face outside the window, drawn at alpha 0.5 and 0.25 by its colour alone:
    // x 30..150 and 490..610, y 30..150.
    for (const auto& [x, alpha] : {std::pair{-230.0f, 0.5f}, std::pair{230.0f, 0.25f}}) {
        auto& reference = world.CreateObject("chef_face");
        reference.SetParent(&canvas);
        auto& box = reference.AddComponent<engine::RectTransform>();
        box.SetSizeDelta({120, 120});
        box.SetAnchoredPosition({x, -90});
        auto& graphic = reference.AddComponent<engine::anim::SkeletonGraphic>();
        graphic.SetData(data);
        graphic.SetColor(engine::Color::White().WithAlpha(alpha));
    }
    auto& wrapper = face.AddComponent<Dozered::Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>();
    wrapper.PlayAnimation("idle", true);
    for (int i = 0; i < 4; ++i) _engine->Step();

    const auto pixels = Screenshot("scene_graphics.png");
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));

    const auto yellow = [](Pixel p) { return p.r > 220 && p.g > 180 && p.b < 60; };
    EXPECT_GT(Count(pixels, 176, 240, 464, 300, yellow), 400);
    EXPECT_EQ(Count(pixels, 0, 0, kWidth, 200, yellow), 0);

    // The face in the half-faded window looks like the face drawn at half
    // alpha by its colour: faded once, not again by the window's group.
    const auto near = [](Pixel want) {
        return [want](Pixel p) { return std::abs(p.r - want.r) < 4 && std::abs(p.g - want.g) < 4 && std::abs(p.b - want.b) < 4; };
    };
    const Pixel half = At(pixels, 36, 80), quarter = At(pixels, 496, 80), background = At(pixels, 5, 5);  // beside the labels
    EXPECT_GT(half.g - background.g, 40);
    EXPECT_GT(half.g - quarter.g, 20);
    EXPECT_GT(Count(pixels, 240, 70, 400, 140, near(half)), 8000);
    EXPECT_LT(Count(pixels, 240, 70, 400, 140, near(quarter)), 40);  // at most edge pixels of the labels
}

}  // namespace
