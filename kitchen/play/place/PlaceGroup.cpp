/*
 * Decides how many of a group's places are in use, hands food to them and relays their events to
 * whoever listens to the group. Setup must run first, since it works out AvailablePlacesCount and
 * subscribes to the places. The serving, filling and combining calls then go through
 * AvailablePlaces, so they share one limit and one order, that of AllPlaces. When a place is
 * freed, its event comes back through OnPlaceEmpty, which may refill it before the group's own
 * listeners hear of it.
 */
#include "kitchen/play/place/PlaceGroup.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Kitchen {

using Models::FoodModel;

void PlaceGroup::Setup(const Models::MachineModel& machine, const std::optional<FoodModel>& initialFood,
                       bool autoFillWithInitialFood, bool usePlateUpgrade) {
    // Without an upgrade manager nothing is set up: the count, the default foods and the places
    // stay as they were.
    if (!Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false)) return;
    // The three steps override each other in this order. With 2 portions and 4 places the count is
    // 2, UseAllPlaces raises it to 4, and a machine that is not opened ends at 0 either way.
    AvailablePlacesCount = PlaceUpgrades::Portions(PlaceUpgrades::GetMachineUpgrade(machine, usePlateUpgrade));
    if (UseAllPlaces) AvailablePlacesCount = static_cast<int>(AllPlaces.size());
    if (!PlaceUpgrades::IsMachineOpened(machine)) AvailablePlacesCount = 0;
    const bool hasInitial = initialFood && !initialFood->IsEmpty();
    if (hasInitial) {
        _defaultFoods = {*initialFood};
        _autoFillWithDefaultFoods = autoFillWithInitialFood;
    }
    for (size_t i = 0; i < AllPlaces.size(); ++i) {
        FoodPlace* place = AllPlaces[i].Get();
        if (!place) continue;
        if (static_cast<int>(i) < AvailablePlacesCount) {
            // Subscribing comes before the initial food is handed over, so an event raised while
            // the place receives it is already relayed.
            place->OnTap.Subscribe(this, QF::Events::Bind(this, &PlaceGroup::OnPlaceTapped));
            place->OnTryToThrowAway.Subscribe(this, QF::Events::Bind(this, &PlaceGroup::OnPlaceTryToThrowAway));
            place->OnPlaceFreed.Subscribe(this, QF::Events::Bind(this, &PlaceGroup::OnPlaceEmpty));
            place->OnFoodPlaced.Subscribe(this, QF::Events::Bind(this, &PlaceGroup::OnFoodPlace));
            if (hasInitial) place->ReceiveFoods({*initialFood}, false);
        } else if (place->Object()) {
            place->Object()->SetActive(false);
        }
    }
    if (auto* listener = GroupTapListener.Get()) listener->OnTap.Subscribe(this, QF::Events::Bind(this, &PlaceGroup::OnGroupTapped));
}

std::vector<FoodPlace*> PlaceGroup::AvailablePlaces() const {
    std::vector<FoodPlace*> places;
    // The count is raised to 0 before the cast, because a negative int would turn into a huge
    // size_t and select the whole list. With 5 places, a count of 3 gives the first 3 and a count
    // of 8 gives 5; empty handles make the result shorter.
    const size_t count = std::min(AllPlaces.size(), static_cast<size_t>(std::max(AvailablePlacesCount, 0)));
    for (size_t i = 0; i < count; ++i)
        if (FoodPlace* place = AllPlaces[i].Get()) places.push_back(place);
    return places;
}

bool PlaceGroup::HasEmptyPlaces() const {
    const auto places = AvailablePlaces();
    return std::any_of(places.begin(), places.end(), [](FoodPlace* place) { return place->IsEmpty(); });
}

bool PlaceGroup::TryServe() {
    for (FoodPlace* place : AvailablePlaces())
        if (place->TryServe()) return true;
    return false;
}

bool PlaceGroup::TryFillEmpty(const std::optional<FoodModel>& food, int count) {
    if (!food || food->IsEmpty()) return false;
    return TryFillEmpty(std::vector<FoodModel>{*food}, count);
}

// Success means that at least one place was filled: asking for 3 with a single empty place fills
// that one and still returns true.
bool PlaceGroup::TryFillEmpty(const std::vector<FoodModel>& foods, int count) {
    if (foods.empty()) return false;
    const int wanted = Times(count);
    int filled = 0;
    for (FoodPlace* place : AvailablePlaces()) {
        if (filled >= wanted) break;
        if (!place->IsEmpty()) continue;
        place->ReceiveFoods(foods, false);
        ++filled;
    }
    return filled > 0;
}

bool PlaceGroup::TryCombine(const std::vector<FoodModel>& foods, int count) {
    std::vector<FoodPlace*> candidates;
    for (FoodPlace* place : AvailablePlaces())
        if (place->CanCombine(foods)) candidates.push_back(place);
    if (candidates.empty()) return false;
    // The fullest places first; equal ones keep the group's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](FoodPlace* a, FoodPlace* b) { return a->Foods().size() > b->Foods().size(); });
    const int wanted = Times(count);
    int combined = 0;
    for (FoodPlace* place : candidates) {
        if (combined >= wanted) break;
        // Only successful combines use up the wanted number, so a refusal here passes the turn to
        // the next candidate. Places holding 1, 3 and 2 foods are tried as 3, 2, 1.
        if (place->TryCombine(foods)) ++combined;
    }
    return combined > 0;
}

void PlaceGroup::Clear() {
    for (auto& handle : AllPlaces)
        if (FoodPlace* place = handle.Get()) place->FreePlace(true);
}

void PlaceGroup::OnGroupTapped(const engine::input::PointerEventData&) { OnPlaceGroupTap.Fire(); }
void PlaceGroup::OnPlaceTapped(FoodPlace* place) { OnPlaceTap.Fire(place); }
void PlaceGroup::OnPlaceTryToThrowAway(FoodPlace* place) { OnTryToThrowAway.Fire(place); }
void PlaceGroup::OnFoodPlace(FoodPlace* place) { OnFoodPlaced.Fire(place); }

void PlaceGroup::OnPlaceEmpty(FoodPlace* place) {
    // The refill precedes the relay, so listeners of OnPlaceEmptied run after the default foods
    // were handed over and should not assume that the place is still empty.
    if (_autoFillWithDefaultFoods && place) place->ReceiveFoods(_defaultFoods, false);
    OnPlaceEmptied.Fire(place);
}

}  // namespace Dozered::Kitchen
