#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "kitchen/play/models/FoodModel.h"
#include "tests/support/EngineFixture.h"

namespace kitchentest {

// Food models of the names, in order.
inline std::vector<Dozered::Kitchen::Models::FoodModel> Foods(const std::vector<std::string>& names) {
    std::vector<Dozered::Kitchen::Models::FoodModel> foods;
    for (const auto& name : names) foods.emplace_back(name);
    return foods;
}

// A kitchen's starter as the kitchen's components see it.
class TestStarter : public Dozered::Kitchen::KitchenStarterBase {
public:
    std::string RestaurantName() const override { return restaurant; }
    std::string restaurant = "BurgerPicnicParty";
    using KitchenStarterBase::LoadKitchenPools;
};

// A stepped engine with a game state whose templates cache holds the built-in
// restaurant's kitchen bundles, packed from the source tree as the build packs them.
class KitchenFixture : public testkit::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The kitchen layout instantiated in the scene, its pools filled from the cache.
    Dozered::Kitchen::KitchenPoolsHolder& MakeKitchen();

    std::shared_ptr<engine::AssetBundle> LoadBuiltInBundle(const std::string& name);

    // The restaurant whose kitchen bundle is cached (set before SetUp).
    std::string restaurantName = "BurgerPicnicParty";
    TestStarter starter;
    std::shared_ptr<engine::AssetBundle> restaurant;
    std::shared_ptr<engine::AssetBundle> common;
};

}  // namespace kitchentest
