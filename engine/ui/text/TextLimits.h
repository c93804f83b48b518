#pragma once

#include <cstddef>

namespace engine::text {

// Bounds on label text, which arrives from configuration and translation
// tables: whatever lies beyond them is cut or shown as plain text, never
// followed further.
struct TextLimits {
    // UTF-8 bytes of one label's text; the rest is dropped.
    static constexpr size_t kMaxTextBytes = 16 * 1024;
    // Open style tags at once; deeper ones show as plain text.
    static constexpr int kMaxTagDepth = 32;
    // Characters between '<' and '>' of a tag; longer ones are plain text.
    static constexpr size_t kMaxTagLength = 128;
    // Font pixel sizes a label may ask for (tags and auto-size included).
    static constexpr int kMinFontPixels = 4;
    static constexpr int kMaxFontPixels = 256;
    // Lines of one label; the rest is dropped.
    static constexpr int kMaxLines = 1024;
};

}  // namespace engine::text
