#pragma once

#include <string>
#include <string_view>

namespace QF::Utils::Extensions {

class StringExtensions {
public:
    // The text with every ' and " removed.
    static std::string StripQuotes(std::string_view text) {
        std::string result;
        result.reserve(text.size());
        for (char c : text)
            if (c != '\'' && c != '"') result += c;
        return result;
    }
};

}  // namespace QF::Utils::Extensions
