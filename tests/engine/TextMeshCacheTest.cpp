/*
 * Checks that a text label reuses the draw items it has made while nothing changes, and draws
 * correct new ones when something does. The fixture builds a canvas holding a panel and a label; a
 * test steps the engine and copies the label's items out of the last frame with Drawn().
 * SameItems() compares two such copies, and ExpectFollows() uses it to set the items drawn after a
 * change against those of a forced rebuild. MeshBuilds() tells reuse from a rebuild with the same
 * result.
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
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::render::DrawItem;
using engine::render::RenderSystem;

// A label keeps the items it drew while nothing it is drawn from changes; each
// change of anything it is drawn from draws what a label made afresh draws.
class TextMeshCacheTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
        hud = &GetWorld().CreateObject("hud");
        canvas = &hud->AddComponent<engine::ui::Canvas>();
        hud->AddComponent<engine::RectTransform>();
        panel = &Child(*hud, "panel", {300, 80});
        label = &Child(*panel, "score", {200, 40}).AddComponent<engine::ui::Text>();
        label->SetText("Score 10");
        label->SetFontSize(24);
        // Frames pass here so that the tests start from a label that has been drawn.
        Step(2);
    }

    // One of the cases installs a default font of its own, which is shared beyond this fixture, so
    // it is reset before the engine goes.
    void TearDown() override {
        engine::text::Fonts::SetDefault(nullptr);
        EngineFixture::TearDown();
    }

    engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vector2 size) {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        return object;
    }

    // Dereferences without a check, so pass an object that has a RectTransform, as those made by
    // Child() do.
    engine::RectTransform& RectOf(engine::GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

    // The label's items in the last frame.
    std::vector<DrawItem> Drawn() const {
        // Copies, so that a test can hold one frame's items and compare them after later frames.
        std::vector<DrawItem> items;
        for (const DrawItem& item : RenderSystem::Current().LastFrame().Items())
            if (item.object.Get() == label->Object()) items.push_back(item);
        return items;
    }

    // Compares exactly, without a tolerance. At the first difference it names the part in *why and
    // returns false through the comma operator; equal lists leave *why untouched.
    static bool SameItems(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b, std::string* why) {
        if (a.size() != b.size()) return *why = "item count", false;
        for (size_t i = 0; i < a.size(); ++i) {
            const DrawItem &x = a[i], &y = b[i];
            const auto fail = [&](const char* what) { return *why = std::string(what) + " of item " + std::to_string(i), false; };
            if (x.kind != y.kind || x.key.pass != y.key.pass || x.key.layer != y.key.layer || x.key.order != y.key.order)
                return fail("kind or sort key");
            if (!(x.rect == y.rect) || x.rotation != y.rotation || !(x.pivot == y.pivot)) return fail("box");
            if (!(x.color == y.color) || x.clip != y.clip || x.raycastTarget != y.raycastTarget) return fail("colour or clip");
            // Textures are compared by identity and revision, so the same pixels on another page
            // count as a difference.
            if (x.texture != y.texture || x.textureRevision != y.textureRevision || x.sprite != y.sprite)
                return fail("texture");
            if (x.indices != y.indices || x.vertices.size() != y.vertices.size()) return fail("triangles");
            for (size_t k = 0; k < x.vertices.size(); ++k)
                if (!(x.vertices[k].position == y.vertices[k].position) || !(x.vertices[k].color == y.vertices[k].color) ||
                    !(x.vertices[k].uv == y.vertices[k].uv))
                    return fail("vertices");
        }
        return true;
    }

    // Applies the change, draws, and checks that the drawn label changed and
    // is what the label made afresh draws.
    void ExpectFollows(const std::function<void()>& change) {
        const std::vector<DrawItem> before = Drawn();
        // Without items to begin with, the comparison would prove nothing. A failure leaves this
        // helper only, and the calling test goes on.
        ASSERT_FALSE(before.empty());
        change();
        Step();
        const std::vector<DrawItem> after = Drawn();
        std::string why;
        EXPECT_FALSE(SameItems(before, after, &why)) << "the change did not reach the screen";
        // Marks the label as changed though nothing did, which forces a fresh build. If the change
        // had reached just a part of the kept items, the two frames would differ here.
        label->Label().SetPropertiesChanged();
        Step();
        EXPECT_TRUE(SameItems(Drawn(), after, &why)) << "the kept items differ from fresh ones in " << why;
    }

    // These point at objects of the world, set by SetUp(); the fixture doesn't delete them.
    engine::GameObject* hud = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    engine::ui::Text* label = nullptr;
};

TEST_F(TextMeshCacheTest, AStillLabelKeepsItsItems) {
    // The counter has to stand still, as equal items alone could also come from rebuilding in each
    // frame.
    const uint64_t builds = label->MeshBuilds();
    const std::vector<DrawItem> before = Drawn();
    Step(5);
    EXPECT_EQ(label->MeshBuilds(), builds);
    std::string why;
    EXPECT_TRUE(SameItems(Drawn(), before, &why)) << why;

    // Glyphs edited in place (a curve, a shear) are drawn as edited.
    label->Label().MutableInfo().vertices[0].position.y += 5;
    Step();
    const std::vector<DrawItem> edited = Drawn();
    ASSERT_EQ(edited.size(), before.size());
    EXPECT_FLOAT_EQ(edited[0].vertices[0].position.y, before[0].vertices[0].position.y + 5);
    EXPECT_EQ(edited[0].vertices[1].position, before[0].vertices[1].position);
}

// The cases run in order on one label and their changes add up. The outline's colour, for one,
// shows because the case before it turned the outline on.
TEST_F(TextMeshCacheTest, EveryChangeOfWhatALabelIsDrawnFromIsDrawn) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Added and drawn before the cases, so that the alpha case tests a change of alpha and not the
    // arrival of the group.
    auto* group = &panel->AddComponent<engine::ui::CanvasGroup>();
    Step();
    const std::vector<Case> cases = {
        {"its text", [&] { label->SetText("Score 20"); }},
        {"its font size", [&] { label->SetFontSize(30); }},
        {"its colour", [&] { label->SetColor(Color{1, 0.5f, 0.5f, 1}); }},
        {"its tint", [&] { label->CrossFadeColor(Color{0.8f, 1, 0.8f, 1}, 0, true, true); }},
        {"its alignment", [&] { label->Label().EditSettings().hAlign = engine::render::HorizontalAlign::Right; }},
        {"its gradient", [&] {
             label->SetColorGradient({Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 1, 1}});
             label->SetEnableVertexGradient(true);
         }},
        {"its outline", [&] {
             label->Material().outline = true;
             label->Material().outlineWidth = 0.3f;
         }},
        {"its outline's colour", [&] { label->Material().outlineColor = Color{0, 0, 1, 1}; }},
        {"its face colour", [&] { label->Material().faceColor = Color{1, 1, 0, 1}; }},
        {"its rectangle's size", [&] { RectOf(*label->Object()).SetSizeDelta({120, 60}); }},
        {"its anchors", [&] {
             RectOf(*label->Object()).SetAnchorMin({0, 0});
             RectOf(*label->Object()).SetAnchorMax({0, 0});
         }},
        {"its parent moves", [&] { RectOf(*panel).SetAnchoredPosition({40, -25}); }},
        {"its parent's scale", [&] { panel->GetTransform().SetLocalScale({1.5f, 1.5f, 1}); }},
        {"its parent turns", [&] { panel->GetTransform().SetLocalRotationZ(20); }},
        {"the canvas's scale", [&] { canvas->SetScaleFactor(2); }},
        {"a canvas group's alpha", [&] { group->SetAlpha(0.5f); }},
        {"a mask above it", [&] { panel->AddComponent<engine::ui::RectMask2D>(); }},
        {"the default font (a language's)",
         [&] { engine::text::Fonts::SetDefault(std::make_shared<engine::text::BoxFont>()); }},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failures reported from inside ExpectFollows().
        SCOPED_TRACE(c.what);
        ExpectFollows(c.change);
    }
}

// The atlas keeps its pages within its budget by releasing the pages of faces
// not drawn lately; a label that kept its items over that draws its glyphs
// from the pages drawn again, not from the released ones.
TEST_F(TextMeshCacheTest, ALabelWhoseAtlasPagesWereReleasedDrawsFromTheNewPages) {
    engine::text::Font& font = *engine::text::Fonts::Default();
    font.SetAtlasBudget(256 * 256 * 4);  // one page
    const std::vector<DrawItem> before = Drawn();
    ASSERT_EQ(before.size(), 1u);
    ASSERT_TRUE(before[0].texture);
    // Copied now, to be compared with the page drawn after the release.
    const std::vector<uint32_t> pixels = before[0].texture->Pixels();
    // The canvas stops drawing (the label keeps its items); other sizes are
    // drawn long after, until the label's face is released.
    canvas->SetEnabled(false);
    auto& other = GetWorld().CreateObject("other");
    other.AddComponent<engine::ui::Canvas>();
    other.AddComponent<engine::RectTransform>();
    auto& title = Child(other, "title", {300, 60}).AddComponent<engine::ui::Text>();
    title.SetText("Title");
    // Each size from 30 to 33 is a face of its own, which together overfill the one-page budget,
    // and 4 x 62 = 248 frames pass without the label's face being drawn.
    for (int size = 30; size < 34; ++size) {
        title.SetFontSize(static_cast<float>(size));
        Step(62);
    }
    const uint64_t builds = label->MeshBuilds();
    canvas->SetEnabled(true);
    Step();
    EXPECT_EQ(label->MeshBuilds(), builds);  // drawn from the items it kept
    const std::vector<DrawItem> after = Drawn();
    ASSERT_EQ(after.size(), 1u);
    ASSERT_TRUE(after[0].texture);
    // Another texture shows that the old page was released. Equal pixels show that the glyphs
    // landed in the same places, so the uvs of the kept items still point at them.
    EXPECT_NE(after[0].texture, before[0].texture);
    EXPECT_EQ(after[0].texture->Pixels(), pixels);
    // A forced rebuild must give the same items as the kept ones on the new page.
    label->Label().SetPropertiesChanged();
    Step();
    std::string why;
    EXPECT_TRUE(SameItems(Drawn(), after, &why)) << why;
    // The font is the shared default one, not this test's own, so its budget is put back.
    font.SetAtlasBudget(engine::text::Font::DefaultAtlasBudget);
}

}  // namespace
