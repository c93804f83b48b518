#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/BoostersRecommendationsConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/KitchenLevelsConfig.h"
#include "config/model/RandomBoosterConfig.h"
#include "config/model/TutorialsConfig.h"
#include "core/controller/TimeController.h"
#include "core/controller/TimeControllerState.h"
#include "core/events/BoosterEvents.h"
#include "core/events/EconomyEvents.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/controller/RandomBoosterController.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"
#include "tutorial/controller/TutorialsController.h"

namespace economytest {

using namespace std::chrono_literals;
using Dozered::Common::Enum::BoosterType;
using Dozered::Common::Enum::CurrencyType;
using Dozered::Core::State::GameState;
using QF::Core::ConfigSerializer::TypeRef;
using DateTime = std::chrono::system_clock::time_point;

// A loader that serves the configurations the test built, by type.
class ConfigsPort final : public testkit::IdleConfigsPort {
public:
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> configs;

    template <class T>
    std::shared_ptr<T> Set(std::shared_ptr<T> config) {
        configs[TypeRef::Of<T>().ShortName()] = config;
        return config;
    }
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const TypeRef& type, const std::string&) override {
        const auto found = configs.find(type.ShortName());
        return found == configs.end() ? nullptr : found->second;
    }
};

inline Dozered::Core::Config::BoosterInfo Row(BoosterType type, int openLevel, int packCount = 3, int price = 10,
                                               int momentPrice = 0, int momentPack = 1) {
    Dozered::Core::Config::BoosterInfo row;
    row.Type = type;
    row.OpenLevel = openLevel;
    row.PackCount = packCount;
    row.BoosterPrice = price;
    row.MomentOfNeedPrice = momentPrice;
    row.MomentOfNeedPackCount = momentPack;
    return row;
}

// The game state on a stepped engine, over configurations made here and a
// game clock the test sets: lives (5 at most, one every 30 min), every
// booster type in the shop and two free post-level boosters.
class EconomyFixture : public testkit::EngineFixture {
protected:
    static inline const DateTime T0 = DateTime(std::chrono::hours(24 * 365 * 56));

    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<ConfigsPort>();
        port = owned.get();
        facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());

        gameplay = port->Set(std::make_shared<Dozered::Core::Config::GameplayConfig>());
        gameplay->Energy = std::make_shared<Dozered::Core::Config::EnergyInfo>();
        gameplay->Energy->MaxEnergy = 5;
        gameplay->Energy->AddEnergyAmount = 1;
        gameplay->Energy->AddEnergyTime = QF::Utils::TimeDelta::FromMin(30);
        gameplay->Energy->RestoreAllLivesPrice = 900;
        gameplay->Boosters = std::make_shared<Dozered::Core::Config::BoostersInfo>();
        gameplay->Boosters->FreePostLevelBoosters = 2;
        for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                                 BoosterType::AdditionalTime, BoosterType::AdditionalVisitors, BoosterType::TrashCan,
                                 BoosterType::CompleteAllOrders, BoosterType::SweetDreams})
            gameplay->Boosters->Boosters.push_back(Row(type, 0));
        recommendations = port->Set(std::make_shared<Dozered::Core::Config::BoostersRecommendationsConfig>());
        randomBoosters = port->Set(std::make_shared<Dozered::Core::Config::RandomBooster::RandomBoosterConfig>());
        tutorials = port->Set(std::make_shared<Dozered::Core::Config::TutorialsConfig>());

        GameState::DestroyInstanceForTests();
        Subscribe();
        GameState::TryCreate();
        SetNow(T0);
    }
    void TearDown() override {
        QF::Events::EventManager::Instance().ClearEventHandlers();
        GameState::DestroyInstanceForTests();
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    // Recreates the game state over the saved documents.
    void Restart() {
        State().Save(true);
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
    }

    GameState& State() { return *GameState::Instance(); }
    Dozered::Core::Controller::CurrencyController& Currency() {
        return State().Require<::Dozered::Core::Controller::CurrencyController>();
    }
    Dozered::Core::Controller::EnergyController& Energy() {
        return State().Require<::Dozered::Core::Controller::EnergyController>();
    }
    Dozered::Core::Controller::BoostersController& Boosters() {
        return State().Require<::Dozered::Core::Controller::BoostersController>();
    }
    Dozered::Core::Controller::RandomBoosterController& Random() {
        return *State().Get<Dozered::Core::Controller::RandomBoosterController>();
    }
    Dozered::Core::Controller::LevelController& Level() {
        return *State().Get<Dozered::Core::Controller::LevelController>();
    }
    Dozered::Core::Controller::TutorialsController& Tutorials() {
        return *State().Get<Dozered::Core::Controller::TutorialsController>();
    }
    // The live saved records.
    template <class Record, class Controller>
    static std::shared_ptr<Record> RecordOf(Controller& controller) {
        return std::dynamic_pointer_cast<Record>(controller.Save());
    }
    Dozered::Core::Controller::State::ProgressControllerState& Progress() {
        return *RecordOf<Dozered::Core::Controller::State::ProgressControllerState>(
            *State().Get<Dozered::Core::Controller::ProgressController>());
    }
    // The finished levels of the linear progress, which the record counts
    // over its restaurants: the first one (opened here when none is) takes the difference.
    int32_t FinishedLevels() { return Progress().FinishedLinearLevelsCount(); }
    void SetFinishedLevels(int32_t count) {
        auto& record = Progress();
        if (record.Episodes.empty()) {
            Dozered::Core::Controller::State::EpisodeState episode;
            episode.CompletedLevelsCount = 0;
            record.Episodes.Set("TestRestaurant", episode);
        }
        auto& first = record.Episodes.begin()->second;
        first.CompletedLevelsCount += count - record.FinishedLinearLevelsCount();
    }

    // The game clock reads exactly this until the next frame moves it on.
    void SetNow(DateTime now) {
        auto& time = *State().Get<Dozered::Core::Controller::TimeController>();
        RecordOf<Dozered::Core::Controller::State::TimeControllerState>(time)->LastTime = now;
        time.SetTimeCheatOffsetInSeconds(0);
    }
    DateTime Now() { return State().Get<Dozered::Core::Controller::TimeController>()->InterpolatedTime(); }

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
    template <class T>
    void Record(std::vector<T>& list) {
        QF::Events::EventManager::Subscribe<T>(this, QF::Events::Action<T>([&list](const T& e) { list.push_back(e); }));
    }
    void Subscribe() {
        Record(currencyEvents);
        Record(energyEvents);
        Record(endlessEvents);
        Record(amountEvents);
        Record(activatedEvents);
        Record(endlessBoosterEvents);
        Record(endlessBoosterTicks);
    }
};

}  // namespace economytest
