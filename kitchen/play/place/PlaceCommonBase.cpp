/*
 * Moves food objects between the pool and a place and decides what may be combined onto it.
 * Arriving models become pooled objects, are listed in _info, shown if the place draws its food,
 * and reported through OnFoodAdd. FreePlace runs the way back and reports through OnFreePlace. The
 * combine tests ask the held foods first, then the dish rules, then the visitors' orders.
 */
#include "kitchen/play/place/PlaceCommonBase.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "progress/controller/KitchenController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/info/CombinationInfo.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/place/IPlace.h"

namespace Dozered::Kitchen::Place {

std::shared_ptr<const Events::FoodModelList> MakeFoodModelList(const std::vector<Models::FoodModel>& models) {
    struct Owned {
        std::vector<Food::FoodModel> copies;
        Events::FoodModelList list;
    };
    // One allocation owns both the copies and the list of pointers to them. The pointers are taken
    // after all copies are in, since a growing vector would move them.
    auto owned = std::make_shared<Owned>();
    owned->copies.reserve(models.size());
    for (const auto& model : models) owned->copies.emplace_back(model);
    for (auto& copy : owned->copies) owned->list.push_back(&copy);
    // Shares ownership of the whole Owned while pointing at its list, so the copies live as long
    // as a caller keeps the list.
    return std::shared_ptr<const Events::FoodModelList>(owned, &owned->list);
}

void PlaceCommonBase::Init(KitchenStarterBase& starter) {
    FoodPoolGetterBase::Init(starter);
    // A holder that already exists is kept, so a repeated Init does not create a second one.
    if (!_placeForFoods) {
        auto* engine = engine::Engine::TryCurrent();
        if (engine && Object()) {
            engine::GameObject& holder = engine->GetWorld().CreateObject("FoodControllers", Object()->GetScene());
            holder.SetParent(Object());
            holder.GetTransform().SetLocalPosition({0, 0, 0});
            holder.GetTransform().SetLocalScale({1, 1, 1});
            _placeForFoods = holder.GetHandle();
        }
    }
    if (auto* holder = _placeForFoods.Get()) holder->SetActive(ShowView);
    _dishBuildingInfo = starter.DishBuildingInfo();
}

void PlaceCommonBase::ReceiveFood(const FoodModel& food, bool isFlyingFood) {
    FoodController* object = GetFood(food, PlaceForFoods());
    if (!object) return;
    // Set before AddFood, because that call may show the food straight away.
    if (isFlyingFood) object->IsFlyingFood = true;
    AddFood(object, true);
}

void PlaceCommonBase::ReceiveFoods(const std::vector<FoodModel>& foods, bool isFlyingFood) {
    std::vector<FoodController*> objects = GetFoods(foods, PlaceForFoods());
    if (isFlyingFood)
        for (auto* object : objects)
            if (object) object->IsFlyingFood = true;
    AddFoods(objects);
}

void PlaceCommonBase::AddFood(FoodController* food, bool fireEvent) {
    if (!food) return;
    ++_contentChanges;
    _info.Foods.push_back(food);
    if (ShowView) Show(_info.Foods);
    if (fireEvent) OnFoodAdd({food->Food});
}

// Each food is added and shown in turn with its event held back, then one OnFoodAdd reports the
// batch. Three foods raise the change count by three but cause one report. Null entries are
// skipped, and if nothing is left the report carries an empty list.
void PlaceCommonBase::AddFoods(const std::vector<FoodController*>& foods) {
    std::vector<FoodModel> added;
    for (auto* food : foods) {
        if (!food) continue;
        AddFood(food, false);
        added.push_back(food->Food);
    }
    OnFoodAdd(added);
}

void PlaceCommonBase::FreePlace(bool callEvent) {
    const std::vector<FoodController*> foods = _info.Foods;
    OnReturnToPool(foods);
    // The models are read while the objects are still listed; after the return to the pool and
    // Clear they could not be.
    const std::vector<FoodModel> models = _info.FoodModels();
    ReturnToPool(&foods);
    _info.Clear();
    ++_contentChanges;
    // Comes last, so handlers find the place already empty and may put new food in without it
    // being cleared.
    if (callEvent) OnFreePlace(models);
}

bool PlaceCommonBase::CanCombine(const std::vector<FoodModel>& foods) const {
    if (IsEmpty()) return false;
    const Place::PlaceInfo info = PlaceInfo();
    if (!info.AbleToCombine(foods)) return false;
    if (_dishBuildingInfo && !_dishBuildingInfo->IsAbleToAdd(_info.FoodModels(), foods)) return false;
    auto level = Core::State::GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    // The order test applies to a set of foods just when the improved dish logic is on; without a
    // level manager the set is accepted. The single-food overload below makes that test
    // regardless.
    if (level && level->IsImprovedDishLogicEnabled()) return IsPartOfAnyOrder(foods);
    return true;
}

bool PlaceCommonBase::CanCombine(const FoodModel& food) const {
    if (food.IsEmpty()) return false;
    // A food the place already holds is refused, so a second helping of the same food cannot be
    // added this way.
    if (IsEmpty() || PlaceInfo().ContainsFood(food)) return false;
    if (_dishBuildingInfo && !_dishBuildingInfo->IsAbleToAdd(_info.FoodModels(), food)) return false;
    return IsPartOfAnyOrder({food});
}

bool PlaceCommonBase::IsAddonFood(const FoodModel& food) {
    auto* state = Core::State::GameState::Instance();
    // Without a game state or a valid level no food counts as an add-on, and IsPartOfAnyOrder then
    // lets it through.
    if (!state) return false;
    const Common::LevelId level = FoodsItem::CurrentLevelId();
    if (!Common::LevelId::CheckLevelValid(level, false)) return false;
    return state->Require<Core::Controller::KitchenController>().IsAddonFood(level, food.ToString());
}

// Foods without an add-on among them pass unasked. Otherwise the visitors are asked about the full
// result: two held foods plus one add-on are checked as a set of three. With no visitors manager
// the answer is no.
bool PlaceCommonBase::IsPartOfAnyOrder(const std::vector<FoodModel>& foodsToAdd) const {
    if (std::none_of(foodsToAdd.begin(), foodsToAdd.end(), [](const FoodModel& food) { return IsAddonFood(food); })) return true;
    std::vector<FoodModel> list = _info.FoodModels();
    list.insert(list.end(), foodsToAdd.begin(), foodsToAdd.end());
    auto visitors = Core::State::GameState::TryGetManager<Manager::VisitorsManager>(false);
    return visitors && visitors->CanAddNewFoodSet(list);
}

}  // namespace Dozered::Kitchen::Place
