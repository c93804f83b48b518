/*
 * Looks up upgrade names in the balance of the current level's kitchen and asks the upgrade
 * manager for their state. The name is the link between the two sources: the configuration lookups
 * produce it, and the level queries take it. Anything absent on the way, from the game state to
 * the record, ends in an empty name, no record, 0 or false rather than an error.
 */
#include "kitchen/play/place/PlaceUpgrades.h"

#include "core/state/GameState.h"
#include "progress/controller/KitchenController.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/models/FoodModel.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Kitchen {

namespace {
// The configuration may spell a missing upgrade as "None"; it counts the same as an empty name.
bool Named(const std::string& upgrade) { return !upgrade.empty() && upgrade != "None"; }

// Runs the reader on a balance provider that lives only for this call, so the reader must return a
// value and not a reference into it. The result type must be default constructible, as that is the
// answer without a game state or a valid level.
template <typename F>
auto WithBalance(F&& read) -> decltype(read(std::declval<const Core::Controller::BalanceConfigProvider&>())) {
    auto* state = Core::State::GameState::Instance();
    const Common::LevelId level = Place::FoodsItem::CurrentLevelId();
    if (!state || !Common::LevelId::CheckLevelValid(level, false)) return {};
    const Core::Controller::BalanceConfigProvider balance =
        state->Require<Core::Controller::KitchenController>().GetBalanceConfigProvider(level);
    return read(balance);
}
}  // namespace

std::string PlaceUpgrades::GetFoodUpgrade(const std::string& foodName) {
    return WithBalance([&](const Core::Controller::BalanceConfigProvider& balance) -> std::string {
        const auto* food = balance.GetFoodInfo(foodName);
        return food && Named(food->Upgrade) ? food->Upgrade : std::string();
    });
}

std::string PlaceUpgrades::GetMachineUpgrade(const Models::MachineModel& machine, bool usePlateUpgrade) {
    return WithBalance([&](const Core::Controller::BalanceConfigProvider& balance) -> std::string {
        const auto* info = balance.GetMachineInfo(machine.ToString());
        if (!info) return {};
        const std::string& upgrade = usePlateUpgrade ? info->PlateUpgrade : info->Upgrade;
        return Named(upgrade) ? upgrade : std::string();
    });
}

// PlaceGroup takes this number as its count of places, so an unknown upgrade leaves a group with
// no place in use unless UseAllPlaces is set.
int PlaceUpgrades::Portions(const std::string& upgradeName) {
    const auto level = CurrentLevelInfo(upgradeName);
    return level ? level->Portions : 0;
}

std::optional<Core::Config::UpgradeLevelInfo> PlaceUpgrades::CurrentLevelInfo(const std::string& upgradeName) {
    auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    if (!upgrades || !Named(upgradeName)) return std::nullopt;
    // The manager keeps a bought level past the configured ones at the last row.
    const auto* level = upgrades->GetCurrentUpgradeLevelInfo(upgradeName);
    if (!level) return std::nullopt;
    // Returned as a copy, so callers keep no pointer into the manager's data.
    return *level;
}

bool PlaceUpgrades::IsMachineOpened(const Models::MachineModel& machine) {
    auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    // The machine's own upgrade decides here, even for callers that take their portions from the
    // plate upgrade.
    const std::string upgrade = GetMachineUpgrade(machine, false);
    return upgrades && !upgrade.empty() && upgrades->IsUpgradeOpened(upgrade);
}

}  // namespace Dozered::Kitchen
