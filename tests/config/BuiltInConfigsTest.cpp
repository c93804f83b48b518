/*
 * Checks the configuration files in the resources folder against the registered types, their
 * schemas and the typed reads. The fixture sets up settings, utilities and a parser; Problems()
 * then takes one file through loading, schema validation and pack-entry loading, and returns its
 * findings as texts. The tests compare files with registrations, read them through the loader and
 * the facade, and look into the locale tables. The last one damages files in a temporary copy to
 * prove that Problems() notices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/ConfigPack.h"
#include "config/codecs/EnumParsers.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/ReflectionCache.h"
#include "config/model/LocaleConfig.h"
#include "config/packs/ConfigsLoader.h"
#include "config/packs/XmlValidator.h"
#include "ui/views/loading/DownloadingProgressBar.h"
#include "ui/views/loading/LoadingAdviceSwapper.h"
#include "engine/io/Resources.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/logging/EngineLogger.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/xml/XmlDocument.h"
#include "tests/config/BuiltInConfigReads.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "util/localization/TimeDeltaExtensions.h"

namespace {

namespace fs = std::filesystem;
using Dozered::Core::Common::ConfigPack;
using Loader = QF::Configs::ConfigsLoader<ConfigPack>;
using Utils = QF::Configs::ConfigsUtils<ConfigPack>;

using builtin::Reads;

// One built-in configuration file: its pack folder and its file name.
struct BuiltInFile {
    std::string pack;
    std::string fileName;
};

// Goes exactly two levels deep: folders, then their entries. A plain file directly under the root
// would make the inner directory_iterator throw, and the order of the result is unspecified.
std::vector<BuiltInFile> FilesBelow(const fs::path& configs) {
    std::vector<BuiltInFile> files;
    for (const auto& folder : fs::directory_iterator(configs))
        for (const auto& file : fs::directory_iterator(folder.path()))
            files.push_back({folder.path().filename().string(), file.path().filename().string()});
    return files;
}

// Binary mode keeps line endings as they are, so Rewrite() changes nothing but the replaced text.
// A file that can't be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The game's settings, type cache, parser and loader over the resources folder
// it is given, with validation by the schemas the pack processing uses.
class BuiltInConfigsTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Kept from the start because UseResourcesCopy() may move the root during the test;
        // TearDown() puts this value back.
        _previousRoot = engine::Resources::Root();
        _settings = Dozered::Core::Configs::ConfigsLoaderInitializer::CreateSettings();
        _utils = Dozered::Core::Configs::ConfigsLoaderInitializer::CreateUtils(_settings, Version());
        auto logger = std::make_shared<QF::Core::Utils::EngineLogger>();
        auto cache = std::make_shared<QF::Core::ConfigSerializer::ReflectionCache>(
            logger, false, _settings->Types(), Dozered::EnumParsers::GetParsers(),
            Dozered::EnumParsers::GetSerializers());
        _parser = std::make_shared<QF::Core::ConfigSerializer::CustomXmlParser>(cache, logger);
        // The source is static and outlives the fixture, so the lambda holds its own shared_ptr
        // copy and the raw pointer it returns stays valid for as long as the source is installed.
        Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource(
            [parser = _parser] { return parser.get(); });
    }

    void TearDown() override {
        // Removes the source so that a later test doesn't parse through this test's parser.
        Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource(nullptr);
        // Must happen before the fixture's members go, as the root may still point into the folder
        // of _copy.
        engine::Resources::SetRoot(_previousRoot);
        EngineFixture::TearDown();
    }

    static const QF::Context::VersionInfo& Version() {
        static const QF::Context::VersionInfo version(1, 0, 0, 0);
        return version;
    }

    // Asks for the root on each call, so after UseResourcesCopy() it leads into the copy.
    fs::path ConfigsFolder() const { return engine::Resources::Root() / "Configs"; }

    // What is wrong with one built-in file, read as the game reads it; empty when nothing is.
    std::vector<std::string> Problems(const BuiltInFile& file) {
        // Findings are gathered instead of stopping at the first, so one run shows all that can be
        // told about a file. Only a missing registration or a missing typed read ends the check
        // early, because the later steps need both.
        std::vector<std::string> problems;
        const QF::Configs::ConfigSetup<ConfigPack>* setup = _utils->TryCreateSetupByFileName(file.fileName);
        if (!setup) return {"no registered configuration type"};
        if (_utils->GetConfigsPackString(setup->Pack()) != file.pack) problems.push_back("lies outside its pack");
        const auto read = Reads().find(setup->Name());
        if (read == Reads().end()) return {"no typed read in this test"};

        // Opened before the loader exists, so that messages from its construction and from the
        // steps below are captured together and examined at the end.
        testlog::LogCapture log;
        // A new loader for each call starts with no state from other files, and a file changed by
        // Rewrite() is read anew when it is checked a second time.
        Loader loader(Version(), QF::Utils::EngineContext::Instance(), _settings, _utils, nullptr, _parser);
        const std::string variant = _utils->GetConfigVariant(file.fileName);
        const auto object = read->second.fromLoader(loader, variant);
        // Two separate conditions: a read can return no object, or return one while the loader's
        // state has no entry for the file name. The second is looked at only when the first
        // passed.
        if (!object) problems.push_back("not loaded");
        else if (!loader.State().EmbeddedConfigs.ContainsKey(file.fileName))
            problems.push_back("load reported failure");

        QF::Configs::XmlValidator<ConfigPack> validator(_utils);
        const std::string path = _utils->GetEmbeddedConfigPathByFileName(file.fileName);
        const std::string schema = _utils->GetSchemaPath(file.fileName);
        // A missing schema is its own finding, and validation is then skipped since there is
        // nothing to validate against.
        if (!engine::Resources::Exists(schema)) problems.push_back("has no schema");
        else if (!validator.LoadXmlDocumentFromAssetsWithSchema(path, schema)) problems.push_back("breaks its schema");

        // The same file as an entry of a downloaded pack, which loads through the root's own Load.
        try {
            // A file without text is parsed as an empty string, and a failed parse stops the
            // condition before the document is dereferenced.
            const auto document = QF::Xml::XmlDocument::TryParse(engine::Resources::LoadText(path).value_or(""));
            if (!document || !setup->Create()->Load(document->DocumentElement()))
                problems.push_back("does not load as a pack entry");
        } catch (const std::exception& error) {
            // Turns the exception into a finding, so one throwing file doesn't end the loop over
            // the others.
            problems.push_back(std::string("throws as a pack entry: ") + error.what());
        }

        // Comes last so that it covers the pack-entry load as well; a file that loads but logs
        // something still counts as having a problem.
        if (!log.Text().empty()) problems.push_back("logged: " + log.Text());
        return problems;
    }

    // The resources copied into a temporary folder, which becomes the resources root.
    void UseResourcesCopy() {
        // The copy is made while the root still names the source folder. Call this before
        // Rewrite(), which writes below whatever root is set and would otherwise change the real
        // resources.
        fs::copy(engine::Resources::Root(), _copy.Path(), fs::copy_options::recursive);
        engine::Resources::SetRoot(_copy.Path());
    }
    // Replaces the first occurrence only.
    void Rewrite(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = engine::Resources::Root() / file;
        std::string text = ReadText(path);
        const auto at = text.find(from);
        // A missing text fails the test, as the case would otherwise check an unchanged file.
        // ASSERT leaves just this function, so the calling test continues after it.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of the statement, so the new text is on disk
        // before the next read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    std::shared_ptr<QF::Configs::ConfigsSettings<ConfigPack>> _settings;
    std::shared_ptr<const Utils> _utils;
    std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser> _parser;
    fs::path _previousRoot;
    testkit::TempDir _copy;
};

// Works from the registrations towards the files. A file whose name matches no registration is
// passed over here and reported by Problems() in the next test.
TEST_F(BuiltInConfigsTest, EveryRegisteredTypeHasABuiltInFileInItsPack) {
    std::set<std::string> withFile;
    for (const BuiltInFile& file : FilesBelow(ConfigsFolder()))
        if (const auto* setup = _utils->TryCreateSetupByFileName(file.fileName)) withFile.insert(setup->Name());
    std::set<std::string> folders;
    for (const auto& folder : fs::directory_iterator(ConfigsFolder()))
        folders.insert(folder.path().filename().string());

    for (ConfigPack pack : _settings->Packs()) EXPECT_TRUE(folders.contains(_utils->GetConfigsPackString(pack)));
    for (const auto& [name, setup] : _settings->GetConfigs()) {
        EXPECT_TRUE(withFile.contains(name)) << name << " has no built-in file";
        EXPECT_TRUE(Reads().contains(name)) << name << " has no typed read in this test";
    }
}

TEST_F(BuiltInConfigsTest, EveryBuiltInFileLoadsWithoutErrorAndPassesItsSchema) {
    const auto files = FilesBelow(ConfigsFolder());
    // Without this an empty folder would let the loop below pass having checked nothing.
    ASSERT_FALSE(files.empty());
    for (const BuiltInFile& file : files) {
        const auto problems = Problems(file);
        EXPECT_TRUE(problems.empty()) << file.pack << "/" << file.fileName << ": " << testing::PrintToString(problems);
    }
}

// The facade the application builds hands out every built-in file, by type and variant.
TEST_F(BuiltInConfigsTest, TheGamesFacadeServesEveryBuiltInFile) {
    // Starts before the facade is built, so the final comparison covers its construction as well
    // as the reads.
    testlog::LogCapture log;
    auto facade = Dozered::Core::Configs::ConfigsLoaderInitializer::CreateLoader(
        Version(), QF::Utils::EngineContext::Instance(), nullptr, _parser);
    for (const BuiltInFile& file : FilesBelow(ConfigsFolder())) {
        const auto* setup = _utils->TryCreateSetupByFileName(file.fileName);
        // ASSERT because the next statement dereferences the setup.
        ASSERT_NE(setup, nullptr) << file.fileName;
        EXPECT_NE(Reads().at(setup->Name()).fromFacade(*facade, _utils->GetConfigVariant(file.fileName)), nullptr)
            << file.fileName;
    }
    EXPECT_EQ(log.Text(), "");
}

// Every text id the program asks for has an English text, and the other
// languages translate every English text.
TEST_F(BuiltInConfigsTest, LocaleTablesHoldEveryIdInEnglishAndTheOtherLanguages) {
    Loader loader(Version(), QF::Utils::EngineContext::Instance(), _settings, _utils, nullptr, _parser);
    const auto english = loader.GetEmbedded<Dozered::Core::Config::LocaleConfig>("English");
    ASSERT_TRUE(english);
    std::vector<std::string> used(QF::Localization::Utils::TimeDeltaExtensions::LocaleIds().begin(),
                                  QF::Localization::Utils::TimeDeltaExtensions::LocaleIds().end());
    // These ids are put together from a format at run time, so the test formats them with the same
    // constants as the program.
    for (const char* unit : {"Megabytes", "Kilobytes"})
        used.push_back(QF::Utils::Format(Dozered::Common::UI::DownloadingProgressBar::UnitLocaleIdFormat, unit));
    // Only the advice with index 0 is required here.
    used.push_back(QF::Utils::Format(Dozered::Windows::Common::Loading::LoadingAdviceSwapper::AdviceLocalePath, 0));
    for (const std::string& id : used) EXPECT_FALSE(english->Translations[id].empty()) << id;
    // A known text shows that the table really holds English; the German and Russian tables are
    // pinned the same way below.
    EXPECT_EQ(english->Translations.at("Windows.StartLevelWindow.PlayText"), "Play");

    for (const auto& [language, play] : {std::pair<std::string, std::string>{"German", "Spielen"}, {"Russian", "Играть"}}) {
        const auto other = loader.GetEmbedded<Dozered::Core::Config::LocaleConfig>(language);
        ASSERT_TRUE(other) << language;
        EXPECT_EQ(other->Translations.at("Windows.StartLevelWindow.PlayText"), play);
        // Runs from English to the other language only: an id that exists just in the other table
        // isn't reported.
        for (const auto& [id, text] : english->Translations)
            EXPECT_FALSE(other->Translations[id].empty()) << language << " " << id;
    }
}

// The check fails for files the game would refuse: a booster required twice
// makes the file unreadable; a text where a number, a duration or a date
// belongs would silently read as zero, so the schema refuses it. A file in the
// forms the game reads passes.
TEST_F(BuiltInConfigsTest, FilesTheGameRefusesFailTheCheck) {
    // Each case swaps one text in one file and names the finding it must cause; an empty problem
    // means that the changed file must still pass. The cases use different files, so edits left in
    // the copy don't affect one another.
    struct Case {
        BuiltInFile file;
        std::string from;
        std::string to;
        std::string problem;
    } cases[] = {
        {{"Main", "BoostersRecommendationsConfig.xml"},
         "required_boosters_availability=\"AdditionalTime !KingsFeast\"",
         "required_boosters_availability=\"AdditionalTime !AdditionalTime\"", "not loaded"},
        {{"Main", "FreebieConfig.xml"}, "start_level=\"3\"", "start_level=\"three\"", "breaks its schema"},
        {{"Main", "ShopConfig.xml"}, "slide_duration=\"5s\"", "slide_duration=\"5 sec\"", "breaks its schema"},
        {{"Events", "WinStreakEventConfig.xml"}, "start_time=\"2026-01-01\"", "start_time=\"2026-01-01 20:00\"",
         "breaks its schema"},
        // Both date forms, and a time of day where one belongs, are what a downloaded event file holds.
        {{"Events", "TournamentConfig.xml"}, "<main>",
         "<main><event id=\"t1\" view_id=\"t1\" start_time=\"2026-01-01 20-00\" end_time=\"2026-01-08\" "
         "min_level=\"15\"/>",
         ""},
    };
    UseResourcesCopy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.fileName + ": " + c.to);
        // The untouched file has to be free of problems first, so that whatever is found after the
        // rewrite comes from the rewrite.
        ASSERT_TRUE(Problems(c.file).empty());
        Rewrite("Configs/" + c.file.pack + "/" + c.file.fileName, c.from, c.to);
        const auto problems = Problems(c.file);
        if (c.problem.empty())
            EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
        else
            EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
                << testing::PrintToString(problems);
    }
}

}  // namespace
