#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/controller/TimeController.h"
#include "core/controller/TimeControllerState.h"
#include "core/events/MetaEvents.h"
#include "core/manager/ManagerResolver.h"
#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "economy/manager/CurrencyManager.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "upgrades/controller/UpgradesController.h"
#include "upgrades/manager/UpgradeManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"

namespace metatest {

using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Dozered::Core::Config::UpgradeInfo;
using Dozered::Core::Config::UpgradeLevelInfo;
using Dozered::Core::State::GameState;
using QF::Core::ConfigSerializer::TypeRef;
using DateTime = std::chrono::system_clock::time_point;

inline const std::string Restaurant = "TestRestaurant";

// Serves the configurations the test built, by type and name.
class ConfigsPort final : public testkit::IdleConfigsPort {
public:
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> configs;

    template <class T>
    std::shared_ptr<T> Set(std::shared_ptr<T> config, const std::string& name = {}) {
        configs[TypeRef::Of<T>().ShortName() + "/" + name] = config;
        return config;
    }
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const TypeRef& type, const std::string& name) override {
        auto found = configs.find(type.ShortName() + "/" + name);
        if (found == configs.end()) found = configs.find(type.ShortName() + "/");
        return found == configs.end() ? nullptr : found->second;
    }
};

// A level row: unlock level, price, recommendation level, food price, needed ads,
// ad limit, dozered seconds, portions.
UpgradeLevelInfo Row(int unlock, int price = 0, int recommendation = -1, int food = 0, int ads = 0, int limit = 0,
                     float seconds = 0, int portions = 0);
UpgradeInfo Upgrade(const std::string& name, std::vector<UpgradeLevelInfo> levels);

// The game state over a restaurant whose upgrades the test sets, the player's
// progress at a level index the test sets, and the scene's upgrade and currency managers.
// Started once an engine runs.
class UpgradesWorld {
protected:
    void StartWorld();
    void StopWorld();

    static Dozered::Core::Manager::ManagerResolver& Resolver() { return *GameState::Instance()->ManagerResolver(); }
    GameState& State() { return *GameState::Instance(); }
    Dozered::Core::Controller::UpgradesController& Controller() {
        return State().Require<::Dozered::Core::Controller::UpgradesController>();
    }

    // The player's progress: the current restaurant at that level index.
    void SetProgressLevel(int index);
    // The scene's managers for a target level index of the restaurant.
    Dozered::Manager::UpgradeManager& Scene(int targetIndex);
    const UpgradeInfo* Info(const std::string& name) { return manager->GetUpgradeInfo(name); }
    int Coins();
    void SetCoins(int coins);
    void SetNow(DateTime now);

    ConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<Dozered::Core::Config::KitchenConfig> kitchen;
    std::shared_ptr<Dozered::Core::Config::UpgradesInfo> upgrades;
    std::shared_ptr<Dozered::Core::Config::FeaturesConfig> features;
    std::shared_ptr<Dozered::Core::Config::WindowsConfig> windows;
    std::shared_ptr<Dozered::Manager::UpgradeManager> manager;
    std::shared_ptr<Dozered::Manager::CurrencyManager> currency;
};

// The world on a stepped headless engine.
class UpgradesFixture : public testkit::EngineFixture, public UpgradesWorld {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWorld();
    }
    void TearDown() override {
        StopWorld();
        EngineFixture::TearDown();
    }
};

}  // namespace metatest
