/*
 * Builds the queue of orders for a level, after shifting their value up or down by a percentage of
 * the level's total alias price. GetOrderModels picks the direction and amount; an increase
 * selects aliases and appends them to short orders, while a decrease takes single aliases out of
 * orders that hold three. Both edit the order list in place, so the queue is built from it only
 * afterwards. The steps leave a readable trace in the shared OrderChanges list, which each
 * adjustment starts afresh.
 */
#include "kitchen/play/orders/OrderModelCreator.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "progress/controller/KitchenController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/play/pool/FoodPools.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::Visitor::Order {

using QF::Utils::Logger::Log;
using Core::State::GameState;

namespace {

std::string Format(const char* what, const std::string& alias, int32_t price, char sign) {
    // The sign is passed apart from the price: "Added", "Soup", 50 and '+' give "Added: Soup
    // (+50)".
    return std::string(what) + ": " + alias + " (" + sign + std::to_string(price) + ")";
}

Core::Controller::KitchenController* Kitchen() {
    return GameState::TryGet<Core::Controller::KitchenController>();
}

}  // namespace

std::vector<std::string>& OrderModelCreator::OrderChanges() {
    static std::vector<std::string> changes;
    return changes;
}

Common::LevelId OrderModelCreator::CurrentLevelId() {
    auto manager = GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    return manager ? manager->CurrentLevelId() : Common::LevelId::Empty;
}

const Core::Config::AliasInfo* OrderModelCreator::AliasInfo(const std::string& aliasName) {
    const Common::LevelId level = CurrentLevelId();
    auto* kitchen = Kitchen();
    const auto* infos = kitchen ? kitchen->GetAliasInfos(level) : nullptr;
    if (!infos) {
        Log::TraceError(DarividIvuDov::Visitor, "OrderModelCreator.AliasInfo: Can't find aliasInfos for level: " + level.ToString());
        return nullptr;
    }
    // The first info with the name wins. The returned pointer refers into the controller's list,
    // so it is good only while that list stays unchanged.
    for (const auto& info : *infos)
        if (info.Name == aliasName) return &info;
    Log::TraceError(DarividIvuDov::Visitor, "OrderModelCreator.AliasInfo: Can't find alias: " + aliasName);
    return nullptr;
}

OrderModel OrderModelCreator::MakeOrder(const std::vector<std::string>& aliases, Pools::IFoodPool& foodPool, bool isSpecial) {
    auto params = GameState::TryGetManager<Manager::LevelParamsManager>(false);
    const QF::Utils::TimeDelta wait = params ? params->Wait() : QF::Utils::TimeDelta::Zero;
    std::vector<OrderItemModel> items;
    items.reserve(aliases.size());
    // One item per alias, in the given order; an alias that is not found still goes to the pool,
    // as null.
    for (const auto& name : aliases) items.emplace_back(foodPool.FoodModels(AliasInfo(name)));
    return OrderModel(wait, items, isSpecial);
}

OrderModel OrderModelCreator::GetSpecialOrder(Pools::IFoodPool& foodPool, bool markAsSpecial,
                                              const std::vector<std::string>& aliases) {
    return MakeOrder(aliases, foodPool, markAsSpecial);
}

std::deque<OrderModel> OrderModelCreator::GetOrderModels(Pools::IFoodPool& foodPool) {
    auto params = GameState::TryGetManager<Manager::LevelParamsManager>(false);
    if (!params) return {};
    Orders* orders = params->MutableOrders();
    const int32_t p = params->OrderSumChangePercentage();
    if (p == 0 || !orders) {
        OrderChanges().clear();
    } else {
        auto* kitchen = Kitchen();
        if (!kitchen) {
            OrderChanges().clear();
        } else {
            const auto balance = kitchen->GetBalanceConfigProvider(CurrentLevelId());
            // With a total of 400 and p = -15 the amount is 400 * 15 / 100 = 60; the sign of p
            // only picks the direction below.
            const float amount = balance.GetAllLevelAliasPrice() * static_cast<float>(std::abs(p)) / 100.0f;
            // Holds balance by reference, so it must not be kept beyond this block.
            const PriceOf priceOf = [&balance](const std::string& alias) { return balance.GetAliasPrice(alias); };
            if (p > 0)
                IncreaseOrderValue(*orders, amount, priceOf);
            else
                DecreaseOrderValue(*orders, amount, priceOf);
        }
    }
    std::deque<OrderModel> queue;
    if (orders)
        for (const auto& order : *orders) queue.push_back(MakeOrder(order.Aliases, foodPool, false));
    return queue;
}

std::vector<OrderModelCreator::AliasPrice> OrderModelCreator::GetAliasPrices(const Orders& orders, const PriceOf& priceOf) {
    std::vector<AliasPrice> prices;
    for (const auto& order : orders)
        for (const auto& alias : order.Aliases)
            if (std::none_of(prices.begin(), prices.end(), [&](const AliasPrice& p) { return p.Alias == alias; }))
                prices.push_back({alias, priceOf(alias)});
    // The callers rely on this order: the last entry is the cheapest, which tells at once whether
    // the amount can pay for anything.
    std::stable_sort(prices.begin(), prices.end(), [](const AliasPrice& a, const AliasPrice& b) { return a.Price > b.Price; });
    return prices;
}

std::vector<std::string> OrderModelCreator::SelectAliasesToAdd(const std::vector<AliasPrice>& aliasPrices, float increaseAmount) {
    std::vector<std::string> result;
    // A free (or negative) dish would be chosen forever: only dishes that cost something are added.
    std::vector<AliasPrice> prices;
    for (const auto& p : aliasPrices)
        if (p.Price > 0) prices.push_back(p);
    float amount = increaseAmount;
    // Each round takes every dish it can still afford once, dearest first. With prices 50, 30, 20
    // and an amount of 120, the first round takes all three and leaves 20; the second skips 50 and
    // 30 and takes 20 again, leaving 0.
    while (!prices.empty() && amount >= static_cast<float>(prices.back().Price)) {
        bool added = false;
        for (const auto& p : prices) {
            if (amount < static_cast<float>(p.Price)) continue;
            result.push_back(p.Alias);
            OrderChanges().push_back(Format("Added", p.Alias, p.Price, '+'));
            amount -= static_cast<float>(p.Price);
            added = true;
        }
        if (!added) break;
    }
    return result;
}

int OrderModelCreator::TryAddAliases(Orders& orders, int start, int end, const std::vector<std::string>& newAliases,
                                     int addItemIndex) {
    const int step = start < end ? 1 : -1;
    for (int index = start; index != end && addItemIndex < static_cast<int>(newAliases.size()); index += step) {
        auto& aliases = orders[static_cast<size_t>(index)].Aliases;
        // An order gets at most one alias per pass and is not filled beyond three; a full order is
        // skipped and the alias waits for the next one.
        if (aliases.size() <= 2) aliases.push_back(newAliases[static_cast<size_t>(addItemIndex++)]);
    }
    return addItemIndex;
}

void OrderModelCreator::AddOrdersToCustomers(Orders& orders, const std::vector<std::string>& newAliases) {
    const int n = static_cast<int>(orders.size());
    const int half = n / 2;
    // The later half is filled first, then the earlier half backwards: with five orders the visits
    // go 2, 3, 4, 1, 0. Aliases still left after that are dropped.
    const int next = TryAddAliases(orders, half, n, newAliases, 0);
    TryAddAliases(orders, half - 1, -1, newAliases, next);
}

void OrderModelCreator::IncreaseOrderValue(Orders& orders, float amount, const PriceOf& priceOf) {
    OrderChanges().clear();
    const auto prices = GetAliasPrices(orders, priceOf);
    if (prices.empty() || amount < static_cast<float>(prices.back().Price)) return;
    AddOrdersToCustomers(orders, SelectAliasesToAdd(prices, amount));
}

void OrderModelCreator::DecreaseOrderValue(Orders& orders, float amount, const PriceOf& priceOf) {
    OrderChanges().clear();
    const auto prices = GetAliasPrices(orders, priceOf);
    if (prices.empty() || amount < static_cast<float>(prices.back().Price)) return;
    RemoveCustomerOrders(orders, prices, priceOf, amount);
}

float OrderModelCreator::RemoveCustomerOrders(Orders& orders, const std::vector<AliasPrice>& aliasPrices,
                                              const PriceOf& priceOf, float remainingAmount) {
    std::unordered_map<std::string, int> removeCount;
    int32_t minPrice = aliasPrices.empty() ? 0 : aliasPrices.front().Price;
    for (const auto& p : aliasPrices) minPrice = std::min(minPrice, p.Price);
    const int n = static_cast<int>(orders.size());
    // The counts are shared by both passes, so aliases already taken from the later half are
    // spared in the earlier one. With five orders the visits go 2, 3, 4, 0, 1.
    float remaining = TryRemoveOrders(orders, n / 2, n, removeCount, priceOf, remainingAmount, minPrice);
    return TryRemoveOrders(orders, 0, n / 2, removeCount, priceOf, remaining, minPrice);
}

float OrderModelCreator::TryRemoveOrders(Orders& orders, int start, int end, std::unordered_map<std::string, int>& removeCount,
                                         const PriceOf& priceOf, float remaining, int32_t minPrice) {
    // The loop reads an order before it tests for the end, so an empty range has to leave here.
    if (start == end) return remaining;
    const int step = start < end ? 1 : -1;
    int index = start;
    while (remaining >= static_cast<float>(minPrice)) {
        auto& aliases = orders[static_cast<size_t>(index)].Aliases;
        // Only orders of exactly three lose an alias, one at most per visit, so removal leaves
        // them with two.
        if (aliases.size() == 3) {
            int minRemovals = removeCount[aliases[0]];
            for (const auto& a : aliases) minRemovals = std::min(minRemovals, removeCount[a]);
            const std::string* chosen = nullptr;
            int32_t chosenPrice = 0;
            for (const auto& a : aliases) {
                const int32_t price = priceOf(a);
                // Only the aliases removed least often so far compete, and of those the dearest
                // that fits wins. With A 50, B 30, C 20 in each order and 100 to remove, the first
                // order loses A, the second B, the third C.
                if (removeCount[a] != minRemovals || static_cast<float>(price) > remaining) continue;
                if (!chosen || price > chosenPrice) {
                    chosen = &a;
                    chosenPrice = price;
                }
            }
            if (chosen) {
                // Copied because chosen points into the vector and erase moves its elements; only
                // the first of equal aliases goes.
                const std::string alias = *chosen;
                aliases.erase(std::find(aliases.begin(), aliases.end(), alias));
                OrderChanges().push_back(Format("Removed", alias, chosenPrice, '-'));
                remaining -= static_cast<float>(chosenPrice);
                ++removeCount[alias];
            }
        }
        index += step;
        if (index == end) return remaining;
    }
    return remaining;
}

}  // namespace Dozered::Kitchen::Visitor::Order
