/*
 * Checks how the food, dish and order views choose a picture, animation, skin, offset and scale
 * from the food's level, upgrade levels and the foods on the dish. A test fills a view's lists by
 * hand, shows a food or dish from the fixture and reads the result from the view component, the
 * child that carries the renderer or skeleton. Showing and hiding are paired states: a hidden view
 * gives up what it applied, and a view that was never shown has no child. Rules differ between
 * views, above all in whether an index outside a list is clamped or yields nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "kitchen/view/dish/DishViews.h"
#include "kitchen/view/food/FoodViewsBase.h"
#include "tests/kitchen/view/ViewsFixture.h"

namespace {

using namespace Dozered::Kitchen::View;
using Dozered::Kitchen::Food::FoodController;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::UpgradeModel;
using viewstest::SpriteOf;

class FoodAndDishViewsTest : public viewstest::ViewsFixture {
protected:
    // Makes a new object at every call, even under the same name, so views built in a loop do not
    // share a component or its child.
    engine::GameObject& Holder(const std::string& name = "View") { return GetWorld().CreateObject(name); }
};

TEST_F(FoodAndDishViewsTest, TheLevelSpriteIsClampedIntoTheList) {
    const std::vector<SpritePtr> sprites = {SpriteOf("a", 10, 10), SpriteOf("b", 10, 10), SpriteOf("c", 10, 10)};
    struct Case {
        int level;
        SpritePtr expected;
    };
    // Level 7 takes the last sprite, index 2, and level -1 the first, so neither end reads outside
    // the list.
    for (const Case& c : {Case{7, sprites[2]}, Case{-1, sprites[0]}, Case{1, sprites[1]}}) {
        auto& view = Holder().AddComponent<SpriteFoodView>();
        view.LevelSprites = sprites;
        view.Offset = {0, 0.5f, 0};
        view.ShowFood(Food("Bun", c.level));
        auto* renderer = view.ViewComponent().Renderer();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetSprite(), c.expected) << "level " << c.level;
        EXPECT_EQ(renderer->SortingLayerName(), "Kitchen/Front");
        EXPECT_EQ(view.ViewComponent().Object()->Name(), "SpriteFoodView");
        EXPECT_FLOAT_EQ(view.ViewComponent().GetTransform().LocalPosition().y, 0.5f);
    }
}

TEST_F(FoodAndDishViewsTest, AnOrderPictureFitsTheBoxKeepingItsShape) {
    struct Case {
        uint32_t w, h;
        float scale;
    };
    // The scales fit a box of 165 by 140, and the smaller ratio wins. For 330x140 the ratios are
    // 0.5 and 1, for 165x280 they are 1 and 0.5, and for 55x35 they are 3 and 4. Small pictures
    // are therefore enlarged, while z stays 1.
    for (const Case& c : {Case{330, 140, 0.5f}, Case{165, 280, 0.5f}, Case{55, 35, 3.0f}}) {
        auto& view = Holder().AddComponent<SpriteFoodView>();
        view.LevelSprites = {SpriteOf("s", c.w, c.h)};
        view.ShowFoodInOrder(Food("Bun", 0), FoodController::MaxWidthOrder, FoodController::MaxHeightOrder);
        const auto scale = view.ViewComponent().GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(scale.y, c.scale);
        EXPECT_FLOAT_EQ(scale.z, 1);
    }
}

TEST_F(FoodAndDishViewsTest, HidingAViewNeverShownMakesNoChild) {
    auto& holder = Holder();
    auto& view = holder.AddComponent<SpriteFoodView>();
    view.Hide();
    EXPECT_TRUE(holder.Children().empty());
    // Asks for the child without creating one, so the check itself cannot cause what it is meant
    // to rule out.
    EXPECT_EQ(view.ExistingViewComponent(), nullptr);
}

TEST_F(FoodAndDishViewsTest, TheDependentSpriteTakesItsRowByTheFoodAndItsSpriteByTheRowsUpgrade) {
    const auto low = SpriteOf("low", 10, 10), high = SpriteOf("high", 10, 10), other = SpriteOf("other", 10, 10);
    auto& view = Holder().AddComponent<DependentSpriteFoodView>();
    view.Levels = {{UpgradeModel("CheeseUpgrade"), {low, high}}, {UpgradeModel("BunUpgrade"), {other}}};
    // Level 0 picks the cheese row, whose upgrade level 5 is clamped to its second sprite. Further
    // down, food level 4 is clamped to the last row, the bun's.
    upgrades->SetCurrentUpgradeLevel("CheeseUpgrade", 5);
    view.ShowFood(Food("Cheese", 0));
    EXPECT_EQ(view.ViewComponent().Renderer()->GetSprite(), high);
    view.ShowFood(Food("Cheese", 4));
    EXPECT_EQ(view.ViewComponent().Renderer()->GetSprite(), other);
}

TEST_F(FoodAndDishViewsTest, TheLastQualifyingOffsetRuleInListOrderWins) {
    // The list is deliberately out of order. For 3 foods all the rules qualify and the one for 2
    // wins because it stands last, so the offset is 20, not 30. With no foods no rule qualifies
    // and the offset is zero.
    const std::vector<FoodOffset> rules = {{1, {0, 10, 0}}, {3, {0, 30, 0}}, {2, {0, 20, 0}}};
    struct Case {
        int count;
        float y;
    };
    for (const Case& c : {Case{3, 20}, Case{0, 0}, Case{1, 10}, Case{2, 20}, Case{9, 20}})
        EXPECT_FLOAT_EQ(FoodOffsetUtils::GetOffset(rules, c.count).y, c.y) << c.count << " foods";
    // A missing list and an empty one both give a zero offset.
    EXPECT_FLOAT_EQ(FoodOffsetUtils::GetOffset(nullptr, 3).y, 0);
    EXPECT_FLOAT_EQ(FoodOffsetUtils::GetOffset(std::vector<FoodOffset>{}, 3).y, 0);
}

TEST_F(FoodAndDishViewsTest, RowsMatchAsSubsetsOfTheDish) {
    auto& a = Food("A", 0);
    auto& a2 = Food("A", 0);
    auto& b = Food("B", 0);
    auto& c = Food("C", 0);
    const std::vector<FoodModel> row = {FoodModel("A"), FoodModel("B")};
    struct Case {
        FoodList dish;
        bool matches;
    };
    // Extra foods and a second A do not spoil the match, but a missing B does, and an empty dish
    // fails a row that asks for something.
    for (const Case& t : {Case{{&a, &b, &c}, true}, Case{{&a, &a2, &b}, true}, Case{{&a}, false}, Case{{}, false}})
        EXPECT_EQ(FoodsMatch(row, t.dish), t.matches) << t.dish.size() << " foods";
    EXPECT_TRUE(FoodsMatch({}, {})) << "an empty row matches every dish";

    // An empty row first shadows every later row.
    const auto any = SpriteOf("any", 10, 10), ab = SpriteOf("ab", 10, 10);
    auto& view = Holder().AddComponent<SpriteDishDependView>();
    // The second row matches this dish too, but the search ends at the first match, so a general
    // row has to stand last in such a list.
    view.DependedSpriteViews = {{{}, {any}}, {row, {ab}}};
    view.ShowDish(a, {&a, &b});
    EXPECT_EQ(view.ViewComponent().Renderer()->GetSprite(), any);
}

TEST_F(FoodAndDishViewsTest, ADishSpriteSitsByTheFoodCount) {
    auto& bun = Food("Bun", 0);
    auto& cheese = Food("Cheese", 0);
    auto& view = Holder().AddComponent<SpriteDishView>();
    view.LevelSprites = {SpriteOf("bun", 330, 140)};
    view.Offsets = {{1, {0, 0.1f, 0}}, {2, {0, 0.4f, 0}}};
    // Two foods take the second offset, 0.4. The order below shows the same view with one food and
    // falls back to 0.1, its scale being 165 / 330 = 0.5.
    view.ShowDish(bun, {&bun, &cheese});
    EXPECT_FLOAT_EQ(view.ViewComponent().GetTransform().LocalPosition().y, 0.4f);
    view.ShowDishOrder(bun, {&bun}, 165, 140);
    EXPECT_FLOAT_EQ(view.ViewComponent().GetTransform().LocalPosition().y, 0.1f);
    EXPECT_FLOAT_EQ(view.ViewComponent().GetTransform().LocalScale().x, 0.5f);
}

TEST_F(FoodAndDishViewsTest, TheDishAnimationIsNotClampedToItsRow) {
    struct Case {
        int level;
        std::string animation;
    };
    // Level 3 lies past the three names, so no animation is found and the view counts as not
    // shown. A sprite view would have taken its last entry here.
    for (const Case& c : {Case{3, ""}, Case{2, "c"}, Case{0, "a"}}) {
        auto& food = Food("Cutlet", c.level);
        auto& view = Holder().AddComponent<AnimationDishDependView>();
        view.SkeletalDataAsset = viewstest::SkeletonOf({"a", "b", "c"});
        view.DependedAnimationView = {{{"a", "b", "c"}, {"default", "default", "default"}, {FoodModel("Cutlet")}}};
        view.ShowDish(food, {&food});
        EXPECT_EQ(view.LevelAnimationName({&food}), c.animation) << "level " << c.level;
        EXPECT_EQ(view.WasShown(), !c.animation.empty()) << "level " << c.level;
    }
}

TEST_F(FoodAndDishViewsTest, AShownDishAnimationTakesTheLayerOfItsTimeEachFrame) {
    auto& food = Food("Cutlet", 0);
    auto& view = Holder().AddComponent<AnimationDishDependView>();
    view.SkeletalDataAsset = viewstest::SkeletonOf({"sizzle"});
    view.DependedAnimationView = {{{"sizzle"}, {"default"}, {FoodModel("Cutlet")}}};
    view.LayerOrderAnimationTimeDepended.Settings = {{0.0f, "Kitchen/Front", 2}, {0.5f, "Kitchen/Back", 7}};
    Step(3);  // not shown yet: no child is made for it
    EXPECT_EQ(view.ExistingViewComponent(), nullptr);
    view.ShowDish(food, {&food});
    auto* skeleton = view.ViewComponent().Animation();
    ASSERT_NE(skeleton, nullptr);
    // The layer is applied by the view's own update, with no call from here. The steps add up to
    // 36, or 0.6 s, which passes the second setting's start at 0.5 s.
    Step(6);  // 0.1 s
    EXPECT_EQ(skeleton->SortingLayerName(), "Kitchen/Front");
    EXPECT_EQ(skeleton->SortingOrder(), 2);
    Step(30);  // 0.6 s
    EXPECT_EQ(skeleton->SortingLayerName(), "Kitchen/Back");
    EXPECT_EQ(skeleton->SortingOrder(), 7);
}

TEST_F(FoodAndDishViewsTest, AnAnimatedFoodShowsOnceUntilHiddenAndAFlyingOneItsLastFrame) {
    auto& food = Food("Fries", 0);
    auto& view = Holder().AddComponent<AnimationFoodView>();
    view.SkeletalDataAsset = viewstest::SkeletonOf({"cook"});
    view.Animations = {"cook"};
    view.ShowFood(food);
    ASSERT_TRUE(view.WasShown());
    EXPECT_EQ(view.LevelSkinName(), "default");
    EXPECT_FLOAT_EQ(view.ViewComponent().GetCurrentTime(0), 0);
    // Moves the animation to a recognisable time: a second set-up would bring it back to 0.
    view.ViewComponent().RewindToTime(0.5f);
    view.ShowFood(food);
    EXPECT_FLOAT_EQ(view.ViewComponent().GetCurrentTime(0), 0.5f) << "a shown view is not set up again";
    // Hiding clears the shown state, without which the next ShowFood would change nothing and the
    // flying food would not jump to the end, at 1 s.
    view.Hide();
    food.IsFlyingFood = true;
    view.ShowFood(food);
    EXPECT_FLOAT_EQ(view.ViewComponent().GetCurrentTime(0), 1.0f);
}

TEST_F(FoodAndDishViewsTest, CustomUpgradesPickTheAnimationAndSkinButNotTheOffset) {
    upgrades->SetCurrentUpgradeLevel("AnimUpgrade", 4);
    upgrades->SetCurrentUpgradeLevel("SkinUpgrade", 1);
    auto& view = Holder().AddComponent<AnimationFoodView>();
    view.UseCustomUpgrades = true;
    view.UpgradeAnimations = UpgradeModel("AnimUpgrade");
    view.UpgradeSkins = UpgradeModel("SkinUpgrade");
    view.Animations = {"a0", "a1", "a2", "a3", "a4"};
    view.Skins = {"s0", "s1", "s2"};
    view.Offsets = {{0, 0}, {0, 0}, {0, 2}};
    // The food is set directly, without showing it, because the level getters are asked on their
    // own. Its level 2 picks the offset, while the animation and skin follow their upgrades, 4 and
    // 1; by food level they would have been a2 and s2.
    view.Fc = &Food("Fries", 2);
    EXPECT_EQ(view.LevelAnimationName(), "a4");
    EXPECT_EQ(view.LevelSkinName(), "s1");
    EXPECT_FLOAT_EQ(view.GetOffset().y, 2);
}

TEST_F(FoodAndDishViewsTest, AnOrderTransformIsUndoneExactlyByHide) {
    auto& holder = Holder();
    holder.GetTransform().SetLocalPosition({1, 2, 0});
    holder.GetTransform().SetLocalScale({2, 2, 2});
    holder.GetTransform().SetLocalRotationZ(10);
    auto& view = holder.AddComponent<TransformOrderView>();
    // Level 0 uses the first entry, applied on top of the holder's own transform: x is 1 + 0.5,
    // the angle 10 + 30 and the scale 2 * 0.5.
    view.LevelTransforms = {{{0.5f, -1, 0}, 30, 0.5f}, {{3, 3, 0}, 90, 4}};
    auto& food = Food("Soda", 0);
    view.ShowOrder(food, {&food});
    EXPECT_FLOAT_EQ(holder.GetTransform().LocalPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(holder.GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(holder.GetTransform().LocalRotationZ(), 40);
    view.Hide();
    EXPECT_FLOAT_EQ(holder.GetTransform().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(holder.GetTransform().LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(holder.GetTransform().LocalScale().y, 2);
    EXPECT_FLOAT_EQ(holder.GetTransform().LocalRotationZ(), 10);
    // The stored transform must be undone once; taking the offset off again would move x from 1 to
    // 0.5.
    view.Hide();
    EXPECT_FLOAT_EQ(holder.GetTransform().LocalPosition().x, 1) << "a second hide changes nothing";
}

TEST_F(FoodAndDishViewsTest, AnOrderSpriteIgnoresTheCountWithoutNewOffsets) {
    auto& food = Food("Soda", 0);
    auto& other = Food("Bun", 0);
    // With two foods the rule for 2 would give 5, but it counts only when new offsets are on;
    // otherwise the fixed offset of 1 holds. The scale applies to z as well, unlike in the fitted
    // order pictures.
    for (const bool useNew : {false, true}) {
        auto& view = Holder().AddComponent<SpriteOrderView>();
        view.LevelSprites = {SpriteOf("soda", 10, 10)};
        view.UseNewOffsets = useNew;
        view.Offset = {0, 1, 0};
        view.Offsets = {{2, {0, 5, 0}}};
        view.Scale = 0.5f;
        view.ShowOrder(food, {&food, &other});
        EXPECT_FLOAT_EQ(view.ViewComponent().GetTransform().LocalPosition().y, useNew ? 5 : 1);
        EXPECT_FLOAT_EQ(view.ViewComponent().GetTransform().LocalScale().z, 0.5f);
    }
    // No matching row hides the picture.
    auto& depend = Holder().AddComponent<SpriteOrderDependView>();
    depend.DependedSpriteViews = {{{FoodModel("Cheese")}, {SpriteOf("c", 10, 10)}}};
    depend.ShowOrder(food, {&food});
    // The child exists but is switched off, since the order holds Soda and the sole row asks for
    // Cheese.
    EXPECT_FALSE(depend.ViewComponent().Object()->ActiveSelf());
}

}  // namespace
