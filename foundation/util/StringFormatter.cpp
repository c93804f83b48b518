/*
 * Quotes a window of a UTF-8 text for messages, with indices counted in UTF-16 units and the end
 * inclusive. GetSpan clamps the window, maps it to byte offsets, converts just that part, escapes
 * it and adds the range and ellipses. For "hello", 1 to 3 gives "[1-3]: '...ell...'".
 */
#include "foundation/util/StringFormatter.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/logging/Log.h"
#include "foundation/util/Utf16.h"

namespace QF::Utils::Text {

namespace {

// UTF-16 code units of a UTF-8 lead byte's character (none for a continuation byte).
int Utf16Units(unsigned char byte) {
    if ((byte & 0xC0) == 0x80) return 0;
    // Lead bytes from 0xF0 start characters beyond U+FFFF, which take a surrogate pair in UTF-16.
    return byte >= 0xF0 ? 2 : 1;
}

int64_t Utf16Length(std::string_view text) {
    int64_t units = 0;
    for (const char c : text) units += Utf16Units(static_cast<unsigned char>(c));
    return units;
}

// The byte offset at which the character starting `units` UTF-16 units in begins.
size_t Utf8Offset(std::string_view text, int64_t units) {
    size_t at = 0;
    for (; at < text.size(); ++at) {
        const int width = Utf16Units(static_cast<unsigned char>(text[at]));
        if (width == 0) continue;
        // Tested only at a lead byte, so the offset never splits a character. A count ending
        // inside a surrogate pair moves past the whole character.
        if (units <= 0) break;
        units -= width;
    }
    return at;
}

}  // namespace

std::string StringFormatter::GetSpan(std::optional<std::string_view> source, int unsafeStartIndex,
                                     int unsafeEndIndex) {
    try {
        if (!source) throw std::invalid_argument("Value cannot be null. (Parameter 'source')");
        // Only the quoted window is converted: the source may be a whole document.
        const int64_t length = Utf16Length(*source);
        const int start = std::max(unsafeStartIndex, 0);
        const int end = static_cast<int>(std::min<int64_t>(unsafeEndIndex, length - 1));
        // An end just before the start is an empty window and allowed: an empty source from 0
        // gives end -1.
        if (end < start - 1 || start > length)
            throw std::out_of_range("Index and length must refer to a location within the string.");
        const size_t from = Utf8Offset(*source, start);
        // The second offset is counted from the window's start, hence the length end - start + 1
        // rather than end.
        const std::u16string units = Utf16::FromUtf8(source->substr(from, Utf8Offset(source->substr(from), end - start + 1)));
        // The byte window may hold one unit too many when it ends within a surrogate pair; substr
        // cuts it to the exact count.
        const std::string text = GetWriteSafeString(Utf16::ToUtf8(
            std::u16string_view(units).substr(0, static_cast<size_t>(end - start + 1))));
        const std::string prefix = unsafeStartIndex > 0 ? "..." : "";
        const std::string suffix = unsafeEndIndex < length - 1 ? "..." : "";
        return "[" + std::to_string(start) + "-" + std::to_string(end) + "]: '" + prefix + text + suffix + "'";
    } catch (...) {
        // The null and range exceptions thrown above land here too, so the caller gets a marker
        // text in their place.
        Logger::Log::TraceException(std::current_exception(), true);
        return "internal_error";
    }
}

std::string StringFormatter::GetWriteSafeString(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (char c : input) {
        switch (c) {
            case '\0': out += "\\0"; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\v': out += "\\v"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            // The backslash is doubled so that an escaped line break differs from a literal
            // backslash followed by n.
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace QF::Utils::Text
