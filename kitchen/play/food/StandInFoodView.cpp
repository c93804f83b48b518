/*
 * Draws a food as a label or picture on the sprite renderer of the view's own object. All Show
 * methods end in Draw, which takes the food's layer in the dish; the order variants ignore the
 * size limits. Without a renderer, nothing happens.
 */
#include "kitchen/play/food/StandInFoodView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "kitchen/play/food/FoodController.h"

namespace Dozered::Kitchen::Food {

namespace {
engine::render::SpriteRenderer* RendererOf(const engine::Component& view) {
    return view.Object() ? view.Object()->GetComponent<engine::render::SpriteRenderer>() : nullptr;
}
}  // namespace

void StandInFoodView::Draw(FoodController& food, int layer) {
    auto* renderer = RendererOf(*this);
    if (!renderer) return;
    renderer->SetStandInLabel(food.Food.ToString());
    renderer->SetSprite(Picture);
    renderer->SetEnabled(true);
    // The height is set on every draw, so a view last used at layer 2 drops back to zero when
    // shown as single food.
    GetTransform().SetLocalPosition({0, (Picture ? PictureLayerStep : LayerStep) * static_cast<float>(layer), 0});
}

void StandInFoodView::ShowFood(FoodController& foodController) { Draw(foodController, 0); }

void StandInFoodView::ShowFoodInOrder(FoodController& foodController, float, float) { Draw(foodController, 0); }

void StandInFoodView::ShowDish(FoodController& foodController, const std::vector<FoodController*>& foods) {
    // The position in the list is the layer: the third food gets layer 2, and one not listed gets
    // 0.
    const auto found = std::find(foods.begin(), foods.end(), &foodController);
    Draw(foodController, found == foods.end() ? 0 : static_cast<int>(found - foods.begin()));
}

void StandInFoodView::ShowDishOrder(FoodController& foodController, const std::vector<FoodController*>& foods, float, float) {
    ShowDish(foodController, foods);
}

void StandInFoodView::Hide() {
    if (auto* renderer = RendererOf(*this)) renderer->SetEnabled(false);
}

// All layers of a dish get the same sorting order, as only their height differs.
void StandInFoodView::SetupOrderInLayer(const std::string& sortingLayer, int startIndex) {
    auto* renderer = RendererOf(*this);
    if (!renderer) return;
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(startIndex);
}

}  // namespace Dozered::Kitchen::Food
