#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/GeoInformationController.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/PurchasesConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/controller/TimeController.h"
#include "core/events/ShopEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "platform/store/SimulatedStore.h"
#include "tests/shop/TestStore.h"
#include "shop/controller/PurchasesController.h"
#include "economy/controller/RewardsController.h"
#include "tests/config/GameMapper.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"

namespace shoptest {

using Dozered::Core::Controller::PurchaseFailReason;
using Dozered::Core::Controller::PurchasesController;
using Dozered::Core::State::GameState;
using platform::store::SimulatedStore;

// Configurations served by type name, already read.
class ServedConfigs final : public testkit::IdleConfigsPort {
public:
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string&) override {
        const auto it = configs.find(type.ShortName());
        return it == configs.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> configs;
};

// Forwards to a port the world keeps.
class BorrowedPort final : public Dozered::Core::Configs::IConfigsLoaderPort {
public:
    explicit BorrowedPort(IConfigsLoaderPort& inner) : _inner(inner) {}
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& t,
                                                    const std::string& v) override {
        return _inner.GetLatest(t, v);
    }
    void Unload(const QF::Core::ConfigSerializer::TypeRef& t, const std::string& v) override { _inner.Unload(t, v); }
    bool CanStartDownloadNewConfigs() const override { return false; }
    engine::Promise<void> DownloadNewestConfigs() override { return _inner.DownloadNewestConfigs(); }
    bool IsLatestDownloadSuccess() const override { return true; }
    void ResetLastLoadTime() override {}
    void ClearEmbeddedConfigs() override {}
    void ClearSavedConfigs() override {}
    void SetConfigPreprocessor(Preprocessor hook) override { _inner.SetConfigPreprocessor(std::move(hook)); }

private:
    IConfigsLoaderPort& _inner;
};

// Purchases of coins and gems; a pack whose reward is missing; store ids per tier.
inline constexpr const char* DefaultPurchasesXml = R"(<root min_level_for_double_first_purchase="0"
    double_first_purchase_time="1d">
  <purchases>
    <purchase name="coins_1" product_id="coins_1" pack_type="SoftPack" reward_name="coins_small" iap_price="1.99"/>
    <purchase name="coins_2" product_id="coins_2" pack_type="SoftPack" reward_name="coins_big" iap_price="4.99"/>
    <purchase name="broken" product_id="broken" pack_type="SoftPack" reward_name="missing" iap_price="0.99"/>
  </purchases>
  <rewards>
    <reward_pack name="coins_small"><rewards><reward name="Soft" type="Currency" value="100"/></rewards></reward_pack>
    <reward_pack name="coins_big"><rewards><reward name="Soft" type="Currency" value="500"/></rewards></reward_pack>
  </rewards>
</root>)";

inline constexpr const char* ConversionXml = R"(<root>
  <country_tiers><tier_info country_code="US" tier="1"/><tier_info country_code="OTHER" tier="2"/></country_tiers>
  <stores>
    <store name="GP"><overrides>
      <override base_id="coins_1"><tier_ids><tier_id tier="1" id_override="gp.coins_1"/><tier_id tier="2" id_override="gp.coins_1.t2"/></tier_ids></override>
      <override base_id="coins_2"><tier_ids><tier_id tier="1" id_override="gp.coins_2"/></tier_ids></override>
      <override base_id="broken"><tier_ids><tier_id tier="1" id_override="gp.broken"/></tier_ids></override>
    </overrides></store>
    <store name="AMAZON"><overrides>
      <override base_id="coins_1"><tier_ids><tier_id tier="2" id_override="amz.coins_1.t2"/></tier_ids></override>
    </overrides></store>
  </stores>
</root>)";

struct QueuedReward {
    std::string source;
    int32_t value = 0;
};

// The configuration types the world's mapper reads (PurchaseWorld.cpp): made
// there once, not in every test source that includes this header.
QF::Core::ConfigSerializer::ConfigTypes PurchaseWorldTypes();
// The purchases, the free chest and the shop (FreebieChestTypes.cpp).
QF::Core::ConfigSerializer::ConfigTypes FreebieChestTypes();

// A game state over real save files, the store stand-in and served configurations.
class PurchaseWorld : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseBuild(engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production);
        facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::make_unique<BorrowedPort>(served));
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
        SetPurchases(DefaultPurchasesXml);
        served.configs["CountryPurchaseConversionConfig"] = Read<Dozered::Core::Config::CountryPurchaseConversionConfig>(ConversionXml);
        store = std::make_shared<SimulatedStore>(platform::store::StoreKind::GooglePlay);
        for (const char* id : {"gp.coins_1", "gp.coins_2", "gp.broken"}) store->AddProduct(id, "2,29 €", 2.29, "EUR");
        shoptest::TestStore() = store;
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([this] { return now; });
        Dozered::Common::InternetWatcher::SetReachabilitySource(
            [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
        results = QF::Events::Action<Dozered::Events::PurchaseStateUpdated>(
            [this](const Dozered::Events::PurchaseStateUpdated& e) {
                updates.push_back({e.Product ? e.Product->Name : "<none>", e.IsSuccess, e.FailReason});
            });
        QF::Events::EventManager::Subscribe<Dozered::Events::PurchaseStateUpdated>(this, results);
    }

    void TearDown() override {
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

    static void UseBuild(engine::RuntimePlatform platform, engine::StoreFlavour flavour, engine::BuildType build) {
        Dozered::Context::Configs::ResetForTests(engine::RuntimeIdentity{platform, flavour, build});
    }

    template <class T>
    std::shared_ptr<T> Read(const std::string& xml) {
        auto config = std::make_shared<T>();
        EXPECT_TRUE(mapper.Read(*config, xml)) << xml;
        return config;
    }
    void SetPurchases(const std::string& xml) {
        served.configs["PurchasesConfig"] = Read<Dozered::Core::Config::PurchasesConfig>(xml);
    }

    // Starts the game from the files and waits for the store to be ready.
    GameState& StartGame(bool waitForStore = true) {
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
            EXPECT_TRUE(RunUntil([this] { return Purchases().CurrentIapController()->IsReady(); }));
        }
        return Game();
    }
    GameState& RestartGame(bool waitForStore = true) {
        EXPECT_TRUE(Game().Save(true));
        GameState::DestroyInstanceForTests();
        return StartGame(waitForStore);
    }
    GameState& Game() { return *GameState::Instance(); }
    PurchasesController& Purchases() { return Game().Require<PurchasesController>(); }
    std::string SaveFile() {
        std::ifstream in(DataDir() / "save.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Dozered::Core::Controller::RewardsController::PendingRewards& PurchaseTrack() {
        return Game().Require<::Dozered::Core::Controller::RewardsController>().GetRewardsTrack(
            Dozered::Core::Rewards::RewardsTrack::AllPurchases);
    }
    // The purchase rewards queued in the game's saved reward queue: source and first value of each.
    std::vector<QueuedReward> Queued() {
        std::vector<QueuedReward> list;
        for (const auto& reward : PurchaseTrack())
            list.push_back({reward.Source, reward.RewardItemInfos.empty() ? 0 : reward.RewardItemInfos[0]->Value});
        return list;
    }
    std::vector<std::string> Sources() {
        std::vector<std::string> list;
        for (const auto& q : Queued()) list.push_back(q.source);
        return list;
    }

    struct Update {
        std::string product;
        bool success;
        PurchaseFailReason reason;
    };

    configtest::GameMapper mapper{PurchaseWorldTypes()};
    ServedConfigs served;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<SimulatedStore> store;
    std::vector<Update> updates;
    QF::Events::Action<Dozered::Events::PurchaseStateUpdated> results;
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};
};

}  // namespace shoptest
