/*
 * Draws one pooled food item through the views found under its game object. Awake gathers those
 * views into three lists, one for each look, and the Show methods pass the item to the matching
 * list with any sorting the caller supplies. A missing dish look falls back to the plain food
 * look, and a missing order look to dish and then food. Returning to the pool hides every look, so
 * the next user starts with nothing drawn.
 */
#include "kitchen/play/food/FoodController.h"

#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Kitchen::Food {

using QF::Utils::Logger::Log;

// The three view lists are left out on purpose: they hold raw pointers into the other item's
// object, and a copy using them would draw on the original.
FoodController::FoodController(const FoodController& other)
    : PoolItemBase(other), Food(other.Food), Upgrade(other.Upgrade), GetUpgradeLevel(other.GetUpgradeLevel),
      IsFlyingFood(other.IsFlyingFood) {}

// Clearing comes first, so an item without an object ends with empty lists and not stale pointers.
void FoodController::CollectViews() {
    _foodViews.clear();
    _dishViews.clear();
    _orderViews.clear();
    if (!Object()) return;
    _foodViews = Object()->GetComponentsInChildren<IFoodViewBase>(true);
    _dishViews = Object()->GetComponentsInChildren<IDishViewBase>(true);
    _orderViews = Object()->GetComponentsInChildren<IOrderViewBase>(true);
}

namespace {
// Without an orderer the view keeps the sorting it already has.
template <typename View>
void Order(View* view, const GraphicsOrderer* orderer) {
    if (orderer) view->SetupOrderInLayer(orderer->SortingLayer, orderer->StartIndex);
}
}  // namespace

void FoodController::ShowFood(const GraphicsOrderer* graphicsOrderer) {
    if (_foodViews.empty()) {
        Log::TraceError(DarividIvuDov::Foods, Object(), "Can't display food");
        return;
    }
    // The views of the other looks stay as they are: whoever shows the food another way hides it first.
    for (auto* view : _foodViews) {
        view->ShowFood(*this);
        Order(view, graphicsOrderer);
    }
}

void FoodController::ShowDish(const std::vector<FoodController*>& foods, const GraphicsOrderer* graphicsOrderer) {
    if (_dishViews.empty()) {
        ShowFood(graphicsOrderer);
        return;
    }
    for (auto* view : _dishViews) {
        view->ShowDish(*this, foods);
        Order(view, graphicsOrderer);
    }
}

// Only the first non-empty list draws. With no order views but one dish view, that view gets the
// 165 by 140 limits and the food views are not called.
void FoodController::ShowOrder(const std::vector<FoodController*>& foods, const GraphicsOrderer* graphicsOrderer) {
    if (!_orderViews.empty()) {
        for (auto* view : _orderViews) {
            view->ShowOrder(*this, foods);
            Order(view, graphicsOrderer);
        }
        return;
    }
    // The looks that stand in for an order look keep their own sorting.
    if (!_dishViews.empty()) {
        for (auto* view : _dishViews) view->ShowDishOrder(*this, foods, MaxWidthOrder, MaxHeightOrder);
        return;
    }
    if (!_foodViews.empty()) {
        for (auto* view : _foodViews) view->ShowFoodInOrder(*this, MaxWidthOrder, MaxHeightOrder);
        return;
    }
    Log::TraceError(DarividIvuDov::Foods, Object(), "Can't display food in order");
}

void FoodController::ReturnToPool() {
    PoolItemBase::ReturnToPool();
    HideAll();
}

void FoodController::HideAll() {
    for (auto* view : _foodViews) view->Hide();
    for (auto* view : _dishViews) view->Hide();
    for (auto* view : _orderViews) view->Hide();
    // The flag is dropped with the pictures, so a reused item does not still count as flying.
    IsFlyingFood = false;
}

// An item with an empty food equals nothing, not even another empty one.
bool FoodController::Equals(const FoodController* other) const {
    return other && !other->Food.IsEmpty() && other->Food.Equals(Food);
}

void FoodController::MoveSpritesToFolder() {
    if (!Object()) return;
    for (auto* view : Object()->GetComponents<IViewBase>()) view->MoveSpritesToFolder();
}

}  // namespace Dozered::Kitchen::Food
