#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/model/GameplayConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/KitchenLevelsConfig.h"
#include "config/model/UpgradesInfo.h"
#include "values/LevelId.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Controller {

// Read-only balance answers about one target level of a restaurant: active
// dishes, recommended upgrade levels, food and dish prices. Prices are the
// configured values at the upgrade level recommended for the target level,
// not the player's own upgrade levels. Built anew for each request; it does
// not follow configuration refreshes.
class BalanceConfigProvider {
public:
    BalanceConfigProvider(::Dozered::Common::LevelId targetLevel, std::shared_ptr<const Config::KitchenBalance> kitchenBalance,
                          std::shared_ptr<const Config::KitchenLevelsConfig> kitchenLevels,
                          std::shared_ptr<const Config::ComboInfo> comboInfo,
                          std::shared_ptr<const Config::BalanceInfo> balanceInfo,
                          std::shared_ptr<const Config::UpgradesInfo> upgradesInfo);

    const ::Dozered::Common::LevelId& TargetLevel() const { return _targetLevel; }
    // Nullptr when the target index is outside the level list.
    const Config::LevelInfo* TargetLevelInfo() const;
    const std::vector<Config::ComboStepInfo>& ComboSteps() const;
    QF::Utils::TimeDelta ComboCooldown() const;
    const std::shared_ptr<const Config::BalanceInfo>& BalanceInfo() const { return _balanceInfo; }
    QF::Utils::TimeDelta SpawnBlockTime() const;

    const Config::AliasInfo* GetAliasInfo(std::string_view aliasName) const;
    bool TryGetAliasInfo(std::string_view aliasName, const Config::AliasInfo*& aliasInfo) const;
    const Config::FoodInfo* GetFoodInfo(const std::string& foodName) const;
    const Config::MachineInfo* GetMachineInfo(const std::string& machineName) const;
    const Config::UpgradeInfo* GetUpgradeInfo(std::string_view upgradeName) const;
    const Config::UpgradeLevelInfo* GetUpgradeLevelInfo(std::string_view upgradeName, int32_t upgradeLevel) const;
    // -1 when the upgrade is missing.
    int32_t GetTotalUpgradeLevels(std::string_view upgradeName) const;
    std::vector<std::string> GetUpgradableUpgradeNames() const;
    std::vector<std::string> GetRecommendedUpgradesForLevel(int32_t levelIndex) const;
    const Config::UpgradeLevelInfo* GetRecommendedUpgradeLevelInfo(std::string_view upgradeName) const;
    static bool IsNoneParameter(std::string_view parameter);
    bool IsUpgradeUnlocked(std::string_view upgradeName) const;
    bool IsFoodUnlocked(const std::string& foodName) const;
    bool TryGetFoodForUpgrade(std::string_view upgradeName, const Config::FoodInfo*& foodInfo) const;
    std::vector<std::string> GetLevelAllAliasNames() const;
    std::vector<std::string> GetLevelActiveAliasNames() const;
    void GetFoodsForAlias(std::string_view aliasName, std::vector<std::string>& fillList) const;
    std::vector<std::string> GetFoodsForAlias(std::string_view aliasName) const;
    std::vector<std::string> GetAllAliasesForFood(std::string_view foodName) const;
    int32_t GetFoodPrice(const std::string& foodName) const;
    int32_t GetAliasPrice(std::string_view aliasName) const;
    float GetAllLevelAliasPrice() const;

    // The upgrade's level recommended at a level index: level 0, then each
    // later level up to the first whose recommendation level is above the
    // index; levels marked -1 (never recommended) are skipped on the way.
    static int32_t RecommendedUpgradeLevel(const Config::UpgradeInfo& upgrade, int32_t levelIndex);

private:
    // The food's upgrade, or the food's own name when it names none.
    static const std::string& UpgradeKey(const Config::FoodInfo& food);

    ::Dozered::Common::LevelId _targetLevel;
    std::shared_ptr<const Config::KitchenBalance> _episodeInfo;
    std::shared_ptr<const Config::KitchenLevelsConfig> _episodeLevelsInfo;
    std::shared_ptr<const Config::ComboInfo> _comboInfo;
    std::shared_ptr<const Config::BalanceInfo> _balanceInfo;
    std::shared_ptr<const Config::UpgradesInfo> _upgradesInfo;
    // A name that was not found is kept as nullptr.
    mutable std::map<std::string, const Config::FoodInfo*, std::less<>> _cachedFoodInfos;
    mutable std::map<std::string, const Config::MachineInfo*, std::less<>> _cachedMachineInfos;
};

}  // namespace Dozered::Core::Controller
