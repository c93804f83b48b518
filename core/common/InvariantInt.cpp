/*
 * Parses 32-bit integers from trimmed text with std::from_chars, which ignores the locale.
 */
#include "core/common/InvariantInt.h"

#include <charconv>

namespace Dozered::Common {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int32_t> TryParseInvariantInt32(std::string_view text) {
    text = TrimWhiteSpace(text);
    // from_chars takes a minus but no plus, so the plus is removed here; "+-5" is refused, or it
    // would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops early and 2147483648 overflows; both give none, as does empty text.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Dozered::Common
