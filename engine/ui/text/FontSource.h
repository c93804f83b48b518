#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::text {

// One face of the label font at one pixel size: its weight, slant and the
// outline width (pixels) its glyphs are drawn with. Atlases are kept per key.
struct FontKey {
    int pixels = 36;
    bool bold = false;
    bool italic = false;
    int outline = 0;
    friend bool operator==(const FontKey&, const FontKey&) = default;
};

struct FontKeyHash {
    size_t operator()(const FontKey& k) const {
        return std::hash<int>()(k.pixels) ^ (static_cast<size_t>(k.bold) << 20) ^ (static_cast<size_t>(k.italic) << 21) ^
               (static_cast<size_t>(k.outline) << 22);
    }
};

// Pixels above and below the baseline and from one baseline to the next.
struct FaceMetrics {
    float ascent = 0;
    float descent = 0;  // positive, below the baseline
    float lineHeight = 0;
};

// One glyph: its advance and its ink box about the pen position on the
// baseline (pixels, y up).
struct GlyphMetrics {
    float advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// A glyph's coverage, rows from the top, one byte a pixel; left and top
// place its top-left corner from the pen position on the baseline (y up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> alpha;
};

// Where glyph shapes come from. engine/sdl opens DejaVu Sans through
// SDL2_ttf; BoxFont is the headless twin that needs no library.
class FontSource {
public:
    virtual ~FontSource() = default;
    virtual FaceMetrics Face(const FontKey& key) = 0;
    // nullopt when the font has no glyph for the code point.
    virtual std::optional<GlyphMetrics> Glyph(const FontKey& key, char32_t code) = 0;
    // The glyph's coverage, about its ink box (GlyphMetrics' minX..maxX, minY..maxY).
    virtual GlyphBitmap Render(const FontKey& key, char32_t code) = 0;
    // Extra advance between two glyphs (negative pulls them together).
    virtual float Kerning(const FontKey&, char32_t, char32_t) { return 0; }
};

// Fixed, simple metrics and solid boxes for glyphs, so that layout numbers
// are easy to foresee in tests and headless runs: every glyph advances 0.6 of
// the size (bold 0.7), ascent 0.8, descent 0.2, lines 1.2 apart; the ink box
// leaves a tenth of the advance free each side and rises from the baseline
// to 0.7 of the size. A space has no ink. Every code point has a glyph.
class BoxFont : public FontSource {
public:
    FaceMetrics Face(const FontKey& key) override;
    std::optional<GlyphMetrics> Glyph(const FontKey& key, char32_t code) override;
    GlyphBitmap Render(const FontKey& key, char32_t code) override;
};

}  // namespace engine::text
