#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "core/controller/BaseState.h"
#include "shop/yookassa/TransactionData.h"

namespace Dozered::Core::Controller::State {

using PurchaseDateTime = std::chrono::system_clock::time_point;

// A real-money purchase asked of the store and not answered yet.
class PendingPurchaseInfo {
public:
    PendingPurchaseInfo() = default;
    PendingPurchaseInfo(std::string fullProductId, std::string purchaseName, PurchaseDateTime triggerDate)
        : FullProductId(std::move(fullProductId)), PurchaseName(std::move(purchaseName)), TriggerDate(triggerDate) {}

    std::string FullProductId;
    std::string PurchaseName;
    PurchaseDateTime TriggerDate = PurchaseDateTime::min();
};

// A store transaction that was paid but could not be granted (no pending entry,
// no definition, no reward pack): kept so that it can be compensated, and left
// unfinished at the store so that the store delivers it again.
class UnmatchedPurchaseInfo {
public:
    std::string FullProductId;
    std::string TransactionId;
    PurchaseDateTime Timestamp = PurchaseDateTime::min();
};

// One payment of the history.
class PaymentInfo {
public:
    PaymentInfo() = default;
    PaymentInfo(std::string productId, std::string purchaseName, float price, int32_t adPrice, int32_t hardPrice,
                PurchaseDateTime timestamp)
        : ProductId(std::move(productId)), PurchaseName(std::move(purchaseName)), Price(price), AdPrice(adPrice),
          HardPrice(hardPrice), Timestamp(timestamp) {}

    std::string ProductId;  // the short product id of the definition
    std::string PurchaseName;
    float Price = 0;  // US dollars
    int32_t AdPrice = 0;
    int32_t HardPrice = 0;
    PurchaseDateTime Timestamp = PurchaseDateTime::min();
};

enum class PurchaseCategory : int32_t { Iap = 0, Ad = 1, Hard = 2, Free = 3 };

// What a category's payments add up to; built from the history, never saved.
struct PurchasesAggregatedInfo {
    float Max = 0;
    float Sum = 0;
    std::map<std::string, int32_t> BuyCount;
};

class PlayerPurchaseInfo;

// Where a category's payments are kept and what one of them cost.
struct PurchaseCategoryInfoSource {
    std::vector<PaymentInfo> PlayerPurchaseInfo::*HistoryGetter = nullptr;
    float (*PriceGetter)(const PaymentInfo&) = nullptr;
};

// The player's purchase history with its per-category aggregates.
class PlayerPurchaseInfo {
public:
    PlayerPurchaseInfo();

    std::vector<PaymentInfo> Purchases;
    std::vector<PaymentInfo> AdOfferPurchases;
    std::vector<PaymentInfo> HardOfferPurchases;
    std::vector<PaymentInfo> FreeOfferPurchases;

    void AddPurchase(const std::string& purchaseName, const std::string& productId, float priceTier,
                     PurchaseDateTime purchaseTime);
    void AddAdOfferPurchase(const std::string& purchaseName, const std::string& productId, int32_t adPriceTier,
                            PurchaseDateTime purchaseTime);
    void AddHardOfferPurchase(const std::string& purchaseName, const std::string& productId, int32_t hardPriceTier,
                              PurchaseDateTime purchaseTime);
    void AddFreeOfferPurchase(const std::string& purchaseName, const std::string& productId,
                              PurchaseDateTime purchaseTime);

    const PurchasesAggregatedInfo& GetAggregatedInfo(PurchaseCategory category) const;
    float MaxIapPrice() const { return GetAggregatedInfo(PurchaseCategory::Iap).Max; }
    float TotalMoneySpent() const { return GetAggregatedInfo(PurchaseCategory::Iap).Sum; }
    bool IsPayer() const { return !Purchases.empty(); }
    const PaymentInfo* LastPurchase() const { return Purchases.empty() ? nullptr : &Purchases.back(); }

    // The aggregates built so far; not saved, empty after construction and after every load.
    const std::map<PurchaseCategory, PurchasesAggregatedInfo>& AggregatedInfos() const { return _aggregatedInfos; }
    // Forgets the aggregates (after the lists were replaced by a load).
    void ClearAggregates() { _aggregatedInfos.clear(); }

private:
    const PurchaseCategoryInfoSource* InfoSource(PurchaseCategory category) const;
    void Add(PurchaseCategory category, PaymentInfo payment);
    void AddToAggregate(PurchaseCategory category, const PaymentInfo& payment, PurchasesAggregatedInfo& info) const;

    std::map<PurchaseCategory, PurchaseCategoryInfoSource> _categoryInfoSources;
    mutable std::map<PurchaseCategory, PurchasesAggregatedInfo> _aggregatedInfos;
};

// One running sale of the offers engine.
class SaleState {
public:
    SaleState() = default;
    SaleState(std::string name, PurchaseDateTime startDate) : Name(std::move(name)), StartDate(startDate) {}

    // Forgets the last automatic opening: each session may open the window by itself again.
    void ResetSessionState() { SaleAutoOpenDate = PurchaseDateTime::min(); }

    std::string Name;
    PurchaseDateTime StartDate = PurchaseDateTime::min();
    // The minimum date until a show trigger made the sale visible.
    PurchaseDateTime SaleShownDate = PurchaseDateTime::min();
    int32_t AdsWatched = 0;
    PurchaseDateTime SaleAutoOpenDate = PurchaseDateTime::min();
};

// Key "purchases": the purchase history, the pending store purchases and the
// offers engine's records.
class PurchasesControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.PurchasesControllerState";
    // Transaction ids of granted store purchases kept to recognise a second delivery.
    static constexpr size_t MaxGrantedTransactionIds = 100;
    // More running sales than any configuration allows make the record unreadable.
    static constexpr size_t MaxActiveSales = 256;

    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 2; }
    std::string_view TypeFullName() const override { return FullName; }

    PlayerPurchaseInfo PlayerInfo;
    PurchaseDateTime DoublePurchasePeriodStart = PurchaseDateTime::min();
    std::vector<PendingPurchaseInfo> PendingPurchases;
    // The payment service's payments still to be asked about, by purchase name.
    std::map<std::string, QF::YooMoneyPurchaseWrapper::TransactionData> YooMoneyPendingTransactions;
    int32_t LevelsPassedSinceLastPurchase = 0;
    // The running sales, oldest first.
    std::vector<SaleState> ActiveSales;
    std::set<std::string> ShownSales;
    std::set<std::string> PendingFreePurchases;
    std::map<std::string, PurchaseDateTime> SaleEndTime;
    std::map<std::string, int32_t> SaleEndLevel;
    std::vector<UnmatchedPurchaseInfo> UnmatchedPurchases;
    std::vector<std::string> GrantedTransactionIds;
};

void to_json(nlohmann::ordered_json& json, const PurchasesControllerState& state);
void from_json(const nlohmann::ordered_json& json, PurchasesControllerState& state);

}  // namespace Dozered::Core::Controller::State
