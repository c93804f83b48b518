#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/state/GameState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/bundles/Asset.h"
#include "kitchen/play/food/FoodController.h"
#include "meta/manager/MetaManagers.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "upgrades/manager/UpgradeManager.h"
#include "values/LevelId.h"

namespace viewstest {

// A sprite whose pixel size is w × h (a PNG header is all the size needs).
inline std::shared_ptr<const engine::Sprite> SpriteOf(const std::string& name, uint32_t w, uint32_t h) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
    bytes.resize(33, 0);
    return std::make_shared<engine::Sprite>(name, "png", bytes);
}

// Skeleton data with one-second animations of the names.
inline std::shared_ptr<const engine::anim::SkeletonData> SkeletonOf(const std::vector<std::string>& animations) {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "Stand-in";
    for (const auto& name : animations) data->animations.push_back({name, 1.0f, {}});
    data->skins = {"default"};
    return data;
}

// The kitchen fixture with the scene's upgrade manager.
class ViewsFixture : public kitchentest::KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        // The bought levels the tests set are kept per restaurant, so the manager needs one.
        upgrades = std::make_shared<Dozered::Manager::UpgradeManager>(
            Dozered::Common::LevelId("TestRestaurant", 0, Dozered::Common::LevelHandlerType::Normal));
        Dozered::Core::State::GameState::Instance()->ManagerResolver()->AddManager(upgrades, this);
    }
    void TearDown() override {
        upgrades.reset();
        KitchenFixture::TearDown();
    }

    // A food object whose upgrade level is always the given one.
    Dozered::Kitchen::Food::FoodController& Food(const std::string& name, int level) {
        auto& object = GetWorld().CreateObject("Food_" + name);
        auto& food = object.AddComponent<Dozered::Kitchen::Food::FoodController>();
        food.Food = Dozered::Kitchen::Models::FoodModel(name);
        food.GetUpgradeLevel = [level](const std::string&) { return level; };
        return food;
    }

    std::shared_ptr<Dozered::Manager::UpgradeManager> upgrades;
};

}  // namespace viewstest
