/*
 * Renders a rich-text label in a real window and checks the pixels that come out. The label's
 * layout supplies the box of each character, a screenshot supplies the colours, and the tests
 * count the matching pixels inside a box instead of comparing whole pictures. Layout and boxes
 * have y going up while image rows go down, and the conversion is made in one place, where a pixel
 * is read. A last test measures text by layout alone, without drawing a frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/bundles/Asset.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/Utf8.h"
#include "tests/support/TempDir.h"

// A rich-text label in a real window: ctest starts these under xvfb-run.
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using engine::Vector2;

constexpr int kWidth = 640, kHeight = 360;
const Color kBackground = Color::FromBytes(40, 44, 52);

// Channels are signed ints so that the colour comparisons can subtract them without wrapping
// round.
struct Pixel {
    int r, g, b;
};

class SdlTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        engine::sdl::WindowSettings window;
        window.width = kWidth;
        window.height = kHeight;
        window.frameRateCap = 0;
        // The screenshot is taken after the steps, when the frame has already been presented, so
        // it has to be kept.
        window.keepLastFrame = true;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        ASSERT_TRUE(backends) << error;
        auto fonts = engine::sdl::OpenDejaVuSans(&error);
        ASSERT_TRUE(fonts) << error;
        _font = std::make_shared<engine::text::Font>(fonts);
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        settings.dataDir = _data.Path();
        settings.backends = std::move(*backends);
        _engine = std::make_unique<engine::Engine>(settings);
    }
    void TearDown() override { _engine.reset(); }

    // Goes through a saved file and decodes it again. The result is empty when decoding fails, and
    // callers must check for that before they read a pixel, as At would throw.
    std::vector<uint32_t> Screenshot(const fs::path& file) {
        EXPECT_TRUE(engine::render::RenderSystem::Current().Video().SaveScreenshot(file));
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::sdl::DecodeRgba(bytes);
        EXPECT_TRUE(image);
        if (!image) return {};
        EXPECT_EQ(image->width, kWidth);
        return image->pixels;
    }
    // Turns a y-up position into a row from the top: (5, 5) is row 360 - 1 - 5 = 354, so index 354
    // * 640 + 5 = 226565. Red is in the top byte, then green and blue; alpha is dropped. x must
    // lie within 0 to 639, since a larger one reads from the next row and at() notices only an
    // index past the whole image.
    static Pixel At(const std::vector<uint32_t>& pixels, float x, float yUp) {
        const int px = static_cast<int>(x), py = kHeight - 1 - static_cast<int>(yUp);
        const uint32_t p = pixels.at(static_cast<size_t>(py) * kWidth + px);
        return Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    // Pixels inside a box (screen, y up) that the test accepts.
    template <typename Accept>
    static int Count(const std::vector<uint32_t>& pixels, Rect box, Accept accept) {
        // The edges are cut to whole pixels and the far one is left out: a box from 10.6 to 20.4
        // covers 10 to 19.
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x)
                if (accept(At(pixels, static_cast<float>(x), static_cast<float>(y)))) ++n;
        return n;
    }
    // The screen box of a character's quad.
    static Rect QuadOf(const engine::text::TextInfo& info, size_t index, Vector2 offset) {
        // A character's vertices start at vertexIndex with the bottom left corner, and the top
        // right one is two further on. The offset must be the one used for drawing, or the box
        // misses the glyph.
        const auto& c = info.characters.at(index);
        const auto& bl = info.vertices.at(static_cast<size_t>(c.vertexIndex));
        const auto& tr = info.vertices.at(static_cast<size_t>(c.vertexIndex) + 2);
        return Rect{bl.position.x + offset.x, bl.position.y + offset.y, tr.position.x - bl.position.x,
                    tr.position.y - bl.position.y};
    }

    testkit::TempDir _data;
    std::shared_ptr<engine::text::Font> _font;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(SdlTextTest, ARichTextLabelShowsItsColoursSizesAndSprites) {
    engine::text::Label label(_font);
    auto& s = label.EditSettings();
    s.text = "<b>Coins</b> <color=#FF3030>120</color> <sprite=\"icon_resource_coin\"> <sprite=\"icon_missing\">\n"
             "<size=48>Big</size> and small, wrapped where the line runs out of room";
    s.fontSize = 28;
    s.color = Color::White();
    s.hAlign = engine::render::HorizontalAlign::Center;
    // With the offset of 40 below, the label covers 40 to 600 across and 40 to 320 up, leaving a
    // margin of 40 on each side of the 640 by 360 window.
    label.SetBox(Rect{0, 0, 560, 280});
    const Color gold = Color::FromBytes(255, 200, 40);
    const auto coin = std::make_shared<engine::Sprite>("icon_resource_coin", "png", engine::sdl::EncodePng(24, 24, gold));
    label.SetSprites([&](const std::string& name) { return name == coin->Name() ? coin : nullptr; });
    const Vector2 offset{40, 40};
    const auto& info = label.Info();
    // The text has one line break, so a third line proves that the long part was wrapped.
    ASSERT_GE(info.lines.size(), 3u);

    // The source refers to the label and the offset by reference, so frames may be stepped only
    // while this test's body is running.
    engine::render::RenderSystem::Current().AddOverlaySource([&](engine::render::DrawList& list) {
        engine::render::RenderPass pass;
        pass.kind = engine::render::RenderPass::Kind::Overlay;
        pass.viewport = Rect{0, 0, kWidth, kHeight};
        // Clearing to a known colour is what allows the exact comparison at the corner later on.
        pass.clear = engine::render::ClearFlags::SolidColor;
        pass.clearColor = kBackground;
        pass.name = "text";
        list.BeginPass(pass);
        for (auto& item : label.DrawItems(engine::render::DrawItem{}, [&](Vector2 p) { return p + offset; }))
            list.Submit(std::move(item));
    });
    for (int i = 0; i < 3; ++i) _engine->Step();
    const fs::path file = _data.Path() / "text.png";
    const auto pixels = Screenshot(file);
    ASSERT_FALSE(pixels.empty());
    // Set HM_SCREENSHOT_DIR to an existing directory to keep the picture for a look by eye;
    // copy_file throws if the directory is not there.
    if (const char* keep = std::getenv("HM_SCREENSHOT_DIR")) fs::copy_file(file, fs::path(keep) / "rich_text_label.png",
                                                                           fs::copy_options::overwrite_existing);

    // Find the characters by what they are.
    auto indexOf = [&](char32_t code, int nth = 0) {
        // nth is counted down only on a match, because && stops at a different code. With nth 1
        // the first match lowers it to 0 and the second is returned. When nothing is found the
        // result is the number of characters, which the checks below catch before it is used as an
        // index.
        for (size_t i = 0; i < info.characters.size(); ++i)
            if (info.characters[i].code == code && nth-- == 0) return i;
        return info.characters.size();
    };
    const size_t one = indexOf('1');
    // Each inline sprite takes one place in the text as U+FFFC, the object replacement character,
    // so the coin is the first and the missing one the second.
    const size_t sprite = indexOf(U'\uFFFC');
    const size_t missing = indexOf(U'\uFFFC', 1);
    const size_t bigB = indexOf('B');
    ASSERT_LT(one, info.characters.size());
    ASSERT_LT(sprite, info.characters.size());
    ASSERT_LT(bigB, info.characters.size());
    // Smoothed glyph edges mix with the dark background and pass neither test, so the counts below
    // ask for a modest number of solid pixels, not for a full glyph.
    auto isRed = [](Pixel p) { return p.r > 200 && p.g < 90 && p.b < 90; };
    auto isWhite = [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; };
    auto near = [](Color c) {
        return [c](Pixel p) {
            // A difference of up to 3 is allowed, as turning a float channel back into a whole
            // number can lose one: 199.99 becomes 199.
            return std::abs(p.r - static_cast<int>(c.r * 255)) < 4 && std::abs(p.g - static_cast<int>(c.g * 255)) < 4 &&
                   std::abs(p.b - static_cast<int>(c.b * 255)) < 4;
        };
    };
    EXPECT_GT(Count(pixels, QuadOf(info, one, offset), isRed), 10);
    // No white at all shows that the tag's colour replaced the label's own and was not drawn over
    // it.
    EXPECT_EQ(Count(pixels, QuadOf(info, one, offset), isWhite), 0);
    EXPECT_GT(Count(pixels, QuadOf(info, indexOf('C'), offset), isWhite), 20);
    // The sprite drawn in its place; a missing one as a square in its name's colour.
    const Rect coinBox = QuadOf(info, sprite, offset);
    // A picture fills its quad, unlike a glyph; the fifth left over allows for edges that fall
    // between pixels.
    EXPECT_GT(Count(pixels, coinBox, near(gold)), static_cast<int>(coinBox.width * coinBox.height * 0.8f));
    const Rect missingBox = QuadOf(info, missing, offset);
    EXPECT_GT(Count(pixels, missingBox, near(engine::render::StandIn::ColorFor("icon_missing"))),
              static_cast<int>(missingBox.width * missingBox.height * 0.8f));
    // The large glyph is taller than the small ones and drawn as tall.
    const Rect big = QuadOf(info, bigB, offset);
    // The sizes are 48 and 28, a ratio of about 1.71, so 1.5 leaves room for the different shapes
    // of the two letters.
    EXPECT_GT(big.height, QuadOf(info, indexOf('C'), offset).height * 1.5f);
    EXPECT_GT(Count(pixels, big, isWhite), 100);
    // Outside the text: only the background.
    const Pixel corner = At(pixels, 5, 5);
    EXPECT_EQ(corner.r, 40);
    EXPECT_EQ(corner.g, 44);
    EXPECT_EQ(corner.b, 52);
}

TEST_F(SdlTextTest, DejaVuMetricsAreThoseOfTheFont) {
    engine::text::TextSettings s;
    s.text = "Hello";
    s.fontSize = 20;
    const auto narrow = engine::text::TextLayout::PreferredSize(s, *_font);
    // Five letters again, so the extra width can come only from the letters themselves.
    s.text = "WWWWW";
    const auto wide = engine::text::TextLayout::PreferredSize(s, *_font);
    EXPECT_GT(wide.x, narrow.x);  // a proportional face
    // At size 20 that is about 23.4, inside the allowed 22 to 26.
    EXPECT_NEAR(narrow.y, 24, 2);  // DejaVu Sans: ascent plus descent is about 1.17 of the size
    // The text is still the five Ws, so weight is the one thing that differs from the wide
    // measurement.
    s.bold = true;
    EXPECT_GT(engine::text::TextLayout::PreferredSize(s, *_font).x, wide.x);
}

}  // namespace
