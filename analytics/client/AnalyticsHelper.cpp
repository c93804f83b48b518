/*
 * Turns boosters, rewards and level attempts into analytics keys and counters, written into a
 * property map that the caller owns. Prices, try counts and category names come from functions
 * installed through SetSources and shared by all calls. A source that is not set yields zero or an
 * empty string, so the rest of the record is still built.
 */
#include "analytics/client/AnalyticsHelper.h"

#include "config/model/RewardItem.h"

namespace Dozered::Analytics {

namespace {

AnalyticsHelper::Sources& CurrentSources() {
    // Created at first use, so SetSources works even during the start-up of other static objects.
    // Replacing the sources takes no lock, so it has to be done before other threads read them.
    static AnalyticsHelper::Sources sources;
    return sources;
}

int64_t IntOf(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) {
        try {
            // Reads the leading number, so "12abc" gives 12. Text without one, or a number out of
            // range, throws and counts as 0.
            return std::stoll(*text);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

void AnalyticsHelper::SetSources(Sources sources) { CurrentSources() = std::move(sources); }
bool AnalyticsHelper::HasSources() {
    const auto& sources = CurrentSources();
    return sources.SingleBoosterPrice && sources.LevelTryCount && sources.BoosterCategoryName;
}

// The results become property keys and do not always follow the member names: CompleteAllOrders
// gives "flavor_blast". An empty result means the type has no key, and callers skip it.
std::string AnalyticsHelper::BoosterTypeToPropertyName(BoosterType type) {
    switch (type) {
        case BoosterType::KingsFeast: return "kings_feast";
        case BoosterType::NonStickShield: return "nonstick_shield";
        case BoosterType::KitchenKnight: return "kitchen_knight";
        case BoosterType::AdditionalTime: return "additional_time";
        case BoosterType::AdditionalVisitors: return "additional_visitors";
        case BoosterType::AdVisitor: return "ad_visitor";
        case BoosterType::AdTime: return "ad_time";
        case BoosterType::CompleteAllOrders: return "flavor_blast";
        case BoosterType::SweetDreams: return "tasty_time";
        case BoosterType::TrashCan: return "orlane_clean";
        default: return {};
    }
}

std::string AnalyticsHelper::UsedBoosterTypeToPropertyName(BoosterType type) {
    std::string name = BoosterTypeToPropertyName(type);
    // KingsFeast gives "boost_kings_feast_used". An empty name stays empty, so that the caller's
    // test for it still works.
    return name.empty() ? name : "boost_" + name + "_used";
}

std::string AnalyticsHelper::GetEpisodeName(const std::string& restaurantName, int32_t prestigeRound) {
    // The round number is not part of the name: rounds 1 and 3 give the same episode name, round 0
    // the plain one.
    return prestigeRound < 1 ? restaurantName : "Prestige" + restaurantName;
}

std::string AnalyticsHelper::BoosterCategoryName(BoosterType type) {
    const auto& category = CurrentSources().BoosterCategoryName;
    return category ? category(type) : std::string();
}

void AnalyticsHelper::LogUsedBoostsToProps(AnalyticsProperties& properties, const UsedBoostersMap& used) {
    int64_t usedTotal = 0, fullCost = 0, realCost = 0;
    const auto& price = CurrentSources().SingleBoosterPrice;
    for (const auto& [type, amount] : used) {
        std::string key = UsedBoosterTypeToPropertyName(type);
        // Skipped before the sums, so a type without a key adds neither uses nor cost.
        if (key.empty()) continue;
        if (amount.PurchasedBoostsUsageAmount > 0) properties[key] = int64_t{amount.PurchasedBoostsUsageAmount};
        // Without a price source the costs stay 0 while the uses are still counted. With a price
        // of 10, 3 uses in all and 2 of them purchased, the full cost grows by 30, the real cost
        // by 20 and the uses by 2.
        const int64_t single = price ? price(type) : 0;
        usedTotal += amount.PurchasedBoostsUsageAmount;
        fullCost += single * amount.AllUsagesAmount;
        realCost += single * amount.PurchasedBoostsUsageAmount;
    }
    // The totals are written even when nothing was used, and replace earlier values; the keys per
    // booster appear only for a positive purchased amount.
    properties["boosts_in_hard"] = fullCost;
    properties["real_boosts_in_hard"] = realCost;
    properties["boosts_used"] = usedTotal;
}

void AnalyticsHelper::LogRewardToProps(AnalyticsProperties* properties,
                                       const std::vector<std::shared_ptr<Core::Rewards::RewardItem>>* rewards) {
    using Core::Config::RewardItemType;
    if (!properties || !rewards) return;
    for (const auto& item : *rewards) {
        if (!item) continue;
        switch (item->RewardItemType()) {
            case RewardItemType::Currency:
                // The cast only confirms that the object's class matches its declared kind; an
                // item that does not match adds nothing.
                if (dynamic_cast<const Core::Rewards::CurrencyRewardItem*>(item.get()))
                    IncrementIntProp(*properties, "added_hard", item->Value());
                break;
            case RewardItemType::Booster:
                if (auto* booster = dynamic_cast<const Core::Rewards::BoosterRewardItem*>(item.get())) {
                    std::string name = BoosterTypeToPropertyName(booster->BoosterType);
                    // Items of the same booster add up: amounts of 2 and 3 leave 5 under one key.
                    if (!name.empty()) IncrementIntProp(*properties, "boosts_" + name, item->Value());
                }
                break;
            case RewardItemType::Energy: IncrementIntProp(*properties, "added_lives", item->Value()); break;
            case RewardItemType::EndlessEnergy: IncrementIntProp(*properties, "added_lives_endless", item->Value()); break;
            case RewardItemType::CascadeEvent: IncrementIntProp(*properties, "cascade_event_points", item->Value()); break;
            case RewardItemType::ArcheologyPickaxe: IncrementIntProp(*properties, "archeology_items", item->Value()); break;
            default: break;
        }
    }
}

void AnalyticsHelper::AddLevelAttemptProperty(AnalyticsProperties& properties, const Common::LevelId& levelId) {
    // An attempt number already in the map wins, and the source is not asked.
    if (properties.contains("attempt")) return;
    const auto& tries = CurrentSources().LevelTryCount;
    properties["attempt"] = int64_t{tries ? tries(levelId) : 0};
}

void AnalyticsHelper::IncrementIntProp(AnalyticsProperties& properties, const std::string& key, int32_t value) {
    auto found = properties.find(key);
    // A missing key counts as 0, and a number held as text is read: "5" plus 3 is stored as the
    // integer 8.
    int64_t old = found == properties.end() ? 0 : IntOf(found->second);
    properties[key] = old + value;
}

}  // namespace Dozered::Analytics
