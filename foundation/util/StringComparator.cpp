/*
 * Compares two optional UTF-8 texts in stages: null against null, then length, then unit by unit,
 * stopping at the first difference. Both are converted to UTF-16 first, so lengths and positions
 * are in code units. Each mismatch goes through NotEqual, which logs the message and returns it.
 */
#include "foundation/util/StringComparator.h"

#include "foundation/logging/EngineConsole.h"
#include "foundation/util/StringFormatter.h"
#include "foundation/util/Utf16.h"

namespace QF::Utils::Text {
namespace {

// Invariant upper case of one code unit for the scripts the game's texts use
// (Latin, Greek, Cyrillic); other units are their own upper case.
char16_t UpperInvariant(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c < 0x80) return c;
    // These blocks keep capitals 0x20 below the small letters, as 0xE9 to 0xC9. The division sign
    // 0xF7 is no letter, and final sigma 0x3C2 has no capital at that distance, so both stay as
    // they are.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return static_cast<char16_t>(c - 0x20);
    // The capital of this letter lies outside Latin-1, so no fixed offset reaches it.
    if (c == 0xFF) return 0x178;
    // This Cyrillic row sits 0x50 above its capitals: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs upper/lower as even/odd, shifted by one from 0x139 to 0x148 and 0x179 to 0x17E.
        const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // 0x101 is odd and becomes 0x100; 0x13A, in a shifted stretch, is even and becomes 0x139.
        const bool lower = shifted ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? static_cast<char16_t>(c - 1) : c;
    }
    return c;
}

std::string UnitText(char16_t unit) { return Utf16::ToUtf8(std::u16string_view(&unit, 1)); }

Text::StringComparator::Result NotEqual(std::string message) {
    Logger::EngineConsole::Log(message);
    return {false, std::move(message)};
}

}  // namespace

StringComparator::Result StringComparator::Compare(std::optional<std::string_view> expectedValue,
                                                   std::optional<std::string_view> actualValue, bool ignoreCase) {
    if (!expectedValue || !actualValue) {
        // Two nulls are equal, but null and an empty text are not.
        if (!expectedValue && !actualValue) return {};
        return NotEqual(std::string("expected value is ") + (expectedValue ? "not null" : "null") +
                        ", but actual value is " + (actualValue ? "not null" : "null"));
    }
    const std::u16string expected = Utf16::FromUtf8(*expectedValue);
    const std::u16string actual = Utf16::FromUtf8(*actualValue);
    // Equal sizes also keep actual[p] in range in the loop below.
    if (expected.size() != actual.size())
        return NotEqual("expected value length is " + std::to_string(expected.size()) + ", but actual length is " +
                        std::to_string(actual.size()));
    for (size_t p = 0; p < expected.size(); ++p) {
        // With ignoreCase the message quotes the upper-cased units, while the excerpts around them
        // show the original text.
        const char16_t e = ignoreCase ? UpperInvariant(expected[p]) : expected[p];
        const char16_t a = ignoreCase ? UpperInvariant(actual[p]) : actual[p];
        if (e == a) continue;
        const int position = static_cast<int>(p);
        return NotEqual("at position " + std::to_string(p) + " expected char is '" + UnitText(e) + "', but got '" +
                        UnitText(a) + "' (expected " + StringFormatter::GetPartAround(*expectedValue, position, 50) +
                        ", actual " + StringFormatter::GetPartAround(*actualValue, position, 50) + ")");
    }
    return {};
}

}  // namespace QF::Utils::Text
