/*
 * Checks the conversion of text to numbers, mostly through tables that pair an input with the
 * expected success flag and value. The ParsingExtensions tests cover a broad grammar with
 * parentheses, separators, trailing signs and exponents, along with the limits of each type. The
 * last test calls NumberParsing directly with explicit styles and shows that a narrower style
 * refuses text the extensions accept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/util/NumberParsing.h"
#include "foundation/util/ParsingExtensions.h"

namespace {

using QF::Utils::NumberParsing;
using QF::Utils::NumberStyles;
using QF::Utils::Extensions::ParsingExtensions;

TEST(ParsingExtensions, IntegersAcceptEveryNumberStyle) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Parentheses negate, so " (12) " is -12, but both must be there. An exponent or fraction is
    // fine as long as the result is whole: "150e-1" is 15, while "15E-1" is 1.5 and fails. The
    // escaped bytes and the 5 are separate literals because the compiler would otherwise read the
    // 5 as another hex digit of the escape.
    const Case cases[] = {
        {" (12) ", true, -12},  {"1,000", true, 1000},     {"1,,000", true, 1000},   {",1", false, 0},
        {"+7", true, 7},        {"7-", true, -7},          {"-7+", false, 0},        {"1.0", true, 1},
        {"1.5", false, 0},      {"1e3", true, 1000},       {"15E-1", false, 0},      {"150e-1", true, 15},
        {"\xC2\xA4" "5", true, 5}, {"-\xC2\xA4 5", true, -5}, {"- 5", false, 0},      {"(12", false, 0},
        {"12)", false, 0},      {"", false, 0},            {"  ", false, 0},         {"abc", false, 0},
        {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
        {"0x10", false, 0},     {"\t42\n", true, 42},      {"1 000", false, 0},      {".5", false, 0},
        {"0.0", true, 0},       {"00012", true, 12},       {"1e", false, 0},         {"5.", true, 5},
    };
    for (const auto& c : cases) {
        // Starts at 99 so that the table's 0 proves a failed parse overwrites the output instead
        // of leaving it alone.
        int32_t value = 99;
        EXPECT_EQ(ParsingExtensions::TrySafeParseToInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(ParsingExtensions, LongsAndFloats) {
    int64_t big = 0;
    EXPECT_TRUE(ParsingExtensions::TrySafeParseToLong("9,223,372,036,854,775,807", big));
    EXPECT_EQ(big, INT64_MAX);
    // One above INT64_MAX fails, while the same digits with a minus are exactly INT64_MIN and
    // pass.
    EXPECT_FALSE(ParsingExtensions::TrySafeParseToLong("9223372036854775808", big));
    EXPECT_TRUE(ParsingExtensions::TrySafeParseToLong("-9223372036854775808", big));
    EXPECT_EQ(big, INT64_MIN);

    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5f},          {" (2.25) ", true, -2.25f}, {"1,234.5", true, 1234.5f},
        {"1e-2", true, 0.01f},        {".5", true, 0.5f},         {"0.1", true, 0.1f},
        {"3.4028235e38", true, 3.4028235e38f}, {"1e-50", true, 0.0f}, {"x", false, 0.0f},
        {"1.2.3", false, 0.0f},       {"", false, 0.0f},
    };
    for (const auto& c : cases) {
        float value = 99;
        EXPECT_EQ(ParsingExtensions::TrySafeParseToFloat(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float value = 0;
    // Too large a float isn't a failure as it is for integers: 1e40 is beyond the float range and
    // gives infinity with success, just as 1e-50 above gives 0.
    EXPECT_TRUE(ParsingExtensions::TrySafeParseToFloat("1e40", value));
    EXPECT_TRUE(std::isinf(value));
    EXPECT_TRUE(ParsingExtensions::TrySafeParseToFloat(" -infinity ", value));
    EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(ParsingExtensions::TrySafeParseToFloat("NaN", value));
    EXPECT_TRUE(std::isnan(value));
}

TEST(NumberParsing, StylesLimitTheGrammar) {
    int32_t value = 0;
    // The Integer style takes surrounding blanks and a leading sign but no separators or
    // parentheses; None refuses even a leading blank.
    EXPECT_TRUE(NumberParsing::TryParseInt32(" -12 ", NumberStyles::Integer, value));
    EXPECT_EQ(value, -12);
    EXPECT_FALSE(NumberParsing::TryParseInt32("1,000", NumberStyles::Integer, value));
    EXPECT_FALSE(NumberParsing::TryParseInt32("(1)", NumberStyles::Integer, value));
    EXPECT_FALSE(NumberParsing::TryParseInt32(" 1", NumberStyles::None, value));
    double real = 0;
    EXPECT_TRUE(NumberParsing::TryParseDouble("0.30000000000000004", NumberStyles::Float, real));
    // Exact equality is meant: 0.1 + 0.2 is the double nearest to this text, so an error in the
    // last bit would show.
    EXPECT_EQ(real, 0.1 + 0.2);
    uint64_t unsignedValue = 0;
    EXPECT_TRUE(NumberParsing::TryParseUInt64("18446744073709551615", NumberStyles::Integer, unsignedValue));
    EXPECT_EQ(unsignedValue, UINT64_MAX);
    EXPECT_FALSE(NumberParsing::TryParseUInt64("-1", NumberStyles::Integer, unsignedValue));
}

}  // namespace
