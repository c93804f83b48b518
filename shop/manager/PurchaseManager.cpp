/*
 * Serves the shop's scene-side requests by looking up the purchases controller on each call and
 * passing results to the window helper, so lists, prices and sale states are not kept here. The
 * one thing that runs over time is the countdown of the double-purchase period, which announces
 * its end as an event. The second half decides which no-ads pack is on offer and whether it may
 * show, combining pack limits, finished levels and the advertisement hooks. Without a game state
 * or a window helper, calls fall back to empty results or do nothing.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/controller/TimeController.h"
#include "core/events/ShopEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/FloatCompare.h"
#include "foundation/util/SaturatingTime.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "progress/controller/ProgressController.h"
#include "util/controller/LocaleController.h"

namespace Dozered::Manager {
namespace {

using Core::Config::PurchaseType;
using Core::Controller::PurchasesController;

// Gives null when there is no game state or it has no purchases controller, so each caller checks
// before use. The pointer is fetched anew each time rather than stored, which lets the manager
// follow a change of game state.
PurchasesController* Purchases() {
    auto* game = Core::State::GameState::Instance();
    return game ? game->Get<Core::Controller::PurchasesController>() : nullptr;
}

// std::sort isn't stable, so entries of equal price may end up in either order. Both comparisons
// are strict, as std::sort requires.
void SortByPrice(PurchaseManager::PurchaseList& list, bool descending) {
    std::sort(list.begin(), list.end(), [descending](const auto& a, const auto& b) {
        return descending ? a->IapPrice > b->IapPrice : a->IapPrice < b->IapPrice;
    });
}

}  // namespace

PurchaseManager::PurchaseManager(std::shared_ptr<IPurchaseWindows> windows) : _windowsHelper(std::move(windows)) {
    SetScope(Core::Manager::ManagerScope::Scene);
    SetName("PurchaseManager");
    // Each scene entered during the period counts its remaining time down again.
    TryInitDoublePurchaseTimer();
}

bool PurchaseManager::TryPurchaseItem(const std::string& itemName) {
    auto* purchases = Purchases();
    // True means only that the purchase was started; its outcome is shown separately through
    // ShowPurchaseResultWindow.
    if (purchases && purchases->TryStartPurchase(itemName)) return true;
    if (_windowsHelper) _windowsHelper->ShowPurchaseFailedWindow(Core::Controller::PurchaseFailReason::PurchasingUnavailable);
    return false;
}

// hideAction is passed on only for a success. The failure window takes just the reason, and
// without a window helper nothing is called.
void PurchaseManager::ShowPurchaseResultWindow(bool success, const PurchaseInfo*,
                                               Core::Controller::PurchaseFailReason reason,
                                               std::function<void()> hideAction) {
    if (!_windowsHelper) return;
    if (success)
        _windowsHelper->TryShowPurchaseRewardWindow(std::move(hideAction));
    else
        _windowsHelper->ShowPurchaseFailedWindow(reason);
}

std::string PurchaseManager::GetPriceString(const std::string& purchaseName) const {
    auto* purchases = Purchases();
    std::string text = purchases ? purchases->GetPriceString(purchaseName) : std::string();
    // An empty price text means there is no price to show, so the button gets the translated
    // default text instead, or nothing at all without a game state.
    if (!text.empty()) return text;
    auto* game = Core::State::GameState::Instance();
    return game ? game->Require<Core::Controller::LocaleController>().Translate("Windows.ShopWindow.BuyButtonDefault")
                : std::string();
}

std::shared_ptr<PurchaseManager::PurchaseInfo> PurchaseManager::GetPurchaseInfoByName(const std::string& name) const {
    auto* purchases = Purchases();
    return name.empty() || !purchases ? nullptr : purchases->GetPurchaseInfo(name);
}

PurchaseManager::PurchaseList PurchaseManager::GetAllBundles(bool sortPacks) const {
    PurchaseList list;
    auto* purchases = Purchases();
    if (!purchases) return list;
    for (const auto& p : purchases->GetPurchaseInfosByType(PurchaseType::RegularBundle))
        if (purchases->GetRewardPackForPurchase(p.get()) && std::find(list.begin(), list.end(), p) == list.end())
            list.push_back(p);
    if (sortPacks) SortByPrice(list, true);
    return list;
}

PurchaseManager::PurchaseList PurchaseManager::GetCurrencyPacks(int32_t minCount, int32_t maxCount) const {
    PurchaseList list;
    auto* purchases = Purchases();
    if (!purchases) return list;
    // The lower bound of 1 is applied before the cast: a maxCount of 0 or -3 still gives one pack,
    // while casting -3 directly would give a huge limit.
    const size_t limit = static_cast<size_t>(std::max(maxCount, 1));
    for (const auto& p : purchases->GetPurchaseInfosByType(PurchaseType::SoftPack)) {
        const auto pack = purchases->GetRewardPackForPurchase(p.get());
        if (!pack || pack->SoftCurrencyCount() < minCount) continue;
        list.push_back(p);
        // The limit cuts the list before it is sorted, so it selects by the controller's order and
        // not by price. With a limit of 2 and suitable packs priced 5, 3 and 1, the result holds 5
        // and 3, whichever way it is then sorted.
        if (list.size() >= limit) break;
    }
    SortByPrice(list, purchases->SortPriceByDescending());
    return list;
}

PurchaseManager::PurchaseList PurchaseManager::GetAllNoAdsPurchaseInfo() const {
    auto* purchases = Purchases();
    return purchases ? purchases->GetPurchaseInfosByType(PurchaseType::NoAdsPack) : PurchaseList();
}

PurchaseManager::PurchaseList PurchaseManager::GetBestCurrencyPacks(int32_t maxCount) const {
    auto* purchases = Purchases();
    return purchases ? purchases->GetBestOfferPacks(PurchaseType::SoftPack, maxCount, 4.5f) : PurchaseList();
}

PurchaseManager::PurchaseList PurchaseManager::GetBestBundles(int32_t maxCount) const {
    auto* purchases = Purchases();
    return purchases ? purchases->GetBestOfferPacks(PurchaseType::RegularBundle, maxCount, 6.0f) : PurchaseList();
}

void PurchaseManager::TryShowSaleWindow(const std::string& saleName) {
    auto* purchases = Purchases();
    const auto sale = purchases ? purchases->GetSaleInfo(saleName) : nullptr;
    // An unknown sale is ignored silently, and no close callback is given, unlike in
    // ShowSaleWindow.
    if (sale && _windowsHelper) _windowsHelper->RunSaleWindowFlow(*sale, "player", {});
}

void PurchaseManager::ShowSaleWindow(const std::string& saleName, std::function<void()> onClosed) {
    auto* purchases = Purchases();
    const auto sale = purchases ? purchases->GetSaleInfo(saleName) : nullptr;
    if (!sale || !_windowsHelper) {
        // With no window to close, the callback runs at once, so a caller waiting for it can go
        // on.
        if (onClosed) onClosed();
        return;
    }
    for (auto& state : *purchases->ActiveSalesStates())
        if (state.Name == saleName) {
            // The opening time is written through the reference into the controller's own state,
            // before the window flow starts. Only the first state with this name is stamped; if
            // none matches, the window still opens.
            state.SaleAutoOpenDate =
                Core::State::GameState::Instance()->Require<Core::Controller::TimeController>().InterpolatedTime();
            break;
        }
    _windowsHelper->RunSaleWindowFlow(*sale, "auto", std::move(onClosed));
}

void PurchaseManager::RegisterDoublePurchaseStart() {
    auto* purchases = Purchases();
    // A period that has already started is left alone, so repeated calls neither restart it nor
    // fire the event again.
    if (!purchases || purchases->IsDoubleFirstPurchaseStarted()) return;
    // The start must be registered before the timer is set up, because the set-up reads the
    // period's activity and remaining time from the controller. Listeners of the event then find
    // both in place.
    purchases->RegisterDoublePurchasePeriodStart();
    TryInitDoublePurchaseTimer();
    QF::Events::EventManager::Fire(Events::DoublePurchaseStarted{});
}

void PurchaseManager::TryInitDoublePurchaseTimer() {
    auto* purchases = Purchases();
    if (!purchases || !purchases->IsDoubleFirstPurchaseActive()) return;
    // An earlier countdown is stopped before it is replaced, so that it can't announce the end
    // alongside the new one.
    if (_intervalAsyncUpdater) _intervalAsyncUpdater->Stop();
    // The remaining time becomes fractional seconds, so 1500 ms gives a delay of 1.5.
    const float delay = std::chrono::duration<float>(purchases->LeftDoublePurchaseTime()).count();
    // The interval never comes round: the action runs once, when the period's time runs out.
    _intervalAsyncUpdater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        QF::Events::Action<>([] { QF::Events::EventManager::Fire(Events::DoublePurchaseEnded{}); }),
        std::numeric_limits<float>::max(), delay);
    _intervalAsyncUpdater->Start();
}

// --- the no-ads offer ----------------------------------------------------------

NoAdsAdvertising& NoAdsAdvertising::Current() {
    // One set of hooks is shared by the whole program, created on first use. Each hook may be
    // empty, and calling an empty std::function throws, hence the test before each call below.
    static NoAdsAdvertising hooks;
    return hooks;
}

bool NoAdsOfferManager::HasEndlessNoAdsOffer() const {
    const auto& ads = NoAdsAdvertising::Current();
    return ads.IsEndlessNoAdsActive && ads.IsEndlessNoAdsActive();
}

int32_t NoAdsOfferManager::MinLevelWithNoAdAffectedPlacement() const {
    const auto& ads = NoAdsAdvertising::Current();
    return ads.MinLevelWithNoAdAffectedPlacement ? ads.MinLevelWithNoAdAffectedPlacement() : 0;
}

NoAdsOfferManager::DateTime NoAdsOfferManager::LastShownDate() const {
    const auto& ads = NoAdsAdvertising::Current();
    return ads.NoAdsLastShownDate ? ads.NoAdsLastShownDate() : DateTime::min();
}

std::shared_ptr<NoAdsOfferManager::PurchaseInfo> NoAdsOfferManager::GetCurrentNoAdsInfo() const {
    const auto manager = Core::State::GameState::TryGetManager<PurchaseManager>(false);
    auto* game = Core::State::GameState::Instance();
    if (!manager || !game) return nullptr;
    auto offers = manager->GetAllNoAdsPurchaseInfo();
    // The sort works on a local copy of the list. Packs with the same MaxLevel keep their given
    // order, so the earlier one wins.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const auto& a, const auto& b) { return a->MaxLevel < b->MaxLevel; });
    const int32_t finished = game->Require<Core::Controller::ProgressController>().FinishedLevelsCount();
    for (const auto& offer : offers)
        if (offer->MaxLevel > finished) return offer;
    return nullptr;
}

bool NoAdsOfferManager::IsNoAdsOfferAvailableOnMeta() const {
    auto* game = Core::State::GameState::Instance();
    // The level bound is inclusive, and an active endless no-ads rules the offer out even when a
    // pack would fit.
    return game &&
           game->Require<Core::Controller::ProgressController>().FinishedLevelsCount() >=
               MinLevelWithNoAdAffectedPlacement() &&
           HasNoAdsOffer() && !HasEndlessNoAdsOffer();
}

bool NoAdsOfferManager::IsPlacementAvailableToShow() const {
    const auto offer = GetCurrentNoAdsInfo();
    auto* game = Core::State::GameState::Instance();
    if (!offer || !game) return false;
    // Without "auto_open" the offer has no waiting time between showings.
    if (!offer->AutoOpen) return true;
    const DateTime last = LastShownDate();
    // DateTime::min() stands for never shown and passes without any waiting. Otherwise the full
    // delay must have passed: with a delay of 24 hours, 23 hours since the last showing is too
    // early and exactly 24 is enough.
    return last == DateTime::min() ||
           QF::Utils::SaturatingSpanBetween(last, game->Require<Core::Controller::TimeController>().InterpolatedTime()) >=
               offer->AutoOpen->AutoOpenDelay.Span();
}

bool NoAdsOfferManager::NeedToAutoShowOffer() const {
    const auto& ads = NoAdsAdvertising::Current();
    const bool skipping = ads.NextInterstitialWillBeSkipped && ads.NextInterstitialWillBeSkipped();
    // All three must hold: the waiting time is over, the next interstitial isn't going to be
    // skipped, and the offer is available on the meta.
    return IsPlacementAvailableToShow() && !skipping && IsNoAdsOfferAvailableOnMeta();
}

bool NoAdsOfferManager::IsFirstShowWithEcpm() const {
    const auto offer = GetCurrentNoAdsInfo();
    using QF::Utils::IsApproximatelyZero;
    // Bounds that are both about zero count as no eCPM range. A pack with 0 and 2.5 qualifies, one
    // with 0 and 0 doesn't, and once a showing date exists the answer is false for either.
    return offer && !(IsApproximatelyZero(offer->MinEcpm) && IsApproximatelyZero(offer->MaxEcpm)) &&
           LastShownDate() == DateTime::min();
}

}  // namespace Dozered::Manager
