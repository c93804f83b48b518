/*
 * Judges each food place against the open orders and empties those whose food is of no use. The
 * place list is fetched once and then reused by both the check and the removal.
 */
#include "core/state/GameState.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/visitors/KitchenFoodPlaces.h"
#include "kitchen/play/visitors/VisitorsHolder.h"

namespace Dozered::Manager {

using Core::State::GameState;

const std::vector<Kitchen::FoodPlace*>* KitchenTrashManager::Places() {
    if (!_places) {
        // Nothing is stored on this path, so a later call tries again.
        if (!GameState::TryGetManager<KitchenLevelManager>(false)) return nullptr;
        _places = Kitchen::AllFoodPlaces();
    }
    return &*_places;
}

bool KitchenTrashManager::IsBadPlace(Kitchen::FoodPlace* place) {
    if (!place || !place->AbleToThrowToTrash()) return false;
    auto visitors = GameState::TryGetManager<VisitorsManager>(false);
    auto* holder = visitors ? visitors->VisitorsHolder() : nullptr;
    // Without a visitors holder there are no orders to ask, so a throwable place counts as bad.
    return !holder || holder->GetReadyFoodOrdersCount(place->FoodModels()) == 0;
}

bool KitchenTrashManager::HasBadPlaces() {
    const auto* places = Places();
    if (!places) return _badPlaces > 0;
    for (auto* place : *places)
        if (IsBadPlace(place)) return true;
    return false;
}

void KitchenTrashManager::RemoveBadFood() {
    ++_trashBoosterUses;
    _badPlaces = 0;
    const auto* places = Places();
    if (!places) return;
    // Walks a copy, so the loop does not depend on the stored list while food is thrown away.
    for (auto* place : std::vector<Kitchen::FoodPlace*>(*places))
        if (IsBadPlace(place)) place->TryThrowAway();
}

}  // namespace Dozered::Manager
