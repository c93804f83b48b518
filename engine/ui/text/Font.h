#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/text/FontSource.h"

namespace engine::text {

// A glyph as labels use it: its metrics and, once drawn, its place in one of
// its face's atlas pages (uv 0..1 with v up, as mesh vertices take it).
struct CachedGlyph {
    GlyphMetrics metrics;
    bool ink = false;      // false for blanks: nothing to draw
    int page = -1;         // -1 until rasterised (or without ink)
    Rect box;              // the quad about the pen on the baseline, pixels (y up)
    Rect uv;               // x, y: the bottom-left corner
};

// One atlas page: white pixels whose alpha is the glyphs' coverage. The
// revision grows with every glyph added, so a renderer knows to upload again.
struct AtlasPage {
    std::shared_ptr<render::Texture2D> texture;
    uint64_t revision = 0;
};

// The label font: its source and, per face (size, weight, slant, outline),
// the metrics of every glyph asked for and the atlas pages of those drawn.
// Main thread only.
class Font {
public:
    explicit Font(std::shared_ptr<FontSource> source);

    const FaceMetrics& Face(const FontKey& key);
    // Metrics only; a code point the font lacks shows as '?'.
    const CachedGlyph& Glyph(const FontKey& key, char32_t code);
    // The glyph with its atlas place, rasterised on first use.
    const CachedGlyph& Rasterized(const FontKey& key, char32_t code);
    // Whether the font itself has the code point (no '?' stand-in).
    bool HasGlyph(const FontKey& key, char32_t code) { return _source->Glyph(key, code).has_value(); }
    float Kerning(const FontKey& key, char32_t left, char32_t right) { return _source->Kerning(key, left, right); }
    // The face's pages, every glyph rasterised so far in them.
    const std::vector<AtlasPage>& Pages(const FontKey& key);
    // How many faces have caches (tests, diagnostics).
    size_t FaceCount() const { return _faces.size(); }

private:
    struct FaceCache {
        FaceMetrics metrics;
        std::unordered_map<char32_t, CachedGlyph> glyphs;
        std::vector<AtlasPage> pages;
        // Pixels written since the textures were last brought up to date:
        // glyphs are added to these, the textures take them once per use.
        std::vector<std::vector<uint32_t>> staging;
        std::vector<bool> dirty;
        int side = 256;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    FaceCache& CacheOf(const FontKey& key);
    CachedGlyph& Entry(FaceCache& face, const FontKey& key, char32_t code);
    void Place(FaceCache& face, const FontKey& key, char32_t code, CachedGlyph& glyph);

    std::shared_ptr<FontSource> _source;
    std::unordered_map<FontKey, FaceCache, FontKeyHash> _faces;
};

// The font labels use unless given another: a BoxFont until the program
// installs a real source (engine/sdl's DejaVu Sans).
class Fonts {
public:
    static std::shared_ptr<Font> Default();
    // nullptr goes back to the BoxFont.
    static void SetDefault(std::shared_ptr<FontSource> source);
};

}  // namespace engine::text
