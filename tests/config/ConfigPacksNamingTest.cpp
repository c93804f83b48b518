/*
 * Checks how configuration classes, file names, packs and resource paths map to one another, and
 * the small records the pack loader keeps. Two classes are registered in settings, each under one
 * pack, and the utilities built on those settings derive names and paths from the registrations. A
 * further test loads a registered class from XML through a parser source shared by all
 * configurations, which has to be set before loading. The rest cover the checksum record and the
 * loader's caches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ReflectionCache.h"
#include "config/packs/ConfigsLoaderState.h"
#include "config/packs/ConfigsSettings.h"
#include "config/packs/ConfigsUtils.h"
#include "config/packs/SavedEntry.h"
#include "foundation/logging/EngineConsole.h"
#include "tests/config/MapperFixture.h"
#include "tests/config/TestRecords.h"

namespace configtest {

// Template argument for the settings, utilities and loader state. Two values are enough to show
// which pack a class was registered under.
enum class Pack { Main = 0, Balance = 1 };

// The registered class with real content: a plain value, a list of records and a flag that shows
// whether the hook after parsing ran.
class DefsConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    int32_t Lives = 5;
    std::vector<Reward> Rewards;
    bool Parsed = false;

    static void Describe(ConfigClass<DefsConfig>& d) {
        d.Item("root");
        d.Value(&DefsConfig::Lives, "lives");
        // The list's elements sit inside a wrapper, as in rewards/reward, and not directly under
        // the root.
        d.Value(&DefsConfig::Rewards, "reward").Parent("rewards");
    }

protected:
    void OnAfterParsing() override { Parsed = true; }
};

// Has no members to read. Its one-letter name makes the split of A_b_c.xml into name and variant
// easy to see.
class A : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    static void Describe(ConfigClass<A>&) {}
};

}  // namespace configtest

namespace {

using namespace configtest;
using QF::Configs::ConfigsSettings;
using QF::Configs::ConfigsUtils;
using QF::Utils::TimeDelta;

std::shared_ptr<ConfigsSettings<Pack>> MakeSettings() {
    auto settings = std::make_shared<ConfigsSettings<Pack>>(true, false, true, false, "configs.xml",
                                                            std::vector<Pack>{Pack::Main, Pack::Balance}, false,
                                                            TimeDelta::FromSec(180));
    // Registration ties the class name to a pack. The lookups by file name and by type below
    // depend on it.
    settings->RegisterConfig<DefsConfig>(Pack::Main);
    settings->RegisterConfig<A>(Pack::Balance);
    return settings;
}

// Supplies the conversions the utilities need: pack to name, name to pack and pack to link. Names
// other than "Balance" turn into Main here, so this stand of functions can't report an unknown
// pack name.
ConfigsUtils<Pack> MakeUtils(std::shared_ptr<ConfigsSettings<Pack>> settings) {
    return ConfigsUtils<Pack>(
        settings, [](Pack pack) { return pack == Pack::Main ? std::string("Main") : std::string("Balance"); },
        [](const std::string& text) { return text == "Balance" ? Pack::Balance : Pack::Main; },
        [](Pack pack) { return pack == Pack::Main ? std::string("configs/main.zip") : std::string("configs/balance.zip"); },
        "AMAZON");
}

// The engine console's error lines while it lives.
struct ConsoleErrors {
    // The listener keeps a pointer to this object, so the object must stay in place until its
    // destructor removes the listener. Entries of other log types are ignored.
    ConsoleErrors()
        : id(QF::Utils::Logger::EngineConsole::AddListener([this](const auto& entry) {
              if (entry.type == QF::Utils::Logger::LogType::Error) lines.push_back(entry.message);
          })) {}
    ~ConsoleErrors() { QF::Utils::Logger::EngineConsole::RemoveListener(id); }
    // Declared before the id because members are initialised in order: the list exists by the time
    // the listener is registered.
    std::vector<std::string> lines;
    QF::Utils::Logger::EngineConsole::ListenerId id;
};

// An empty variant adds no underscore, and a variant may hold underscores of its own. The repeated
// call for "b" checks that asking again gives the same name.
TEST(ConfigNaming, FileNamesOfTypeAndVariant) {
    ConfigsUtils<Pack> utils = MakeUtils(MakeSettings());
    EXPECT_EQ(utils.GetUniqueConfigFileName<DefsConfig>(""), "DefsConfig.xml");
    EXPECT_EQ(utils.GetUniqueConfigFileName<DefsConfig>("b"), "DefsConfig_b.xml");
    EXPECT_EQ(utils.GetUniqueConfigFileName<DefsConfig>("b"), "DefsConfig_b.xml");
    EXPECT_EQ(utils.GetUniqueConfigFileName<DefsConfig>("Kitchen_Prestige"), "DefsConfig_Kitchen_Prestige.xml");
}

TEST(ConfigNaming, ParsingFileNames) {
    ConfigsUtils<Pack> utils = MakeUtils(MakeSettings());
    struct Case {
        const char* fileName;
        bool valid;
        const char* name;
        const char* variant;
    };
    // The name ends at the first underscore, so A_b_c.xml gives A and b_c. One extra dot before
    // the extension is tolerated, the extension must be lower case, and a path separator of either
    // kind makes the name invalid.
    const Case cases[] = {
        {"DefsConfig_b.xml", true, "DefsConfig", "b"}, {"A_b_c.xml", true, "A", "b_c"},
        {"DefsConfig..xml", true, "DefsConfig", ""},   {"DefsConfig.xml", true, "DefsConfig", ""},
        {"DefsConfig.XML", false, "", ""},             {"a.b.xml", false, "", ""},
        {"DefsConfig", false, "", ""},                 {"readme.txt", false, "", ""},
        {"sub/DefsConfig.xml", false, "", ""},         {"DefsConfig_a\\b.xml", false, "", ""},
    };
    for (const Case& c : cases) {
        ConsoleErrors console;
        // Start with values that no case expects, so a refused name must clear both outputs
        // instead of leaving them as they were.
        std::string name = "x", variant = "y";
        EXPECT_EQ(utils.TryParseConfigFileName(c.fileName, name, variant), c.valid) << c.fileName;
        EXPECT_EQ(name, c.name) << c.fileName;
        EXPECT_EQ(variant, c.variant) << c.fileName;
        if (c.valid) {
            EXPECT_TRUE(console.lines.empty()) << c.fileName;
        } else {
            // Compares the whole list, so a refused name must log exactly one error.
            EXPECT_EQ(console.lines, std::vector<std::string>{"Can't parse config file name '" + std::string(c.fileName) + "'"});
        }
    }
    // These shortcuts return a single part of the name, and an empty string when the name can't be
    // parsed.
    EXPECT_EQ(utils.GetConfigVariant("DefsConfig_b.xml"), "b");
    EXPECT_EQ(utils.GetConfigName("readme.txt"), "");
}

TEST(ConfigNaming, RegistrationsAndPaths) {
    ConfigsUtils<Pack> utils = MakeUtils(MakeSettings());
    // The variant plays no part in finding a registration: DefsConfig_b.xml leads to DefsConfig.
    EXPECT_EQ(utils.TryCreateSetupByFileName("DefsConfig_b.xml")->Name(), "DefsConfig");
    EXPECT_EQ(utils.TryCreateSetupByFileName("A_x.xml")->Pack(), Pack::Balance);
    EXPECT_EQ(utils.TryCreateSetupByFileName("Other.xml"), nullptr);
    EXPECT_EQ(utils.TryCreateSetupByType<DefsConfig>()->Pack(), Pack::Main);
    // Shelf is a real configuration class that was never registered, so the lookup gives null, and
    // the path lookup below gives an empty string.
    EXPECT_EQ(utils.TryCreateSetupByType<Shelf>(), nullptr);
    // An embedded path is built from the pack name and the file name without its extension, so the
    // variant stays in it.
    EXPECT_EQ(utils.GetEmbeddedConfigPathByType<DefsConfig>("b"), "Configs/Main/DefsConfig_b");
    EXPECT_EQ(utils.GetEmbeddedConfigPathByType<DefsConfig>(""), "Configs/Main/DefsConfig");
    EXPECT_EQ(utils.GetEmbeddedConfigPathByType<Shelf>("b"), "");
    EXPECT_EQ(utils.GetEmbeddedConfigPathByFileName("A_x.xml"), "Configs/Balance/A_x");
    // A schema belongs to the class and not to a variant, so here the variant is dropped.
    EXPECT_EQ(utils.GetSchemaPath("DefsConfig_b.xml"), "ConfigSchemas/DefsConfig");
    EXPECT_EQ(utils.GetConfigsPackString(Pack::Balance), "Balance");
    EXPECT_EQ(utils.GetConfigsPackLink(Pack::Main), "configs/main.zip");
    EXPECT_EQ(utils.GetPackFromString("Balance"), Pack::Balance);
    EXPECT_EQ(utils.PlatformPrefix(), "AMAZON");
}

// A class name can be registered once, even if the second attempt names another pack. The refused
// attempt changes nothing: there are still two registrations and DefsConfig still belongs to Main.
TEST(ConfigSettings, ARegisteredNameCannotBeRegisteredAgain) {
    auto settings = MakeSettings();
    EXPECT_THROW(settings->RegisterConfig<DefsConfig>(Pack::Balance), std::invalid_argument);
    EXPECT_EQ(settings->GetConfigs().size(), 2u);
    EXPECT_EQ(settings->TryCreateSetup("DefsConfig")->Pack(), Pack::Main);
    EXPECT_NE(dynamic_cast<DefsConfig*>(settings->TryCreateSetup("DefsConfig")->Create().get()), nullptr);
    EXPECT_TRUE(settings->EnableRequestPeriodCheck());
    EXPECT_EQ(settings->ConfigsFilename(), "configs.xml");
    // Settings built with all flags false and a zero period report the check as off.
    EXPECT_FALSE(ConfigsSettings<Pack>(false, false, false, false, "", {}, false, TimeDelta::Zero).EnableRequestPeriodCheck());
}

TEST(ConfigSettings, RegisteredRootsLoadThroughTheApplicationsParser) {
    auto settings = MakeSettings();
    Mapper mapper(settings->Types());
    // Reward was not registered itself. It is known because DefsConfig has a list of it, so
    // registering a root also brings in the records it holds.
    EXPECT_NE(mapper.cache->GetImplementationInfo(QF::Core::ConfigSerializer::TypeRef::Of<Reward>()), nullptr);
    using Dozered::BrindlecourtConfigs::Config::Main::BaseConfig;
    // The source is shared by all configurations and refers to the local mapper, so it is cleared
    // at the end of the test, before the mapper is destroyed.
    BaseConfig::SetParserSource([&mapper] { return &mapper.parser; });
    std::shared_ptr<QF::Configs::IConfig> config = settings->TryCreateSetup("DefsConfig")->Create();
    QF::Xml::XmlDocument document =
        QF::Xml::XmlDocument::Parse(R"(<root lives="3"><rewards><reward name="coin"/></rewards></root>)");
    EXPECT_TRUE(config->Load(document.DocumentElement()));
    const auto& defs = dynamic_cast<const DefsConfig&>(*config);
    EXPECT_EQ(defs.Lives, 3);
    ASSERT_EQ(defs.Rewards.size(), 1u);
    EXPECT_EQ(defs.Rewards[0].Name, "coin");
    EXPECT_TRUE(defs.Parsed);
    BaseConfig::SetParserSource(nullptr);
    // Without a parser source, Load returns false for the same document that loaded before.
    EXPECT_FALSE(config->Load(document.DocumentElement()));
}

TEST(SavedEntry, ReadsAndWritesItsChecksum) {
    QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(R"(<e crc32="4294967295"/>)");
    QF::Configs::Impl::SavedEntry entry;
    // The largest unsigned 32-bit number, which a signed 32-bit read could not hold.
    EXPECT_EQ(entry.Load(document.DocumentElement()).Crc32, 4294967295u);
    QF::Xml::XmlNode element = document.CreateRoot("f");
    QF::Configs::Impl::SavedEntry(123).Save(element);
    EXPECT_EQ(element.OuterXml(), R"(<f crc32="123"/>)");
    // An element without the attribute gives 0, even through an entry that has already loaded
    // another checksum.
    EXPECT_EQ(entry.Load(element.AppendElement("g")).Crc32, 0u);
}

TEST(ConfigsLoaderState, CachesKeepOneEntryPerFileName) {
    QF::Configs::ConfigsLoaderState<Pack> state;
    auto config = std::make_shared<DefsConfig>();
    EXPECT_TRUE(state.EmbeddedConfigs.TryAdd("DefsConfig.xml", {config, "", "DefsConfig.xml"}));
    // A second add under the same file name is refused and the first configuration stays, as the
    // next line checks.
    EXPECT_FALSE(state.EmbeddedConfigs.TryAdd("DefsConfig.xml", {nullptr, "", "DefsConfig.xml"}));
    EXPECT_EQ(state.EmbeddedConfigs.TryGetValue("DefsConfig.xml")->Config(), config);
    // The caches are separate: adding to the embedded one does not make the file appear among the
    // saved ones.
    EXPECT_FALSE(state.ConfigsFromSave.TryGetValue("DefsConfig.xml").has_value());
    EXPECT_FALSE(state.LatestSuccess);
}

}  // namespace
