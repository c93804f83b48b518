/*
 * Feeds texts and values straight to the value codecs, with no cache or XML in between. Most cases
 * are rows of a text, a format and the expected result; the codecs return an optional, which the
 * tests dereference. Bad input ends in one of three ways, depending on the codec and the input: a
 * default value such as 0, an empty optional, or an exception. Many rows exist to pin down which.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "config/mapper/BundleTag.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/EnumTypeParser.h"
#include "config/mapper/FloatFormat.h"
#include "config/mapper/RuntimeContext.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeUtils.h"
#include "tests/config/TestRecords.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace QF::Core::ConfigSerializer;
using Dozered::Bundles::BundleTag;
using Dozered::Bundles::BundleTagTypeParser;
using Dozered::Bundles::BundleTagTypeSerializer;

TEST(ValueCodecs, Floats) {
    struct Case {
        const char* text;
        const char* format;
        float expected;
    };
    // Without a usable digit count in the format the value is rounded to two places; "cmplx" and
    // "-1" count as none, while " 3 " is trimmed and gives 3.142. Ties go to the even digit: 0.125
    // becomes 0.12, 0.135 becomes 0.14, and 2.5 with format "0" becomes 2.
    const Case cases[] = {
        {"0.125", "", 0.12f},      {"0.135", "", 0.14f},   {"1.5", "0", 2.0f},     {"2.5", "0", 2.0f},
        {"3.14159", "5", 3.14159f}, {"3.14159", "cmplx", 3.14f}, {"3.14159", "-1", 3.14f}, {"3.14159", " 3 ", 3.142f},
        {"1,234.5", "", 1234.5f},   {"abc", "", 0.0f},     {"1e2", "", 100.0f},    {"(2)", "", -2.0f},
    };
    FloatTypeParser parser;
    for (const Case& c : cases) EXPECT_FLOAT_EQ(*parser.Parse(c.text, c.format), c.expected) << c.text << " " << c.format;
    // NaN is unequal to itself, so a comparison with an expected value would fail.
    EXPECT_TRUE(std::isnan(*parser.Parse("NaN", "")));
    EXPECT_EQ(*parser.Parse("-Infinity", ""), -std::numeric_limits<float>::infinity());
}

TEST(ValueCodecs, AFloatDigitCountAbove15Throws) {
    EXPECT_THROW(FloatTypeParser().Parse("1.5", "16"), std::out_of_range);
    EXPECT_THROW(FloatTypeSerializer().Serialize(1.5f, "16"), std::out_of_range);
    EXPECT_NO_THROW(FloatTypeParser().Parse("1.5", "15"));
}

TEST(ValueCodecs, FloatTexts) {
    struct Case {
        float value;
        const char* format;
        const char* expected;
    };
    // 1e20f isn't exactly 1e20; the text shows the float's real value to 15 significant digits.
    // Trailing zeros are dropped, so 2.0 is written as 2.
    const Case cases[] = {
        {0.1f, "", "0.1"}, {1.5f, "", "1.5"}, {2.0f, "", "2"},        {0.125f, "", "0.12"},
        {0.0f, "", "0"},   {-3.5f, "0", "-4"}, {3.14159f, "5", "3.14159"}, {1e20f, "", "1.00000002004088E+20"},
    };
    for (const Case& c : cases) EXPECT_EQ(*FloatTypeSerializer().Serialize(c.value, c.format), c.expected) << c.value;
}

TEST(ValueCodecs, Integers) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // Malformed or out-of-range text gives 0, not the nearest limit: 2147483648 is one above
    // INT32_MAX. A fraction passes when it is zero, so 5.0 is 5 but 5.5 is 0. The last text is
    // split into two literals because the hex escape would otherwise swallow the digit 3.
    const Case cases[] = {
        {"1,000", 1000}, {"1e3", 1000},  {"(5)", -5},      {"5-", -5},   {" +7 ", 7},       {"5.0", 5},
        {"5.5", 0},      {"0x10", 0},    {"abc", 0},       {"- 5", 0},   {"2147483648", 0}, {"-2147483648", INT32_MIN},
        {"\xC2\xA4" "3", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(*IntTypeParser().Parse(c.text, ""), c.expected) << c.text;
    EXPECT_EQ(*LongTypeParser().Parse("2147483648", ""), 2147483648LL);
    // A negative number doesn't wrap round to the unsigned maximum; it gives 0.
    EXPECT_EQ(*UintTypeParser().Parse("-1", ""), 0u);
    EXPECT_EQ(*UintTypeParser().Parse("4294967295", ""), 4294967295u);
    EXPECT_EQ(*UintTypeParser().Parse("4294967296", ""), 0u);
    EXPECT_EQ(*UlongTypeParser().Parse("18446744073709551615", ""), UINT64_MAX);
    EXPECT_EQ(*IntTypeSerializer().Serialize(-42, ""), "-42");
}

TEST(ValueCodecs, Booleans) {
    for (const char* text : {"true", "True", " TRUE "}) EXPECT_TRUE(*BoolTypeParser().Parse(text, "")) << text;
    // Other texts are false and not an error; "truth" shows that the whole word is compared, not
    // its beginning.
    for (const char* text : {"false", "1", "yes", "truth", ""}) EXPECT_FALSE(*BoolTypeParser().Parse(text, "")) << text;
    EXPECT_EQ(*BoolTypeSerializer().Serialize(false, ""), "false");
}

TEST(ValueCodecs, DateTimes) {
    using QF::Utils::TimeUtils;
    struct Case {
        const char* text;
        DateTime expected;
    };
    // DateTime::min() stands for "no date": the parser returns it for text it can't read, and the
    // serializer answers it with an empty optional, as it does a date in 1899.
    const DateTime earliest = DateTime::min();
    const Case cases[] = {
        {"2019-12-19 20-00", TimeUtils::FromCalendar(2019, 12, 19, 20, 0)},
        {"2019-12-19", TimeUtils::FromCalendar(2019, 12, 19)},
        {"2019-12-19 20:00", earliest},
        {"2019-02-30", earliest},
        {"19-12-19", earliest},
        {" 2019-12-19", earliest},
        {"1576785600", earliest},  // seconds are no date text here
    };
    for (const Case& c : cases) EXPECT_EQ(*DateTimeTypeParser().Parse(c.text, ""), c.expected) << c.text;
    const DateTime evening = TimeUtils::FromCalendar(2019, 12, 19, 20, 5);
    EXPECT_EQ(*DateTimeTypeSerializer().Serialize(evening, ""), "2019-12-19 20-05");
    EXPECT_EQ(*DateTimeTypeSerializer().Serialize(evening, "dd.MM.yy"), "19.12.19");
    EXPECT_FALSE(DateTimeTypeSerializer().Serialize(TimeUtils::FromCalendar(1899, 12, 31), "").has_value());
    EXPECT_FALSE(DateTimeTypeSerializer().Serialize(earliest, "").has_value());
}

TEST(ValueCodecs, Texts) {
    EXPECT_EQ(*StringTypeParser().Parse(" a b ", "x"), " a b ");
    EXPECT_EQ(*StringTypeSerializer().Serialize("c", ""), "c");
    EXPECT_EQ(BundleTagTypeParser().Parse("embedded", "x")->Value, "embedded");
    // Empty text still gives a result: the optional holds a BundleTag that isn't valid and prints
    // as "none".
    EXPECT_FALSE(BundleTagTypeParser().Parse("", "")->IsValid());
    EXPECT_EQ(BundleTagTypeParser().Parse("", "")->ToString(), "none");
    EXPECT_EQ(*BundleTagTypeSerializer().Serialize(BundleTag("kitchen"), "ignored"), "kitchen");
}

TEST(ValueCodecs, TypesByFullName) {
    // Types are found by their registered name, so this comes before the lookup.
    RuntimeContext::Register(TypeRef::Of<configtest::Reward>());
    EXPECT_EQ(*TypeTypeParser().Parse("configtest.Reward", ""), TypeRef::Of<configtest::Reward>());
    EXPECT_FALSE(TypeTypeParser().Parse("configtest.Nothing", "").has_value());
    EXPECT_FALSE(TypeTypeParser().Parse("", "").has_value());
    EXPECT_EQ(*TypeTypeSerializer().Serialize(TypeRef::Of<configtest::Reward>(), ""), "configtest.Reward");
}

TEST(ValueCodecs, GenericEnumCodec) {
    using configtest::Fruit;
    EnumTypeParser<Fruit> parser;
    struct Case {
        const char* text;
        Fruit expected;
    };
    // A number is taken even if no member has it, and names joined by a comma combine into one
    // value, here 3.
    const Case good[] = {{"Plum", Fruit::Plum}, {" Pear ", Fruit::Pear}, {"7", static_cast<Fruit>(7)},
                         {"Pear, Plum", static_cast<Fruit>(3)}, {"", Fruit::Apple}};
    for (const Case& c : good) EXPECT_EQ(*parser.Parse(c.text, ""), c.expected) << c.text;
    // Capturing starts after the good texts, so the four counted lines belong to the four bad
    // ones: wrong case, unknown name, dangling comma, number too large.
    testlog::LogCapture log;
    for (const char* text : {"plum", "Grape", "Pear,", "99999999999"}) EXPECT_EQ(*parser.Parse(text, ""), Fruit::Apple);
    EXPECT_EQ(log.Count("[Exception!]"), 4);
    EXPECT_EQ(*EnumTypeSerializer<Fruit>().Serialize(Fruit::Pear, ""), "Pear");
    EXPECT_EQ(*EnumTypeSerializer<Fruit>().Serialize(static_cast<Fruit>(9), ""), "9");
}

}  // namespace

namespace {

using QF::Utils::TimeDelta;

TEST(ValueCodecs, Durations) {
    struct Case {
        const char* text;
        const char* format;
        int64_t expectedMs;
    };
    // The number is rounded to two places before the unit is applied: 0.0125 min becomes 0.01 min,
    // which is 600 ms, and 1.005 s becomes 1 s. Compact texts such as "1m 30s" need a cmplx format
    // and give zero under sec or ms.
    const Case cases[] = {
        {"90", "", 90'000},          {"90", "sec", 90'000},          {"90", "ms", 90},
        {"90", "min", 5'400'000},    {"90", "hr", 324'000'000},      {"90", "days", 324'000'000},
        {"1.005", "", 1'000},        {"1m 30s", "cmplx", 90'000},    {"1m 30s", "cmplx_s", 90'000},
        {"1m 30s", "sec", 0},        {"1m 30s", "ms", 0},            {"500ms", "cmplx", 0},
        {"0.0125", "min", 600},      {"-2.5", "ms", -2},             {"abc", "cmplx", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeDeltaTypeParser().Parse(c.text, c.format)->MsLong(), c.expectedMs) << c.text << " " << c.format;
    EXPECT_TRUE(TimeDeltaTypeParser().Parse("", "min")->IsZero());
}

TEST(ValueCodecs, DurationsThatAreNoNumberOfUnitsFail) {
    // NaN throws a different type under sec than under ms, and the rows hold the two apart.
    EXPECT_THROW(TimeDeltaTypeParser().Parse("NaN", "sec"), std::invalid_argument);
    EXPECT_THROW(TimeDeltaTypeParser().Parse("Infinity", "min"), std::overflow_error);
    EXPECT_THROW(TimeDeltaTypeParser().Parse("NaN", "ms"), std::overflow_error);
    EXPECT_THROW(TimeDeltaTypeParser().Parse("1e30", "ms"), std::overflow_error);
}

TEST(ValueCodecs, DurationTexts) {
    struct Case {
        int64_t ms;
        const char* format;
        const char* expected;
    };
    // For 90 s, cmplx writes 1m 30s while cmplx_s stays with seconds. 108,000 ms are exactly 0.03
    // h; 1,234 ms lose their last digit to the two decimals.
    const Case cases[] = {
        {90'000, "", "90"},        {90'000, "min", "1.5"},    {108'000, "hr", "0.03"},  {90'000, "ms", "90000"},
        {90'000, "cmplx", "1m 30s"}, {90'000, "cmplx_s", "90s"}, {0, "cmplx", "0s"},       {1'234, "", "1.23"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(*TimeDeltaTypeSerializer().Serialize(TimeDelta::FromMsLong(c.ms), c.format), c.expected) << c.ms;
}

TEST(ValueCodecs, DefaultTextsOfTheWriter) {
    EXPECT_EQ(DefaultFormatText(-1LL), "-1");
    EXPECT_EQ(DefaultFormatText(true), "true");
    EXPECT_EQ(DefaultFormatText(0.1f), "0.1");
    // With a duration format the outcome is that of reading the number's text as a duration and
    // writing it back: "1.5" is 1.5 min, or 90,000 ms, and comes back as 1.5.
    EXPECT_EQ(DefaultFormatText(1.5f, "min"), "1.5");
    EXPECT_EQ(DefaultFormatText(90.0f, "cmplx"), "0s");  // "90" is no compact duration
}

}  // namespace
