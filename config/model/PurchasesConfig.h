/*
 * Models the shop and the conversion of product ids by country. The shop root keeps offers, reward
 * packs and views as separate lists; an offer refers to the other two by name, through RewardName
 * and Views, and the Find methods turn a name into an object. The indexes behind those methods are
 * built in OnAfterParsing, so entries added to the public lists later are not found. The second
 * root is independent of the first: it ties countries to price tiers, and stores to product ids
 * per tier.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/codecs/LabelType.h"
#include "config/codecs/PurchaseType.h"
#include "config/codecs/SaleShowTrigger.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/RewardPackInfo.h"
#include "config/model/VersionInfo.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

class PurchaseViewName : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PurchaseViewName> auto& d) {
        d.Item("view");
        d.Value(&PurchaseViewName::Name, "name");
    }
};

// When a sale window opens by itself.
class SaleAutoOpenConditions : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t LevelsCompletedDelay = 0;
    QF::Utils::TimeDelta AutoOpenDelay;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<SaleAutoOpenConditions> auto& d) {
        d.Item("auto_open");
        d.Value(&SaleAutoOpenConditions::LevelsCompletedDelay, "after_completed_levels");
        d.Value(&SaleAutoOpenConditions::AutoOpenDelay, "auto_open_period").Format("cmplx");
    }
};

// One offer; offers sharing a name are the variants of one sale.
class PurchaseInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    using DateTime = QF::Core::ConfigSerializer::DateTime;

    // A start or end equal to these is no limit; a duration equal to InfiniteDuration is endless.
    static inline const DateTime IgnoreStartDate =
        std::chrono::sys_days(std::chrono::year(2023) / std::chrono::January / 1);
    // An end of 1 January 2099 makes HasEndLimit false, while 31 December 2098 makes it true.
    static inline const DateTime IgnoreEndDate =
        std::chrono::sys_days(std::chrono::year(2099) / std::chrono::January / 1);
    // 99999 days in milliseconds, 8,639,913,600,000, is beyond 32 bits, so the LL suffix on the
    // first factor keeps the whole product in 64-bit arithmetic.
    static inline const QF::Utils::TimeDelta InfiniteDuration =
        QF::Utils::TimeDelta::FromMsLong(99999LL * 24 * 60 * 60 * 1000);

    int32_t Slot = 0;
    std::string Name;
    std::string ProductId;
    PurchaseType PackType = PurchaseType::HardPack;
    std::string RewardName;
    bool UseLocalTime = false;
    int32_t MultAdOption = 1;
    bool PushNotification = false;
    // Dates and duration start at the sentinels, so an offer that sets none of them has no time
    // limits.
    DateTime StartTime = IgnoreStartDate;
    DateTime EndTime = IgnoreEndDate;
    QF::Utils::TimeDelta Duration = InfiniteDuration;
    bool OneTimeOffer = false;
    bool OneTimeOfferAlert = false;
    // The default range is the widest, from 0 up to the largest float, so a price test on an
    // untouched offer passes.
    float MaxIapPrice = std::numeric_limits<float>::max();
    float MinIapPrice = 0;
    int32_t MaxAdPrice = std::numeric_limits<int32_t>::max();
    std::string GroupId;
    int32_t AdPrice = 0;
    // -1 lies below level 0, so a plain minimum test on an unset field passes from level 0 up.
    int32_t MinLevel = -1;
    int32_t MaxLevel = std::numeric_limits<int32_t>::max();
    int32_t MinPrestigeLevel = -1;
    int32_t ShowPriority = 0;
    QF::Utils::TimeDelta LoopTimeout;
    int32_t LoopLevels = 0;
    SaleShowTrigger ShowWhen = SaleShowTrigger::Meta;
    float IapPrice = 0;
    int32_t BuyCount = 999999;
    int32_t LevelsSinceLastIap = 0;
    QF::Utils::TimeDelta TimeSinceLastSession;
    QF::Utils::TimeDelta TimeSinceLastIap;
    int32_t LevelsSinceLastAd = 0;
    QF::Utils::TimeDelta TimeSinceLastAd;
    // Defaults to 0, unlike MaxLevel and MaxAdPrice, so a plain upper-limit test on an unset field
    // would refuse any positive stock.
    int32_t MaxHardStock = 0;
    std::vector<PurchaseViewName> Views;
    // Null when no such conditions are set; test it before reading the delays.
    std::shared_ptr<SaleAutoOpenConditions> AutoOpen;
    int32_t MinHardStock = 0;
    int32_t MinAdPrice = 0;
    bool HasFreeOption = false;
    int32_t HardPrice = 0;
    std::string CohortName;
    float MinEcpm = 0;
    float MaxEcpm = 0;
    bool TriggerPush = false;

    // The kinds do not exclude each other: AdPrice 3 with IapPrice 1.99 makes both IsAdOffer and
    // IsIapOffer true. An offer with these prices and HardPrice at 0 is none of them.
    bool IsAdOffer() const { return AdPrice > 0; }
    // A narrower case of IsAdOffer, so code that treats the two differently has to test this one
    // first.
    bool IsSingleAdOffer() const { return AdPrice == 1; }
    bool IsIapOffer() const { return IapPrice > 0; }
    bool IsHardOffer() const { return HardPrice > 0; }
    // Either condition is enough: LoopLevels 5 with a zero timeout is looped, and so is a timeout
    // of one hour with LoopLevels 0.
    bool IsLooped() const { return LoopTimeout.Span().count() > 0 || LoopLevels > 0; }
    bool IsRequiringAbTestCohort() const { return !CohortName.empty(); }
    bool HasStartLimit() const { return StartTime != IgnoreStartDate; }
    bool HasEndLimit() const { return EndTime != IgnoreEndDate; }
    // Compares the spans exactly, so a duration even slightly shorter than the sentinel counts as
    // finite.
    bool IsEndless() const { return Duration.Span() == InfiniteDuration.Span(); }

    // Takes the concrete ConfigClass instead of a constrained auto parameter, so it is not a
    // template and its long body can live in the source file.
    static void Describe(QF::Core::ConfigSerializer::ConfigClass<PurchaseInfo>& d);
};

// A named presentation of offers.
class PurchaseViewInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    bool Disabled = false;
    std::string Title;
    std::string Image;
    int32_t Discount = 0;
    LabelType Badge = LabelType::Nothing;
    bool ShowBuyCounter = true;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PurchaseViewInfo> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        constexpr auto skip = SerializationMode::TrySkipDefaultValue;
        d.Item("view");
        d.Value(&PurchaseViewInfo::Name, "name");
        d.Value(&PurchaseViewInfo::Disabled, "disabled").Mode(skip);
        d.Value(&PurchaseViewInfo::Title, "title");
        d.Value(&PurchaseViewInfo::Image, "image");
        d.Value(&PurchaseViewInfo::Discount, "discount").Mode(skip);
        d.Value(&PurchaseViewInfo::Badge, "badge").Mode(skip);
        d.Value(&PurchaseViewInfo::ShowBuyCounter, "show_buy_counter");
    }
};

// Everything the shop sells: offers, the reward packs they give and the views that present them.
class PurchasesConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    static constexpr std::string_view MsStoreName = "msstore";
    static constexpr std::string_view UdpStoreName = "udp";
    static constexpr std::string_view AppleStoreName = "ios";
    static constexpr std::string_view GoogleStoreName = "google";
    static constexpr std::string_view AmazonStoreName = "amazon";

    int32_t MaxSimultaneousSales = 2;
    bool PriceSortByDescending = false;
    int32_t MinLevelForDoubleFirstPurchase = -1;
    bool HideCheaperOffers = false;
    std::shared_ptr<Common::VersionInfo> Version;
    // The indexes hold the same objects as these lists, so a change to an offer is seen through
    // both; a changed Name, however, leaves the old key in the index.
    std::vector<std::shared_ptr<PurchaseInfo>> Purchases;
    std::vector<std::shared_ptr<RewardPackInfo>> RewardPacks;
    std::vector<std::shared_ptr<PurchaseViewInfo>> Views;
    QF::Utils::TimeDelta DoubleFirstPurchaseTime;

    // Holds each name once, in string order rather than document order, however many variants
    // share it.
    const std::set<std::string>& GetPurchaseNames() const { return _names; }
    // The offers with the name in document order; empty for an empty or unknown name.
    const std::vector<std::shared_ptr<PurchaseInfo>>& FindPurchasesWithName(const std::string& name) const;
    // Null for an unknown name, so a caller has to check the result. When names repeat, the first
    // view is returned.
    std::shared_ptr<PurchaseViewInfo> FindViewWithName(const std::string& viewName) const;
    std::shared_ptr<RewardPackInfo> FindRewardPackWithName(const std::string& packName) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PurchasesConfig> auto& d) {
        d.Item("root");
        d.Value(&PurchasesConfig::MaxSimultaneousSales, "max_simultaneous_sales");
        d.Value(&PurchasesConfig::PriceSortByDescending, "price_sort_by_descending");
        d.Value(&PurchasesConfig::MinLevelForDoubleFirstPurchase, "min_level_for_double_first_purchase");
        d.Value(&PurchasesConfig::HideCheaperOffers, "hide_cheaper_offers");
        d.Value(&PurchasesConfig::Version, "version");
        d.Value(&PurchasesConfig::Purchases, "purchase").Parent("purchases");
        d.Value(&PurchasesConfig::RewardPacks, "reward_pack").Parent("rewards");
        d.Value(&PurchasesConfig::Views, "view").Parent("views");
        d.Value(&PurchasesConfig::DoubleFirstPurchaseTime, "double_first_purchase_time").Format("cmplx");
    }

protected:
    // Builds the name indexes; an entry without a name makes the file unreadable.
    void OnAfterParsing() override;

private:
    std::set<std::string> _names;
    // Keeps the variants of a name together in one list, whereas the two maps below hold a single
    // object per name.
    std::map<std::string, std::vector<std::shared_ptr<PurchaseInfo>>> _purchasesByName;
    std::map<std::string, std::shared_ptr<PurchaseViewInfo>> _viewsByName;
    std::map<std::string, std::shared_ptr<RewardPackInfo>> _rewardPacksByName;
};

// Joins many countries to one tier, so that ids are listed per tier and not per country: BR and AR
// both at tier 3 share one id.
class CountryToTierConversionInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string CountryCode;
    // 0 is an ordinary tier; -1 keeps the short id for the country.
    int32_t Tier = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CountryToTierConversionInfo> auto& d) {
        d.Value(&CountryToTierConversionInfo::CountryCode, "country_code");
        d.Value(&CountryToTierConversionInfo::Tier, "tier")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
    }
};

class CountryTierBasedPurchaseId : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t Tier = 0;
    std::string IdOverride;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CountryTierBasedPurchaseId> auto& d) {
        d.Value(&CountryTierBasedPurchaseId::Tier, "tier")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
        d.Value(&CountryTierBasedPurchaseId::IdOverride, "id_override");
    }
};

// Groups the ids for one short id: BaseId is matched against the short id the caller passes, then
// TierIds is searched by tier.
class PurchaseIdOverrideInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string BaseId;
    std::vector<CountryTierBasedPurchaseId> TierIds;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PurchaseIdOverrideInfo> auto& d) {
        d.Value(&PurchaseIdOverrideInfo::BaseId, "base_id");
        d.Value(&PurchaseIdOverrideInfo::TierIds, "tier_id").Parent("tier_ids");
    }
};

// Each store has its own overrides, so an id added for one store has no effect in another.
class StoreOverrideInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::vector<PurchaseIdOverrideInfo> Overrides;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<StoreOverrideInfo> auto& d) {
        d.Value(&StoreOverrideInfo::Name, "name");
        d.Value(&StoreOverrideInfo::Overrides, "override").Parent("overrides");
    }
};

// Per store and country price tier, the store product ids that replace offers' short ids.
class CountryPurchaseConversionConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    // The country code of the fallback row, used for countries that have no row of their own;
    // without such a row they get the short id.
    static constexpr std::string_view OtherCountry = "OTHER";

    // One table serves all the stores, so moving a country to another tier can change its product
    // ids in each of them.
    std::vector<CountryToTierConversionInfo> CountryTiers;
    std::vector<StoreOverrideInfo> Stores;

    // The store product id of the short id for the store ("GP", "AMAZON", "AS", "MS") and
    // country; the short id itself, with an error logged, when any step finds nothing.
    std::string GetStoreProductId(const std::string& shortId, std::string_view store,
                                  std::string_view countryCode) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CountryPurchaseConversionConfig> auto& d) {
        d.Item("root");
        d.Value(&CountryPurchaseConversionConfig::CountryTiers, "tier_info").Parent("country_tiers");
        d.Value(&CountryPurchaseConversionConfig::Stores, "store").Parent("stores");
    }
};

}  // namespace Dozered::Core::Config
