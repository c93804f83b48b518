#include "shop/offers/SalesSubController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "config/codecs/RewardItemType.h"
#include "content/tracks/TrackLoaders.h"
#include "shop/offers/SaleEvents.h"
#include "values/DarividIvuDov.h"
#include "core/logging/LogInitializer.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/SaturatingTime.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/FloatCompare.h"
#include "shop/offers/SaleTimes.h"

namespace Dozered::Core::Controller::Sales {
namespace {

using QF::Utils::Logger::LogType;
using Config::PurchaseType;
using Config::SaleShowTrigger;
using State::PurchaseCategory;

constexpr int32_t MissingEndLevel = -100000;

// The time from `since` to `at`; from the minimum date ("never") it is longer than any setting
// (the plain subtraction would overflow).
QF::Utils::TimeSpan Elapsed(std::chrono::system_clock::time_point since, std::chrono::system_clock::time_point at) {
    if (since == std::chrono::system_clock::time_point::min()) return QF::Utils::TimeSpan::max();
    return QF::Utils::SaturatingSpanBetween(since, at);
}

bool HasTrigger(SaleShowTrigger set, SaleShowTrigger trigger) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(trigger)) == static_cast<int32_t>(trigger);
}

std::string TriggerName(SaleShowTrigger trigger) {
    const std::string_view name = QF::Utils::Enums::MemberName(trigger);
    return name.empty() ? std::to_string(static_cast<int32_t>(trigger)) : std::string(name);
}

}  // namespace

// --- the list logger ---------------------------------------------------------

void HighLoadSaleLogger::AddLine(const std::string& line) {
    _builder += line;
    _builder += '\n';
    ++_linesCount;
    if (_linesPerMessage > 0 && _linesCount % _linesPerMessage == 0) FlushToLogger();
}

void HighLoadSaleLogger::FlushToLogger() {
    if (_builder.empty()) return;
    if (_logger) _logger(LogType::Log, QF::Utils::Format(_flushMessageFormat, _flushesCount, _builder));
    ++_flushesCount;
    _builder.clear();
    _linesCount = 0;
}

// --- art ---------------------------------------------------------------------

CdnSaleArt::CdnSaleArt()
    : _provider(QF::Scripts::Bundles::CdnBundledResourcesProviderExternalSettings{
          Bundles::TrackLoaders::Get(Bundles::BundleTrack::Sales), std::string(SalesSubController::BundlesPrefix) + "{0}",
          Logging::LogInitializer::LogCallback(DarividIvuDov::OnDemandCdnResources),
          Logging::LogInitializer::LogExceptionCallback()}) {
    RegisterSaleItemsAssetReader();
}

// --- construction ------------------------------------------------------------

SalesSubController::SalesSubController(State::PurchasesControllerState& state,
                                       std::unique_ptr<SalesExternalInfoProvider> info, std::shared_ptr<ISaleArt> art,
                                       QF::Init::LogCallback log)
    : _state(&state), _externalInfoProvider(std::move(info)), _art(std::move(art)), _log(std::move(log)) {
    using S = SalesSubController;
    // The member rules by name, in the order each list runs them.
    const std::map<std::string_view, Rule> rules = {
        {"IsSaleTypePurchase", &S::IsSaleTypeRule},
        {"IsSaleSlotFree", &S::IsSaleSlotFree},
        {"IsMinLinearProgressOk", &S::IsMinLinearProgressOk},
        {"IsMaxLinearProgressOk", &S::IsMaxLinearProgressOk},
        {"IsPrestigeProgressOk", &S::IsPrestigeProgressOk},
        {"IsValidTimeFrameToStart", &S::IsValidTimeFrameToStart},
        {"IsEndTimeInFuture", &S::IsEndTimeInFuture},
        {"IsStartInNearFuture", &S::IsStartInNearFuture},
        {"IsNotActiveAlready", &S::IsNotActiveAlready},
        {"IsBuyCountLimiterOk", &S::IsBuyCountLimiterOk},
        {"DontHaveSaleFromSameGroupInActiveSales", &S::DontHaveSaleFromSameGroupInActiveSales},
        {"TotalBuyCountForGroupIsNotExceeded", &S::TotalBuyCountForGroupIsNotExceeded},
        {"PassedEnoughLevelsSinceLastPurchase", &S::PassedEnoughLevelsSinceLastPurchase},
        {"PassedEnoughTimeSinceLastPurchase", &S::PassedEnoughTimeSinceLastPurchase},
        {"PassedEnoughLevelsSinceLastRewardVideo", &S::PassedEnoughLevelsSinceLastRewardVideo},
        {"PassedEnoughTimeSinceLastRewardVideo", &S::PassedEnoughTimeSinceLastRewardVideo},
        {"IsAvailableByPlayerMaxHardStock", &S::IsAvailableByPlayerMaxHardStock},
        {"IsAvailableByPlayerMinHardStock", &S::IsAvailableByPlayerMinHardStock},
        {"IsMinPricePurchaseLimitOk", &S::IsMinPricePurchaseLimitOk},
        {"IsMaxPricePurchaseLimitOk", &S::IsMaxPricePurchaseLimitOk},
        {"IsMaxAdPricePurchaseLimitOk", &S::IsMaxAdPricePurchaseLimitOk},
        {"IsMinAdPriceLimitOk", &S::IsMinAdPriceLimitOk},
        {"AreLoopConditionsOk", &S::AreLoopConditionsOk},
        {"IsEnoughTimePassedSinceLastSession", &S::IsEnoughTimePassedSinceLastSession},
        {"IsNoAdsForeverNotEnabledForNoAdsOnlySales", &S::IsNoAdsForeverNotEnabledForNoAdsOnlySales},
        {"IsRequiredAbTestCohortActive", &S::IsRequiredAbTestCohortActive},
        {"IsEcpmInRange", &S::IsEcpmInRange},
        {"AreResourcesReady", &S::AreResourcesReadyRule},
        {"AreResourcesReadyStartRequirement", &S::AreResourcesReadyStartRequirement},
    };
    const auto list = [&rules](std::initializer_list<std::string_view> names, std::vector<Named<Rule>>& into) {
        for (const std::string_view name : names) into.push_back({name, rules.at(name)});
    };
    list({"IsSaleTypePurchase", "IsMaxLinearProgressOk", "IsBuyCountLimiterOk", "TotalBuyCountForGroupIsNotExceeded",
          "IsMaxPricePurchaseLimitOk", "IsMaxAdPricePurchaseLimitOk", "IsEndTimeInFuture", "IsStartInNearFuture",
          "IsNoAdsForeverNotEnabledForNoAdsOnlySales"},
         _permanentIndividualSaleStartRequirements);
    list({"IsSaleSlotFree", "IsMinLinearProgressOk", "IsMaxLinearProgressOk", "IsPrestigeProgressOk",
          "IsValidTimeFrameToStart", "IsNotActiveAlready", "IsBuyCountLimiterOk",
          "DontHaveSaleFromSameGroupInActiveSales", "TotalBuyCountForGroupIsNotExceeded",
          "PassedEnoughLevelsSinceLastPurchase", "PassedEnoughTimeSinceLastPurchase",
          "PassedEnoughLevelsSinceLastRewardVideo", "PassedEnoughTimeSinceLastRewardVideo",
          "IsAvailableByPlayerMaxHardStock", "IsAvailableByPlayerMinHardStock", "IsMinPricePurchaseLimitOk",
          "IsMaxPricePurchaseLimitOk", "IsMaxAdPricePurchaseLimitOk", "IsMinAdPriceLimitOk", "AreLoopConditionsOk",
          "IsEnoughTimePassedSinceLastSession", "IsNoAdsForeverNotEnabledForNoAdsOnlySales",
          "IsRequiredAbTestCohortActive", "IsEcpmInRange", "AreResourcesReadyStartRequirement"},
         _individualSaleStartRequirements);
    list({"IsSaleSlotFree", "IsMinLinearProgressOk", "IsMaxLinearProgressOk", "IsPrestigeProgressOk",
          "IsNotActiveAlready", "IsBuyCountLimiterOk", "DontHaveSaleFromSameGroupInActiveSales",
          "TotalBuyCountForGroupIsNotExceeded", "PassedEnoughLevelsSinceLastRewardVideo",
          "IsAvailableByPlayerMaxHardStock", "IsAvailableByPlayerMinHardStock", "IsMinPricePurchaseLimitOk",
          "IsMaxPricePurchaseLimitOk", "IsMaxAdPricePurchaseLimitOk", "IsMinAdPriceLimitOk",
          "IsNoAdsForeverNotEnabledForNoAdsOnlySales", "IsRequiredAbTestCohortActive", "IsEcpmInRange",
          "AreResourcesReady"},
         _notificationStaticRequirements);
    _keepSaleRequirements = {
        {"IsStillHasInfo", &S::IsStillHasInfo},
        {"IsStillAvailableByTime", &S::IsStillAvailableByTime},
        {"IsStillGoodByBuyCountLimit", &S::IsStillGoodByBuyCountLimit},
        {"CanKeepStartedNoAdsSale", &S::CanKeepStartedNoAdsSale},
        {"IsAvailableByMaxLevelCheck", &S::IsAvailableByMaxLevelCheck},
    };
    _futureTimeCheckers = {
        {"PassedEnoughTimeSinceLastPurchaseAtTime", &S::PassedEnoughTimeSinceLastPurchaseAtTime},
        {"PassedEnoughTimeSinceLastRewardVideoAtTime", &S::PassedEnoughTimeSinceLastRewardVideoAtTime},
        {"AreLoopConditionsAtTime", &S::AreLoopConditionsAtTime},
        {"IsEnoughTimePassedSinceLastSessionAtTime", &S::IsEnoughTimePassedSinceLastSessionAtTime},
    };
}

void SalesSubController::Log(LogType type, const std::string& message) const {
    if (_log) _log(type, message);
}

void SalesSubController::LogList(const std::vector<std::string>& lines, const char* format) const {
    if (!_externalInfoProvider->IsLogEnabled()) return;
    HighLoadSaleLogger logger(_log, LinesPerMessage, format);
    for (const std::string& line : lines) logger.AddLine(line);
    logger.FlushToLogger();
}

// --- running the rule lists --------------------------------------------------

RulesVerdict SalesSubController::CheckPurchaseByRules(const PurchaseInfo& definition,
                                                      const std::vector<Named<Rule>>& rules, std::string source) const {
    for (const auto& rule : rules)
        if (!(this->*rule.Check)(definition)) return {false, std::string(rule.Name), std::move(source)};
    return {true, {}, std::move(source)};
}

std::pair<bool, std::string> SalesSubController::IsPossibleToStartSaleAtAll(const PurchaseInfo& definition) const {
    const RulesVerdict verdict = CheckPurchaseByRules(definition, _permanentIndividualSaleStartRequirements, "");
    return {verdict.IsOk, verdict.FailedRule};
}

RulesVerdict SalesSubController::CheckStartRules(const PurchaseInfo& definition, std::string source) const {
    return CheckPurchaseByRules(definition, _individualSaleStartRequirements, std::move(source));
}

std::pair<bool, std::string> SalesSubController::CheckTimeBasedRulesWithCutOff(
    const PurchaseInfo& definition, DateTime date, const std::vector<Named<DateRule>>& rules) const {
    for (const auto& rule : rules)
        if (!(this->*rule.Check)(definition, date)) return {false, std::string(rule.Name)};
    return {true, {}};
}

std::pair<bool, std::string> SalesSubController::IsSaleStillValid(SaleState* sale) const {
    if (!sale) {
        Log(LogType::Log, "SalesSubController.CheckPurchaseByRules: Sale state can't be checked. State is null");
        return {false, "no_state"};
    }
    const auto info = GetSaleInfo(sale->Name);
    const KeepSalesFilterParams params{sale, info.get()};
    for (const auto& rule : _keepSaleRequirements) {
        CheckResult result = (this->*rule.Check)(params);
        if (result.IsOk) continue;
        Log(LogType::Log, "SalesSubController.CheckPurchaseByRules: Purchase " + sale->Name +
                              " need to be removed from active sales. Checker " + std::string(rule.Name) + " failed");
        return {false, result.FailReason};
    }
    return {true, {}};
}

// --- definitions, groups and times -------------------------------------------

std::shared_ptr<SalesSubController::PurchaseInfo> SalesSubController::GetSaleInfo(const std::string& name) const {
    if (name.empty() || !_config) return nullptr;
    const auto& found = _config->FindPurchasesWithName(name);
    return found.empty() ? nullptr : found.front();
}

std::string SalesSubController::GetGroup(const PurchaseInfo& definition) {
    return definition.GroupId.empty() ? definition.Name : definition.GroupId;
}

bool SalesSubController::IsSaleTypePurchase(const PurchaseInfo& definition) {
    return definition.PackType == PurchaseType::Sale;
}

SalesSubController::DateTime SalesSubController::GetStartTime(const PurchaseInfo& definition) const {
    return definition.UseLocalTime ? LocalToUtc(definition.StartTime) : definition.StartTime;
}

SalesSubController::DateTime SalesSubController::GetEndTime(const PurchaseInfo& definition) const {
    return definition.UseLocalTime ? LocalToUtc(definition.EndTime) : definition.EndTime;
}

int32_t SalesSubController::GetSalePurchaseCountInAllCategories(const PurchaseInfo& definition) const {
    const auto count = [&](PurchaseCategory category) {
        const auto& counts = _state->PlayerInfo.GetAggregatedInfo(category).BuyCount;
        const auto it = counts.find(definition.Name);
        return it == counts.end() ? 0 : it->second;
    };
    int32_t total = 0;
    if (definition.IsAdOffer()) total += count(PurchaseCategory::Ad);
    if (definition.IsHardOffer()) total += count(PurchaseCategory::Hard);
    if (definition.HasFreeOption) total += count(PurchaseCategory::Free);
    if (definition.IsIapOffer()) total += count(PurchaseCategory::Iap);
    return total;
}

// --- start rules -------------------------------------------------------------

bool SalesSubController::IsSaleSlotFree(const PurchaseInfo& d) const {
    if (d.OneTimeOffer) return true;
    return std::none_of(_state->ActiveSales.begin(), _state->ActiveSales.end(), [&](const SaleState& sale) {
        const auto info = GetSaleInfo(sale.Name);
        return info && info->Slot == d.Slot;
    });
}

bool SalesSubController::IsMinLinearProgressOk(const PurchaseInfo& d) const {
    return _externalInfoProvider->CompletedLinearLevelsCount() >= d.MinLevel;
}

bool SalesSubController::IsMaxLinearProgressOk(const PurchaseInfo& d) const {
    return d.MaxLevel >= _externalInfoProvider->CompletedLinearLevelsCount();
}

bool SalesSubController::IsPrestigeProgressOk(const PurchaseInfo& d) const {
    return d.MinPrestigeLevel == IgnoreParamValue ||
           _externalInfoProvider->CompletedPrestigeLevelsCount() >= d.MinPrestigeLevel;
}

bool SalesSubController::IsValidTimeFrameToStart(const PurchaseInfo& d) const {
    return (!d.HasStartLimit() || Now() >= GetStartTime(d)) && IsEndTimeInFuture(d);
}

bool SalesSubController::IsEndTimeInFuture(const PurchaseInfo& d) const {
    return !d.HasEndLimit() || Now() <= GetEndTime(d);
}

bool SalesSubController::IsStartInNearFuture(const PurchaseInfo& d) const {
    return !d.HasStartLimit() || GetStartTime(d) < Now() + NearFuture;
}

bool SalesSubController::IsNotActiveAlready(const PurchaseInfo& d) const {
    return std::none_of(_state->ActiveSales.begin(), _state->ActiveSales.end(),
                        [&](const SaleState& sale) { return sale.Name == d.Name; });
}

bool SalesSubController::IsBuyCountLimiterOk(const PurchaseInfo& d) const {
    return GetSalePurchaseCountInAllCategories(d) < d.BuyCount;
}

bool SalesSubController::DontHaveSaleFromSameGroupInActiveSales(const PurchaseInfo& d) const {
    if (d.GroupId.empty()) return true;
    for (const SaleState& sale : _state->ActiveSales) {
        const auto info = GetSaleInfo(sale.Name);
        if (!info) {
            Log(LogType::Error,
                "SalesSubController.DontHaveSaleFromSameGroupInActiveSales: Something went wrong. Can't find sale info "
                "for active sale " +
                    sale.Name);
            continue;
        }
        if (info->GroupId == d.GroupId) return false;
    }
    return true;
}

bool SalesSubController::TotalBuyCountForGroupIsNotExceeded(const PurchaseInfo& d) const {
    const auto& payments = d.IsIapOffer() ? _state->PlayerInfo.Purchases : _state->PlayerInfo.AdOfferPurchases;
    const auto count = std::count_if(payments.begin(), payments.end(), [&](const State::PaymentInfo& payment) {
        const auto info = GetSaleInfo(payment.PurchaseName);
        return (info ? info->GroupId : std::string()) == d.GroupId;
    });
    return count < d.BuyCount;
}

bool SalesSubController::PassedEnoughLevelsSinceLastPurchase(const PurchaseInfo& d) const {
    return !_state->PlayerInfo.IsPayer() || _state->LevelsPassedSinceLastPurchase >= d.LevelsSinceLastIap;
}

bool SalesSubController::PassedEnoughTimeSinceLastPurchaseAtTime(const PurchaseInfo& d, DateTime at) const {
    const auto* last = _state->PlayerInfo.LastPurchase();
    return Elapsed(last ? last->Timestamp : DateTime::min(), at) >= d.TimeSinceLastIap.Span();
}

bool SalesSubController::PassedEnoughLevelsSinceLastRewardVideo(const PurchaseInfo& d) const {
    return _externalInfoProvider->RewardVideoWatchCount() == 0 ||
           _externalInfoProvider->LevelsSinceLastRewardVideo() >= d.LevelsSinceLastAd;
}

bool SalesSubController::PassedEnoughTimeSinceLastRewardVideoAtTime(const PurchaseInfo& d, DateTime at) const {
    return Elapsed(_externalInfoProvider->LastRewardVideoWatchTime(), at) >= d.TimeSinceLastAd.Span();
}

bool SalesSubController::IsAvailableByPlayerMaxHardStock(const PurchaseInfo& d) const {
    return d.MaxHardStock == 0 || d.MaxHardStock >= _externalInfoProvider->CurrencyBalance();
}

bool SalesSubController::IsAvailableByPlayerMinHardStock(const PurchaseInfo& d) const {
    return d.MinHardStock == 0 || d.MinHardStock < _externalInfoProvider->CurrencyBalance();
}

bool SalesSubController::IsMinPricePurchaseLimitOk(const PurchaseInfo& d) const {
    if (!d.IsIapOffer() || d.MinIapPrice == 0) return true;
    const auto& payments = _state->PlayerInfo.Purchases;
    return std::any_of(payments.begin(), payments.end(),
                       [&](const State::PaymentInfo& p) { return p.Price > d.MinIapPrice; });
}

bool SalesSubController::IsMaxPricePurchaseLimitOk(const PurchaseInfo& d) const {
    return !d.IsIapOffer() || _state->PlayerInfo.GetAggregatedInfo(PurchaseCategory::Iap).Max <= d.MaxIapPrice;
}

bool SalesSubController::IsMaxAdPricePurchaseLimitOk(const PurchaseInfo& d) const {
    return d.IsIapOffer() ||
           _state->PlayerInfo.GetAggregatedInfo(PurchaseCategory::Ad).Max <= static_cast<float>(d.MaxAdPrice);
}

bool SalesSubController::IsMinAdPriceLimitOk(const PurchaseInfo& d) const {
    if (d.IsIapOffer() || d.MinAdPrice == 0) return true;
    const auto& payments = _state->PlayerInfo.AdOfferPurchases;
    return std::any_of(payments.begin(), payments.end(),
                       [&](const State::PaymentInfo& p) { return p.AdPrice > d.MinAdPrice; });
}

bool SalesSubController::AreLoopConditionsAtTime(const PurchaseInfo& d, DateTime at) const {
    const std::string group = GetGroup(d);
    if (!_state->ShownSales.contains(group)) return true;
    const bool byTime = d.LoopTimeout.Span().count() > 0;
    const bool byLevels = d.LoopLevels > 0;
    const auto timeOk = [&] {
        const auto it = _state->SaleEndTime.find(group);
        const DateTime end = it == _state->SaleEndTime.end() ? DateTime::min() : it->second;
        return Elapsed(end, at) > d.LoopTimeout.Span();
    };
    const auto levelsOk = [&] {
        const auto it = _state->SaleEndLevel.find(group);
        const int32_t end = it == _state->SaleEndLevel.end() ? MissingEndLevel : it->second;
        return _externalInfoProvider->FinishedCurrentTypeLevelsCount() - end >= d.LoopLevels;
    };
    if (byTime && byLevels) return timeOk() && levelsOk();
    if (byTime) return timeOk();
    if (byLevels) return levelsOk();
    return false;  // a group without loop settings runs once
}

bool SalesSubController::IsEnoughTimePassedSinceLastSessionAtTime(const PurchaseInfo& d, DateTime at) const {
    return Elapsed(_externalInfoProvider->PrevSessionStartTime(), at) >= d.TimeSinceLastSession.Span();
}

bool SalesSubController::IsNoAdsForeverNotEnabledForNoAdsOnlySales(const PurchaseInfo& d) const {
    if (!_externalInfoProvider->IsEndlessNoAdsActive()) return true;
    const auto pack = _config ? _config->FindRewardPackWithName(d.RewardName) : nullptr;
    if (!pack) return false;
    const auto& items = pack->Rewards;
    const bool hasNoAds = std::any_of(items.begin(), items.end(), [](const auto& item) {
        return item && item->Type == Config::RewardItemType::NoAds;
    });
    return !hasNoAds || items.size() > 1;
}

bool SalesSubController::IsRequiredAbTestCohortActive(const PurchaseInfo& d) const {
    return d.CohortName.empty() || _externalInfoProvider->IsAbTestCohortActive(d.CohortName);
}

bool SalesSubController::IsEcpmInRange(const PurchaseInfo& d) const {
    const bool noMin = QF::Utils::IsApproximatelyZero(d.MinEcpm);
    const bool noMax = QF::Utils::IsApproximatelyZero(d.MaxEcpm);
    if (noMin && noMax) return true;
    const float ecpm = _externalInfoProvider->PlayerEcpm();
    if (ecpm == 0) return false;
    if (ecpm < (noMin ? 0.0f : d.MinEcpm)) return false;
    return ecpm <= (noMax ? DefaultMaxEcpm : d.MaxEcpm);
}

bool SalesSubController::AreResourcesReadyStartRequirement(const PurchaseInfo& d) const {
    return ManualTriggers() || AreResourcesReady(d);
}

// --- keep rules --------------------------------------------------------------

CheckResult SalesSubController::IsStillHasInfo(const KeepSalesFilterParams& p) const {
    return {p.SaleInfo != nullptr, "no_info"};
}

CheckResult SalesSubController::IsStillAvailableByTime(const KeepSalesFilterParams& p) const {
    const PurchaseInfo& d = *p.SaleInfo;
    const bool beforeEnd = !d.HasEndLimit() || !(GetEndTime(d) < Now());
    return {beforeEnd && GetLeftSaleTime(d.Name).count() > 0, std::string(EndTimeReason)};
}

CheckResult SalesSubController::IsStillGoodByBuyCountLimit(const KeepSalesFilterParams& p) const {
    return {IsBuyCountLimiterOk(*p.SaleInfo), std::string(BuyCountLimitReachedReason)};
}

CheckResult SalesSubController::CanKeepStartedNoAdsSale(const KeepSalesFilterParams& p) const {
    return {!_externalInfoProvider->IsEndlessNoAdsActive() || IsNoAdsForeverNotEnabledForNoAdsOnlySales(*p.SaleInfo),
            "noads_sale_dont_have_rewards_anymore"};
}

CheckResult SalesSubController::IsAvailableByMaxLevelCheck(const KeepSalesFilterParams& p) const {
    return {IsFinite(p.SaleInfo->Name) || IsMaxLinearProgressOk(*p.SaleInfo), "max_level_reached"};
}

// --- taking a configuration --------------------------------------------------

void SalesSubController::TryRefreshConfig(std::shared_ptr<Config::PurchasesConfig> config) {
    _config = std::move(config);
    _regularSaleInfos.clear();
    _oneTimeSales.clear();
    Log(LogType::Log, "Refreshing sales...");
    CleanNonLoopData();
    std::vector<std::string> ignored;
    const size_t configured = _config ? _config->Purchases.size() : 0;
    if (_config)
        for (const auto& purchase : _config->Purchases) {
            if (!purchase) continue;
            const auto [ok, rule] = IsPossibleToStartSaleAtAll(*purchase);
            if (!ok)
                ignored.push_back(purchase->Name + " - failed " + rule);
            else
                (purchase->OneTimeOffer ? _oneTimeSales : _regularSaleInfos).push_back(purchase);
        }
    LogList(ignored, "Ignored sales. Part {0}:\n{1}");
    Log(LogType::Log,
        QF::Utils::Format("Refresh completed. Imported from config {0} => Valid sales count {1}. Valid OTF count: {2}. "
                          "Ignored: {3}",
                          static_cast<int32_t>(configured), static_cast<int32_t>(_regularSaleInfos.size()),
                          static_cast<int32_t>(_oneTimeSales.size()), static_cast<int32_t>(ignored.size())));
}

void SalesSubController::CleanNonLoopData() {
    const auto nonLooping = [this](const std::string& key) {
        const auto info = GetSaleInfo(key);
        return info && !info->IsLooped();
    };
    std::erase_if(_state->SaleEndLevel, [&](const auto& entry) { return nonLooping(entry.first); });
    std::erase_if(_state->SaleEndTime, [&](const auto& entry) { return nonLooping(entry.first); });
    std::erase_if(_state->ShownSales, nonLooping);
}

// --- the update pass ---------------------------------------------------------

void SalesSubController::UpdateSales() {
    const std::set<int32_t> before = GetAllFreeSlots();
    TryRemoveUnavailableSales();
    const std::set<int32_t> after = GetAllFreeSlots();
    std::set<int32_t> priority;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(priority, priority.end()));
    TryStartNewSales(priority);
}

bool SalesSubController::IsSlotOccupied(int32_t slot) const {
    for (const SaleState& sale : _state->ActiveSales) {
        const auto info = GetSaleInfo(sale.Name);
        if (!info) {
            Log(LogType::Warning, "Something went wrong. Can't find sale info for active sale. Ignoring this sale");
            continue;
        }
        if (info->Slot == slot) return true;
    }
    return false;
}

std::set<int32_t> SalesSubController::GetAllFreeSlots() const {
    std::set<int32_t> slots;
    if (!_config) return slots;
    for (const auto& purchase : _config->Purchases)
        if (purchase && IsSaleTypePurchase(*purchase)) slots.insert(purchase->Slot);
    std::erase_if(slots, [this](int32_t slot) { return IsSlotOccupied(slot); });
    return slots;
}

void SalesSubController::TryRemoveUnavailableSales() {
    std::vector<SaleToRemoveInfo> toRemove;
    for (SaleState& sale : _state->ActiveSales) {
        const auto [ok, reason] = IsSaleStillValid(&sale);
        if (ok) continue;
        const auto info = GetSaleInfo(sale.Name);
        toRemove.push_back({sale.Name, info ? std::optional<std::string>(info->GroupId) : std::nullopt, reason});
    }
    for (const SaleToRemoveInfo& info : toRemove) RemoveActiveSaleState(info);

    const int32_t limit = _config ? _config->MaxSimultaneousSales : 0;
    const int32_t excess = static_cast<int32_t>(_state->ActiveSales.size()) - limit;
    if (excess <= 0) return;
    std::vector<SaleToRemoveInfo> oldest;
    for (int32_t i = 0; i < excess; ++i) {
        const SaleState& sale = _state->ActiveSales[static_cast<size_t>(i)];
        const auto info = GetSaleInfo(sale.Name);
        oldest.push_back({sale.Name, info ? std::optional<std::string>(info->GroupId) : std::nullopt,
                          "simultaneous_sales_limit_exceeded"});
    }
    for (const SaleToRemoveInfo& info : oldest) RemoveActiveSaleState(info);
}

void SalesSubController::RemoveActiveSaleState(const SaleToRemoveInfo& info) {
    auto& sales = _state->ActiveSales;
    const auto it = std::find_if(sales.begin(), sales.end(), [&](const SaleState& s) { return s.Name == info.SaleName; });
    if (it != sales.end()) sales.erase(it);
    if (info.GroupId && !info.GroupId->empty()) RegisterSaleEndLevel(info.SaleName);
    Log(LogType::Log, "SalesSubController.RemoveActiveSaleState: Sale " + info.SaleName + " ended");
    const std::string group = info.GroupId ? *info.GroupId : "N/A";
    const std::string reason = info.RemoveReason == EndTimeReason ? "ended" : "removed";
    QF::Events::EventManager::Fire(Events::SaleEnded{info.SaleName, group, reason});
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(::Dozered::Analytics::OfferEndedEvent(info.SaleName, group, reason));
}

void SalesSubController::TryStartNewSales(const std::set<int32_t>& prioritySlots) {
    const int32_t limit = _config ? _config->MaxSimultaneousSales : 0;
    const int32_t needed = limit - static_cast<int32_t>(_state->ActiveSales.size());
    if (needed <= 0) return;
    Log(LogType::Log, QF::Utils::Format("Try start new sales. Needed sales {0}", needed));
    for (int32_t i = 0; i < needed; ++i) {
        auto sale = FindSaleToStart(prioritySlots);
        if (!sale) sale = FindSaleToStart(GetAllFreeSlots());
        if (!sale) {
            Log(LogType::Log, "SalesSubController.TryStartNewSales: No sales to start");
            return;
        }
        _state->ActiveSales.emplace_back(sale->Name, Now());
        if (!ManualTriggers()) RegisterSaleEndTime(sale->Name);
        QF::Events::EventManager::Fire(Events::SaleStarted{sale->Name, sale->GroupId});
        ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(::Dozered::Analytics::OfferStartedEvent(sale->Name, sale->GroupId));
        _state->ShownSales.insert(GetGroup(*sale));
    }
}

std::shared_ptr<SalesSubController::PurchaseInfo> SalesSubController::FindSaleToStart(const std::set<int32_t>& slots) {
    for (const int32_t slot : slots)
        if (auto sale = GetSaleToStartInSlot(slot)) return sale;
    return nullptr;
}

std::shared_ptr<SalesSubController::PurchaseInfo> SalesSubController::GetSaleToStartInSlot(int32_t slot) {
    Log(LogType::Log, QF::Utils::Format("Searching for sale to start in slot {0}...", slot));
    std::vector<std::string> ignored;
    // Candidates by group key, in the order the groups first appear.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<PurchaseInfo>>>> groups;
    for (const auto& sale : _regularSaleInfos) {
        if (sale->Slot != slot) continue;
        const RulesVerdict verdict = CheckStartRules(*sale, "individual");
        if (!verdict.IsOk) {
            ignored.push_back(sale->Name + " - failed " + verdict.FailedRule);
            continue;
        }
        const std::string key = GetGroup(*sale);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) it = groups.insert(groups.end(), {key, {}});
        it->second.push_back(sale);
    }
    LogList(ignored, "Ignored sales. Part {0}:\n{1}");

    std::vector<std::shared_ptr<PurchaseInfo>> winners;
    for (auto& [key, members] : groups) {
        if (members.empty()) {
            Log(LogType::Warning, "Something went wrong. groups with 0 sales shouldn't be here. Ignoring this group.");
            continue;
        }
        // The lowest price limit wins its group.
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return a->IsIapOffer() ? a->MaxIapPrice < b->MaxIapPrice : a->MaxAdPrice < b->MaxAdPrice;
        });
        winners.push_back(members.front());
    }
    std::stable_sort(winners.begin(), winners.end(),
                     [](const auto& a, const auto& b) { return a->ShowPriority > b->ShowPriority; });
    if (winners.empty()) {
        Log(LogType::Log, QF::Utils::Format("Nothing to start in slot {0}...", slot));
        return nullptr;
    }
    std::vector<std::string> good;
    for (const auto& winner : winners) good.push_back(winner->Name);
    LogList(good, "good sales to start. Part {0}:\n{1}");
    return winners.front();
}

// --- group end records and time left -----------------------------------------

std::shared_ptr<SalesSubController::PurchaseInfo> SalesSubController::GroupedSaleToRecord(const std::string& name) const {
    if (name.empty()) {
        Log(LogType::Error, "Something went wrong. Can't register sale end time. Sale name is empty");
        return nullptr;
    }
    auto info = GetSaleInfo(name);
    if (!info) {
        Log(LogType::Error, "Something went wrong. Can't register sale " + name + " end time. Sale info is null");
        return nullptr;
    }
    return info->GroupId.empty() ? nullptr : info;
}

void SalesSubController::RegisterSaleEndTime(const std::string& name) {
    const auto info = GroupedSaleToRecord(name);
    if (!info) return;
    if (info->OneTimeOffer) {
        _state->SaleEndTime[info->GroupId] = Now();
        return;
    }
    const SaleState* record = GetActiveSaleState(name);
    if (!record && !info->HasEndLimit()) {
        Log(LogType::Error, "Something went wrong. Can't register sale " + name + " end time. Sale state is null");
        return;
    }
    if (info->HasEndLimit()) {
        _state->SaleEndTime[info->GroupId] = GetEndTime(*info);
        return;
    }
    // An endless duration lies beyond the clock's range: the end is then the latest date.
    const auto duration = std::chrono::duration_cast<DateTime::duration>(info->Duration.Span());
    _state->SaleEndTime[info->GroupId] =
        record->StartDate.time_since_epoch().count() > 0 && duration > DateTime::max() - record->StartDate
            ? DateTime::max()
            : record->StartDate + duration;
}

void SalesSubController::RegisterSaleEndLevel(const std::string& name) {
    const auto info = GroupedSaleToRecord(name);
    if (!info) return;
    _state->SaleEndLevel[info->GroupId] = _externalInfoProvider->FinishedCurrentTypeLevelsCount();
}

SaleState* SalesSubController::GetActiveSaleState(const std::string& name) {
    for (SaleState& sale : _state->ActiveSales)
        if (sale.Name == name) return &sale;
    return nullptr;
}

QF::Utils::TimeSpan SalesSubController::GetLeftSaleTime(const std::string& name) const {
    const auto record = std::find_if(_state->ActiveSales.begin(), _state->ActiveSales.end(),
                                     [&](const SaleState& s) { return s.Name == name; });
    const auto info = GetSaleInfo(name);
    if (record == _state->ActiveSales.end() || !info) return QF::Utils::TimeSpan::zero();
    using QF::Utils::TimeSpan;
    const DateTime now = Now();
    using QF::Utils::SaturatingSpanBetween;
    // A saved date may lie centuries off: the span since it stays within the clock's range instead of wrapping.
    if (info->HasEndLimit()) return SaturatingSpanBetween(now, GetEndTime(*info));
    const TimeSpan base = info->Duration.Span();
    if (ManualTriggers())
        return IsSaleShown(*record) ? base - SaturatingSpanBetween(record->SaleShownDate, now) : base;
    return base - SaturatingSpanBetween(record->StartDate, now);
}

bool SalesSubController::IsFinite(const std::string& name) const {
    const auto info = GetSaleInfo(name);
    return info && (!info->IsEndless() || info->HasEndLimit());
}

void SalesSubController::ResetSalesSessionInfo() {
    for (SaleState& sale : _state->ActiveSales) sale.ResetSessionState();
}

// --- visibility and automatic opening ----------------------------------------

void SalesSubController::TryMakePendingSalesVisible(Trigger trigger) {
    if (!ManualTriggers()) return;
    std::vector<std::string> shown;
    for (SaleState& sale : _state->ActiveSales) {
        const auto info = GetSaleInfo(sale.Name);
        if (!info || !HasTrigger(info->ShowWhen, trigger) || IsSaleShown(sale)) continue;
        sale.SaleShownDate = Now();
        shown.push_back(sale.Name);
    }
    // Recorded and announced once every record is settled: a listener may read the list.
    for (const std::string& name : shown) {
        RegisterSaleEndTime(name);
        QF::Events::EventManager::Fire(Events::SaleShown{name});
    }
}

std::vector<std::string> SalesSubController::GetVisibleSales() const {
    std::vector<std::string> names;
    const bool manual = ManualTriggers();
    for (const SaleState& sale : _state->ActiveSales)
        if (!manual || IsSaleShown(sale)) names.push_back(sale.Name);
    return names;
}

bool SalesSubController::IsAutoOpenConditionsOk(const PurchaseInfo& definition, const SaleState& record) const {
    const auto& conditions = definition.AutoOpen;
    if (!conditions || conditions->AutoOpenDelay.Span().count() == 0) return false;
    if (Elapsed(record.SaleAutoOpenDate, Now()) >= conditions->AutoOpenDelay.Span()) return true;
    if (conditions->LevelsCompletedDelay == 0) return false;
    return _externalInfoProvider->CompletedLinearLevelsCount() % conditions->LevelsCompletedDelay == 0;
}

std::vector<std::string> SalesSubController::GetAllSalesAvailableToAutoOpen(const std::vector<Trigger>& triggers) {
    std::string names;
    for (const Trigger trigger : triggers) names += (names.empty() ? "" : ",") + TriggerName(trigger);
    Log(LogType::Log, "Trying to find good sales to auto open: triggers [" + names + "]");
    if (triggers.empty()) return {};
    const auto among = [&](Trigger value) { return std::find(triggers.begin(), triggers.end(), value) != triggers.end(); };

    std::vector<std::string> ignored;
    // Candidates by group key, in the order the groups first appear.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<PurchaseInfo>>>> groups;
    const auto candidate = [&groups](const std::shared_ptr<PurchaseInfo>& sale) {
        const std::string key = GetGroup(*sale);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) it = groups.insert(groups.end(), {key, {}});
        it->second.push_back(sale);
    };
    const bool manual = ManualTriggers();
    for (const SaleState& sale : _state->ActiveSales) {
        const auto info = GetSaleInfo(sale.Name);
        if (!info) continue;
        const char* failed = nullptr;
        if (!among(info->ShowWhen))
            failed = "TriggerCheck";
        else if (!IsSaleShown(sale) && manual)
            failed = "VisibilityCheck";
        else if (!IsAutoOpenConditionsOk(*info, sale))
            failed = "AutoOpenConditionsCheck";
        else if (!AreResourcesReady(*info))
            failed = "AreResourcesReady";
        if (failed)
            ignored.push_back(info->Name + " - failed " + failed);
        else
            candidate(info);
    }
    for (const auto& offer : _oneTimeSales) {
        if (!among(offer->ShowWhen)) {
            ignored.push_back(offer->Name + " - failed TriggerCheck");
            continue;
        }
        if (!AreResourcesReady(*offer)) {
            ignored.push_back(offer->Name + " - failed AreResourcesReady");
            continue;
        }
        const RulesVerdict verdict = CheckStartRules(*offer, "auto_open");
        if (!verdict.IsOk)
            ignored.push_back(offer->Name + " - failed " + verdict.FailedRule);
        else
            candidate(offer);
    }

    std::vector<std::shared_ptr<PurchaseInfo>> winners;
    for (const auto& [key, members] : groups)
        winners.push_back(*std::max_element(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return a->ShowPriority < b->ShowPriority;
        }));
    std::stable_sort(winners.begin(), winners.end(),
                     [](const auto& a, const auto& b) { return a->ShowPriority > b->ShowPriority; });
    std::vector<std::string> result = FilterSalesKeepingFirstOneTimeOffer(winners);
    LogList(ignored, "Ignored sales. Part {0}:\n{1}");
    LogList(result, "good sales to start. Part {0}:\n{1}");
    return result;
}

std::vector<std::string> SalesSubController::FilterSalesKeepingFirstOneTimeOffer(
    const std::vector<std::shared_ptr<PurchaseInfo>>& sales) {
    std::vector<std::string> result;
    bool oneTimeKept = false;
    for (const auto& sale : sales) {
        if (sale->OneTimeOffer) {
            if (oneTimeKept) continue;
            oneTimeKept = true;
        }
        result.push_back(sale->Name);
    }
    return result;
}

bool SalesSubController::IsOneTimeOffer(const std::string& name) const {
    const auto info = GetSaleInfo(name);
    return info && info->OneTimeOffer;
}

void SalesSubController::AddOneTimeOfferToShownState(const PurchaseInfo& definition) {
    _state->ShownSales.insert(GetGroup(definition));
}

// --- ad counters -------------------------------------------------------------

void SalesSubController::TryIncreaseSaleAdWatchCounter(const std::string& name) {
    if (IsOneTimeOffer(name)) {
        ++_lastOneTimeOfferWatchCounter;
        return;
    }
    if (SaleState* sale = GetActiveSaleState(name)) {
        ++sale->AdsWatched;
        return;
    }
    Log(LogType::Error, "Something went wrong. Can't find active state for sale " + name);
}

int32_t SalesSubController::GetSaleAdWatchCounter(const std::string& name) const {
    if (IsOneTimeOffer(name)) return _lastOneTimeOfferWatchCounter;
    for (const SaleState& sale : _state->ActiveSales)
        if (sale.Name == name) return sale.AdsWatched;
    return -1;
}

void SalesSubController::OnPurchasedSale(const std::string& name) {
    const auto info = GetSaleInfo(name);
    if (!info || !info->IsAdOffer() || info->OneTimeOffer) return;
    if (SaleState* sale = GetActiveSaleState(name)) {
        sale->AdsWatched = 0;
        return;
    }
    Log(LogType::Error, "Something went wrong. Can't find a sale with name '" + name + "'");
}

// --- art -----------------------------------------------------------------------

std::shared_ptr<Config::PurchaseViewInfo> SalesSubController::GetSaleViewImagesId(const PurchaseInfo& definition) const {
    if (!_config || definition.Views.empty()) return nullptr;
    return _config->FindViewWithName(definition.Views.front().Name);
}

std::string SalesSubController::ArtId(const PurchaseInfo& definition) const {
    const auto view = GetSaleViewImagesId(definition);
    return view ? view->Image : std::string();
}

bool SalesSubController::AreResourcesReady(const PurchaseInfo& definition) const {
    const auto view = GetSaleViewImagesId(definition);
    if (!view) {
        Log(LogType::Error,
            "SalesSubController.AreResourcesDownloaded: Can't check resources availability - can't find view for "
            "purchase " +
                definition.Name + " in config.");
        return false;
    }
    return _art && !view->Image.empty() && _art->IsLoaded(view->Image);
}

std::shared_ptr<SaleItemsAsset> SalesSubController::GetSaleResources(const std::string& name) const {
    const auto info = GetSaleInfo(name);
    if (!info) {
        Log(LogType::Error, "SalesSubController.GetSaleResources: Can't find sale info for " + name);
        return nullptr;
    }
    const std::string id = ArtId(*info);
    if (id.empty() || !_art || !_art->IsLoaded(id)) return nullptr;
    return _art->Items(id);
}

bool SalesSubController::IsSaleAvailableForBundlesPreload(const PurchaseInfo& d, QF::Utils::TimeDelta lookAhead) const {
    const DateTime now = Now();
    const DateTime start = GetStartTime(d);
    if (!(start == PurchaseInfo::IgnoreStartDate || start - now <= lookAhead.Span())) return false;
    if (_state->PlayerInfo.IsPayer() && _state->LevelsPassedSinceLastPurchase + PreloadLevelsAhead < d.LevelsSinceLastIap)
        return false;
    if (_externalInfoProvider->RewardVideoWatchCount() > 0 &&
        _externalInfoProvider->LevelsSinceLastRewardVideo() + PreloadLevelsAhead < d.LevelsSinceLastAd)
        return false;
    return IsRequiredAbTestCohortActive(d) && IsBuyCountLimiterOk(d) && TotalBuyCountForGroupIsNotExceeded(d);
}

std::set<std::string> SalesSubController::GetNeededToLoadEventViewIds(QF::Utils::TimeDelta lookAhead,
                                                                      bool checkAvailabilityInCache) const {
    std::vector<const PurchaseInfo*> candidates;
    for (const auto* list : {&_regularSaleInfos, &_oneTimeSales})
        for (const auto& sale : *list)
            if (IsSaleAvailableForBundlesPreload(*sale, lookAhead)) candidates.push_back(sale.get());
    std::vector<std::shared_ptr<PurchaseInfo>> running;
    for (const SaleState& sale : _state->ActiveSales)
        if (auto info = GetSaleInfo(sale.Name)) running.push_back(std::move(info));
    for (const auto& info : running) candidates.push_back(info.get());

    std::set<std::string> ids;
    for (const PurchaseInfo* sale : candidates) {
        const std::string id = ArtId(*sale);
        if (id.empty() || (_art && _art->IsLoaded(id))) continue;
        if (checkAvailabilityInCache && !(_art && _art->IsInCache(id))) continue;
        ids.insert(id);
    }
    return ids;
}

void SalesSubController::Deinit() {
    if (_art) _art->Forget();
}

// --- notifications and debugging ---------------------------------------------

bool SalesSubController::IsSaleValidForNotificationScheduling(const PurchaseInfo& d, DateTime now,
                                                              DateTime futureCutoff) const {
    if (!d.PushNotification) return false;
    if (!(GetStartTime(d) < futureCutoff && GetEndTime(d) > now)) return false;
    if (!CheckPurchaseByRules(d, _notificationStaticRequirements, "notification_scheduling_static").IsOk) return false;
    return CheckTimeBasedRulesWithCutOff(d, futureCutoff, _futureTimeCheckers).first;
}

std::vector<std::shared_ptr<SalesSubController::PurchaseInfo>> SalesSubController::GetValidSalesForTimeRange(
    DateTime now, DateTime futureCutoff) const {
    std::vector<std::shared_ptr<PurchaseInfo>> valid;
    for (const auto* list : {&_regularSaleInfos, &_oneTimeSales})
        for (const auto& sale : *list)
            if (IsSaleValidForNotificationScheduling(*sale, now, futureCutoff)) valid.push_back(sale);
    return valid;
}

std::pair<bool, std::string> SalesSubController::CheckWhySaleCannotStartFull(const std::string& name) const {
    const auto info = GetSaleInfo(name);
    if (!info) return {false, "sale_not_found_in_config"};
    if (auto [ok, rule] = IsPossibleToStartSaleAtAll(*info); !ok) return {false, rule};
    if (const RulesVerdict verdict = CheckStartRules(*info, "individual"); !verdict.IsOk)
        return {false, verdict.FailedRule};
    return {true, {}};
}

std::vector<std::string> SalesSubController::GetAllSaleNamesFromConfig() const {
    std::vector<std::string> names;
    if (_config)
        for (const auto& purchase : _config->Purchases)
            if (purchase) names.push_back(purchase->Name);
    return names;
}

}  // namespace Dozered::Core::Controller::Sales
