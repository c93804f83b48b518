#pragma once

#include <cstddef>
#include <string_view>

namespace Dozered::Core::Config {

// Calls `each` for every part of the text between separators, empty parts included.
template <typename F>
void ForEachPart(std::string_view text, char separator, F&& each) {
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        each(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return;
        start = at + 1;
    }
}

}  // namespace Dozered::Core::Config
