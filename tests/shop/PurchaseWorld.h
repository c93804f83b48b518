#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/codecs/PurchaseFailReason.h"
#include "core/events/ShopEvents.h"
#include "engine/device/RuntimeIdentity.h"
#include "foundation/events/Delegate.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"

namespace QF::Core::ConfigSerializer {
class ConfigTypes;
class IParseableConfig;
}  // namespace QF::Core::ConfigSerializer
namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}  // namespace Dozered::Core::Configs
namespace Dozered::Core::Controller {
class PurchasesController;
}  // namespace Dozered::Core::Controller
namespace Dozered::Core::Controller::State {
class PendingReward;
}  // namespace Dozered::Core::Controller::State
namespace Dozered::Core::State {
class GameState;
}  // namespace Dozered::Core::State
namespace platform::store {
class SimulatedStore;
}  // namespace platform::store
namespace configtest {
struct GameMapper;
}  // namespace configtest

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

// A game state over real save files, the store stand-in and served
// configurations (its bodies in PurchaseWorld.cpp).
class PurchaseWorld : public testkit::EngineFixture {
protected:
    PurchaseWorld();
    ~PurchaseWorld() override;

    void SetUp() override;
    void TearDown() override;

    static void UseBuild(engine::RuntimePlatform platform, engine::StoreFlavour flavour, engine::BuildType build);
    // The world's mapper reads these configuration types from now on.
    void UseConfigTypes(const QF::Core::ConfigSerializer::ConfigTypes& types);

    template <class T>
    std::shared_ptr<T> Read(const std::string& xml) {
        auto config = std::make_shared<T>();
        EXPECT_TRUE(ReadInto(*config, xml)) << xml;
        return config;
    }
    bool ReadInto(QF::Core::ConfigSerializer::IParseableConfig& config, const std::string& xml);
    void SetPurchases(const std::string& xml);

    // Starts the game from the files and waits for the store to be ready.
    GameState& StartGame(bool waitForStore = true);
    GameState& RestartGame(bool waitForStore = true);
    GameState& Game();
    PurchasesController& Purchases();
    std::string SaveFile();
    // Rewrites the save file: edit is offered every object of the document and
    // tells whether it changed it; the number of objects changed.
    int EditSave(const std::function<bool(nlohmann::ordered_json&)>& edit);
    std::vector<Dozered::Core::Controller::State::PendingReward>& PurchaseTrack();
    // The purchase rewards queued in the game's saved reward queue: source and first value of each.
    std::vector<QueuedReward> Queued();
    std::vector<std::string> Sources();

    struct Update {
        std::string product;
        bool success;
        PurchaseFailReason reason;
    };

    std::unique_ptr<configtest::GameMapper> mapper;
    ServedConfigs served;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<SimulatedStore> store;
    std::vector<Update> updates;
    QF::Events::Action<Dozered::Events::PurchaseStateUpdated> results;
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};
};

}  // namespace shoptest
