/*
 * Sets up a simulated world around each account test: a device identity, a network the test can
 * switch off, configurations served from memory, a game state and a back-end client. SetUp
 * installs the configurations before it makes the game state, and sets up the client last;
 * TearDown takes the global pieces out again before the base fixture goes. The accessors reach
 * into the running game state, and the SetLocal helpers write progress and spending there.
 * CloudCopy builds a save document from separate records, which PutCloudCopy uploads through the
 * client, so a test can set local and cloud progress against each other.
 */
#include "tests/account/AccountFixture.h"

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "account/cloud/CloudStateData.h"
#include "account/cloud/StateDataComparator.h"
#include "account/controller/CloudController.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/TypeProvider.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "shop/controller/PurchasesController.h"
#include "shop/purchases/PurchasesControllerState.h"

namespace accounttest {

AccountFixture::AccountFixture() = default;
AccountFixture::~AccountFixture() = default;

void AccountFixture::SetUp() {
    UseIdentity({engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production});
    AuthFixture::SetUp();
    // The program's own version (the back-end client's): save documents of it are no documents from the future.
    QF::Utils::Reflection::TypeProvider::Reset();
    Dozered::Context::HearthmereContext::RegisterProjectContext();
    Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
        // Read at each call through the captured fixture, so a test that changes `online` midway
        // changes the network at once.
        return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable;
    });
    auto owned = std::make_unique<ConfigsPort>();
    // The facade takes over the port, so this plain pointer is taken before the move and stays
    // good only as long as `facade` holds it.
    port = owned.get();
    facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
    auto featuresConfig = port->Set(std::make_shared<Dozered::Core::Config::FeaturesConfig>());
    // The fixture and the configuration share one object, so a test can change a flag through
    // `features` later and the served configuration shows it. `login` below works the same way.
    features = featuresConfig->Features = std::make_shared<Dozered::Core::Config::FeaturesInfo>();
    features->AnonymousLogin = true;
    features->BraincloudCompensations = true;
    auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
    login = defs->BrainCloudLogin = std::make_shared<Dozered::Core::Config::BrainCloudLoginInfo>();
    login->ProgressSaveLevel = 3;
    // A state left over from before has to go first, so that the new one is made over the
    // configurations just installed.
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    InitializeAsTheGameDoes();
}

// Undoes SetUp roughly backwards: the game state goes while its configurations are still current,
// and only then is the facade withdrawn. The reachability source captures this fixture, so it must
// be replaced before the fixture is destroyed.
void AccountFixture::TearDown() {
    QF::Events::EventManager::Instance().ClearEventHandlers();
    GameState::DestroyInstanceForTests();
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
    QF::Utils::Reflection::TypeProvider::Reset();
    AuthFixture::TearDown();
}

// Can be called again within a test, since it resets the client before setting it up. The
// assertion ends only this method, so a caller goes on after a failure, with the test already
// marked as failed.
void AccountFixture::InitializeAsTheGameDoes() {
    Service::ResetForTests();
    auto d = ValidDependencies();
    d.StateDataComparator = std::make_shared<Dozered::Account::Cloud::StateDataComparator>();
    // Looks the game state up at each call instead of capturing it, so the client keeps working
    // when a test replaces the state. Without a state the answer is -1.
    d.NextEntityVersionGetter = [](const std::string&) {
        auto* state = GameState::Instance();
        return state ? state->Require<::Dozered::Core::Controller::CloudController>().NextEntityVersion() : -1;
    };
    Service::TryInitialize(d);
    ASSERT_TRUE(Service::IsInitialized());
}

GameState& AccountFixture::State() { return *GameState::Instance(); }

C::CloudController& AccountFixture::Cloud() { return State().Require<::Dozered::Core::Controller::CloudController>(); }

C::State::ProgressControllerState& AccountFixture::Progress() {
    // The setters below write through this reference, so it relies on Save() handing out the
    // object the controller itself keeps. The temporary pointer is gone when the method returns.
    return *std::dynamic_pointer_cast<C::State::ProgressControllerState>(
        State().Require<::Dozered::Core::Controller::ProgressController>().Save());
}

C::State::PurchasesControllerState& AccountFixture::Purchases() {
    return *std::dynamic_pointer_cast<C::State::PurchasesControllerState>(
        State().Require<::Dozered::Core::Controller::PurchasesController>().Save());
}

// One episode carries the whole count: SetLocalLevels(7) records 7 finished levels under
// "TestRestaurant".
void AccountFixture::SetLocalLevels(int linear) { Progress().Episodes.Set("TestRestaurant", {}).CompletedLevelsCount = linear; }

void AccountFixture::SetLocalMoney(float spent) {
    // Clearing first makes the amount absolute: after SetLocalMoney(5) and then SetLocalMoney(2)
    // the record holds one purchase of 2, not 7 in total. Zero or less leaves no purchases.
    Purchases().PlayerInfo = {};
    if (spent > 0) Purchases().PlayerInfo.AddPurchase("pack", "pack", spent, std::chrono::system_clock::now());
}

// Works on fresh records and never touches the running game, so a test can give the two sides
// different values.
nlohmann::ordered_json AccountFixture::CloudCopy(int linear, float spent, bool changedExternally, int64_t clientVersion,
                                                 int prestigeRound, int prestigeLevels) {
    C::State::ProgressControllerState progress;
    if (linear > 0) progress.Episodes.Set("TestRestaurant", {}).CompletedLevelsCount = linear;
    progress.Prestige.PrestigeRound = prestigeRound;
    // The running flag follows from the round alone: round 2 with 4 levels gives a running
    // prestige with 4 levels, while round 0 with 4 levels still records the levels but marks no
    // prestige as running.
    progress.Prestige.IsPrestigeRunning = prestigeRound > 0;
    if (prestigeLevels > 0) progress.Prestige.Episodes.Set("TestRestaurant", {}).CompletedLevelsCount = prestigeLevels;
    C::State::PurchasesControllerState purchases;
    if (spent > 0) purchases.PlayerInfo.AddPurchase("pack", "pack", spent, std::chrono::system_clock::now());
    Dozered::Core::State::StateData document;
    document.ClientVersion = clientVersion;
    document.ChangedExternally = changedExternally;
    document.ControllerStates.Add("progress", std::make_shared<C::State::ProgressControllerState>(progress));
    document.ControllerStates.Add("purchases", std::make_shared<C::State::PurchasesControllerState>(purchases));
    // Goes through the document's own JSON text, so a test gets the form a save is written in and
    // can alter single fields before uploading.
    return nlohmann::ordered_json::parse(document.CreateJson());
}

// Sends the same text `uploads` times, one after another, and stops at the first upload that
// fails. Zero uploads leave the cloud as it was.
void AccountFixture::PutCloudCopy(const nlohmann::ordered_json& document, int uploads) {
    for (int i = 0; i < uploads; ++i)
        ASSERT_TRUE(Run(Service::UploadState("Main", document.dump(), -1, {})).first.IsSuccess());
}

}  // namespace accounttest
