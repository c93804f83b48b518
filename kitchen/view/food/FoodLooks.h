#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kitchen/view/food/CommonViewBase.h"

namespace Dozered::Kitchen::Models {
class DishBuildingModel;
}

namespace Dozered::Kitchen::View {

// How a built-in kitchen's food templates draw themselves: every food through
// a SpriteFoodView of its pictures by upgrade level; a food that is a layer of
// a dish also through a SpriteDishView (raised by its layer as the dish grows)
// and a SpriteOrderView (the dish in the order bubble, all its layers at one scale).
class FoodLooks {
public:
    // World units a dish layer sits above the one below it.
    static constexpr float LayerStep = 0.12f;
    // The upgrade levels' pictures of a food: "{food}", then "{food}_1", "{food}_2"... while they exist.
    static constexpr int MaxLevelPictures = 8;

    // The depth of each food among the dishes' layers: 0 for a dish's bottom
    // layer, one more for each layer under it (the shallowest where a food
    // appears twice); the walk is bounded by the layers' own read limit.
    static std::map<std::string, int> LayerDepths(const std::vector<const Models::DishBuildingModel*>& dishes);
    static std::vector<SpritePtr> LevelSprites(const std::string& food);
    // The scale that fits the widest of the dishes' layers into the order's width.
    static float OrderScale(const std::map<std::string, int>& depths);

    // Adds the views to a template that has none, with the food's pictures
    // (LevelSprites); a food without a layer depth gets the food view only.
    // A template whose only look is its dish-dependent picture gets the food view
    // and an order view of the same rows.
    static void Dress(Food::FoodController& food, const std::map<std::string, int>& depths, float orderScale);
    static void Dress(Food::FoodController& food, const std::vector<SpritePtr>& sprites, std::optional<int> depth, float orderScale);

private:
    static void DressAroundDishPictures(engine::GameObject& object, const std::vector<SpritePtr>& sprites, float orderScale);
};

}  // namespace Dozered::Kitchen::View
