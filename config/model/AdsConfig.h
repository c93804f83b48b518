/*
 * Declares the records that the ad settings and the accuracy mini-game settings are read into,
 * together with the lookups on them. A type's Describe method binds its fields to the names used
 * in the document, and nested types are reached through the lists and pointers of their owners,
 * from AdsConfig or AccuracyADGameConfig downwards. Some fields keep the raw text while a second
 * member holds a parsed form, which the mapper does not fill: a placement builds its own in
 * OnAfterParsing, once the raw text is there. Lookups that return pointers or shared records hand
 * out the configuration's own data, so callers must not keep plain pointers beyond its life or its
 * next load.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/codecs/AccuracyGamePosition.h"
#include "config/codecs/AccuracyGameVisualType.h"
#include "config/codecs/AdBreakType.h"
#include "config/codecs/AdType.h"
#include "config/codecs/InterstitialEndOfLevelPlacement.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/IParseableConfig.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/ConditionalValue.h"
#include "config/model/RewardItemInfo.h"
#include "config/packs/IConfig.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

// A country filter from a comma-separated text: codes marked with "!" are
// ignored, the others are the only ones allowed.
class CountryInfo {
public:
    static constexpr char SplitOperator = ',';
    static constexpr std::string_view IgnoreSymbol = "!";

    // With the separator and the mark above, a text such as "US,!DE" names US as allowed and DE as
    // ignored.
    std::vector<std::string> Allowed;
    std::vector<std::string> Ignored;

    CountryInfo() = default;
    // Explicit, so that a plain string never turns into a filter unnoticed. The lists hold their
    // own strings, so the text behind the view may go away after construction.
    explicit CountryInfo(std::string_view rawCountryData);

    bool IsCountryAllowed(std::string_view countryCode) const;
};

// One entry of a placement's cooldown list; PlacementInfo holds these by value in Intervals.
class AdIntervalInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    QF::Utils::TimeDelta Time;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AdIntervalInfo> auto& d) {
        d.Item("interval");
        d.Value(&AdIntervalInfo::Time, "time")
            .Format("cmplx")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
    }
};

// A reward with a weight for the draw. Pools hold these through shared pointers, so a drawn reward
// is the pool's own record and not a copy.
class WeightedRewardItemInfo : public RewardItemInfo {
public:
    int32_t Weight = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<WeightedRewardItemInfo> auto& d) {
        d.Item("weighted_reward_item");
        d.Value(&WeightedRewardItemInfo::Weight, "weight");
        // Adds the fields that RewardItemInfo describes; without it only the weight would be
        // mapped. The word "template" is required because the type of d depends on a template
        // parameter.
        d.template Base<RewardItemInfo>();
    }
};

using WeightedRewardList = std::vector<std::shared_ptr<WeightedRewardItemInfo>>;

// A list of weighted candidates and the draw over it. The draw functions are static and take list
// pointers, so they also work on lists that belong to no pool, and a null list is valid input.
class SingleRewardPool : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Draws a number uniformly from 0 to the bound, both included.
    using RandomSource = std::function<float(float bound)>;

    int32_t Index = 0;
    // The order matters when a drawn kind is to be skipped. With candidates A, B, C and the kinds
    // of B and C in the skip list, a draw of B moves on to C, then wraps to the head and gives A.
    WeightedRewardList Rewards;

    // One candidate by weight; when the drawn one's kind is in the skip list,
    // the next candidate of a free kind in pool order (from the head once the
    // walk reaches the end); when every kind is taken, the last candidate.
    // Nothing for an absent or empty pool.
    static std::shared_ptr<WeightedRewardItemInfo> GetRandomReward(const WeightedRewardList* pool,
                                                                   const WeightedRewardList* skipList,
                                                                   const RandomSource& random = {});
    // Whether the list holds a reward of the item's type and name; false for
    // an absent or empty list and an absent or untyped item.
    static bool IsRewardListContainsSameTypeItem(const WeightedRewardList* skipList, const RewardItemInfo* item);

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<SingleRewardPool> auto& d) {
        d.Item("reward_pool");
        d.Value(&SingleRewardPool::Index, "index")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
        d.Value(&SingleRewardPool::Rewards, "reward");
    }
};

// A pool that yields several rewards at once. GetRewards is const, yet the records it returns are
// shared with this configuration, so changing one changes the pool for every later draw.
class MultipleRewardPool : public SingleRewardPool {
public:
    // An upper bound, not a promise: a count of 3 over two candidates gives at most two rewards,
    // because the results must differ.
    int32_t RewardCount = 1;

    // Up to "reward_count" different candidates (the records themselves).
    WeightedRewardList GetRewards(const RandomSource& random = {}) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<MultipleRewardPool> auto& d) {
        d.Item("pool");
        d.Value(&MultipleRewardPool::RewardCount, "reward_count");
        d.template Base<SingleRewardPool>();
    }
};

class PlacementInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The key for AdsConfig::FindPlacement, which returns the first match; a later placement with
    // the same name is not reachable that way.
    std::string Name;
    bool Enabled = false;
    int32_t DailyLimit = 0;
    QF::Utils::TimeDelta MinInterval;
    Dozered::Common::Enum::AdType Type = Dozered::Common::Enum::AdType::RewardedVideo;
    bool ShowForPayer = false;
    // The raw text of the country filter; CountryFilter below is the parsed form.
    std::string Country;
    bool SkipNextInterstitial = false;
    int32_t LevelsPerImpression = 0;
    // This condition and the four after it are pointers, so that "no condition" (null) can be told
    // from a default one. A default ConditionalValue means "greater than 0": it fails for 0 and
    // passes for 1.
    std::shared_ptr<ConditionalValue> ProgressLevel;
    std::shared_ptr<ConditionalValue> EnergyAmount;
    std::shared_ptr<ConditionalValue> DaysSinceLastPlayed;
    std::shared_ptr<ConditionalValue> HoursSinceFirstLaunch;
    std::shared_ptr<ConditionalValue> PlayerBookings;
    std::vector<AdIntervalInfo> Intervals;
    std::vector<MultipleRewardPool> Pools;
    QF::Utils::TimeDelta Speed;
    std::string Visual;

    // Computed from Country after parsing. Assigning Country later does not update it.
    CountryInfo CountryFilter;

    // The cooldown after use number `level` of the day.
    QF::Utils::TimeDelta GetInterval(int32_t level) const;

    // Takes one concrete description type instead of a constrained template parameter as the other
    // types here do, so this is an ordinary function whose body need not be in the header.
    static void Describe(QF::Core::ConfigSerializer::ConfigClass<PlacementInfo>& d);

protected:
    // Replaces the whole filter, so codes from an earlier parse cannot remain.
    void OnAfterParsing() override { CountryFilter = CountryInfo(Country); }
};

class AdBreak : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    QF::Utils::TimeDelta Duration;
    Dozered::Common::Enum::AdBreakType Type = Dozered::Common::Enum::AdBreakType::TextOnly;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AdBreak> auto& d) {
        d.Item("ad_break");
        d.Value(&AdBreak::Duration, "duration").Format("cmplx");
        d.Value(&AdBreak::Type, "type");
    }
};

class InterstitialInsteadOfReward : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    bool SavePriceBetweenSession = false;
    int32_t MaxShowCountUntilSwap = 0;
    float MinPriceDiff = 0;
    int32_t FirstInterstitialSwapMaxLevel = 0;
    // The member has the same name as its enum type, so within this class the bare name means the
    // member. The type and its values therefore need their full qualification.
    Dozered::Common::Enum::InterstitialEndOfLevelPlacement InterstitialEndOfLevelPlacement =
        Dozered::Common::Enum::InterstitialEndOfLevelPlacement::BeforeWinWindow;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<InterstitialInsteadOfReward> auto& d) {
        d.Item("interstitial_instead_of_reward");
        d.Value(&InterstitialInsteadOfReward::SavePriceBetweenSession, "save_price_between_session");
        d.Value(&InterstitialInsteadOfReward::MaxShowCountUntilSwap, "max_show_count_until_swap");
        d.Value(&InterstitialInsteadOfReward::MinPriceDiff, "min_price_diff");
        d.Value(&InterstitialInsteadOfReward::FirstInterstitialSwapMaxLevel, "first_interstitial_swap_max_level");
        d.Value(&InterstitialInsteadOfReward::InterstitialEndOfLevelPlacement, "interstitial_end_of_level_placement");
    }
};

// Groups two optional sections. Each pointer is null until its section is read, so test it before
// use.
class AdsBehaviorInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::shared_ptr<AdBreak> AdBreakInfo;
    std::shared_ptr<InterstitialInsteadOfReward> InterstitialInsteadOfRewardInfo;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AdsBehaviorInfo> auto& d) {
        d.Item("behavior");
        d.Value(&AdsBehaviorInfo::AdBreakInfo, "ad_break");
        d.Value(&AdsBehaviorInfo::InterstitialInsteadOfRewardInfo, "interstitial_instead_of_reward");
    }
};

// The ad placements and the ad-break and swap behaviour.
class AdsConfig : public QF::Core::ConfigSerializer::IParseableConfig, public QF::Configs::IConfig {
public:
    // The mapped text only; lookups use the set returned by GetHighTierCountries.
    std::string HighTierCountriesRaw;
    std::map<std::string, std::string> IronSourceIds;
    // FindPlacement returns a pointer into this vector, so any change that reallocates or refills
    // it leaves such pointers dangling.
    std::vector<PlacementInfo> Placements;
    std::shared_ptr<AdsBehaviorInfo> Behavior;

    bool Load(const QF::Xml::XmlNode& root) override;
    // Returns a reference to the member, without a copy; it is valid only as long as this object
    // lives.
    const std::set<std::string>& GetHighTierCountries() const { return _highTierCountries; }
    // The first placement with the name, or null.
    const PlacementInfo* FindPlacement(std::string_view name) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AdsConfig> auto& d) {
        d.Item("root");
        d.Value(&AdsConfig::HighTierCountriesRaw, "high_tier_countries");
        d.Value(&AdsConfig::IronSourceIds, "id").Parent("ironSource");
        // The entries sit inside a "placements" element, not directly under the root.
        d.Value(&AdsConfig::Placements, "placement").Parent("placements");
        d.Value(&AdsConfig::Behavior, "behavior");
    }

protected:
    void OnAfterParsing() override;

private:
    // Has no entry in Describe, so the mapper neither reads nor writes it. Being a set, it holds
    // each country once, in sorted order.
    std::set<std::string> _highTierCountries;
};

class MultiplicationInfoVisual : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::BrindlecourtConfigs::Config::Common::Enums::AccuracyGameVisualType Type =
        Dozered::BrindlecourtConfigs::Config::Common::Enums::AccuracyGameVisualType::Mult;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<MultiplicationInfoVisual> auto& d) {
        d.Item("visual");
        d.Value(&MultiplicationInfoVisual::Type, "type");
    }
};

class AccuracyGameReward : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::Common::AccuracyGamePosition Position = Dozered::Common::AccuracyGamePosition::Max;
    // An entry that sets no value keeps 0. That differs from a position with no entry at all, for
    // which GetMultiplier gives 1.
    float MultValue = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AccuracyGameReward> auto& d) {
        d.Item("reward");
        d.Value(&AccuracyGameReward::Position, "position");
        d.Value(&AccuracyGameReward::MultValue, "mult_value");
    }
};

// One multiplier table with the level and coin bounds by which AccuracyADGameConfig::FindEntry
// selects it.
class MultiplicationInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t MinCoinsForMult = 0;
    int32_t StartLevel = 0;
    std::vector<MultiplicationInfoVisual> Visuals;
    std::vector<AccuracyGameReward> Rewards;

    // The multiplier of the first entry for the position; 1 when there is none.
    float GetMultiplier(Dozered::Common::AccuracyGamePosition position) const;

    // No element name is set here; it comes from the "multiplication" binding in
    // AccuracyADGameConfig.
    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<MultiplicationInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Value(&MultiplicationInfo::MinCoinsForMult, "min_coins_for_mult").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&MultiplicationInfo::StartLevel, "start_level").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&MultiplicationInfo::Visuals, "visual").Parent("visuals");
        d.Value(&MultiplicationInfo::Rewards, "reward").Parent("rewards");
    }
};

// The multiplier tables of the accuracy mini-game.
class AccuracyADGameConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    // With entries for level 1 and 0 coins, level 10 and 0 coins, and level 10 and 500 coins, a
    // player at level 12 with 600 coins gets the third, with 100 coins the second, and a player at
    // level 5 gets the first. FindEntry returns a pointer into this vector.
    std::vector<MultiplicationInfo> Multiplications;

    // The entry for the level and its coins: highest start level, then highest coin bound; null when none applies.
    const MultiplicationInfo* FindEntry(int32_t level, int32_t coins) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AccuracyADGameConfig> auto& d) {
        d.Item("root");
        d.Value(&AccuracyADGameConfig::Multiplications, "multiplication").Parent("multiplication_rewards");
    }
};

}  // namespace Dozered::Core::Config
