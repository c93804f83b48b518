#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QF::Utils::Text {

// Compares two texts and says where they first differ. Lengths and positions
// count UTF-16 code units; case is ignored by invariant upper-casing.
class StringComparator {
public:
    struct Result {
        bool Equal = true;
        std::string Message;  // empty when equal
    };

    // A difference is also written to the engine's plain log.
    static Result Compare(std::optional<std::string_view> expectedValue, std::optional<std::string_view> actualValue,
                          bool ignoreCase);
};

}  // namespace QF::Utils::Text
