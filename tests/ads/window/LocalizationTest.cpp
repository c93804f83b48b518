/*
 * Checks which language the localization manager picks and how it finds texts in its tables. The
 * fixture writes three small tables to a temporary folder, points the engine's resources there and
 * sets the device to Russian, so lookups have a known current language with English behind it. A
 * stored override is read when a manager is made, so preferences have to be set before that. The
 * last test is about the log settings instead, and checks how an elevated log changes the type of
 * a line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ads/window/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "tests/ads/window/AdWindowFixture.h"
#include "tests/support/TempDir.h"

namespace adwindow_test {
namespace {

using engine::SystemLanguage;

// Locale tables of our own in a temporary resources folder.
class LocalizationTest : public AdWindowFixture {
protected:
    void SetUp() override {
        AdWindowFixture::SetUp();
        // The resource root is shared by the whole process, so it is kept here and put back in
        // TearDown. Later tests would otherwise look in a deleted folder.
        _root = engine::Resources::Root();
        const auto locales = _dir.Path() / "QuillfernAdCommon" / "Locales";
        std::filesystem::create_directories(locales);
        // OnlyEnglish is missing from the Russian table, which makes the fallback visible. The
        // three keys are also the 3 entries the load message reports.
        std::ofstream(locales / "English.json") << R"({"Loading": "Loading...", "CallToAction": "Play now", "OnlyEnglish": "Hello"})";
        std::ofstream(locales / "Russian.json") << R"({"Loading": "Загрузка...", "CallToAction": "Играть"})";
        std::ofstream(locales / "German.json") << R"({"Loading": "Wird geladen...")";  // broken
        engine::Resources::SetRoot(_dir.Path());
        // Not English, so a text from the current table can't be confused with one from the
        // fallback.
        GetEngine().Device().SetSystemLanguage("ru");
    }
    void TearDown() override {
        engine::Resources::SetRoot(_root);
        AdWindowFixture::TearDown();
    }
    testkit::TempDir _dir;
    std::filesystem::path _root;
};

TEST_F(LocalizationTest, TheDeviceLanguageServesUnlessAnOverrideNamesAnother) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        SystemLanguage expected;
    } cases[] = {{nullptr, SystemLanguage::Russian}, {"Unknown", SystemLanguage::Russian},
                 {"Nonsense", SystemLanguage::Russian}, {"German", SystemLanguage::German}};
    for (const auto& c : cases) {
        auto& prefs = GetEngine().Prefs();
        if (c.stored) prefs.SetString(LocalizationManager::OverrideLanguageKey, c.stored);
        else prefs.DeleteKey(LocalizationManager::OverrideLanguageKey);
        LocalizationManager manager(common);
        EXPECT_EQ(manager.CurrentLanguage(), c.expected) << (c.stored ? c.stored : "none");
    }
    EXPECT_TRUE(log.Has(LogType::Log, "Quillfern.LocalizationManager.LoadLanguage: systemLanguage = Russian"));
}

TEST_F(LocalizationTest, LookupsFallBackToEnglishThenToNothingWithAWarning) {
    LocalizationManager manager(common);
    EXPECT_EQ(manager.GetLocalizedValueByKey("Loading"), "Загрузка...");
    EXPECT_EQ(manager.GetLocalizedValueByKey("OnlyEnglish"), "Hello");
    // The empty result looks like an empty entry; the warning is what tells a missing key apart.
    EXPECT_EQ(manager.GetLocalizedValueByKey("Nowhere"), "");
    EXPECT_TRUE(log.Has(LogType::Warning,
                        "Quillfern.LocalizationManager.GetLocalizedValueByKey: key = Nowhere, language = Russian, not found"));
    // A broken table and a missing one read as empty: English answers.
    for (SystemLanguage language : {SystemLanguage::German, SystemLanguage::Japanese}) {
        manager.OverrideLanguage(language);
        EXPECT_EQ(manager.GetLocalizedValueByKey("CallToAction"), "Play now");
    }
    // The broken German table logs an error and the exception, while the missing Japanese one gets
    // a plain log line.
    EXPECT_TRUE(log.Has(LogType::Error, "LoadLocaleStorage: language = German"));
    EXPECT_TRUE(log.Has(LogType::Exception, "exception"));
    EXPECT_TRUE(log.Has(LogType::Log, "localeStorageAsset is null, language = Japanese, localeStoragePath = "
                                      "QuillfernAdCommon/Locales/Japanese"));
}

TEST_F(LocalizationTest, AnOverrideLoadsItsTableOnceAndIsKeptAcrossRuns) {
    LocalizationManager manager(common);
    manager.OverrideLanguage(SystemLanguage::English);
    // Three lookups but a single load: the table stays in memory, so the count below does not grow
    // with use.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.GetLocalizedValueByKey("Loading"), "Loading...");
    // Once for the fallback table when made, once as the current table.
    EXPECT_EQ(log.Count("LoadLocaleStorage: language = English, success (3 entries)"), 2);
    // A new engine stands for the next run of the program. The override survives in the
    // preferences, but the resource root is set again so that the tables are found.
    RecreateEngine();
    engine::Resources::SetRoot(_dir.Path());
    LocalizationManager again(common);
    EXPECT_EQ(again.CurrentLanguage(), SystemLanguage::English);
}

TEST_F(LocalizationTest, PerLanguageTextsGiveTheDefaultWithoutTheCurrentLanguage) {
    LocalizationManager manager(common);
    // Unlike a lookup by key, this one does not fall back to English: with Russian current, an
    // English text alone gives the caller's default.
    EXPECT_EQ(manager.GetLocalizedValueFrom({{"English", "Hi"}}, "default"), "default");
    EXPECT_EQ(manager.GetLocalizedValueFrom({{"English", "Hi"}, {"Russian", "Привет"}}, "default"), "Привет");
}

TEST_F(LocalizationTest, AnElevatedLogTurnsEverythingButErrorsIntoWarnings) {
    bool elevated = true;
    // The flag is a function asked at each call, so switching it off later changes line d without
    // new settings.
    auto settings = log.Settings([&] { return elevated; });
    // The whole list is compared at the end, so anything logged during setup has to go.
    log.lines.clear();
    settings->Log(LogType::Log, "a");
    settings->Log(LogType::Error, "b");
    // Formatted lines follow the same rule: the Assert comes out as a Warning, with c put in for
    // {0}.
    settings->LogFormat(LogType::Assert, "{0}", {std::string("c")});
    elevated = false;
    settings->Log(LogType::Log, "d");
    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Warning, "a"}, {LogType::Error, "b"}, {LogType::Warning, "c"}, {LogType::Log, "d"}};
    EXPECT_EQ(log.lines, expected);
}

}  // namespace
}  // namespace adwindow_test
