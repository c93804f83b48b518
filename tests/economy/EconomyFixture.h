#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/BoosterEvents.h"
#include "core/events/EconomyEvents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"

// The fixture only names the configurations, the controllers and the game
// state: a test includes the headers of those it reads.
namespace Dozered::Core::Config {
class BoosterInfo;
class BoostersRecommendationsConfig;
class GameplayConfig;
class TutorialsConfig;
namespace RandomBooster {
class RandomBoosterConfig;
}
}  // namespace Dozered::Core::Config
namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}
namespace Dozered::Core::Controller {
class BoostersController;
class CurrencyController;
class EnergyController;
class LevelController;
class ProgressController;
class RandomBoosterController;
class TutorialsController;
namespace State {
class ProgressControllerState;
}
}  // namespace Dozered::Core::Controller
namespace Dozered::Core::State {
class GameState;
}

namespace economytest {

using namespace std::chrono_literals;
using Dozered::Common::Enum::BoosterType;
using Dozered::Common::Enum::CurrencyType;
using Dozered::Core::State::GameState;
using QF::Core::ConfigSerializer::TypeRef;
using DateTime = std::chrono::system_clock::time_point;

// A loader that serves the configurations the test built, by type.
using ConfigsPort = testkit::TypedConfigsPort;

// A booster's row of the gameplay configuration.
Dozered::Core::Config::BoosterInfo Row(BoosterType type, int openLevel, int packCount = 3, int price = 10,
                                       int momentPrice = 0, int momentPack = 1);

// The game state on a stepped engine, over configurations made here and a
// game clock the test sets: lives (5 at most, one every 30 min), every
// booster type in the shop and two free post-level boosters.
class EconomyFixture : public testkit::EngineFixture {
protected:
    static inline const DateTime T0 = DateTime(std::chrono::hours(24 * 365 * 56));

    EconomyFixture();
    ~EconomyFixture() override;

    void SetUp() override;
    void TearDown() override;

    // Recreates the game state over the saved documents.
    void Restart();

    GameState& State();
    Dozered::Core::Controller::CurrencyController& Currency();
    Dozered::Core::Controller::EnergyController& Energy();
    Dozered::Core::Controller::BoostersController& Boosters();
    Dozered::Core::Controller::RandomBoosterController& Random();
    Dozered::Core::Controller::LevelController& Level();
    Dozered::Core::Controller::TutorialsController& Tutorials();
    // The live saved records.
    template <class Record, class Controller>
    static std::shared_ptr<Record> RecordOf(Controller& controller) {
        return std::dynamic_pointer_cast<Record>(controller.Save());
    }
    Dozered::Core::Controller::State::ProgressControllerState& Progress();
    // The finished levels of the linear progress, which the record counts
    // over its restaurants: the first one (opened here when none is) takes the difference.
    int32_t FinishedLevels();
    void SetFinishedLevels(int32_t count);

    // The game clock reads exactly this until the next frame moves it on.
    void SetNow(DateTime now);
    DateTime Now();

    std::vector<Dozered::Events::CurrencyChanged> currencyEvents;
    std::vector<Dozered::Events::EnergyChanged> energyEvents;
    std::vector<Dozered::Events::EndlessEnergyChanged> endlessEvents;
    std::vector<Dozered::Events::BoosterAmountChanged> amountEvents;
    std::vector<Dozered::Events::BoosterActivated> activatedEvents;
    std::vector<Dozered::Events::BoosterEndlessChanged> endlessBoosterEvents;
    std::vector<Dozered::Events::EndlessBoosterTick> endlessBoosterTicks;

    ConfigsPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<Dozered::Core::Config::GameplayConfig> gameplay;
    std::shared_ptr<Dozered::Core::Config::BoostersRecommendationsConfig> recommendations;
    std::shared_ptr<Dozered::Core::Config::RandomBooster::RandomBoosterConfig> randomBoosters;
    std::shared_ptr<Dozered::Core::Config::TutorialsConfig> tutorials;

private:
    void Subscribe();
};

}  // namespace economytest
