#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QF::Utils {

// Conversion between the UTF-8 texts the program keeps and the UTF-16 code
// units that some rules count (lengths, positions, checksums).
class Utf16 {
public:
    // Malformed UTF-8 becomes U+FFFD per bad sequence. An encoded surrogate
    // (the bytes ED A0..BF xx, as lenient encoders write an unpaired half)
    // becomes that lone code unit, so rules about unpaired halves can see it.
    static std::u16string FromUtf8(std::string_view text);
    // An unpaired surrogate becomes U+FFFD.
    static std::string ToUtf8(std::u16string_view text);
    // The number of UTF-16 code units of a UTF-8 text.
    static size_t Length(std::string_view text);

    static bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
};

}  // namespace QF::Utils
