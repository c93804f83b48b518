/*
 * Finds DejaVu Sans through fontconfig and serves its metrics, kerning and glyph bitmaps through
 * SDL2_ttf. Each request goes through FontFor, which opens a font once for each key and keeps it,
 * looking up the file once for each style. OpenDejaVuSans starts the library and proves that the
 * regular face opens before handing the source out; from then on the source's destructor ends the
 * library.
 */
#include "engine/sdl/SdlFonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <unordered_map>

namespace engine::sdl {
namespace {

constexpr const char* kFamily = "DejaVu Sans";

// The file of the family's face for the style, as fontconfig finds it; empty
// when the family is not installed (fontconfig would give another family).
std::string FindFace(const text::FontKey& key) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, key.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, key.italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The substitutions apply the user's font configuration and fill in what the pattern leaves
    // open; FcFontMatch expects both to have run.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // FcFontMatch returns the nearest font even when the family is missing, so the family's name
    // is compared. Both strings belong to the match, and the path is copied out before the match
    // is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(family)) == kFamily &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

std::string DejaVuSansFile(bool bold) { return FindFace(text::FontKey{.bold = bold}); }

namespace {

class DejaVuSans : public text::FontSource {
public:
    // The fonts close before TTF_Quit, since closing one needs the library. This TTF_Quit pairs
    // with the TTF_Init in OpenDejaVuSans.
    ~DejaVuSans() override {
        for (auto& [key, font] : _fonts)
            if (font) TTF_CloseFont(font);
        TTF_Quit();
    }

    TTF_Font* FontFor(const text::FontKey& key) {
        auto it = _fonts.find(key);
        if (it != _fonts.end()) return it->second;
        // Size and outline are zeroed, so bold at 12 pixels and bold at 40 share one file lookup.
        const text::FontKey style{0, key.bold, key.italic, 0};
        auto file = _files.find(style);
        if (file == _files.end()) file = _files.emplace(style, FindFace(style)).first;
        const std::string& path = file->second;
        TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), key.pixels);
        if (path.empty()) SDL_Log("fontconfig finds no face of %s for this style", kFamily);
        else if (!font) SDL_Log("The font %s does not open: %s", path.c_str(), TTF_GetError());
        else if (key.outline > 0) TTF_SetFontOutline(font, key.outline);
        // A failure is stored as nullptr too: the next request for the key returns at once,
        // without a new search or log line.
        _fonts[key] = font;
        return font;
    }

    text::FaceMetrics Face(const text::FontKey& key) override {
        TTF_Font* font = FontFor(key);
        if (!font) return {};
        // SDL_ttf gives the descent as a negative number below the baseline; it is turned positive
        // here, so -5 becomes 5.
        return text::FaceMetrics{static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
                                 static_cast<float>(TTF_FontLineSkip(font))};
    }

    std::optional<text::GlyphMetrics> Glyph(const text::FontKey& key, char32_t code) override {
        TTF_Font* font = FontFor(key);
        // A character the font lacks gives nullopt, not the metrics of the font's replacement box.
        if (!font || !TTF_GlyphIsProvided32(font, code)) return std::nullopt;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) != 0) return std::nullopt;
        text::GlyphMetrics m{static_cast<float>(advance), minX, maxX, minY, maxY};
        // Blank characters keep their advance but get an empty ink box.
        if (code == ' ' || code == 0xA0 || code == '\t') m.minX = m.maxX = m.minY = m.maxY = 0;
        return m;
    }

    // The glyph drawn alone, cut to its ink; its ink box places it.
    text::GlyphBitmap Render(const text::FontKey& key, char32_t code) override {
        text::GlyphBitmap bitmap;
        TTF_Font* font = FontFor(key);
        const auto metrics = Glyph(key, code);
        if (!font || !metrics) return bitmap;
        // Drawn in white because only the alpha, the glyph's coverage, is kept.
        SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
        if (!drawn) return bitmap;
        // In ARGB8888 the alpha is the top byte of each 32-bit pixel, which is what alphaAt shifts
        // down.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(drawn);
        if (!surface) return bitmap;
        SDL_LockSurface(surface);
        auto alphaAt = [surface](int x, int y) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
            return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
        };
        // The box starts inside out, so the first inked pixel sets all four sides. With no ink x1
        // stays -1 and the bitmap stays empty. Ink in columns 2 to 6 gives a width of 6 - 2 + 1 =
        // 5.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alphaAt(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        if (x1 >= x0 && y1 >= y0) {
            bitmap.width = x1 - x0 + 1;
            bitmap.height = y1 - y0 + 1;
            bitmap.alpha.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
            for (int y = 0; y < bitmap.height; ++y)
                for (int x = 0; x < bitmap.width; ++x)
                    bitmap.alpha[static_cast<size_t>(y) * bitmap.width + x] = alphaAt(x0 + x, y0 + y);
            // The surface's rows start at the font's top (the outline above
            // it), so the ink's top row sits at ascent minus that row.
            bitmap.top = TTF_FontAscent(font) + key.outline - y0;
            // The outline reaches that many pixels further left than the plain glyph: minX 1 with
            // an outline of 2 gives -1. In the same way an ascent of 20, an outline of 2 and a
            // first inked row of 5 put the top at 17.
            bitmap.left = metrics->minX - key.outline;
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return bitmap;
    }

    float Kerning(const text::FontKey& key, char32_t left, char32_t right) override {
        TTF_Font* font = FontFor(key);
        if (!font) return 0;
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, left, right));
    }

private:
    std::unordered_map<text::FontKey, TTF_Font*, text::FontKeyHash> _fonts;
    std::unordered_map<text::FontKey, std::string, text::FontKeyHash> _files;  // by style alone
};

}  // namespace

std::shared_ptr<text::FontSource> OpenDejaVuSans(std::string* error) {
    if (TTF_Init() != 0) {
        if (error) *error = std::string("no text rendering: ") + TTF_GetError();
        return nullptr;
    }
    // Looked up ahead of opening, so that a missing family and a file that does not open give
    // different errors.
    const std::string regular = FindFace(text::FontKey{});
    if (regular.empty()) {
        if (error)
            *error = std::string("fontconfig finds no font of the family \"") + kFamily +
                     "\" (on Debian: apt-get install fonts-dejavu-core)";
        // No DejaVuSans exists yet to end the library, so it is done by hand; after the next step
        // its destructor does it, on the failing path as well.
        TTF_Quit();
        return nullptr;
    }
    auto fonts = std::make_shared<DejaVuSans>();
    if (!fonts->FontFor(text::FontKey{})) {
        if (error) *error = "the font " + regular + " does not open: " + TTF_GetError();
        return nullptr;
    }
    return fonts;
}

}  // namespace engine::sdl
