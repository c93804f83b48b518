#pragma once

#include <string>
#include <string_view>

namespace engine::text {

// The code point at text[pos], moving pos past it. Malformed or overlong
// sequences and surrogates read as U+FFFD, one byte at a time.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t code);

// A code point that lays out as empty room: a space, a tab, a no-break space or
// a line end.
constexpr bool IsBlank(char32_t code) {
    return code == ' ' || code == '\t' || code == 0xA0 || code == '\n' || code == '\r';
}

}  // namespace engine::text
