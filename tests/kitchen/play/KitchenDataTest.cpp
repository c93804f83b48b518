/*
 * Checks how kitchen data in asset bundles turns into objects, with the built-in bundles and with
 * small ones made in the test. A made bundle goes through a builder, is written to the data folder
 * and is loaded back, so the data takes the full way through a file. Malformed entries are
 * accepted when the bundle is written and refused when the asset is loaded, with an error text.
 * Well-formed entries beside them must still load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/anim/ParticleSystem.h"
#include "kitchen/view/dish/DishViews.h"
#include "kitchen/view/scene/KitchenUpgradeViews.h"
#include "kitchen/view/upgrade/UpgradeViews.h"
#include "kitchen/play/models/StateModel.h"
#include "kitchen/play/pool/FoodPools.h"
#include "tests/kitchen/play/KitchenFixture.h"

namespace {

using Dozered::Kitchen::Models::DishBuildingModel;
using Dozered::Kitchen::Models::StateModel;

class KitchenDataTest : public kitchentest::KitchenFixture {
protected:
    // Writes the bundle and loads it back from the same path. A failed write is reported but does
    // not stop the test, so callers assert that the returned bundle is there before they use it.
    std::shared_ptr<engine::AssetBundle> Write(engine::BundleBuilder& builder, const std::string& name) {
        std::string error;
        EXPECT_TRUE(builder.Write(DataDir() / name, error)) << error;
        return engine::AssetBundle::LoadFromFile(DataDir() / name, &error);
    }
};

TEST_F(KitchenDataTest, BuiltInDishLayersReadAsAGraph) {
    auto burger = restaurant->LoadAsset<DishBuildingModel>("DishBuilding_Burger");
    // Asserted, not just expected, because the lines below dereference both pointers.
    ASSERT_TRUE(burger && burger->FirstDishLayer);
    EXPECT_EQ(burger->FirstDishLayer->LayerName(), "Bun");
    ASSERT_EQ(burger->FirstDishLayer->UpperLayers.size(), 1u);
    // Follows the graph two steps up from the bun, through the layer names that the data gives as
    // links.
    EXPECT_EQ(burger->FirstDishLayer->UpperLayers[0]->UpperLayers[0]->LayerName(), "Cheese");
    auto timer = common->LoadAsset<Dozered::Kitchen::Pools::DozeredTimerView>("TimerView_Burning");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->Type, Dozered::Kitchen::Models::TimerType::Burning);
}

// The upgrade burst's template is the common bundle's: the kitchen gives it its
// particles and caches no second one.
TEST_F(KitchenDataTest, TheUpgradeBurstComesFromTheCommonBundle) {
    using Dozered::Kitchen::View::UpgradeEffectView;
    auto& templates = Dozered::Core::State::GameState::Instance()->Require<Dozered::Core::Controller::TemplatesController>();
    // Kept to compare with the template found after the second caching call.
    const auto cached = templates.GetTemplateFromCache<UpgradeEffectView>();
    ASSERT_TRUE(cached && cached->Object());
    EXPECT_EQ(cached->Object()->Name(), Dozered::Kitchen::View::KitchenUpgradeViews::EffectName);
    // The fixture has already cached the template, so this call must leave the list at one entry
    // and the same object in it.
    Dozered::Kitchen::View::KitchenUpgradeViews::CacheEffectTemplate();
    EXPECT_EQ(templates.GetTemplatesFromCache<UpgradeEffectView>()->size(), 1u);
    EXPECT_EQ(templates.GetTemplateFromCache<UpgradeEffectView>(), cached);
    auto* burst = cached->Object()->GetComponent<engine::anim::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    // The duration shows that the particle system on the shared template was set up with the
    // kitchen's own value.
    EXPECT_FLOAT_EQ(burst->Duration(), Dozered::Kitchen::View::KitchenUpgradeViews::EffectSeconds);
}

TEST_F(KitchenDataTest, LoopingLayersLongListsAndWrongKindsAreRefused) {
    engine::BundleBuilder builder("kitchens_broken_prefabs");
    std::string many;
    // Builds "F0","F1" and so on up to "F256", which is 257 names. The comma is put before each
    // name but the first, so the JSON list stays valid and only its length can be the reason for
    // refusal.
    for (int i = 0; i < 257; ++i) many += std::string(i ? "," : "") + "\"F" + std::to_string(i) + "\"";
    // Each bad asset has one fault: layers A and B that name each other, a list that is too long,
    // a string where a list belongs, and an unknown timer type. "Good" differs from "Timer" only
    // in the timer type, so the refusal there must come from that word.
    builder.AddData("LayerA", R"({"$type": "DishLayer", "food": "A", "upperLayers": ["LayerB"]})")
        .AddData("LayerB", R"({"$type": "DishLayer", "food": "B", "upperLayers": ["LayerA"]})")
        .AddData("Loop", R"({"$type": "DishBuildingModel", "firstDishLayer": "LayerA"})")
        .AddData("Long", R"({"$type": "StateModel", "before": [)" + many + R"(], "after": []})")
        .AddData("Odd", R"({"$type": "StateModel", "before": "ARaw", "after": ["AReady"]})")
        .AddData("Timer", R"({"$type": "StateModel", "before": ["ARaw"], "after": ["AReady"], "timerType": "Slow"})")
        .AddData("Good", R"({"$type": "StateModel", "before": ["ARaw"], "after": ["AReady"], "timerType": "Burning"})");
    auto bundle = Write(builder, "broken");
    ASSERT_TRUE(bundle);
    for (const char* name : {"Loop", "Long", "Odd", "Timer"}) {
        // Declared inside the loop, so an error text left by one asset cannot pass for the next
        // one's.
        std::string error;
        EXPECT_FALSE(bundle->LoadAsset(name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    // "Loop" is asked for a second time because a failed load must not leave a half-built graph
    // behind for later calls to return.
    EXPECT_FALSE(bundle->LoadAsset("Loop", &error));
    EXPECT_FALSE(error.empty());
    // Loaded after the refusals, to show that they do not spoil the rest of the bundle.
    auto good = bundle->LoadAsset<StateModel>("Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->ToString(), "ARaw => AReady");
}

// A food's dish-dependent picture read from its template: rows of foods and pictures of the
// same bundle; a bad list or order refuses the template, a missing picture leaves the row empty.
TEST_F(KitchenDataTest, AFoodsDishDependentPicturesAreReadFromItsTemplate) {
    using Dozered::Kitchen::Food::FoodController;
    using Dozered::Kitchen::View::SpriteDishDependView;
    engine::BundleBuilder builder("kitchens_rolls_prefabs");
    // Wraps the given fields in a complete food prefab, so the cases below differ only in the
    // picture view's data.
    const auto food = [](const std::string& view) {
        return R"({"name": "Food", "components": [{"type": "FoodController", "fields": {"food": "Avocado"}},
                  {"type": "SpriteDishDependView", "fields": )" + view + "}]}";
    };
    std::string many;
    // The records are valid and empty, which leaves their number, 257, as the only thing wrong.
    for (int i = 0; i < 257; ++i) many += std::string(i ? "," : "") + R"({"foods": []})";
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 8, 0, 0, 0, 8};
    // Adds nine zero bytes to the 24 above. Only the sprite's name is checked later, so no picture
    // data is needed.
    png.resize(33, 0);
    // The sprite's name is what "levelSprites" refers to. Of the two bad sorting orders, 1.5 is
    // not a whole number and 4000000000 is beyond 2147483647, the largest signed 32-bit value.
    builder.AddSprite("Avocado_BesideSalmon", "png", png)
        .AddPrefab("Good", food(R"({"dependedSpriteViews": [{"foods": ["Salmon"], "levelSprites": ["Avocado_BesideSalmon"]},
                                                          {"foods": [], "levelSprites": ["NoSuchPicture"]}], "sortingOrder": 2})"))
        .AddPrefab("NotAList", food(R"({"dependedSpriteViews": {"foods": []}})"))
        .AddPrefab("NotARecord", food(R"({"dependedSpriteViews": ["Salmon"]})"))
        .AddPrefab("TooMany", food(R"({"dependedSpriteViews": [)" + many + "]}"))
        .AddPrefab("OddOrder", food(R"({"sortingOrder": 1.5})"))
        .AddPrefab("FarOrder", food(R"({"sortingOrder": 4000000000})"));
    auto bundle = Write(builder, "rolls");
    ASSERT_TRUE(bundle);
    for (const char* name : {"NotAList", "NotARecord", "TooMany", "OddOrder", "FarOrder"}) {
        std::string error;
        EXPECT_FALSE(bundle->LoadAsset(name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    // Asks for the controller by type and reaches the picture view through the object they share.
    auto good = bundle->LoadAsset<FoodController>("Good");
    ASSERT_TRUE(good && good->Object());
    auto* view = good->Object()->GetComponent<SpriteDishDependView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SortingOrder, 2);
    ASSERT_EQ(view->DependedSpriteViews.size(), 2u);
    ASSERT_EQ(view->DependedSpriteViews[0].Foods.size(), 1u);
    EXPECT_EQ(view->DependedSpriteViews[0].Foods[0].ToString(), "Salmon");
    ASSERT_EQ(view->DependedSpriteViews[0].LevelSprites.size(), 1u);
    ASSERT_NE(view->DependedSpriteViews[0].LevelSprites[0], nullptr);
    EXPECT_EQ(view->DependedSpriteViews[0].LevelSprites[0]->Name(), "Avocado_BesideSalmon");
    // The missing picture keeps its place in the list as a null entry, so code that reads the list
    // must check for null.
    ASSERT_EQ(view->DependedSpriteViews[1].LevelSprites.size(), 1u);
    EXPECT_EQ(view->DependedSpriteViews[1].LevelSprites[0], nullptr);
}

}  // namespace
