/*
 * Caches glyphs per face and packs their bitmaps into atlas pages under a shared memory budget.
 * Glyph answers from metrics alone, Rasterized also gives the glyph a place on a page, and Pages
 * uploads what was drawn since and returns the textures, so it has to be called after the glyphs
 * of a draw were rasterized. When the budget is exceeded, faces not drawn lately lose their
 * textures but keep their glyph positions, and are drawn again into new textures on their next
 * use.
 */
#include "engine/ui/text/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"


namespace engine::text {
namespace {

constexpr int kPadding = 1;
// A face drawn within this many frames keeps its pages, over the budget if it
// must: releasing a face that is on the screen would draw it again every frame.
constexpr int64_t kKeepFrames = 60;

// The running engine's frame; 0 without one (nothing is released then).
int64_t CurrentFrame() {
    const Engine* engine = Engine::TryCurrent();
    return engine ? engine->Time().frameCount : 0;
}

std::shared_ptr<Font>& DefaultFont() {
    static std::shared_ptr<Font> font = std::make_shared<Font>(std::make_shared<BoxFont>());
    return font;
}

}  // namespace

Font::Font(std::shared_ptr<FontSource> source) : _source(std::move(source)) {}

Font::FaceCache& Font::CacheOf(const FontKey& key) {
    auto it = _faces.find(key);
    if (it != _faces.end()) return it->second;
    // Creates the entry; the metrics are asked of the source once for each key.
    FaceCache& face = _faces[key];
    face.metrics = _source->Face(key);
    // Room for a dozen glyphs or more a page (a face that needs more adds
    // pages); large sizes get larger pages. Most large faces show a few
    // glyphs only (a title, a counter's digits).
    face.side = std::clamp(1 << static_cast<int>(std::ceil(std::log2(std::max(1, key.pixels + 2 * key.outline) * 4))),
                           256, 2048);
    face.lastDrawn = CurrentFrame();
    return face;
}

const FaceMetrics& Font::Face(const FontKey& key) { return CacheOf(key).metrics; }

CachedGlyph& Font::Entry(FaceCache& face, const FontKey& key, char32_t code) {
    auto it = face.glyphs.find(code);
    if (it != face.glyphs.end()) return it->second;
    auto metrics = _source->Glyph(key, code);
    char32_t shown = code;
    // A character the source lacks borrows the metrics of '?'. The result is kept under the
    // character asked for, so the source is not searched again.
    if (!metrics && code != '?') {
        metrics = _source->Glyph(key, '?');
        shown = '?';
    }
    CachedGlyph glyph;
    if (metrics) {
        glyph.metrics = *metrics;
        // A glyph without area, such as a space, has no ink and never takes room on a page.
        glyph.ink = metrics->maxX > metrics->minX && metrics->maxY > metrics->minY;
        glyph.box = Rect{static_cast<float>(metrics->minX), static_cast<float>(metrics->minY),
                         static_cast<float>(metrics->maxX - metrics->minX),
                         static_cast<float>(metrics->maxY - metrics->minY)};
    }
    CachedGlyph& entry = face.glyphs.emplace(code, glyph).first->second;
    // Still below zero, so it counts as not placed, but tells Rasterized to render '?' in place of
    // the character.
    if (shown != code) entry.page = -2;  // drawn as '?' (see Place)
    return entry;
}

const CachedGlyph& Font::Glyph(const FontKey& key, char32_t code) { return Entry(CacheOf(key), key, code); }

const CachedGlyph& Font::Rasterized(const FontKey& key, char32_t code) {
    FaceCache& face = CacheOf(key);
    // Marked before placing. A glyph already on a page is returned as it is even if the face was
    // released; Pages brings the textures back.
    face.lastDrawn = CurrentFrame();
    CachedGlyph& glyph = Entry(face, key, code);
    if (glyph.ink && glyph.page < 0) Place(face, key, glyph.page == -2 ? U'?' : code, glyph);
    return glyph;
}

void Font::AddPage(FaceCache& face) {
    // Room is made before the new page is counted. When no other face is cold enough the page is
    // added all the same, so the budget can be exceeded.
    MakeRoom(PageBytes(face), face);
    face.pages.push_back(AtlasPage{std::make_shared<render::Texture2D>(face.side, face.side), 0});
    // Pages, staging and dirty run in parallel, one entry of each per page.
    face.staging.emplace_back();
    face.dirty.push_back(false);
    _atlasBytes += PageBytes(face);
}

void Font::Draw(FaceCache& face, const CachedGlyph& glyph, const GlyphBitmap& bitmap, int w, int h) {
    if (bitmap.alpha.size() < static_cast<size_t>(bitmap.width) * bitmap.height) return;
    // Cut to the bitmap and to the page, so neither is overrun even when a face drawn again gives
    // a bitmap of another size.
    w = std::min({w, bitmap.width, face.side - glyph.atlasX});
    h = std::min({h, bitmap.height, face.side - glyph.atlasY});
    const size_t index = static_cast<size_t>(glyph.page);
    std::vector<uint32_t>& pixels = face.staging[index];
    // Staging is emptied after each upload, so the first glyph drawn after one starts from the
    // texture's pixels; without them the earlier glyphs would be wiped.
    if (pixels.empty()) pixels = face.pages[index].texture->Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = bitmap.alpha[static_cast<size_t>(y) * bitmap.width + x];
            // White with the coverage in the top byte as alpha, so the vertex colour alone tints
            // the glyph.
            pixels[static_cast<size_t>(glyph.atlasY + y) * face.side + glyph.atlasX + x] = (a << 24) | 0x00FFFFFFu;
        }
    ++face.pages[index].revision;
    face.dirty[index] = true;
}

void Font::Place(FaceCache& face, const FontKey& key, char32_t code, CachedGlyph& glyph) {
    // Comes before the new glyph gets its page, so Restore does not try to draw it, and drawing
    // finds a texture on the last page.
    if (face.released) Restore(face, key);
    const GlyphBitmap bitmap = _source->Render(key, code);
    const int w = std::min(bitmap.width, face.side - 2 * kPadding);
    const int h = std::min(bitmap.height, face.side - 2 * kPadding);
    if (w <= 0 || h <= 0 || bitmap.alpha.size() < static_cast<size_t>(bitmap.width) * bitmap.height) {
        // Clearing the ink keeps Rasterized from rendering it again on each call.
        glyph.ink = false;
        return;
    }
    // Glyphs fill a shelf from left to right with a gap between them: a width of 10 at the start
    // takes columns 1 to 10, and the next glyph begins at 12.
    if (face.shelfX + w + kPadding > face.side) {  // next shelf
        face.shelfY += face.shelfHeight + kPadding;
        face.shelfX = 0;
        face.shelfHeight = 0;
    }
    if (face.pages.empty() || face.shelfY + h + kPadding > face.side) {  // next page
        AddPage(face);
        face.shelfX = face.shelfY = face.shelfHeight = 0;
    }
    const int x0 = face.shelfX + kPadding, y0 = face.shelfY + kPadding;
    glyph.page = static_cast<int>(face.pages.size()) - 1;
    glyph.atlasX = x0;
    glyph.atlasY = y0;
    // Restore renders this code later, which for a borrowed glyph is '?' and not the character it
    // is stored under.
    glyph.shown = code;
    Draw(face, glyph, bitmap, w, h);
    face.shelfX = x0 + w;
    face.shelfHeight = std::max(face.shelfHeight, h + kPadding);
    const float side = static_cast<float>(face.side);
    glyph.box = Rect{static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - h), static_cast<float>(w),
                     static_cast<float>(h)};
    // Bitmap rows count down from the top while v counts up: on a side of 256, y0 = 1 and h = 20
    // put the lower edge at 1 - 21 / 256, about 0.918.
    glyph.uv = Rect{x0 / side, 1 - (y0 + h) / side, w / side, h / side};
}

void Font::MakeRoom(size_t more, const FaceCache& keep) {
    const int64_t now = CurrentFrame();
    // Releases one face a turn, the longest undrawn first, until the new bytes fit or no cold face
    // is left. A face last drawn in frame 100 counts as cold from frame 161.
    while (_atlasBytes + more > _atlasBudget) {
        FaceCache* coldest = nullptr;
        for (auto& [key, face] : _faces)
            if (&face != &keep && !face.released && !face.pages.empty() && face.lastDrawn + kKeepFrames < now &&
                (!coldest || face.lastDrawn < coldest->lastDrawn))
                coldest = &face;
        if (!coldest) return;
        Release(*coldest);
    }
}

void Font::Release(FaceCache& face) {
    // Limited to what is counted, since the total is unsigned and would wrap below zero.
    _atlasBytes -= std::min(_atlasBytes, PageBytes(face) * face.pages.size());
    for (size_t i = 0; i < face.pages.size(); ++i) {
        face.pages[i].texture.reset();
        std::vector<uint32_t>().swap(face.staging[i]);
        face.dirty[i] = false;
    }
    // The page entries, their revisions and the glyph positions stay, so Restore can put each
    // glyph back where its uv already points.
    face.released = true;
}

void Font::Restore(FaceCache& face, const FontKey& key) {
    face.released = false;
    const size_t count = face.pages.size();
    MakeRoom(PageBytes(face) * count, face);
    for (size_t i = 0; i < count; ++i) {
        // A new texture: whoever drew the released one lets go of its copy.
        face.pages[i].texture = std::make_shared<render::Texture2D>(face.side, face.side);
        ++face.pages[i].revision;
    }
    _atlasBytes += PageBytes(face) * count;
    for (const auto& [code, glyph] : face.glyphs)
        if (glyph.ink && glyph.page >= 0)
            Draw(face, glyph, _source->Render(key, glyph.shown), static_cast<int>(std::lround(glyph.box.width)),
                 static_cast<int>(std::lround(glyph.box.height)));
}

const std::vector<AtlasPage>& Font::Pages(const FontKey& key) {
    FaceCache& face = CacheOf(key);
    const int64_t now = CurrentFrame();
    // Marked first, so a later call in the same frame for another face cannot release this one.
    face.lastDrawn = now;
    if (face.released) Restore(face, key);
    // Over the budget (the faces of a screen just left were still warm when
    // the new one's were added): once a frame, the faces gone cold since are
    // released, so the atlas comes back within the budget without waiting
    // for a page to be added.
    if (_atlasBytes > _atlasBudget && _trimmedFrame != now) {
        _trimmedFrame = now;
        MakeRoom(0, face);
    }
    for (size_t i = 0; i < face.pages.size(); ++i) {
        if (!face.dirty[i]) continue;
        // All glyphs drawn on a page since the last call go up in one upload, and the swap below
        // leaves staging empty, as Draw expects.
        face.pages[i].texture->Replace(face.side, face.side, std::move(face.staging[i]));
        std::vector<uint32_t>().swap(face.staging[i]);
        face.dirty[i] = false;
    }
    return face.pages;
}

const std::shared_ptr<Font>& Fonts::Default() { return DefaultFont(); }

void Fonts::SetDefault(std::shared_ptr<FontSource> source) {
    // Replaces the shared font; whoever holds the earlier one keeps it alive. A null source brings
    // back the box font.
    DefaultFont() = std::make_shared<Font>(source ? std::move(source) : std::make_shared<BoxFont>());
}

}  // namespace engine::text
