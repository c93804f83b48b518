/*
 * Builds the game state that the kitchen tests run on. SetUp makes a new state, packs the built-in
 * bundles from their source folders, loads them and puts their templates into the templates cache.
 * MakeKitchen then places the restaurant's layout in the world and fills its pools through the
 * starter, so it must come after SetUp. TearDown drops the state before the bundles.
 */
#include "tests/kitchen/play/KitchenFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/core/World.h"
#include "kitchen/play/models/StateModel.h"
#include "kitchen/view/upgrade/UpgradeViews.h"
#include "kitchen/play/pool/FoodPools.h"

namespace kitchentest {

using Dozered::Core::State::GameState;

namespace {
// Picks the assets of the bundle that can be seen as a T and caches them together. Assets of other
// kinds are skipped, so one bundle can be passed through once for each type.
template <typename T>
void Cache(engine::AssetBundle& bundle) {
    std::vector<std::shared_ptr<T>> list;
    for (const auto& asset : bundle.LoadAllAssets())
        if (auto typed = asset.As<T>()) list.push_back(typed);
    GameState::Instance()->Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache<T>(list);
}
}  // namespace

std::shared_ptr<engine::AssetBundle> KitchenFixture::LoadBuiltInBundle(const std::string& name) {
    // The environment variable names the resources folder; without it the path is relative to the
    // working directory.
    const char* resources = std::getenv("HM_RESOURCES_DIR");
    std::string error;
    auto builder = engine::BundleBuilder::FromFolder(std::filesystem::path(resources ? resources : "resources") / "BuiltInBundles" / name,
                                                     name, error);
    EXPECT_TRUE(builder) << error;
    // The expectation above only records the failure, so this return is what keeps the null
    // builder from being used.
    if (!builder) return nullptr;
    const auto file = DataDir() / name;
    EXPECT_TRUE(builder->Write(file, error)) << error;
    auto bundle = engine::AssetBundle::LoadFromFile(file, &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

void KitchenFixture::SetUp() {
    EngineFixture::SetUp();
    // Drops a state left by an earlier test, so that TryCreate starts with an empty cache.
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    std::string bundle = "kitchens_" + restaurantName + "_prefabs";
    // "kitchens_BurgerPicnicParty_prefabs" becomes "kitchens_burgerpicnicparty_prefabs", while the
    // starter keeps the name with its capitals. The parameter is an unsigned char because tolower
    // is undefined for negative values.
    std::transform(bundle.begin(), bundle.end(), bundle.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    starter.restaurant = restaurantName;
    restaurant = LoadBuiltInBundle(bundle);
    common = LoadBuiltInBundle("kitchens_common");
    // A failure ends SetUp here, before the null bundles would be dereferenced below.
    ASSERT_TRUE(restaurant && common);
    Cache<Dozered::Kitchen::Models::StateModel>(*restaurant);
    Cache<Dozered::Kitchen::Models::DishBuildingModel>(*restaurant);
    Cache<Dozered::Kitchen::Food::FoodController>(*restaurant);
    Cache<Dozered::Kitchen::Pools::DozeredTimerView>(*common);
    Cache<Dozered::Kitchen::View::UpgradeEffectView>(*common);
}

void KitchenFixture::TearDown() {
    // The templates cache holds assets of the bundles, so the state goes before they are unloaded.
    GameState::DestroyInstanceForTests();
    engine::AssetBundle::UnloadAllAssetBundles();
    EngineFixture::TearDown();
}

Dozered::Kitchen::KitchenPoolsHolder& KitchenFixture::MakeKitchen() {
    auto layout = restaurant->LoadAsset<engine::GameObject>("Kitchen_" + restaurantName);
    EXPECT_TRUE(layout);
    engine::GameObject& kitchen = GetWorld().Instantiate(*layout);
    auto* holder = kitchen.GetComponentInChildren<Dozered::Kitchen::KitchenPoolsHolder>(true);
    // The starter has to know the holder before it loads the pools that belong to it.
    starter.SetPoolsHolder(holder);
    // Stands in for the upgrade levels: 2 for "CheeseUpgrade" and 0 for any other name.
    starter.LoadKitchenPools([](const std::string& upgrade) { return upgrade == "CheeseUpgrade" ? 2 : 0; });
    return *holder;
}

}  // namespace kitchentest
