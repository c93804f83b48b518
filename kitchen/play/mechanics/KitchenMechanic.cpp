/*
 * Turns taps into moves of food between providers, cooking places and ready places. The base Init
 * has to run first: it reads the machine's upgrade level and open state, and the concrete Inits
 * stop on a closed machine, which thus gets no places set up and no subscriptions. From then on
 * control arrives through the callbacks registered with Listen, which are dropped in OnDestroy. A
 * move tries the destination first and takes food from its source only on success, except for the
 * adding that can burn, whose place is emptied even when the provider is full.
 */
#include "kitchen/play/mechanics/KitchenMechanic.h"

#include <algorithm>
#include <limits>

#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Kitchen::Mechanics {

using Models::FoodModel;

// ---- the base ----

void KitchenMechanic::Init() {
    // The state is reset first, so a repeated call can't keep an old level. With no UpgradeManager
    // the machine counts as locked and its capacity as 0, yet its object stays as it was, because
    // SetActive is reached only after the upgrade lookup.
    _upgradeLevelInfo.reset();
    _isMachineUnlocked = false;
    if (!Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false)) return;
    _upgradeLevelInfo = PlaceUpgrades::CurrentLevelInfo(PlaceUpgrades::GetMachineUpgrade(MachineName, false));
    _isMachineUnlocked = PlaceUpgrades::IsMachineOpened(MachineName);
    if (!_isMachineUnlocked && Object()) Object()->SetActive(false);
}

int KitchenMechanic::DozeredCapacity() const { return _upgradeLevelInfo ? _upgradeLevelInfo->Portions : 0; }
float KitchenMechanic::MinimumDozeredTime() const { return _upgradeLevelInfo ? _upgradeLevelInfo->DozeredTime.Sec() : 0.0f; }

bool KitchenMechanic::IsAutoPlacingRawFoodBoosterEnabled() {
    const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    return boosters && boosters->IsRawFoodAutoplacementEnabled();
}

bool KitchenMechanic::IsInstantDozeredEnabled() {
    const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    return boosters && boosters->IsInstantDozeredEnabled();
}

void KitchenMechanic::DefaultFoodTrashHandler(FoodPlace* place) {
    if (place && place->AbleToThrowToTrash()) place->ThrowToTrash();
}

void KitchenMechanic::DefaultFoodServeHandler(FoodPlace* place) {
    if (place) place->TryServe(MachineName.ToString());
}

void KitchenMechanic::SetupName() {
    if (!Object()) return;
    std::string name = MachineName.ToString();
    // Only the first "Machine" is cut, 7 characters long: "PanMachine" becomes "Pan", and a name
    // without the word is kept whole.
    if (const auto at = name.find("Machine"); at != std::string::npos) name.erase(at, 7);
    Object()->SetName(name);
}

void KitchenMechanic::StopListening() {
    // Each stored closure checks that the owner of the bus is still alive before it touches the
    // bus. Clearing the list afterwards makes a second call do nothing.
    for (auto& drop : _unsubscribe) drop();
    _unsubscribe.clear();
}

void KitchenMechanic::OnDestroy() { StopListening(); }

// ---- frying ----

void DefaultFryingMechanic::Init(KitchenStarterBase&) {
    KitchenMechanic::Init();
    if (!IsMachineUnlocked()) return;
    DozeredPlaceGroup* pans = DozeredPlaces.Get();
    PlaceGroup* ready = ReadyPlaces.Get();
    if (pans) pans->Setup(MachineName, std::nullopt, false, false);
    if (ready) {
        std::optional<FoodModel> plate;
        // An empty plate name is passed on as no plate at all, not as a food with an empty name.
        if (!PlateFoodName.IsEmpty()) plate = PlateFoodName;
        ready->Setup(MachineName, plate, true, true);
    }
    if (auto* provider = DozeredFoodProvider.Get()) {
        provider->Setup(BaseDozeredFoodName.ToString(), BaseDozeredFoodUpgrade.ToString());
        Listen(provider, provider->OnTap, [this](FoodProvider* p) { OnRawFoodTap(p); });
    }
    if (pans) {
        Listen(pans, pans->OnPlaceTap, [this](FoodPlace* p) { OnCookPlaceTap(p); });
        Listen(pans, pans->OnPlaceGroupTap, [this] { OnCookGroupPlaceTap(); });
        Listen(pans, pans->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
    }
    if (ready) {
        Listen(ready, ready->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
        Listen(ready, ready->OnPlaceTap, [this](FoodPlace* p) { DefaultFoodServeHandler(p); });
    }
    for (auto& adding : Addings) {
        FoodProvider* provider = adding.Provider.Get();
        if (!provider) continue;
        provider->Setup(adding.Food.ToString(), adding.Upgrade.ToString());
        Listen(provider, provider->OnTap, [this](FoodProvider* p) { OnAddingTap(p); });
    }
    // This fill reads the provider's food and the pans, so it has to follow their Setup calls.
    if (IsAutoPlacingRawFoodBoosterEnabled()) FillDozeredPlaces(DozeredCapacity());
}

void DefaultFryingMechanic::FillDozeredPlaces(int amount) {
    FoodProvider* provider = DozeredFoodProvider.Get();
    DozeredPlaceGroup* pans = DozeredPlaces.Get();
    if (!provider || !pans) return;
    const FoodModel food = provider->GetFood();
    // A successful fill makes one RemoveProvidedFood call whatever the amount, and a failed one
    // makes none.
    if (pans->TryFillEmpty(std::optional<FoodModel>(food), amount)) provider->RemoveProvidedFood();
}

void DefaultFryingMechanic::OnRawFoodTap(FoodProvider*) { FillDozeredPlaces(FillAllDozeredPlaces ? DozeredCapacity() : 1); }

bool DefaultFryingMechanic::HasReadyFood(FoodPlace* place) { return place && !place->IsEmpty() && place->ContainsOnlyReady(); }

bool DefaultFryingMechanic::TryFillOnPlaceTap(FoodPlace* place) {
    // True means that the tap is used up, even if the fill laid nothing. The food goes to the
    // group's empty pans, not expressly to the tapped one.
    if (!DozeredTapFill || !place || !place->IsEmpty()) return false;
    FillDozeredPlaces(1);
    return true;
}

void DefaultFryingMechanic::OnCookPlaceTap(FoodPlace* place) {
    // An empty pan is dealt with first, so one tap never both fills a pan and clears it. The
    // booster refill is tried even when the ready places refused the food; that food then stays in
    // its pan, and only other empty pans can take raw food.
    if (TryFillOnPlaceTap(place)) return;
    if (!HasReadyFood(place)) return;
    TryCombineAndFreePlace(place);
    TryRefillWithBooster();
}

void DefaultFryingMechanic::TryCombineAndFreePlace(FoodPlace* place) {
    PlaceGroup* ready = ReadyPlaces.Get();
    if (ready && ready->TryCombine(place->FoodModels(), 1)) place->FreePlace(true);
}

void DefaultFryingMechanic::TryRefillWithBooster() {
    if (IsAutoPlacingRawFoodBoosterEnabled()) FillDozeredPlaces(1);
}

void DefaultFryingMechanic::OnCookGroupPlaceTap() {
    DozeredPlaceGroup* pans = DozeredPlaces.Get();
    if (!pans) return;
    // Serving straight from the pans wins: if it succeeds, this tap moves nothing to the ready
    // places.
    if (pans->TryServe()) return;
    const std::vector<BaseDozeredPlace*>* order = &pans->FryPlaces;
    if (SortByTimeToBurnOnGroupTap && !IsAutoPlacingRawFoodBoosterEnabled()) {
        if (_utilFryPlaces.empty()) _utilFryPlaces = pans->FryPlaces;
        // Pans without a timer get the lowest float and so come last: times of 2, none and 5 are
        // visited as 5, 2, none. The sort works on the mechanic's own list and leaves the group's
        // order alone.
        const auto key = [](BaseDozeredPlace* p) {
            auto* timer = p ? p->Timer() : nullptr;
            return timer ? timer->TimerState().Time : std::numeric_limits<float>::lowest();
        };
        std::sort(_utilFryPlaces.begin(), _utilFryPlaces.end(), [&](BaseDozeredPlace* a, BaseDozeredPlace* b) { return key(a) > key(b); });
        order = &_utilFryPlaces;
    }
    // A copy: moving food may change the group's lists.
    const std::vector<BaseDozeredPlace*> visit = *order;
    for (BaseDozeredPlace* dozered : visit) {
        FoodPlace* place = dozered ? dozered->Place() : nullptr;
        if (!place) continue;
        if (TryFillOnPlaceTap(place)) continue;
        if (!HasReadyFood(place)) continue;
        TryCombineAndFreePlace(place);
        TryRefillWithBooster();
        // With the flag set, the tap ends at the first pan holding ready food, whether or not a
        // ready place took it. Pans that were only filled or skipped don't count.
        if (CombineSinglePlaceOnGroupTap) return;
    }
}

void DefaultFryingMechanic::OnAddingTap(FoodProvider* provider) {
    PlaceGroup* ready = ReadyPlaces.Get();
    if (!provider || !ready) return;
    if (ready->TryCombine(provider->GetFood(), 1)) provider->RemoveProvidedFood();
}

void ReadyFoodReplacementMechanic::TryCombineAndFreePlace(FoodPlace* place) {
    if (ReadyFoodNames.empty()) {
        DefaultFryingMechanic::TryCombineAndFreePlace(place);
        return;
    }
    // What lies in the pan isn't passed on; the listed food stands in for it, so the list order is
    // a priority. If no listed food is accepted, the pan keeps its content.
    PlaceGroup* ready = ReadyPlaces.Get();
    if (!ready) return;
    for (const FoodModel& food : ReadyFoodNames) {
        if (ready->TryCombine(food, 1)) {
            place->FreePlace(true);
            return;
        }
    }
}

// ---- an adding that can burn ----

void AddingCanBurnMechanic::Init(KitchenStarterBase&) {
    KitchenMechanic::Init();
    if (!IsMachineUnlocked()) return;
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    if (!dozered) return;
    dozered->Setup(MachineName);
    if (FoodPlace* place = dozered->Place()) {
        Listen(place, place->OnTap, [this](FoodPlace* p) { OnDozeredPlaceTap(p); });
        Listen(place, place->OnTryToThrowAway, [this](FoodPlace* p) { DefaultFoodTrashHandler(p); });
    }
    if (IsAutoPlacingRawFoodBoosterEnabled()) FillDozeredPlace();
}

void AddingCanBurnMechanic::FillDozeredPlace() {
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    FoodPlace* place = dozered ? dozered->Place() : nullptr;
    if (!place || !place->IsEmpty()) return;
    if (auto* food = place->GetFood(RawFoodName, place->PlaceForFoods())) place->AddFood(food, true);
}

void AddingCanBurnMechanic::OnDozeredPlaceTap(FoodPlace* place) {
    if (!place) return;
    // Emptiness is read again after the fill, so food that is ready as soon as it is laid can move
    // on in the same tap. The last fill does nothing while the place is occupied, since
    // FillDozeredPlace checks that itself.
    if (place->IsEmpty()) FillDozeredPlace();
    if (!place->IsEmpty() && place->ContainsOnlyReady()) FillFoodProvider();
    if (IsAutoPlacingRawFoodBoosterEnabled()) FillDozeredPlace();
}

void AddingCanBurnMechanic::FillFoodProvider() {
    BaseDozeredPlace* dozered = DozeredPlace.Get();
    FoodPlace* place = dozered ? dozered->Place() : nullptr;
    ::Dozered::Kitchen::FoodProvider* provider = FoodProvider.Get();
    if (!place || !provider || place->IsEmpty()) return;
    // The food is copied before FreePlace clears the place, and front() relies on the IsEmpty
    // check above.
    const FoodModel first = place->Foods().front()->Food;
    // Both the free room and the machine's portions limit the batch: with MaxCapacity 3, one food
    // in stock and 4 portions, min(2, 4) gives 2. The stock size is cast to int so that an
    // overfull provider yields a negative number, which the next check stops before it could turn
    // into a huge size_t.
    const int capacity = std::min(MaxCapacity - static_cast<int>(provider->FoodModels.size()), DozeredCapacity());
    if (capacity > 0) provider->ReceiveFood(std::vector<FoodModel>(static_cast<size_t>(capacity), first));
    // The cooked batch leaves the machine also when none of it fitted.
    place->FreePlace(true);
}

}  // namespace Dozered::Kitchen::Mechanics
