/*
 * Decides which timed offers run by testing each sale definition against lists of named rules,
 * held as member pointers, and reporting the name of a failed rule. TryRefreshConfig brings in the
 * definitions; UpdateSales then works on the running sales and the free slots, while visibility
 * and automatic opening are separate steps on the records of running sales. Start rules take a
 * definition, date rules add a moment in time, and keep rules take a running sale's record with
 * its definition. Those records live in a purchases state owned elsewhere, and the current time
 * comes from the external info provider.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/model/PurchasesConfig.h"
#include "foundation/logging/LogCallbacks.h"
#include "foundation/util/TimeDelta.h"
#include "shop/offers/SaleArt.h"
#include "shop/offers/SalesExternalInfoProvider.h"
#include "shop/purchases/PurchasesControllerState.h"

namespace Dozered::Core::Controller::Sales {

using State::SaleState;

// The outcome of one keep rule. It passes by default, so a failing rule has to clear IsOk as well
// as fill FailReason; a reason alone changes nothing.
struct CheckResult {
    bool IsOk = true;
    std::string FailReason;
};

// The input of the keep rules, as two borrowed pointers that are null until set. The record and
// the definition are separate because a running sale can outlast its definition in the
// configuration.
struct KeepSalesFilterParams {
    SaleState* Sale = nullptr;
    const Config::PurchaseInfo* SaleInfo = nullptr;
};

// Holds its own copies of the texts rather than a pointer to the sale, so it stays usable for
// logging after the sale's record has been erased.
struct SaleToRemoveInfo {
    std::string SaleName;
    std::optional<std::string> GroupId;  // none when the definition is gone
    std::string RemoveReason;
};

// A rule list's verdict: the failed rule's name, empty when all passed.
struct RulesVerdict {
    bool IsOk = true;
    // An owned string, although the rule lists hold their names as views, so a verdict may outlive
    // the list it came from.
    std::string FailedRule;
    std::string Source;
};

// Collects a long list for the log and hands it on in parts of a fixed number of lines.
class HighLoadSaleLogger {
public:
    // No destructor flushes, so the caller must finish with FlushToLogger or the last part is
    // lost. With 50 lines per message, 120 lines make parts of 50, 50 and 20, and the 20 wait for
    // that final call.
    HighLoadSaleLogger(QF::Init::LogCallback logger, int32_t linesPerMessage, std::string flushMessageFormat)
        : _linesPerMessage(linesPerMessage), _logger(std::move(logger)), _flushMessageFormat(std::move(flushMessageFormat)) {}

    void AddLine(const std::string& line);
    // Hands on the current part when it holds lines.
    void FlushToLogger();

private:
    std::string _builder;
    // Declared before _logger and _flushMessageFormat, in the same order as the constructor's
    // initializer list; members are initialized in declaration order, so keep the two in step.
    int32_t _linesPerMessage;
    int32_t _linesCount = 0;
    int32_t _flushesCount = 0;
    QF::Init::LogCallback _logger;
    std::string _flushMessageFormat;
};

// The offers engine: which timed offers ("sales") run, in numbered slots, by
// the configured rules; which are visible and which may open by themselves;
// the ad counters of ad offers; the sales' art. It changes the purchases
// record and never saves: the purchases controller does.
class SalesSubController {
public:
    using PurchaseInfo = Config::PurchaseInfo;
    using DateTime = std::chrono::system_clock::time_point;
    using Trigger = Config::SaleShowTrigger;

    static constexpr std::string_view BundlesPrefix = "sales_";
    static constexpr int32_t IgnoreParamValue = -1;
    // This and EndTimeReason are string views, and std::string converts from a view only
    // explicitly: write std::string(BuyCountLimitReachedReason) when building a CheckResult or a
    // pair from it.
    static constexpr std::string_view BuyCountLimitReachedReason = "buy_count_limit_reached";
    static constexpr std::string_view EndTimeReason = "end_time";
    static constexpr float DefaultMaxEcpm = 10000.0f;
    static constexpr int32_t DefaultLinesPerMessage = 50;
    // How far ahead of its start a sale passes the permanent rules.
    static constexpr std::chrono::hours NearFuture{168};
    // Art is fetched this many levels before the level thresholds allow the sale.
    static constexpr int32_t PreloadLevelsAhead = 30;

    // The state is taken by reference and must outlive this object, which keeps only a pointer to
    // it. The provider becomes this object's own, while the art is shared with other holders. No
    // configuration is passed here; it comes through TryRefreshConfig.
    SalesSubController(State::PurchasesControllerState& state, std::unique_ptr<SalesExternalInfoProvider> info,
                       std::shared_ptr<ISaleArt> art, QF::Init::LogCallback log);

    // --- configuration and the update pass
    void TryRefreshConfig(std::shared_ptr<Config::PurchasesConfig> config);
    void UpdateSales();
    void RegisterSaleEndTime(const std::string& name);
    void RegisterSaleEndLevel(const std::string& name);
    QF::Utils::TimeSpan GetLeftSaleTime(const std::string& name) const;
    bool IsFinite(const std::string& name) const;
    // Hands out a pointer to a record that this object doesn't own. Look it up again after
    // UpdateSales instead of keeping it, since that pass can remove sales.
    SaleState* GetActiveSaleState(const std::string& name);
    // The count lives in the purchases record, not in this object. It grows by one per call and
    // starts over with ResetLevelsSinceLastPurchase: three levels, a reset and two more levels
    // leave it at 2.
    void IncrementLevelsSinceLastPurchase() { ++_state->LevelsPassedSinceLastPurchase; }
    void ResetLevelsSinceLastPurchase() { _state->LevelsPassedSinceLastPurchase = 0; }
    void ResetSalesSessionInfo();

    // --- visibility, automatic opening, ad counters
    void TryMakePendingSalesVisible(Trigger trigger);
    std::vector<std::string> GetVisibleSales() const;
    std::vector<std::string> GetAllSalesAvailableToAutoOpen(const std::vector<Trigger>& triggers);
    // The names of the sales in their order, with every regular sale and only the first one-time offer.
    static std::vector<std::string> FilterSalesKeepingFirstOneTimeOffer(
        const std::vector<std::shared_ptr<PurchaseInfo>>& sales);
    bool IsOneTimeOffer(const std::string& name) const;
    void AddOneTimeOfferToShownState(const PurchaseInfo& definition);
    void TryIncreaseSaleAdWatchCounter(const std::string& name);
    int32_t GetSaleAdWatchCounter(const std::string& name) const;
    void OnPurchasedSale(const std::string& name);
    void OnOneTimeOfferClosed() { _lastOneTimeOfferWatchCounter = 0; }

    // --- art, notifications, debugging
    bool AreResourcesReady(const PurchaseInfo& definition) const;
    std::shared_ptr<SaleItemsAsset> GetSaleResources(const std::string& name) const;
    // Returns a reference to the member itself, so copy the shared_ptr if the art must be held
    // longer than this controller.
    const std::shared_ptr<ISaleArt>& Art() const { return _art; }
    std::set<std::string> GetNeededToLoadEventViewIds(QF::Utils::TimeDelta lookAhead, bool checkAvailabilityInCache) const;
    std::vector<std::shared_ptr<PurchaseInfo>> GetValidSalesForTimeRange(DateTime now, DateTime futureCutoff) const;
    std::pair<bool, std::string> CheckWhySaleCannotStartFull(const std::string& name) const;
    std::vector<std::string> GetAllSaleNamesFromConfig() const;
    std::shared_ptr<PurchaseInfo> GetSaleInfo(const std::string& name) const;
    void Deinit();

    // --- rules and times
    DateTime GetStartTime(const PurchaseInfo& definition) const;
    DateTime GetEndTime(const PurchaseInfo& definition) const;
    static std::string GetGroup(const PurchaseInfo& definition);
    int32_t GetSalePurchaseCountInAllCategories(const PurchaseInfo& definition) const;
    static bool IsSaleTypePurchase(const PurchaseInfo& definition);
    std::pair<bool, std::string> IsPossibleToStartSaleAtAll(const PurchaseInfo& definition) const;
    // The start list as the slot search runs it.
    RulesVerdict CheckStartRules(const PurchaseInfo& definition, std::string source) const;
    std::pair<bool, std::string> IsSaleStillValid(SaleState* sale) const;

    // This and OneTimeSales give references to the live lists, not snapshots. Copy the list before
    // any call that may rebuild it, or iterators into it can dangle.
    const std::vector<std::shared_ptr<PurchaseInfo>>& RegularSales() const { return _regularSaleInfos; }
    const std::vector<std::shared_ptr<PurchaseInfo>>& OneTimeSales() const { return _oneTimeSales; }
    const SalesExternalInfoProvider& Info() const { return *_externalInfoProvider; }

    // Lines per log message when the ignored sales are logged (the developer menu sets it).
    int32_t LinesPerMessage = DefaultLinesPerMessage;

private:
    using Rule = bool (SalesSubController::*)(const PurchaseInfo&) const;
    using DateRule = bool (SalesSubController::*)(const PurchaseInfo&, DateTime) const;
    using KeepRule = CheckResult (SalesSubController::*)(const KeepSalesFilterParams&) const;
    // Pairs a rule with the name reported when it fails. Name is a view and owns nothing, so it
    // must point at text that outlives the list, such as a string literal.
    template <class F>
    struct Named {
        std::string_view Name;
        F Check;
    };

    RulesVerdict CheckPurchaseByRules(const PurchaseInfo& definition, const std::vector<Named<Rule>>& rules,
                                      std::string source) const;
    // Takes the moment as an argument instead of reading the clock, so the same conditions can be
    // asked about a later date: a waiting period with two days left fails for now but can pass for
    // a date three days ahead.
    std::pair<bool, std::string> CheckTimeBasedRulesWithCutOff(const PurchaseInfo& definition, DateTime date,
                                                               const std::vector<Named<DateRule>>& rules) const;
    // The single source of the current time for the rules below. It reads the provider instead of
    // the system clock, so use it in new rules too, or they may disagree with the others about
    // what time it is.
    DateTime Now() const { return _externalInfoProvider->CurrentTime(); }
    bool ManualTriggers() const { return _externalInfoProvider->UseManualSaleViewTrigger(); }
    void Log(QF::Utils::Logger::LogType type, const std::string& message) const;
    void LogList(const std::vector<std::string>& lines, const char* format) const;

    // The definition whose group end may be recorded; none (an error logged for a bad name) otherwise.
    std::shared_ptr<PurchaseInfo> GroupedSaleToRecord(const std::string& name) const;
    // update pass
    void CleanNonLoopData();
    // A std::set iterates in ascending order without duplicates, so a loop over free slots 4, 1
    // and 3 visits 1, 3, 4.
    std::set<int32_t> GetAllFreeSlots() const;
    bool IsSlotOccupied(int32_t slot) const;
    void TryRemoveUnavailableSales();
    void RemoveActiveSaleState(const SaleToRemoveInfo& info);
    void TryStartNewSales(const std::set<int32_t>& prioritySlots);
    std::shared_ptr<PurchaseInfo> FindSaleToStart(const std::set<int32_t>& slots);
    std::shared_ptr<PurchaseInfo> GetSaleToStartInSlot(int32_t slot);
    bool IsAutoOpenConditionsOk(const PurchaseInfo& definition, const SaleState& record) const;
    bool IsSaleAvailableForBundlesPreload(const PurchaseInfo& definition, QF::Utils::TimeDelta lookAhead) const;
    bool IsSaleValidForNotificationScheduling(const PurchaseInfo& definition, DateTime now, DateTime futureCutoff) const;
    std::string ArtId(const PurchaseInfo& definition) const;
    std::shared_ptr<Config::PurchaseViewInfo> GetSaleViewImagesId(const PurchaseInfo& definition) const;
    // The earliest representable time stands for "not shown yet". A default-constructed time point
    // is the clock's epoch, not this minimum, so a record left at that value counts as shown.
    bool IsSaleShown(const SaleState& sale) const { return sale.SaleShownDate != DateTime::min(); }

    // start rules
    bool IsSaleTypeRule(const PurchaseInfo& d) const { return IsSaleTypePurchase(d); }
    bool IsSaleSlotFree(const PurchaseInfo& d) const;
    bool IsMinLinearProgressOk(const PurchaseInfo& d) const;
    bool IsMaxLinearProgressOk(const PurchaseInfo& d) const;
    bool IsPrestigeProgressOk(const PurchaseInfo& d) const;
    bool IsValidTimeFrameToStart(const PurchaseInfo& d) const;
    bool IsEndTimeInFuture(const PurchaseInfo& d) const;
    bool IsStartInNearFuture(const PurchaseInfo& d) const;
    bool IsNotActiveAlready(const PurchaseInfo& d) const;
    bool IsBuyCountLimiterOk(const PurchaseInfo& d) const;
    bool DontHaveSaleFromSameGroupInActiveSales(const PurchaseInfo& d) const;
    bool TotalBuyCountForGroupIsNotExceeded(const PurchaseInfo& d) const;
    bool PassedEnoughLevelsSinceLastPurchase(const PurchaseInfo& d) const;
    // Asks the date rule about the present. The wrapper exists in this form because a start rule
    // takes only a definition; keeping the logic in the AtTime version makes start checks and
    // future-date checks agree.
    bool PassedEnoughTimeSinceLastPurchase(const PurchaseInfo& d) const { return PassedEnoughTimeSinceLastPurchaseAtTime(d, Now()); }
    bool PassedEnoughLevelsSinceLastRewardVideo(const PurchaseInfo& d) const;
    bool PassedEnoughTimeSinceLastRewardVideo(const PurchaseInfo& d) const {
        return PassedEnoughTimeSinceLastRewardVideoAtTime(d, Now());
    }
    bool IsAvailableByPlayerMaxHardStock(const PurchaseInfo& d) const;
    bool IsAvailableByPlayerMinHardStock(const PurchaseInfo& d) const;
    bool IsMinPricePurchaseLimitOk(const PurchaseInfo& d) const;
    bool IsMaxPricePurchaseLimitOk(const PurchaseInfo& d) const;
    bool IsMaxAdPricePurchaseLimitOk(const PurchaseInfo& d) const;
    bool IsMinAdPriceLimitOk(const PurchaseInfo& d) const;
    // The loop conditions also have a date form, so change them there and both kinds of check
    // follow.
    bool AreLoopConditionsOk(const PurchaseInfo& d) const { return AreLoopConditionsAtTime(d, Now()); }
    bool IsEnoughTimePassedSinceLastSession(const PurchaseInfo& d) const {
        return IsEnoughTimePassedSinceLastSessionAtTime(d, Now());
    }
    bool IsNoAdsForeverNotEnabledForNoAdsOnlySales(const PurchaseInfo& d) const;
    bool IsRequiredAbTestCohortActive(const PurchaseInfo& d) const;
    bool IsEcpmInRange(const PurchaseInfo& d) const;
    bool AreResourcesReadyRule(const PurchaseInfo& d) const { return AreResourcesReady(d); }
    bool AreResourcesReadyStartRequirement(const PurchaseInfo& d) const;
    // date rules
    bool PassedEnoughTimeSinceLastPurchaseAtTime(const PurchaseInfo& d, DateTime at) const;
    bool PassedEnoughTimeSinceLastRewardVideoAtTime(const PurchaseInfo& d, DateTime at) const;
    bool AreLoopConditionsAtTime(const PurchaseInfo& d, DateTime at) const;
    bool IsEnoughTimePassedSinceLastSessionAtTime(const PurchaseInfo& d, DateTime at) const;
    // keep rules
    CheckResult IsStillHasInfo(const KeepSalesFilterParams& p) const;
    CheckResult IsStillAvailableByTime(const KeepSalesFilterParams& p) const;
    CheckResult IsStillGoodByBuyCountLimit(const KeepSalesFilterParams& p) const;
    CheckResult CanKeepStartedNoAdsSale(const KeepSalesFilterParams& p) const;
    CheckResult IsAvailableByMaxLevelCheck(const KeepSalesFilterParams& p) const;

    // Borrowed from the constructor's caller. Changes made through it are seen at once by everyone
    // else who uses the same record.
    State::PurchasesControllerState* _state;
    std::shared_ptr<Config::PurchasesConfig> _config;
    // Sole ownership makes this controller movable but not copyable. Info, Now and ManualTriggers
    // dereference it without a check, so it must not be null, and a moved-from controller must not
    // be asked for any of them.
    std::unique_ptr<SalesExternalInfoProvider> _externalInfoProvider;
    std::shared_ptr<ISaleArt> _art;
    QF::Init::LogCallback _log;
    std::vector<std::shared_ptr<PurchaseInfo>> _regularSaleInfos;
    std::vector<std::shared_ptr<PurchaseInfo>> _oneTimeSales;
    // Each entry must match the Rule signature exactly: a const member taking one definition. A
    // verdict has room for one failed rule's name, so the order of entries can matter to what gets
    // reported.
    std::vector<Named<Rule>> _individualSaleStartRequirements;
    std::vector<Named<Rule>> _permanentIndividualSaleStartRequirements;
    std::vector<Named<Rule>> _notificationStaticRequirements;
    // Keep rules sit in a list of their own because they return a CheckResult with a reason text,
    // where the other rules return a plain bool.
    std::vector<Named<KeepRule>> _keepSaleRequirements;
    std::vector<Named<DateRule>> _futureTimeCheckers;
    // Kept in this object rather than in the purchases record, so it is gone when the controller
    // is destroyed. It starts at zero and returns there when a one-time offer closes.
    int32_t _lastOneTimeOfferWatchCounter = 0;
};

}  // namespace Dozered::Core::Controller::Sales
