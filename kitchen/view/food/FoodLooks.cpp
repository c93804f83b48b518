#include "kitchen/view/food/FoodLooks.h"

#include <algorithm>
#include <utility>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/io/InputLimits.h"
#include "foundation/logging/Log.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/models/StateModel.h"
#include "kitchen/view/dish/DishViews.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

namespace {

// A later level's picture is optional: looked up without the missing picture's warning.
SpritePtr OptionalPicture(const std::string& name) {
    const auto* templates = Core::State::GameState::TryGet<Core::Controller::TemplatesController>();
    auto sprite = templates ? templates->FindCachedByName<engine::Sprite>(name) : nullptr;
    return sprite && sprite->Width() > 0 && sprite->Height() > 0 ? sprite : nullptr;
}

void Walk(const Models::DishLayer& layer, int depth, std::map<std::string, int>& depths) {
    if (depth >= engine::InputLimits::MaxDishLayerDepth) return;
    if (!layer.Food.IsEmpty()) {
        const std::string name = layer.Food.ToString();
        const auto found = depths.find(name);
        if (found != depths.end() && found->second <= depth) return;
        depths[name] = depth;
    }
    for (const auto& upper : layer.UpperLayers)
        if (upper) Walk(*upper, depth + 1, depths);
}

// A layer at depth d sits on as many layers as lie under it in the dish, and no more than d.
std::vector<FoodOffset> LayerOffsets(int depth, float scale) {
    std::vector<FoodOffset> offsets;
    for (int below = 0; below <= depth; ++below)
        offsets.push_back({below + 1, {0, FoodLooks::LayerStep * scale * static_cast<float>(below), 0}});
    return offsets;
}

bool HasFoodOrOrderViews(engine::GameObject& object) {
    return !object.GetComponentsInChildren<Food::IFoodViewBase>(true).empty() ||
           !object.GetComponentsInChildren<Food::IOrderViewBase>(true).empty();
}

}  // namespace

// A template that draws itself in a dish by what lies with it (its pictures carry their
// place on the dish) keeps that, and gets the food's own look and an order look of the
// same rows at the order's scale. A template with other looks of its own is left as it is.
void FoodLooks::DressAroundDishPictures(engine::GameObject& object, const std::vector<SpritePtr>& sprites, float orderScale) {
    const auto* own = object.GetComponent<SpriteDishDependView>();
    if (!own || HasFoodOrOrderViews(object)) return;
    object.AddComponent<SpriteFoodView>().LevelSprites = sprites;
    auto& order = object.AddComponent<SpriteOrderDependView>();
    order.DependedSpriteViews = own->DependedSpriteViews;
    order.Scale = orderScale;
    order.SortingOrder = own->SortingOrder;
}

std::map<std::string, int> FoodLooks::LayerDepths(const std::vector<const Models::DishBuildingModel*>& dishes) {
    std::map<std::string, int> depths;
    for (const auto* dish : dishes)
        if (dish && dish->FirstDishLayer) Walk(*dish->FirstDishLayer, 0, depths);
    return depths;
}

std::vector<SpritePtr> FoodLooks::LevelSprites(const std::string& food) {
    std::vector<SpritePtr> sprites;
    if (auto first = KitchenArt::Find(food)) sprites.push_back(std::move(first));
    else return sprites;
    for (int level = 1; level < MaxLevelPictures; ++level) {
        auto sprite = OptionalPicture(food + "_" + std::to_string(level));
        if (!sprite) break;
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

float FoodLooks::OrderScale(const std::map<std::string, int>& depths) {
    int widest = 0;
    for (const auto& [food, depth] : depths)
        for (const auto& sprite : LevelSprites(food)) widest = std::max(widest, sprite->Width());
    return widest > 0 ? Food::FoodController::MaxWidthOrder / static_cast<float>(widest) : 1.0f;
}

void FoodLooks::Dress(Food::FoodController& food, const std::map<std::string, int>& depths, float orderScale) {
    engine::GameObject* object = food.Object();
    if (!object) return;
    if (!object->GetComponentsInChildren<Food::IViewBase>(true).empty() && !object->GetComponent<SpriteDishDependView>()) return;
    const std::string name = food.Food.ToString();
    const auto sprites = LevelSprites(name);
    if (sprites.empty()) QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::Foods, object, "No picture of the food " + name);
    const auto layer = depths.find(name);
    Dress(food, sprites, layer == depths.end() ? std::nullopt : std::optional<int>(layer->second), orderScale);
}

void FoodLooks::Dress(Food::FoodController& food, const std::vector<SpritePtr>& sprites, std::optional<int> depth, float orderScale) {
    engine::GameObject* object = food.Object();
    if (!object) return;
    if (!object->GetComponentsInChildren<Food::IViewBase>(true).empty()) {
        DressAroundDishPictures(*object, sprites, orderScale);
        return;
    }
    object->AddComponent<SpriteFoodView>().LevelSprites = sprites;
    if (!depth) {
        // A food of no dish has an order look of its own: fitted into the order's box, sorted
        // by the order as a dish's layers are.
        if (sprites.empty()) return;
        auto& order = object->AddComponent<SpriteOrderView>();
        order.LevelSprites = sprites;
        order.Scale = FitScale(sprites.front(), Food::FoodController::MaxWidthOrder, Food::FoodController::MaxHeightOrder);
        return;
    }
    auto& dish = object->AddComponent<SpriteDishView>();
    dish.LevelSprites = sprites;
    dish.Offsets = LayerOffsets(*depth, 1);
    dish.SortingOrder = *depth;
    auto& order = object->AddComponent<SpriteOrderView>();
    order.LevelSprites = sprites;
    order.UseNewOffsets = true;
    order.Offsets = LayerOffsets(*depth, orderScale);
    order.Scale = orderScale;
    order.SortingOrder = *depth;
}

}  // namespace Dozered::Kitchen::View
