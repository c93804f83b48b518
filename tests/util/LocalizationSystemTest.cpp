/*
 * These tests cover the language helpers, the translation lookup and the duration texts without a
 * game state. Most lookup tests use Recorded, a private LocalizationSystem whose log and error
 * callbacks write into vectors, so both the results and the exact messages can be compared. The
 * device tests need the engine fixture because an Unknown language is resolved through the device.
 * The duration tests fill the process-wide LocalizationSystem instance instead, since the time
 * helpers take no system as a parameter, and they recreate it before and after each test.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"
#include "util/localization/LocaleUtils.h"
#include "util/localization/LocalizationSystem.h"
#include "util/localization/TimeDeltaExtensions.h"

namespace {

using QF::Localization::GameLanguage;
using QF::Localization::LocalizationSystem;
using QF::Localization::LocalizationSystemExternalDependencies;
using QF::Localization::Utils::LocaleUtils;
using QF::Localization::Utils::TimeDeltaExtensions;
using QF::Localization::Utils::TimePrecision;
using QF::Utils::TimeDelta;
using QF::Utils::Logger::LogType;

using Table = LocalizationSystem::Translations;

// Wraps a table as the shared, read-only pointer that UpdateLocaleTranslations takes. Make({}) is
// an empty table and not a null pointer; the two cases are tested separately.
std::shared_ptr<const Table> Make(Table table) { return std::make_shared<const Table>(std::move(table)); }

// A system of its own that keeps its messages as "Warning: text" lines.
struct Recorded {
    LocalizationSystem system;
    std::vector<std::string> lines;
    std::vector<std::string> reported;

    // Without a `swap` the id override is an empty function and ids are used as given. The
    // callbacks capture `this`, so a Recorded object has to stay where it was built and must not
    // be copied or moved.
    explicit Recorded(LocalizationSystemExternalDependencies::IdOverride swap = {}) {
        system.Initialize(LocalizationSystemExternalDependencies(
            [this](LogType type, std::string_view message) {
                lines.push_back(std::string(QF::Utils::Logger::LogTypeName(type)) + ": " + std::string(message));
            },
            [this](std::exception_ptr error) {
                try {
                    // Rethrowing is how the type behind an exception_ptr is recovered. Only the
                    // translations update exception is caught and recorded; another type would
                    // leave the callback.
                    std::rethrow_exception(error);
                } catch (const QF::Localization::Exceptions::LocalizationTranslationsUpdateException& e) {
                    reported.push_back(e.what());
                }
            },
            std::move(swap)));
    }
};

TEST(LocaleUtilsTest, FixLanguageKeepsTheSupportedOnes) {
    // Of the Chinese variants, Simplified maps to Chinese while Traditional falls back to English,
    // as do the other unsupported languages and Unknown.
    struct Case {
        GameLanguage given, fixed;
    } cases[] = {
        {GameLanguage::ChineseSimplified, GameLanguage::Chinese}, {GameLanguage::Arabic, GameLanguage::English},
        {GameLanguage::Unknown, GameLanguage::English},          {GameLanguage::Thai, GameLanguage::English},
        {GameLanguage::ChineseTraditional, GameLanguage::English}, {GameLanguage::Vietnamese, GameLanguage::Vietnamese},
        {GameLanguage::German, GameLanguage::German},
    };
    for (const Case& c : cases) EXPECT_EQ(LocaleUtils::FixLanguage(c.given), c.fixed) << static_cast<int>(c.given);
    // Each supported language has to map to itself, otherwise a choice offered by the list would
    // be stored as something else.
    for (const auto& [language, code] : LocaleUtils::SupportedLanguages)
        EXPECT_EQ(LocaleUtils::FixLanguage(language), language) << code;
}

TEST(LocaleUtilsTest, TheTwentyFiveLanguagesInTheirOrderWithTheirCodes) {
    std::string codes;
    // Joining the codes checks the count, the order and the spelling in one comparison. Each code
    // is followed by a space, hence the one at the end of the expected text.
    for (const auto& [language, code] : LocaleUtils::SupportedLanguages) codes += std::string(code) + " ";
    EXPECT_EQ(codes, "en de fr cn br es jp ko ru it sr gr ua cs da nl fin hu no pl ro sv tr bg vi ");
    EXPECT_EQ(LocaleUtils::SupportedLanguages[4].first, GameLanguage::Portuguese);
    EXPECT_EQ(LocaleUtils::SupportedLanguages[24].first, GameLanguage::Vietnamese);
    EXPECT_EQ(LocaleUtils::SupportedCode(GameLanguage::Finnish), "fin");
    // A language outside the list has no code at all; the lookup does not fall back to English.
    EXPECT_EQ(LocaleUtils::SupportedCode(GameLanguage::Hindi), std::nullopt);
}

TEST(LocaleUtilsTest, RomanNumeralsFromZeroTo3999) {
    // 1994 is written as M, CM, XC and IV, so the subtractive pairs are covered. Zero is in range
    // and gives an empty text, while 4000 and -1 are out of range and give no value.
    struct Case {
        int number;
        std::optional<std::string> roman;
    } cases[] = {{1994, "MCMXCIV"}, {4, "IV"}, {0, ""}, {3999, "MMMCMXCIX"}, {4000, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(LocaleUtils::ConvertToRoman(c.number), c.roman) << c.number;
}

TEST(LocaleUtilsTest, ArgumentsBecomeTheirInvariantTexts) {
    // An empty argument list gives no value, not an empty list.
    EXPECT_EQ(LocaleUtils::ParseLocalizationArguments({}), std::nullopt);
    // The float keeps a decimal point and the boolean becomes "True" with a capital. A null
    // argument keeps its place as an empty optional, so the positions of the others don't shift.
    const auto texts = LocaleUtils::ParseLocalizationArguments({5, "five", 1.5f, true, nullptr});
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, (QF::Localization::Utils::LocalizationArguments{"5", "five", "1.5", "True", std::nullopt}));
}

TEST(LocalizationSystemTest, AMissingOrEmptyTextIsThreeDashesWithAWarning) {
    Recorded r;
    // One id has a text, one is present with an empty text, and "gone" is absent. The last two are
    // treated alike.
    r.system.UpdateLocaleTranslations(Make({{"play", "Play"}, {"empty", ""}}));
    EXPECT_EQ(r.system.Translate("play"), "Play");
    EXPECT_EQ(r.system.Translate("empty"), "---");
    EXPECT_EQ(r.system.Translate("gone"), "---");
    EXPECT_EQ(r.system.Translate(""), "---");
    // The first line comes from installing the table. The successful "play" adds none, and an
    // empty id gets a message of its own because there is no name to print.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"Log: LocalizationSystem.UpdateTranslation", "Warning: Can't translate empty",
                                                 "Warning: Can't translate gone",
                                                 "Warning: LocalizationSystem.Translate: stringId is null or empty"}));
    EXPECT_TRUE(r.system.CanTranslate("play"));
    for (const char* id : {"empty", "gone", ""}) EXPECT_FALSE(r.system.CanTranslate(id)) << id;
}

// The swap applies to translation only; whether an id can be translated is asked of the id itself.
TEST(LocalizationSystemTest, AnOverriddenIdTranslatesTheTargetWhileCanTranslateLooksAtTheSource) {
    // A and C are both replaced by B, and other ids pass unchanged. A also has a text of its own,
    // C has none.
    Recorded r([](const std::string& id) { return id == "A" || id == "C" ? std::string("B") : id; });
    r.system.UpdateLocaleTranslations(Make({{"A", "text of A"}, {"B", "text of B"}}));
    EXPECT_EQ(r.system.Translate("A"), "text of B");
    EXPECT_EQ(r.system.Translate("C"), "text of B");
    EXPECT_TRUE(r.system.CanTranslate("A"));
    // C has no entry in the table, so it counts as not translatable, although Translate("C") has
    // just returned the text of B.
    EXPECT_FALSE(r.system.CanTranslate("C"));
    // Both ids are swapped for B when translated, so the target's text comes back and not the text
    // of A.
    EXPECT_EQ(r.system.TranslateWithFallback({"C", "A"}), "text of B");
}

TEST(LocalizationSystemTest, FallbackTakesTheFirstTranslatableIdElseTheLast) {
    Recorded r;
    r.system.UpdateLocaleTranslations(Make({{"second", "Second"}, {"third", "Third"}}));
    EXPECT_EQ(r.system.TranslateWithFallback({"first", "second", "third"}), "Second");
    // When no id can be translated the last one is translated all the same, which is why the
    // warning checked below names y.
    EXPECT_EQ(r.system.TranslateWithFallback({"x", "y"}), "---");
    // An empty list acts like an empty id: three dashes and the null-or-empty warning. That
    // warning is the last line, so the one for y is second to last.
    EXPECT_EQ(r.system.TranslateWithFallback({}), "---");
    EXPECT_EQ(r.lines.back(), "Warning: LocalizationSystem.Translate: stringId is null or empty");
    EXPECT_EQ(r.lines[r.lines.size() - 2], "Warning: Can't translate y");
}

TEST(LocalizationSystemTest, FormatArgumentsThatDoNotFitGiveThreeDashesAndAnError) {
    Recorded r;
    r.system.UpdateLocaleTranslations(Make({{"coins", "{0} coins"}, {"two", "{0} and {1}"}}));
    EXPECT_EQ(r.system.TranslateFormat("coins", {5}), "5 coins");
    EXPECT_EQ(r.system.TranslateFormat("gone", {5}), "---");  // the missing text is formatted as it stands
    // Drops the lines from installing the table and from the missing id, so the count below covers
    // the failing format alone.
    r.lines.clear();
    // The template asks for {0} and {1} but gets one argument. The whole text is given up; no
    // half-filled result is returned.
    EXPECT_EQ(r.system.TranslateFormat("two", {1}), "---");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_TRUE(r.lines[0].starts_with("Error: LocalizationSystem.TranslateFormat(two) Format error: ")) << r.lines[0];
}

TEST(LocalizationSystemTest, AnEmptyTableIsReportedAndInstalledAllTheSame) {
    Recorded r;
    r.system.UpdateLocaleTranslations(Make({{"play", "Play"}}));
    EXPECT_TRUE(r.reported.empty());
    // Installing replaces the whole table and does not merge. After the empty one is reported and
    // put in place, "play" is gone as well.
    r.system.UpdateLocaleTranslations(Make({}));
    EXPECT_EQ(r.reported, std::vector<std::string>{"LocalizationSystem.UpdateTranslation failed"});
    EXPECT_EQ(r.system.Translate("play"), "---");
}

// Nothing set up: no messages go anywhere, and nothing fails.
TEST(LocalizationSystemTest, WithoutDependenciesItStillTranslates) {
    LocalizationSystem system;
    EXPECT_EQ(system.CurrentLocale(), GameLanguage::English);
    EXPECT_EQ(system.CurrentLocaleString(), "English");
    EXPECT_EQ(system.Translate("gone"), "---");
    // A null table is accepted even when no callbacks are set, and lookups afterwards still give
    // three dashes.
    system.UpdateLocaleTranslations(nullptr);
    EXPECT_EQ(system.TranslateFormat("gone", {}), "---");
}

class DeviceLanguageTest : public testkit::EngineFixture {};

TEST_F(DeviceLanguageTest, UnknownBecomesTheDevicesLanguageWhenTheGameSupportsIt) {
    // Unknown is resolved through the device and falls back to English when the device language
    // isn't supported. A language set explicitly is returned as it is, even Thai: the system does
    // not normalise it, unlike the controller.
    struct Case {
        const char* device;
        GameLanguage set, shown;
    } cases[] = {
        {"de", GameLanguage::Unknown, GameLanguage::German},  {"th", GameLanguage::Unknown, GameLanguage::English},
        {"zh", GameLanguage::Unknown, GameLanguage::Chinese}, {"xx", GameLanguage::Unknown, GameLanguage::English},
        {"de", GameLanguage::French, GameLanguage::French},   {"de", GameLanguage::Thai, GameLanguage::Thai},
    };
    for (const Case& c : cases) {
        // The device language is set before the system is created, and each case has a new system,
        // so nothing carries over between cases.
        GetEngine().Device().SetSystemLanguage(c.device);
        LocalizationSystem system;
        system.SetCurrentLocale(c.set);
        EXPECT_EQ(system.CurrentLocale(), c.shown) << c.device << " " << static_cast<int>(c.set);
    }
    GetEngine().Device().SetSystemLanguage("ru");
    LocalizationSystem system;
    system.SetCurrentLocale(GameLanguage::Unknown);
    // The string form also names the resolved language, Russian, and not the Unknown that was set.
    EXPECT_EQ(system.CurrentLocaleString(), "Russian");
}

// Unit texts "{0}M" ... "{0}s" of the installed table.
class TimeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationSystem::RecreateInstance();
        // The ids run from the largest unit to the smallest: months, weeks, days, hours, minutes,
        // seconds. TimeIds and TimeArray use the same order.
        const auto& ids = TimeDeltaExtensions::LocaleIds();
        LocalizationSystem::Instance().UpdateLocaleTranslations(Make({{ids[0], "{0}M"}, {ids[1], "{0}W"},
                                                                      {ids[2], "{0}d"}, {ids[3], "{0}h"},
                                                                      {ids[4], "{0}m"}, {ids[5], "{0}s"}}));
    }
    void TearDown() override { LocalizationSystem::RecreateInstance(); }

    // Adds the parts into one span, so the split into units is lost: 1 day and 2 hours is simply
    // 26 hours.
    static TimeDelta Of(int days, int hours, int minutes, int seconds) {
        return TimeDelta::FromSpan(std::chrono::days(days) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
                                   std::chrono::seconds(seconds));
    }
};

TEST_F(TimeTextTest, AtMostTheFieldsOfOneRunOfNonZeroUnits) {
    // `precision` is the smallest unit wanted and `max` the largest. A month counts as 28 days, so
    // 37 days are 1 month, 1 week and 2 days. Writing starts at the first non-zero unit and stops
    // at a zero one: 1 hour and 5 seconds gives "1h". If nothing reaches the precision, seconds
    // are shown anyway, as in "45s" for a precision of minutes, and a duration under one second
    // gives "0s".
    struct Case {
        TimeDelta duration;
        int fields;
        TimePrecision precision, max;
        std::string text;
    } cases[] = {
        // The run stops at the zero weeks, so the 2 days are not written.
        {Of(30, 0, 0, 0), 2, TimePrecision::Seconds, TimePrecision::Month, "1M"},
        {Of(30, 0, 0, 0), 2, TimePrecision::Seconds, TimePrecision::Days, "30d"},
        {Of(0, 1, 0, 5), 2, TimePrecision::Seconds, TimePrecision::Month, "1h"},
        {Of(0, 2, 30, 0), 2, TimePrecision::Hours, TimePrecision::Month, "2h"},
        {Of(0, 2, 30, 0), 2, TimePrecision::Seconds, TimePrecision::Month, "2h 30m"},
        {Of(37, 0, 0, 0), 3, TimePrecision::Seconds, TimePrecision::Month, "1M 1W 2d"},
        {Of(1, 2, 3, 4), 3, TimePrecision::Seconds, TimePrecision::Hours, "26h 3m 4s"},
        {Of(1, 2, 3, 4), 3, TimePrecision::Minutes, TimePrecision::Hours, "26h 3m"},
        {Of(0, 0, 0, 45), 2, TimePrecision::Minutes, TimePrecision::Month, "45s"},
        {Of(0, 0, 0, 0), 2, TimePrecision::Seconds, TimePrecision::Month, "0s"},
        {TimeDelta::FromSec(0.5f), 2, TimePrecision::Seconds, TimePrecision::Month, "0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeDeltaExtensions::GetTimeString(c.duration, c.fields, c.precision, c.max), c.text)
            << c.duration.ToString();
}

TEST_F(TimeTextTest, CustomIdsReplaceTheUnitTexts) {
    // This replaces the table from SetUp, so the default unit ids no longer have texts. Two
    // entries are enough, because 2 hours 30 minutes uses only the hour and minute ids.
    LocalizationSystem::Instance().UpdateLocaleTranslations(Make({{"hh", "{0} hours"}, {"mm", "{0} minutes"}}));
    const TimeDeltaExtensions::TimeIds ids{"MM", "WW", "dd", "hh", "mm", "ss"};
    EXPECT_EQ(TimeDeltaExtensions::GetTimeString(Of(0, 2, 30, 0), 2, TimePrecision::Seconds, TimePrecision::Month, &ids),
              "2 hours 30 minutes");
}

TEST_F(TimeTextTest, TheTwoUnitFormAlwaysEndsAtSecondsWhenItReachesThem) {
    // Zero units between the two are skipped here, so 1 day and 5 minutes gives "1d 5m". If the
    // search for a second unit gets down to seconds, they are written even when zero: "1d 0s".
    // Days are the largest unit, so 30 days are not turned into a month.
    struct Case {
        TimeDelta duration;
        std::string text;
    } cases[] = {
        {Of(1, 0, 0, 0), "1d 0s"},   {Of(1, 0, 5, 0), "1d 5m"}, {Of(0, 0, 0, 0), "0s"},
        {Of(0, 3, 20, 10), "3h 20m"}, {Of(0, 0, 0, 45), "45s"}, {Of(30, 1, 0, 0), "30d 1h"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeDeltaExtensions::GetOfferTimeString(c.duration), c.text) << c.text;
}

TEST_F(TimeTextTest, LargerUnitsFoldIntoTheLargestAllowed) {
    using Array = TimeDeltaExtensions::TimeArray;
    const auto span = Of(37, 5, 6, 7).Span();
    // With months allowed, 37 days split as 28 + 7 + 2, giving 1 month, 1 week and 2 days.
    EXPECT_EQ(TimeDeltaExtensions::GetTimeArray(span, TimePrecision::Month), (Array{1, 1, 2, 5, 6, 7}));
    EXPECT_EQ(TimeDeltaExtensions::GetTimeArray(span, TimePrecision::Days), (Array{0, 0, 37, 5, 6, 7}));
    // The days fold into hours: 37 * 24 + 5 = 893. The slots of the larger units stay zero, so the
    // positions in the array don't move.
    EXPECT_EQ(TimeDeltaExtensions::GetTimeArray(span, TimePrecision::Hours), (Array{0, 0, 0, 893, 6, 7}));
}

}  // namespace
