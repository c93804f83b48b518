/*
 * Checks that the render system presents a frame when the picture has changed and holds the last
 * one when it has not. The fixture builds a small scene and steps it until it stands still; a test
 * then reads the presented counter, changes something, steps, and compares. The changes of the
 * first test run one after another on the same scene, so each starts from the state the earlier
 * ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::render::RenderSystem;

// A camera with a sprite, and a screen-space canvas with a picture and a
// label: what a still screen shows.
class FrameHoldTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Fixed here so that the later switch to 1024 by 600 is a real change.
        engine::Screen::SetResolution(800, 600);
        camera = &GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
        auto& crate = GetWorld().CreateObject("crate");
        sprite = &crate.AddComponent<engine::render::SpriteRenderer>();
        sprite->SetSize({1, 1});
        auto& hud = GetWorld().CreateObject("hud");
        hud.AddComponent<engine::ui::Canvas>();
        hud.AddComponent<engine::RectTransform>();
        image = &Child(hud, "panel").AddComponent<engine::ui::Image>();
        label = &Child(hud, "score").AddComponent<engine::ui::Text>();
        label->SetText("Score 10");
        label->SetFontSize(24);
        // Lets the new scene reach the screen before a test reads a counter. Without these steps
        // its first picture would be counted as a change made by the test.
        Step(2);
    }

    engine::GameObject& Child(engine::GameObject& parent, const char* name) {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({200, 40});
        return object;
    }

    RenderSystem& Render() { return RenderSystem::Current(); }

    // Plain pointers into objects the world created. The tests switch these objects off and on but
    // do not destroy them, so the pointers hold for a whole test.
    engine::Camera* camera = nullptr;
    engine::render::SpriteRenderer* sprite = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::Text* label = nullptr;
};

TEST_F(FrameHoldTest, AStillFrameIsHeldAndEveryVisibleChangeIsDrawnOnce) {
    auto& backend = *Render().Headless();
    // Nothing moves: the frames are held, the last picture stays.
    const int64_t presented = Render().FramesPresented();
    const int64_t held = Render().FramesHeld();
    Step(5);
    EXPECT_EQ(Render().FramesPresented(), presented);
    EXPECT_EQ(Render().FramesHeld(), held + 5);
    EXPECT_EQ(backend.FramesHeld(), Render().FramesHeld());
    EXPECT_EQ(backend.LastFrame().Items().size(), Render().LastFrame().Items().size());

    auto picture = std::make_shared<engine::Sprite>("crate", "png", engine::sdl::EncodePng(8, 8, Color::White()));
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Order matters. The sprite is hidden only after its visible properties were changed, and is
    // brought back in the very next case, because a change made to something hidden would not
    // alter the picture. The label is switched off after its text and colour cases for the same
    // reason.
    const std::vector<Case> cases = {
        {"a sprite moves", [&] { sprite->Object()->GetTransform().SetPosition({1, 0, 0}); }},
        {"a sprite turns", [&] { sprite->Object()->GetTransform().SetLocalRotationZ(30); }},
        {"a sprite's colour", [&] { sprite->SetColor(Color{1, 0, 0, 1}); }},
        {"a sprite's picture", [&] { sprite->SetSprite(picture); }},
        {"a sprite is switched off", [&] { sprite->Object()->SetActive(false); }},
        {"and on again", [&] { sprite->Object()->SetActive(true); }},
        {"a renderer is disabled", [&] { sprite->SetEnabled(false); }},
        {"and enabled again", [&] { sprite->SetEnabled(true); }},
        {"a picture's colour", [&] { image->SetColor(Color{0, 1, 0, 1}); }},
        {"a picture moves on the canvas",
         [&] { image->Object()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({30, 0}); }},
        {"a label's text", [&] { label->SetText("Score 20"); }},
        {"a label's colour", [&] { label->SetColor(Color{0, 0, 1, 1}); }},
        {"a label is switched off", [&] { label->Object()->SetActive(false); }},
        {"the camera moves", [&] { camera->Object()->GetTransform().SetPosition({0, 2, -10}); }},
        {"the camera zooms", [&] { camera->SetOrthographicSize(3); }},
        {"the camera's background", [&] { camera->SetBackgroundColor(Color{0.2f, 0.2f, 0.2f, 1}); }},
        {"the window's size", [&] { engine::Screen::SetResolution(1024, 600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t before = Render().FramesPresented();
        c.change();
        Step();
        // One step presents exactly one frame. If a change kept the scene marked as changed, the
        // two further steps below would raise the count to before + 3.
        EXPECT_EQ(Render().FramesPresented(), before + 1);
        Step(2);  // still again: held
        EXPECT_EQ(Render().FramesPresented(), before + 1);
    }

    // A window that lost its picture (uncovered, resized) is drawn again with the same list.
    const int64_t before = Render().FramesPresented();
    // The scene itself has not changed since the last held step, so this flag alone must cause the
    // frame. The test sets and clears it by hand.
    backend.SetNeedsRedraw(true);
    Step();
    EXPECT_EQ(Render().FramesPresented(), before + 1);
    backend.SetNeedsRedraw(false);
    Step();
    EXPECT_EQ(Render().FramesPresented(), before + 1);
}

TEST_F(FrameHoldTest, AFrameOfNewObjectsOrTheirRemovalIsDrawn) {
    const int64_t before = Render().FramesPresented();
    auto& extra = GetWorld().CreateObject("extra");
    extra.AddComponent<engine::render::SpriteRenderer>().SetSize({1, 1});
    Step();
    EXPECT_EQ(Render().FramesPresented(), before + 1);
    GetWorld().Destroy(extra);
    // Only one of these two steps presents: before + 1 came from the new sprite, before + 2 from
    // its disappearance.
    Step(2);  // destroyed at the end of a frame, gone from the next
    EXPECT_EQ(Render().FramesPresented(), before + 2);
    Step(3);
    EXPECT_EQ(Render().FramesPresented(), before + 2);
}

}  // namespace
