#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/common/text/CurvedRichText.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/texts/MultilayerText.h"

namespace {

using Dozered::Common::UI::Text::CurvedRichText;
using engine::Vector2;
using QF::Utils::MultilayerTexts::MultilayerText;
using QF::Utils::MultilayerTexts::TextLayerSettings;

class TextEffectsTest : public testkit::EngineFixture {
protected:
    // A label centred on an overlay canvas, its own origin at its centre.
    engine::ui::Text& MakeLabel(const std::string& text, Vector2 size = {800, 100}) {
        auto& canvas = GetWorld().CreateObject("canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        auto& object = GetWorld().CreateObject("title");
        object.SetParent(&canvas);
        object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        auto& label = object.AddComponent<engine::ui::Text>();
        label.SetText(text);
        auto& settings = label.Label().EditSettings();
        settings.hAlign = engine::render::HorizontalAlign::Center;
        settings.vAlign = engine::render::VerticalAlign::Middle;
        settings.wordWrap = false;
        return label;
    }
    // The label's glyph quads as laid out without any effect.
    static std::vector<engine::render::MeshVertex> PlainVertices(engine::ui::Text& label) {
        engine::text::Label copy = label.Label();
        copy.SetBox(label.GetRectTransform()->GetRect());
        return copy.ForceMeshUpdate().vertices;
    }
    static Vector2 Mid(const std::vector<engine::render::MeshVertex>& v, int i) {
        return (v[i].position + v[i + 2].position) * 0.5f;
    }
};

TEST_F(TextEffectsTest, CurvedTextRisesAtTheCentreAndLeavesTheFarGlyphsAlone) {
    // 41 glyphs of 22 units: the middle one is centred at 0, the outer ones past 200.
    engine::ui::Text& label = MakeLabel(std::string(41, 'H'), {1000, 100});
    Step();
    const auto plain = PlainVertices(label);
    label.Object()->AddComponent<CurvedRichText>();
    Step();
    const auto& info = label.Label().Info();
    const auto& warped = info.vertices;
    ASSERT_EQ(warped.size(), plain.size());
    int centred = 0, far = 0, between = 0;
    for (const auto& character : info.characters) {
        if (!character.visible) continue;
        const int i = character.vertexIndex;
        const float x = Mid(plain, i).x;
        if (std::fabs(x) < 0.01f) {
            ++centred;
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(warped[i + k].position.x, plain[i + k].position.x, 0.01f);  // upright
                EXPECT_NEAR(warped[i + k].position.y, plain[i + k].position.y + 70, 0.01f);
            }
        } else if (std::fabs(x) >= 200) {
            ++far;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(warped[i + k].position, plain[i + k].position);
        } else if (x > 50 && x < 150) {
            // Right of the peak: lower than 70, the glyph turned clockwise (its top to the right).
            ++between;
            const float rise = Mid(warped, i).y - Mid(plain, i).y;
            EXPECT_GT(rise, 0);
            EXPECT_LT(rise, 70);
            EXPECT_GT(warped[i + 1].position.x, warped[i].position.x + 1);
        }
    }
    EXPECT_EQ(centred, 1);
    EXPECT_GT(far, 0);
    EXPECT_GT(between, 0);

    // A glyph centred at x = 100 rises by 70 x curve(0.5) = 35.
    const float half = CurvedRichText().VertexCurve.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(half, 0.5f);
}

TEST_F(TextEffectsTest, CurvedTextWarpsAgainOnlyWhenSomethingChanged) {
    engine::ui::Text& label = MakeLabel("HHH");
    auto& curve = label.Object()->AddComponent<CurvedRichText>();
    // Enabling counts as the first update: the set-up is run again with the first frame, not later.
    Step(1);
    const uint64_t rebuilds = label.Label().Rebuilds();
    Step(2);
    EXPECT_EQ(label.Label().Rebuilds(), rebuilds);
    const float top = label.Label().Info().vertices.at(0).position.y;
    Step(5);
    EXPECT_EQ(label.Label().Rebuilds(), rebuilds);  // untouched
    EXPECT_EQ(label.Label().Info().vertices.at(0).position.y, top);

    curve.yScale = 140;
    Step();
    EXPECT_GT(label.Label().Rebuilds(), rebuilds);
    EXPECT_GT(label.Label().Info().vertices.at(4).position.y, top + 60);  // the middle glyph, twice as high

    label.SetText("H H");  // the space has no quad; the others bend
    Step();
    const auto& info = label.Label().Info();
    ASSERT_EQ(info.VisibleCount(), 2);
    EXPECT_EQ(info.vertices.size(), 8u);
}

TEST_F(TextEffectsTest, MultilayerTextWithoutLayersShowsItsBaseLabel) {
    engine::ui::Text& label = MakeLabel("Combo!");
    label.Object()->AddComponent<MultilayerText>();
    Step(2);
    EXPECT_TRUE(label.Enabled());
    EXPECT_TRUE(label.Object()->Children().empty());
}

TEST_F(TextEffectsTest, LayersFollowTheBaseLabelAndTheirEntries) {
    engine::ui::Text& label = MakeLabel("Combo!");
    auto& multilayer = label.Object()->AddComponent<MultilayerText>();
    multilayer.Reset();
    Step();
    EXPECT_FALSE(label.Enabled());
    const auto& children = label.Object()->Children();
    ASSERT_EQ(children.size(), 5u);
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->Name(), "[TextLayer]_" + std::to_string(i));
        EXPECT_EQ(children[i]->GetComponent<engine::ui::Text>()->GetText(), "Combo!");
    }
    auto* front = children[4]->GetComponent<engine::ui::Text>();
    EXPECT_TRUE(front->EnableVertexGradient());
    EXPECT_TRUE(front->Material().outline);
    EXPECT_EQ(children[0]->GetTransform().LocalPosition(), (engine::Vector3{0.8f, -9, 0}));

    label.SetText("x2");
    multilayer.Layers[4].Face.Gradient.ColorGradient.topLeft = engine::Color{0, 0, 1, 1};
    Step();
    for (const auto& child : children) EXPECT_EQ(child->GetComponent<engine::ui::Text>()->GetText(), "x2");
    EXPECT_EQ(front->ColorGradient().topLeft, (engine::Color{0, 0, 1, 1}));
    ASSERT_TRUE(front->Label().Settings().gradient);
    EXPECT_EQ(front->Label().Settings().gradient->topLeft, (engine::Color{0, 0, 1, 1}));

    // Two entries fewer: the last two layer objects go in the next frame.
    multilayer.Layers.resize(3);
    Step();
    ASSERT_EQ(label.Object()->Children().size(), 3u);
    EXPECT_EQ(label.Object()->Children().back()->Name(), "[TextLayer]_2");

    multilayer.SetEnabled(false);
    EXPECT_TRUE(label.Enabled());
    Step();
    EXPECT_FALSE(label.Object()->Children()[0]->GetComponent<engine::ui::Text>()->Enabled());
}

TEST_F(TextEffectsTest, ALayeredTextAnswersTheLayoutFromItsLayers) {
    engine::ui::Text& label = MakeLabel("Combo!");
    auto& multilayer = label.Object()->AddComponent<MultilayerText>();
    auto* rect = label.GetRectTransform();
    const float plain = engine::ui::LayoutUtility::PreferredSize(*rect, 0);
    ASSERT_GT(plain, 0);
    // Without layers the base label answers and the component asks nothing.
    EXPECT_EQ(multilayer.LayoutPreferredSize(0), -1);
    EXPECT_EQ(multilayer.LayoutMinSize(1), -1);

    multilayer.Reset();
    Step();
    ASSERT_FALSE(label.Enabled());
    // One layer set larger: the preferred size is the largest, the minimum the smallest.
    auto* front = label.Object()->Children()[4]->GetComponent<engine::ui::Text>();
    front->SetFontSize(label.FontSize() * 2);
    const float larger = front->PreferredSize(0);
    EXPECT_GT(larger, plain);
    multilayer.CalculateLayoutInput(0);
    EXPECT_FLOAT_EQ(multilayer.LayoutPreferredSize(0), larger);
    EXPECT_FLOAT_EQ(multilayer.LayoutPreferredSize(1), front->PreferredSize(1));
    EXPECT_EQ(multilayer.LayoutMinSize(0), 0);
    EXPECT_EQ(multilayer.LayoutFlexibleSize(0), -1);
    EXPECT_EQ(multilayer.LayoutPriority(), 0);
    // The layout of the object, whose own label hides, still sees the text.
    EXPECT_FLOAT_EQ(engine::ui::LayoutUtility::PreferredSize(*rect, 0), larger);
    EXPECT_EQ(engine::ui::LayoutUtility::FlexibleSize(*rect, 0), 0);
}

TEST_F(TextEffectsTest, TheShearRaisesEachLineTowardsItsRightSide) {
    engine::ui::Text& label = MakeLabel("HHHHH");
    auto& multilayer = label.Object()->AddComponent<MultilayerText>();
    multilayer.Layers.push_back(TextLayerSettings{});
    Step();
    auto* layer = label.Object()->Children().at(0)->GetComponent<engine::ui::Text>();
    const auto plain = PlainVertices(*layer);
    EXPECT_EQ(layer->Label().Info().vertices.at(0).position, plain.at(0).position);  // 0: nothing moves

    multilayer.TextRightSideOffset = 10;
    Step(2);
    const auto& info = layer->Label().Info();
    ASSERT_EQ(info.VisibleCount(), 5);
    const auto& v = info.vertices;
    struct Corner {
        int vertex;
        float raised;
    } corners[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {16, 16}, {17, 16}, {18, 18}, {19, 18}};
    for (const Corner& c : corners) {
        EXPECT_NEAR(v.at(c.vertex).position.y, plain.at(c.vertex).position.y + c.raised, 1e-3f) << c.vertex;
        EXPECT_EQ(v.at(c.vertex).position.x, plain.at(c.vertex).position.x);
    }
    // The shear survives a new text: the layer copies it and is sheared again.
    label.SetText("HHHHH\nHH");
    Step(2);
    const auto& two = layer->Label().Info();
    ASSERT_EQ(two.VisibleCount(), 7);
    const auto twoPlain = PlainVertices(*layer);
    EXPECT_NEAR(two.vertices.at(18).position.y, twoPlain.at(18).position.y + 18, 1e-3f);
    // The second line starts over: its first glyph's right side is raised by 2.
    EXPECT_NEAR(two.vertices.at(22).position.y, twoPlain.at(22).position.y + 2, 1e-3f);
}

}  // namespace
