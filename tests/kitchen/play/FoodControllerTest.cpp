/*
 * Drives food controllers whose child views note the calls they get in one shared list, and
 * compares that list with the expected text and order. A string of view letters decides which
 * looks a food has and in which child order, so the fallbacks between looks can be tested one by
 * one. SetUp empties the list, and a test that shows food more than once clears it in between. The
 * pool test instead takes a real food from the built-in kitchen, whose bundles the base fixture
 * has already loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/pool/FoodPools.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/util/LogRecorder.h"

namespace {

using Dozered::Kitchen::Food::FoodController;
using Dozered::Kitchen::Food::GraphicsOrderer;
using Dozered::Kitchen::Food::IDishViewBase;
using Dozered::Kitchen::Food::IFoodViewBase;
using Dozered::Kitchen::Food::IOrderViewBase;

std::vector<std::string> g_calls;

// Name() gives the entry its prefix: MakeFood names a view's object after its kind letter, so
// hiding a food view is noted as "f.Hide".
template <typename Base>
class RecordingView : public engine::Component, public Base {
public:
    void Hide() override { g_calls.push_back(Name() + ".Hide"); }
    void SetupOrderInLayer(const std::string& layer, int start) override {
        g_calls.push_back(Name() + ".Order " + layer + " " + std::to_string(start));
    }
    // Leaves no entry, so the expected lists say nothing about whether the sprites were moved.
    void MoveSpritesToFolder() override {}
};
class FoodView : public RecordingView<IFoodViewBase> {
public:
    void ShowFood(FoodController&) override { g_calls.push_back(Name() + ".ShowFood"); }
    void ShowFoodInOrder(FoodController&, float w, float h) override {
        // The casts cut the sizes to whole numbers, which keeps the text free of decimals: 165.0f
        // and 140.0f read "165x140".
        g_calls.push_back(Name() + ".ShowFoodInOrder " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
    }
};
class DishView : public RecordingView<IDishViewBase> {
public:
    void ShowDish(FoodController&, const std::vector<FoodController*>& foods) override {
        g_calls.push_back(Name() + ".ShowDish " + std::to_string(foods.size()));
    }
    void ShowDishOrder(FoodController&, const std::vector<FoodController*>&, float w, float h) override {
        g_calls.push_back(Name() + ".ShowDishOrder " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
    }
};
class OrderView : public RecordingView<IOrderViewBase> {
public:
    void ShowOrder(FoodController&, const std::vector<FoodController*>&) override { g_calls.push_back(Name() + ".ShowOrder"); }
};

class FoodControllerTest : public kitchentest::KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        g_calls.clear();
    }
    // A food with the views named by kind: "f" food, "d" dish, "o" order.
    FoodController& MakeFood(const std::string& kinds) {
        auto& object = GetWorld().CreateObject("Food");
        for (char kind : kinds) {
            auto& child = GetWorld().CreateObject(std::string(1, kind));
            child.SetParent(&object);
            if (kind == 'f') child.AddComponent<FoodView>();
            if (kind == 'd') child.AddComponent<DishView>();
            if (kind == 'o') child.AddComponent<OrderView>();
        }
        // The views are in place before the controller is added, so it can find them whether it
        // looks at once or only when shown.
        auto& food = object.AddComponent<FoodController>();
        food.Food = Dozered::Kitchen::Models::FoodModel("Bun");
        return food;
    }
};

TEST_F(FoodControllerTest, OrderFallsBackFromOrderToDishToFoodViews) {
    struct Case {
        std::string views;
        std::vector<std::string> calls;
    };
    // The string order is the child order. "ofd" still shows only the order view, and in "df" the
    // food view stays silent because the dish view already stands in.
    const std::vector<Case> cases{
        {"ofd", {"o.ShowOrder", "o.Order Kitchen/Front 4"}},
        // A look that stands in for the order look keeps its own sorting, and the food views wait.
        {"df", {"d.ShowDishOrder 165x140"}},
        {"f", {"f.ShowFoodInOrder 165x140"}},
        {"", {}},
    };
    // Only the start index is set here, so the layer "Kitchen/Front" in the first case does not
    // come from the test.
    GraphicsOrderer& orderer = GetWorld().CreateObject("Orderer").AddComponent<GraphicsOrderer>();
    orderer.StartIndex = 4;
    for (const auto& c : cases) {
        // A new recorder for each case keeps the message of one case out of the next count.
        testkit::LogRecorder log;
        g_calls.clear();
        MakeFood(c.views).ShowOrder({}, &orderer);
        EXPECT_EQ(g_calls, c.calls) << c.views;
        EXPECT_EQ(log.Count("Can't display food in order"), c.views.empty() ? 1 : 0) << c.views;
    }
}

TEST_F(FoodControllerTest, DishWithoutDishViewsShowsAsFood) {
    testkit::LogRecorder log;
    GraphicsOrderer& orderer = GetWorld().CreateObject("Orderer").AddComponent<GraphicsOrderer>();
    orderer.SortingLayer = "Plates";
    orderer.StartIndex = 2;
    MakeFood("f").ShowDish({}, &orderer);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"f.ShowFood", "f.Order Plates 2"}));
    g_calls.clear();
    MakeFood("").ShowFood();
    // The recorder was also live during the ShowDish above, so a count of 1 means that the
    // fallback to the food view logged no such message.
    EXPECT_EQ(log.Count("Can't display food"), 1);
}

// Each show drives only its own kind of view: hiding the other look is the caller's.
TEST_F(FoodControllerTest, AShowLeavesTheViewsOfTheOtherLooksAlone) {
    FoodController& food = MakeFood("fdo");
    FoodController& other = MakeFood("fd");
    food.ShowFood();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"f.ShowFood"}));
    g_calls.clear();
    // The list holds the food itself and one more, hence "2". The other food has a dish view named
    // "d" too, so a call on it would appear as a second entry.
    food.ShowDish({&food, &other});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.ShowDish 2"}));
}

TEST_F(FoodControllerTest, ReturningHidesEveryViewAndEndsTheFlight) {
    auto& holder = MakeKitchen();
    FoodController* food = holder.FoodPoolsHolder()->GetFood(std::string("SodaReady"), nullptr);
    ASSERT_NE(food, nullptr);
    food->IsFlyingFood = true;
    // Counted after the food was taken out, so its return must raise the number by exactly one.
    const int free = holder.FoodPoolsHolder()->PoolOf("SodaReady")->FreeCount();
    food->ReturnToPool();
    EXPECT_FALSE(food->IsFlyingFood);
    EXPECT_FALSE(food->Object()->ActiveSelf());
    EXPECT_EQ(holder.FoodPoolsHolder()->PoolOf("SodaReady")->FreeCount(), free + 1);

    FoodController& nameless = MakeFood("");
    // Replaces the "Bun" that MakeFood sets with a default model, to compare a named food with a
    // nameless one.
    nameless.Food = {};
    EXPECT_TRUE(food->Equals(holder.FoodPoolsHolder()->GetFood(std::string("SodaReady"), nullptr)));
    EXPECT_FALSE(food->Equals(nullptr));
    EXPECT_FALSE(food->Equals(&nameless));
}

TEST_F(FoodControllerTest, HideAllWalksFoodDishAndOrderViews) {
    FoodController& food = MakeFood("odf");
    food.HideAll();
    // The children were made in the order o, d, f, so the expected order comes from HideAll and
    // not from the child order.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"f.Hide", "d.Hide", "o.Hide"}));
}

}  // namespace
