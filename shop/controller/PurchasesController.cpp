/*
 * Takes a purchase from the shop's request through the payment back-end to its rewards.
 * TryStartPurchase saves a pending entry and asks the back-end; the answer comes back through the
 * callback set in InitIapController to ProcessIapPurchase, which matches the entry, grants the
 * pack and only then lets the back-end complete the transaction. The purchase table, rebuilt by
 * UpdatePurchases from the configuration, serves both the shop's queries and that matching.
 * PostLoad builds the sales engine on the loaded record and starts the back-end. CheckCurrencyCode
 * may swap the back-end at run time; replaced ones are kept for late results.
 */
#include "shop/controller/PurchasesController.h"

#include <algorithm>
#include <charconv>

#include "analytics/client/GameAnalytics.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "config/controller/GeoInformationController.h"
#include "config/model/PurchasesConfig.h"
#include "content/background/IBundlesSource.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/TimeController.h"
#include "core/events/ShopEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/SaturatingTime.h"
#include "progress/controller/ProgressController.h"
#include "shop/offers/SalesSubController.h"
#include "shop/purchases/PurchaseDataProvider.h"
#include "shop/purchases/PurchasesExceptions.h"
#include "shop/purchases/StoreIapController.h"
#include "shop/yookassa/YooMoneyIapController.h"
#include "core/logging/LogInitializer.h"
#include "values/DarividIvuDov.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller {
namespace {

using Config::PurchaseType;
using QF::StorePurchaseWrapper::TransactionData;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

// The exception is built only to be traced. Nothing is thrown, so callers go on to their own
// return.
template <class E>
void LogException(const std::string& message) {
    Log::TraceException(E(message), true);
}

std::string FloatText(float value) {
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // float: 4.99 stays 4.99 and 5.0 becomes 5. Such a text fits well within 32 characters.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// These reasons do not settle a purchase, which may still be paid. ProcessIapPurchase keeps the
// pending entry for them, so that a later result for the same product finds its purchase name.
bool KeepsPendingEntry(PurchaseFailReason reason) {
    return reason == PurchaseFailReason::PurchaseDeferred ||
           reason == PurchaseFailReason::YooMoneyPurchaseCancelledByFocus ||
           reason == PurchaseFailReason::YooMoneyPurchaseRequestStatusFailedByFocus;
}

// Sorts in place and reads through each pointer, so the list must hold no null. Packs of equal
// price come in no fixed order.
void SortByPrice(std::vector<std::shared_ptr<Config::PurchaseInfo>>& list, bool descending) {
    std::sort(list.begin(), list.end(), [descending](const auto& a, const auto& b) {
        return descending ? a->IapPrice > b->IapPrice : a->IapPrice < b->IapPrice;
    });
}

}  // namespace

PurchasesController::PurchasesController(Core::State::GameState& owner, DefsController& defs,
                                         std::shared_ptr<platform::store::SimulatedStore> store)
    : BaseStateController(owner),
      _defs(&defs),
      _store(std::move(store)),
      _iapController(std::make_shared<StoreIapController>(_store)),
      _checkCurrencyCodeUpdater(QF::Events::Action<>([this] { CheckCurrencyCode(); }), 1, 0) {
    // The flag holds back the periodic rebuild in Update while a level runs; the finish handler
    // clears it and rebuilds at once.
    _onLevelStarted = QF::Events::Action<Events::LevelStarted>([this](const Events::LevelStarted&) { _isInLevel = true; });
    // The level flow itself gives the sales their won and lost show triggers, where its windows run.
    _onLevelFinished = QF::Events::Action<Events::LevelFinished>([this](const Events::LevelFinished&) {
        _isInLevel = false;
        if (_sales) _sales->IncrementLevelsSinceLastPurchase();
        UpdatePurchases();
    });
}

PurchasesController::~PurchasesController() {
    // Both handlers capture this, so a level event after destruction would reach a dead object if
    // they stayed subscribed.
    QF::Events::EventManager::Unsubscribe(_onLevelStarted);
    QF::Events::EventManager::Unsubscribe(_onLevelFinished);
}

// --- lifecycle ---------------------------------------------------------------

void PurchasesController::LoadConfigs() {
    // Either pointer can end up null, so the methods here check before they read from it.
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    _config = configs ? configs->GetLatest<Config::PurchasesConfig>() : nullptr;
    _conversionConfig = configs ? configs->GetLatest<Config::CountryPurchaseConversionConfig>() : nullptr;
}

void PurchasesController::Init() {
    BaseStateController::Init();
    LoadConfigs();
    QF::Events::EventManager::Subscribe<Events::LevelStarted>(this, _onLevelStarted);
    QF::Events::EventManager::Subscribe<Events::LevelFinished>(this, _onLevelFinished);
}

namespace {
PurchasesController::SalesDependenciesFactory& SalesFactory() {
    static PurchasesController::SalesDependenciesFactory factory;
    return factory;
}
}  // namespace

void PurchasesController::SetSalesDependenciesForTests(SalesDependenciesFactory factory) {
    SalesFactory() = std::move(factory);
}

PurchasesController::SalesDependencies PurchasesController::MakeSalesDependencies() {
    // An empty factory tests as false and leads on to the regular dependencies below.
    if (SalesFactory()) return SalesFactory()(Owner());
    SalesDependencies deps;
    deps.Info = std::make_unique<Sales::SalesExternalInfoProvider>(Owner());
    deps.Art = std::make_shared<Sales::CdnSaleArt>();
    deps.Log = Logging::LogInitializer::LogCallback(DarividIvuDov::SalesManagement);
    return deps;
}

void PurchasesController::DropSalesEngine() {
    // Deinit needs the engine and its record alive, which is why Load and Reset call this before
    // the base class replaces the record.
    if (_sales) _sales->Deinit();
    _sales.reset();
}

void PurchasesController::Load(std::shared_ptr<BaseState> obj) {
    // The sales engine works on the record this load replaces: it goes with it
    // and is built again on the new one once the whole game state has loaded.
    DropSalesEngine();
    BaseStateController::Load(std::move(obj));
}

void PurchasesController::PostLoad() {
    BaseStateController::PostLoad();
    DropSalesEngine();
    SalesDependencies deps = MakeSalesDependencies();
    _sales = std::make_unique<Sales::SalesSubController>(*_state, std::move(deps.Info), std::move(deps.Art),
                                                         std::move(deps.Log));
    // Once per controller object: a rebuilt game state makes a new one.
    if (!_wasSalesSessionResetInfoCalled) {
        _sales->ResetSalesSessionInfo();
        _wasSalesSessionResetInfoCalled = true;
    }
    // The order counts from here on. Expired entries go first, so that no late result matches
    // them. The sales engine gets its configuration before UpdatePurchases calls it. The back-end
    // starts after the purchase table is filled, because ProcessIapPurchase looks names up there.
    DropExpiredPendingPurchases();
    _sales->TryRefreshConfig(_config);
    UpdatePurchases();
    UpdatePurchaseAnalytics();
    ProcessPendingFreePurchases();
    InitIapController();
    TryStartCheckCurrencyCode();
}

void PurchasesController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    // Read before the sales engine is handed it. The active table keeps the old definitions until
    // the next UpdatePurchases, and shared ownership keeps them valid that long.
    LoadConfigs();
    if (_sales) _sales->TryRefreshConfig(_config);
    if (_iapController) _iapController->StartProductsRefresh();
}

void PurchasesController::Update() {
    BaseStateController::Update();
    CheckIapControllerReady();
    // UpdatePurchases sets _lastSaleUpdateTime itself, so a rebuild from elsewhere, such as at the
    // end of a level, also puts off this one and the restart attempt with it.
    if (RealTimeSinceStartup() - _lastSaleUpdateTime > SaleUpdateInterval && !_isInLevel) {
        UpdatePurchases();
        TryRestartIap();
    }
}

void PurchasesController::Reset() {
    // Whatever could still work on the record (back-ends, sales engine, timer, event handlers) is
    // stopped before the base class resets it. The level handlers come back with the next Init.
    if (_iapController) _iapController->DeInit();
    // The engine works on the record that the reset replaces.
    DropSalesEngine();
    for (const auto& retired : _retiredIapControllers) retired->DeInit();
    _retiredIapControllers.clear();
    _checkCurrencyCodeUpdater.Stop();
    QF::Events::EventManager::Unsubscribe(_onLevelStarted);
    QF::Events::EventManager::Unsubscribe(_onLevelFinished);
    _waitingIapControllerReady = false;
    BaseStateController::Reset();
}

bool PurchasesController::SortPriceByDescending() const { return _config && _config->PriceSortByDescending; }

void PurchasesController::UpdatePurchaseAnalytics() const {
    Analytics::GameAnalytics::Instance().UpdatePurchases(static_cast<int32_t>(_state->PlayerInfo.Purchases.size()),
                                                         TotalMoneySpent());
}

float PurchasesController::RealTimeSinceStartup() {
    // Seconds count from the first call, not from the start of the program, which is enough for
    // the difference taken in Update. The steady clock does not jump when the device's time is
    // changed.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

PurchasesController::DateTime PurchasesController::Now() const {
    return Owner().Require<TimeController>().InterpolatedTime();
}

void PurchasesController::DropExpiredPendingPurchases() {
    const DateTime now = Now();
    auto& pending = _state->PendingPurchases;
    for (auto it = pending.begin(); it != pending.end();) {
        // A trigger date saved centuries off must not wrap into a young purchase.
        const auto waited = QF::Utils::SaturatingSpanBetween(it->TriggerDate, now);
        // A trigger date ahead of the clock gives a negative span, so that entry stays.
        if (waited <= PendingPurchaseLifetime) {
            ++it;
            continue;
        }
        // Whole days only: 75 hours are reported as 3.
        const auto days = std::chrono::duration_cast<std::chrono::hours>(waited).count() / 24;
        LogException<PendingPurchaseRemoveInfoException>(
            "Something went wrong. Purchase " + it->PurchaseName + " waits " + std::to_string(days) +
            " days already. Most likely it was cancelled. This pending purchase will be removed. Current time " +
            QF::Utils::DateTime::FromUtc(now).ToString() + ". Trigger time " +
            QF::Utils::DateTime::FromUtc(it->TriggerDate).ToString());
        // erase returns the element after the removed one, so the loop must not advance here as
        // well.
        it = pending.erase(it);
    }
}

// --- the back-end ------------------------------------------------------------

void PurchasesController::InitIapController() {
    if (!_iapController) return;
    // The callback can outlive this object, so alive tells whether this still exists. The back-end
    // is held weakly too, or it would keep itself alive through its own callback. The pointer from
    // lock lasts until the call ends, so the back-end cannot vanish while its result is handled.
    std::weak_ptr<int> alive = _alive;
    std::weak_ptr<IIapController> source = _iapController;
    _iapController->Init(std::make_shared<Purchase::PurchaseDataProvider>(*this),
                         [this, alive, source](const UpdatedPurchaseState& state) {
                             if (!alive.expired()) ProcessIapPurchase(state, source.lock().get());
                         });
    StartWaitingIapControllerReady();
}

void PurchasesController::StartWaitingIapControllerReady() {
    if (!_iapController) {
        Log::TraceError(LogTag::IAP, "PurchasesController.WaitIapControllerReady: _iapController is null");
        return;
    }
    // A new wait replaces the running one; Update looks once per frame.
    _waitingIapControllerReady = true;
}

void PurchasesController::CheckIapControllerReady() {
    if (!_waitingIapControllerReady || !_iapController || !_iapController->IsReady()) return;
    // Cleared before the event, so that a handler that starts a new wait does not have it undone.
    _waitingIapControllerReady = false;
    OnIapControllerReady.Fire();
}

void PurchasesController::TryRestartIap() {
    // A ready back-end is left alone, so the regular calls from Update do not disturb it.
    if (!Dozered::Common::InternetWatcher::IsInternetAvailable() || !_iapController || _iapController->IsReady()) return;
    _iapController->TryRestartWrapper();
    StartWaitingIapControllerReady();
}

bool PurchasesController::IsYooMoneyAllowed() const {
    // Missing feature data counts as not allowed.
    const auto features = _defs ? _defs->FeaturesInfo() : nullptr;
    return features && features->YooMoney && Context::Configs::IsGoogle();
}

void PurchasesController::TryStartCheckCurrencyCode() {
    // PostLoad and the debug switch both come here, so a check that already runs is not started
    // twice.
    if (IsYooMoneyAllowed() && !_checkCurrencyCodeUpdater.IsActive()) _checkCurrencyCodeUpdater.Start();
}

void PurchasesController::CheckCurrencyCode() {
    if (!_iapController) {
        Log::TraceError(LogTag::IAP, "PurchasesController.CheckCurrencyCode: _iapController is null");
        return;
    }
    // While the back-end is not ready or gives no code, nothing is swapped and a later call looks
    // again.
    if (!_iapController->IsReady()) return;
    std::optional<std::string> code = GetIsoCurrencyCode();
    if (!code || code->empty()) return;
    // The switch replaces a code that the back-end has already given; it has no effect before
    // that.
    if (SimulateRuStoreCountry()) code = std::string(RubCurrencyCode);

    std::shared_ptr<IIapController> wanted;
    // The ruble code and the permission together choose the YooMoney back-end; any other
    // combination leads to the store one, so losing the permission switches back too. If the
    // wanted kind already runs, the return spares it a restart.
    if (*code == RubCurrencyCode && IsYooMoneyAllowed()) {
        if (IsYooMoneyActive()) return;
        // The list is fetched through _state at each use, because a load can replace the record
        // and a stored reference would then dangle.
        wanted = std::make_shared<YooMoneyIapController>(
            *this, Logging::LogInitializer::LogCallback(static_cast<int>(LogTag::IAP)),
            [this]() -> YooMoneyIapController::PendingTransactions& { return _state->YooMoneyPendingTransactions; });
    } else {
        if (dynamic_cast<StoreIapController*>(_iapController.get())) return;
        wanted = std::make_shared<StoreIapController>(_store);
    }
    // The old back-end is kept because results of purchases it started may still come. Its
    // callback can then still lock it, and CompleteTransaction goes to the back-end that reported
    // and not to the new one.
    _retiredIapControllers.push_back(std::move(_iapController));
    _iapController = std::move(wanted);
    InitIapController();
}

bool PurchasesController::IsYooMoneyActive() const {
    return dynamic_cast<const YooMoneyIapController*>(_iapController.get()) != nullptr;
}

std::string PurchasesController::AmazonUserId() const {
    // Only the store back-end has this id; while another one runs the result is empty.
    const auto* store = dynamic_cast<const StoreIapController*>(_iapController.get());
    return store ? store->AmazonUserId() : std::string();
}

std::optional<std::string> PurchasesController::CurrentIapControllerName() const {
    if (!_iapController) return std::nullopt;
    return _iapController->Name();
}

// --- product ids -------------------------------------------------------------

std::string PurchasesController::GetCurrentStoreName() {
    if (Context::Configs::IsGoogle()) return "GP";
    if (Context::Configs::IsAmazon()) return "AMAZON";
    if (Context::Configs::IsIos()) return "AS";
    if (Context::Configs::IsUWP()) return "MS";
    Log::TraceError(LogTag::IAP,
                    "Current build has no store name. Add support for it in GetCurrentStoreName method.");
    return {};
}

std::string PurchasesController::GetFullProductId(const std::string& shortProductId) const {
    const std::string store = GetCurrentStoreName();
    const std::string country = Owner().Require<GeoInformationController>().UserCountryCode();
    // Without the table the short id is returned unchanged; the exception is logged, not thrown,
    // so callers carry on with that id.
    if (!_conversionConfig) {
        Log::TraceException(std::runtime_error("IAP: Can't find store id overrides for " + store + " for country " +
                                               country),
                            true);
        return shortProductId;
    }
    return _conversionConfig->GetStoreProductId(shortProductId, store, country);
}

std::vector<std::string> PurchasesController::GetAllProductIds() const {
    std::vector<std::string> ids;
    if (!_config) return ids;
    for (const auto& purchase : _config->Purchases) {
        if (!purchase || purchase->ProductId.empty()) continue;
        std::string id = GetFullProductId(purchase->ProductId);
        // Different purchases can map to one store id, so each id is listed once, in configuration
        // order.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
    return ids;
}

// --- starting a purchase -----------------------------------------------------

bool PurchasesController::TryStartPurchase(const std::string& purchaseName) {
    // True means only that the back-end accepted the start; rewards or failure follow through
    // ProcessIapPurchase. A refusal here is logged but fires no PurchaseStateUpdated, so the
    // caller has to act on false.
    if (!Dozered::Common::InternetWatcher::IsInternetAvailable()) {
        Log::TraceError(LogTag::IAP, "PurchasesController.TryStartPurchase: failed (no internet connection)");
        return false;
    }
    if (purchaseName.empty()) {
        LogException<PurchaseStartFailedInternallyException>(
            "PurchasesController.TryStartPurchase: failed (purchaseName is empty)");
        return false;
    }
    const std::shared_ptr<PurchaseInfo> definition = GetPurchaseInfo(purchaseName);
    if (!definition) {
        LogException<PurchaseStartFailedInternallyException>(
            "PurchasesController.TryStartPurchase: info not found for purchase " + purchaseName);
        return false;
    }
    if (!_iapController) {
        LogException<PurchaseStartFailedInternallyException>("PurchasesController.TryStartPurchase: _iapController is null");
        return false;
    }
    // This attempt fails, but the restart may have the back-end ready for the next one.
    if (!_iapController->IsReady()) {
        _iapController->TryRestartWrapper();
        StartWaitingIapControllerReady();
        LogException<PurchaseStartFailedExternallyException>("PurchasesController.TryStartPurchase: IAP controller can't start purchase " +
                                                             purchaseName + " - controller not ready");
        return false;
    }

    const std::string fullId = GetFullProductId(definition->ProductId);
    // Saved before the store is asked, so that a result arriving after a restart still finds its purchase.
    _state->PendingPurchases.emplace_back(fullId, definition->Name, Now());
    Owner().Save(true);
    const auto [success, reason] = _iapController->StartPurchase(fullId, definition->Name, SimulatePurchaseFail());
    if (!success) {
        // Searched from the end, because this call's entry was added last and an older one for the
        // same product may still be waiting. std::next(it).base() is the forward iterator to the
        // element that the reverse iterator it refers to: with entries A, B, A the last A goes.
        auto& pending = _state->PendingPurchases;
        for (auto it = pending.rbegin(); it != pending.rend(); ++it)
            if (it->FullProductId == fullId && it->PurchaseName == definition->Name) {
                pending.erase(std::next(it).base());
                break;
            }
        LogException<PurchaseStartFailedInternallyException>(
            QF::Utils::Format("PurchasesController.TryStartPurchase: IAP failed right after start. Purchase {0}. Error {1}",
                              purchaseName, std::string(QF::Utils::Enums::MemberName(reason))));
    }
    // Also writes the removal, so that a refused start leaves no entry behind after a restart.
    Owner().Save(true);
    return success;
}

// --- the result of a purchase ------------------------------------------------

void PurchasesController::FireStateUpdated(const PurchaseInfo* product, bool success, PurchaseFailReason reason) const {
    // product can be null, when a failed purchase is not in the active table or a paid one has no
    // definition, so listeners have to check it.
    QF::Events::EventManager::Fire(Events::PurchaseStateUpdated{product, success, reason});
}

bool PurchasesController::WasGranted(const std::string& transactionId) const {
    const auto& ids = _state->GrantedTransactionIds;
    // An empty id never matches; otherwise two purchases without an id would pass for the same
    // one.
    return !transactionId.empty() && std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void PurchasesController::RememberGranted(const std::string& transactionId) {
    if (transactionId.empty()) return;
    auto& ids = _state->GrantedTransactionIds;
    ids.push_back(transactionId);
    // The oldest id goes once the limit is passed, which keeps the saved list bounded and the
    // latest ids recognisable.
    if (ids.size() > State::PurchasesControllerState::MaxGrantedTransactionIds) ids.erase(ids.begin());
    // A purchase that was kept for compensation has now been granted, so its record goes.
    std::erase_if(_state->UnmatchedPurchases,
                  [&](const State::UnmatchedPurchaseInfo& u) { return u.TransactionId == transactionId; });
}

void PurchasesController::KeepForCompensation(const TransactionData& transaction) {
    Log::TraceError(LogTag::IAP, "PurchasesController.ProcessIapPurchase: paid purchase " + transaction.ProductId +
                                     " could not be granted; it is kept for compensation");
    auto& unmatched = _state->UnmatchedPurchases;
    // A transaction delivered repeatedly leaves one record. Both ids are compared, so records
    // without a transaction id still differ by product.
    const bool known = std::any_of(unmatched.begin(), unmatched.end(), [&](const State::UnmatchedPurchaseInfo& u) {
        return u.FullProductId == transaction.ProductId && u.TransactionId == transaction.TransactionId;
    });
    if (known) return;
    State::UnmatchedPurchaseInfo info;
    info.FullProductId = transaction.ProductId;
    info.TransactionId = transaction.TransactionId;
    info.Timestamp = Now();
    unmatched.push_back(std::move(info));
}

std::shared_ptr<PurchasesController::PurchaseInfo> PurchasesController::FindDefinitionInWholeConfig(
    const std::string& name, const std::string& fullProductId) const {
    if (!_config) return nullptr;
    // The name comes first because several purchases can share a product id; the search by id
    // settles for the first match in configuration order.
    if (!name.empty())
        if (const auto& byName = _config->FindPurchasesWithName(name); !byName.empty()) return byName.front();
    for (const auto& purchase : _config->Purchases)
        if (purchase && !purchase->ProductId.empty() && GetFullProductId(purchase->ProductId) == fullProductId)
            return purchase;
    return nullptr;
}

void PurchasesController::ProcessIapPurchase(const UpdatedPurchaseState& state) {
    // Takes the current back-end as the source, while the callback passes the one that reported,
    // which may since have been replaced.
    ProcessIapPurchase(state, _iapController.get());
}

void PurchasesController::ProcessIapPurchase(const UpdatedPurchaseState& state, IIapController* source) {
    // source may be null when the reporting back-end is gone; the purchase is then granted without
    // completing its transaction.
    const std::shared_ptr<TransactionData>& transaction = state.TransactionData;
    if (!transaction) return;
    const std::string& productId = transaction->ProductId;

    // The store delivered a purchase again that was granted before its transaction was finished.
    if (state.IsSuccess && WasGranted(transaction->TransactionId)) {
        Log::TraceError(LogTag::IAP, "PurchasesController.ProcessIapPurchase: transaction " + transaction->TransactionId +
                                         " was granted already");
        if (source) source->CompleteTransaction(*transaction);
        return;
    }

    auto& pending = _state->PendingPurchases;
    auto entry = pending.end();
    // A result names the product, not the entry, so the newest entry for that product is taken.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        if (it->FullProductId == productId) {
            entry = std::next(it).base();
            break;
        }
    std::string purchaseName;
    if (entry == pending.end()) {
        LogException<PendingPurchaseInfoNotFoundException>("Can't find pending info for purchase " + productId);
        // A failure of an unknown purchase changes nothing; a paid one is still granted below.
        if (!state.IsSuccess) return;
    } else {
        purchaseName = entry->PurchaseName;
    }
    // An empty name gives nullptr here. The whole configuration is searched further down, and only
    // for paid purchases.
    const std::shared_ptr<PurchaseInfo> active = GetPurchaseInfo(purchaseName);

    std::shared_ptr<PurchaseInfo> granted;
    {
        // The group lasts to the end of the block or an earlier return, so the entry's removal,
        // the rewards, the history and the granted id are saved together. Saved apart, a restart
        // in between could find the rewards without the id that prevents a second grant.
        auto group = Owner().BeginGroupSave();
        // Has to come before the erase below, since a purchase that may still be paid needs its
        // entry later.
        if (!state.IsSuccess && KeepsPendingEntry(state.FailReason)) {
            FireStateUpdated(active.get(), false, state.FailReason);
            return;
        }
        const bool hadEntry = entry != pending.end();
        if (hadEntry) pending.erase(entry);
        if (!active && hadEntry) LogException<std::runtime_error>("Purchase failed. Info not found for " + purchaseName);
        if (!state.IsSuccess) {
            FireStateUpdated(active.get(), false, state.FailReason);
            return;
        }

        // Paid: the definition may have left the active table, or the entry may have expired.
        const std::shared_ptr<PurchaseInfo> product =
            active ? active
                   : FindDefinitionInWholeConfig(purchaseName.empty() ? transaction->PurchaseName : purchaseName,
                                                 productId);
        const auto pack = GetRewardPackForPurchase(product.get());
        // Nothing was granted, so the transaction is neither remembered nor completed. If it is
        // delivered again under a configuration that knows the purchase, it can still be granted,
        // and RememberGranted then clears the compensation record.
        if (!product || !pack) {
            KeepForCompensation(*transaction);
            FireStateUpdated(product.get(), false, PurchaseFailReason::Unknown);
            return;
        }
        if (_sales) _sales->OnPurchasedSale(product->Name);
        auto& rewards = Owner().Require<RewardsController>();
        // Evaluated before the purchase enters the history, which makes the player a payer.
        const bool doubled = IsDoubleFirstPurchaseActive();
        rewards.AddPendingRewards(pack->Rewards, "iap", Rewards::RewardsTrack::AllPurchases);
        if (doubled) rewards.AddPendingRewards(pack->Rewards, "iap_double_reward", Rewards::RewardsTrack::AllPurchases);
        // The configured price enters the history, not the store's local one, so it compares with
        // the IapPrice values in GetBestOfferPacks.
        _state->PlayerInfo.AddPurchase(product->Name, product->ProductId, product->IapPrice, Now());
        RememberGranted(transaction->TransactionId);
        UpdatePurchases();
        if (_sales) {
            _sales->UpdateSales();
            _sales->ResetLevelsSinceLastPurchase();
        }
        UpdatePurchaseAnalytics();
        granted = product;
    }
    // Granted and saved: only now may the store finish the transaction.
    if (source) source->CompleteTransaction(*transaction);
    // The paths without a grant have all returned inside the block, so granted is not null here.
    LogPurchaseToAnalytics(transaction.get(), *granted, state);
    // Fires after each grant, doubled or not, because the player now counts as a payer and the
    // offer is over.
    QF::Events::EventManager::Fire(Events::DoublePurchaseEnded{});
    FireStateUpdated(granted.get(), true, state.FailReason);
}

// --- the active purchase table and the shop's queries ------------------------

void PurchasesController::UpdatePurchases() {
    // Set even when there is no configuration, so that Update keeps to its interval and does not
    // try again each frame.
    _lastSaleUpdateTime = RealTimeSinceStartup();
    _activePurchases.clear();
    if (!_config) {
        if (_sales) _sales->UpdateSales();
        return;
    }
    for (const auto& purchase : _config->Purchases) {
        if (!purchase) continue;
        // One entry per name, in configuration order: purchases named A, B, A give a table of A
        // and B, with A being the first match of the lookup by name.
        const bool known = std::any_of(_activePurchases.begin(), _activePurchases.end(),
                                       [&](const auto& p) { return p->Name == purchase->Name; });
        if (!known) _activePurchases.push_back(_config->FindPurchasesWithName(purchase->Name).front());
    }
    if (_sales) _sales->UpdateSales();
}

std::shared_ptr<PurchasesController::PurchaseInfo> PurchasesController::GetPurchaseInfo(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& purchase : _activePurchases)
        if (purchase->Name == name) return purchase;
    return nullptr;
}

std::shared_ptr<Config::RewardPackInfo> PurchasesController::GetRewardPackForPurchase(const PurchaseInfo* purchase) const {
    if (!purchase || !_config) return nullptr;
    return _config->FindRewardPackWithName(purchase->RewardName);
}

std::shared_ptr<Config::PurchaseViewInfo> PurchasesController::GetPurchaseViewByName(const std::string& viewName) const {
    if (viewName.empty() || !_config) return nullptr;
    return _config->FindViewWithName(viewName);
}

std::shared_ptr<Config::PurchaseViewInfo> PurchasesController::GetViewForPurchase(const PurchaseInfo* purchase) const {
    if (!purchase) return nullptr;
    // Views are tried in the purchase's own order. Unknown and disabled ones are passed over, so
    // later entries serve as fallbacks.
    for (const auto& view : purchase->Views)
        if (auto info = GetPurchaseViewByName(view.Name); info && !info->Disabled) return info;
    return nullptr;
}

std::vector<std::shared_ptr<PurchasesController::PurchaseInfo>> PurchasesController::GetPurchaseInfosByType(
    PurchaseType type) const {
    std::vector<std::shared_ptr<PurchaseInfo>> list;
    for (const auto& purchase : _activePurchases)
        if (purchase->PackType == type) list.push_back(purchase);
    return list;
}

std::vector<std::shared_ptr<PurchasesController::PurchaseInfo>> PurchasesController::GetBestOfferPacks(
    PurchaseType type, int32_t maxCount, float defaultMostExpensivePack) const {
    std::vector<std::shared_ptr<PurchaseInfo>> list = GetPurchaseInfosByType(type);
    float reference = _state->PlayerInfo.MaxIapPrice();
    // Without a price from the history, the caller's default sets the level.
    if (reference == 0) reference = defaultMostExpensivePack;
    const int32_t count = static_cast<int32_t>(list.size());
    // A negative maxCount means no limit, and a list that is short enough is kept whole.
    if (maxCount >= 0 && count > maxCount) {
        SortByPrice(list, false);
        // The window of maxCount packs starts at the first one costing at least the reference and
        // moves back if it would run past the end. For prices 1, 2, 5, 10, 20 and a maxCount of 3,
        // a reference of 2 gives 2, 5, 10, while 10 or 50 gives 5, 10, 20.
        int32_t start = count;
        for (int32_t i = 0; i < count; ++i)
            if (list[i]->IapPrice >= reference) {
                start = i;
                break;
            }
        if (start > count - maxCount) start = count - maxCount;
        list = std::vector<std::shared_ptr<PurchaseInfo>>(list.begin() + start, list.begin() + start + maxCount);
    }
    // The window needed rising prices; the result is sorted again, rising for SoftPack and falling
    // for the other types.
    SortByPrice(list, type != PurchaseType::SoftPack);
    return list;
}

std::string PurchasesController::GetPriceString(const std::string& purchaseName) const {
    const std::shared_ptr<PurchaseInfo> definition = GetPurchaseInfo(purchaseName);
    if (!definition) return {};
    const std::string configured = "$" + FloatText(definition->IapPrice);
    // The store's price is asked for in production builds only. The configured one, such as $4.99,
    // stands in elsewhere, for purchases without a product id, and while the store gives no price.
    if (definition->ProductId.empty() || !Context::Configs::IsProd() || !_iapController) return configured;
    const auto price = _iapController->GetPrice(GetFullProductId(definition->ProductId));
    return price && !price->empty() ? *price : configured;
}

std::optional<std::string> PurchasesController::GetIsoCurrencyCode() const {
    if (!_iapController) return std::nullopt;
    // The first active purchase with a product id is enough to ask for the currency. If there is
    // none, CheckCurrencyCode gets no code and changes nothing.
    for (const auto& purchase : _activePurchases)
        if (!purchase->ProductId.empty()) return _iapController->GetIsoCurrencyCode(GetFullProductId(purchase->ProductId));
    return std::nullopt;
}

// --- the first-purchase double reward ----------------------------------------

QF::Utils::TimeDelta PurchasesController::DoubleFirstPurchasePeriod() const {
    return _config ? _config->DoubleFirstPurchaseTime : QF::Utils::TimeDelta();
}

QF::Utils::TimeSpan PurchasesController::LeftDoublePurchaseTime() const {
    // The result turns negative once the period is over: with 24 hours, a start 20 hours ago
    // leaves 4 and one 30 hours ago gives minus 6. A period never started has the minimum date, so
    // the difference has to saturate.
    const auto elapsed = QF::Utils::SaturatingSpanBetween(_state->DoublePurchasePeriodStart, Now());
    return DoubleFirstPurchasePeriod().Span() - elapsed;
}

bool PurchasesController::IsDoubleFirstPurchaseStarted() const {
    return _state->DoublePurchasePeriodStart != State::PurchaseDateTime::min();
}

bool PurchasesController::IsDoubleFirstPurchaseActive() const {
    return !IsPayer() && IsDoubleFirstPurchaseStarted() && LeftDoublePurchaseTime().count() > 0;
}

void PurchasesController::RegisterDoublePurchasePeriodStart() {
    // The level after the finished ones must lie above the minimum: for 10 the period starts with
    // 10 finished levels (11 > 10) but not with 9. A date already set blocks later calls, so the
    // period starts once.
    const int32_t minimum = _config ? _config->MinLevelForDoubleFirstPurchase : 0;
    if (Owner().Require<ProgressController>().FinishedLevelsCount() + 1 > minimum && !IsDoubleFirstPurchaseStarted()) {
        _state->DoublePurchasePeriodStart = Now();
        Owner().Save(true);
    }
}

// --- debug switches ----------------------------------------------------------

namespace {
bool ReadSwitch(std::string_view key) {
    // Production builds read false whatever is stored, so a switch left on in the device's storage
    // has no effect there.
    if (Context::Configs::IsProd()) return false;
    const auto storage = Context::HearthmereContext::DeviceStorage();
    return storage && storage->GetBool(std::string(key), false);
}
void WriteSwitch(std::string_view key, bool value) {
    // Without a storage the value is dropped silently, and ReadSwitch goes on giving false.
    if (const auto storage = Context::HearthmereContext::DeviceStorage()) storage->SetBool(std::string(key), value);
}
}  // namespace

bool PurchasesController::SimulatePurchaseFail() const { return ReadSwitch(SimulatePurchaseFailKey); }
void PurchasesController::SetSimulatePurchaseFail(bool value) { WriteSwitch(SimulatePurchaseFailKey, value); }
bool PurchasesController::SimulateRuStoreCountry() const { return ReadSwitch(SimulateRuStoreCountryKey); }
void PurchasesController::SetSimulateRuStoreCountry(bool value) {
    if (value == ReadSwitch(SimulateRuStoreCountryKey)) return;
    WriteSwitch(SimulateRuStoreCountryKey, value);
    // The switch acts only through CheckCurrencyCode, so the check has to be running for a change
    // to show.
    TryStartCheckCurrencyCode();
}

}  // namespace Dozered::Core::Controller
