#pragma once

#include <cstddef>
#include <cstdint>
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
    // Where its pixels lie in its page (from the top left) and the code drawn
    // there ('?' for a missing one), to draw it again into a released page.
    int atlasX = 0, atlasY = 0;
    char32_t shown = 0;
};

// One atlas page: white pixels whose alpha is the glyphs' coverage. The
// revision grows with every glyph added, so a renderer knows to upload again.
struct AtlasPage {
    std::shared_ptr<render::Texture2D> texture;
    uint64_t revision = 0;
};

// The label font: its source and, per face (size, weight, slant, outline),
// the metrics of every glyph asked for and the atlas pages of those drawn.
// The pages' pixels of all faces are kept within a budget: past it, the pages
// of the faces drawn least lately (none drawn in the last second) are released
// (their glyphs keep their places) and drawn again, each glyph where it was,
// when the face is next drawn; a text laid out before stays valid. Main
// thread only.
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
    // The bytes of the atlas pages' pixels held now: at most the budget, unless
    // the faces drawn lately need more.
    size_t AtlasBytes() const { return _atlasBytes; }
    static constexpr size_t DefaultAtlasBudget = size_t{32} << 20;
    void SetAtlasBudget(size_t bytes) { _atlasBudget = bytes; }

private:
    struct FaceCache {
        FaceMetrics metrics;
        std::unordered_map<char32_t, CachedGlyph> glyphs;
        std::vector<AtlasPage> pages;
        // A page's pixels while glyphs are being added to it (empty
        // otherwise): the texture takes them over once per use, so a page's
        // pixels are held once.
        std::vector<std::vector<uint32_t>> staging;
        std::vector<bool> dirty;
        int side = 256;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        // The engine frame it was last drawn in (its glyphs rasterised or its
        // pages asked for): laying a text out only does not keep the pages.
        int64_t lastDrawn = 0;
        bool released = false;  // the pages' pixels were given back
    };
    FaceCache& CacheOf(const FontKey& key);
    CachedGlyph& Entry(FaceCache& face, const FontKey& key, char32_t code);
    void Place(FaceCache& face, const FontKey& key, char32_t code, CachedGlyph& glyph);
    // Writes the glyph's bitmap (at most w by h pixels) at its place in its page.
    void Draw(FaceCache& face, const CachedGlyph& glyph, const GlyphBitmap& bitmap, int w, int h);
    size_t PageBytes(const FaceCache& face) const { return static_cast<size_t>(face.side) * face.side * 4; }
    void AddPage(FaceCache& face);
    // Releases the pages of the faces used least lately, other than `keep`,
    // until `more` bytes fit within the budget (or none is left to release).
    void MakeRoom(size_t more, const FaceCache& keep);
    void Release(FaceCache& face);
    void Restore(FaceCache& face, const FontKey& key);

    std::shared_ptr<FontSource> _source;
    std::unordered_map<FontKey, FaceCache, FontKeyHash> _faces;
    size_t _atlasBytes = 0;
    size_t _atlasBudget = DefaultAtlasBudget;
    int64_t _trimmedFrame = -1;  // the frame the atlas was last brought within the budget in
};

// The font labels use unless given another: a BoxFont until the program
// installs a real source (engine/sdl's DejaVu Sans).
class Fonts {
public:
    static const std::shared_ptr<Font>& Default();
    // nullptr goes back to the BoxFont.
    static void SetDefault(std::shared_ptr<FontSource> source);
};

}  // namespace engine::text
