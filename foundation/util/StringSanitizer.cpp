/*
 * Filters a UTF-8 text unit by unit in UTF-16 and encodes what is kept back to UTF-8. Each unit
 * meets three tests in turn (control character, high surrogate without a tail, low surrogate
 * without a head); the first that applies logs and drops it, so a unit is reported at most once.
 * An absent input stays absent, with nothing logged.
 */
#include "foundation/util/StringSanitizer.h"

#include "foundation/logging/Log.h"
#include "foundation/util/Utf16.h"

namespace QF::Utils::Text {

using Logger::Log;
using Logger::LogTag;

std::optional<std::string> StringSanitizer::Sanitize(std::optional<std::string_view> unsafeInput,
                                                     std::string_view context) {
    if (!unsafeInput) return std::nullopt;
    try {
        const std::u16string units = Utf16::FromUtf8(*unsafeInput);
        std::u16string kept;
        kept.reserve(units.size());
        for (size_t i = 0; i < units.size(); ++i) {
            // Neighbours are looked up in units, not in kept: in D83D 0001 DE00 all three go,
            // since dropping the control character does not join the two halves.
            const char16_t c = units[i];
            const unsigned codePoint = c;
            if (!IsValidUnescapedXmlChar(c)) {
                Log::TraceErrorFormat(LogTag::Utils, "Invalid char with code point {0:X} at pos {1} found ({2}).",
                                      codePoint, i, context);
            } else if (Utf16::IsHighSurrogate(c) && (i + 1 >= units.size() || !Utf16::IsLowSurrogate(units[i + 1]))) {
                Log::TraceErrorFormat(LogTag::Utils,
                                      "Invalid char with code point {0:X} at pos {1} found: missing surrogate tail ({2})!",
                                      codePoint, i, context);
            } else if (Utf16::IsLowSurrogate(c) && (i == 0 || !Utf16::IsHighSurrogate(units[i - 1]))) {
                Log::TraceErrorFormat(LogTag::Utils,
                                      "Invalid char with code point {0:X} at pos {1} found: missing surrogate head ({2})!",
                                      codePoint, i, context);
            } else {
                kept += c;
            }
        }
        return Utf16::ToUtf8(kept);
    } catch (...) {
        // After any exception the caller gets the input back as it came, unfiltered.
        Log::TraceException(std::current_exception(), true);
        return std::string(*unsafeInput);
    }
}

}  // namespace QF::Utils::Text
