/*
 * Runs three kitchen machines: a single place that spreads its batch over ready places, a group of
 * places that refills itself, and a cutting board that stocks a food provider. Each Init stops
 * early for a locked machine; otherwise it sets up the places and providers and connects their
 * events to the handlers below. From then on taps and state changes drive everything. For addings
 * and dish components, a provider loses its food only after a place has accepted it.
 */
#include "kitchen/play/mechanics/AutoMechanics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "foundation/logging/Log.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::Mechanics {

using Models::FoodModel;

namespace {
// Turns an empty plate name into no plate at all, so that the place group is not set up with an
// empty food.
std::optional<FoodModel> Plate(const FoodModel& plate) {
    if (plate.IsEmpty()) return std::nullopt;
    return plate;
}
}  // namespace

// ---- one dozered place spreading its batch ----

void AutoDozeredMechanic::Init(KitchenStarterBase&) {
    KitchenMechanic::Init();
    // Runs before the lock check, so the views of the addings are set for a locked machine too.
    for (auto& adding : Addings)
        if (auto* provider = adding.Provider.Get()) provider->ToggleView(adding.Upgrade.ToString());
    if (!IsMachineUnlocked()) return;
    if (BaseDozeredPlace* dozered = DozeredPlace.Get()) {
        dozered->Setup(MachineName);
        Listen(dozered, dozered->OnStateChanged, [this](const FoodPlaceState& s) { OnDozeredPlaceStateChanged(s); });
        if (FoodPlace* place = dozered->Place()) {
            Listen(place, place->OnTap, [this](FoodPlace* p) { OnCookPlaceTap(p); });
            // With AutoPlace the food moves on by itself once ready, so no trash handler is
            // attached.
            if (!AutoPlace) Listen(place, place->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
        }
    }
    if (auto* provider = DozeredFoodProvider.Get()) {
        provider->Setup(RawFoodName.ToString(), BaseDozeredFoodUpgrade.ToString());
        Listen(provider, provider->OnTap, [this](FoodProvider* p) { OnRawFoodTap(p); });
    }
    if (PlaceGroup* ready = ReadyPlaces.Get()) {
        ready->Setup(MachineName, Plate(PlateFoodName), true, true);
        // With addings, places differ in content, so each one is served or thrown away by its own
        // tap. Without them a tap on the group is enough.
        if (!Addings.empty()) {
            Listen(ready, ready->OnPlaceTap, [this](FoodPlace* p) { OnReadyPlaceTap(p); });
            Listen(ready, ready->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
        }
        // One subscription also when both conditions hold.
        if (Addings.empty() || OneTapAreaForPlacesWithAddings) Listen(ready, ready->OnPlaceGroupTap, [this] { OnReadyPlacesTap(); });
    }
    for (auto& adding : Addings) {
        FoodProvider* provider = adding.Provider.Get();
        if (!provider) continue;
        provider->Setup(adding.Food.ToString(), adding.Upgrade.ToString());
        Listen(provider, provider->OnTap, [this](FoodProvider* p) { OnAddingTap(p); });
    }
    // Comes last because the fill takes food from the provider and may change the place's state,
    // which needs the setup and subscriptions above.
    if (IsAutoPlacingRawFoodBoosterEnabled()) FillDozeredPlace();
}

bool AutoDozeredMechanic::HasEmptyPlaces() const {
    PlaceGroup* ready = ReadyPlaces.Get();
    if (!ready) return false;
    const auto places = ready->AvailablePlaces();
    if (PlateFoodName.IsEmpty()) return ready->HasEmptyPlaces();
    // The plate itself counts as one food, so a place holding only its plate is still free, while
    // plate plus one food makes 2 and is taken.
    return std::any_of(places.begin(), places.end(), [](FoodPlace* p) { return p->Foods().size() <= 1; });
}

void AutoDozeredMechanic::PutOnDozeredPlace(const FoodModel& food) {
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    FoodPlace* place = dozered ? dozered->Place() : nullptr;
    if (!place) return;
    if (auto* object = place->GetFood(food, place->PlaceForFoods())) place->AddFood(object, true);
}

void AutoDozeredMechanic::FillDozeredPlace() {
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    FoodPlace* place = dozered ? dozered->Place() : nullptr;
    if (!place || !place->IsEmpty()) return;
    // Going through the provider uses up its stock; the raw food is put down directly only when
    // there is no provider.
    if (FoodProvider* provider = DozeredFoodProvider.Get()) {
        OnRawFoodTap(provider);
        return;
    }
    PutOnDozeredPlace(RawFoodName);
}

void AutoDozeredMechanic::OnCookPlaceTap(FoodPlace* place) {
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    if (!place || !dozered) return;
    if (place->IsEmpty()) {
        // StartDozeredIfFilled lets a batch start with no free ready place, but not while instant
        // mode is on: then a free ready place is required, as it is without the flag.
        if ((StartDozeredIfFilled && !IsInstantDozeredEnabled()) || HasEmptyPlaces()) PutOnDozeredPlace(RawFoodName);
        return;
    }
    if (OnTapFreePlaceIfNoReadyPlaces) {
        // In this mode burnt food stays, and so does food still in progress. Anything else leaves
        // the place even if no ready place takes it.
        if (place->ContainsBurnt() || dozered->IsDozered()) return;
        CombineOnReadyPlaces(place->FoodModels(), true);
        return;
    }
    if (place->ContainsOnlyReady()) CombineOnReadyPlaces(place->FoodModels(), false);
}

void AutoDozeredMechanic::CombineOnReadyPlaces(const std::vector<FoodModel>& foods, bool freeAnyways) {
    PlaceGroup* ready = ReadyPlaces.Get();
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    FoodPlace* place = dozered ? dozered->Place() : nullptr;
    if (!ready || !place) return;
    // A capacity of 3 with 2 available places gives 2.
    const int count = std::min(DozeredCapacity(), ready->AvailablePlacesCount);
    // Without a plate the foods need empty places; with one they are combined with what already
    // lies there.
    const bool moved = PlateFoodName.IsEmpty() ? ready->TryFillEmpty(foods, count) : ready->TryCombine(foods, count);
    // With freeAnyways the place is emptied although nothing was moved, and its foods are not
    // kept.
    if (!moved && !freeAnyways) return;
    place->FreePlace(true);
    // With AutoPlace no new batch starts here; the refill then follows from serving a ready place.
    if (IsAutoPlacingRawFoodBoosterEnabled() && !AutoPlace) FillDozeredPlace();
}

void AutoDozeredMechanic::OnDozeredPlaceStateChanged(const FoodPlaceState& state) {
    // Other states are ignored, so an automatic move happens only on the change to Ready.
    if (state.State != PlaceFry::DozeredState::Ready || !AutoPlace || !state.Place) return;
    if (FoodPlace* place = state.Place->Place()) CombineOnReadyPlaces(place->FoodModels(), true);
}

void AutoDozeredMechanic::OnRawFoodTap(FoodProvider* provider) {
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    FoodPlace* place = dozered ? dozered->Place() : nullptr;
    // An occupied place leaves the provider's stock untouched.
    if (!provider || !place || !place->IsEmpty()) return;
    const FoodModel food = provider->GetFood();
    if (food.IsEmpty()) return;
    PutOnDozeredPlace(food);
    provider->RemoveProvidedFood();
}

void AutoDozeredMechanic::OnReadyPlaceTap(FoodPlace* place) {
    // The order of the conditions matters: serving is tried first, and the booster only decides
    // whether a new batch follows.
    if (place && place->TryServe(MachineName.ToString()) && IsAutoPlacingRawFoodBoosterEnabled()) FillDozeredPlace();
}

void AutoDozeredMechanic::OnReadyPlacesTap() {
    PlaceGroup* ready = ReadyPlaces.Get();
    if (ready && ready->TryServe() && IsAutoPlacingRawFoodBoosterEnabled()) FillDozeredPlace();
}

void AutoDozeredMechanic::OnAddingTap(FoodProvider* provider) {
    PlaceGroup* ready = ReadyPlaces.Get();
    if (provider && ready && ready->TryCombine(provider->GetFood(), 1)) provider->RemoveProvidedFood();
}

// ---- self-refilling places ----

void SeparatePlacesAutoCooker::Init(KitchenStarterBase&) {
    KitchenMechanic::Init();
    if (!IsMachineUnlocked()) return;
    DozeredPlaceGroup* places = DozeredPlaces.Get();
    if (!places) return;
    places->Setup(MachineName, std::nullopt, false, false);
    // Without addings a group tap serves and refills. With them each place has its own serve and
    // trash handlers, and an emptied place also triggers a refill, so one serve may ask for more
    // than one.
    if (Addings.empty()) {
        Listen(places, places->OnPlaceGroupTap, [this] { OnDozeredPlaceTap(); });
    } else {
        Listen(places, places->OnPlaceTap, [this](FoodPlace* p) { AutoCookerFoodServeHandler(p); });
        Listen(places, places->OnTryToThrowAway, [this](FoodPlace* p) { AutoCookerFoodTrashHandler(p); });
        Listen(places, places->OnPlaceEmptied, [this](FoodPlace*) { Refill(); });
    }
    for (auto& adding : Addings) {
        FoodProvider* provider = adding.Provider.Get();
        if (!provider) continue;
        provider->Setup(adding.Food.ToString(), adding.Upgrade.ToString());
        Listen(provider, provider->OnTap, [this](FoodProvider* p) { OnAddingTap(p); });
    }
    // Also refills when a place is freed by something other than the handlers above.
    if (IsFillAlways)
        for (BaseDozeredPlace* dozered : places->FryPlaces)
            if (FoodPlace* place = dozered->Place()) Listen(place, place->OnPlaceFreed, [this](FoodPlace*) { Refill(); });
}

void SeparatePlacesAutoCooker::PostInit(KitchenStarterBase&) {
    // The first fill waits until Init has set up the group and its subscriptions.
    if (IsMachineUnlocked()) Refill();
}

void SeparatePlacesAutoCooker::Refill() {
    if (DozeredPlaceGroup* places = DozeredPlaces.Get()) places->TryFillEmpty(std::optional<FoodModel>(RawFoodName), DozeredCapacity());
}

void SeparatePlacesAutoCooker::OnDozeredPlaceTap() {
    DozeredPlaceGroup* places = DozeredPlaces.Get();
    if (places && places->TryServe()) Refill();
}

void SeparatePlacesAutoCooker::AutoCookerFoodServeHandler(FoodPlace* place) {
    if (place && place->TryServe(MachineName.ToString())) Refill();
}

void SeparatePlacesAutoCooker::AutoCookerFoodTrashHandler(FoodPlace* place) {
    if (!place || !place->AbleToThrowToTrash()) return;
    // A lone food has no addings yet and is kept unless ThrowFoodWithoutAddings is set; with one
    // adding the size is 2 and the place is cleared.
    if (!ThrowFoodWithoutAddings && place->Foods().size() == 1) return;
    place->ThrowToTrash();
    Refill();
}

void SeparatePlacesAutoCooker::OnAddingTap(FoodProvider* provider) {
    DozeredPlaceGroup* places = DozeredPlaces.Get();
    if (provider && places && places->TryCombine(provider->GetFood(), 1)) provider->RemoveProvidedFood();
}

// ---- the cutting board ----

AutoCuttingMechanic::~AutoCuttingMechanic() { CancelPendingCut(); }

void AutoCuttingMechanic::Init(KitchenStarterBase&) {
    KitchenMechanic::Init();
    if (!IsMachineUnlocked()) return;
    // Holds only components with a provider, which is why the later loop uses the provider without
    // a null check. The pointers refer to elements of DishComponents, so that list must not be
    // resized during Init.
    std::vector<FoodProviderDescription*> components;
    for (auto& component : DishComponents) {
        if (auto* provider = component.Provider.Get()) {
            provider->ToggleView(component.Upgrade.ToString());
            components.push_back(&component);
        } else {
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::Room,
                                                "Item '" + component.Food.ToString() +
                                                    "' does not have a Provider assigned. Ensure all items have a valid Provider "
                                                    "before calling SetupDishComponentView.");
        }
    }
    if (auto* listener = TapListener.Get())
        Listen(listener, listener->OnTap, [this](const engine::input::PointerEventData&) { OnTapReached(); });
    // Read once here; the cutting time and the stock limit both come from this record.
    _cutLevelInfo = PlaceUpgrades::CurrentLevelInfo(FoodProviderUpgrade.ToString());
    PlaceGroup* ready = ReadyPlaces.Get();
    if (ready) ready->Setup(MachineName, Plate(PlateFoodName), true, true);
    // Without usable components the ready places get no serve or trash handlers from this machine.
    if (ready && !components.empty()) {
        Listen(ready, ready->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
        Listen(ready, ready->OnPlaceTap, [this](FoodPlace* p) { DefaultFoodServeHandler(p); });
    }
    for (auto* component : components) {
        ::Dozered::Kitchen::FoodProvider* provider = component->Provider.Get();
        provider->Setup(component->Food.ToString(), component->Upgrade.ToString());
        Listen(provider, provider->OnTap, [this](::Dozered::Kitchen::FoodProvider* p) { OnDishComponentTap(p); });
    }
    if (IsAutoPlacingRawFoodBoosterEnabled()) FillFoodProviderCompletely();
}

void AutoCuttingMechanic::OnTapReached() {
    // Without a level record the board has no cutting time and no stock limit: no cut.
    if (!_cutLevelInfo) return;
    if (IsInstantDozeredEnabled()) {
        // This fires OnCutFinished, so in instant mode the finish event comes before
        // OnCutInitialized, the reverse of a timed cut.
        FillFoodProvider();
        OnCutInitialized.Fire();
        return;
    }
    CuttingTime = _cutLevelInfo->DozeredTime.Sec();
    auto* engine = engine::Engine::TryCurrent();
    const double now = engine ? engine->Time().time : 0.0;
    // With a cutting time of 0.5 and a cut accepted at 10.0, a tap at 10.3 is dropped and one at
    // 10.5 is accepted. The flag lets the first tap through even when the clock is still below the
    // cutting time.
    if (_anyCutAccepted && now - _lastTapTime < CuttingTime) return;
    _anyCutAccepted = true;
    _lastTapTime = now;
    OnCutInitialized.Fire();
    // Engine time, which the game's pause does not stop; the cut dies with the board.
    // The last cut may still be due within the frame, so cuts are kept in a list.
    const int id = ++_lastCutId;
    auto cut = engine::tween::DelayedCall(CuttingTime, [this, id] {
        // The cut removes its own entry first, so listeners of OnCutFinished no longer see it as
        // pending.
        std::erase_if(_pendingCuts, [id](const PendingCut& c) { return c.id == id; });
        FillFoodProvider();
    }, true);
    _pendingCuts.push_back({id, std::move(cut)});
}

bool AutoCuttingMechanic::IsCutPending() const { return !_pendingCuts.empty(); }

void AutoCuttingMechanic::CancelPendingCut() {
    // The list is moved out before the cuts are killed, so the loop runs over a local copy and
    // IsCutPending is already false.
    const auto cuts = std::move(_pendingCuts);
    _pendingCuts.clear();
    for (const auto& cut : cuts)
        if (cut.sequence) cut.sequence->Kill(false);
}

void AutoCuttingMechanic::OnDestroy() {
    // The destructor cancels again, which does nothing once the list is empty.
    CancelPendingCut();
    KitchenMechanic::OnDestroy();
}

void AutoCuttingMechanic::FillFoodProvider() {
    // Fires even when the stock is full or there is no provider, so it marks the end of a cut and
    // not a delivered portion.
    OnCutFinished.Fire();
    ::Dozered::Kitchen::FoodProvider* provider = FoodProvider.Get();
    if (!_cutLevelInfo || !provider) return;
    // With 5 portions allowed, a stock of 4 takes one more and a stock of 5 takes none.
    if (_cutLevelInfo->Portions - static_cast<int>(provider->FoodModels.size()) >= 1) provider->ReceiveFood({ReadyFoodName});
}

void AutoCuttingMechanic::FillFoodProviderCompletely() {
    ::Dozered::Kitchen::FoodProvider* provider = FoodProvider.Get();
    if (!_cutLevelInfo || !provider) return;
    // Counted once before the loop: 5 portions with 2 in stock give three fills, each firing
    // OnCutFinished. A full stock gives zero or less and the loop is skipped.
    const int missing = _cutLevelInfo->Portions - static_cast<int>(provider->FoodModels.size());
    for (int i = 0; i < missing; ++i) FillFoodProvider();
}

void AutoCuttingMechanic::OnDishComponentTap(::Dozered::Kitchen::FoodProvider* provider) {
    PlaceGroup* ready = ReadyPlaces.Get();
    if (provider && ready && ready->TryCombine(provider->GetFood(), 1)) provider->RemoveProvidedFood();
    // Runs even if no place took the component, so with the booster each tap tops the stock up.
    if (IsAutoPlacingRawFoodBoosterEnabled()) FillFoodProviderCompletely();
}

}  // namespace Dozered::Kitchen::Mechanics
