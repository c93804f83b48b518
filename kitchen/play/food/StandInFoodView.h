#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "kitchen/play/food/FoodViews.h"

namespace Dozered::Kitchen::Food {

// The picture of a food: its object's sprite renderer drawing the food's
// Picture (the sprite named as the food), or without one the labelled stand-in
// shape of the food's name, stacked by its place in a dish (each layer a step
// higher) and on the place's sorting layer.
class StandInFoodView : public engine::Component, public IFoodViewBase, public IDishViewBase {
public:
    static constexpr float LayerStep = 0.3f;
    // Pictures of a dish overlap as a stacked burger does.
    static constexpr float PictureLayerStep = 0.12f;

    std::shared_ptr<const engine::Sprite> Picture;

    void ShowFood(FoodController& foodController) override;
    void ShowFoodInOrder(FoodController& foodController, float maxWidthOrder, float maxHeightOrder) override;
    void ShowDish(FoodController& foodController, const std::vector<FoodController*>& foods) override;
    void ShowDishOrder(FoodController& foodController, const std::vector<FoodController*>& foods, float maxWidthOrder,
                       float maxHeightOrder) override;
    void Hide() override;
    void SetupOrderInLayer(const std::string& sortingLayer, int startIndex) override;
    void MoveSpritesToFolder() override {}

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<StandInFoodView>(*this); }

private:
    void Draw(FoodController& food, int layer);
};

}  // namespace Dozered::Kitchen::Food
