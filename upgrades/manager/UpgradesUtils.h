#pragma once

#include <string>

#include "config/model/UpgradesInfo.h"
#include "values/LevelId.h"

namespace Dozered::Upgrades {

// Finds upgrade groups in a level's configuration.
class UpgradesUtils {
public:
    // The first group whose own upgrade has that name; none when there is none.
    static const Core::Config::UpgradesGroupInfo* GetGroupByName(const std::string& groupName,
                                                                 const ::Dozered::Common::LevelId& levelId);
    static bool HasGroupWithName(const std::string& groupName, const ::Dozered::Common::LevelId& levelId) {
        return GetGroupByName(groupName, levelId) != nullptr;
    }
    // The first group that lists the upgrade among its members.
    static const Core::Config::UpgradesGroupInfo* GetGroupInfoForIndividualUpgrade(
        const std::string& upgradeName, const ::Dozered::Common::LevelId& levelId);
    static bool IsPartOfGroupUpgrade(const std::string& upgradeName, const ::Dozered::Common::LevelId& levelId) {
        return GetGroupInfoForIndividualUpgrade(upgradeName, levelId) != nullptr;
    }

    // The same searches in a given configuration (none gives none).
    static const Core::Config::UpgradesGroupInfo* FindGroupByName(const Core::Config::UpgradesInfo* upgrades,
                                                                  const std::string& groupName);
    static const Core::Config::UpgradesGroupInfo* FindGroupWithMember(const Core::Config::UpgradesInfo* upgrades,
                                                                      const std::string& upgradeName);
};

}  // namespace Dozered::Upgrades
