#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kitchen/play/food/FoodViews.h"
#include "kitchen/play/models/FoodModel.h"
#include "util/pool/Pool.h"

namespace Dozered::Kitchen::Food {

// One pooled food item: on a place, in a dish or drawn in an order. It carries
// the food's identity and upgrade and tells its views how to draw it.
class FoodController : public Utils::Pools::PoolItemBase<FoodController> {
public:
    using UpgradeLevelQuery = std::function<int(const std::string& upgradeName)>;

    static constexpr float MaxWidthOrder = 165;
    static constexpr float MaxHeightOrder = 140;

    FoodController() = default;
    // A copy finds its own views when it is created.
    FoodController(const FoodController& other);

    Models::FoodModel Food;
    Models::UpgradeModel Upgrade;
    UpgradeLevelQuery GetUpgradeLevel;
    bool IsFlyingFood = false;

    // -1 while no upgrade-level lookup was handed over.
    int CurUpgradeLevel() const { return GetUpgradeLevel ? GetUpgradeLevel(Upgrade.ToString()) : -1; }

    void ShowFood(const GraphicsOrderer* graphicsOrderer = nullptr);
    void ShowDish(const std::vector<FoodController*>& foods, const GraphicsOrderer* graphicsOrderer = nullptr);
    void ShowOrder(const std::vector<FoodController*>& foods, const GraphicsOrderer* graphicsOrderer = nullptr);
    void ReturnToPool() override;
    void HideAll();
    // Same food name; whatever either shows.
    bool Equals(const FoodController* other) const;
    void MoveSpritesToFolder();

    const std::vector<IFoodViewBase*>& FoodViews() const { return _foodViews; }

protected:
    void Awake() override { CollectViews(); }

private:
    void CollectViews();

    std::vector<IFoodViewBase*> _foodViews;
    std::vector<IDishViewBase*> _dishViews;
    std::vector<IOrderViewBase*> _orderViews;
};

}  // namespace Dozered::Kitchen::Food
