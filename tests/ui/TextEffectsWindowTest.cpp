/*
 * Renders a curved title and a layered combo text in a real window and checks the result by
 * counting pixels of chosen colours in rectangles of a screenshot. The test builds a camera, a
 * canvas and two labels, adds one effect to each, steps the engine and takes a single picture for
 * all the counts. Each count tests a place as well as a colour, so moving a label means moving its
 * rectangles too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "tests/ui/ScreenshotWindow.h"
#include "ui/common/text/CurvedRichText.h"
#include "ui/texts/MultilayerText.h"

// These run in a real window: ctest starts them under xvfb-run.
namespace {

using namespace screenshottest;

class TextEffectsWindowTest : public ScreenshotWindowTest {
protected:
    // The label is centred on its anchored position, and y grows upwards: 80 lands on screen row
    // 260 and -90 on row 90, both measured from a middle of 180.
    engine::ui::Text& MakeLabel(engine::GameObject& canvas, const char* name, const std::string& text, float y) {
        auto& object = _engine->GetWorld().CreateObject(name);
        object.SetParent(&canvas);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({600, 120});
        rect.SetAnchoredPosition({0, y});
        auto& label = object.AddComponent<engine::ui::Text>();
        label.SetText(text);
        label.SetColor(engine::Color::White());
        auto& s = label.Label().EditSettings();
        s.fontSize = 48;
        s.bold = true;
        s.hAlign = engine::render::HorizontalAlign::Center;
        s.vAlign = engine::render::VerticalAlign::Middle;
        s.wordWrap = false;
        return label;
    }
};

TEST_F(TextEffectsWindowTest, ACurvedTitleArchesAndALayeredTextShowsItsShadowOutlinesAndGradient) {
    auto& camera = _engine->GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetBackgroundColor(engine::Color::FromBytes(40, 44, 52));
    auto& canvas = _engine->GetWorld().CreateObject("canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    // The title's middle sits at y 260 of the screen before it bends.
    auto& title = MakeLabel(canvas, "title", "GRAND OPENING", 80);
    title.Object()->AddComponent<Dozered::Common::UI::Text::CurvedRichText>();
    auto& combo = MakeLabel(canvas, "combo", "COMBO x5!", -90);
    auto& layers = combo.Object()->AddComponent<QF::Utils::MultilayerTexts::MultilayerText>();
    layers.Reset();
    layers.TextRightSideOffset = 10;
    // The effects are applied during frames, so the picture has to wait for the layer objects to
    // be built and then sheared.
    for (int i = 0; i < 4; ++i) _engine->Step();

    const auto pixels = Screenshot("text_effects.png");
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));

    const auto white = [](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    // The title's middle rose by about 70 above its line; its ends stayed on it.
    EXPECT_GT(Count(pixels, 280, 300, 360, 350, white), 50);
    // The band is the title's own line, 260 plus or minus 25. A middle raised by 70 sits near 330,
    // so white left here would mean that the text did not bend.
    EXPECT_EQ(Count(pixels, 280, 235, 360, 285, white), 0);
    // Columns 20 to 120 lie 200 or more left of the centre at 320, where the curve no longer lifts
    // a glyph.
    EXPECT_GT(Count(pixels, 20, 235, 120, 285, white), 50);
    // The layered text: the gold gradient face in front, the orange and dark outlines behind.
    const auto gold = [](Pixel p) { return p.r > 230 && p.g > 140 && p.g < 225 && p.b < 60; };
    // Green stays below 90 here and above 140 for gold, so no pixel counts as both.
    const auto orange = [](Pixel p) { return p.r > 170 && p.g > 40 && p.g < 90 && p.b < 30; };
    EXPECT_GT(Count(pixels, 120, 40, 520, 140, gold), 200);
    EXPECT_GT(Count(pixels, 120, 40, 520, 140, orange), 20);
    EXPECT_EQ(Count(pixels, 0, 0, kWidth, 30, gold), 0);
}

}  // namespace
