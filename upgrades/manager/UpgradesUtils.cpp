/*
 * Searches a configuration's upgrade groups in order, either for a group's own upgrade name or for
 * a member it lists. The level-based versions fetch that level's configuration from the kitchen
 * controller and pass it to the same searches, so a missing game state, a missing configuration
 * and a missing match all end as a null result.
 */
#include "upgrades/manager/UpgradesUtils.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "progress/controller/KitchenController.h"

namespace Dozered::Upgrades {
namespace {

std::shared_ptr<Core::Config::UpgradesInfo> ConfigOf(const ::Dozered::Common::LevelId& levelId) {
    auto* state = Core::State::GameState::Instance();
    return state ? state->Require<Core::Controller::KitchenController>().GetUpgradesInfo(levelId) : nullptr;
}

}  // namespace

const Core::Config::UpgradesGroupInfo* UpgradesUtils::FindGroupByName(const Core::Config::UpgradesInfo* upgrades,
                                                                       const std::string& groupName) {
    if (!upgrades) return nullptr;
    // A group may have no upgrade of its own, so the pointer is tested before its name is read;
    // such a group can't be found by name.
    for (const auto& group : upgrades->Groups)
        if (group.UpgradeInfo && group.UpgradeInfo->Name == groupName) return &group;
    return nullptr;
}

const Core::Config::UpgradesGroupInfo* UpgradesUtils::FindGroupWithMember(const Core::Config::UpgradesInfo* upgrades,
                                                                          const std::string& upgradeName) {
    if (!upgrades) return nullptr;
    // When several groups list the same upgrade, the earliest in Groups wins. The result points
    // into Groups, so it holds only while the configuration lives unchanged.
    for (const auto& group : upgrades->Groups)
        if (std::find(group.GroupedUpgrades.begin(), group.GroupedUpgrades.end(), upgradeName) !=
            group.GroupedUpgrades.end())
            return &group;
    return nullptr;
}

// The configuration is kept by the kitchen controller's cache, so the group outlives this call.
const Core::Config::UpgradesGroupInfo* UpgradesUtils::GetGroupByName(const std::string& groupName,
                                                                     const ::Dozered::Common::LevelId& levelId) {
    return FindGroupByName(ConfigOf(levelId).get(), groupName);
}

const Core::Config::UpgradesGroupInfo* UpgradesUtils::GetGroupInfoForIndividualUpgrade(
    const std::string& upgradeName, const ::Dozered::Common::LevelId& levelId) {
    return FindGroupWithMember(ConfigOf(levelId).get(), upgradeName);
}

}  // namespace Dozered::Upgrades
