/*
 * Checks the rules that decide what food turns into and what may be put together. Food goes in as
 * names and results are mostly compared as names, so a failure reads as plain text.
 * CombinationInfo is tested for cooking and burning steps, DishBuildingInfo for what may be
 * stacked on a dish, and FoodsItem with PlaceInfo for judging whole dishes. Tests of the built-in
 * transitions and burger load the kitchen pools first, while the edge cases use small models built
 * by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/model/KitchenConfig.h"
#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/info/CombinationInfo.h"
#include "kitchen/play/pool/FoodPools.h"
#include "tests/kitchen/play/KitchenFixture.h"

namespace {

using Dozered::Kitchen::Food::FoodController;
using Dozered::Kitchen::Info::CombinationInfo;
using Dozered::Kitchen::Info::DishBuildingInfo;
using Dozered::Kitchen::Models::DishBuildingModel;
using Dozered::Kitchen::Models::DishLayer;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::StateModel;
using Dozered::Kitchen::Models::TimerType;
using Dozered::Kitchen::Place::FoodsItem;
using Dozered::Kitchen::Place::PlaceInfo;

using kitchentest::Foods;
std::vector<std::string> Names(const std::vector<FoodModel>& foods) {
    std::vector<std::string> names;
    for (const auto& food : foods) names.push_back(food.ToString());
    return names;
}

class DishRulesTest : public kitchentest::KitchenFixture {};

TEST_F(DishRulesTest, BuiltInTransitionsCookAndBurn) {
    // The pools must be loaded before the infos are read, because the next line dereferences the
    // starter's pointer.
    starter.LoadKitchenPools(nullptr);
    const CombinationInfo& info = *starter.CombinationInfo();
    EXPECT_EQ(info.TimersCount(), (std::map<TimerType, int>{{TimerType::Regular, 3}, {TimerType::Burning, 2}}));
    EXPECT_EQ(Names(info.NextDozeredState(Foods({"BurgerCutletsRaw"}))), std::vector<std::string>{"BurgerCutletsReady"});
    // Two equal foods give one result entry, not two: the next state is looked up for the set, not
    // once per item.
    EXPECT_EQ(Names(info.NextDozeredState(Foods({"BurgerCutletsReady", "BurgerCutletsReady"}))),
              std::vector<std::string>{"BurgerCutletsBurnt"});
    EXPECT_FALSE(info.NextStateExists(Foods({"BurgerCutletsBurnt"})));
    // Food without a transition gives an empty list here, while TransitAllFoodsToNextState below
    // passes the same Bun through unchanged and keeps the order of the list.
    EXPECT_TRUE(info.NextDozeredState(Foods({"Bun"})).empty());
    EXPECT_EQ(Names(info.TransitAllFoodsToNextState(Foods({"FriesRaw", "Bun", "SodaRaw"}))),
              (std::vector<std::string>{"FriesReady", "Bun", "SodaReady"}));
    // Bun comes first but has no transition, so the search moves on to FriesReady and finds its
    // burning step.
    const StateModel* first = info.GetStateModelOfFirstSuitableFood(Foods({"Bun", "FriesReady"}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ToString(), "FriesReady => FriesBurnt");
    EXPECT_EQ(first->TimerType, TimerType::Burning);
    EXPECT_TRUE(CombinationInfo().TimersCount().empty());
}

TEST_F(DishRulesTest, EmptyAfterListHasNoNextState) {
    auto model = std::make_shared<StateModel>();
    model->Before = Foods({"A"});
    CombinationInfo info;
    info.InitByObjects({model});
    // A model that matches but leads to nothing counts as no next state, and asking for the food's
    // next state hands back the food itself instead of an empty list.
    EXPECT_FALSE(info.NextStateExists(Foods({"A"})));
    EXPECT_EQ(Names(info.GetNextDozeredStateForFood(FoodModel("A"))), std::vector<std::string>{"A"});
}

TEST_F(DishRulesTest, BuiltInBurgerStacksBunCutletCheese) {
    starter.LoadKitchenPools(nullptr);
    const DishBuildingInfo& dishes = *starter.DishBuildingInfo();
    struct Case {
        std::vector<std::string> dish;
        std::string add;
        bool able;
    };
    // The dish is read as a set of layers, so Bun and cutlet accept Cheese in either order. Cheese
    // needs the cutlet below it and the cutlet needs the Bun, so a missing layer refuses the add.
    // One food outside the burger, here SodaReady, blocks the dish, and an empty dish accepts
    // nothing, not even its first layer.
    const std::vector<Case> cases{
        {{"Bun"}, "BurgerCutletsReady", true},
        {{"Bun"}, "Bun", false},
        {{}, "Bun", false},
        {{"Bun"}, "Cheese", false},
        {{"Bun", "BurgerCutletsReady"}, "Cheese", true},
        {{"BurgerCutletsReady", "Bun"}, "Cheese", true},
        {{"Bun", "SodaReady"}, "BurgerCutletsReady", false},
        {{"BurgerCutletsReady"}, "Cheese", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dishes.IsAbleToAdd(Foods(c.dish), FoodModel(c.add)), c.able) << testing::PrintToString(c.dish) << " + " << c.add;
}

// B with upper layers T and U; S above T only; T ignores I, which lies above B.
struct LayerGraph {
    // The layers are shared pointers because the graph links them to each other and the tests read
    // them again after the model is built.
    std::shared_ptr<DishLayer> b = Layer("B"), t = Layer("T"), u = Layer("U"), s = Layer("S"), i = Layer("I");
    DishBuildingInfo info;
    LayerGraph() {
        b->UpperLayers = {t, u, i};
        t->UpperLayers = {s};
        t->IgnoredFoods = Foods({"I"});
        auto model = std::make_shared<DishBuildingModel>();
        model->FirstDishLayer = b;
        info.InitByObjects({model});
    }
    static std::shared_ptr<DishLayer> Layer(const std::string& food) {
        auto layer = std::make_shared<DishLayer>();
        layer->Food = FoodModel(food);
        return layer;
    }
};

TEST(DishLayerTest, SiblingBranchesIgnoredAndUnplacedFoods) {
    LayerGraph graph;
    struct Case {
        std::vector<std::string> dish;
        std::vector<std::string> add;
        bool able;
    };
    // Added foods are checked against the dish as it stands, not against each other: T and U both
    // lie above B and pass together, but T with S fails because S needs a T already there. An
    // empty list of additions passes.
    const std::vector<Case> cases{
        {{"B", "T", "U"}, {"S"}, true},
        {{"B", "U"}, {"S"}, false},
        {{"B"}, {"I"}, true},
        {{"B", "T"}, {"I"}, false},
        {{"B", "X"}, {"T"}, false},
        {{"B"}, {"T", "U"}, true},
        {{"B"}, {"T", "S"}, false},
        {{"B"}, {}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph.info.IsAbleToAdd(Foods(c.dish), Foods(c.add)), c.able)
            << testing::PrintToString(c.dish) << " + " << testing::PrintToString(c.add);
    EXPECT_EQ(graph.b->LayerName(), "B");
    EXPECT_EQ(DishLayer().LayerName(), "None");
}

TEST_F(DishRulesTest, DishesNeedEqualCountsAndNameSets) {
    auto& holder = MakeKitchen();
    auto* pool = holder.FoodPoolsHolder();
    ASSERT_NE(pool, nullptr);
    auto alias = [](std::string name, std::vector<std::string> foods) {
        Dozered::Core::Config::AliasInfo info;
        info.Name = std::move(name);
        // The comma runs the push first, so back() is the entry just made and receives the name.
        for (auto& food : foods) info.Foods.push_back({}), info.Foods.back().Name = std::move(food);
        return info;
    };
    const std::vector<Dozered::Core::Config::AliasInfo> aliases{alias("AB", {"Bun", "Cheese"})};
    struct Case {
        std::vector<std::string> foods;
        bool valid;
    };
    // The alias AB lists Bun and Cheese. Cheese with Bun matches in any order, two Buns have the
    // right count but the wrong names, and a single Bun or an empty item falls short.
    const std::vector<Case> cases{
        {{"Bun", "Bun"}, false},
        {{"Cheese", "Bun"}, true},
        {{"Bun"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        FoodsItem item;
        item.Foods = pool->GetFoods(c.foods, nullptr);
        EXPECT_EQ(item.IsValidDish(&aliases), c.valid) << testing::PrintToString(c.foods);
        EXPECT_FALSE(item.IsValidDish(nullptr));
    }
    FoodsItem burnt;
    burnt.Foods = pool->GetFoods(std::vector<std::string>{"Bun", "BurgerCutletsBurnt", "FriesRaw"}, nullptr);
    // PlaceInfo holds a pointer to the item, so the item must outlive it.
    const PlaceInfo place{&burnt};
    EXPECT_TRUE(place.ContainsBurnt());
    EXPECT_TRUE(place.ContainsRaw());
    EXPECT_TRUE(place.ContainsFood(FoodModel("Bun")));
    // A list is refused when it contains Bun, which the item already holds, while Cheese alone is
    // accepted.
    EXPECT_FALSE(place.AbleToCombine(Foods({"Cheese", "Bun"})));
    EXPECT_TRUE(place.AbleToCombine(FoodModel("Cheese")));
    EXPECT_EQ(burnt.ToString(), "Bun BurgerCutletsBurnt FriesRaw ");
    // Equals ignores order and repeats: the four names given, with Bun twice, match the item's
    // three foods.
    EXPECT_TRUE(burnt.Equals(Foods({"FriesRaw", "Bun", "BurgerCutletsBurnt", "Bun"})));
    // The cast selects the overload that takes an item pointer; a null item is unequal rather than
    // an error.
    EXPECT_FALSE(burnt.Equals(static_cast<const FoodsItem*>(nullptr)));
    // A PlaceInfo without an item answers as an empty place.
    EXPECT_FALSE(PlaceInfo{}.ContainsBurnt());
    EXPECT_TRUE(PlaceInfo{}.IsEmpty());
}

}  // namespace
