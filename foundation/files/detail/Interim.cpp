/*
 * Gives exceptions a readable text, converts between UTF-8 and UTF-16, cuts escaped excerpts out
 * of texts and parses leniently written numbers. An excerpt is measured in UTF-16 units, so
 * GetSpan converts its UTF-8 input, cuts and escapes the units and converts back. The number
 * parsers share Normalise, which brings the text into the strict form that std::from_chars reads;
 * they report failure by returning false with the result set to 0. No state is kept between calls.
 */
#include "foundation/files/detail/Interim.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/logging/Log.h"

namespace QF::Utils::Interim {

InvalidArgumentException::InvalidArgumentException(const std::string& argumentName, const std::string& reason,
                                                   const std::string& context)
    : WrapperException(context.empty() ? "Argument '" + argumentName + "' is " + reason + "."
                                       : "Argument '" + argumentName + "' is " + reason + " for '" + context + "'.") {}

std::string ExceptionText(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        // An exception_ptr can't be inspected directly, so it is rethrown and caught by type; what
        // is not a std::exception has no message to offer and gets a fixed text.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, four bytes give two, and a bad byte
    // gives one.
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
    while (i < n) {
        const unsigned char b0 = byte(i);
        // These defaults cover every malformed case: one bad byte becomes U+FFFD and the scan
        // moves on by one, so decoding resumes at the next byte.
        char32_t cp = 0xFFFD;
        size_t length = 1;
        // Also checks the bound, so a sequence cut off at the end of the text counts as malformed
        // and is not read past.
        auto continuation = [&](size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF && continuation(i + 1)) {
            cp = ((b0 & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
            const char32_t c = ((b0 & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
            // Refuses overlong forms and encoded surrogates. ED A0 80 would give 0xD800; it
            // becomes three U+FFFD instead, one for each byte.
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                cp = c;
                length = 3;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)) {
            const char32_t c = ((b0 & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) | ((byte(i + 2) & 0x3Fu) << 6) |
                               (byte(i + 3) & 0x3Fu);
            if (c >= 0x10000 && c <= 0x10FFFF) {
                cp = c;
                length = 4;
            }
        }
        if (cp >= 0x10000) {
            // Beyond 16 bits a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, whose
            // upper ten bits give 0xD83D and lower ten 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // Reverses the split: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i skips the low half, which would otherwise count as a lone surrogate.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string StringFormatter::GetWriteSafeString(std::u16string_view input) {
    std::u16string out;
    out.reserve(input.size());
    for (char16_t c : input) {
        const char* escape = nullptr;
        switch (c) {
            case 0: escape = "\\0"; break;
            case 7: escape = "\\a"; break;
            case 8: escape = "\\b"; break;
            case 9: escape = "\\t"; break;
            case 10: escape = "\\n"; break;
            case 11: escape = "\\v"; break;
            case 12: escape = "\\f"; break;
            case 13: escape = "\\r"; break;
            // The backslash is escaped too, so that a real line break and the two characters \n in
            // the input stay distinguishable.
            case u'\\': escape = "\\\\"; break;
            default: break;
        }
        if (escape) {
            out.push_back(static_cast<char16_t>(escape[0]));
            out.push_back(static_cast<char16_t>(escape[1]));
        } else {
            out.push_back(c);
        }
    }
    return FromUtf16(out);
}

std::string StringFormatter::GetSpan(std::string_view source, int64_t unsafeStartIndex, int64_t unsafeEndIndex) {
    // The indices count UTF-16 units, not bytes. A cut through a surrogate pair leaves half of it,
    // which FromUtf16 turns into U+FFFD.
    const std::u16string units = ToUtf16(source);
    const int64_t length = static_cast<int64_t>(units.size());
    const int64_t start = std::max<int64_t>(unsafeStartIndex, 0);
    // The end is inclusive, hence length - 1. For an empty text with range 0 to 50 this is -1,
    // giving a length of 0, which the check below lets through.
    const int64_t end = std::min<int64_t>(unsafeEndIndex, length - 1);
    if (end - start + 1 < 0 || start > length) {
        Logger::Log::TraceException(std::out_of_range("StringFormatter.GetSpan: range [" + std::to_string(start) + "-" +
                                                      std::to_string(end) + "] outside the text"),
                                    true);
        return "internal_error";
    }
    const std::u16string_view part = std::u16string_view(units).substr(static_cast<size_t>(start),
                                                                        static_cast<size_t>(end - start + 1));
    // The dots show where text was left out, judged by the requested indices. "abcdefghij" with 3
    // and 5 gives "[3-5]: '...def...'".
    return "[" + std::to_string(start) + "-" + std::to_string(end) + "]: '" + (unsafeStartIndex > 0 ? "..." : "") +
           GetWriteSafeString(part) + (unsafeEndIndex < length - 1 ? "..." : "") + "'";
}

namespace {

// The invariant number grammar with every style allowed; the digits without separators go to `mantissa`.
bool Normalise(std::string_view text, std::string& number) {
    size_t b = 0;
    size_t e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    bool negative = false;
    bool signSeen = false;
    // Parentheses mean a negative number: "(1,234.50)" comes out as "-1234.50". They count as a
    // sign, so "(-5)" is refused.
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        signSeen = true;
        t = t.substr(1, t.size() - 2);
    }
    constexpr std::string_view currency = "\xC2\xA4";  // the invariant currency sign
    if (t.substr(0, currency.size()) == currency) t.remove_prefix(currency.size());
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        if (signSeen) return false;
        negative = t.front() == '-';
        signSeen = true;
        t.remove_prefix(1);
    }
    if (t.substr(0, currency.size()) == currency) t.remove_prefix(currency.size());
    if (!t.empty() && (t.back() == '+' || t.back() == '-')) {
        if (signSeen) return false;
        negative = t.back() == '-';
        t.remove_suffix(1);
    }
    if (t.size() >= currency.size() && t.substr(t.size() - currency.size()) == currency)
        t.remove_suffix(currency.size());
    std::string digits;
    bool anyDigit = false;
    bool point = false;
    size_t i = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            anyDigit = true;
        } else if (c == ',' && !point && anyDigit) {
            // Commas are dropped without looking at group sizes, so "1,2,3" gives "123"; before
            // the first digit or after the point a comma makes the text invalid.
            continue;
        } else if (c == '.' && !point) {
            point = true;
            digits.push_back('.');
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    if (i < t.size()) {
        // What follows the digits must be a complete exponent: "1e5" passes, "1e" and "12px" fail.
        if (t[i] != 'e' && t[i] != 'E') return false;
        std::string exponent = "e";
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponent.push_back(t[i++]);
        const size_t first = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') exponent.push_back(t[i++]);
        if (i == first || i != t.size()) return false;
        digits += exponent;
    }
    // A plus is left out because std::from_chars accepts no leading one.
    number = (negative ? "-" : "") + digits;
    return true;
}

}  // namespace

bool ParsingExtensions::TrySafeParseToLong(std::string_view text, int64_t& result) {
    result = 0;
    std::string number;
    if (!Normalise(text, number)) return false;
    // Integers accept a decimal point or exponent only when the value stays whole.
    const size_t cut = number.find_first_of(".e");
    const std::string whole = number.substr(0, cut);
    if (cut != std::string::npos) {
        // "1e3" gives 1000 and "12.0" gives 12, while "12.5" fails the floor test below.
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error != std::errc() || end != number.data() + number.size()) return false;
        // 2^63 is the first double outside the range.
        if (value != std::floor(value) || value < -9223372036854775808.0 || value >= 9223372036854775808.0)
            return false;
        result = static_cast<int64_t>(value);
        return true;
    }
    // Numbers without point or exponent skip the double, so large ones such as 9223372036854775807
    // keep every digit; a larger value makes from_chars report an error.
    int64_t value = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    if (error != std::errc() || end != whole.data() + whole.size()) return false;
    result = value;
    return true;
}

bool ParsingExtensions::TrySafeParseToInt(std::string_view text, int32_t& result) {
    result = 0;
    int64_t wide = 0;
    if (!TrySafeParseToLong(text, wide)) return false;
    // "3000000000" fits the wide type but fails here, and result stays 0.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return false;
    result = static_cast<int32_t>(wide);
    return true;
}

bool ParsingExtensions::TrySafeParseToFloat(std::string_view text, float& result) {
    result = 0;
    std::string number;
    if (!Normalise(text, number)) return false;
    float value = 0;
    // Words such as "inf" or "nan" never get here, as Normalise demands a digit; "1e39" is too
    // large for a float and fails.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return false;
    result = value;
    return true;
}

}  // namespace QF::Utils::Interim
