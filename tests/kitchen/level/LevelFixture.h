#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/model/KitchenLevelsConfig.h"
#include "core/controller/TimeController.h"
#include "core/controller/TimeControllerState.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/EnergyController.h"
#include "economy/controller/RandomBoosterController.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/WinStreakBalanceController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"
#include "tests/support/TempDir.h"

// The configurations the fixture only holds: a test that reads one includes it.
namespace Dozered::Core::Config {
class DefsConfig;
class DifficultyConfig;
class GameplayConfig;
class KitchenConfig;
class UpgradesInfo;
class WinStreakBalanceConfig;
}  // namespace Dozered::Core::Config

namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}

namespace leveltest {

using namespace std::chrono_literals;
using Dozered::Common::Enum::BoosterType;
using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Dozered::Core::State::GameState;
using QF::Core::ConfigSerializer::TypeRef;
using QF::Utils::TimeDelta;
using DateTime = std::chrono::system_clock::time_point;
namespace Config = Dozered::Core::Config;
namespace C = Dozered::Core::Controller;

// Configurations made in the test, by "<type>" or "<type>_<variant>".
class ConfigsPort final : public testkit::IdleConfigsPort {
public:
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> configs;

    template <class T>
    std::shared_ptr<T> Set(std::shared_ptr<T> config, const std::string& variant = {}) {
        configs[TypeRef::Of<T>().ShortName() + (variant.empty() ? "" : "_" + variant)] = config;
        return config;
    }
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const TypeRef& type, const std::string& variant) override {
        const auto found = configs.find(variant.empty() ? type.ShortName() : type.ShortName() + "_" + variant);
        return found == configs.end() ? nullptr : found->second;
    }
};

// A game state over a temporary folder and configurations made here: one
// restaurant "Rest" of 20 levels (level i lasts 90 s, waits 10 s, has i + 1
// orders and a money target of 250), at most 5 lives, the special mode from
// 10 finished levels, combo cooldowns of 4 s and 6 s. Scene changes are
// recorded instead of loaded.
class LevelFixture : public testkit::EngineFixture {
protected:
    static inline const DateTime T0 = DateTime(std::chrono::hours(24 * 365 * 56));
    static constexpr const char* Restaurant = "Rest";

    LevelFixture();
    ~LevelFixture() override;
    void SetUp() override;
    void TearDown() override;

    static LevelId Level(int index) { return LevelId(Restaurant, index, LevelHandlerType::Normal); }

    // Each of the foods gets an upgrade of its own, open from the first level,
    // whose first level pays `price` a served food (foods not listed yet are
    // added); the upgrades, for an upgrade manager to answer the kitchen.
    std::shared_ptr<Config::UpgradesInfo> PriceFoods(const std::vector<std::string>& foods, int32_t price);

    // A game state over the temporary folder, loaded as at start-up.
    void Start();
    // Recreates the game state over the saved documents.
    void Restart();

    GameState& State() { return *GameState::Instance(); }
    C::LevelController& LevelCtl() { return *State().Get<C::LevelController>(); }
    C::EnergyController& Energy() { return *State().Get<C::EnergyController>(); }
    C::BoostersController& Boosters() { return *State().Get<C::BoostersController>(); }
    C::RandomBoosterController& Random() { return *State().Get<C::RandomBoosterController>(); }
    C::ProgressController& Progress() { return *State().Get<C::ProgressController>(); }
    C::WinStreakBalanceController& Streak() { return *State().Get<C::WinStreakBalanceController>(); }

    template <class Record, class Controller>
    static std::shared_ptr<Record> RecordOf(Controller& controller) {
        return std::dynamic_pointer_cast<Record>(controller.Save());
    }
    void SetLives(int32_t lives);
    void SetFinishedLevels(int32_t count);
    void SetNow(DateTime now);
    // One difficulty modifier for the restaurant's levels.
    void SetModifier(float time, float money, float wait = 1, float burn = 1);
    // One scheme for every level and streak outside prestige rounds.
    void SetScheme(int32_t combo, int32_t wait, int32_t spawn, int32_t order);

    struct LevelLoad {
        bool fromReplay;
        Dozered::Events::RandomBoosterUsage usage;
    };

    testkit::TempDir dir;
    ConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<Config::GameplayConfig> gameplay;
    std::shared_ptr<Config::DefsConfig> defs;
    std::shared_ptr<Config::WinStreakBalanceConfig> streakConfig;
    std::shared_ptr<Config::DifficultyConfig> difficulty;
    std::shared_ptr<Config::KitchenLevelsConfig> levels;
    std::shared_ptr<Config::KitchenConfig> kitchen;
    C::LevelScenes savedScenes;
    std::vector<LevelLoad> levelLoads;
    int startLoads = 0;
    std::vector<Dozered::Events::LevelStarted> started;
    std::vector<Dozered::Events::LevelFinished> finished;
    QF::Events::Action<Dozered::Events::LevelStarted> onStarted{
        [this](const Dozered::Events::LevelStarted& e) { started.push_back(e); }};
    QF::Events::Action<Dozered::Events::LevelFinished> onFinished{
        [this](const Dozered::Events::LevelFinished& e) { finished.push_back(e); }};
};

}  // namespace leveltest
