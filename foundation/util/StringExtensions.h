#pragma once

#include <string>
#include <string_view>
#include <vector>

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

    // The text with each `from` replaced by `to`, left to right; a replacement is not searched
    // again, and an empty `from` changes nothing.
    static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
        if (from.empty()) return text;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }

    // The pieces between the separators, empty ones included: "a::b" at ':' gives "a", "", "b".
    static std::vector<std::string_view> Split(std::string_view text, char separator) {
        std::vector<std::string_view> pieces;
        for (size_t start = 0;;) {
            const size_t at = text.find(separator, start);
            pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
            if (at == std::string_view::npos) return pieces;
            start = at + 1;
        }
    }
};

}  // namespace QF::Utils::Extensions
