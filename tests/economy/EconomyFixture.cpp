/*
 * Builds the world of an economy test: configurations made in code, a new game state over them, a
 * clock set by hand and lists that record the economy's events. Configurations come first, then
 * the subscriptions, then the game state, and the clock last, since it is set through a controller
 * of that state. TearDown takes this apart again. The accessors look a controller up at each call,
 * so they also work after Restart.
 */
#include "tests/economy/EconomyFixture.h"

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/BoostersRecommendationsConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RandomBoosterConfig.h"
#include "config/model/TutorialsConfig.h"
#include "core/controller/TimeController.h"
#include "core/controller/TimeControllerState.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/controller/RandomBoosterController.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"
#include "tutorial/controller/TutorialsController.h"

namespace economytest {

using namespace Dozered::Core::Controller;

Dozered::Core::Config::BoosterInfo Row(BoosterType type, int openLevel, int packCount, int price, int momentPrice,
                                       int momentPack) {
    Dozered::Core::Config::BoosterInfo row;
    row.Type = type;
    row.OpenLevel = openLevel;
    row.PackCount = packCount;
    row.BoosterPrice = price;
    row.MomentOfNeedPrice = momentPrice;
    row.MomentOfNeedPackCount = momentPack;
    return row;
}

// Defined here and not in the header, because destroying the unique_ptr to the facade needs its
// full type, which the header only declares.
EconomyFixture::EconomyFixture() = default;
EconomyFixture::~EconomyFixture() = default;

void EconomyFixture::SetUp() {
    EngineFixture::SetUp();
    auto owned = std::make_unique<ConfigsPort>();
    // The facade takes ownership of the port in the next step. This plain pointer is kept to add
    // configurations and is valid only while the facade lives.
    port = owned.get();
    facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());

    // The returned pointer is kept in the fixture so that a test can change the configuration
    // after set-up, as the booster tests do with their rows.
    gameplay = port->Set(std::make_shared<Dozered::Core::Config::GameplayConfig>());
    gameplay->Energy = std::make_shared<Dozered::Core::Config::EnergyInfo>();
    gameplay->Energy->MaxEnergy = 5;
    gameplay->Energy->AddEnergyAmount = 1;
    gameplay->Energy->AddEnergyTime = QF::Utils::TimeDelta::FromMin(30);
    gameplay->Energy->RestoreAllLivesPrice = 900;
    gameplay->Boosters = std::make_shared<Dozered::Core::Config::BoostersInfo>();
    gameplay->Boosters->FreePostLevelBoosters = 2;
    // Open level 0 asks for no finished levels. A test that needs a locked booster adds or
    // replaces rows.
    for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                             BoosterType::AdditionalTime, BoosterType::AdditionalVisitors, BoosterType::TrashCan,
                             BoosterType::CompleteAllOrders, BoosterType::SweetDreams})
        gameplay->Boosters->Boosters.push_back(Row(type, 0));
    recommendations = port->Set(std::make_shared<Dozered::Core::Config::BoostersRecommendationsConfig>());
    randomBoosters = port->Set(std::make_shared<Dozered::Core::Config::RandomBooster::RandomBoosterConfig>());
    tutorials = port->Set(std::make_shared<Dozered::Core::Config::TutorialsConfig>());

    // Drops an instance that an earlier test may have left, so that TryCreate makes a new one over
    // these configurations.
    GameState::DestroyInstanceForTests();
    // Subscribed before the game state exists, so that events fired while it is being made are
    // recorded too.
    Subscribe();
    GameState::TryCreate();
    SetNow(T0);
}

void EconomyFixture::TearDown() {
    // The handlers write into this fixture's lists, so they are removed first. Nothing fired while
    // the state is destroyed reaches them, and none outlives the fixture.
    QF::Events::EventManager::Instance().ClearEventHandlers();
    GameState::DestroyInstanceForTests();
    // The facade is destroyed with the fixture, so the global pointer to it must be cleared before
    // that.
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    EngineFixture::TearDown();
}

// References to controllers or records taken before this call are dead afterwards. The
// subscriptions stay, and so do the events recorded so far; clear a list before counting what
// follows.
void EconomyFixture::Restart() {
    State().Save(true);
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
}

GameState& EconomyFixture::State() { return *GameState::Instance(); }
CurrencyController& EconomyFixture::Currency() { return State().Require<CurrencyController>(); }
EnergyController& EconomyFixture::Energy() { return State().Require<EnergyController>(); }
BoostersController& EconomyFixture::Boosters() { return State().Require<BoostersController>(); }
RandomBoosterController& EconomyFixture::Random() { return *State().Get<RandomBoosterController>(); }
LevelController& EconomyFixture::Level() { return *State().Get<LevelController>(); }
TutorialsController& EconomyFixture::Tutorials() { return *State().Get<TutorialsController>(); }

State::ProgressControllerState& EconomyFixture::Progress() {
    return *RecordOf<State::ProgressControllerState>(*State().Get<ProgressController>());
}

int32_t EconomyFixture::FinishedLevels() { return Progress().FinishedLinearLevelsCount(); }

void EconomyFixture::SetFinishedLevels(int32_t count) {
    auto& record = Progress();
    // A new game has no restaurant to hold the count, so one with 0 finished levels is added for
    // the difference to go to.
    if (record.Episodes.empty()) {
        State::EpisodeState episode;
        episode.CompletedLevelsCount = 0;
        record.Episodes.Set("TestRestaurant", episode);
    }
    auto& first = record.Episodes.begin()->second;
    // Only the first restaurant moves. If it holds 4 of 10 finished levels and 8 are asked for, it
    // gets 4 + 8 - 10 = 2. The count must therefore not be lower than what the other restaurants
    // hold together.
    first.CompletedLevelsCount += count - record.FinishedLinearLevelsCount();
}

void EconomyFixture::SetNow(DateTime now) {
    auto& time = *State().Get<TimeController>();
    // The time is written straight into the clock's live record, and the offset is set to 0 so
    // that no earlier shift is added to it.
    RecordOf<State::TimeControllerState>(time)->LastTime = now;
    time.SetTimeCheatOffsetInSeconds(0);
}

DateTime EconomyFixture::Now() { return State().Get<TimeController>()->InterpolatedTime(); }

namespace {
// The event type follows from the list's element type. The handler keeps a reference to the list,
// so the list must live until the handlers are cleared in TearDown.
template <class Owner, class T>
void Record(Owner* owner, std::vector<T>& list) {
    QF::Events::EventManager::Subscribe<T>(owner, QF::Events::Action<T>([&list](const T& e) { list.push_back(e); }));
}
}  // namespace

void EconomyFixture::Subscribe() {
    Record(this, currencyEvents);
    Record(this, energyEvents);
    Record(this, endlessEvents);
    Record(this, amountEvents);
    Record(this, activatedEvents);
    Record(this, endlessBoosterEvents);
    Record(this, endlessBoosterTicks);
}

}  // namespace economytest
