/*
 * Answers balance questions for one target level by joining the kitchen, level, combo and upgrade
 * records passed to the constructor. Dishes (aliases) resolve to foods, foods to upgrades, and
 * upgrades to the level recommended at the target index, which is where prices come from. Missing
 * records or names give null, empty, false, zero or -1 instead of throwing, and several lookups
 * log an error as well. The pointers handed out refer into the shared records, so they stay valid
 * only while this object or another owner holds those records.
 */
#include "progress/balance/BalanceConfigProvider.h"

#include <cmath>

#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Controller {

namespace {

using QF::Utils::Logger::Log;

void LogError(const std::string& message) { Log::TraceError(DarividIvuDov::Autobalance, message); }

// Linear scan in which the first match wins, so with duplicate names the earlier entry hides the
// later one. The result points into the vector itself, not to a copy.
template <class T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.Name == name) return &item;
    return nullptr;
}

}  // namespace

BalanceConfigProvider::BalanceConfigProvider(::Dozered::Common::LevelId targetLevel,
                                             std::shared_ptr<const Config::KitchenBalance> kitchenBalance,
                                             std::shared_ptr<const Config::KitchenLevelsConfig> kitchenLevels,
                                             std::shared_ptr<const Config::ComboInfo> comboInfo,
                                             std::shared_ptr<const Config::BalanceInfo> balanceInfo,
                                             std::shared_ptr<const Config::UpgradesInfo> upgradesInfo) {
    // An invalid level is reported but still stored; the methods that use its index compare it or
    // check its range themselves.
    if (!targetLevel.IsValid())
        LogError("BalanceConfigProvider.Ctor: input level '" + targetLevel.ToString() + "' is invalid");
    // Stored before the kitchen check because the parameter is moved from here, and the message
    // below has to read the member.
    _targetLevel = std::move(targetLevel);
    // Without the kitchen record the other records are not kept either: the
    // accessor then answers as for an empty restaurant.
    if (!kitchenBalance) {
        LogError("BalanceConfigProvider.Ctor: Kitchen balance for level  '" + _targetLevel.ToString() + "' is null");
        return;
    }
    // Shared ownership keeps the records alive for the raw pointers returned by the getters and
    // held in the two name caches.
    _episodeInfo = std::move(kitchenBalance);
    _episodeLevelsInfo = std::move(kitchenLevels);
    _comboInfo = std::move(comboInfo);
    _balanceInfo = std::move(balanceInfo);
    _upgradesInfo = std::move(upgradesInfo);
}

const Config::LevelInfo* BalanceConfigProvider::TargetLevelInfo() const {
    if (!_episodeLevelsInfo || !_episodeLevelsInfo->KitchenLevelInfo) return nullptr;
    const auto& levels = _episodeLevelsInfo->KitchenLevelInfo->Levels;
    const int32_t index = _targetLevel.LevelIndex;
    // The index is zero-based: with 40 levels, 0 to 39 are accepted, while 40 or a negative index
    // gives null. The sign is tested first because a negative value cast to size_t would become
    // huge.
    if (index < 0 || static_cast<size_t>(index) >= levels.size()) return nullptr;
    return levels[static_cast<size_t>(index)].get();
}

const std::vector<Config::ComboStepInfo>& BalanceConfigProvider::ComboSteps() const {
    // The method returns a reference, so the empty answer needs storage that outlives the call;
    // the static vector provides it.
    static const std::vector<Config::ComboStepInfo> none;
    return _comboInfo ? _comboInfo->Steps : none;
}

QF::Utils::TimeDelta BalanceConfigProvider::ComboCooldown() const {
    return _comboInfo ? _comboInfo->Cooldown : QF::Utils::TimeDelta{};
}

QF::Utils::TimeDelta BalanceConfigProvider::SpawnBlockTime() const {
    return _episodeInfo ? _episodeInfo->SpawnBlockTime : QF::Utils::TimeDelta{};
}

const Config::AliasInfo* BalanceConfigProvider::GetAliasInfo(std::string_view aliasName) const {
    return _episodeInfo ? FindByName(_episodeInfo->Aliases, aliasName) : nullptr;
}

bool BalanceConfigProvider::TryGetAliasInfo(std::string_view aliasName, const Config::AliasInfo*& aliasInfo) const {
    aliasInfo = GetAliasInfo(aliasName);
    return aliasInfo != nullptr;
}

const Config::FoodInfo* BalanceConfigProvider::GetFoodInfo(const std::string& foodName) const {
    // A hit may hold nullptr for a name that was missing earlier, which spares a second scan. The
    // cache is filled inside a const method, so callers on several threads need their own locking.
    if (auto found = _cachedFoodInfos.find(foodName); found != _cachedFoodInfos.end()) return found->second;
    const Config::FoodInfo* food = _episodeInfo ? FindByName(_episodeInfo->Foods, foodName) : nullptr;
    _cachedFoodInfos.emplace(foodName, food);
    return food;
}

const Config::MachineInfo* BalanceConfigProvider::GetMachineInfo(const std::string& machineName) const {
    if (auto found = _cachedMachineInfos.find(machineName); found != _cachedMachineInfos.end()) return found->second;
    const Config::MachineInfo* machine = _episodeInfo ? FindByName(_episodeInfo->Machines, machineName) : nullptr;
    // Misses are stored too. This stays correct because the kitchen record is set only in the
    // constructor and never replaced.
    _cachedMachineInfos.emplace(machineName, machine);
    return machine;
}

// Logs an error on every miss, so callers that treat a missing upgrade as a normal case should
// query the record directly, as GetTotalUpgradeLevels does.
const Config::UpgradeInfo* BalanceConfigProvider::GetUpgradeInfo(std::string_view upgradeName) const {
    const Config::UpgradeInfo* upgrade = _upgradesInfo ? _upgradesInfo->GetUpgradeByName(upgradeName) : nullptr;
    if (!upgrade)
        LogError("BalanceConfigProvider.GetUpgradeInfo: Can't get UpgradeInfo for name '" + std::string(upgradeName) +
                 "'");
    return upgrade;
}

const Config::UpgradeLevelInfo* BalanceConfigProvider::GetUpgradeLevelInfo(std::string_view upgradeName,
                                                                           int32_t upgradeLevel) const {
    const Config::UpgradeInfo* upgrade = GetUpgradeInfo(upgradeName);
    if (!upgrade) return nullptr;
    // Levels count from 0: an upgrade with 3 levels accepts 0, 1 and 2, and a request for 3 is
    // logged and answered with null.
    if (upgradeLevel < 0 || static_cast<size_t>(upgradeLevel) >= upgrade->Levels.size()) {
        LogError("BalanceConfigProvider.GetUpgradeLevelInfo: Invalid upgrade level '" + std::to_string(upgradeLevel) +
                 "' for upgrade '" + std::string(upgradeName) + "'");
        return nullptr;
    }
    return &upgrade->Levels[static_cast<size_t>(upgradeLevel)];
}

int32_t BalanceConfigProvider::GetTotalUpgradeLevels(std::string_view upgradeName) const {
    // Asks the record directly to keep a missing upgrade out of the error log. The -1 differs from
    // 0, which means the upgrade exists but lists no levels.
    const Config::UpgradeInfo* upgrade = _upgradesInfo ? _upgradesInfo->GetUpgradeByName(upgradeName) : nullptr;
    return upgrade ? static_cast<int32_t>(upgrade->Levels.size()) : -1;
}

std::vector<std::string> BalanceConfigProvider::GetUpgradableUpgradeNames() const {
    std::vector<std::string> names;
    if (!_upgradesInfo) return names;
    // An upgrade with only level 0 has nothing to be upgraded to, so at least two levels are
    // required.
    for (const Config::UpgradeInfo& upgrade : _upgradesInfo->Upgrades)
        if (upgrade.Levels.size() > 1) names.push_back(upgrade.Name);
    return names;
}

std::vector<std::string> BalanceConfigProvider::GetRecommendedUpgradesForLevel(int32_t levelIndex) const {
    std::vector<std::string> names;
    for (const std::string& name : GetUpgradableUpgradeNames()) {
        // The upgrades record can be dereferenced here without a check: without it the name list
        // is empty and the loop body never runs.
        const Config::UpgradeInfo* upgrade = _upgradesInfo->GetUpgradeByName(name);
        // Level 0 is what every player has: it is never a recommendation.
        for (size_t level = 1; upgrade && level < upgrade->Levels.size(); ++level) {
            // Needs an exact match, unlike RecommendedUpgradeLevel. With recommendation levels 0,
            // 3, 5, index 3 lists the upgrade but index 4 does not, although level 1 is still the
            // recommended one there. The break keeps an upgrade from being added twice when two of
            // its levels share the index.
            if (upgrade->Levels[level].RecommendationLevel == levelIndex) {
                names.push_back(name);
                break;
            }
        }
    }
    return names;
}

int32_t BalanceConfigProvider::RecommendedUpgradeLevel(const Config::UpgradeInfo& upgrade, int32_t levelIndex) {
    // Unlike KitchenController::GetUpgradeLevel, which counts every level whose
    // recommendation level is not above the index (so -1 counts there), prices
    // here skip levels marked -1 and stop at the first level recommended later.
    int32_t result = 0;
    // For recommendation levels 0, -1, 2, 5, 3 and index 4: level 1 is skipped, level 2 is taken,
    // and level 3 (5 > 4) ends the walk. The result is 2, and level 4 is never looked at even
    // though its 3 would fit.
    for (size_t level = 1; level < upgrade.Levels.size(); ++level) {
        const int32_t recommendation = upgrade.Levels[level].RecommendationLevel;
        if (recommendation == -1) continue;
        if (recommendation > levelIndex) break;
        result = static_cast<int32_t>(level);
    }
    return result;
}

const Config::UpgradeLevelInfo* BalanceConfigProvider::GetRecommendedUpgradeLevelInfo(
    std::string_view upgradeName) const {
    const Config::UpgradeInfo* upgrade = GetUpgradeInfo(upgradeName);
    if (!upgrade || upgrade->Levels.empty()) return nullptr;
    // The index is always in range: the helper returns 0 or a level it visited, and the empty list
    // was ruled out above.
    return &upgrade->Levels[static_cast<size_t>(RecommendedUpgradeLevel(*upgrade, _targetLevel.LevelIndex))];
}

bool BalanceConfigProvider::IsNoneParameter(std::string_view parameter) {
    return parameter.empty() || parameter == Config::FoodInfo::NoneString;
}

bool BalanceConfigProvider::IsUpgradeUnlocked(std::string_view upgradeName) const {
    const Config::UpgradeInfo* upgrade = GetUpgradeInfo(upgradeName);
    // An upgrade the restaurant does not list keeps its food locked.
    if (!upgrade || upgrade->Levels.empty()) return false;
    // Only the first level's unlock index counts, and the bound is inclusive: an upgrade with
    // unlock level 5 is open when the target index is 5.
    return upgrade->Levels.front().UnlockLevel <= _targetLevel.LevelIndex;
}

// Returns a reference into the given food, so the result must not outlive it.
const std::string& BalanceConfigProvider::UpgradeKey(const Config::FoodInfo& food) {
    return IsNoneParameter(food.Upgrade) ? food.Name : food.Upgrade;
}

// A food the kitchen does not list counts as locked.
bool BalanceConfigProvider::IsFoodUnlocked(const std::string& foodName) const {
    const Config::FoodInfo* food = GetFoodInfo(foodName);
    return food && IsUpgradeUnlocked(UpgradeKey(*food));
}

bool BalanceConfigProvider::TryGetFoodForUpgrade(std::string_view upgradeName,
                                                 const Config::FoodInfo*& foodInfo) const {
    foodInfo = nullptr;
    if (!_episodeInfo) return false;
    for (const Config::FoodInfo& food : _episodeInfo->Foods) {
        // Compares through UpgradeKey, so a food that names no upgrade is found under its own
        // name. When several foods share an upgrade, the first in configuration order is returned.
        if (UpgradeKey(food) == upgradeName) {
            foodInfo = &food;
            return true;
        }
    }
    return false;
}

std::vector<std::string> BalanceConfigProvider::GetLevelAllAliasNames() const {
    std::vector<std::string> names;
    if (_episodeInfo)
        for (const Config::AliasInfo& alias : _episodeInfo->Aliases) names.push_back(alias.Name);
    return names;
}

std::vector<std::string> BalanceConfigProvider::GetLevelActiveAliasNames() const {
    std::vector<std::string> names;
    if (!_episodeInfo) return names;
    for (const Config::AliasInfo& alias : _episodeInfo->Aliases) {
        // Without this check a dish with no ingredients would pass as active, since nothing in the
        // loop below could mark it locked.
        if (alias.Foods.empty()) continue;
        bool unlocked = true;
        for (const Config::AliasFoodIngredient& ingredient : alias.Foods) {
            if (!IsFoodUnlocked(ingredient.Name)) {
                unlocked = false;
                break;
            }
        }
        if (unlocked) names.push_back(alias.Name);
    }
    return names;
}

// Appends to the list without clearing it, so a caller can gather the foods of several dishes; an
// unknown dish leaves it unchanged.
void BalanceConfigProvider::GetFoodsForAlias(std::string_view aliasName, std::vector<std::string>& fillList) const {
    const Config::AliasInfo* alias = GetAliasInfo(aliasName);
    if (!alias) return;
    for (const Config::AliasFoodIngredient& ingredient : alias->Foods) fillList.push_back(ingredient.Name);
}

std::vector<std::string> BalanceConfigProvider::GetFoodsForAlias(std::string_view aliasName) const {
    std::vector<std::string> foods;
    GetFoodsForAlias(aliasName, foods);
    return foods;
}

std::vector<std::string> BalanceConfigProvider::GetAllAliasesForFood(std::string_view foodName) const {
    std::vector<std::string> names;
    if (!_episodeInfo) return names;
    for (const Config::AliasInfo& alias : _episodeInfo->Aliases) {
        for (const Config::AliasFoodIngredient& ingredient : alias.Foods) {
            if (ingredient.Name == foodName) {
                names.push_back(alias.Name);
                // Stops at the first match so that a dish using the food twice is listed once.
                break;
            }
        }
    }
    return names;
}

int32_t BalanceConfigProvider::GetFoodPrice(const std::string& foodName) const {
    const Config::FoodInfo* food = GetFoodInfo(foodName);
    const Config::UpgradeInfo* upgrade = food ? GetUpgradeInfo(food->Upgrade) : nullptr;
    const Config::UpgradeLevelInfo* level = GetRecommendedUpgradeLevelInfo(upgrade ? upgrade->Name : std::string());
    // Reached with null when any link of the chain from food to upgrade to recommended level is
    // missing; the price is then 0, and the error names the food.
    if (!level) {
        LogError("BalanceConfigProvider.GetFoodPrice: Can't get upgradeLevelInfo for food  '" + foodName + "'");
        return 0;
    }
    return level->FoodPrice;
}

int32_t BalanceConfigProvider::GetAliasPrice(std::string_view aliasName) const {
    const Config::AliasInfo* alias = GetAliasInfo(aliasName);
    if (!alias) {
        LogError("BalanceConfigProvider.GetAliasPrice: Can't get aliasInfo for alias  '" + std::string(aliasName) +
                 "'");
        return 0;
    }
    int32_t price = 0;
    // Each ingredient entry is counted, repeats included: foods priced 10, 15 and 10 make 35. An
    // ingredient without a price adds 0, so the sum can be partial.
    for (const Config::AliasFoodIngredient& ingredient : alias->Foods) price += GetFoodPrice(ingredient.Name);
    return price;
}

// Sums the dishes of every order of the target level, counting a dish each time it is ordered:
// with A at 30 and B at 20, the orders A, B and A give 80. The total is built in integers and
// converted once at the end; a missing level gives 0.
float BalanceConfigProvider::GetAllLevelAliasPrice() const {
    const Config::LevelInfo* level = TargetLevelInfo();
    int32_t total = 0;
    if (level)
        for (const Config::LevelOrderInfo& order : level->Orders)
            for (const std::string& alias : order.Aliases) total += GetAliasPrice(alias);
    return static_cast<float>(total);
}

}  // namespace Dozered::Core::Controller
