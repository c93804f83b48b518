/*
 * Builds and takes down the global state that the A/B code reads: the runtime identity, the parser
 * source, the current configuration facade and the service table. Setup points these globals at
 * members of the fixture, so teardown has to clear them before the members die.
 */
#include "tests/config/AbTestWorld.h"

namespace abtesttest {

AbTestWorld::AbTestWorld() : mapper{AbTestWorldConfigTypes()} {}

AbTestWorld::~AbTestWorld() = default;

void AbTestWorld::SetUp() {
    EngineFixture::SetUp();
    StartLogging();
    Dozered::Context::Configs::ResetForTests(engine::RuntimeIdentity{
        engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::QA});
    Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource([this] { return &mapper.parser; });
    configs.Register<Dozered::BrindlecourtConfigs::Config::Main::AbTestConfig>();
    configs.Register<Dozered::BrindlecourtConfigs::Config::Main::AbTestConfigSelectorConfig>();
    configs.Register<Dozered::BrindlecourtConfigs::Config::Main::PartialConfigRolloutConfig>();
    configs.Register<DefsConfig>();
    configs.Register<BundleConfig>();
    facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::make_unique<BorrowedPort>(configs));
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
    auto& services = Dozered::Core::Controller::AbTestServices::Current();
    // Starts from an empty table, so no service set earlier stays in a field that is not assigned
    // below.
    services = {};
    services.Web = &web;
    services.DeviceStorage = &storage;
    // The getters read the members at each call, so a test can change the model, time or progress
    // while the game runs.
    services.DeviceModel = [this] { return deviceModel; };
    services.GameTime = [this] { return now; };
    services.FinishedLevelsCount = [this] { return finishedLevels; };
    services.CurrentEpisode = [this] { return episode; };
    GetEngine().Device().SetUniqueIdentifier("device-under-test");
    Dozered::Analytics::GameAnalytics::Instance().Reset();
}

void AbTestWorld::TearDown() {
    // The game state goes first, while the services, the facade and the engine it may use are
    // still in place.
    Dozered::Core::State::GameState::DestroyInstanceForTests();
    // The client lets go of its files and its trigger before the engine goes.
    Dozered::Analytics::GameAnalytics::Instance().Reset();
    platform::StoreLocationWrapper::Destroy();
    Dozered::Core::Controller::AbTestServices::Current() = {};
    facade.reset();
    Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource({});
    Dozered::Context::Configs::ResetForTests();
    StopLogging();
    EngineFixture::TearDown();
}

}  // namespace abtesttest
