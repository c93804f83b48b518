/*
 * Checks the order model's shared lists and the creator's arithmetic for making a level's orders
 * dearer or cheaper. Raising the value goes in steps: list the distinct prices, pick dishes that
 * fit the amount, then hand them out among the customers; lowering it removes dishes from the
 * orders directly. Both report what they did in the static OrderChanges list, which outlives a
 * single call and so carries over between tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kitchen/play/orders/OrderModel.h"
#include "kitchen/play/orders/OrderModelCreator.h"
#include "tests/kitchen/play/KitchenFixture.h"

namespace {

using Dozered::Core::Config::LevelOrderInfo;
using Dozered::Kitchen::Visitor::Order::OrderItemModel;
using Dozered::Kitchen::Visitor::Order::OrderModel;
using Creator = Dozered::Kitchen::Visitor::Order::OrderModelCreator;
using kitchentest::Foods;

// Fills in the aliases alone; the other fields of each order keep their defaults.
Creator::Orders MakeOrders(const std::vector<std::vector<std::string>>& lists) {
    Creator::Orders orders;
    for (const auto& list : lists) {
        LevelOrderInfo order;
        order.Aliases = list;
        orders.push_back(order);
    }
    return orders;
}

std::vector<std::vector<std::string>> Lists(const Creator::Orders& orders) {
    std::vector<std::vector<std::string>> lists;
    for (const auto& order : orders) lists.push_back(order.Aliases);
    return lists;
}

// The returned function owns a copy of the map, so it can outlive the argument. An alias without a
// price throws, which fails the test instead of counting as 0.
Creator::PriceOf Prices(std::map<std::string, int32_t> prices) {
    return [prices](const std::string& alias) { return prices.at(alias); };
}

// Copying an order or a dish copies a handle to the same list, so a change through one shows in
// the others. One cleared dish is enough for IsEmpty, even though the Bun dish is still there.
TEST(OrderModelTest, CopiesShareTheirListsAndAnEmptyDishEmptiesTheOrder) {
    OrderModel order(QF::Utils::TimeDelta::FromSec(10), {OrderItemModel(Foods({"Bun", "PattyReady"}))}, false);
    OrderModel copy = order;
    copy.OrderItems->push_back(OrderItemModel(Dozered::Kitchen::Models::FoodModel("Cola")));
    EXPECT_EQ(order.OrderItems->size(), 2u);
    EXPECT_FALSE(order.IsEmpty());
    EXPECT_EQ(order.ToString(), " Bun PattyReady\n Cola\n");

    OrderItemModel dish = (*order.OrderItems)[1];
    dish.Clear();
    EXPECT_TRUE((*copy.OrderItems)[1].IsEmpty());
    EXPECT_TRUE(order.IsEmpty());

    order.Clear();
    EXPECT_TRUE(copy.OrderItems->empty());
    EXPECT_TRUE(OrderModel().IsEmpty());
}

// Each pass walks the list once and takes every dish that still fits. With 140, the first pass
// takes 50, 30 and 20, leaving 40; the second skips A, takes B and leaves 10, which buys nothing
// more.
TEST(OrderModelTest, AdditionsAreChosenPassByPassFromTheMostExpensive) {
    struct Case {
        std::vector<Creator::AliasPrice> prices;
        float amount;
        std::vector<std::string> chosen;
    };
    const Case cases[] = {
        {{{"A", 50}, {"B", 30}, {"C", 20}}, 100, {"A", "B", "C"}},
        {{{"A", 50}, {"B", 30}, {"C", 20}}, 19, {}},
        {{{"A", 50}, {"B", 30}, {"C", 20}}, 140, {"A", "B", "C", "B"}},
        {{{"A", 30}, {"B", 10}}, 75, {"A", "B", "A"}},
        // A free dish would be picked forever; it is never picked.
        {{{"A", 20}, {"Free", 0}}, 45, {"A", "A"}},
        {{{"Free", 0}}, 10, {}},
        {{}, 100, {}},
    };
    for (const auto& c : cases) {
        // SelectAliasesToAdd appends to the shared list and does not empty it, so each case starts
        // it afresh.
        Creator::OrderChanges().clear();
        EXPECT_EQ(Creator::SelectAliasesToAdd(c.prices, c.amount), c.chosen) << c.amount;
        EXPECT_EQ(Creator::OrderChanges().size(), c.chosen.size());
    }
    Creator::OrderChanges().clear();
    Creator::SelectAliasesToAdd({{"A", 50}, {"B", 30}}, 80);
    EXPECT_EQ(Creator::OrderChanges(), (std::vector<std::string>{"Added: A (+50)", "Added: B (+30)"}));
}

// C and A both cost 10, and C stays ahead because it appears first; its second appearance adds no
// entry.
TEST(OrderModelTest, PricesAreDistinctAliasesMostExpensiveFirstTiesInFirstAppearance) {
    const auto orders = MakeOrders({{"C", "A"}, {"B", "C", "D"}});
    const auto prices = Creator::GetAliasPrices(orders, Prices({{"A", 10}, {"B", 30}, {"C", 10}, {"D", 5}}));
    std::vector<std::string> names;
    for (const auto& p : prices) names.push_back(p.Alias);
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "A", "D"}));
}

// With five orders the handout starts at index 2, runs to the end, then steps back from index 1.
// An order gets at most one addition and never grows past three dishes; whatever finds no place is
// dropped.
TEST(OrderModelTest, AdditionsGoToTheSecondHalfFirstThenBackFromTheMiddle) {
    struct Case {
        std::vector<std::vector<std::string>> before;
        std::vector<std::string> added;
        std::vector<std::vector<std::string>> after;
    };
    const Case cases[] = {
        {{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}, {"1", "2", "3", "4"}, {{"a"}, {"b", "4"}, {"c", "1"}, {"d", "2"}, {"e", "3"}}},
        {{{"a"}}, {"1", "2"}, {{"a", "1"}}},
        {{{"a", "b", "c"}, {"a", "b", "c"}}, {"1"}, {{"a", "b", "c"}, {"a", "b", "c"}}},
        {{{"a", "b"}, {"a", "b", "c"}}, {"1", "2"}, {{"a", "b", "1"}, {"a", "b", "c"}}},
        {{}, {"1"}, {}},
    };
    for (const auto& c : cases) {
        auto orders = MakeOrders(c.before);
        Creator::AddOrdersToCustomers(orders, c.added);
        EXPECT_EQ(Lists(orders), c.after);
    }
}

// An amount of 9 cannot buy even the cheapest dish, yet the call still clears the old report. With
// 30, A and then B are picked; the second order is served first and gets A, the first gets B.
TEST(OrderModelTest, IncreaseBelowTheCheapestPriceChangesNothing) {
    auto orders = MakeOrders({{"A"}, {"B"}});
    Creator::OrderChanges() = {"old"};
    Creator::IncreaseOrderValue(orders, 9, Prices({{"A", 20}, {"B", 10}}));
    EXPECT_EQ(Lists(orders), (std::vector<std::vector<std::string>>{{"A"}, {"B"}}));
    EXPECT_TRUE(Creator::OrderChanges().empty());

    Creator::IncreaseOrderValue(orders, 30, Prices({{"A", 20}, {"B", 10}}));
    EXPECT_EQ(Lists(orders), (std::vector<std::vector<std::string>>{{"A", "B"}, {"B", "A"}}));
}

// In the first case 45 pays for removing A from the second order, leaving 15. B at 20 no longer
// fits, so the third order loses C, and the last 5 removes nothing. Orders of two dishes are left
// alone, which is why an amount of 100 takes just one dish from a single order of three.
TEST(OrderModelTest, DecreaseTakesTheDearestLeastRemovedDishThatFits) {
    const auto prices = Prices({{"A", 30}, {"B", 20}, {"C", 10}});
    struct Case {
        std::vector<std::vector<std::string>> before;
        float amount;
        std::vector<std::vector<std::string>> after;
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        {{{"A", "B", "C"}, {"A", "B", "C"}, {"A", "B", "C"}},
         45,
         {{"A", "B", "C"}, {"B", "C"}, {"A", "B"}},
         {"Removed: A (-30)", "Removed: C (-10)"}},
        {{{"A", "B"}, {"B", "C"}}, 100, {{"A", "B"}, {"B", "C"}}, {}},
        {{{"A", "B", "C"}}, 100, {{"B", "C"}}, {"Removed: A (-30)"}},
        {{{"A", "B", "C"}}, 5, {{"A", "B", "C"}}, {}},
    };
    for (const auto& c : cases) {
        auto orders = MakeOrders(c.before);
        Creator::DecreaseOrderValue(orders, c.amount, prices);
        EXPECT_EQ(Lists(orders), c.after) << c.amount;
        // The report is not cleared between cases here, so the empty expectation after the first
        // one also shows that DecreaseOrderValue starts a new report.
        EXPECT_EQ(Creator::OrderChanges(), c.changes);
    }
}

}  // namespace
