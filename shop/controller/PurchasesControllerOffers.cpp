// The purchases controller's reports of store purchases, its purchases of
// offers paid otherwise than with real money, and its offers engine forwards.
#include <algorithm>
#include <climits>
#include <cmath>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "config/model/PurchasesConfig.h"
#include "core/controller/TimeController.h"
#include "core/events/ShopEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/rewards/RewardsListExtensions.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SalesBundlesSource.h"
#include "shop/offers/SalesSubController.h"
#include "shop/purchases/PurchasesExceptions.h"
#include "shop/yookassa/YooMoneyIapController.h"

namespace Dozered::Core::Controller {

namespace {
// The listener lives in a function-local static, so it is built on first use, and one listener
// serves the whole process, not one per controller. Returning it by reference lets the setter
// replace the same object that the purchase report calls.
std::function<void(double)>& VerifiedPurchaseListener() {
    static std::function<void(double)> listener;
    return listener;
}
}  // namespace

// Each call replaces the previous listener; passing an empty function removes it.
void PurchasesController::SetVerifiedPurchaseListener(std::function<void(double price)> listener) {
    VerifiedPurchaseListener() = std::move(listener);
}

bool PurchasesController::HasVerifiedPurchaseListener() { return static_cast<bool>(VerifiedPurchaseListener()); }
namespace {

using QF::Utils::Logger::Log;

// How many times each loose revenue event goes out for a price.
struct LooseRevenueCounts {
    int32_t Dollars = 0;
    int32_t HalfDollars = 0;
    int32_t Dimes = 0;
};

LooseRevenueCounts CountLooseRevenue(float price) {
    const float scaled = std::floor(price * 100.0f);
    // Out of range (an infinite price) reads as the smallest integer, which sends nothing.
    int32_t cents = std::isfinite(scaled) && scaled < static_cast<float>(INT32_MAX) &&
                            scaled > static_cast<float>(INT32_MIN)
                        ? static_cast<int32_t>(scaled)
                        : INT32_MIN;
    // Rounds up to the next ten cents. This also absorbs float error: 4.99 may floor to 498 or
    // 499, and both become 500. Positive amounts under ten cents become 10, while zero and
    // negative amounts stay as they are and send nothing.
    if (cents > 0 && cents % 10 != 0) cents += 10 - cents % 10;
    LooseRevenueCounts counts;
    // No lower bound is needed, since 100 cents or more gives at least 1. The cap of 10 holds from
    // 10.00 upwards.
    if (cents >= 100) counts.Dollars = std::min(cents / 100, 10);
    if (cents >= 50) counts.HalfDollars = std::clamp(cents / 50, 1, 10);
    if (cents >= 10) counts.Dimes = std::clamp(cents / 10, 1, 10);
    return counts;
}

}  // namespace

// --- reports -------------------------------------------------------------------

void PurchasesController::LogLooseRevenue(float price) {
    // The events carry no amount, so their number is the signal. A price of 0.99 rounds to 100
    // cents and sends 1 + 2 + 10 = 13 events; the caps limit a single price to 30.
    const LooseRevenueCounts counts = CountLooseRevenue(price);
    auto& attribution = ::Dozered::Analytics::AppsflyerWrapper::Instance();
    for (int32_t i = 0; i < counts.Dollars; ++i) attribution.LogEvent("revenue_1dollar");
    for (int32_t i = 0; i < counts.HalfDollars; ++i) attribution.LogEvent("revenue_50cents");
    for (int32_t i = 0; i < counts.Dimes; ++i) attribution.LogEvent("revenue_10cents");
}

void PurchasesController::LogPurchaseToAnalytics(const QF::StorePurchaseWrapper::TransactionData* transaction,
                                                 const PurchaseInfo& definition, const UpdatedPurchaseState&) {
    // Without a transaction nothing at all is reported, not even the loose revenue or the
    // refreshed payer properties further down.
    if (!transaction) return;
    ::Dozered::Analytics::AnalyticsProperties properties{{"purchase_name", definition.Name},
                                              {"group_id ", definition.GroupId},
                                              {"reward_name", definition.RewardName}};
    const bool verified = transaction->IsVerified;
    auto& analytics = ::Dozered::Analytics::GameAnalytics::Instance();
    // Sent for verified and unverified transactions alike, with the flag passed along. The price
    // is the definition's configured one, as it is in the attribution events and the listener call
    // below.
    analytics.LogRevenue(transaction->ProductId, 1, definition.IapPrice, transaction->Receipt, transaction->Signature,
                         {}, properties, verified);
    if (verified) {
        using Attribution = ::Dozered::Analytics::AppsflyerWrapper;
        const bool yooMoney = IsYooMoneyActive();
        const float price = definition.IapPrice;
        Attribution::Properties parameters{{"inapp_source", yooMoney ? "yookassa" : "in-game"}};
        if (yooMoney) {
            // The custom purchase calls take no transaction id of their own, so it travels as a
            // parameter. The in-game branch passes the id, receipt and signature as arguments
            // instead.
            parameters["order_id"] = transaction->TransactionId;
            Attribution::LogCustomPurchase(transaction->PurchaseName, "USD", price, "af_purchase", "af_revenue", 1, true,
                                           parameters);
            // The same purchase goes out a second time under its own event name. Its price is
            // under af_price and not af_revenue, the parameter AppsFlyer counts as revenue, so the
            // amount is not added twice.
            Attribution::LogCustomPurchase(transaction->PurchaseName, "USD", price, "af_purchase_yoomoney", "af_price", 1,
                                           true, parameters);
        } else {
            Attribution::LogPurchase(transaction->PurchaseName, "USD", price, transaction->TransactionId,
                                     transaction->Receipt, transaction->Signature, parameters);
        }
        // The check is required: calling an empty std::function throws std::bad_function_call.
        // Unverified transactions never get here.
        if (VerifiedPurchaseListener()) VerifiedPurchaseListener()(price);
    }
    // From here on the steps run for unverified transactions too.
    LogLooseRevenue(definition.IapPrice);
    UpdateAnalyticsProps();
    // Only offers are reported as completed here. Those paid with ads, coins or nothing send the
    // same event from ProcessNonIapSalePurchase with their own payment way.
    if (Sales::SalesSubController::IsSaleTypePurchase(definition))
        analytics.LogEvent(::Dozered::Analytics::OfferCompletedEvent(definition.Name, definition.GroupId, "iap"));
}

// --- offers paid with ads, coins or for free ------------------------------------

bool PurchasesController::TryProcessAdSalePurchase(const std::string& purchaseName) {
    // The local shared pointer keeps the definition alive through the whole purchase, although
    // ProcessNonIapSalePurchase rebuilds the table of active definitions while still using it.
    const auto definition = GetPurchaseInfo(purchaseName);
    if (!definition) {
        Log::TraceException(PurchaseProcessFailedException(
                                "PurchasesController.TryProcessAdSalePurchase: info not found for purchase " + purchaseName),
                            true);
        return false;
    }
    if (!definition->IsAdOffer()) {
        Log::TraceException(PurchaseProcessFailedException("PurchasesController.TryProcessAdSalePurchase: purchase " +
                                                           purchaseName + " is not an ad offer"),
                            true);
        return false;
    }
    // AdPrice is the number of watched ads required: with 3, two watches are refused and the third
    // passes. Without an offers engine the count is -1, so even a price of 0 is refused.
    if (GetSaleAdWatchCount(purchaseName) < definition->AdPrice) return false;
    // Recorded before the shared ending runs, because that ending saves the state and rebuilds the
    // active purchases.
    _state->PlayerInfo.AddAdOfferPurchase(definition->Name, definition->ProductId, definition->AdPrice, Now());
    const int32_t multiplier = definition->MultAdOption;
    // Multipliers below 2 are reported as plain "ad", and 3 as "ad_3". The threshold must match
    // the one ProcessNonIapSalePurchase uses when it multiplies the rewards.
    ProcessNonIapSalePurchase(*definition, "ad_offer", multiplier < 2 ? "ad" : "ad_" + std::to_string(multiplier), true);
    return true;
}

bool PurchasesController::TryProcessHardSalePurchase(const std::string& purchaseName, const std::string& source) {
    const auto definition = GetPurchaseInfo(purchaseName);
    if (!definition) return false;
    const auto currency = Core::State::GameState::TryGetManager<::Dozered::Manager::CurrencyManager>();
    if (!currency) {
        Log::TraceError(QF::Utils::Logger::LogTag::IAP,
                        "PurchasesController.TryProcessHardSalePurchase: no currency manager in this scene");
        return false;
    }
    int32_t missing = 0;
    // The charge comes before any record, so a refused payment leaves the history, the offer and
    // the rewards untouched. HardPrice is taken from the Soft currency; the value left in missing
    // is not used here.
    if (!currency->TrySpendCurrency(::Dozered::Manager::CurrencyManager::CurrencyType::Soft, definition->HardPrice, missing, source))
        return false;
    _state->PlayerInfo.AddHardOfferPurchase(definition->Name, definition->ProductId, definition->HardPrice, Now());
    ProcessNonIapSalePurchase(*definition, "hard_offer", "hard", false);
    return true;
}

bool PurchasesController::TryProcessFreeSalePurchase(const std::string& purchaseName) {
    const auto definition = GetPurchaseInfo(purchaseName);
    if (!definition) return false;
    _state->PlayerInfo.AddFreeOfferPurchase(definition->Name, definition->ProductId, Now());
    ProcessNonIapSalePurchase(*definition, "free_offer", "free", false);
    // Settles the debt if this offer was owed. Erasing a name that is not in the set does nothing,
    // so a free offer taken directly can use the same path.
    RemoveFromPendingFreePurchases(purchaseName);
    return true;
}

// The caller must already have taken the payment and added it to the history. This method then
// updates the offers, saves, reports the completed offer and queues the rewards last.
void PurchasesController::ProcessNonIapSalePurchase(const PurchaseInfo& definition, const std::string& rewardSource,
                                                    const std::string& paymentWay, bool allowMultiplier) {
    if (_sales) _sales->OnPurchasedSale(definition.Name);
    {
        // The braces matter: they end the group save before SaveAndUpload is called.
        auto group = Owner().BeginGroupSave();
        UpdatePurchases();
    }
    Owner().SaveAndUpload(true);
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
        ::Dozered::Analytics::OfferCompletedEvent(definition.Name, definition.GroupId, paymentWay));
    const auto pack = GetRewardPackForPurchase(&definition);
    if (!pack) {
        // The payment is in the history already; there is nothing to hand out.
        Log::TraceError(QF::Utils::Logger::LogTag::IAP, "PurchasesController.ProcessNonIapSalePurchase: purchase " +
                                                            definition.Name + " has no reward pack " +
                                                            definition.RewardName);
        return;
    }
    // Only the ad path allows the multiplier. With MultAdOption 3 an ad offer queues its pack
    // multiplied by 3, while a coin or free offer with the same setting queues the plain pack.
    const int32_t multiplier = definition.MultAdOption;
    const auto rewards = allowMultiplier && multiplier > 1
                             ? Rewards::RewardsListExtensions::MultiplyRewards(pack->Rewards, multiplier)
                             : pack->Rewards;
    Owner().Require<RewardsController>().AddPendingRewards(rewards, rewardSource, Rewards::RewardsTrack::AllPurchases);
}

void PurchasesController::SavePendingFreePurchase(const std::string& purchaseName) {
    // The names form a set, so saving the same offer twice still owes it once.
    _state->PendingFreePurchases.insert(purchaseName);
    Owner().Save(true);
}

void PurchasesController::RemoveFromPendingFreePurchases(const std::string& purchaseName) {
    _state->PendingFreePurchases.erase(purchaseName);
    Owner().Save(true);
}

void PurchasesController::ProcessPendingFreePurchases() {
    if (_state->PendingFreePurchases.empty()) return;
    auto group = Owner().BeginGroupSave();
    // The loop needs a copy, because each successful purchase erases its name from the live set,
    // which would invalidate the iterator and the name reference in use.
    const std::set<std::string> owed = _state->PendingFreePurchases;
    for (const std::string& name : owed) TryProcessFreeSalePurchase(name);
    // An owed offer that is no longer configured goes with the rest.
    _state->PendingFreePurchases.clear();
}

void PurchasesController::AddFakePurchase(const std::string& productId, const std::string& productName, float price) {
    // The history entry comes first so that the rebuilt purchases and the payer properties can
    // take it into account. No reward is queued anywhere in this method.
    _state->PlayerInfo.AddPurchase(productName, productId, price, Now());
    UpdatePurchases();
    UpdateAnalyticsProps();
    if (_sales) {
        _sales->UpdateSales();
        _sales->ResetLevelsSinceLastPurchase();
    }
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
        "Revenue (Fake)", ::Dozered::Analytics::AnalyticsProperties{{"productId", productId},
                                                         {"quantity", int64_t{1}},
                                                         {"price", price},
                                                         {"receipt", std::string()},
                                                         {"signature", std::string()},
                                                         {"revenueType", std::monostate{}},
                                                         {"isVerified", false}});
    // The product is null here although success is true, so listeners must not rely on having a
    // definition.
    QF::Events::EventManager::Fire(Events::PurchaseStateUpdated{nullptr, true, PurchaseFailReason::Unknown});
}

// --- the offers engine ------------------------------------------------------------

std::vector<std::string> PurchasesController::VisibleRegularSales() const {
    return _sales ? _sales->GetVisibleSales() : std::vector<std::string>();
}

std::shared_ptr<::Dozered::Manager::IBundlesSource> PurchasesController::SalesBundlesSource() const {
    // The cast yields null when the art is of another kind, which is how art without bundles ends
    // up with no source.
    auto art = _sales ? std::dynamic_pointer_cast<Sales::CdnSaleArt>(_sales->Art()) : nullptr;
    if (!art) return nullptr;
    // The game state's engine of the moment, never this controller: a load may outlive it.
    return std::make_shared<Sales::SalesBundlesSource>(std::move(art), []() -> const Sales::SalesSubController* {
        // Looked up afresh on each call, so a replaced engine is picked up. The result is null
        // while there is no game state, purchases controller or engine.
        auto* state = Core::State::GameState::Instance();
        auto* purchases = state ? state->Get<PurchasesController>() : nullptr;
        return purchases ? purchases->SalesSubController() : nullptr;
    });
}

std::shared_ptr<Sales::SaleItemsAsset> PurchasesController::GetSaleResources(const std::string& saleName) const {
    return _sales ? _sales->GetSaleResources(saleName) : nullptr;
}

std::vector<std::string> PurchasesController::GetAvailableToAutoOpenSales(
    const std::vector<Config::SaleShowTrigger>& triggers) {
    return _sales ? _sales->GetAllSalesAvailableToAutoOpen(triggers) : std::vector<std::string>();
}

void PurchasesController::TryShowNewRegularSales(Config::SaleShowTrigger trigger) {
    if (_sales) _sales->TryMakePendingSalesVisible(trigger);
}

int32_t PurchasesController::GetRemainingSalePurchasesCounter(const PurchaseInfo& info) const {
    // With BuyCount 3 and one purchase counted, 2 remain. Without an engine nothing counts as
    // bought and the full BuyCount is returned.
    return info.BuyCount - (_sales ? _sales->GetSalePurchaseCountInAllCategories(info) : 0);
}

void PurchasesController::TryIncreasedSaleAdWatchedCounter(const std::string& saleName) {
    if (!_sales) return;
    // This is the counter that TryProcessAdSalePurchase compares with the ad price, so it has to
    // be raised before that purchase is tried.
    _sales->TryIncreaseSaleAdWatchCounter(saleName);
    Owner().Save(true);
}

void PurchasesController::AddOneTimeOfferToShownState(const PurchaseInfo& info) {
    if (!_sales) return;
    _sales->AddOneTimeOfferToShownState(info);
    Owner().SaveAndUpload(true);
}

int32_t PurchasesController::GetSaleAdWatchCount(const std::string& saleName) const {
    // -1 means there is no engine, which keeps it distinct from an offer with 0 ads watched.
    return _sales ? _sales->GetSaleAdWatchCounter(saleName) : -1;
}

bool PurchasesController::IsFiniteSale(const std::string& saleName) const {
    return _sales && _sales->IsFinite(saleName);
}

bool PurchasesController::IsOneTimeOffer(const std::string& saleName) const {
    return _sales && _sales->IsOneTimeOffer(saleName);
}

QF::Utils::TimeSpan PurchasesController::GetLeftSaleTime(const std::string& saleName) const {
    // Without an engine the time left is zero, the same answer as for an offer that has just run
    // out.
    return _sales ? _sales->GetLeftSaleTime(saleName) : QF::Utils::TimeSpan::zero();
}

std::shared_ptr<PurchasesController::PurchaseInfo> PurchasesController::GetSaleInfo(const std::string& saleName) const {
    return _sales ? _sales->GetSaleInfo(saleName) : nullptr;
}

void PurchasesController::TryForceUpdateSale() {
    if (_sales) _sales->UpdateSales();
}

}  // namespace Dozered::Core::Controller
