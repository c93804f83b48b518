#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/model/KitchenConfig.h"
#include "config/model/LevelInfo.h"
#include "kitchen/play/orders/OrderModel.h"
#include "values/LevelId.h"

namespace Dozered::Kitchen::Pools {
class IFoodPool;
}

namespace Dozered::Kitchen::Visitor::Order {

// Turns the level's orders into the queue the visitor spawner seats, after
// raising or lowering their total value by the win-streak percentage of the
// level; also builds single orders from given aliases. No randomness.
class OrderModelCreator {
public:
    struct AliasPrice {
        std::string Alias;
        int32_t Price = 0;
    };
    using Orders = std::vector<Core::Config::LevelOrderInfo>;
    using PriceOf = std::function<int32_t(const std::string& alias)>;

    // The changes of the last adjustment, one line each, for the cheat menu.
    static std::vector<std::string>& OrderChanges();

    // The kitchen level manager's current level, or the empty id.
    static Common::LevelId CurrentLevelId();

    // Empty without level parameters.
    static std::deque<OrderModel> GetOrderModels(Pools::IFoodPool& foodPool);
    static OrderModel GetSpecialOrder(Pools::IFoodPool& foodPool, const std::vector<std::string>& aliases) {
        return GetSpecialOrder(foodPool, true, aliases);
    }
    static OrderModel GetSpecialOrder(Pools::IFoodPool& foodPool, bool markAsSpecial, const std::vector<std::string>& aliases);

    // The value adjustment, on the level's order lists and the given prices.
    // Distinct aliases in order of first appearance, most expensive first (stable).
    static std::vector<AliasPrice> GetAliasPrices(const Orders& orders, const PriceOf& priceOf);
    static std::vector<std::string> SelectAliasesToAdd(const std::vector<AliasPrice>& aliasPrices, float increaseAmount);
    static void AddOrdersToCustomers(Orders& orders, const std::vector<std::string>& newAliases);
    static void IncreaseOrderValue(Orders& orders, float amount, const PriceOf& priceOf);
    static void DecreaseOrderValue(Orders& orders, float amount, const PriceOf& priceOf);
    // Returns what is left of the amount.
    static float RemoveCustomerOrders(Orders& orders, const std::vector<AliasPrice>& aliasPrices, const PriceOf& priceOf,
                                      float remainingAmount);

private:
    static const Core::Config::AliasInfo* AliasInfo(const std::string& aliasName);
    static OrderModel MakeOrder(const std::vector<std::string>& aliases, Pools::IFoodPool& foodPool, bool isSpecial);
    static int TryAddAliases(Orders& orders, int start, int end, const std::vector<std::string>& newAliases, int addItemIndex);
    static float TryRemoveOrders(Orders& orders, int start, int end, std::unordered_map<std::string, int>& removeCount,
                                 const PriceOf& priceOf, float remainingAmount, int32_t minPrice);
};

}  // namespace Dozered::Kitchen::Visitor::Order
