#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QF::Utils::Text {

// Strips what XML text cannot hold: control characters other than tab, line
// feed and carriage return, and unpaired surrogate halves (met in texts from
// lenient encoders). Each dropped character is logged with its UTF-16 position.
class StringSanitizer {
public:
    static std::optional<std::string> Sanitize(std::optional<std::string_view> unsafeInput, std::string_view context = "");
    static bool IsValidUnescapedXmlChar(char16_t ch) { return ch == u'\t' || ch == u'\n' || ch == u'\r' || ch >= 32; }
};

}  // namespace QF::Utils::Text
