/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 reads one code point at a position
 * below the text's length and moves that position on by at least one byte, so a loop over a text
 * ends even on broken input.
 */
#include "engine/ui/text/Utf8.h"

namespace engine::text {

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) extra = 1, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) extra = 2, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) extra = 3, code = lead & 0x07;
    else {
        ++pos;
        return kReplacement;
    }
    // A two-byte sequence at position 0 needs a length of at least 2.
    if (pos + extra >= text.size()) {  // cut short
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            // Skipping just the lead byte lets a good character right after a broken sequence
            // still be read.
            ++pos;
            return kReplacement;
        }
        // E2 80 A6 builds up as 0x2, 0x80, 0x2026.
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    // The least value for each count of extra bytes: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<size_t>(extra) + 1;
    return code;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace engine::text
