/*
 * Pins down how a food's state is read from markers inside its name, and what follows from that
 * for single foods and for lists. The tests are tables of plain names run through the models, with
 * no engine or kitchen set up. Lists are compared by the names they hold, and a list's state is
 * taken from the worst food in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/play/models/FoodModelUtils.h"
#include "tests/kitchen/play/KitchenFixture.h"

namespace {

using Dozered::Kitchen::Food::FoodUtils;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::FoodModelUtils;
using Dozered::Kitchen::PlaceFry::DozeredState;

using kitchentest::Foods;

struct NameCase {
    std::string name;
    DozeredState state;
    std::string readyName;
    int preheat;
};

TEST(FoodModelTest, NameMarkersGiveStateReadyNameAndPoolSize) {
    // A name can hold several markers, and these rows fix which one counts. "BurntRaw" is Burnt,
    // and only that marker is swapped, giving "ReadyRaw"; "RawReady" is Ready and keeps its name.
    // Names with no marker count as Ready, and "raw" shows that case matters. Raw and burnt foods
    // get 3 pooled objects, ready ones 10.
    const std::vector<NameCase> cases{
        {"CheeseRaw", DozeredState::Raw, "CheeseReady", 3},
        {"BurgerCutletsReady", DozeredState::Ready, "BurgerCutletsReady", 10},
        {"RawReady", DozeredState::Ready, "RawReady", 10},
        {"BurntRaw", DozeredState::Burnt, "ReadyRaw", 3},
        {"RawRawBurnt", DozeredState::Burnt, "RawRawReady", 3},
        {"Plate", DozeredState::Ready, "Plate", 10},
        {"None", DozeredState::Ready, "None", 10},
        {"", DozeredState::Ready, "", 10},
        {"raw", DozeredState::Ready, "raw", 10},
    };
    for (const auto& c : cases) {
        const FoodModel food(c.name);
        EXPECT_EQ(food.State(), c.state) << c.name;
        EXPECT_EQ(food.GetReadyFoodName(), c.readyName) << c.name;
        EXPECT_EQ(food.PreheatPoolCount(), c.preheat) << c.name;
    }
}

TEST(FoodModelTest, RawFoodsTurnReadyAndBurntOnesStay) {
    // "DRawRaw" becomes "DReadyReady", so each Raw in the name is swapped and not just the last.
    const auto converted = FoodUtils::ConvertRawFoodToReady(Foods({"ARaw", "BBurnt", "CReady", "DRawRaw"}));
    std::vector<std::string> names;
    for (const auto& food : converted) names.push_back(food.ToString());
    EXPECT_EQ(names, (std::vector<std::string>{"AReady", "BBurnt", "CReady", "DReadyReady"}));
}

TEST(FoodModelTest, ListsCompareAsSetsOfNames) {
    struct Case {
        std::vector<std::string> left, right;
        bool equal;
    };
    // Order and repeats do not count: A, A, B equals B, A. The empty list is tried on either side,
    // as a check in one direction only would let {} match {"A"}.
    const std::vector<Case> cases{
        {{"A", "A", "B"}, {"B", "A"}, true},
        {{"A"}, {}, false},
        {{}, {"A"}, false},
        {{}, {}, true},
        {{"A", "B"}, {"A", "C"}, false},
        {{"a"}, {"A"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoodModelUtils::Equals(Foods(c.left), Foods(c.right)), c.equal) << testing::PrintToString(c.left);
    EXPECT_TRUE(FoodModel("A").Equals(FoodModel("A")));
    // The cast picks the overload that takes a pointer; the line above uses the one that takes a
    // model.
    EXPECT_FALSE(FoodModel("A").Equals(static_cast<const FoodModel*>(nullptr)));
    EXPECT_TRUE(FoodModelUtils::FoodsContains(Foods({"B", "A"}), FoodModel("A")));
}

TEST(FoodModelTest, ListStateFollowsItsWorstFood) {
    struct Case {
        std::vector<std::string> foods;
        DozeredState state;
    };
    // Burnt outranks Raw and Raw outranks Ready. In the third row the burnt food stands in the
    // middle, so neither the first nor the last food can be what decides.
    const std::vector<Case> cases{
        {{}, DozeredState::Free},
        {{"BunReady", "CutletRaw"}, DozeredState::Raw},
        {{"BunReady", "CutletBurnt", "CheeseRaw"}, DozeredState::Burnt},
        {{"Bun", "CutletReady"}, DozeredState::Ready},
        {{"CutletBurnt"}, DozeredState::Burnt},
    };
    for (const auto& c : cases) {
        // Kept in a variable because the call takes a pointer, and a temporary's address cannot be
        // taken.
        const auto foods = Foods(c.foods);
        EXPECT_EQ(FoodModelUtils::FoodsDozeredState(&foods), c.state) << testing::PrintToString(c.foods);
    }
    EXPECT_EQ(FoodModelUtils::FoodsDozeredState(nullptr), DozeredState::Free);
    // The last name gets its line break too.
    EXPECT_EQ(FoodModelUtils::ConvertToString(Foods({"A", "B"})), "A\nB\n");
}

}  // namespace
