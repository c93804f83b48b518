/*
 * Draws the foods of a place, either through their own pooled controllers or through fixed
 * controllers set up in the scene for that place. For each food the custom view is searched for a
 * match first, and the pooled object draws itself when there is none. The number of foods picks
 * the look, and _shownLook remembers it between calls so that a change of look first hides the old
 * one.
 */
#include "kitchen/play/place/PlaceCommonViewBase.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "upgrades/manager/UpgradeManager.h"
#include "kitchen/play/place/AnimationKitchenUtils.h"

namespace Dozered::Kitchen::Place {

void CustomPlaceView::Init(KitchenStarterBase&) {
    // Emptied first so that a repeated Init does not list the same controllers twice.
    _foodControllers.clear();
    if (!Object()) return;
    for (auto* food : Object()->GetComponentsInChildren<Food::FoodController>(false)) {
        food->GetUpgradeLevel = [](const std::string& upgrade) {
            auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
            // Here -1 stands for a missing upgrade manager, which keeps it apart from a level of
            // 0.
            return upgrades ? upgrades->GetCurrentUpgradeLevel(upgrade) : -1;
        };
        _foodControllers.push_back(food->HandleAs<Food::FoodController>());
    }
}

Food::FoodController* CustomPlaceView::FindCustomView(const Food::FoodController& food) {
    // Matching is by Equals, not by pointer: the pooled food and the fixed controller are separate
    // objects. The first match wins.
    for (auto& handle : _foodControllers)
        if (auto* fixed = handle.Get(); fixed && fixed->Equals(&food)) return fixed;
    return nullptr;
}

void CustomPlaceView::Hide(const Food::FoodController& food) {
    if (auto* fixed = FindCustomView(food)) fixed->HideAll();
}

void CustomPlaceViewGroup::Init(KitchenStarterBase& starter) {
    for (auto& view : CustomPlaceViews)
        if (view) view->Init(starter);
}

void CustomPlaceViewGroup::PostInit(KitchenStarterBase& starter) {
    for (auto& view : CustomPlaceViews)
        if (view) view->PostInit(starter);
}

Food::FoodController* CustomPlaceViewGroup::FindCustomView(const Food::FoodController& food) {
    // The search also prunes: views that are gone or inactive are dropped from the list for good.
    // The loop below relies on this when it uses each handle without a null test.
    std::erase_if(CustomPlaceViews, [](const engine::Handle<CustomPlaceView>& view) {
        return !view || !view->Object() || !view->Object()->ActiveInHierarchy();
    });
    for (auto& view : CustomPlaceViews)
        if (auto* found = view->FindCustomView(food)) return found;
    return nullptr;
}

void CustomPlaceViewGroup::Hide(const Food::FoodController& food) {
    for (auto& view : CustomPlaceViews)
        if (view) view->Hide(food);
}

void PlaceCommonViewBase::Init(KitchenStarterBase& starter) {
    // Must come first, since it creates the food holder that the custom view is moved under.
    PlaceCommonBase::Init(starter);
    if (Object())
        if (auto* orderer = Object()->GetComponent<Food::GraphicsOrderer>()) _graphicsOrderer = orderer->HandleAs<Food::GraphicsOrderer>();
    if (auto* custom = CustomView.Get(); custom && custom->Object() && PlaceForFoods()) {
        engine::Transform& transform = custom->Object()->GetTransform();
        // Read before the change of parent and set again after it, so the custom view stays where
        // it was in the world. Under the holder it is also switched on and off together with the
        // food.
        const engine::Vector3 world = transform.Position();
        custom->Object()->SetParent(PlaceForFoods());
        transform.SetPosition(world);
    }
}

Food::FoodController* PlaceCommonViewBase::FindCustomFoodController(const Food::FoodController& food) {
    auto* custom = CustomView.Get();
    return custom ? custom->FindCustomView(food) : nullptr;
}

void PlaceCommonViewBase::Show(const std::vector<FoodController*>& foods) {
    if (foods.empty()) return;
    // One food gives Look::Food, two or more give Look::Dish. Two foods added to an empty place
    // pass through both, because AddFood shows after each one: the first sets Food, the second
    // hides that look and draws the dish.
    const Look look = foods.size() >= 2 ? Look::Dish : Look::Food;
    // A bun alone shows its own look; under a cutlet it shows its look in the dish, and only that.
    if (_shownLook != Look::None && _shownLook != look) HideShownLook(foods);
    _shownLook = look;
    if (look == Look::Dish) ShowDish(foods);
    else ShowFood(foods);
}

void PlaceCommonViewBase::HideShownLook(const std::vector<FoodController*>& foods) {
    for (auto* food : foods) {
        if (!food) continue;
        FoodController* shown = FindCustomFoodController(*food);
        if (!shown) shown = food;
        // Kept across HideAll, because ReceiveFood marks a flying food before it is shown and the
        // mark must still be there when the new look is drawn.
        const bool flying = shown->IsFlyingFood;
        shown->HideAll();
        shown->IsFlyingFood = flying;
    }
}

void PlaceCommonViewBase::ShowDish(const std::vector<FoodController*>& foods) {
    for (auto* food : foods) {
        if (!food) continue;
        // A fixed controller gets no orderer, whereas a pooled one is given the place's own.
        if (auto* fixed = FindCustomFoodController(*food)) fixed->ShowDish(foods, nullptr);
        else food->ShowDish(foods, Orderer());
    }
    ShakeAnimStart();
}

void PlaceCommonViewBase::ShowFood(const std::vector<FoodController*>& foods) {
    // Show calls this with exactly one food in the list, so the front is the whole content.
    FoodController* food = foods.front();
    if (food) {
        if (auto* fixed = FindCustomFoodController(*food)) fixed->ShowFood(nullptr);
        else food->ShowFood(Orderer());
    }
    ShakeAnimStart();
}

void PlaceCommonViewBase::ShakeAnimStart() {
    // Foods placed before initialisation has finished appear without a shake.
    if (!ShowShakeAnimation || !InitFinished() || !PlaceForFoods()) return;
    Utils::AnimationKitchenUtils::PlayShakeAnim(this, ShakeSequence, PlaceForFoods()->GetTransform());
}

void PlaceCommonViewBase::OnReturnToPool(const std::vector<FoodController*>& foods) {
    // Forgetting the look makes the next food start afresh, with no hiding of an old look first.
    _shownLook = Look::None;
    auto* custom = CustomView.Get();
    if (!custom) return;
    // Fixed controllers are not pooled and stay in the scene, so they have to be hidden here; the
    // pooled objects are returned by FreePlace.
    for (auto* food : foods)
        if (food) custom->Hide(*food);
}

}  // namespace Dozered::Kitchen::Place
