/*
 * Adds the global kitchen events, the trash sequence and the knight effect to a place's food
 * handling. Throwing away either frees the place at once or, when there is a trash effect, waits
 * for that effect's signal. Food arriving and leaving is announced through the hooks that the base
 * class calls.
 */
#include "kitchen/play/place/PlaceBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Kitchen {

using Models::FoodModel;

void PlaceBase::Init(KitchenStarterBase& starter) {
    PlaceCommonViewBase::Init(starter);
    if (auto* trash = TrashFoodEffect.Get()) {
        // Drawn on top of the place's food.
        if (auto* object = trash->Object(); object && object->Parent())
            object->SetSiblingIndex(static_cast<int>(object->Parent()->Children().size()) - 1);
        trash->Init();
    }
}

bool PlaceBase::AbleToThrowToTrash() const {
    // With three foods and one add-on the answer is true; with two plain foods it depends on burnt
    // food. An empty place gives 0 == 0 and so false.
    const auto models = _info.FoodModels();
    const auto addons = std::count_if(models.begin(), models.end(), [](const FoodModel& food) { return IsAddonFood(food); });
    if (addons == static_cast<long>(models.size())) return false;
    return addons > 0 || ContainsBurnt();
}

void PlaceBase::ThrowToTrash() {
    auto* trash = TrashFoodEffect.Get();
    if (!trash) {
        TrashNow();
        return;
    }
    // Subscribed once per wait: a second throw before the signal just replays the effect. The food
    // stays in the place until TrashNow runs.
    if (!_waitingForTrash) trash->NeedToTrashMoment.Subscribe(this, QF::Events::Action<>::Bind(this, &PlaceBase::TrashNow));
    _waitingForTrash = true;
    trash->Play();
}

void PlaceBase::TrashNow() {
    if (auto* trash = TrashFoodEffect.Get(); trash && _waitingForTrash)
        trash->NeedToTrashMoment.Unsubscribe(QF::Events::Action<>::Bind(this, &PlaceBase::TrashNow));
    _waitingForTrash = false;
    // Fired before FreePlace, so listeners can still read what is being thrown away.
    QF::Events::EventManager::Fire(Events::KitchenTrashFood{this});
    FreePlace(true);
}

void PlaceBase::OnFoodAdd(const std::vector<FoodModel>& foods) {
    if (foods.empty()) return;
    const FoodModel& first = foods.front();
    if (auto* knight = OrlaneKnightEffect.Get();
        knight && first.ToString().find("Plate") == std::string::npos && !IsAddonFood(first) && !ContainsBurnt())
        knight->Play();
    QF::Events::EventManager::Fire(Events::PlaceBasePlaceReceivedFood(this, Place::MakeFoodModelList(foods)));
    // Tests the whole place, not just the new foods, so adding to a place that already holds burnt
    // food fires this again.
    if (ContainsBurnt()) QF::Events::EventManager::Fire(Events::KitchenBurnFood{this});
}

void PlaceBase::OnFreePlace(const std::vector<FoodModel>& foodModels) {
    QF::Events::EventManager::Fire(Events::PlaceBasePlaceFreed(this, Place::MakeFoodModelList(foodModels)));
}

}  // namespace Dozered::Kitchen
