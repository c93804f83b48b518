/*
 * Feeds rich text markup to the parser and to the layout and compares what comes out with tables
 * of expected results. One test checks the styled spans, others only the text that remains
 * visible, because a tag that is not understood has to stay readable and not vanish. The limits on
 * tag length, nesting, bytes and lines are taken from InputLimits, so the inputs grow and shrink
 * with them. The last test throws generated bytes at parser and layout together and checks that
 * the vertex indices stay in bounds.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/io/InputLimits.h"

namespace {

using engine::Color;
using engine::text::RichSpan;
using engine::text::RichText;
using engine::InputLimits;
using engine::text::TextStyle;

const TextStyle kBase{Color::White(), 20, false, false};
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kGreen = Color::FromBytes(0, 255, 0);
const Color kPurple = Color::FromBytes(0x69, 0x5c, 0xe2);

// The defaults equal kBase, so a case spells out only what its tags change.
TextStyle Styled(Color color, float size = 20, bool bold = false, bool italic = false) {
    return TextStyle{color, size, bold, italic};
}

// A span of text in a style; a span with a sprite name is an inline sprite.
RichSpan Text(std::string text, TextStyle style = kBase) { return RichSpan{std::move(text), {}, style}; }
RichSpan Sprite(std::string name, TextStyle style = kBase) { return RichSpan{{}, std::move(name), style}; }

// Spans are compared as strings so that a failure prints both sides readably. std::to_string keeps
// six decimals, which hides float noise in sizes and colour channels. When a span has a sprite
// name its text is left out.
std::string Describe(const std::vector<RichSpan>& spans) {
    std::string out;
    for (const auto& s : spans)
        out += "[" + (s.sprite.empty() ? s.text : "sprite:" + s.sprite) + " size " + std::to_string(s.style.size) +
               (s.style.bold ? " b" : "") + (s.style.italic ? " i" : "") + " rgba " + std::to_string(s.style.color.r) +
               "," + std::to_string(s.style.color.g) + "," + std::to_string(s.style.color.b) + "," +
               std::to_string(s.style.color.a) + "]";
    return out;
}

TEST(RichTextTest, TagsSplitTheTextIntoStyledSpans) {
    // Relative sizes work from the base size of 20: 120% gives 24, +4 gives 24 and -4 gives 16,
    // while a bare 120 is absolute. Closing an inner colour returns to the outer one, and a
    // closing tag may skip over a tag opened later: in <b><i>x</b>y</i> only the bold ends before
    // y. A style left open runs to the end of the text. For sprites a name attribute wins over the
    // value after the equals sign.
    const struct {
        std::string text;
        std::vector<RichSpan> spans;
    } cases[] = {
        {"plain", {Text("plain")}},
        {"<b>bold</b> not", {Text("bold", Styled(Color::White(), 20, true)), Text(" not")}},
        {"<color=#695ce2>7</color>", {Text("7", Styled(kPurple))}},
        {"<COLOR=\"#FF0000\">r", {Text("r", Styled(kRed))}},
        {"<color=#f00>r</color><color=#00ff0080>g", {Text("r", Styled(kRed)), Text("g", Styled(kGreen.WithAlpha(128 / 255.0f)))}},
        {"<color=red>a<color=#00ff00>b</color>c</color>d",
         {Text("a", Styled(kRed)), Text("b", Styled(kGreen)), Text("c", Styled(kRed)), Text("d")}},
        {"<size=120>\xE2\x88\x9E</size>", {Text("\xE2\x88\x9E", Styled(Color::White(), 120))}},
        {"x<size=120%>5", {Text("x"), Text("5", Styled(Color::White(), 24))}},
        {"<size=+4>a</size><size=-4>b", {Text("a", Styled(Color::White(), 24)), Text("b", Styled(Color::White(), 16))}},
        {"<b><i>x</b>y</i>z",
         {Text("x", Styled(Color::White(), 20, true, true)), Text("y", Styled(Color::White(), 20, false, true)), Text("z")}},
        {"a<br>b", {Text("a\nb")}},
        {"<sprite=\"icon_resource_coin\" name=\"icon_resource_coin\">x", {Sprite("icon_resource_coin"), Text("x")}},
        {"<sprite=Goal_money>", {Sprite("Goal_money")}},
        {"<sprite name=\"icon_puzzle\">", {Sprite("icon_puzzle")}},
        {"<sprite=\"set\" name=\"star\"> 3", {Sprite("star"), Text(" 3")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.text, kBase).spans), Describe(c.spans)) << c.text;
}

TEST(RichTextTest, MalformedAndUnknownTagsShowAsText) {
    // The run of f characters alone already exceeds the tag limit by ten.
    const std::string longTag = "<color=#" + std::string(InputLimits::MaxLabelTagLength + 10, 'f') + ">x";
    // A rejected tag is kept character for character. In <<b>> only the inner <b> is a tag, so the
    // outer brackets remain as <>. With the base size of 20, <size=-100> would come to -80, and it
    // is refused just as size 0 is.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"</b>x", "</b>x"},
        {"<color=#zzzzzz>x</color>", "<color=#zzzzzz>x</color>"},
        {"<color=#{0}>{1}<color=#{2}>", "<color=#{0}>{1}<color=#{2}>"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"a < b > c", "a < b > c"},
        {"<<b>>", "<>"},
        {"<", "<"},
        {"<b", "<b"},
        {"<>", "<>"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=0>x", "<size=0>x"},
        {"<size=-100>x", "<size=-100>x"},
        {"<sprite>", "<sprite>"},
        {"<sprite index=3>", "<sprite index=3>"},
        {"<sprite=\"unclosed>", "<sprite=\"unclosed>"},
        {longTag, longTag},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase).PlainText(), c.shown) << c.text;
}

TEST(RichTextTest, WithoutTagsEverythingIsText) {
    // The third argument turns tag handling off, so even a well-formed pair stays in one plain
    // span.
    const auto parsed = RichText::Parse("<b>x</b>", kBase, false);
    EXPECT_EQ(Describe(parsed.spans), Describe({Text("<b>x</b>")}));
}

TEST(RichTextTest, NestingAndLengthAreBounded) {
    std::string deep;
    // Eight tags more than may be open at once: the first MaxLabelTagDepth are consumed and the
    // remaining eight show as text in front of the x.
    for (int i = 0; i < InputLimits::MaxLabelTagDepth + 8; ++i) deep += "<b>";
    std::string expected;
    for (int i = 0; i < 8; ++i) expected += "<b>";
    EXPECT_EQ(RichText::Parse(deep + "x", kBase).PlainText(), expected + "x");

    const std::string huge(InputLimits::MaxLabelTextBytes + 100, 'a');
    const auto parsed = RichText::Parse(huge, kBase);
    EXPECT_TRUE(parsed.truncated);
    // The limit itself is still allowed: the cut leaves exactly MaxLabelTextBytes, not one less.
    EXPECT_EQ(parsed.PlainText().size(), InputLimits::MaxLabelTextBytes);
    engine::text::Font font(std::make_shared<engine::text::BoxFont>());
    engine::text::TextSettings settings;
    settings.text = huge;
    EXPECT_TRUE(engine::text::TextLayout::Build(settings, engine::Rect{0, 0, 100, 100}, font).overLimit);
    // Line breaks have their own limit, reached here by a string of nothing but newlines. The
    // layout keeps the first MaxLabelLines lines and reports the rest through overLimit.
    settings.text = std::string(InputLimits::MaxLabelLines + 5, '\n');
    const auto lines = engine::text::TextLayout::Build(settings, engine::Rect{0, 0, 100, 100}, font);
    EXPECT_TRUE(lines.overLimit);
    EXPECT_EQ(lines.lines.size(), static_cast<size_t>(InputLimits::MaxLabelLines));
    // The same settings object is reused, so this also shows that the flag belongs to one result
    // and does not stick.
    settings.text = "short";
    EXPECT_FALSE(engine::text::TextLayout::Build(settings, engine::Rect{0, 0, 100, 100}, font).overLimit);
    // A cut never splits a character.
    const std::string euros = std::string(InputLimits::MaxLabelTextBytes - 1, 'a') + "\xE2\x82\xAC\xE2\x82\xAC";
    // The euro sign takes three bytes and starts at the last byte allowed. Cutting at the limit
    // would leave its first byte alone, so the whole character goes and the result is one byte
    // short of the limit.
    EXPECT_EQ(RichText::Parse(euros, kBase).PlainText(), std::string(InputLimits::MaxLabelTextBytes - 1, 'a'));
}

TEST(RichTextTest, HtmlColours) {
    // Short forms double each digit: #fc0 is FF CC 00, and the 8 in #fc08 becomes 0x88, which is
    // 136. Five digits, a missing # and an empty string are refused.
    const struct {
        const char* value;
        bool ok;
        Color color;
    } cases[] = {
        {"#FFCC00", true, Color::FromBytes(255, 204, 0)}, {"#fc0", true, Color::FromBytes(255, 204, 0)},
        {"#fc08", true, Color::FromBytes(255, 204, 0, 136)}, {"#FFCC0080", true, Color::FromBytes(255, 204, 0, 128)},
        {"white", true, Color::White()},                   {"#FFCC0", false, {}},
        {"FFCC00", false, {}},                             {"#GGGGGG", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        Color out;
        EXPECT_EQ(engine::text::ParseHtmlColor(c.value, out), c.ok) << c.value;
        // After a refusal the content of out is left unchecked, so callers should go by the
        // returned flag.
        if (c.ok) {
            EXPECT_EQ(out, c.color) << c.value;
        }
    }
}

// Whatever bytes arrive, parsing and laying out never fail or read astray.
TEST(RichTextTest, ArbitraryBytesParseAndLayOut) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Mostly characters that build tags, so that many rounds come close to valid markup. The bytes
    // at the end can form a euro sign, but drawn one by one they mostly give broken UTF-8.
    const std::string alphabet = "<>/=\"'#%+- abcolrsizeprtbi\n\xE2\x82\xAC\xFF\xC3";
    engine::text::Font font(std::make_shared<engine::text::BoxFont>());
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        engine::text::TextSettings settings;
        settings.text = text;
        settings.fontSize = 10;
        // Taking the round modulo 2 and modulo 3 runs through all six pairs of auto-size and
        // overflow mode every six rounds.
        settings.autoSize = round % 2 == 0;
        settings.overflow = static_cast<engine::text::TextOverflow>(round % 3);
        const auto info = engine::text::TextLayout::Build(settings, engine::Rect{0, 0, 50, 30}, font);
        for (const auto& c : info.characters)
            if (c.visible) {
                // A visible character owns four vertices starting at vertexIndex, and all four
                // must exist.
                ASSERT_LE(static_cast<size_t>(c.vertexIndex) + 4, info.vertices.size()) << text;
            }
    }
}

}  // namespace
