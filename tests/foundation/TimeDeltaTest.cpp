/*
 * Exercises a time span type that stores 100-nanosecond ticks but is mostly built from, and read
 * as, milliseconds, together with its text, XML and JSON forms and the calendar helpers. Expected
 * spans mostly come from whole milliseconds, so float rounding stays confined to the calls under
 * test. The cases centre on the edges: rounding direction, overflow, negative values, times before
 * 1970 and unreadable text. Readers are checked both for their verdict and for the value they
 * leave behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "foundation/util/TimeDelta.h"
#include "foundation/util/TimeUtils.h"

namespace {

using DateTime = std::chrono::system_clock::time_point;
using Ticks = QF::Utils::TimeSpan;
using QF::Utils::TimeDelta;
using QF::Utils::TimeSpanToString;
using QF::Utils::TimeUtils;

// Takes an integer, so expected values carry no float error.
TimeDelta Ms(int64_t ms) { return TimeDelta::FromMsLong(ms); }

TEST(TimeDelta, FloatAmountsRoundToWholeMillisecondsAwayFromZero) {
    struct Case {
        float seconds;
        int64_t ms;
    };
    // Half a millisecond is the turning point: 0.0005 s gives 1 and -0.0005 s gives -1, while
    // -2.0004 s is -2000.4 ms and gives -2000.
    const Case cases[] = {{0.0004f, 0}, {0.0005f, 1}, {-0.0005f, -1}, {1.5f, 1500}, {-2.0004f, -2000}};
    for (const Case& c : cases) EXPECT_EQ(TimeDelta::FromSec(c.seconds).MsLong(), c.ms) << c.seconds;

    EXPECT_EQ(TimeDelta::FromMin(1.5f), Ms(90'000));
    EXPECT_EQ(TimeDelta::FromHours(0.5f), Ms(1'800'000));
    // Days, hours, minutes, seconds: 86,400,000 + 7,200,000 + 180,000 + 4,500 ms.
    EXPECT_EQ(TimeDelta::FromValues(1, 2, 3, 4.5f), Ms(93'784'500));
    EXPECT_FLOAT_EQ(TimeDelta::GetTotalSecs(0, 1, 1, 1), 3661.0f);

    TimeDelta t;
    t.SetMinutes(2);
    EXPECT_EQ(t, Ms(120'000));
    // A setter replaces the whole span, not one component, and a getter returns the total in its
    // unit. After two minutes were set, one hour reads as 60 minutes, not 62.
    t.SetHours(1);
    EXPECT_FLOAT_EQ(t.Minutes(), 60.0f);
    t.SetSec(0.25f);
    EXPECT_FLOAT_EQ(t.Sec(), 0.25f);
    t.SetMsLong(-7);
    // One millisecond is 10,000 ticks.
    EXPECT_EQ(t.Span(), Ticks(-70'000));
}

TEST(TimeDelta, NotANumberAndOverlongAmountsAreRefused) {
    try {
        TimeDelta::FromSec(std::numeric_limits<float>::quiet_NaN());
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "TimeSpan does not accept floating point Not-a-Number values.");
    }
    // Too large an amount is a different error from Not-a-Number, and infinity belongs here.
    EXPECT_THROW(TimeDelta::FromSec(1e30f), std::overflow_error);
    EXPECT_THROW(TimeDelta::FromSec(std::numeric_limits<float>::infinity()), std::overflow_error);
    // Sums and differences are checked at the ends of the tick range too, instead of wrapping
    // round.
    EXPECT_THROW(TimeDelta::FromSpan(Ticks::max()) + Ms(1), std::overflow_error);
    EXPECT_THROW(TimeDelta::FromSpan(Ticks::min()) - Ms(1), std::overflow_error);
}

TEST(TimeDelta, SubMillisecondTicksAreKept) {
    // 5,000 ticks are half a millisecond. The millisecond reading is 0, yet the span is not zero,
    // so the complex form is empty rather than the "0s" of a true zero.
    const TimeDelta half = TimeDelta::FromSpan(Ticks(5000));
    EXPECT_EQ(half.MsLong(), 0);
    EXPECT_FALSE(half.IsZero());
    EXPECT_EQ(TimeDelta::ToComplexString(half), "");
    EXPECT_TRUE(TimeDelta::Zero.IsZero());
}

TEST(TimeDelta, ArithmeticAndOrder) {
    EXPECT_EQ(Ms(1500) + Ms(500), Ms(2000));
    EXPECT_EQ(Ms(1500) - Ms(2000), Ms(-500));
    EXPECT_LT(Ms(1), Ms(2));
    EXPECT_EQ(Ms(3).CompareTo(Ms(2)), 1);
    EXPECT_EQ(Ms(2).CompareTo(Ms(2)), 0);
    // Scaling keeps whole milliseconds exact.
    EXPECT_EQ((Ms(123'456'789) * 1.0f).MsLong(), 123'456'789);
    EXPECT_EQ(Ms(1000) * 1.5f, Ms(1500));
    // Scaling cuts toward zero: -499.5 becomes -499, whereas building from float seconds rounds
    // away from zero.
    EXPECT_EQ(Ms(999) * -0.5f, Ms(-499));
    // A Not-a-Number factor gives zero, unlike a Not-a-Number amount, which throws. An infinite
    // factor still throws.
    EXPECT_EQ(Ms(1000) * std::numeric_limits<float>::quiet_NaN(), TimeDelta::Zero);
    EXPECT_THROW(Ms(1000) * std::numeric_limits<float>::infinity(), std::overflow_error);
    EXPECT_THROW(Ms(1'000'000'000'000) * 1e10f, std::overflow_error);
}

TEST(TimeDelta, TextForms) {
    const TimeDelta dayAndMore = TimeDelta::FromValues(1, 2, 3, 4);
    // Without a day field the hours run on: 24 + 2 = 26.
    EXPECT_EQ(dayAndMore.Pretty(), "26:03:04");
    EXPECT_EQ(dayAndMore.PrettyWithDays(), "1:02:03:04");
    EXPECT_EQ(dayAndMore.PrettyAuto(), "1:02:03:04");
    // The day field appears from exactly 24 hours. One millisecond less shows 23:59:59, as the
    // fraction is cut and not rounded up.
    EXPECT_EQ(TimeDelta::FromHours(24).PrettyAuto(), "1:00:00:00");
    EXPECT_EQ((TimeDelta::FromHours(24) - Ms(1)).PrettyAuto(), "23:59:59");
    EXPECT_EQ(Ms(1500).ToString(), "(1500)");

    struct Case {
        int64_t ms;
        const char* complex;
        const char* seconds;
    };
    // The first row is 86,400,000 + 3,600,000 + 60,000 + 1,500 ms. Parts that are zero are left
    // out, and a negative span has an empty complex form while the seconds form keeps its sign.
    const Case cases[] = {
        {90'061'500, "1d 1h 1m 1.5s", "90061.5s"},
        {3'600'000, "1h", "3600s"},
        {500, "0.5s", "0.5s"},
        {1'500, "1.5s", "1.5s"},
        {60'000, "1m", "60s"},
        {59'999, "59.999s", "59.999s"},
        {0, "0s", "0s"},
        {-5'000, "", "-5s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeDelta::ToComplexString(Ms(c.ms)), c.complex) << c.ms;
        EXPECT_EQ(TimeDelta::ToSecondsString(Ms(c.ms)), c.seconds) << c.ms;
    }
}

TEST(TimeDelta, ParsingTheCompactForm) {
    struct Case {
        const char* text;
        bool ok;
        int64_t ms;
    };
    // Parts may come in any order and with or without spaces: "30m 1h" and "1h30m" are both
    // 1,800,000 + 3,600,000 ms.
    const Case cases[] = {
        {"1d 2h 30m 10s", true, 95'410'000},
        {"2h", true, 7'200'000},
        {"30m 1h", true, 5'400'000},
        {"1h30m", true, 5'400'000},
        {"1.5h", true, 5'400'000},
        {"-5m", true, -300'000},
        {"10s", true, 10'000},
        {"abc", true, 0},
        {"h2", false, 0},
        {"", false, 0},
        {"500ms", false, 0},
        {"5 seconds", false, 0},
        {"1e30d", true, 2'592'000'000},
        {"99999999999999999999d", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at 1 ms so that a refused text is seen to set the result to zero, not to leave it
        // alone.
        TimeDelta result = Ms(1);
        EXPECT_EQ(TimeDelta::TryParse(c.text, result), c.ok) << c.text;
        EXPECT_EQ(result, Ms(c.ms)) << c.text;
    }
    TimeDelta back;
    ASSERT_TRUE(TimeDelta::TryParse(TimeDelta::ToComplexString(Ms(90'061'500)), back));
    EXPECT_EQ(back, Ms(90'061'500));
}

TEST(TimeDelta, OwnXmlNode) {
    auto doc = QF::Xml::XmlDocument::Parse(R"(<r><a time="1500"/><b time="x"/><c/><d len="2m"/></r>)");
    auto root = doc.DocumentElement();
    // A value other than zero, so that an unreadable or absent "time" attribute visibly resets it.
    TimeDelta t = Ms(9);
    EXPECT_EQ(t.Load(root.FirstChildElement("a")), Ms(1500));
    EXPECT_EQ(t.Load(root.FirstChildElement("b")), TimeDelta::Zero);
    EXPECT_EQ(t.Load(root.FirstChildElement("c")), TimeDelta::Zero);

    t = Ms(9);
    EXPECT_EQ(t.Load("len", root.FirstChildElement("d")), Ms(120'000));
    // Loading by name differs: an absent attribute keeps the current value, here the two minutes
    // just read.
    EXPECT_EQ(t.Load("missing", root.FirstChildElement("d")), Ms(120'000));

    auto out = root.AppendElement("e");
    // Writes milliseconds to the same attribute that loading without a name reads.
    Ms(2500).Save(out);
    EXPECT_EQ(out.Attribute("time"), "2500");
}

TEST(TimeSpanText, StandardForm) {
    // 12,500,000 ticks are 1.25 s. A fraction is written with seven digits, one per tick decimal,
    // and left out when zero.
    EXPECT_EQ(TimeSpanToString(Ticks(12'500'000)), "00:00:01.2500000");
    EXPECT_EQ(TimeSpanToString(TimeDelta::FromValues(1, 2, 3, 4).Span()), "1.02:03:04");
    EXPECT_EQ(TimeSpanToString(Ticks(-1)), "-00:00:00.0000001");
    EXPECT_EQ(TimeSpanToString(Ticks(0)), "00:00:00");
}

TEST(TimeSpanText, ReadsTheStandardAndShortForms) {
    struct Case {
        const char* text;
        bool ok;
        int64_t ticks;
    };
    // A bare number means days, two fields mean hours and minutes, and the day may be set off by a
    // dot or a colon. Fields must stay in range, so 60 minutes or 24 hours are refused, as is an
    // eighth decimal, which is finer than a tick.
    const Case cases[] = {
        {"00:00:01.2500000", true, 12'500'000},
        {"1.02:03:04", true, 937'840'000'000},
        {"-00:00:00.0000001", true, -1},
        {" 00:01 ", true, 600'000'000},
        {"2", true, 2 * QF::Utils::TicksPerDay},
        {"1:02:03:04.5", true, 937'845'000'000},
        {"00:60:00", false, 0},
        {"24:00:00", false, 0},
        {"1.2.3", false, 0},
        {"00:00:00.12345678", false, 0},
        {"", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        QF::Utils::TimeSpan span;
        EXPECT_EQ(QF::Utils::TryParseTimeSpan(c.text, span), c.ok) << c.text;
        // Compared for refused texts too, so the parser has to write zero when it fails.
        EXPECT_EQ(span.count(), c.ticks) << c.text;
    }
}

TEST(TimeDelta, JsonFormHoldsTheSpanAsText) {
    const nlohmann::json json = Ms(1500);
    EXPECT_EQ(json.dump(), R"({"Span":"00:00:01.5000000"})");
    EXPECT_EQ(json.get<TimeDelta>(), Ms(1500));
    EXPECT_EQ(nlohmann::json::parse(R"({"Span":"1.00:00:00"})").get<TimeDelta>(), TimeDelta::FromHours(24));
    // An absent span reads as zero, but an unreadable one throws, so damaged data does not pass
    // for an empty span.
    EXPECT_EQ(nlohmann::json::parse("{}").get<TimeDelta>(), TimeDelta::Zero);
    EXPECT_THROW(nlohmann::json::parse(R"({"Span":"soon"})").get<TimeDelta>(), std::invalid_argument);
}

TEST(TimeUtils, DayNumbersAndTimestamps) {
    EXPECT_EQ(TimeUtils::GetDateTimeDay(QF::Utils::TimeUtils::FromCalendar(1970, 1, 1, 23, 59, 59)), 0);
    EXPECT_EQ(TimeUtils::GetDateTimeDay(QF::Utils::TimeUtils::FromCalendar(1970, 1, 2)), 1);
    // Late minutes stay in their own day.
    EXPECT_EQ(TimeUtils::GetDateTimeDay(QF::Utils::TimeUtils::FromCalendar(2024, 1, 1, 23, 59, 0)),
              TimeUtils::GetDateTimeDay(QF::Utils::TimeUtils::FromCalendar(2024, 1, 1)));
    EXPECT_EQ(TimeUtils::GetDateTimeDay(QF::Utils::TimeUtils::FromCalendar(2024, 1, 2)) - TimeUtils::GetDateTimeDay(QF::Utils::TimeUtils::FromCalendar(2024, 1, 1)), 1);
    // Days are rounded down: noon before the epoch is day -1, where plain integer division would
    // give 0.
    EXPECT_EQ(TimeUtils::GetDateTimeDay(QF::Utils::TimeUtils::FromCalendar(1969, 12, 31, 12)), -1);

    const DateTime justBefore = QF::Utils::TimeUtils::FromCalendar(1969, 12, 31, 23, 59, 59) + Ticks(5'000'000);
    // Half a second before the epoch also rounds down, to -1 s, while in milliseconds it is
    // exactly -500.
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(justBefore), -1);
    EXPECT_EQ(TimeUtils::ConvertToUnixMsTimestamp(justBefore), -500);
    // The result matches 14:30 UTC, so calendar fields are not read as local time.
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(QF::Utils::TimeUtils::FromCalendar(2024, 3, 5, 14, 30)), 1'709'649'000);
    EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(86'400), QF::Utils::TimeUtils::FromCalendar(1970, 1, 2));
    EXPECT_EQ(TimeUtils::ConvertFromUnixMsTimestamp(1'500), DateTime(Ticks(15'000'000)));
    EXPECT_EQ(TimeUtils::GetOriginTime(), QF::Utils::TimeUtils::FromCalendar(1970, 1, 1));
    // Times outside the clock's range are refused instead of wrapping.
    EXPECT_THROW(TimeUtils::ConvertFromUnixTimestamp(INT64_MAX), std::out_of_range);
    EXPECT_THROW(TimeUtils::FromCalendar(1, 1, 1), std::out_of_range);
    EXPECT_EQ(TimeUtils::FromHoursToMinutes(3), 180);
}

}  // namespace
