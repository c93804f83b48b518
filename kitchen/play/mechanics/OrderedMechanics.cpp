/*
 * Moves food through three kinds of machine: a conveyor that feeds itself, ovens that take dishes
 * assembled on raw places, and providers whose food goes straight onto plates. Each Init runs the
 * base set-up, leaves if the machine is locked, then sets up places and providers and subscribes
 * to their events. The conveyor is driven by cooking-state changes, serving taps and a frame
 * timer, which share one delay; the other two act on taps alone. Where a tap moves food, the
 * source gives it up only after the destination has accepted it.
 */
#include "kitchen/play/mechanics/OrderedMechanics.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/Engine.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/models/FoodModelUtils.h"
#include "kitchen/play/place/PlaceUpgrades.h"

namespace Dozered::Kitchen::Mechanics {

using Models::FoodModel;

// ---- the conveyor ----

void ConveyorDozeredMechanic::Init(KitchenStarterBase&) {
    KitchenMechanic::Init();
    if (!IsMachineUnlocked()) return;
    if (BaseDozeredPlace* dozered = DozeredPlace.Get()) {
        dozered->Setup(MachineName);
        Listen(dozered, dozered->OnStateChanged, [this](const FoodPlaceState& s) { OnDozeredPlaceStateChanged(s); });
    }
    if (PlaceGroup* ready = ReadyPlaces.Get()) {
        ready->Setup(MachineName, std::nullopt, false, true);
        Listen(ready, ready->OnPlaceGroupTap, [this] { OnReadyPlacesTap(); });
    }
}

void ConveyorDozeredMechanic::PostInit(KitchenStarterBase&) {
    // The first food is laid here, once Init has subscribed to the state changes. The delay timer
    // is still 0, so nothing holds it back.
    if (IsMachineUnlocked()) FillDozeredPlace();
}

bool ConveyorDozeredMechanic::IsKitchenKnightEnabled() {
    const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    return boosters && boosters->IsBoosterActive({Common::Enum::BoosterType::KitchenKnight});
}

float ConveyorDozeredMechanic::DozeredDelay() const {
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    // A multiplier of 0.5 and a cooking time of 4 give a delay of 2; the default multiplier of 0
    // gives none.
    return DozeredDelayMultiplier * (dozered ? dozered->DozeredTime() : 0.0f);
}

void ConveyorDozeredMechanic::FillDozeredPlace() {
    // While the delay runs, a request is only remembered, and Update repeats it when the timer
    // ends. Several requests in that time set the same flag, so a single fill follows.
    if (_startDozeredTimer > 0) {
        _isDozeredDelayed = true;
        return;
    }
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    FoodPlace* place = dozered ? dozered->Place() : nullptr;
    if (!place || !place->IsEmpty()) return;
    if (auto* food = place->GetFood(RawFoodName, place->PlaceForFoods())) place->AddFood(food, true);
}

void ConveyorDozeredMechanic::OnDozeredPlaceStateChanged(const FoodPlaceState& state) {
    if (state.State != PlaceFry::DozeredState::Ready || !state.Place) return;
    FoodPlace* place = state.Place->Place();
    PlaceGroup* ready = ReadyPlaces.Get();
    if (!place) return;
    // The foods are handed to a ready place before FreePlace clears their source; the other way
    // round there would be nothing left to move.
    if (ready) ready->TryFillEmpty(place->FoodModels(), 1);
    place->FreePlace(true);
    // The timer has to be set before the fill below, because FillDozeredPlace reads it to postpone
    // the next food. When no ready place is empty, no request is made, and the conveyor rests
    // until a serving tap asks for food.
    _startDozeredTimer = IsKitchenKnightEnabled() ? 0.0f : DozeredDelay();
    if (ready && ready->HasEmptyPlaces()) FillDozeredPlace();
}

void ConveyorDozeredMechanic::Update() {
    if (_startDozeredTimer <= 0) return;
    auto* engine = engine::Engine::TryCurrent();
    // Without an engine the step is 0 and the timer stands still. Otherwise a timer of 0.03 with
    // frames of 0.02 goes to 0.01 and then to -0.01, and the second frame lays the food.
    _startDozeredTimer -= engine ? engine->Time().deltaTime : 0.0f;
    // The timer is at or below 0 by now, so the repeated call passes the guard in
    // FillDozeredPlace. If no request was remembered, the end of the delay lays nothing.
    if (_startDozeredTimer <= 0 && _isDozeredDelayed) {
        _isDozeredDelayed = false;
        FillDozeredPlace();
    }
}

void ConveyorDozeredMechanic::OnReadyPlacesTap() {
    PlaceGroup* ready = ReadyPlaces.Get();
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    FoodPlace* place = dozered ? dozered->Place() : nullptr;
    // TryServe stands ahead of the place checks, so serving works even without a usable cooking
    // place. A refill follows only a successful serve, and during the delay it is merely
    // remembered.
    if (ready && ready->TryServe() && place && place->IsEmpty()) FillDozeredPlace();
}

// ---- add, then fry ----

void AddThenFryMechanic::Init(KitchenStarterBase&) {
    KitchenMechanic::Init();
    if (!IsMachineUnlocked()) return;
    DozeredPlaceGroup* ovens = DozeredPlaces.Get();
    PlaceGroup* raw = RawPlaces.Get();
    if (ovens) ovens->Setup(MachineName, std::nullopt, false, false);
    if (raw) {
        // With AutoFillRawPlaces the raw places get the base food through Setup, and the base
        // provider is neither set up nor listened to.
        if (AutoFillRawPlaces) {
            raw->Setup(MachineName, BaseRawFoodName, true, true);
        } else {
            raw->Setup(MachineName, std::nullopt, false, true);
            if (FoodProvider* provider = BaseRawFoodProvider.Get()) {
                provider->Setup(BaseRawFoodName.ToString(), BaseRawFoodUpgrade.ToString());
                Listen(provider, provider->OnTap, [this](FoodProvider* p) { OnBaseRawFoodProviderTap(p); });
            }
        }
        Listen(raw, raw->OnPlaceTap, [this](FoodPlace* p) { OnRawPlaceTap(p); });
        Listen(raw, raw->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
    }
    if (ovens) {
        Listen(ovens, ovens->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
        Listen(ovens, ovens->OnPlaceGroupTap, [this] { OnDozeredPlacesGroupTap(); });
        Listen(ovens, ovens->OnPlaceTap, [this](FoodPlace* p) { OnDozeredPlaceTap(p); });
    }
    for (auto& adding : Addings) {
        FoodProvider* provider = adding.Provider.Get();
        if (!provider) continue;
        provider->Setup(adding.Food.ToString(), adding.Upgrade.ToString());
        Listen(provider, provider->OnTap, [this](FoodProvider* p) { OnAddingTap(p); });
    }
}

int AddThenFryMechanic::RawPlacesCapacity() {
    // Only a level that was found is cached. A missing one gives 0 and is looked up again on the
    // next call.
    if (_rawPlacesCapacity) return *_rawPlacesCapacity;
    const auto level = PlaceUpgrades::CurrentLevelInfo(BaseRawFoodPlateUpgrade.ToString());
    if (!level) return 0;
    _rawPlacesCapacity = level->Portions;
    return *_rawPlacesCapacity;
}

void AddThenFryMechanic::OnBaseRawFoodProviderTap(FoodProvider* provider) {
    PlaceGroup* raw = RawPlaces.Get();
    if (!provider || !raw) return;
    // The count sets how many raw places may be filled; a successful fill still makes one
    // RemoveProvidedFood call.
    const int count = FillAllRawPlaces ? RawPlacesCapacity() : 1;
    if (raw->TryFillEmpty(std::optional<FoodModel>(provider->GetFood()), count)) provider->RemoveProvidedFood();
}

void AddThenFryMechanic::OnAddingTap(FoodProvider* provider) {
    PlaceGroup* raw = RawPlaces.Get();
    if (provider && raw && raw->TryCombine(provider->GetFood(), 1)) provider->RemoveProvidedFood();
}

void AddThenFryMechanic::OnRawPlaceTap(FoodPlace* place) {
    if (!place || place->IsEmpty()) return;
    const std::vector<FoodModel> foods = place->FoodModels();
    // Each required food has to be on the place before the dish may leave it; an empty list
    // demands nothing.
    for (const FoodModel& required : RequiredRawFoods)
        if (!Models::FoodModelUtils::FoodsContains(foods, required)) return;
    DozeredPlaceGroup* ovens = DozeredPlaces.Get();
    // The raw place is freed only when an oven really took the foods. A dish held back for lack of
    // orders or of a free oven stays where it can still take addings.
    if (ovens && CanStartDozered(foods) && ovens->TryFillEmpty(foods, 1)) place->FreePlace(true);
}

bool AddThenFryMechanic::CanStartDozered(const std::vector<FoodModel>& foods) const {
    const auto visitors = Core::State::GameState::TryGetManager<Manager::VisitorsManager>(false);
    // Without visitors to ask, demand can't be counted, so nothing is started.
    if (!visitors || !visitors->HasVisitorsHolder()) return false;
    const std::vector<FoodModel> ready = Food::FoodUtils::ConvertRawFoodToReady(foods);
    const int wanted = visitors->GetReadyFoodOrdersCount(ready);
    int inOvens = 0;
    if (DozeredPlaceGroup* ovens = DozeredPlaces.Get()) {
        for (const auto& handle : ovens->AllPlaces) {
            FoodPlace* oven = handle.Get();
            if (!oven) continue;
            const std::vector<FoodModel> held = oven->FoodModels();
            // An oven counts in either form, since its dish may be still raw or already cooked.
            // With 2 orders and one matching oven, 1 < 2 lets another dish start; a second match
            // makes it 2 < 2 and stops it. With no orders nothing starts at all.
            if (AreSequenceEqualNotOrderly(ready, held) || AreSequenceEqualNotOrderly(foods, held)) ++inOvens;
        }
    }
    return inOvens < wanted;
}

bool AddThenFryMechanic::AreSequenceEqualNotOrderly(const std::vector<FoodModel>& first, const std::vector<FoodModel>& second) {
    // The length test keeps a dish from matching a larger one that merely contains it: {A} against
    // {A, B} fails here, while {B, A} against {A, B} passes.
    if (first.size() != second.size()) return false;
    return std::all_of(first.begin(), first.end(), [&](const FoodModel& food) { return Models::FoodModelUtils::FoodsContains(second, food); });
}

void AddThenFryMechanic::OnDozeredPlacesGroupTap() {
    if (DozeredPlaceGroup* ovens = DozeredPlaces.Get()) ovens->TryServe();
}

void AddThenFryMechanic::OnDozeredPlaceTap(FoodPlace* place) {
    if (place) place->TryServe(MachineName.ToString());
}

// ---- instant food onto plates ----

void MultiInstantFoodServeMechanic::Init(KitchenStarterBase&) {
    KitchenMechanic::Init();
    if (!IsMachineUnlocked()) return;
    if (PlaceGroup* ready = ReadyPlaces.Get()) {
        std::optional<FoodModel> plate;
        if (!PlateFoodName.IsEmpty()) plate = PlateFoodName;
        ready->Setup(MachineName, plate, true, true);
        Listen(ready, ready->OnPlaceTap, [this](FoodPlace* p) { DefaultFoodServeHandler(p); });
        Listen(ready, ready->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
    }
    for (auto& variant : DozeredVariants) {
        ::Dozered::Kitchen::FoodProvider* provider = variant.FoodProvider.Get();
        if (!provider) continue;
        provider->Setup(variant.RawFood.ToString(), variant.BaseDozeredFoodUpgrade.ToString());
        // One handler serves all variants: it reads the food from the tapped provider, so the
        // variant itself isn't needed after Init.
        Listen(provider, provider->OnTap, [this](::Dozered::Kitchen::FoodProvider* p) { OnVariantPlaceTap(p); });
    }
}

void MultiInstantFoodServeMechanic::OnVariantPlaceTap(::Dozered::Kitchen::FoodProvider* provider) {
    PlaceGroup* ready = ReadyPlaces.Get();
    if (provider && ready && ready->TryCombine(provider->GetFood(), 1)) provider->RemoveProvidedFood();
}

}  // namespace Dozered::Kitchen::Mechanics
