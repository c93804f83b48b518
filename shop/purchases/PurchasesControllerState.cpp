/*
 * Keeps the player's payment histories with totals for each category, and converts the whole
 * purchases state to and from its JSON record. The Add methods append to a history and update its
 * cached total, which GetAggregatedInfo builds on first use. Only the histories are saved, so
 * from_json clears the totals and they are counted again from the lists. Reading fills missing
 * members with defaults but throws on members of the wrong JSON type, and the keys used in to_json
 * and from_json have to stay in step.
 */
#include "shop/purchases/PurchasesControllerState.h"

#include <algorithm>
#include <utility>

#include "core/controller/StateJson.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/logging/Log.h"
#include "engine/io/InputLimits.h"

namespace Dozered::Core::Controller::State {
namespace {

using StateDocument = nlohmann::ordered_json;
using QF::Utils::Logger::Log;
using QF::Utils::Serializers::JsonSerializationException;
namespace J = StateJson;

constexpr int StateTag = 106;

// Separates a missing member from a wrong one: a missing one gives null, which callers treat as
// empty, while one of another type throws with its content in the message. The type test is passed
// as a pointer to a member function such as is_array, so one function serves arrays and objects.
const StateDocument* Member(const StateDocument& json, std::string_view name, bool (StateDocument::*is)() const noexcept, const char* what) {
    const StateDocument* value = J::Find(json, name);
    if (value && !((*value).*is)())
        throw JsonSerializationException("\"" + std::string(name) + "\" must be " + what + ", not " + value->dump());
    return value;
}

// A missing list reads as an empty one. A single element that isn't an object throws and rejects
// the whole list, so the read callbacks can look up members without checking the element first.
template <class T, class Read>
std::vector<T> ReadList(const StateDocument& json, std::string_view name, Read read) {
    std::vector<T> list;
    if (const StateDocument* items = Member(json, name, &StateDocument::is_array, "an array"))
        for (const StateDocument& item : *items) {
            if (!item.is_object())
                throw JsonSerializationException("\"" + std::string(name) + "\" holds a non-object " + item.dump());
            list.push_back(read(item));
        }
    return list;
}

StateDocument WritePayment(const PaymentInfo& p) {
    StateDocument json = StateDocument::object();
    json["ProductId"] = p.ProductId;
    json["PurchaseName"] = p.PurchaseName;
    json["Price"] = J::Float(p.Price);
    json["AdPrice"] = p.AdPrice;
    json["HardPrice"] = p.HardPrice;
    json["Timestamp"] = J::Date(p.Timestamp);
    return json;
}

// Each missing member gets a default, so a record saved without one of these keys still loads:
// empty text, zero prices and the earliest date. The keys have to match those in WritePayment, or
// a value would silently fall back to its default.
PaymentInfo ReadPayment(const StateDocument& json) {
    PaymentInfo p;
    p.ProductId = J::ReadText(json, "ProductId").value_or("");
    p.PurchaseName = J::ReadText(json, "PurchaseName").value_or("");
    p.Price = J::ReadFloat(json, "Price").value_or(0.0f);
    p.AdPrice = J::ReadInt(json, "AdPrice").value_or(0);
    p.HardPrice = J::ReadInt(json, "HardPrice").value_or(0);
    p.Timestamp = J::ReadDate(json, "Timestamp").value_or(PurchaseDateTime::min());
    return p;
}

// Starts from an explicit array, because a default-constructed document is null and an empty
// history would then be saved as null instead of [].
StateDocument WritePayments(const std::vector<PaymentInfo>& list) {
    StateDocument json = StateDocument::array();
    for (const PaymentInfo& p : list) json.push_back(WritePayment(p));
    return json;
}

}  // namespace

// --- history ---------------------------------------------------------------

PlayerPurchaseInfo::PlayerPurchaseInfo()
    : _categoryInfoSources{
          {PurchaseCategory::Iap, {&PlayerPurchaseInfo::Purchases, [](const PaymentInfo& p) { return p.Price; }}},
          {PurchaseCategory::Ad,
           {&PlayerPurchaseInfo::AdOfferPurchases, [](const PaymentInfo& p) { return static_cast<float>(p.AdPrice); }}},
          {PurchaseCategory::Hard, {&PlayerPurchaseInfo::HardOfferPurchases,
                                    [](const PaymentInfo& p) { return static_cast<float>(p.HardPrice); }}},
          {PurchaseCategory::Free, {&PlayerPurchaseInfo::FreeOfferPurchases, [](const PaymentInfo&) { return 0.0f; }}},
      } {}

// Returns a pointer into the map built by the constructor, or null for a category without a usable
// history. Callers have to test it before they follow HistoryGetter.
const PurchaseCategoryInfoSource* PlayerPurchaseInfo::InfoSource(PurchaseCategory category) const {
    const auto it = _categoryInfoSources.find(category);
    return it == _categoryInfoSources.end() || !it->second.HistoryGetter ? nullptr : &it->second;
}

// Adds one payment to a total without walking the history. The price getter picks the field for
// the category: Price for Iap, AdPrice for Ad, HardPrice for Hard and 0 for Free. With Max 5 and
// Sum 7, a payment of 3 leaves Max at 5, makes Sum 10 and raises the count of its purchase name by
// one.
void PlayerPurchaseInfo::AddToAggregate(PurchaseCategory category, const PaymentInfo& payment,
                                        PurchasesAggregatedInfo& info) const {
    const PurchaseCategoryInfoSource* source = InfoSource(category);
    if (!source || !source->PriceGetter) {
        Log::TraceErrorFormat(StateTag,
                              "GetAggregatedInfo: no helper / price getter for category {0}. current purchase "
                              "cannot be added to aggregated info",
                              static_cast<int32_t>(category));
        return;
    }
    const float price = source->PriceGetter(payment);
    info.Max = std::max(info.Max, price);
    info.Sum = info.Sum + price;
    ++info.BuyCount[payment.PurchaseName];
}

// Builds the total on the first request and answers later ones from the cache, even though the
// method is const. The reference points into that cache, so it mustn't be kept across
// ClearAggregates.
const PurchasesAggregatedInfo& PlayerPurchaseInfo::GetAggregatedInfo(PurchaseCategory category) const {
    if (auto it = _aggregatedInfos.find(category); it != _aggregatedInfos.end()) return it->second;
    // The entry is created before the category is checked, so an unknown category keeps an empty
    // total, and the error below is logged on the first request only.
    PurchasesAggregatedInfo& info = _aggregatedInfos[category];
    const PurchaseCategoryInfoSource* source = InfoSource(category);
    if (!source) {
        Log::TraceErrorFormat(StateTag, "GetAggregatedInfo: no helper for category {0}. Creating empty aggregated info",
                              static_cast<int32_t>(category));
        return info;
    }
    // HistoryGetter is a pointer to a member, not to a list, so it is applied to this object and
    // reads this object's own history.
    for (const PaymentInfo& payment : this->*(source->HistoryGetter)) AddToAggregate(category, payment, info);
    return info;
}

// The shared path of the four public Add methods. A category without a history is dropped
// silently. Afterwards the category has a total, whether it was updated or built just now.
void PlayerPurchaseInfo::Add(PurchaseCategory category, PaymentInfo payment) {
    const PurchaseCategoryInfoSource* source = InfoSource(category);
    if (!source) return;
    std::vector<PaymentInfo>& history = this->*(source->HistoryGetter);
    // The payment is moved into the list, so the code below reads it back from history.back()
    // instead of the emptied parameter. The order matters too: a total built before the append
    // would lack this payment.
    history.push_back(std::move(payment));
    // A built aggregate takes the new payment; an unbuilt one is built from the list, which holds it now.
    if (auto it = _aggregatedInfos.find(category); it != _aggregatedInfos.end())
        AddToAggregate(category, history.back(), it->second);
    else
        GetAggregatedInfo(category);
}

void PlayerPurchaseInfo::AddPurchase(const std::string& purchaseName, const std::string& productId, float priceTier,
                                     PurchaseDateTime purchaseTime) {
    // PaymentInfo takes the product id first, while this method takes the purchase name first.
    // Both are strings, so swapping them would compile and count purchases under the wrong name.
    Add(PurchaseCategory::Iap, PaymentInfo(productId, purchaseName, priceTier, 0, 0, purchaseTime));
}

void PlayerPurchaseInfo::AddAdOfferPurchase(const std::string& purchaseName, const std::string& productId,
                                            int32_t adPriceTier, PurchaseDateTime purchaseTime) {
    // The price goes into the ad slot and the money price stays 0, because the Ad getter reads
    // AdPrice only; in another slot it would add nothing to the total.
    Add(PurchaseCategory::Ad, PaymentInfo(productId, purchaseName, 0, adPriceTier, 0, purchaseTime));
}

void PlayerPurchaseInfo::AddHardOfferPurchase(const std::string& purchaseName, const std::string& productId,
                                              int32_t hardPriceTier, PurchaseDateTime purchaseTime) {
    Add(PurchaseCategory::Hard, PaymentInfo(productId, purchaseName, 0, 0, hardPriceTier, purchaseTime));
}

void PlayerPurchaseInfo::AddFreeOfferPurchase(const std::string& purchaseName, const std::string& productId,
                                              PurchaseDateTime purchaseTime) {
    // All three prices are 0: a free offer counts towards BuyCount but never changes Sum.
    Add(PurchaseCategory::Free, PaymentInfo(productId, purchaseName, 0, 0, 0, purchaseTime));
}

// --- the record in the save document ---------------------------------------

void to_json(StateDocument& json, const PurchasesControllerState& state) {
    // The cast selects the overload for the base part; without it this function would call itself
    // without end. It comes first, so the members below are added to what the base has written.
    to_json(json, static_cast<const BaseState&>(state));
    // Only the four lists are written. The totals can be counted again from them, so saving them
    // could only bring in values that disagree.
    StateDocument info = StateDocument::object();
    info["Purchases"] = WritePayments(state.PlayerInfo.Purchases);
    info["AdOfferPurchases"] = WritePayments(state.PlayerInfo.AdOfferPurchases);
    info["HardOfferPurchases"] = WritePayments(state.PlayerInfo.HardOfferPurchases);
    info["FreeOfferPurchases"] = WritePayments(state.PlayerInfo.FreeOfferPurchases);
    json["PlayerInfo"] = std::move(info);
    json["DoublePurchasePeriodStart"] = J::Date(state.DoublePurchasePeriodStart);
    StateDocument pending = StateDocument::array();
    // Each inner brace pair starts with a string, which makes nlohmann build an object from the
    // list and not an array of arrays.
    for (const PendingPurchaseInfo& p : state.PendingPurchases)
        pending.push_back(
            StateDocument{{"FullProductId", p.FullProductId}, {"PurchaseName", p.PurchaseName}, {"TriggerDate", J::Date(p.TriggerDate)}});
    json["PendingPurchases"] = std::move(pending);
    StateDocument payments = StateDocument::object();
    // Each record is written by its own type's conversion under the name that is its map key, and
    // from_json reads that key back through items().
    for (const auto& [name, record] : state.YooMoneyPendingTransactions) payments[name] = record;
    json["YooMoneyPendingTransactions"] = std::move(payments);
    json["LevelsPassedSinceLastPurchase"] = state.LevelsPassedSinceLastPurchase;
    StateDocument sales = StateDocument::array();
    for (const SaleState& sale : state.ActiveSales)
        sales.push_back(StateDocument{{"Name", sale.Name},
                             {"StartDate", J::Date(sale.StartDate)},
                             {"SaleShownDate", J::Date(sale.SaleShownDate)},
                             {"AdsWatched", sale.AdsWatched},
                             {"SaleAutoOpenDate", J::Date(sale.SaleAutoOpenDate)}});
    json["ActiveSales"] = std::move(sales);
    json["ShownSales"] = state.ShownSales;
    json["PendingFreePurchases"] = state.PendingFreePurchases;
    StateDocument endTimes = StateDocument::object();
    for (const auto& [name, time] : state.SaleEndTime) endTimes[name] = J::Date(time);
    json["SaleEndTime"] = std::move(endTimes);
    StateDocument endLevels = StateDocument::object();
    for (const auto& [name, level] : state.SaleEndLevel) endLevels[name] = level;
    json["SaleEndLevel"] = std::move(endLevels);
    StateDocument unmatched = StateDocument::array();
    for (const UnmatchedPurchaseInfo& u : state.UnmatchedPurchases)
        unmatched.push_back(StateDocument{{"FullProductId", u.FullProductId},
                                 {"TransactionId", u.TransactionId},
                                 {"Timestamp", J::Date(u.Timestamp)}});
    json["UnmatchedPurchases"] = std::move(unmatched);
    json["GrantedTransactionIds"] = state.GrantedTransactionIds;
}

// Throws if a member has the wrong type or a limit is exceeded, and the state is then only partly
// filled.
void from_json(const StateDocument& json, PurchasesControllerState& state) {
    // Starts from a fresh state, because some members below are filled by inserting; without this,
    // entries from before the load would mix with the saved ones.
    state = PurchasesControllerState();
    from_json(json, static_cast<BaseState&>(state));
    if (const StateDocument* info = Member(json, "PlayerInfo", &StateDocument::is_object, "an object")) {
        state.PlayerInfo.Purchases = ReadList<PaymentInfo>(*info, "Purchases", ReadPayment);
        state.PlayerInfo.AdOfferPurchases = ReadList<PaymentInfo>(*info, "AdOfferPurchases", ReadPayment);
        state.PlayerInfo.HardOfferPurchases = ReadList<PaymentInfo>(*info, "HardOfferPurchases", ReadPayment);
        state.PlayerInfo.FreeOfferPurchases = ReadList<PaymentInfo>(*info, "FreeOfferPurchases", ReadPayment);
    }
    // The lists above were assigned directly, past Add, so a cached total wouldn't match them. The
    // next GetAggregatedInfo builds it from the loaded payments.
    state.PlayerInfo.ClearAggregates();
    state.DoublePurchasePeriodStart =
        J::ReadDate(json, "DoublePurchasePeriodStart").value_or(PurchaseDateTime::min());
    state.PendingPurchases = ReadList<PendingPurchaseInfo>(json, "PendingPurchases", [](const StateDocument& item) {
        return PendingPurchaseInfo(J::ReadText(item, "FullProductId").value_or(""),
                                   J::ReadText(item, "PurchaseName").value_or(""),
                                   J::ReadDate(item, "TriggerDate").value_or(PurchaseDateTime::min()));
    });
    state.YooMoneyPendingTransactions.clear();
    if (const StateDocument* yoo = Member(json, "YooMoneyPendingTransactions", &StateDocument::is_object, "an object")) {
        // Checked on the raw object, before any payment is converted, so an oversized record is
        // refused without that work. Exactly MaxStoredPayments entries are still accepted.
        if (yoo->size() > engine::InputLimits::MaxStoredPayments)
            throw JsonSerializationException("\"YooMoneyPendingTransactions\" holds more than " +
                                             std::to_string(engine::InputLimits::MaxStoredPayments) +
                                             " payments");
        for (const auto& [name, record] : yoo->items())
            state.YooMoneyPendingTransactions[name] = record.get<QF::YooMoneyPurchaseWrapper::TransactionData>();
    }
    state.LevelsPassedSinceLastPurchase = J::ReadInt(json, "LevelsPassedSinceLastPurchase").value_or(0);
    // The name and start date go through the constructor and the other fields are set afterwards.
    // A missing date becomes the earliest one and a missing ad count becomes 0.
    state.ActiveSales = ReadList<SaleState>(json, "ActiveSales", [](const StateDocument& item) {
        SaleState sale(J::ReadText(item, "Name").value_or(""),
                       J::ReadDate(item, "StartDate").value_or(PurchaseDateTime::min()));
        sale.SaleShownDate = J::ReadDate(item, "SaleShownDate").value_or(PurchaseDateTime::min());
        sale.AdsWatched = J::ReadInt(item, "AdsWatched").value_or(0);
        sale.SaleAutoOpenDate = J::ReadDate(item, "SaleAutoOpenDate").value_or(PurchaseDateTime::min());
        return sale;
    });
    // Here the limit is tested after the list is read, since ReadList returns it whole. Too many
    // sales reject the state; they aren't cut down to the limit.
    if (state.ActiveSales.size() > PurchasesControllerState::MaxActiveSales)
        throw JsonSerializationException("\"ActiveSales\" holds more than " +
                                         std::to_string(PurchasesControllerState::MaxActiveSales) + " sales");
    for (std::string& name : J::ReadTextList(json, "ShownSales")) state.ShownSales.insert(std::move(name));
    for (std::string& name : J::ReadTextList(json, "PendingFreePurchases"))
        state.PendingFreePurchases.insert(std::move(name));
    // The sale name is the key and the date its value. Unlike the single dates above, an entry
    // here has no fallback: each value goes straight to J::ToDate.
    if (const StateDocument* endTimes = Member(json, "SaleEndTime", &StateDocument::is_object, "an object"))
        for (const auto& [name, time] : endTimes->items()) state.SaleEndTime[name] = J::ToDate("SaleEndTime", time);
    if (const StateDocument* endLevels = Member(json, "SaleEndLevel", &StateDocument::is_object, "an object"))
        for (const auto& [name, level] : endLevels->items()) state.SaleEndLevel[name] = J::Int32("SaleEndLevel", level);
    // An entry without ids is kept with empty strings instead of being skipped, so code that uses
    // this list has to expect them.
    state.UnmatchedPurchases = ReadList<UnmatchedPurchaseInfo>(json, "UnmatchedPurchases", [](const StateDocument& item) {
        UnmatchedPurchaseInfo u;
        u.FullProductId = J::ReadText(item, "FullProductId").value_or("");
        u.TransactionId = J::ReadText(item, "TransactionId").value_or("");
        u.Timestamp = J::ReadDate(item, "Timestamp").value_or(PurchaseDateTime::min());
        return u;
    });
    state.GrantedTransactionIds = J::ReadTextList(json, "GrantedTransactionIds");
}

}  // namespace Dozered::Core::Controller::State
