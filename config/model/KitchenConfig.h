#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/UpgradesInfo.h"
#include "values/KitchenId.h"
#include "foundation/util/TimeDelta.h"
#include "config/model/VisitorInfo.h"

namespace Dozered::Core::Config {

// A dozered machine of the restaurant and the upgrades that improve it.
class MachineInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name = "None";
    std::string Upgrade = "None";
    std::string PlateUpgrade = "None";

    // The plates' own upgrade, else the machine's.
    const std::string& GetPlateUpgrade() const;
    bool Equals(std::string_view name) const { return Name == name; }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<MachineInfo> auto& d) {
        d.Item("machine");
        d.Value(&MachineInfo::Name, "name");
        d.Value(&MachineInfo::Upgrade, "upgrade").CustomValue("UpgradeName");
        d.Value(&MachineInfo::PlateUpgrade, "plate_upgrade").CustomValue("UpgradeName");
    }
};

// A food of the restaurant; its upgrade's levels price and unlock it.
class FoodInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // What stands for no upgrade or group.
    static constexpr std::string_view NoneString = "None";

    std::string Name;
    std::string Upgrade = "None";
    std::string FoodGroupName = "None";
    bool IsAddon = false;
    bool IsFree = false;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<FoodInfo> auto& d) {
        d.Item("food");
        d.Value(&FoodInfo::Name, "name");
        d.Value(&FoodInfo::Upgrade, "upgrade").CustomValue("UpgradeName");
        d.Value(&FoodInfo::FoodGroupName, "group")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::TrySkipDefaultValue);
        d.Value(&FoodInfo::IsAddon, "isAddon");
        d.Value(&FoodInfo::IsFree, "isFree");
    }
};

class AliasFoodIngredient : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AliasFoodIngredient> auto& d) {
        d.Item("food");
        d.Value(&AliasFoodIngredient::Name, "name").CustomValue("FoodName");
    }
};

// A dish as visitors order it: the foods that make it, in order.
class AliasInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::vector<AliasFoodIngredient> Foods;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AliasInfo> auto& d) {
        d.Item("alias");
        d.Value(&AliasInfo::Name, "name");
        d.Value(&AliasInfo::Foods, "food");
    }
};

// What one restaurant's kitchen has.
class KitchenBalance : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::Common::KitchenId Id;
    std::string Name;
    // In a time-limited level no visitor arrives once less time than this is left.
    QF::Utils::TimeDelta SpawnBlockTime;
    bool CheckAddonsInOrder = false;
    int32_t MoneyForLike = 0;
    std::shared_ptr<Config::UpgradesInfo> UpgradesInfo;
    std::vector<MachineInfo> Machines;
    std::vector<FoodInfo> Foods;
    std::vector<AliasInfo> Aliases;
    std::vector<Dozered::Kitchen::Visitor::VisitorInfo> VisitorsInfo;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<KitchenBalance> auto& d) {
        d.Item("kitchen");
        d.Value(&KitchenBalance::Name, "name");
        d.Value(&KitchenBalance::SpawnBlockTime, "spawn_block_time").Format("cmplx_s");
        d.Value(&KitchenBalance::CheckAddonsInOrder, "check_addons_in_order");
        d.Value(&KitchenBalance::MoneyForLike, "money_for_like");
        d.Value(&KitchenBalance::UpgradesInfo, "upgrades");
        d.Value(&KitchenBalance::Machines, "machine").Parent("machines");
        d.Value(&KitchenBalance::Foods, "food").Parent("foods");
        d.Value(&KitchenBalance::Aliases, "alias").Parent("aliases");
        d.Value(&KitchenBalance::VisitorsInfo, "visitor").Parent("visitors");
    }

protected:
    void OnAfterParsing() override { Id = Dozered::Common::KitchenId(Name); }
};

// One restaurant's kitchen balance; the variant is the restaurant name, with
// "_Prestige" after it while a prestige round runs.
class KitchenConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::shared_ptr<Config::KitchenBalance> KitchenBalance;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<KitchenConfig> auto& d) {
        d.Item("root");
        d.Value(&KitchenConfig::KitchenBalance, "kitchen");
    }
};

}  // namespace Dozered::Core::Config
