// The world's configuration types and its bodies, declared in PurchaseWorld.h.
#include "tests/shop/PurchaseWorld.h"

#include <fstream>
#include <sstream>

#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/GeoInformationController.h"
#include "config/mapper/ConfigTypes.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/PurchasesConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "foundation/events/EventManager.h"
#include "platform/store/SimulatedStore.h"
#include "shop/controller/PurchasesController.h"
#include "tests/config/GameMapper.h"
#include "tests/shop/TestStore.h"

namespace shoptest {

// The configuration types the fixture's mapper knows from the start. A test that reads other types
// has to call UseConfigTypes first.
QF::Core::ConfigSerializer::ConfigTypes PurchaseWorldTypes() {
    return QF::Core::ConfigSerializer::ConfigTypes::Of<Dozered::Core::Config::PurchasesConfig,
                                                       Dozered::Core::Config::CountryPurchaseConversionConfig,
                                                       Dozered::Core::Config::FeaturesConfig>();
}

namespace {

// Forwards to a port the world keeps.
class BorrowedPort final : public Dozered::Core::Configs::IConfigsLoaderPort {
public:
    // The facade takes ownership of its port, while the tests need to keep changing the
    // configurations in theirs. This wrapper can be owned and destroyed with the facade and leaves
    // the inner port alone, which therefore has to outlive it.
    explicit BorrowedPort(IConfigsLoaderPort& inner) : _inner(inner) {}
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& t,
                                                    const std::string& v) override {
        return _inner.GetLatest(t, v);
    }
    void Unload(const QF::Core::ConfigSerializer::TypeRef& t, const std::string& v) override { _inner.Unload(t, v); }
    // No download is ever offered, and the last one counts as successful, so the game stays with
    // the configurations the test put in place.
    bool CanStartDownloadNewConfigs() const override { return false; }
    engine::Promise<void> DownloadNewestConfigs() override { return _inner.DownloadNewestConfigs(); }
    bool IsLatestDownloadSuccess() const override { return true; }
    // This and the two clear calls do nothing, so a reset asked for by the game can't discard what
    // the test serves.
    void ResetLastLoadTime() override {}
    void ClearEmbeddedConfigs() override {}
    void ClearSavedConfigs() override {}
    void SetConfigPreprocessor(Preprocessor hook) override { _inner.SetConfigPreprocessor(std::move(hook)); }

private:
    IConfigsLoaderPort& _inner;
};

}  // namespace

PurchaseWorld::PurchaseWorld() : mapper(std::make_unique<configtest::GameMapper>(PurchaseWorldTypes())) {}
// Defined here because destroying the unique_ptr members needs their complete types, which this
// file includes.
PurchaseWorld::~PurchaseWorld() = default;

// Prepares everything a game reads when it starts, but starts none, so a test can still change
// build, configuration or clock before calling StartGame. The build comes first because UseBuild
// resets the configuration context.
void PurchaseWorld::SetUp() {
    EngineFixture::SetUp();
    UseBuild(engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production);
    facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::make_unique<BorrowedPort>(served));
    // Registers a raw pointer; the fixture remains the owner and has to clear it before the facade
    // goes.
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
    SetPurchases(DefaultPurchasesXml);
    served.configs["CountryPurchaseConversionConfig"] = Read<Dozered::Core::Config::CountryPurchaseConversionConfig>(ConversionXml);
    store = std::make_shared<SimulatedStore>(platform::store::StoreKind::GooglePlay);
    // These are full store ids as the controller builds them for a US player on Google Play:
    // coins_1 is looked up as gp.coins_1.
    for (const char* id : {"gp.coins_1", "gp.coins_2", "gp.broken"}) store->AddProduct(id, "2,29 €", 2.29, "EUR");
    shoptest::TestStore() = store;
    // Reads the member on every call, so a test moves the device clock by changing now. The lambda
    // captures this and must be removed before the fixture dies.
    Dozered::Core::Controller::TimeController::SetDeviceClockForTests([this] { return now; });
    // Reports a working network whatever the state of the machine running the tests.
    Dozered::Common::InternetWatcher::SetReachabilitySource(
        [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    results = QF::Events::Action<Dozered::Events::PurchaseStateUpdated>(
        [this](const Dozered::Events::PurchaseStateUpdated& e) {
            // An event may come without a product, so the name is replaced by a marker instead of
            // dereferencing null.
            updates.push_back({e.Product ? e.Product->Name : "<none>", e.IsSuccess, e.FailReason});
        });
    QF::Events::EventManager::Subscribe<Dozered::Events::PurchaseStateUpdated>(this, results);
}

// Order matters. Unsubscribing first keeps events raised during shutdown out of updates, and the
// game goes while its store, clock and configurations still exist. After that the global hooks
// that refer to this fixture are cleared, the facade's pointer before the facade itself.
void PurchaseWorld::TearDown() {
    QF::Events::EventManager::Unsubscribe(results);
    GameState::DestroyInstanceForTests();
    shoptest::TestStore() = nullptr;
    Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    facade.reset();
    Dozered::Context::Configs::ResetForTests();
    EngineFixture::TearDown();
}

// Works by resetting the configuration context with a new identity, so it belongs before
// StartGame. SetUp chooses Google Play on Android, and a test calls it again to switch.
void PurchaseWorld::UseBuild(engine::RuntimePlatform platform, engine::StoreFlavour flavour, engine::BuildType build) {
    Dozered::Context::Configs::ResetForTests(engine::RuntimeIdentity{platform, flavour, build});
}

// Affects later reads; entries already placed in served stay as they were read.
void PurchaseWorld::UseConfigTypes(const QF::Core::ConfigSerializer::ConfigTypes& types) {
    mapper = std::make_unique<configtest::GameMapper>(types);
}

bool PurchaseWorld::ReadInto(QF::Core::ConfigSerializer::IParseableConfig& config, const std::string& xml) {
    return mapper->Read(config, xml);
}

// Replaces the served entry. Tests follow it with StartGame or RestartGame so that a game starts
// with the new values.
void PurchaseWorld::SetPurchases(const std::string& xml) {
    served.configs["PurchasesConfig"] = Read<Dozered::Core::Config::PurchasesConfig>(xml);
}

// Returns a running game whose player is in the US. In a fresh directory the game is created
// twice: the first one stores the country and is destroyed, the second loads it. A later start
// finds US in the save and skips this. Any other saved country is set back to US, so a test that
// needs one sets it after the start. Without waitForStore the store may not be ready yet on
// return.
GameState& PurchaseWorld::StartGame(bool waitForStore) {
    GameState::TryCreateWithDocumentPath(DataDir().string());
    if (Game().Require<::Dozered::Core::Controller::GeoInformationController>().UserCountryCode() != "US") {
        // A player whose country is known from an earlier run: the store starts with the country's ids.
        Game().Require<::Dozered::Core::Controller::GeoInformationController>().TrySetCountryCode(
            "US", Dozered::Core::Controller::UserCountrySource::ManualOverride);
        EXPECT_TRUE(Game().Save(true));
        GameState::DestroyInstanceForTests();
        GameState::TryCreateWithDocumentPath(DataDir().string());
    }
    if (waitForStore) {
        // Runs until the store controller is ready. A timeout is recorded as a failure, but the
        // test goes on.
        EXPECT_TRUE(RunUntil([this] { return Purchases().CurrentIapController()->IsReady(); }));
    }
    return Game();
}

// Saves, destroys and starts again, so just what the save holds survives. References obtained from
// Game() or Purchases() before the call are dangling afterwards.
GameState& PurchaseWorld::RestartGame(bool waitForStore) {
    EXPECT_TRUE(Game().Save(true));
    GameState::DestroyInstanceForTests();
    return StartGame(waitForStore);
}

// Dereferences the instance unchecked, so a game must have been started.
GameState& PurchaseWorld::Game() { return *GameState::Instance(); }

PurchasesController& PurchaseWorld::Purchases() { return Game().Require<PurchasesController>(); }

// A file that can't be opened gives an empty text instead of an error; EditSave would then throw
// while parsing it.
std::string PurchaseWorld::SaveFile() {
    std::ifstream in(DataDir() / "save.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Offers every object in the save to edit and returns how many times it answered true, which lets
// a test check that it hit exactly the record it meant. Call it with no game running, or the next
// save would overwrite the change.
int PurchaseWorld::EditSave(const std::function<bool(nlohmann::ordered_json&)>& edit) {
    auto save = nlohmann::ordered_json::parse(SaveFile());
    int changed = 0;
    // A lambda can't name itself, so it receives itself as self to recurse. An object is edited
    // before its children are visited, so whatever edit puts in is offered to it as well.
    const auto visit = [&](auto& self, nlohmann::ordered_json& node) -> void {
        if (node.is_object() && edit(node)) ++changed;
        if (node.is_structured())
            for (auto& child : node) self(self, child);
    };
    visit(visit, save);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a game loads it.
    std::ofstream(DataDir() / "save.json", std::ios::binary | std::ios::trunc) << save.dump();
    return changed;
}

// A reference into the running game, not a copy; it ends with that game.
std::vector<Dozered::Core::Controller::State::PendingReward>& PurchaseWorld::PurchaseTrack() {
    return Game().Require<::Dozered::Core::Controller::RewardsController>().GetRewardsTrack(
        Dozered::Core::Rewards::RewardsTrack::AllPurchases);
}

// A snapshot in track order that shows just the first item's value of each reward, or 0 for a
// reward without items.
std::vector<QueuedReward> PurchaseWorld::Queued() {
    std::vector<QueuedReward> list;
    for (const auto& reward : PurchaseTrack())
        list.push_back({reward.Source, reward.RewardItemInfos.empty() ? 0 : reward.RewardItemInfos[0]->Value});
    return list;
}

std::vector<std::string> PurchaseWorld::Sources() {
    std::vector<std::string> list;
    for (const auto& q : Queued()) list.push_back(q.source);
    return list;
}

}  // namespace shoptest
