#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

// One level of an upgrade: when it can be bought, its price, and what the
// upgraded place or food does at this level.
class UpgradeLevelInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t UnlockLevel = -1;
    int32_t PriceSoft = 0;
    int32_t RecommendationLevel = -1;
    int32_t FoodPrice = 0;
    int32_t NeededAdsForUpgrade = 0;
    int32_t AdUpgradeLimit = 0;
    QF::Utils::TimeDelta DozeredTime;
    QF::Utils::TimeDelta OvercookTime;
    int32_t Portions = 0;

    // "unlock: U, price: P, food price: F, cook: C, overcook: O, portions: N".
    std::string ToString() const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<UpgradeLevelInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        constexpr auto always = SerializationMode::AlwaysUseDefaultValue;
        d.Item("level");
        d.Value(&UpgradeLevelInfo::UnlockLevel, "unlock_level");
        d.Value(&UpgradeLevelInfo::PriceSoft, "price_soft").Mode(always);
        d.Value(&UpgradeLevelInfo::RecommendationLevel, "recom_level").Mode(always);
        d.Value(&UpgradeLevelInfo::FoodPrice, "food_price").Mode(always);
        d.Value(&UpgradeLevelInfo::NeededAdsForUpgrade, "ad_upgrade");
        d.Value(&UpgradeLevelInfo::AdUpgradeLimit, "ad_upgrade_limit");
        d.Value(&UpgradeLevelInfo::DozeredTime, "cook_time").Format("cmplx").Mode(always);
        d.Value(&UpgradeLevelInfo::OvercookTime, "overcook_time").Format("cmplx").Mode(always);
        d.Value(&UpgradeLevelInfo::Portions, "portions").Mode(always);
    }
};

// An upgrade of the restaurant, addressed by name; its levels by position from 0.
class UpgradeInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name = "None";
    std::vector<UpgradeLevelInfo> Levels;

    bool Equals(std::string_view name) const { return Name == name; }
    // Whether the levels change what the place does (portions or times).
    bool IsEfficiencyUpgrade() const;
    // The name, then a blank and each level's text.
    std::string ToString() const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<UpgradeInfo> auto& d) {
        d.Item("upgrade");
        d.Value(&UpgradeInfo::Name, "name");
        d.Value(&UpgradeInfo::Levels, "level");
    }
};

// Upgrades bought together: the group's own upgrade unlocks no earlier than
// the latest next level among those it joins.
class UpgradesGroupInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<std::string> GroupedUpgrades;
    std::shared_ptr<Config::UpgradeInfo> UpgradeInfo;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<UpgradesGroupInfo> auto& d) {
        d.Item("group");
        d.Value(&UpgradesGroupInfo::GroupedUpgrades, "upgrade_name").Parent("grouped_upgrades");
        d.Value(&UpgradesGroupInfo::UpgradeInfo, "upgrade");
    }
};

class UpgradesInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<UpgradesGroupInfo> Groups;
    std::vector<UpgradeInfo> Upgrades;

    // The first individual upgrade of that name (groups are not searched); nullptr when none.
    const UpgradeInfo* GetUpgradeByName(std::string_view name) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<UpgradesInfo> auto& d) {
        d.Item("upgrades");
        d.Value(&UpgradesInfo::Groups, "group").Parent("groups");
        d.Value(&UpgradesInfo::Upgrades, "upgrade");
    }
};

}  // namespace Dozered::Core::Config
