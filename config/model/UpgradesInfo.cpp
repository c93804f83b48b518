/*
 * Writes upgrades as text, finds them by name and tells whether their levels alter portions or
 * times. UpgradeInfo builds on UpgradeLevelInfo for both its text and its comparison.
 */
#include "config/model/UpgradesInfo.h"

namespace Dozered::Core::Config {

std::string UpgradeLevelInfo::ToString() const {
    return "unlock: " + std::to_string(UnlockLevel) + ", price: " + std::to_string(PriceSoft) +
           ", food price: " + std::to_string(FoodPrice) +
           ", cook: " + QF::Utils::TimeDelta::ToComplexString(DozeredTime) +
           ", overcook: " + QF::Utils::TimeDelta::ToComplexString(OvercookTime) +
           ", portions: " + std::to_string(Portions);
}

bool UpgradeInfo::IsEfficiencyUpgrade() const {
    if (Levels.empty()) return false;
    const UpgradeLevelInfo& first = Levels.front();
    // A single level has nothing to be compared with, so having portions or a nonzero time is
    // enough.
    if (Levels.size() == 1) return first.Portions >= 1 || !first.DozeredTime.IsZero() || !first.OvercookTime.IsZero();
    // Comparing with the first level suffices, as levels that all equal it equal each other.
    // Portions of 1, 1 and 2 give true at the third; differing prices alone give false.
    for (std::size_t i = 1; i < Levels.size(); ++i) {
        const UpgradeLevelInfo& level = Levels[i];
        if (level.Portions != first.Portions || level.DozeredTime != first.DozeredTime ||
            level.OvercookTime != first.OvercookTime)
            return true;
    }
    return false;
}

std::string UpgradeInfo::ToString() const {
    std::string text = Name;
    for (const UpgradeLevelInfo& level : Levels) text += " " + level.ToString();
    return text;
}

// The pointer leads into Upgrades and is valid only until that vector changes.
const UpgradeInfo* UpgradesInfo::GetUpgradeByName(std::string_view name) const {
    for (const UpgradeInfo& upgrade : Upgrades)
        if (upgrade.Name == name) return &upgrade;
    return nullptr;
}

}  // namespace Dozered::Core::Config
