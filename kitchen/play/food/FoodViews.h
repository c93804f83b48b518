/*
 * Interfaces between a food item and the components that draw it, with one for each look: single
 * food, dish and order. The item calls a Show method first and then, if its caller gave a
 * GraphicsOrderer, SetupOrderInLayer. Food and dish views also have an order variant, used when an
 * item has no order view.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Dozered::Kitchen::Food {

// Declared only, because FoodController.h includes this header and including it back would be
// circular.
class FoodController;

// What every picture of a food object can do.
class IViewBase {
public:
    virtual ~IViewBase() = default;
    virtual void Hide() = 0;
    virtual void SetupOrderInLayer(const std::string& graphicsOrdererSortingLayer, int graphicsOrdererStartIndex) = 0;
    virtual void MoveSpritesToFolder() = 0;
};

class IFoodViewBase : public IViewBase {
public:
    virtual void ShowFood(FoodController& foodController) = 0;
    virtual void ShowFoodInOrder(FoodController& foodController, float maxWidthOrder, float maxHeightOrder) = 0;
};

class IDishViewBase : public IViewBase {
public:
    virtual void ShowDish(FoodController& foodController, const std::vector<FoodController*>& foods) = 0;
    virtual void ShowDishOrder(FoodController& foodController, const std::vector<FoodController*>& foods,
                               float maxWidthOrder, float maxHeightOrder) = 0;
};

class IOrderViewBase : public IViewBase {
public:
    virtual void ShowOrder(FoodController& foodController, const std::vector<FoodController*>& foods) = 0;
};

// The sorting layer and first order a place draws its food with.
class GraphicsOrderer : public engine::Component {
public:
    std::string SortingLayer = "Kitchen/Front";
    int StartIndex = 0;
};

}  // namespace Dozered::Kitchen::Food
