/*
 * Tests how a food template is dressed with the views that draw it alone, in a dish and in an
 * order, and which picture each view then shows. Hand-built dishes go straight into
 * FoodLooks::LayerDepths, while the scene tests dress a template and read its views or the sprites
 * drawn by instantiated copies. Dressing comes before Instantiate, since the copies are expected
 * to carry the looks of their template. Layer depth ties the parts together: it is the sorting
 * order of a built-in food's dish view and caps how far that food is raised.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "kitchen/play/models/StateModel.h"
#include "kitchen/view/dish/DishViews.h"
#include "kitchen/view/food/FoodLooks.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"

namespace {

using Dozered::Kitchen::Food::FoodController;
using Dozered::Kitchen::Models::DishBuildingModel;
using Dozered::Kitchen::Models::DishLayer;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::View::FoodLooks;
using Dozered::Kitchen::View::SpriteDishDependView;
using Dozered::Kitchen::View::SpriteDishView;
using Dozered::Kitchen::View::SpriteOrderDependView;
using Dozered::Kitchen::View::SpriteFoodView;
using Dozered::Kitchen::View::SpriteOrderView;
using viewstest::KitchenSceneFixture;

// Builds a layer with everything above it, so nested calls read from the bottom up: Layer("Plate",
// {Layer("Cheese")}) is a plate with cheese on it. Without the second argument nothing lies on the
// layer.
std::shared_ptr<DishLayer> Layer(const std::string& food, std::vector<std::shared_ptr<DishLayer>> upper = {}) {
    auto layer = std::make_shared<DishLayer>();
    layer->Food = FoodModel(food);
    layer->UpperLayers = std::move(upper);
    return layer;
}

// A null first layer is accepted and gives a dish without layers.
std::shared_ptr<DishBuildingModel> Dish(std::shared_ptr<DishLayer> first) {
    auto dish = std::make_shared<DishBuildingModel>();
    dish->FirstDishLayer = std::move(first);
    return dish;
}

// A food found in several dishes gets one depth, the smallest: cheese has two layers under it in
// the burger and one on the plate, so both dishes together give 1. Toppings on the same layer
// share a depth, as salmon and avocado do at 1.
TEST(FoodLooksTest, ALayersDepthIsHowManyLayersLieUnderItAtTheMost) {
    // A burger (bun, cutlet, cheese), a roll whose two toppings both lie on the
    // rice, and a plate that carries the cheese right on it.
    const auto burger = Dish(Layer("Bun", {Layer("Cutlet", {Layer("Cheese")})}));
    const auto roll = Dish(Layer("Rice", {Layer("Salmon"), Layer("Avocado")}));
    const auto plate = Dish(Layer("Plate", {Layer("Cheese")}));
    const auto empty = Dish(nullptr);
    // The dishes are plain pointers, so the shared pointers above must outlive the table.
    struct Case {
        std::vector<const DishBuildingModel*> dishes;
        std::map<std::string, int> depths;
    };
    const std::vector<Case> cases{
        {{burger.get()}, {{"Bun", 0}, {"Cutlet", 1}, {"Cheese", 2}}},
        {{roll.get()}, {{"Rice", 0}, {"Salmon", 1}, {"Avocado", 1}}},
        {{burger.get(), plate.get()}, {{"Bun", 0}, {"Cutlet", 1}, {"Cheese", 1}, {"Plate", 0}}},
        {{nullptr, empty.get()}, {}},
    };
    // In the last row a null dish and a dish without layers both add nothing, so the expected map
    // is empty.
    for (const auto& c : cases) EXPECT_EQ(FoodLooks::LayerDepths(c.dishes), c.depths);
}

// The program's own dressing of the built-in burger kitchen's food templates.
TEST_F(KitchenSceneFixture, TheBuiltInFoodsDrawThroughFoodDishAndOrderViews) {
    // The names serve twice, as pictures to cache and as the foods looked up below, because a
    // food's first picture bears the food's own name.
    const std::vector<std::string> pictures{"Bun", "BurgerCutletsReady", "Cheese", "SodaReady"};
    ASSERT_EQ(viewstest::CacheBuiltInBurgerPictures(pictures), pictures.size());
    ASSERT_NE(Assemble().layout, nullptr);
    // Missing templates become an empty list here, so the test stops at the lookup below with the
    // food's name instead of reading an empty optional.
    const auto templates = Dozered::Core::State::GameState::Instance()
                               ->Require<::Dozered::Core::Controller::TemplatesController>()
                               .GetTemplatesFromCache<FoodController>()
                               .value_or(std::vector<std::shared_ptr<FoodController>>{});
    // These pointers are borrowed: the templates list keeps the controllers alive until the test
    // ends.
    std::map<std::string, FoodController*> foods;
    for (const auto& food : templates) foods[food->Food.ToString()] = food.get();
    struct Case {
        std::string food;
        int depth;  // -1: no dish layer
    };
    // The order's scale fits the widest layer (the 80 pixels of the bun) into the order's width.
    const float orderScale = FoodController::MaxWidthOrder / 80;
    for (const Case& c : std::vector<Case>{{"Bun", 0}, {"BurgerCutletsReady", 1}, {"Cheese", 2}, {"SodaReady", -1}}) {
        ASSERT_TRUE(foods.count(c.food)) << c.food;
        engine::GameObject& object = *foods[c.food]->Object();
        auto* food = object.GetComponent<SpriteFoodView>();
        ASSERT_NE(food, nullptr) << c.food;
        // This has to stop the test on failure, because element 0 is read right after it.
        ASSERT_EQ(food->LevelSprites.size(), 1u) << c.food;
        EXPECT_EQ(food->LevelSprites[0]->Name(), c.food);
        auto* dish = object.GetComponent<SpriteDishView>();
        auto* order = object.GetComponent<SpriteOrderView>();
        if (c.depth < 0) {
            EXPECT_EQ(dish, nullptr) << c.food << " is in no dish";
            // Its order look fits its picture into the order's box.
            ASSERT_NE(order, nullptr) << c.food;
            EXPECT_FALSE(order->UseNewOffsets);
            const auto& sprite = food->LevelSprites[0];
            // The tighter side decides. A picture twice as wide as the box and exactly as high
            // gives the ratios 0.5 and 1, so the scale is 0.5.
            EXPECT_NEAR(order->Scale, std::min(FoodController::MaxWidthOrder / sprite->Width(), FoodController::MaxHeightOrder / sprite->Height()),
                        1e-4)
                << c.food;
            // A food outside dishes has no depth, so the offset checks below do not apply to it.
            continue;
        }
        ASSERT_NE(dish, nullptr) << c.food;
        ASSERT_NE(order, nullptr) << c.food;
        EXPECT_EQ(dish->SortingOrder, c.depth);
        EXPECT_TRUE(order->UseNewOffsets);
        EXPECT_NEAR(order->Scale, orderScale, 1e-4) << c.food;
        // Raised by the layers under it, as many as the dish holds below it and no more than its depth.
        for (int count = 1; count <= 4; ++count) {
            // For cheese, at depth 2, counts 1 to 4 give 0, 1, 2 and 2 layers below, so the fourth
            // count shows the cap. The bun stays at 0 throughout.
            const float below = static_cast<float>(std::min(count - 1, c.depth));
            using Dozered::Kitchen::View::FoodOffsetUtils;
            EXPECT_NEAR(FoodOffsetUtils::GetOffset(dish->Offsets, count).y, FoodLooks::LayerStep * below, 1e-5) << c.food << " " << count;
            // The order draws the food shrunk, so each step up shrinks by the same scale;
            // otherwise gaps would open between the layers.
            EXPECT_NEAR(FoodOffsetUtils::GetOffset(order->Offsets, count).y, FoodLooks::LayerStep * orderScale * below, 1e-5)
                << c.food << " " << count;
        }
    }
}

// A food drawn for each upgrade level: "{food}", "{food}_1"...; past the last picture it keeps the last.
TEST_F(KitchenSceneFixture, AFoodShowsThePictureOfItsUpgradeLevel) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // There is no Cream_2, so the run of levels ends after Cream_1 and Cream_3 stays unused
    // although it is cached.
    for (const std::string name : {"Cream", "Cream_1", "Cream_3"})
        sprites.push_back(std::const_pointer_cast<engine::Sprite>(viewstest::SpriteOf(name, 40, 30)));
    Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(sprites);
    const auto levels = FoodLooks::LevelSprites("Cream");
    ASSERT_EQ(levels.size(), 2u) << "the pictures stop at the first missing level";
    EXPECT_EQ(levels[1]->Name(), "Cream_1");
    EXPECT_TRUE(FoodLooks::LevelSprites("NoSuchFood").empty());

    auto cream = engine::GameObject::CreateTemplate("Food_Cream");
    auto& model = cream->AddComponent<FoodController>();
    model.Food = FoodModel("Cream");
    // No pictures are handed over in this call, so the ones expected below come from the cache by
    // the food's name.
    FoodLooks::Dress(model, {}, 1);
    // Levels are held within the two pictures: 4 lies past the end and shows Cream_1, while -1
    // shows Cream.
    for (const auto& [level, picture] : std::vector<std::pair<int, std::string>>{{0, "Cream"}, {1, "Cream_1"}, {4, "Cream_1"}, {-1, "Cream"}}) {
        auto& food = *GetWorld().Instantiate(*cream).GetComponent<FoodController>();
        // The level is copied into the callback by an init capture, since before C++20 a
        // structured binding cannot be captured by name. It must be set before ShowFood picks the
        // picture.
        food.GetUpgradeLevel = [level = level](const std::string&) { return level; };
        food.ShowFood();
        const engine::GameObject* view = food.Object()->FindChild("SpriteFoodView");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetComponent<engine::render::SpriteRenderer>()->GetSprite()->Name(), picture) << "level " << level;
    }
}

// A template that draws itself in a dish by what lies with it keeps that look, and gets the
// food's own look and an order look of the same rows; the dish's foods pick the picture.
TEST_F(KitchenSceneFixture, AFoodDrawnByItsDishGetsItsOwnAndItsOrdersLookOfTheSameRows) {
    const auto plain = viewstest::SpriteOf("Avocado", 56, 22);
    const auto onRice = viewstest::SpriteOf("Avocado_OnRice", 56, 46);
    const auto besideSalmon = viewstest::SpriteOf("Avocado_BesideSalmon", 80, 64);
    auto avocado = engine::GameObject::CreateTemplate("Food_Avocado");
    auto& model = avocado->AddComponent<FoodController>();
    model.Food = FoodModel("Avocado");
    auto& own = avocado->AddComponent<SpriteDishDependView>();
    // Each row pairs the foods it asks for with its pictures. The Salmon row stands ahead of the
    // Rice row, which matters once a dish holds both; the last row asks for no food.
    own.DependedSpriteViews = {{{FoodModel("Salmon")}, {besideSalmon}}, {{FoodModel("Rice")}, {onRice}}, {{}, {plain}}};
    // This differs from the 1 passed to Dress, so finding 2 on the order look proves that it was
    // copied from this view.
    own.SortingOrder = 2;
    FoodLooks::Dress(model, {plain}, 1, 0.5f);
    ASSERT_NE(avocado->GetComponent<SpriteFoodView>(), nullptr);
    EXPECT_EQ(avocado->GetComponent<SpriteDishView>(), nullptr) << "the template's own dish look stays the only one";
    auto* order = avocado->GetComponent<SpriteOrderDependView>();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->DependedSpriteViews.size(), 3u);
    EXPECT_FLOAT_EQ(order->Scale, 0.5f);
    EXPECT_EQ(order->SortingOrder, 2);
    // Dressing the same template again must not add a second order look.
    FoodLooks::Dress(model, {plain}, 1, 0.5f);
    EXPECT_EQ(avocado->GetComponents<SpriteOrderDependView>().size(), 1u) << "dressed once";

    // All three foods are copies of the avocado template; the names given to two of them are what
    // the rows are matched against.
    auto& food = *GetWorld().Instantiate(*avocado).GetComponent<FoodController>();
    auto& rice = *GetWorld().Instantiate(*avocado).GetComponent<FoodController>();
    rice.Food = FoodModel("Rice");
    auto& salmon = *GetWorld().Instantiate(*avocado).GetComponent<FoodController>();
    salmon.Food = FoodModel("Salmon");
    // Gives an empty string when the child, its renderer or its sprite is missing or the child is
    // switched off, so a view that draws nothing fails as a wrong name and not as a crash.
    const auto drawn = [&](const char* child) {
        const engine::GameObject* view = food.Object()->FindChild(child);
        auto* renderer = view ? view->GetComponent<engine::render::SpriteRenderer>() : nullptr;
        return renderer && renderer->GetSprite() && view->ActiveSelf() ? renderer->GetSprite()->Name() : std::string();
    };
    food.ShowDish({&rice, &food});
    EXPECT_EQ(drawn("SpriteDishDependView"), "Avocado_OnRice");
    food.ShowDish({&rice, &salmon, &food});
    EXPECT_EQ(drawn("SpriteDishDependView"), "Avocado_BesideSalmon");
    // The same foods shown as an order must lead to the same row, this time through the copied
    // rows of the order look.
    food.ShowOrder({&rice, &salmon, &food});
    EXPECT_EQ(drawn("SpriteOrderDependView"), "Avocado_BesideSalmon");
}

}  // namespace
