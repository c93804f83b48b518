/*
 * Checks text layout against numbers worked out by hand from a font of plain boxes. Settings, a
 * box and the font go into TextLayout::Build(), which returns lines, characters and quad vertices;
 * some tests pass that result on to TextDrawItems() and look at the meshes and the glyph atlas.
 * The Label tests cover the layer above, which tracks changes, rebuilds and announces them. Here y
 * runs upwards, so a top-aligned first line at size 10 has its baseline at 100 - 8 = 92 in the
 * usual box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"

// Layout numbers with the BoxFont at 10 px: every glyph advances 6, its ink
// runs from 1 to 5 across and 0 to 7 up; ascent 8, descent 2, lines 12 apart.
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::render::HorizontalAlign;
using engine::render::VerticalAlign;
using namespace engine::text;

const Rect kBox{0, 0, 100, 100};

class TextLayoutTest : public ::testing::Test {
protected:
    // Wrapping and alignment stay at their defaults, which the expected numbers show to be on,
    // left and top.
    TextSettings Settings(std::string text) {
        TextSettings s;
        s.text = std::move(text);
        s.fontSize = 10;
        return s;
    }
    TextInfo Build(const TextSettings& s, Rect box = kBox) { return TextLayout::Build(s, box, _font); }

    // Turns a line's code points back into UTF-8. lastCharacter is included, so the blanks and
    // line breaks that end a line appear in the expected strings.
    static std::string LineText(const TextInfo& info, int line) {
        std::string out;
        const LineInfo& l = info.lines[line];
        for (int i = l.firstCharacter; i <= l.lastCharacter; ++i) AppendUtf8(out, info.characters[i].code);
        return out;
    }

    // Builds within a test share this font and its glyph cache; gtest makes a new fixture, and so
    // a new font, for the next test.
    Font _font{std::make_shared<BoxFont>()};
};

// "Hello" is 5 x 6 = 30 wide and 10 high. Centred it starts at (100 - 30) / 2 = 35, right-aligned
// at 70, and the ink begins 1 further on. In the middle its bottom is at 45, with the baseline 2
// above.
TEST_F(TextLayoutTest, AlignmentPlacesTheFirstGlyph) {
    const struct {
        HorizontalAlign h;
        VerticalAlign v;
        Vector2 bottomLeft;  // of the first glyph's quad
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, {1, 92}},      {HorizontalAlign::Center, VerticalAlign::Top, {36, 92}},
        {HorizontalAlign::Right, VerticalAlign::Top, {71, 92}},    {HorizontalAlign::Left, VerticalAlign::Middle, {1, 47}},
        {HorizontalAlign::Left, VerticalAlign::Bottom, {1, 2}},    {HorizontalAlign::Right, VerticalAlign::Bottom, {71, 2}},
    };
    for (const auto& c : cases) {
        auto s = Settings("Hello");
        s.hAlign = c.h;
        s.vAlign = c.v;
        const TextInfo info = Build(s);
        ASSERT_EQ(info.lines.size(), 1u);
        EXPECT_EQ(info.lines[0].width, 30);
        EXPECT_EQ(info.vertices[0].position, c.bottomLeft) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
        EXPECT_EQ(info.vertices[2].position, (c.bottomLeft + Vector2{4, 7}));
    }
}

// In a width of 40 six glyphs fit (36) and a seventh doesn't (42), so "aaa bbb" breaks at its
// blank and the long word after "f". Blanks that end a line stay on it even past the edge: "aaa"
// and three blanks take 36 where the width is 30.
TEST_F(TextLayoutTest, WrappingBreaksAtBlanksThenInsideLongWords) {
    const struct {
        std::string text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 40, true, {"aaa ", "bbb ", "ccc"}},
        {"aaa bbb ccc", 100, true, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 40, false, {"aaa bbb ccc"}},
        {"abcdefghij", 40, true, {"abcdef", "ghij"}},
        {"ab\ncd", 100, true, {"ab\n", "cd"}},
        {"ab<br>cd", 100, true, {"ab\n", "cd"}},
        {"a\n\nb", 100, true, {"a\n", "\n", "b"}},
        {"aaa   bbb", 30, true, {"aaa   ", "bbb"}},
    };
    for (const auto& c : cases) {
        auto s = Settings(c.text);
        s.wordWrap = c.wrap;
        const TextInfo info = Build(s, Rect{0, 0, c.width, 100});
        std::vector<std::string> lines;
        for (size_t i = 0; i < info.lines.size(); ++i) lines.push_back(LineText(info, static_cast<int>(i)));
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // Lines step down by the line height; trailing blanks don't count in a line's width.
    const TextInfo info = Build(Settings("aaa bbb ccc"), Rect{0, 0, 40, 100});
    EXPECT_EQ(info.lines[0].baseline, 92);
    EXPECT_EQ(info.lines[1].baseline, 80);
    EXPECT_EQ(info.lines[2].baseline, 68);
    EXPECT_EQ(info.lines[0].width, 18);
    // From the first ascent to the last descent: 8 + 2 x 12 + 2 = 34.
    EXPECT_EQ(info.size, (Vector2{18, 34}));
}

TEST_F(TextLayoutTest, SpacingWidensLinesAndCharacters) {
    auto s = Settings("ab\ncd");
    s.lineSpacing = 50;       // half the size between lines
    s.characterSpacing = 50;  // and after every character
    const TextInfo info = Build(s);
    // Both spacings count in hundredths of the font size, so 50 at size 10 adds 5. The second
    // character starts at 6 + 5 = 11, and the width of 22 includes the spacing after the last one.
    EXPECT_EQ(info.lines[1].baseline, 92 - 12 - 5);
    EXPECT_EQ(info.characters[1].x, 11);
    EXPECT_EQ(info.lines[0].width, 22);
}

// At 17 a glyph advances round(10.2) = 10 and ten of them just fit; at 18 it advances 11 and they
// need 110. In the last case nine glyphs at 19 take 99 and stay on one line, while at 20 they need
// 108 and wrap.
TEST_F(TextLayoutTest, AutoSizeTakesTheLargestSizeThatFits) {
    const struct {
        std::string text;
        Rect box;
        bool wrap;
        float min, max;
        float chosen;
    } cases[] = {
        // One line of ten glyphs: round(0.6 s) × 10 must stay within 100.
        {"abcdefghij", {0, 0, 100, 100}, false, 4, 72, 17},
        // Nothing fits between the bounds: the smallest.
        {"abcdefghij", {0, 0, 100, 100}, false, 20, 72, 20},
        // Everything fits: the largest.
        {"a", {0, 0, 100, 100}, false, 4, 40, 40},
        // At 20 the words wrap onto two lines, 44 high in a box of 40.
        {"aaaa bbbb", {0, 0, 100, 40}, true, 4, 72, 19},
    };
    for (const auto& c : cases) {
        auto s = Settings(c.text);
        s.wordWrap = c.wrap;
        s.autoSize = true;
        s.minSize = c.min;
        s.maxSize = c.max;
        const TextInfo info = Build(s, c.box);
        EXPECT_EQ(info.fontSize, c.chosen) << c.text << " in " << c.box.width << "x" << c.box.height;
        EXPECT_EQ(info.characters[0].key.pixels, static_cast<int>(c.chosen));
    }
}

// A height of 25 holds two lines (22) but not three (34). The ellipsis takes the place of the
// blank that ended the second line.
TEST_F(TextLayoutTest, OverflowModes) {
    const struct {
        TextOverflow overflow;
        std::vector<std::string> lines;
        bool truncated;
    } cases[] = {
        {TextOverflow::Overflow, {"aaa ", "bbb ", "ccc"}, false},
        {TextOverflow::Truncate, {"aaa ", "bbb "}, true},
        {TextOverflow::Ellipsis, {"aaa ", "bbb\xE2\x80\xA6"}, true},
    };
    for (const auto& c : cases) {
        auto s = Settings("aaa bbb ccc");
        s.overflow = c.overflow;
        const TextInfo info = Build(s, Rect{0, 0, 40, 25});
        std::vector<std::string> lines;
        for (size_t i = 0; i < info.lines.size(); ++i) lines.push_back(LineText(info, static_cast<int>(i)));
        EXPECT_EQ(lines, c.lines) << static_cast<int>(c.overflow);
        EXPECT_EQ(info.truncated, c.truncated);
    }
    // One line too wide for its box ends in "…" where it fits.
    auto s = Settings("abcdefghij");
    s.wordWrap = false;
    s.overflow = TextOverflow::Ellipsis;
    const TextInfo info = Build(s, Rect{0, 0, 40, 20});
    // Five letters and the ellipsis take 36 of the 40; a sixth letter would make it 42.
    EXPECT_EQ(LineText(info, 0), "abcde\xE2\x80\xA6");
}

TEST_F(TextLayoutTest, TagsGiveCharactersTheirSizeColourAndSprites) {
    auto s = Settings("a<size=20>b</size><color=#ff0000>c</color><sprite=\"coin\">");
    s.color = Color{0, 0, 1, 0.5f};
    const TextInfo info = Build(s);
    // Tags yield no characters of their own, but a sprite counts as one.
    ASSERT_EQ(info.characters.size(), 4u);
    // std::tie holds references, so the four names refer to the characters inside `info`.
    const auto& [a, b, c, coin] = std::tie(info.characters[0], info.characters[1], info.characters[2], info.characters[3]);
    EXPECT_EQ(a.advance, 6);
    EXPECT_EQ(b.advance, 12);
    EXPECT_EQ(b.key.pixels, 20);
    // The line is as tall as its largest glyph.
    EXPECT_EQ(info.lines[0].ascender, 16);
    EXPECT_EQ(info.lines[0].baseline, 84);
    EXPECT_EQ(a.color, (Color{0, 0, 1, 0.5f}));
    // The tag sets red, green and blue; the alpha still comes from the settings.
    EXPECT_EQ(c.color, (Color{1, 0, 0, 0.5f}));
    // An unknown sprite is a square as tall as the face, on the descent.
    EXPECT_EQ(coin.sprite, "coin");
    EXPECT_TRUE(coin.visible);
    EXPECT_EQ(coin.spriteAsset, nullptr);
    // The pen stands at 6 + 12 + 6 = 24, and the descent puts the bottom at 84 - 2 = 82; the side
    // is 8 + 2 = 10.
    EXPECT_EQ(info.vertices[coin.vertexIndex].position, (Vector2{24, 82}));
    EXPECT_EQ(info.vertices[coin.vertexIndex + 2].position, (Vector2{34, 92}));
}

// The blank and the line break are characters too, but they have no quad and a negative
// vertexIndex, so look at `visible` before using the index. The line break belongs to the line it
// ends.
TEST_F(TextLayoutTest, CharactersKnowTheirLinesQuadsAndVisibility) {
    const TextInfo info = Build(Settings("ab c\nde"));
    ASSERT_EQ(info.characters.size(), 7u);
    const std::vector<bool> visible = {true, true, false, true, false, true, true};
    const std::vector<int> lines = {0, 0, 0, 0, 0, 1, 1};
    for (size_t i = 0; i < visible.size(); ++i) {
        EXPECT_EQ(info.characters[i].visible, visible[i]) << i;
        EXPECT_EQ(info.characters[i].line, lines[i]) << i;
        EXPECT_EQ(info.characters[i].vertexIndex >= 0, visible[i]) << i;
    }
    EXPECT_EQ(info.lines[0].visibleCharacterCount, 3);
    EXPECT_EQ(info.lines[1].visibleCharacterCount, 2);
    EXPECT_EQ(info.vertices.size(), 5u * 4);
    // Corners run bottom-left, top-left, top-right, bottom-right.
    const auto& v = info.vertices;
    const int d = info.characters[3].vertexIndex;
    EXPECT_EQ(v[d].position, (Vector2{19, 92}));
    EXPECT_EQ(v[d + 1].position, (Vector2{19, 99}));
    EXPECT_EQ(v[d + 2].position, (Vector2{23, 99}));
    EXPECT_EQ(v[d + 3].position, (Vector2{23, 92}));
}

// The gradient lists its top colours first, while a glyph's vertices start at the bottom left, so
// the bottom colour belongs to vertices 0 and 3.
TEST_F(TextLayoutTest, AGradientColoursTheCornersOfEveryGlyph) {
    auto s = Settings("a");
    const Color top = Color::FromBytes(255, 210, 24), bottom = Color::FromBytes(255, 162, 0);
    s.gradient = VertexGradient{top, top, bottom, bottom};
    const TextInfo info = Build(s);
    EXPECT_EQ(info.vertices[0].color, bottom);
    EXPECT_EQ(info.vertices[1].color, top);
    EXPECT_EQ(info.vertices[2].color, top);
    EXPECT_EQ(info.vertices[3].color, bottom);
}

// Glyph geometry edited in place (raised by line position, as a shear does)
// is what gets drawn, until the label rebuilds.
TEST_F(TextLayoutTest, EditedGlyphQuadsAreDrawnUntilTheNextRebuild) {
    Label label(std::make_shared<Font>(std::make_shared<BoxFont>()));
    label.EditSettings() = Settings("abcde");
    label.SetBox(kBox);
    // New settings mark the label as changed; ForceMeshUpdate() builds it and clears the mark.
    EXPECT_TRUE(label.HavePropertiesChanged());
    label.ForceMeshUpdate();
    EXPECT_FALSE(label.HavePropertiesChanged());
    TextInfo& info = label.MutableInfo();
    const float s = 10;
    const int d = info.lines[0].visibleCharacterCount;
    int g = 0;
    for (const auto& c : info.characters) {
        if (!c.visible) continue;
        auto* v = &info.vertices[c.vertexIndex];
        // The unit is s / d = 10 / 5 = 2. Left corners rise by 2g and right ones by 2(g + 1), with
        // g going 0, 2, 4, 6, 8, so the fifth glyph's right side rises by 2 x 9 = 18.
        v[0].position.y += s / d * g, v[1].position.y += s / d * g;
        v[2].position.y += s / d * (g + 1), v[3].position.y += s / d * (g + 1);
        g += 2;
    }
    const auto items = label.DrawItems(engine::render::DrawItem{}, [](Vector2 p) { return p + Vector2{100, 200}; });
    ASSERT_EQ(items.size(), 1u);
    const auto& mesh = items[0];
    EXPECT_EQ(mesh.kind, engine::render::DrawItem::Kind::Mesh);
    ASSERT_EQ(mesh.vertices.size(), 20u);
    EXPECT_EQ(mesh.indices.size(), 30u);
    // The last glyph's right side sits 18 above where it was.
    EXPECT_FLOAT_EQ(mesh.vertices[19].position.y, 200 + 92 + 18);
    // Vertex 19 is the fifth glyph's bottom right corner: its pen is at 24 and its ink ends at 29,
    // before the shift by (100, 200).
    EXPECT_FLOAT_EQ(mesh.vertices[19].position.x, 100 + 29);
    // No change, no rebuild: the edit stays.
    label.SetText("abcde");
    EXPECT_FALSE(label.HavePropertiesChanged());
    label.SetText("abcdf");
    EXPECT_TRUE(label.HavePropertiesChanged());
    // Info() rebuilds the changed label, which drops the edit.
    EXPECT_EQ(label.Info().vertices[19].position.y, 92);
}

// A face here is the font at one pixel size, so sizes 10 and 20 give two meshes with a texture
// each, and the sprite gives a third item.
TEST_F(TextLayoutTest, DrawItemsAreOneMeshPerFaceTexturedByItsAtlas) {
    auto s = Settings("ab<size=20>cd</size><sprite=\"gem\">");
    s.color = Color::FromBytes(10, 20, 30);
    const TextInfo info = Build(s);
    engine::render::DrawItem prototype;
    prototype.name = "label";
    prototype.key.order = 3;
    const auto items = TextDrawItems(info, _font, prototype, [](Vector2 p) { return p; });
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items) {
        EXPECT_EQ(item.kind, engine::render::DrawItem::Kind::Mesh);
        EXPECT_EQ(item.key.order, 3);
    }
    EXPECT_EQ(items[0].vertices.size(), 8u);
    EXPECT_EQ(items[1].vertices.size(), 8u);
    ASSERT_TRUE(items[0].texture);
    ASSERT_TRUE(items[1].texture);
    EXPECT_NE(items[0].texture, items[1].texture);
    EXPECT_EQ(items[0].vertices[0].color, s.color);
    // The atlas holds the glyph's coverage (a solid box here) where its uv points.
    const auto& page = *items[0].texture;
    const auto uv = items[0].vertices[0].uv;
    // uv runs upwards and the page's rows run downwards, hence the flip. One pixel right and one
    // up from the bottom left corner lands inside the glyph's box.
    const int px = static_cast<int>(uv.x * page.Width()) + 1;
    const int py = page.Height() - 1 - static_cast<int>(uv.y * page.Height()) - 1;
    EXPECT_EQ(page.GetPixel(px, py), 0xFFFFFFFFu);
    EXPECT_EQ(page.GetPixel(page.Width() - 1, page.Height() - 1), 0u);
    // The missing sprite: an untextured square in its name's colour.
    EXPECT_EQ(items[2].name, "gem");
    EXPECT_FALSE(items[2].texture);
    EXPECT_EQ(items[2].vertices[0].color, engine::render::StandIn::ColorFor("gem"));
    // The pen is at 2 x 6 + 2 x 12 = 36, and the size 20 glyphs put the baseline at 84.
    EXPECT_EQ(items[2].rect, (Rect{36, 82, 10, 10}));
}

// A page's revision goes up when a glyph is added to it. "aaa" adds one glyph, "a a" adds none as
// the blank has no ink, and "ab" adds one more. Size 30 opens a second face.
TEST_F(TextLayoutTest, GlyphsAreCachedPerFaceAndDrawnOnce) {
    const TextInfo first = Build(Settings("aaa"));
    TextDrawItems(first, _font, {}, [](Vector2 p) { return p; });
    const FontKey key = first.characters[0].key;
    const uint64_t revision = _font.Pages(key).at(0).revision;
    EXPECT_EQ(revision, 1u);
    Build(Settings("a a"));
    EXPECT_EQ(_font.Pages(key).at(0).revision, revision);
    Build(Settings("ab"));
    EXPECT_EQ(_font.Pages(key).at(0).revision, revision + 1);
    auto bigger = Settings("a");
    bigger.fontSize = 30;
    Build(bigger);
    EXPECT_EQ(_font.FaceCount(), 2u);
}

// The blank inside the line counts, so seven glyphs take 42; two lines are 8 + 12 + 2 = 22 high.
TEST_F(TextLayoutTest, PreferredSizeIsTheUnwrappedText) {
    EXPECT_EQ(TextLayout::PreferredSize(Settings("aaa bbb"), _font), (Vector2{42, 10}));
    EXPECT_EQ(TextLayout::PreferredSize(Settings("aa\nb"), _font), (Vector2{12, 22}));
}

TEST(LabelNotificationTest, ChangesAndNewTextsAreAnnounced) {
    Label label(std::make_shared<Font>(std::make_shared<BoxFont>()));
    std::vector<std::string> changed, texts;
    // The signals belong to the class, not to one label. These callbacks refer to local vectors,
    // so they have to be disconnected before the test ends.
    const auto a = Label::PropertiesChanged().Connect([&](const Label& l) { changed.push_back(l.Text()); });
    const auto b = Label::TextChanged().Connect([&](const Label& l) { texts.push_back(l.Text()); });
    label.SetText("one");
    label.SetText("one");  // no change
    label.SetColor(Color{1, 0, 0, 1});
    label.Info();
    label.Info();  // nothing new to build
    label.SetColor(Color::White());
    label.Info();  // rebuilt, same text
    label.SetText("two");
    label.ForceMeshUpdate();
    Label::PropertiesChanged().Disconnect(a);
    Label::TextChanged().Disconnect(b);
    // Four setter calls change something and are announced, even the first colour change, which
    // comes while the label is still waiting to be built. The colour changes add nothing to
    // `texts`.
    EXPECT_EQ(changed, (std::vector<std::string>{"one", "one", "one", "two"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two"}));
}

TEST(TextComponentTest, ItsTextColourAndAlphaAreItsLabels) {
    engine::ui::Text text;
    text.SetText("7");
    text.SetColor(Color{1, 0, 0, 1});
    // Replaces the alpha and leaves the other channels, so it has to follow SetColor(), which
    // brings an alpha of its own.
    text.SetAlpha(0.25f);
    EXPECT_EQ(text.Label().Text(), "7");
    EXPECT_EQ(text.GetColor(), (Color{1, 0, 0, 0.25f}));
}

}  // namespace
