/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Length counts with the same decoder
 * that FromUtf8 uses, so the count matches the converted text even for malformed input. Neither
 * direction reports an error; what cannot be decoded or paired becomes the replacement character.
 */
#include "foundation/util/Utf16.h"

namespace QF::Utils {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at `i` and moves past it. Follows the maximal-subpart
// rule: a broken sequence is replaced once and decoding resumes at the first
// byte that cannot continue it.
char32_t Next(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int length;
    char32_t cp;
    // Bounds for the second byte, narrowed after E0, F0 and F4 to refuse overlong forms and values
    // above 10FFFF. ED is not narrowed, so ED A0 80 decodes to the surrogate D800.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        // The offending byte is not consumed: E2 82 41 gives one replacement and then "A".
        if (i >= text.size() || byte(i) < low || byte(i) > high) return Replacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
    std::u16string out;
    // No sequence yields more units than it has bytes, so this reservation suffices.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = Next(text, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves v = F600, whose upper bits 3D and lower ten bits 200 give the pair
            // D83D DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Reverses the split: D83D DE00 gives 10000 + F400 + 200 = 1F600 in hexadecimal. The
            // extra increment then skips the low half.
            Append(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // A lone half that FromUtf8 let through is therefore lost on the way back.
            Append(out, Replacement);
        } else {
            Append(out, unit);
        }
    }
    return out;
}

size_t Utf16::Length(std::string_view text) {
    size_t length = 0;
    for (size_t i = 0; i < text.size();) length += Next(text, i) < 0x10000 ? 1 : 2;
    return length;
}

}  // namespace QF::Utils
