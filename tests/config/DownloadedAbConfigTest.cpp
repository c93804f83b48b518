/*
 * Runs the pack loader twice, puts the application's configuration facade over it and starts a
 * game state, then checks what GetLatest returns for a saved file that an A/B group overrides.
 * Data flows from the served packs through the loader's save directory to the facade, and the
 * group's overrides change the document as it is read. The fixture replaces process-wide state
 * (runtime identity, parser source, A/B services, current facade, game state), so TearDown has to
 * undo it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/abtests/AbTestConfig.h"
#include "config/abtests/AbTestServices.h"
#include "config/abtests/AbTestUtils.h"
#include "config/access/ConfigsLoaderPortOf.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/AbTestController.h"
#include "config/mapper/BaseConfig.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "foundation/files/InMemoryStorage.h"
#include "tests/config/MapperFixture.h"
#include "tests/config/PackTestSupport.h"
#include "tests/foundation/LoggingFixture.h"

namespace packtest {
namespace {

using AbTestConfig = Dozered::BrindlecourtConfigs::Config::Main::AbTestConfig;
using Dozered::Core::Configs::VevovivOrididOdariv;

// The A/B configuration arrives with the packs, and the saved configurations it
// rewrites are read through the facade of a running game state.
class DownloadedAbConfigTest : public PackFixture, public testlog::LoggingFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        StartLogging();
        Dozered::Context::Configs::ResetForTests(engine::RuntimeIdentity{
            engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::QA});
        // The lambda captures this, so the parser source is valid only while the fixture lives;
        // TearDown replaces it with an empty one.
        Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource([this] { return &mapper.parser; });
        GetEngine().Device().SetUniqueIdentifier("device-under-test");
        // The services are reset before the device storage is set, so no setting from an earlier
        // test carries over. The storage itself stays a member of the fixture.
        Dozered::Core::Controller::AbTestServices::Current() = {};
        Dozered::Core::Controller::AbTestServices::Current().DeviceStorage = &storage;

        auto settings = MakeSettings();
        // Adds the A/B file to the configurations of the Main pack; _utils is built below over the
        // same settings object.
        settings->RegisterConfig<AbTestConfig>(Pack::Main);
        _settings = settings;
        _utils = std::make_shared<QF::Configs::ConfigsUtils<Pack>>(_settings, PackText, PackFromText, Link, "ANDROID");
    }
    void TearDown() override {
        // The game state goes first, while the facade it reads through still exists. The facade
        // goes before PackFixture::TearDown because it borrows the fixture's loader.
        Dozered::Core::State::GameState::DestroyInstanceForTests();
        facade.reset();
        Dozered::Core::Controller::AbTestServices::Current() = {};
        Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource({});
        Dozered::Context::Configs::ResetForTests();
        StopLogging();
        PackFixture::TearDown();
    }

    // The facade over the fixture's loader, made the application's one.
    void MakeFacade() {
        // The deleter does nothing, so the port can hold a shared_ptr while the fixture keeps
        // ownership. The loader must therefore exist before this call and outlive the facade.
        std::shared_ptr<Loader> borrowed(_loader.get(), [](Loader*) {});
        auto port = std::make_unique<Dozered::Core::Configs::ConfigsLoaderPortOf<Loader>>(borrowed);
        port->Add<DefsConfig>().Add<AbTestConfig>();
        facade = std::make_unique<VevovivOrididOdariv>(std::move(port));
        VevovivOrididOdariv::SetCurrent(facade.get());
    }

    configtest::Mapper mapper{QF::Core::ConfigSerializer::ConfigTypes::Of<AbTestConfig>()};
    QF::Storage::InMemoryStorage storage;
    std::unique_ptr<VevovivOrididOdariv> facade;
};

// A broken override of a downloaded A/B file costs only itself: the saved
// configuration it was meant to rewrite, and that file's backup, stay, and the
// good override beside it applies.
TEST_F(DownloadedAbConfigTest, ABadOverrideNeverCostsTheSavedConfiguration) {
    // The first path, '@value[', is malformed and must be skipped; the second turns the saved 5
    // into 42. Both stand in the same group, which shows that one bad entry does not cancel its
    // neighbour.
    const std::string ab = R"(<root><overrides><group name="A">
        <override config_name="DefsConfig" name="@value[" value="1"/>
        <override config_name="DefsConfig" name="root/@value" value="42"/>
      </group></overrides>
      <testing name="T" enabled="true"><group name="A" cohort_min_value="0" cohort_max_value="F"/></testing></root>)";
    ServePack(Pack::Main, {{"DefsConfig.xml", Doc("5")}, {"AbTestConfig.xml", ab}});
    MakeLoader();
    ASSERT_TRUE(RunCycle());
    _loader->ResetLastLoadTime();
    ASSERT_TRUE(RunCycle());  // the second save leaves the backups
    ASSERT_TRUE(_loader->IsLatestDownloadSuccess());
    ASSERT_TRUE(DataExists("DefsConfig.xml.bac"));

    MakeFacade();
    // The game state is created once the facade is current. Its controller is expected to place
    // the device in group A; without that group no override would apply and the checks below would
    // prove nothing.
    Dozered::Core::State::GameState::TryCreateWithDocumentPath(DataDir().string());
    auto& abtests =
        Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::AbTestController>();
    ASSERT_EQ(abtests.Groups(), std::vector<std::string>{"A"});

    for (int read = 0; read < 2; ++read) {  // read anew each time: the overrides apply to it
        // A second read that gives 42 again shows that the first did not discard the saved file.
        const auto defs = facade->GetLatest<DefsConfig>();
        ASSERT_NE(defs, nullptr) << read;
        EXPECT_EQ(defs->Value, "42") << read;
    }
    EXPECT_TRUE(_loader->HasConfigInSave<DefsConfig>());
    // The file still holds 5 after 42 was returned twice, so the override changed only the
    // document being read and was not written back.
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("5"));
    EXPECT_TRUE(DataExists("DefsConfig.xml.bac"));
    EXPECT_NE(ReadData("configs.xml").find("DefsConfig.xml"), std::string::npos);
    bool logged = false;
    for (const std::string& m : ConsoleMessages())
        logged = logged || m.find("TryOverrideConfig: override '@value[' of 'DefsConfig' of group 'A' skipped") !=
                               std::string::npos;
    EXPECT_TRUE(logged);
}

// An override that applies cleanly but leaves a document that does not load
// falls back to the saved file as it stands; the file and its backup stay.
TEST_F(DownloadedAbConfigTest, ARewriteThatBreaksTheFileServesItUnaltered) {
    // The override turns fail="0" into fail="1". The path is well formed, so the trouble appears
    // only when the rewritten document is loaded.
    const std::string ab = R"(<root><overrides><group name="A">
        <override config_name="DefsConfig" name="root/@fail" value="1"/>
      </group></overrides>
      <testing name="T" enabled="true"><group name="A" cohort_min_value="0" cohort_max_value="F"/></testing></root>)";
    ServePack(Pack::Main, {{"DefsConfig.xml", R"(<root value="5" fail="0"/>)"}, {"AbTestConfig.xml", ab}});
    MakeLoader();
    ASSERT_TRUE(RunCycle());
    _loader->ResetLastLoadTime();
    ASSERT_TRUE(RunCycle());
    ASSERT_TRUE(DataExists("DefsConfig.xml.bac"));

    MakeFacade();
    Dozered::Core::State::GameState::TryCreateWithDocumentPath(DataDir().string());
    ASSERT_EQ(
        Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::AbTestController>().Groups(),
        std::vector<std::string>{"A"});

    // The saved 5 has to come back here. A null result would mean that the failure of the rewrite
    // had been taken for a failure of the file itself.
    const auto defs = facade->GetLatest<DefsConfig>();
    ASSERT_NE(defs, nullptr);
    EXPECT_EQ(defs->Value, "5");
    EXPECT_TRUE(_loader->HasConfigInSave<DefsConfig>());
    EXPECT_TRUE(DataExists("DefsConfig.xml"));
    EXPECT_TRUE(DataExists("DefsConfig.xml.bac"));
    // The value 5 alone would also come from an override that was never applied; the log line
    // tells the two apart.
    bool logged = false;
    for (const std::string& m : ConsoleMessages())
        logged = logged || m.find("rewritten 'DefsConfig.xml' does not load; using it unaltered") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace packtest
