/*
 * Sanitises a name, judges it by its code points, and only then rebuilds it with tidy spacing. The
 * output is written in both cases, so callers must go by the returned bool.
 */
#include "account/profile/PlayerNameValidator.h"

#include <vector>

#include "engine/ui/text/Utf8.h"
#include "foundation/util/StringSanitizer.h"
#include "foundation/util/UnicodeCategory.h"

namespace Dozered::Account::Profile {

using QF::Utils::UnicodeCategory;

namespace {

std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    size_t pos = 0;
    while (pos < text.size()) points.push_back(engine::text::DecodeUtf8(text, pos));
    return points;
}

}  // namespace

bool PlayerNameValidator::ValidateAndNormalize(const std::string& name, std::string& normalizedName) {
    normalizedName = QF::Utils::Text::StringSanitizer::Sanitize(name).value_or(std::string());
    const auto points = CodePoints(normalizedName);
    int visible = 0;
    bool letterOrDigit = false;
    for (char32_t c : points) {
        if (UnicodeCategory::IsWhiteSpace(c)) continue;
        ++visible;
        letterOrDigit = letterOrDigit || UnicodeCategory::IsLetterOrDigit(c);
    }
    // White space does not count: "a b" fails with two visible characters, and "!!!" fails for
    // want of a letter or digit.
    if (visible < 3 || !letterOrDigit) return false;
    std::string normalized;
    bool pendingSpace = false;
    for (char32_t c : points) {
        if (UnicodeCategory::IsWhiteSpace(c)) {
            // A space is only noted here and written before the next visible character, which
            // drops leading and trailing ones: "  Al   ex " becomes "Al ex".
            pendingSpace = !normalized.empty();
            continue;
        }
        if (pendingSpace) normalized += ' ';
        pendingSpace = false;
        engine::text::AppendUtf8(normalized, c);
    }
    normalizedName = std::move(normalized);
    return true;
}

}  // namespace Dozered::Account::Profile
