#pragma once

#include <optional>
#include <string>

#include "config/model/UpgradesInfo.h"

namespace Dozered::Kitchen::Models {
class MachineModel;
}

namespace Dozered::Kitchen {

// What places read of the restaurant's upgrades: the configured balance of the
// current level's kitchen with the upgrade manager's levels.
class PlaceUpgrades {
public:
    // The food's upgrade in the kitchen configuration; empty when it has none.
    static std::string GetFoodUpgrade(const std::string& foodName);
    // The machine's upgrade, or its plate upgrade; empty when none.
    static std::string GetMachineUpgrade(const Models::MachineModel& machine, bool usePlateUpgrade);
    // The portions of the upgrade's current level; 0 without level information.
    static int Portions(const std::string& upgradeName);
    // The current level record of the upgrade; none without an upgrade manager or record.
    static std::optional<Core::Config::UpgradeLevelInfo> CurrentLevelInfo(const std::string& upgradeName);
    // The machine has an upgrade and the upgrade is opened.
    static bool IsMachineOpened(const Models::MachineModel& machine);
};

}  // namespace Dozered::Kitchen
