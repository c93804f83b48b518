/*
 * Prepares and takes down the world a level test runs in. SetUp puts hand-made configurations into
 * a port and makes the facade over it current, swaps the scene callbacks for recorders and
 * subscribes to level start and finish events; no game state exists yet. A test may then edit the
 * configurations and calls Start, which creates the state over the temporary folder. The setters
 * that go through State() need that call first. TearDown undoes the set-up so that nothing global
 * still points into the fixture.
 */
#include "tests/kitchen/level/LevelFixture.h"

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/BoostersRecommendationsConfig.h"
#include "config/model/DefsConfig.h"
#include "config/model/DifficultyConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/RandomBoosterConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/TutorialsConfig.h"
#include "config/model/UpgradesInfo.h"
#include "config/model/WinStreakBalanceConfig.h"

namespace leveltest {

// Out of the header: each test source that includes the fixture would
// otherwise compile the whole configuration set-up again.
LevelFixture::LevelFixture() = default;
LevelFixture::~LevelFixture() = default;

void LevelFixture::SetUp() {
    EngineFixture::SetUp();
    // The facade takes ownership of the port, so `port` is a plain borrowed pointer for adding
    // configurations later and is valid only while `facade` lives.
    auto owned = std::make_unique<ConfigsPort>();
    port = owned.get();
    facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());

    gameplay = port->Set(std::make_shared<Config::GameplayConfig>());
    gameplay->Energy = std::make_shared<Config::EnergyInfo>();
    gameplay->Energy->MaxEnergy = 5;
    gameplay->Energy->AddEnergyAmount = 1;
    gameplay->Energy->AddEnergyTime = TimeDelta::FromMin(30);
    gameplay->Boosters = std::make_shared<Config::BoostersInfo>();
    for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                             BoosterType::AdditionalTime, BoosterType::AdditionalVisitors}) {
        Config::BoosterInfo row;
        row.Type = type;
        row.PackCount = 1;
        gameplay->Boosters->Boosters.push_back(row);
    }
    gameplay->Combo = std::make_shared<Config::ComboInfo>();
    gameplay->Combo->Cooldown = TimeDelta::FromSec(4);
    gameplay->Combo->OrlaneCooldown = TimeDelta::FromSec(6);
    gameplay->Balance = std::make_shared<Config::BalanceInfo>();
    gameplay->Balance->TimeToResetSeriesCount = TimeDelta::FromHours(24);
    defs = port->Set(std::make_shared<Config::DefsConfig>());
    defs->Common = std::make_shared<Config::CommonInfo>();
    defs->Common->OrlaneModeMinLevel = 10;
    port->Set(std::make_shared<Config::BoostersRecommendationsConfig>());
    port->Set(std::make_shared<Config::RandomBooster::RandomBoosterConfig>());
    port->Set(std::make_shared<Config::TutorialsConfig>());
    streakConfig = port->Set(std::make_shared<Config::WinStreakBalanceConfig>());
    difficulty = port->Set(std::make_shared<Config::DifficultyConfig>());

    auto order = port->Set(std::make_shared<Config::RestaurantsOrderConfig>());
    order->Restaurants = std::make_shared<Config::RestaurantsInfo>();
    auto info = std::make_shared<Config::RestaurantInfo>();
    info->Name = Restaurant;
    order->Restaurants->Restaurants.push_back(info);
    levels = std::make_shared<Config::KitchenLevelsConfig>();
    levels->KitchenLevelInfo = std::make_shared<Config::LevelsInfo>();
    // Indices run from 0 to 19. The order count differs per level, 1 for index 0 and 20 for index
    // 19, so a test can tell from it which level was read.
    for (int i = 0; i < 20; ++i) {
        auto level = std::make_shared<Config::LevelInfo>();
        level->SetupLevelId(Level(i));
        level->Time = TimeDelta::FromSec(90);
        level->Wait = TimeDelta::FromSec(10);
        level->Spawn = TimeDelta::FromSec(5);
        level->Orders.resize(static_cast<size_t>(i + 1));
        level->TargetInfo = std::make_shared<Config::LevelTargetInfo>();
        level->TargetInfo->Count = 250;
        levels->KitchenLevelInfo->Levels.push_back(level);
    }
    port->Set(levels, Restaurant);
    // Both variants share one object, so an edit through `levels` shows in the normal and the
    // prestige configuration alike.
    port->Set(levels, std::string(Restaurant) + "_Prestige");
    kitchen = std::make_shared<Config::KitchenConfig>();
    kitchen->KitchenBalance = std::make_shared<Config::KitchenBalance>();
    port->Set(kitchen, Restaurant);

    // The scene callbacks are global and the new ones capture `this`. The old set is kept first so
    // that TearDown can put it back before the fixture dies.
    savedScenes = C::LevelScenes::Current();
    C::LevelScenes::Current().GoToLevel = [this](const Dozered::Core::Common::SceneName&, bool fromReplay,
                                                 Dozered::Events::RandomBoosterUsage usage) {
        levelLoads.push_back({fromReplay, usage});
    };
    C::LevelScenes::Current().GoToStart = [this] { ++startLoads; };
    QF::Events::EventManager::Subscribe<Dozered::Events::LevelStarted>(this, onStarted);
    QF::Events::EventManager::Subscribe<Dozered::Events::LevelFinished>(this, onFinished);
}

// The order matters: handlers go first so that no event reaches the fixture during the rest, the
// game state is destroyed while its configurations are still current, and the current facade is
// cleared before the object behind it is freed.
void LevelFixture::TearDown() {
    QF::Events::EventManager::Instance().ClearEventHandlers();
    GameState::DestroyInstanceForTests();
    C::LevelScenes::Current() = savedScenes;
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    facade.reset();
    EngineFixture::TearDown();
}

// Builds a new upgrade list and puts it in place of the old one, so a second call drops the
// upgrades of the first. For "Bun" at price 10 it links the food to "BunUpgrade", whose single
// level pays 10. The kitchen balance and the caller share the returned object.
std::shared_ptr<Config::UpgradesInfo> LevelFixture::PriceFoods(const std::vector<std::string>& foods, int32_t price) {
    auto upgrades = std::make_shared<Config::UpgradesInfo>();
    for (const auto& name : foods) {
        auto& known = kitchen->KitchenBalance->Foods;
        auto food = std::find_if(known.begin(), known.end(), [&](const Config::FoodInfo& f) { return f.Name == name; });
        if (food == known.end()) {
            known.emplace_back().Name = name;
            // Adding a food may reallocate the vector and invalidate `food`, so the iterator is
            // taken again from the new end.
            food = known.end() - 1;
        }
        food->Upgrade = name + "Upgrade";
        Config::UpgradeInfo upgrade;
        upgrade.Name = food->Upgrade;
        Config::UpgradeLevelInfo level;
        level.UnlockLevel = 0;
        level.FoodPrice = price;
        upgrade.Levels.push_back(level);
        upgrades->Upgrades.push_back(upgrade);
    }
    kitchen->KitchenBalance->UpgradesInfo = upgrades;
    return upgrades;
}

// The time is set last because the time controller it writes to belongs to the game state just
// created.
void LevelFixture::Start() {
    GameState::TryCreateWithDocumentPath(dir.Path().string());
    SetNow(T0);
}

// Saving comes first, since the new state reads what is in the folder. Controller references taken
// before the call dangle afterwards. Unlike Start, this doesn't set the time.
void LevelFixture::Restart() {
    State().Save(true);
    GameState::DestroyInstanceForTests();
    GameState::TryCreateWithDocumentPath(dir.Path().string());
}

// Writes through the record that the controller's Save returns, so it relies on that record being
// the controller's live state and not a snapshot.
void LevelFixture::SetLives(int32_t lives) { RecordOf<C::State::EnergyControllerState>(Energy())->EnergyAmount = lives; }

// Continues from the current count: with 7 levels finished and `count` 10 it wins indices 7, 8 and
// 9. A count at or below the current one changes nothing.
void LevelFixture::SetFinishedLevels(int32_t count) {
    for (int i = Progress().FinishedLevelsCount(); i < count; ++i)
        Progress().FinishLevel(Level(i), Dozered::Common::LevelFinishReason::LevelWon);
}

void LevelFixture::SetNow(DateTime now) {
    auto& time = *State().Get<C::TimeController>();
    RecordOf<C::State::TimeControllerState>(time)->LastTime = now;
    time.SetTimeCheatOffsetInSeconds(0);
}

// Replaces the whole restaurant list, so modifiers from an earlier call don't add up. The refresh
// comes last to let the running state pick up the edited configuration.
void LevelFixture::SetModifier(float time, float money, float wait, float burn) {
    Config::DifficultyRestaurantInfo rest;
    rest.RestaurantName = Restaurant;
    Config::DifficultyModifierInfo modifier;
    modifier.TimeCoefficient = time;
    modifier.MoneyCoefficient = money;
    modifier.WaitCoefficient = wait;
    modifier.BurnCoefficient = burn;
    rest.Modifiers.push_back(modifier);
    difficulty->RestaurantInfos = {rest};
    State().TryRefreshConfigs();
}

// Leaves exactly one scheme, with bounds wide enough for difficulties from -100 to 100 and streaks
// from -1000 to 1000, so the four changes apply whatever the test's progress is.
void LevelFixture::SetScheme(int32_t combo, int32_t wait, int32_t spawn, int32_t order) {
    Config::Scheme scheme;
    scheme.LevelMin = 1;
    scheme.LevelMax = -1;
    scheme.LevelDifficultyMin = -100;
    scheme.LevelDifficultyMax = 100;
    scheme.StreakCounterMin = -1000;
    scheme.StreakCounterMax = 1000;
    scheme.ComboTimeChange = combo;
    scheme.WaitTimeChange = wait;
    scheme.SpawnTimeChange = spawn;
    scheme.OrderSumChange = order;
    streakConfig->Schemes = {scheme};
    State().TryRefreshConfigs();
}

}  // namespace leveltest
