#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QF::Utils::Text {

// Pieces of a text for diagnostics. Indices count UTF-16 code units.
class StringFormatter {
public:
    // "[start-end]: '...text...'" for the characters start..end (inclusive,
    // clamped to the text), with "..." where the text goes on; "internal_error"
    // (logged) for an absent source or an empty range.
    static std::string GetSpan(std::optional<std::string_view> source, int unsafeStartIndex, int unsafeEndIndex);
    static std::string GetPartAround(std::optional<std::string_view> source, int centerIndex, int scopeSize) {
        return GetSpan(source, centerIndex - scopeSize, centerIndex + scopeSize);
    }
    static std::string GetPartAtStart(std::optional<std::string_view> source, int length) {
        return GetSpan(source, 0, length);
    }
    // Control characters and backslashes as two-character escapes ("\n", "\\").
    static std::string GetWriteSafeString(std::string_view input);
};

}  // namespace QF::Utils::Text
