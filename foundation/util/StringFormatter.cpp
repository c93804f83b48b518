#include "foundation/util/StringFormatter.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/logging/Log.h"
#include "foundation/util/Utf16.h"

namespace QF::Utils::Text {

std::string StringFormatter::GetSpan(std::optional<std::string_view> source, int unsafeStartIndex,
                                     int unsafeEndIndex) {
    try {
        if (!source) throw std::invalid_argument("Value cannot be null. (Parameter 'source')");
        const std::u16string units = Utf16::FromUtf8(*source);
        const int length = static_cast<int>(units.size());
        const int start = std::max(unsafeStartIndex, 0);
        const int end = std::min(unsafeEndIndex, length - 1);
        if (end < start - 1 || start > length)
            throw std::out_of_range("Index and length must refer to a location within the string.");
        const std::string text = GetWriteSafeString(
            Utf16::ToUtf8(std::u16string_view(units).substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1))));
        const std::string prefix = unsafeStartIndex > 0 ? "..." : "";
        const std::string suffix = unsafeEndIndex < length - 1 ? "..." : "";
        return "[" + std::to_string(start) + "-" + std::to_string(end) + "]: '" + prefix + text + suffix + "'";
    } catch (...) {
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
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace QF::Utils::Text
