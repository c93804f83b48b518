/*
 * Maps an offer to its file names, indexes the shop's contents by name after reading, and turns
 * short product ids into store ids. OnAfterParsing fills the name maps that the Find methods read,
 * so lookups made before it find nothing. The product id lookup is separate from these maps: it
 * scans the country and store lists of its own config in order. A failed lookup yields an empty
 * list, null or the short id, while a nameless entry stops the reading with an exception.
 */
#include "config/model/PurchasesConfig.h"

#include <stdexcept>

#include "config/access/ConfigRegistrationImpl.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Core::Config {

namespace {
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

// A product id that falls back to the short id is logged as an important exception.
void LogMiss(const std::string& message) { Log::TraceException(std::runtime_error(message), true); }
}  // namespace

// Each line ties a member to its name in the file, while the member's initial value is declared in
// the class. Changing a string here changes the file format; renaming a member does not.
void PurchaseInfo::Describe(QF::Core::ConfigSerializer::ConfigClass<PurchaseInfo>& d) {
    using QF::Core::ConfigSerializer::SerializationMode;
    // Set on fields such as the dates, MaxLevel and MaxAdPrice, whose defaults in the class leave
    // the offer unlimited.
    constexpr auto skip = SerializationMode::TrySkipDefaultValue;
    d.Item("purchase");
    d.Value(&PurchaseInfo::Slot, "slot");
    d.Value(&PurchaseInfo::Name, "name");
    d.Value(&PurchaseInfo::ProductId, "product_id");
    d.Value(&PurchaseInfo::PackType, "pack_type");
    d.Value(&PurchaseInfo::RewardName, "reward_name");
    d.Value(&PurchaseInfo::UseLocalTime, "use_local_time");
    d.Value(&PurchaseInfo::MultAdOption, "mult_ad_option");
    d.Value(&PurchaseInfo::PushNotification, "push_notification");
    d.Value(&PurchaseInfo::StartTime, "start_time").Mode(skip);
    d.Value(&PurchaseInfo::EndTime, "end_time").Mode(skip);
    d.Value(&PurchaseInfo::Duration, "duration").Format("cmplx").Mode(skip);
    d.Value(&PurchaseInfo::OneTimeOffer, "one_time_offer");
    d.Value(&PurchaseInfo::OneTimeOfferAlert, "one_time_offer_alert");
    d.Value(&PurchaseInfo::MaxIapPrice, "max_iap_price").Mode(skip);
    d.Value(&PurchaseInfo::MinIapPrice, "min_iap_price").Mode(skip);
    d.Value(&PurchaseInfo::MaxAdPrice, "max_ad_price").Mode(skip);
    d.Value(&PurchaseInfo::GroupId, "group_id");
    d.Value(&PurchaseInfo::AdPrice, "ad_price").Mode(skip);
    d.Value(&PurchaseInfo::MinLevel, "min_level");
    d.Value(&PurchaseInfo::MaxLevel, "max_level").Mode(skip);
    d.Value(&PurchaseInfo::MinPrestigeLevel, "min_prestige_level");
    d.Value(&PurchaseInfo::ShowPriority, "show_priority").Mode(SerializationMode::AlwaysUseDefaultValue);
    d.Value(&PurchaseInfo::LoopTimeout, "loop_timeout").Format("cmplx");
    d.Value(&PurchaseInfo::LoopLevels, "loop_levels");
    d.Value(&PurchaseInfo::ShowWhen, "show_when");
    d.Value(&PurchaseInfo::IapPrice, "iap_price");
    d.Value(&PurchaseInfo::BuyCount, "buy_count").Mode(skip);
    d.Value(&PurchaseInfo::LevelsSinceLastIap, "levels_since_last_iap");
    d.Value(&PurchaseInfo::TimeSinceLastSession, "time_since_last_session").Format("cmplx");
    d.Value(&PurchaseInfo::TimeSinceLastIap, "time_since_last_iap").Format("cmplx");
    d.Value(&PurchaseInfo::LevelsSinceLastAd, "levels_since_last_ad");
    d.Value(&PurchaseInfo::TimeSinceLastAd, "time_since_last_ad").Format("cmplx");
    d.Value(&PurchaseInfo::MaxHardStock, "max_hard_stock");
    // Holds just view names; the views themselves are described in the root's own "views" list and
    // found with FindViewWithName.
    d.Value(&PurchaseInfo::Views, "view").Parent("views");
    d.Value(&PurchaseInfo::AutoOpen, "auto_open");
    d.Value(&PurchaseInfo::MinHardStock, "min_hard_stock");
    d.Value(&PurchaseInfo::MinAdPrice, "min_ad_price").Mode(skip);
    d.Value(&PurchaseInfo::HasFreeOption, "has_free_option");
    d.Value(&PurchaseInfo::HardPrice, "hard_price");
    d.Value(&PurchaseInfo::CohortName, "cohort_name");
    d.Value(&PurchaseInfo::MinEcpm, "min_ecpm");
    d.Value(&PurchaseInfo::MaxEcpm, "max_ecpm");
    d.Value(&PurchaseInfo::TriggerPush, "trigger_push");
}

void PurchasesConfig::OnAfterParsing() {
    // The override replaces the base hook, so the base's own work has to be called for explicitly.
    BaseConfig::OnAfterParsing();

    // The indexes start empty so that a second reading into the same object neither repeats offers
    // in the lists nor keeps names that are gone.
    _names.clear();
    _purchasesByName.clear();
    for (const auto& purchase : Purchases) {
        if (!purchase || purchase->Name.empty()) throw std::invalid_argument("PurchasesConfig: an offer has no name");
        // Offers sharing a name are legal here, unlike views and packs: two offers named "sale"
        // give one entry in _names and a list of two, in document order.
        if (_names.insert(purchase->Name).second) _purchasesByName[purchase->Name].clear();
        _purchasesByName[purchase->Name].push_back(purchase);
    }

    _viewsByName.clear();
    for (const auto& view : Views) {
        if (!view || view->Name.empty()) throw std::invalid_argument("PurchasesConfig: a view has no name");
        // emplace leaves an existing entry alone, so of two views with one name the first stays in
        // the index and the second is just logged.
        if (!_viewsByName.emplace(view->Name, view).second)
            Log::TraceError(LogTag::Configs, "PurchasesConfig: duplicate view entries found: '" + view->Name + "'");
    }

    _rewardPacksByName.clear();
    for (const auto& pack : RewardPacks) {
        if (!pack || pack->Name.empty()) throw std::invalid_argument("PurchasesConfig: a reward pack has no name");
        // Same rule as for views: the first pack keeps the name.
        if (!_rewardPacksByName.emplace(pack->Name, pack).second)
            Log::TraceError(LogTag::Configs, "PurchasesConfig: duplicate reward entries found: '" + pack->Name + "'");
    }
}

const std::vector<std::shared_ptr<PurchaseInfo>>& PurchasesConfig::FindPurchasesWithName(
    const std::string& name) const {
    // A static empty list lets a miss return a reference that stays valid after the call.
    static const std::vector<std::shared_ptr<PurchaseInfo>> none;
    auto it = _purchasesByName.find(name);
    return it == _purchasesByName.end() ? none : it->second;
}

std::shared_ptr<PurchaseViewInfo> PurchasesConfig::FindViewWithName(const std::string& viewName) const {
    auto it = _viewsByName.find(viewName);
    return it == _viewsByName.end() ? nullptr : it->second;
}

std::shared_ptr<RewardPackInfo> PurchasesConfig::FindRewardPackWithName(const std::string& packName) const {
    auto it = _rewardPacksByName.find(packName);
    return it == _rewardPacksByName.end() ? nullptr : it->second;
}

// Goes through three lookups: store and short id to an override, country to a tier, tier to the
// final id. Example: for short id "coins", store "GP" and country "BR", a BR row of tier 3 and a
// "coins" override holding "coins_t3" for tier 3 give "coins_t3". Names are compared exactly,
// including case, and the first match in each list wins, so a later duplicate is not consulted
// even when the first one leads nowhere.
std::string CountryPurchaseConversionConfig::GetStoreProductId(const std::string& shortId, std::string_view store,
                                                               std::string_view countryCode) const {
    const std::string storeName(store);
    const std::string country(countryCode);
    const StoreOverrideInfo* storeInfo = nullptr;
    for (const StoreOverrideInfo& s : Stores)
        if (s.Name == store) {
            storeInfo = &s;
            break;
        }
    if (!storeInfo) {
        LogMiss("IAP: Can't find store id overrides for " + storeName + " for country " + country);
        return shortId;
    }
    const PurchaseIdOverrideInfo* idOverride = nullptr;
    for (const PurchaseIdOverrideInfo& o : storeInfo->Overrides)
        if (o.BaseId == shortId) {
            idOverride = &o;
            break;
        }
    if (!idOverride) {
        LogMiss("IAP: Can't find id override for short id " + shortId + ". Store " + storeName + ". Country " +
                country);
        return shortId;
    }
    const CountryToTierConversionInfo* tier = nullptr;
    for (const CountryToTierConversionInfo& t : CountryTiers)
        if (t.CountryCode == countryCode) {
            tier = &t;
            break;
        }
    // The "OTHER" row is searched after the whole list has failed, so its position among the rows
    // does not matter and a country's own row takes precedence.
    if (!tier)
        for (const CountryToTierConversionInfo& t : CountryTiers)
            if (t.CountryCode == OtherCountry) {
                tier = &t;
                break;
            }
    if (!tier) Log::TraceError(LogTag::IAP, "Can't find country tier info for " + country);
    // A country without a tier row, or a row of tier -1, buys under the short id.
    if (!tier || tier->Tier == -1) {
        LogMiss("Can't find country tier for this country code " + country + "id " + shortId + ". Store " + storeName);
        return shortId;
    }
    // A tier of 0 is looked up like any other number; -1 never gets this far.
    for (const CountryTierBasedPurchaseId& id : idOverride->TierIds)
        if (id.Tier == tier->Tier) return id.IdOverride;
    LogMiss("IAP: Can't find tier id for tier " + std::to_string(tier->Tier) + ". Purchase " + shortId + ". Store " +
            storeName + ". Country " + country);
    return shortId;
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configurations (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
// The explicit instantiation emits the registration code for this type in this source, which is
// why the Impl header is included above.
template void RegisterConfig<::Dozered::Core::Config::PurchasesConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
template void RegisterConfig<::Dozered::Core::Config::CountryPurchaseConversionConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
