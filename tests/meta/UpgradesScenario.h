#pragma once

#include "tests/meta/UpgradesFixture.h"

namespace metatest {

// A restaurant at progress level index 3 with one upgrade of each look: two
// buyable ones (recommended at 1 and 2), one bought to its top, one whose next
// level needs level index 6, one machine not opened before index 9, and a group.
inline void FillScenario(UpgradesWorld& world, Dozered::Core::Config::UpgradesInfo& upgrades,
                         Dozered::Core::Controller::UpgradesController& controller) {
    (void)world;
    upgrades.Upgrades = {
        Upgrade("SodaUpgrade", {Row(0, 0, 0, 3), Row(1, 100, 2, 4, 4), Row(4, 300, 6, 6, 3)}),
        Upgrade("GrillMachineUpgrade", {Row(0, 0, 0, 0, 0, 0, 3, 2), Row(2, 200, 1, 0, 3, 0, 3, 3), Row(6, 500, 8, 0, 4, 0, 2, 3)}),
        Upgrade("FriesUpgrade", {Row(0, 0, 0, 4), Row(1, 150, 1, 6)}),
        Upgrade("CheeseUpgrade", {Row(0, 0, 0, 2), Row(2, 200, 3, 3), Row(6, 400, 7, 5)}),
        Upgrade("FryerMachineUpgrade", {Row(0, 0, 0, 0, 0, 0, 4, 1), Row(9, 450, 9, 0, 4, 0, 3, 2)}),
        Upgrade("PattyUpgrade", {Row(0), Row(0)}),
    };
    Dozered::Core::Config::UpgradesGroupInfo group;
    group.GroupedUpgrades = {"PattyUpgrade"};
    group.UpgradeInfo = std::make_shared<UpgradeInfo>(Upgrade("BurgerStationUpgrade", {Row(0, 0, -1, 40), Row(2, 600, 3, 50)}));
    upgrades.Groups.push_back(group);
    controller.SetUpgradeLevel("FriesUpgrade", Restaurant, 1);
    controller.SetUpgradeLevel("CheeseUpgrade", Restaurant, 1);
    controller.SetUpgradeLevel("SodaUpgrade", Restaurant, 0);
}

}  // namespace metatest
