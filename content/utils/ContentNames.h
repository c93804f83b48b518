#pragma once

#include <string>
#include <string_view>

namespace Dozered::Bundles {

// Texts of content names: invariant lower case, and the check that keeps a name
// that came with downloaded data from leaving its folder.
class ContentNames {
public:
    // ASCII letters lowered; every other byte unchanged, whatever the C++ locale.
    static std::string ToLowerInvariant(std::string_view text) {
        std::string lower(text);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return lower;
    }

    // Not empty and only [A-Za-z0-9_-]: no separator, no "..", no drive or scheme.
    static bool IsSafeName(std::string_view name) {
        if (name.empty()) return false;
        for (char c : name) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '-';
            if (!ok) return false;
        }
        return true;
    }
};

}  // namespace Dozered::Bundles
