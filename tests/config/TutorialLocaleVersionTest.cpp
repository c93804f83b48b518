/*
 * Checks the tutorial, locale, version and package records by mapping XML into them through one
 * shared mapper. The tests pay most attention to input that is only partly usable: level ranges
 * that fail to parse, duplicate or over-long translations, and tables beyond their size bounds.
 * Log captures confirm that such input is reported as well as handled. The version test also feeds
 * configs to a watch object, whose answers depend on the calls made before.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/model/LocaleConfig.h"
#include "config/model/PackageRecords.h"
#include "config/model/TutorialsConfig.h"
#include "config/model/VersionConfig.h"
#include "tests/config/GameMapper.h"
#include "tests/foundation/LogCapture.h"
#include "engine/io/InputLimits.h"

namespace {

using namespace Dozered::Core::Config;
using QF::Core::ConfigSerializer::ConfigTypes;

// One instance serves the tests and is built on first use. A record that is to be read as a
// document root must be in the type list.
configtest::GameMapper& TutorialLocaleMapper() {
    static configtest::GameMapper mapper(
        ConfigTypes::Of<TutorialsConfig, LocaleConfig, VersionConfig, EnergyPackageInfo, SoftPackageInfo, CoinPackInfo,
                        BlockPurchaseName, LoginInfo>());
    return mapper;
}

TEST(TutorialInfo, LevelRanges) {
    struct Case {
        const char* level;
        int32_t from;
        int32_t to;
        const char* error;
    };
    // A single number sets both bounds, and "3+" leaves the upper one at -1, meaning no upper
    // limit. "-3" is not taken as a negative level: FromLevel fails and both bounds stay -1. In
    // "3-x" the lower bound that was already parsed is kept. An empty level is no error and also
    // gives -1 for both.
    const Case cases[] = {
        {"3", 3, 3, nullptr},
        {"3-7", 3, 7, nullptr},
        {"3+", 3, -1, nullptr},
        {"", -1, -1, nullptr},
        {"-3", -1, -1, "TutorialInfo parse error (tutorial intro): cannot parse FromLevel!"},
        {"3-x", 3, -1, "TutorialInfo parse error (tutorial intro): cannot parse ToLevel!"},
    };
    for (const Case& c : cases) {
        // Opened per case, so the exact count of 1 below cannot include a message from an earlier
        // range.
        testlog::LogCapture log;
        const auto config = TutorialLocaleMapper().ReadNew<TutorialsConfig>(
            std::string(R"(<root><tutorials><tutorial name="intro" restaurant="Common" level=")") + c.level +
            R"("/></tutorials></root>)");
        ASSERT_EQ(config.Tutorials.size(), 1u);
        EXPECT_EQ(config.Tutorials[0].FromLevel, c.from) << c.level;
        EXPECT_EQ(config.Tutorials[0].ToLevel, c.to) << c.level;
        if (c.error) {
            EXPECT_EQ(log.Count(c.error), 1) << c.level;
        } else {
            EXPECT_FALSE(log.Contains("TutorialInfo parse error")) << c.level;
        }
    }
}

TEST(TutorialsConfig, TutorialsAndTheirConditions) {
    const auto config = TutorialLocaleMapper().ReadNew<TutorialsConfig>(R"(<root><add_boosters><booster_info/></add_boosters>
        <tutorials><tutorial name="serve" restaurant="Bakery" scene_type="Kitchen" level="2">
        <requirement><tutorial name="intro" restaurant="Common"/></requirement>
        <prohibited_if_played><tutorial name="skip" restaurant="Bakery"/></prohibited_if_played>
        </tutorial></tutorials></root>)");
    // The document has no enabled attribute, so this is the default; the last check of the test
    // shows that "false" turns it off.
    EXPECT_TRUE(config.Enabled);
    const TutorialInfo& serve = config.Tutorials.at(0);
    EXPECT_EQ(serve.Name, "serve");
    EXPECT_EQ(serve.Restaurant, "Bakery");
    EXPECT_EQ(serve.TutorialSceneType, Dozered::Core::Common::TutorialSceneType::Kitchen);
    ASSERT_EQ(serve.RequirementTutorials.size(), 1u);
    EXPECT_EQ(serve.RequirementTutorials[0].Name, "intro");
    ASSERT_EQ(serve.ProhibitedIfPlayed.size(), 1u);
    EXPECT_EQ(serve.ProhibitedIfPlayed[0].Restaurant, "Bakery");
    // The booster entry without attributes is still kept in the list, yet it adds nothing to the
    // amount for a real booster type.
    ASSERT_EQ(config.BoostersToAddAfterTutorial.size(), 1u);
    EXPECT_EQ(config.BoosterAmount(Dozered::Common::Enum::BoosterType::KingsFeast), 0);

    EXPECT_FALSE(TutorialLocaleMapper().ReadNew<TutorialsConfig>(R"(<root enabled="false"/>)").Enabled);
}

TEST(LocaleConfig, LaterDuplicateWins) {
    // The second "Windows.Ok" replaces the first, so the table ends with "Okay" and two entries.
    // The locale without an id is dropped with a message, and the rest of the table is still used.
    testlog::LogCapture log;
    const auto config = TutorialLocaleMapper().ReadNew<LocaleConfig>(R"(<root><locales>
        <locale id="Windows.Ok" text="OK"/><locale id="Windows.Cancel" text="Cancel"/>
        <locale id="Windows.Ok" text="Okay"/><locale text="orphan"/></locales></root>)");
    EXPECT_EQ(config.Translations, (std::map<std::string, std::string>{{"Windows.Cancel", "Cancel"}, {"Windows.Ok", "Okay"}}));
    EXPECT_EQ(log.Count("LocaleConfig: a locale entry without id is skipped"), 1);
    EXPECT_TRUE(TutorialLocaleMapper().ReadNew<LocaleConfig>("<root/>").Translations.empty());
}

// A table over its bounds: an over-long entry is skipped, too many entries or
// too many bytes refuse the whole table (the one in use then stays).
TEST(LocaleConfig, TablesAreBounded) {
    using Limits = engine::InputLimits;
    // This one capture spans all three tables of the test, so each count below relies on its
    // message text being specific to its step.
    testlog::LogCapture log;
    // One text and one id are each a single byte over their bound. Both entries are skipped,
    // giving the two messages counted below, while "b" between them survives and the table still
    // counts as within limits.
    const auto longText = TutorialLocaleMapper().ReadNew<LocaleConfig>(
        "<root><locales><locale id=\"a\" text=\"" + std::string(Limits::MaxTranslationTextBytes + 1, 'x') +
        "\"/><locale id=\"b\" text=\"B\"/><locale id=\"" + std::string(Limits::MaxTranslationIdBytes + 1, 'i') +
        "\" text=\"I\"/></locales></root>");
    EXPECT_TRUE(longText.WithinLimits());
    EXPECT_EQ(longText.Translations, (std::map<std::string, std::string>{{"b", "B"}}));
    EXPECT_EQ(log.Count("LocaleConfig: a locale entry over the length bounds is skipped"), 2);

    std::string many = "<root><locales>";
    // The loop condition is <=, so it writes exactly one entry more than the maximum.
    for (size_t i = 0; i <= Limits::MaxTranslationEntries; ++i) many += "<locale id=\"" + std::to_string(i) + "\" text=\"t\"/>";
    const auto tooMany = TutorialLocaleMapper().ReadNew<LocaleConfig>(many + "</locales></root>");
    EXPECT_FALSE(tooMany.WithinLimits());
    EXPECT_TRUE(tooMany.Translations.empty());
    // The message contains the limit as a number, so a change to MaxTranslationEntries needs this
    // text changed too. The captured log is cut to 500 characters to keep a failure readable.
    EXPECT_EQ(log.Count("entries, more than 20000; it is refused"), 1) << log.Text().substr(0, 500);

    std::string big = "<root><locales>";
    // Each text is exactly at its own bound, so no entry is skipped and only the total can refuse
    // the table. The loop runs until the texts alone pass the total: with bounds of 4 and 10 bytes
    // it would write 3 entries, 12 bytes.
    const std::string text(Limits::MaxTranslationTextBytes, 'y');
    for (size_t i = 0; i * Limits::MaxTranslationTextBytes <= Limits::MaxTranslationTableBytes; ++i)
        big += "<locale id=\"" + std::to_string(i) + "\" text=\"" + text + "\"/>";
    const auto tooBig = TutorialLocaleMapper().ReadNew<LocaleConfig>(big + "</locales></root>");
    EXPECT_FALSE(tooBig.WithinLimits());
    EXPECT_TRUE(tooBig.Translations.empty());
}

TEST(VersionConfig, FlagsAndChanges) {
    const auto config = TutorialLocaleMapper().ReadNew<VersionConfig>(
        R"(<root><version value="1.2"/><info deprecated="true" optional_update_recommended="true"/></root>)");
    // These helpers take a pointer so that callers may ask before any config exists; IsDeprecated
    // is checked with null further down. A config without a version element gives an empty text.
    EXPECT_EQ(VersionConfig::VersionText(&config), "1.2");
    EXPECT_TRUE(VersionConfig::IsDeprecated(&config));
    EXPECT_TRUE(VersionConfig::IsUpdateRecommendedFor(&config));
    EXPECT_FALSE(config.Info->IsSoftUpdateAvailable);
    const auto bare = TutorialLocaleMapper().ReadNew<VersionConfig>("<root/>");
    EXPECT_EQ(VersionConfig::VersionText(&bare), "");
    EXPECT_FALSE(VersionConfig::IsDeprecated(nullptr));

    const auto next = TutorialLocaleMapper().ReadNew<VersionConfig>(R"(<root><version value="1.3"/></root>)");
    // The first Refresh only records the version as a baseline, so it reports nothing even though
    // "1.2" is new to the watch. The change to "1.3" is reported once, and repeating the call with
    // the same config is silent again.
    ConfigVersionWatch watch;
    EXPECT_EQ(watch.Refresh(&config), std::nullopt);
    EXPECT_EQ(watch.Refresh(&config), std::nullopt);
    EXPECT_EQ(watch.Refresh(&next), std::optional<std::string>("1.3"));
    EXPECT_EQ(watch.Refresh(&next), std::nullopt);
}

TEST(PackageRecords, EnergyRequestRoundTrips) {
    // The flag is written "True" with a capital letter and must still read as true.
    const auto package = TutorialLocaleMapper().ReadNew<EnergyPackageInfo>(R"(<energy_package energy_amount="1" price="0" ads="True"/>)");
    EXPECT_EQ(package.EnergyAmount, 1);
    EXPECT_TRUE(package.Ads);
    const auto login = TutorialLocaleMapper().ReadNew<LoginInfo>(
        R"(<login><popup restaurants_to_show="2" start_level="5"/><rewards><reward name="Soft" type="Currency" value="5"/></rewards></login>)");
    // The popup is held by pointer, so its presence is asserted before its start level is read.
    ASSERT_NE(login.PopupInfo, nullptr);
    EXPECT_EQ(login.PopupInfo->StartLevel, 5);
    EXPECT_EQ(login.Rewards.size(), 1u);
}

}  // namespace
