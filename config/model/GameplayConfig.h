/*
 * Describes the gameplay configuration as a tree of data classes that the mapper fills.
 * GameplayConfig is the root and holds the balance, energy, combo and booster shop sections by
 * shared pointer; the balance section in turn leads to the replay recommendation and to the
 * parameters of the single boosters. Each class pairs its members with file keys in its own
 * Describe, so a level knows only its direct children. Two classes add behaviour: EnergyInfo
 * corrects its interval once parsing is done, and BoosterInfo chooses between two pack sizes.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

class ReplayBoosterRecommendationInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The two thresholds are independent values. Nothing in this class orders them, so code using
    // them must not assume that one is reached before the other.
    int32_t MinLevelAttemptsToShowWindow = 0;
    int32_t MinLevelAttemptsToShowRecommendationAdPlacement = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ReplayBoosterRecommendationInfo> auto& d) {
        d.Item("replay_booster_recommendation");
        d.Value(&ReplayBoosterRecommendationInfo::MinLevelAttemptsToShowWindow, "min_level_attempts_to_show_window");
        d.Value(&ReplayBoosterRecommendationInfo::MinLevelAttemptsToShowRecommendationAdPlacement,
                "min_level_attempts_to_show_recommendation_ad_placement");
    }
};

class KingsFeastBoosterInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    float PriceIncrease = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<KingsFeastBoosterInfo> auto& d) {
        // The item name is "root" here, while BoosterParams maps this object under "kings_feast".
        // The key in the files is set by the parent's Describe, so look there first.
        d.Item("root");
        d.Value(&KingsFeastBoosterInfo::PriceIncrease, "price_increase").Format("cmplx");
    }
};

class OrlaneLevelBoosterInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    float TimeSpeedMultiplier = 0;
    bool ForceEnableTips = false;
    float TipsMultiplier = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<OrlaneLevelBoosterInfo> auto& d) {
        d.Item("root");
        // Of the two float multipliers, this one passes a format to the mapper and TipsMultiplier
        // does not, so the two entries are not interchangeable when lines are copied.
        d.Value(&OrlaneLevelBoosterInfo::TimeSpeedMultiplier, "time_speed_multiplier").Format("cmplx");
        d.Value(&OrlaneLevelBoosterInfo::ForceEnableTips, "force_enable_tips");
        d.Value(&OrlaneLevelBoosterInfo::TipsMultiplier, "tips_multiplier");
    }
};

class PositiveFreezeBoosterInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    QF::Utils::TimeDelta FreezeLevelTime;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PositiveFreezeBoosterInfo> auto& d) {
        // This item name is also used by BalanceInfo, but the object is a child of BoosterParams,
        // mapped there under "positive_freeze".
        d.Item("balance");
        d.Value(&PositiveFreezeBoosterInfo::FreezeLevelTime, "freeze_level_time").Format("cmplx");
    }
};

class AdditionalVisitorsBoosterInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The money and ad variants of the booster have separate counts, so changing one leaves the
    // other as it is.
    int32_t VisitorsForMoneyBooster = 0;
    int32_t VisitorsForAdBooster = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AdditionalVisitorsBoosterInfo> auto& d) {
        d.Item("additional_visitors");
        d.Value(&AdditionalVisitorsBoosterInfo::VisitorsForMoneyBooster, "visitors_for_money_booster");
        d.Value(&AdditionalVisitorsBoosterInfo::VisitorsForAdBooster, "visitors_for_ad_booster");
    }
};

class AdditionalTimeBoosterInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    QF::Utils::TimeDelta TimeForMoneyBooster;
    QF::Utils::TimeDelta TimeForAdBooster;
    // A single value, not split into money and ad variants like the two times above.
    QF::Utils::TimeDelta VisitorFreezeTime;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AdditionalTimeBoosterInfo> auto& d) {
        d.Item("additional_time");
        d.Value(&AdditionalTimeBoosterInfo::TimeForMoneyBooster, "time_for_money_booster").Format("cmplx");
        d.Value(&AdditionalTimeBoosterInfo::TimeForAdBooster, "time_for_ad_booster").Format("cmplx");
        d.Value(&AdditionalTimeBoosterInfo::VisitorFreezeTime, "visitor_freeze_time").Format("cmplx");
    }
};

// The parameters of the in-level boosters.
class BoosterParams : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Each booster has its own pointer, and each starts null. The presence of BoosterParams says
    // nothing about a given booster, so test the pointer for the one being used.
    std::shared_ptr<KingsFeastBoosterInfo> KingsFeast;
    std::shared_ptr<OrlaneLevelBoosterInfo> OrlaneLevel;
    std::shared_ptr<PositiveFreezeBoosterInfo> PositiveFreeze;
    std::shared_ptr<AdditionalVisitorsBoosterInfo> AdditionalVisitors;
    std::shared_ptr<AdditionalTimeBoosterInfo> AdditionalTime;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BoosterParams> auto& d) {
        d.Item("boosters_params");
        d.Value(&BoosterParams::KingsFeast, "kings_feast");
        d.Value(&BoosterParams::OrlaneLevel, "orlane_level");
        d.Value(&BoosterParams::PositiveFreeze, "positive_freeze");
        d.Value(&BoosterParams::AdditionalVisitors, "additional_visitors");
        d.Value(&BoosterParams::AdditionalTime, "additional_time");
    }
};

// The kitchen balance.
class BalanceInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::shared_ptr<ReplayBoosterRecommendationInfo> ReplayBoosterRecommendation;
    // Reaching a booster's parameters from GameplayConfig crosses three pointers, for example
    // Balance, BoostersParams and KingsFeast, and each may be null.
    std::shared_ptr<BoosterParams> BoostersParams;
    int32_t CoinsFromHearts = 0;
    // Share of the full patience time given back per dish served before the last.
    float ServeWaitRestore = 0;
    // A float, unlike the whole-number CoinsFromHearts, so a fractional setting such as 0.5 is
    // kept. Converting it to an integer would turn 0.5 into 0.
    float CoinsOnLose = 0;
    int32_t MultAdOnLose = 0;
    int32_t PickaxeExchangeRate = 0;
    QF::Utils::TimeDelta TimeToResetSeriesCount;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BalanceInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("balance");
        d.Value(&BalanceInfo::ReplayBoosterRecommendation, "replay_booster_recommendation");
        d.Value(&BalanceInfo::BoostersParams, "boosters_params");
        d.Value(&BalanceInfo::CoinsFromHearts, "coins_from_hearts");
        d.Value(&BalanceInfo::ServeWaitRestore, "serve_wait_restore").Format("5");
        // This entry and the two after it set the mode explicitly, while the rest of the section
        // relies on the mapper's default.
        d.Value(&BalanceInfo::CoinsOnLose, "coins_on_lose").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&BalanceInfo::MultAdOnLose, "mult_ad_on_lose").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&BalanceInfo::PickaxeExchangeRate, "pickaxe_exchange_rate")
            .Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&BalanceInfo::TimeToResetSeriesCount, "time_to_reset_series_count").Format("cmplx");
    }
};

// Lives.
class EnergyInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The delivery interval kept when the configuration gives none that is positive.
    static constexpr QF::Utils::TimeDelta DefaultAddEnergyTime =
        QF::Utils::TimeDelta::FromSpan(std::chrono::duration_cast<QF::Utils::TimeSpan>(std::chrono::minutes(30)));

    int32_t RestoreAllLivesPrice = 0;
    int32_t MaxEnergy = 0;
    // Starting from the default keeps the interval positive even in an EnergyInfo created in code,
    // where OnAfterParsing does not run by itself. The same 30 minutes replace a refused value
    // after parsing.
    QF::Utils::TimeDelta AddEnergyTime = DefaultAddEnergyTime;
    int32_t AddEnergyAmount = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<EnergyInfo> auto& d) {
        d.Item("energy");
        d.Value(&EnergyInfo::RestoreAllLivesPrice, "restore_all_lives_price");
        d.Value(&EnergyInfo::MaxEnergy, "max_energy");
        // The only entry of this section that is checked after parsing; the price, the maximum and
        // the amount are kept exactly as read, including zero or negative numbers.
        d.Value(&EnergyInfo::AddEnergyTime, "add_energy_time").Format("cmplx");
        d.Value(&EnergyInfo::AddEnergyAmount, "add_energy_amount");
    }

protected:
    // A non-positive interval would make the delivery catch-up endless: it is refused.
    void OnAfterParsing() override;
};

// One step of the combo chain. It carries no index of its own, so its place in ComboInfo::Steps is
// what identifies it.
class ComboStepInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t Money = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ComboStepInfo> auto& d) {
        // No item name is set in this class; the "step" key comes from ComboInfo, which holds the
        // list.
        d.Value(&ComboStepInfo::Money, "money").Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
    }
};

// The combo chain.
class ComboInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    QF::Utils::TimeDelta Cooldown;
    QF::Utils::TimeDelta OrlaneCooldown;
    // May be empty, so check the size before indexing. The order of the entries matters, because
    // reordering them changes which money value belongs to which step.
    std::vector<ComboStepInfo> Steps;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ComboInfo> auto& d) {
        d.Item("combo");
        // Both cooldowns use "cmplx_s", whereas the other time spans in these gameplay classes use
        // "cmplx". Keep the format together with its key when copying a line.
        d.Value(&ComboInfo::Cooldown, "cooldown").Format("cmplx_s");
        d.Value(&ComboInfo::OrlaneCooldown, "orlane_cooldown").Format("cmplx_s");
        d.Value(&ComboInfo::Steps, "step");
    }
};

// One booster of the booster shop.
class BoosterInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    ::Dozered::Common::Enum::BoosterType Type{};
    int32_t OpenLevel = 0;
    // With the initial values a normal purchase is a pack of 3 at price 10. A moment-of-need
    // purchase is a pack of 1, also at 10, since its own price of 0 means the normal one.
    int32_t PackCount = 3;
    int32_t BoosterPrice = 10;
    // 0 or less: the normal price.
    int32_t MomentOfNeedPrice = 0;
    int32_t MomentOfNeedPackCount = 1;

    // Selects the count only. The value is returned as configured, without a lower bound, so a
    // configured 0 comes back as 0. The price fallback is not applied here and is up to the code
    // that reads MomentOfNeedPrice.
    int32_t GetPackCount(bool isMomentOfNeed) const { return isMomentOfNeed ? MomentOfNeedPackCount : PackCount; }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BoosterInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        d.Item("booster");
        d.Value(&BoosterInfo::Type, "type");
        d.Value(&BoosterInfo::OpenLevel, "open_level").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&BoosterInfo::PackCount, "pack_count");
        d.Value(&BoosterInfo::BoosterPrice, "booster_price").Mode(SerializationMode::AlwaysUseDefaultValue);
        d.Value(&BoosterInfo::MomentOfNeedPrice, "moment_of_need_price");
        d.Value(&BoosterInfo::MomentOfNeedPackCount, "moment_of_need_pack_count");
    }
};

// The booster shop.
class BoostersInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Entries are told apart by their Type. Nothing in this class merges or rejects two entries of
    // the same type, so a search by type should not rely on there being exactly one.
    std::vector<BoosterInfo> Boosters;
    int32_t FreePostLevelBoosters = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BoostersInfo> auto& d) {
        d.Item("boosters");
        // No parent element is named for the list, so the "booster" entries share the section with
        // "free_post_level_boosters".
        d.Value(&BoostersInfo::Boosters, "booster");
        d.Value(&BoostersInfo::FreePostLevelBoosters, "free_post_level_boosters");
    }
};

// Kitchen balance, lives, combo and the booster shop. A section missing from the file stays empty.
class GameplayConfig : public BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    // The four sections are independent: one can be null while the others are filled, so each
    // needs its own test before use.
    std::shared_ptr<BalanceInfo> Balance;
    std::shared_ptr<EnergyInfo> Energy;
    std::shared_ptr<ComboInfo> Combo;
    std::shared_ptr<BoostersInfo> Boosters;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<GameplayConfig> auto& d) {
        d.Item("root");
        d.Value(&GameplayConfig::Balance, "balance");
        d.Value(&GameplayConfig::Energy, "energy");
        d.Value(&GameplayConfig::Combo, "combo");
        // Not to be confused with "boosters_params" under the balance: this section holds shop
        // prices and pack sizes, the other holds the effect parameters of single boosters.
        d.Value(&GameplayConfig::Boosters, "boosters");
    }
};

}  // namespace Dozered::Core::Config
