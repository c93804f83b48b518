/*
 * Compares composite formatting of numbers, enums, strings and dates with the output of .NET's
 * invariant culture, then checks that malformed or unsuitable formats throw FormatException.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/util/CompositeFormat.h"
#include "foundation/util/DateTime.h"

namespace {

using QF::Utils::DateTime;
using QF::Utils::Format;
using QF::Utils::FormatException;

enum class Fruit { Apple = 1, Pear = 2 };
// Supplies the names that Format prints for Fruit. A value outside the table, such as 9, prints as
// its number.
constexpr auto DescribeEnum(Fruit) {
    return QF::Utils::Enums::EnumDescription<Fruit, 2>{"Fruit", {{{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}}}};
}

TEST(CompositeFormat, FormatsLikeTheInvariantCulture) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // Exact ties round away from zero: 0.25 gives 0.3 and 2.5 gives 3. 2.675 gives 2.67 because
    // the nearest double lies just below it, and -0.001 rounds to zero and loses its sign. Hex
    // width follows the argument's type, so -1 has eight digits as int and sixteen as int64_t.
    // Alignment counts characters, not bytes: the two-byte letter gets two spaces to fill a width
    // of 3.
    const Case cases[] = {
        {Format("a {0} b", 1), "a 1 b"},
        {Format("x={0}", 0.1f), "x=0.1"},
        {Format("{0}", 1.0 / 3), "0.3333333333333333"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", std::numeric_limits<double>::infinity()), "Infinity"},
        {Format("{0:D2}:{1:D2}:{2:D2}", 5, 7, 123), "05:07:123"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:D1}", 0), "0"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:X}", int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {Format("{0:X}", uint16_t{0xD800}), "D800"},
        {Format("{0:F2}", 3.14159), "3.14"},
        {Format("{0:F1}", 0.25), "0.3"},
        {Format("{0:F2}", 2.675), "2.67"},
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F2}", -0.001), "0.00"},
        {Format("{0:F2}", 7), "7.00"},
        {Format("{0:N2}", 1234567), "1,234,567.00"},
        {Format("{0:N0}", -1234.5), "-1,235"},
        {Format("{0:P1}", 0.1234), "12.3 %"},
        {Format("{0:0.#}", 2.25), "2.3"},
        {Format("{0:0.#}", 2.0), "2"},
        {Format("{0:0.00}", 0.5f), "0.50"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:00}", 7), "07"},
        {Format("{0:#.##}", 0.5), ".5"},
        {Format("{0:0.#;(0.#)}", -1.5), "(1.5)"},
        {Format("{0,4}|{0,-4}|", "ab"), "  ab|ab  |"},
        {Format("{0,3}", "\xC3\xA9"), "  \xC3\xA9"},
        {Format("{0 , -3 }|", 1), "1  |"},
        {Format("{{1}} {0}", true), "{1} True"},
        {Format("{0}", nullptr), ""},
        {Format("{0} {1}", Fruit::Pear, static_cast<Fruit>(9)), "Pear 9"},
        {Format("{0:D}", Fruit::Pear), "2"},
        {Format("{0}", 'c'), "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(CompositeFormat, DatesUseInvariantForms) {
    const DateTime date{2024, 3, 9, 14, 5, 7, 45};
    EXPECT_EQ(Format("{0}", date), "03/09/2024 14:05:07");
    EXPECT_EQ(Format("Refreshed at {0:HH:mm:ss}", date), "Refreshed at 14:05:07");
    // A single letter is a standard format, so "T" means the whole time; the quoted T in the next
    // pattern is literal text. There, 45 milliseconds fill three digits as 045.
    EXPECT_EQ(date.ToString("T"), "14:05:07");
    EXPECT_EQ(date.ToString("yyyy-MM-dd'T'HH:mm:ss.fff"), "2024-03-09T14:05:07.045");
    EXPECT_EQ(date.ToString("ddd d MMM h tt"), "Sat 9 Mar 2 PM");
    EXPECT_EQ(date.ToString("s"), "2024-03-09T14:05:07");
    EXPECT_THROW(date.ToString("Q"), FormatException);
}

TEST(CompositeFormat, MismatchedFormatsRaise) {
    // "{1}" is well formed but asks for a second argument that is not passed; the others break the
    // syntax itself.
    for (const char* format : {"{1}", "{0", "}", "{ 0}", "{0,}", "{0,x}", "{a}", "{0:F2", "{}"})
        EXPECT_THROW(Format(format, 1), FormatException) << format;
    EXPECT_THROW(Format("{0:Q}", 1), FormatException);
    // Hex applies to integers only, so a double is refused.
    EXPECT_THROW(Format("{0:X}", 1.5), FormatException);
}

}  // namespace
