/*
 * Derives every metric and bitmap by rounding fixed fractions of the pixel size, with no font data
 * behind them. Render takes its box from Glyph, so the drawn pixels and the laid-out metrics
 * agree.
 */
#include "engine/ui/text/FontSource.h"

#include <cmath>

#include "engine/ui/text/Utf8.h"

namespace engine::text {

FaceMetrics BoxFont::Face(const FontKey& key) {
    const float size = static_cast<float>(key.pixels);
    return FaceMetrics{std::round(size * 0.8f) + key.outline, std::round(size * 0.2f) + key.outline,
                       std::round(size * 1.2f) + 2 * key.outline};
}

std::optional<GlyphMetrics> BoxFont::Glyph(const FontKey& key, char32_t code) {
    const float size = static_cast<float>(key.pixels);
    GlyphMetrics m;
    // At 36 pixels, regular and without outline, the advance is 21.6 rounded to 22 and the margin
    // 2, so the ink box runs from 2 to 20 across and 0 to 25 up.
    m.advance = std::round(size * (key.bold ? 0.7f : 0.6f)) + 2 * key.outline;
    if (IsBlank(code)) return m;
    const int margin = static_cast<int>(std::round(m.advance * 0.1f));
    m.minX = margin - key.outline;
    m.maxX = static_cast<int>(m.advance) - margin - key.outline;
    m.minY = -key.outline;
    m.maxY = static_cast<int>(std::round(size * 0.7f)) + key.outline;
    return m;
}

GlyphBitmap BoxFont::Render(const FontKey& key, char32_t code) {
    // A blank keeps its zero box, which makes an empty bitmap here.
    const auto m = Glyph(key, code);
    GlyphBitmap bitmap;
    bitmap.width = m->maxX - m->minX;
    bitmap.height = m->maxY - m->minY;
    bitmap.left = m->minX;
    bitmap.top = m->maxY;
    bitmap.alpha.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height), 255);
    return bitmap;
}

}  // namespace engine::text
