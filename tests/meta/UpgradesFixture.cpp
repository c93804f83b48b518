/*
 * Builds the game state that upgrade tests run against and takes it down again. StartWorld puts a
 * config port behind the current facade, fills it with the test's configs and then creates the
 * GameState. Scene registers the level's managers under this object as scope, and StopWorld
 * unregisters them by the same key. The setters write progress, coins and time directly into the
 * controllers of that state, so StartWorld has to run first.
 */
#include "tests/meta/UpgradesFixture.h"

namespace metatest {

UpgradeLevelInfo Row(int unlock, int price, int recommendation, int food, int ads, int limit, float seconds,
                     int portions) {
    UpgradeLevelInfo row;
    row.UnlockLevel = unlock;
    row.PriceSoft = price;
    row.RecommendationLevel = recommendation;
    row.FoodPrice = food;
    row.NeededAdsForUpgrade = ads;
    row.AdUpgradeLimit = limit;
    row.DozeredTime = QF::Utils::TimeDelta::FromSec(seconds);
    row.Portions = portions;
    return row;
}

UpgradeInfo Upgrade(const std::string& name, std::vector<UpgradeLevelInfo> levels) {
    UpgradeInfo info;
    info.Name = name;
    info.Levels = std::move(levels);
    return info;
}

void UpgradesWorld::StartWorld() {
    auto owned = std::make_unique<ConfigsPort>();
    // The facade takes ownership of the port in the next step. This raw pointer is kept so configs
    // can still be added, and it is valid only while the facade lives.
    port = owned.get();
    facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
    kitchen = std::make_shared<Dozered::Core::Config::KitchenConfig>();
    kitchen->KitchenBalance = std::make_shared<Dozered::Core::Config::KitchenBalance>();
    kitchen->KitchenBalance->Name = Restaurant;
    // The member shares the object inside the kitchen config, so upgrades a test adds later
    // through it show up in the config already being served.
    upgrades = kitchen->KitchenBalance->UpgradesInfo = std::make_shared<Dozered::Core::Config::UpgradesInfo>();
    // Stored under the restaurant's name. The configs below use the empty name, which GetLatest
    // falls back to when a name isn't found.
    port->Set(kitchen, Restaurant);
    features = port->Set(std::make_shared<Dozered::Core::Config::FeaturesConfig>());
    features->Features = std::make_shared<Dozered::Core::Config::FeaturesInfo>();
    windows = port->Set(std::make_shared<Dozered::Core::Config::WindowsConfig>());
    windows->AutoUpgradesPopup = std::make_shared<Dozered::Core::Config::AutoshowPopupInfo>();
    // A leftover state is destroyed first so the test starts from a new one, created with the
    // configs already in place.
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    SetProgressLevel(0);
}

void UpgradesWorld::StopWorld() {
    // Resolver() dereferences the instance, so it is checked first, and the managers must leave
    // before the state holding their resolver is destroyed.
    if (GameState::Instance()) Resolver().UnregSceneScopedManagers(this);
    QF::Events::EventManager::Instance().ClearEventHandlers();
    GameState::DestroyInstanceForTests();
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
}

void UpgradesWorld::SetProgressLevel(int index) {
    // The record from Save() is edited in place and never handed back, so this relies on it being
    // the controller's own state object and not a copy.
    auto record = std::dynamic_pointer_cast<Dozered::Core::Controller::State::ProgressControllerState>(
        State().Get<Dozered::Core::Controller::ProgressController>()->Save());
    record->CurrentTypeCurrentEpisode() = Restaurant;
    Dozered::Core::Controller::State::EpisodeState episode;
    episode.LevelIndex = index;
    record->ActiveEpisodesState().Set(Restaurant, episode);
}

Dozered::Manager::UpgradeManager& UpgradesWorld::Scene(int targetIndex) {
    manager = std::make_shared<Dozered::Manager::UpgradeManager>(LevelId(Restaurant, targetIndex, LevelHandlerType::Normal));
    Resolver().AddManager(manager, this);
    currency = std::make_shared<Dozered::Manager::CurrencyManager>();
    Resolver().AddManager(currency, this);
    return *manager;
}

int UpgradesWorld::Coins() {
    return State().Require<::Dozered::Core::Controller::CurrencyController>().GetCurrencyValue(
        Dozered::Common::Enum::CurrencyType::Soft);
}

void UpgradesWorld::SetCoins(int coins) {
    State().Require<::Dozered::Core::Controller::CurrencyController>().SetCurrency(
        Dozered::Common::Enum::CurrencyType::Soft, coins, "test");
}

void UpgradesWorld::SetNow(DateTime now) {
    auto& time = *State().Get<Dozered::Core::Controller::TimeController>();
    std::dynamic_pointer_cast<Dozered::Core::Controller::State::TimeControllerState>(time.Save())->LastTime = now;
    time.SetTimeCheatOffsetInSeconds(0);
}

}  // namespace metatest
