/*
 * Runs the scripted tutorials for single cooking or cutting machines, for tips and for a drink's
 * add-on. A shared template finds an unlocked machine and a seat, keeps handles to them, lets the
 * concrete handler prepare, then spawns one visitor and calls OnSpawned. From there kitchen
 * signals drive the flow: their callbacks start the next step, swap listeners and at last complete
 * the tutorial. Several flows change the cooking speed on the way, so Restore or DeInitTutorial
 * must put the normal speed back while the handles still lead to the machine.
 */
#include "tutorial/scripted/MachineTutorialHandlers.h"

#include "config/codecs/LevelTarget.h"
#include "config/model/KitchenConfig.h"
#include "core/state/GameState.h"
#include "progress/controller/KitchenController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/play/timer/CallbackTimer.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "tutorial/scripted/DishTutorialHandlers.h"
#include "tutorial/scripted/StagingTools.h"

namespace Dozered::Tutorial::Handler::Implementation {

using Kitchen::BaseDozeredPlace;
using Kitchen::FoodPlace;
using Kitchen::PlaceGroup;
using Kitchen::Mechanics::AutoCuttingMechanic;
using Kitchen::Mechanics::AutoDozeredMechanic;
using Kitchen::Mechanics::DefaultFryingMechanic;
using Kitchen::Mechanics::SeparatePlacesAutoCooker;
using Kitchen::Visitor::VisitorOrderController;

using Staging::FirstDozeredPlace;
using Staging::FirstPlace;
using Staging::SetSpeed;

namespace {

// Multipliers relative to NormalDozeredSpeed (1.0): at 3.0, nine seconds' worth of cooking passes
// in about three.
constexpr float TripleSpeed = 3.0f;
constexpr float DoubleSpeed = 2.0f;

// Null when the level has no seats; callers take that as a reason not to start.
VisitorOrderController* FirstSeat() {
    const auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    return seats.empty() ? nullptr : seats.front();
}

}  // namespace

// The second seat is only counted, not returned or reserved: one seat gives null, three give the
// first. Unlike FirstSeat it sits outside the unnamed namespace, so it can be called from other
// source files that declare it.
VisitorOrderController* FirstOfTwoSeats() {
    const auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    return seats.size() >= 2 ? seats.front() : nullptr;
}

// ---- the single-machine shape

namespace {

// The dozered place a flow watches: an auto machine's own, a frying machine's first.
BaseDozeredPlace* WatchedPlace(AutoDozeredMechanic& machine) { return machine.DozeredPlace.Get(); }
// Only the group's first place is watched, so a handler listening on Place() hears nothing from
// the machine's other places.
BaseDozeredPlace* WatchedPlace(DefaultFryingMechanic& machine) { return FirstDozeredPlace(machine.DozeredPlaces.Get()); }
// A cutting machine has no dozered place: its flow watches the cuts.
BaseDozeredPlace* WatchedPlace(AutoCuttingMechanic&) { return nullptr; }
// Overload resolution makes the choice at compile time: a cutting machine's pointer matches this
// overload exactly, while a pointer to another machine type converts to const void* and gets true.
// The argument is never dereferenced, which is why InitTutorial can pass a typed null.
constexpr bool HasWatchedPlace(const AutoCuttingMechanic*) { return false; }
constexpr bool HasWatchedPlace(const void*) { return true; }

}  // namespace

// All the checks come before the first change, so an early return leaves no handles stored,
// nothing freed and no visitor spawned.
template <class Mechanic>
void SingleMachineTutorialHandler<Mechanic>::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<Mechanic>(MachineObjectName());
    auto* seat = NeedsSecondSeat() ? FirstOfTwoSeats() : FirstSeat();
    if (!machine || !seat) return;
    BaseDozeredPlace* place = WatchedPlace(*machine);
    // A null place stops the tutorial for cooking machines but is normal for a cutting machine,
    // whose handler then has to work through Machine() alone.
    if (!place && HasWatchedPlace(static_cast<const Mechanic*>(nullptr))) return;
    _machine = HandleOf(machine);
    _seat = HandleOf(seat);
    _place = HandleOf(place);
    // Must follow the handle assignments, since the Prepare overrides use Place() and Machine().
    // It also comes before the spawn, so the machine is already in its starting state when the
    // visitor is requested.
    Prepare();
    // One visitor with a one-dish order is spawned, even when NeedsSecondSeat() demanded two
    // seats.
    SpawnVisitors({{seat, {DishAlias()}}}).Then(WhileStaged([this] { OnSpawned(); }));
}

template <class Mechanic>
void SingleMachineTutorialHandler<Mechanic>::DeInitTutorial() {
    // Must run before the handles are cleared: Restore reaches the place through them, and
    // afterwards it could no longer reset a changed speed.
    Restore();
    _machine = {};
    _seat = {};
    _place = {};
}

// Touches only the first ready place; the others keep their food. Does nothing when the machine is
// gone or has no ready place.
template <class Mechanic>
void SingleMachineTutorialHandler<Mechanic>::FreeFirstPlate() {
    auto* machine = Machine();
    if (auto* plate = machine ? FirstPlace(machine->ReadyPlaces.Get()) : nullptr) plate->FreePlace(true);
}

// Listens to the whole group of ready places, so food landing on any of the machine's plates calls
// the callback, not just on the first. Without a machine or such a group no listener is added and
// the callback never runs. The key is what callers later give to Unlisten.
template <class Mechanic>
void SingleMachineTutorialHandler<Mechanic>::ListenPlated(const std::string& key, std::function<void()> plated) {
    auto* machine = Machine();
    if (auto* plates = machine ? machine->ReadyPlaces.Get() : nullptr)
        Listen<FoodPlace*>(key, plates, plates->OnFoodPlaced, [plated = std::move(plated)](FoodPlace* const&) { plated(); });
}

// The template's member bodies live in this source file, so other files can link only against the
// machine types instantiated here. Another type needs its own line, plus a WatchedPlace overload;
// HasWatchedPlace already answers true for it by default.
template class SingleMachineTutorialHandler<AutoDozeredMechanic>;
template class SingleMachineTutorialHandler<DefaultFryingMechanic>;
template class SingleMachineTutorialHandler<AutoCuttingMechanic>;

// ---- gyoza: the dozered place, its cooking three times faster, the plate

namespace Sushi {

// Place() needs no null check: InitTutorial has already returned if a cooking machine has no
// place.
void GyozaTutorialHandler::Prepare() {
    if (auto* food = Place()->Place()) food->FreePlace(true);
}

void GyozaTutorialHandler::OnSpawned() {
    auto* place = Place();
    if (!place || !TryStartStep(0, {TransformOf(place->Place())})) return;
    PauseUpdateLevelHandler();
    // Listeners are added only once step 0 has started, so a refused step leaves none behind.
    Listen<BaseDozeredPlace*>("gyoza-started", place, place->OnDozeredStarted,
                              [this](BaseDozeredPlace* const& p) { OnStartGyozaDozered(p); });
    Listen<Kitchen::DozeredTimerState>("gyoza-update", place, place->OnDozeredUpdate, [this](const Kitchen::DozeredTimerState&) {
        // Only while it cooks: once ready the food is held, not burnt faster.
        if (CurrentStepIndex() < 2) SetSpeed(Place(), TripleSpeed);
    });
    Listen<BaseDozeredPlace*>("gyoza-stopped", place, place->OnDozeredStopped,
                              [this](BaseDozeredPlace* const& p) { OnFinishGyozaDozered(p); });
}

void GyozaTutorialHandler::OnStartGyozaDozered(BaseDozeredPlace* place) {
    PauseUpdateLevelHandler();
    TryStartStep(1, {TransformOf(place)});
}

// Plating is listened for only from here on, so food put on a plate before the cooking stopped
// cannot complete the tutorial.
void GyozaTutorialHandler::OnFinishGyozaDozered(BaseDozeredPlace* place) {
    PauseDozeredTimers({place});
    SetSpeed(place, NormalDozeredSpeed);
    TryStartStep(2, {TransformOf(place)});
    ListenPlated("gyoza-plated", [this] { OnGyozaDozeredPlaceTap(); });
}

void GyozaTutorialHandler::OnGyozaDozeredPlaceTap() {
    Unlisten("gyoza-plated");
    TryCompleteTutorial(false);
}

void GyozaTutorialHandler::Restore() { SetSpeed(Place(), NormalDozeredSpeed); }

}  // namespace Sushi

// ---- grill corn: twice as fast, then all but stopped until it is on a plate

namespace Kebab {

// Empties both ends of the flow, the cooking place and the first plate.
void GrillCornTutorialHandler::Prepare() {
    if (auto* food = Place()->Place()) food->FreePlace(false);
    FreeFirstPlate();
}

void GrillCornTutorialHandler::OnSpawned() {
    auto* machine = Machine();
    auto* place = Place();
    if (!machine || !place || !TryStartStep(0, {TransformOf(machine)})) return;
    PauseUpdateLevelHandler();
    Listen<BaseDozeredPlace*>("corn-started", place, place->OnDozeredStarted, [this](BaseDozeredPlace* const& p) { OnStarted(p); });
    Listen<BaseDozeredPlace*>("corn-stopped", place, place->OnDozeredStopped, [this](BaseDozeredPlace* const& p) { OnStopped(p); });
}

// The speed is set once per start here, not on each timer update as for gyoza.
void GrillCornTutorialHandler::OnStarted(BaseDozeredPlace* place) {
    TryStartStep(1, {TransformOf(place)});
    SetSpeed(Place(), DoubleSpeed);
}

// Removing its own listener first makes this run once. The held speed of 0.0001 then stretches one
// second of normal progress to about 10,000, until OnPlated returns the speed to 1.0.
void GrillCornTutorialHandler::OnStopped(BaseDozeredPlace* place) {
    Unlisten("corn-stopped");
    SetSpeed(Place(), HeldDozeredSpeed);
    PauseDozeredTimers({place});
    TryStartStep(2, {TransformOf(place)});
    ListenPlated("corn-plated", [this] { OnPlated(); });
}

void GrillCornTutorialHandler::OnPlated() {
    Unlisten("corn-plated");
    SetSpeed(Place(), NormalDozeredSpeed);
    TryCompleteTutorial(false);
}

// Covers a tutorial that ends before OnPlated, when the place would otherwise stay doubled or
// held.
void GrillCornTutorialHandler::Restore() { SetSpeed(Place(), NormalDozeredSpeed); }

}  // namespace Kebab

namespace GoodMorning {

// ---- pavlova: cooks at its own speed throughout

void PavlovaTutorialHandler::Prepare() { FreeFirstPlate(); }

void PavlovaTutorialHandler::OnSpawned() {
    auto* place = Place();
    if (!place || !TryStartStep(0, {TransformOf(Seat())})) return;
    PauseUpdateLevelHandler();
    Listen<BaseDozeredPlace*>("pavlova-started", place, place->OnDozeredStarted,
                              [this](BaseDozeredPlace* const& p) { TryStartStep(1, {TransformOf(p)}); });
    Listen<BaseDozeredPlace*>("pavlova-stopped", place, place->OnDozeredStopped,
                              [this](BaseDozeredPlace* const& p) { OnStopped(p); });
}

// Runs once, and adds the plate listener only now, so an earlier plating does not count. That
// listener also removes itself before completing.
void PavlovaTutorialHandler::OnStopped(BaseDozeredPlace* place) {
    Unlisten("pavlova-stopped");
    TryStartStep(2, {TransformOf(place)});
    ListenPlated("pavlova-plated", [this] {
        Unlisten("pavlova-plated");
        TryCompleteTutorial(false);
    });
}

// ---- peking duck: cooked in two seconds, then held until tapped

void PekingDuckTutorialHandler::Prepare() {
    if (auto* food = Place()->Place()) food->FreePlace(false);
}

// Listens on the group instead of the first place, so a signal from any of its places moves the
// flow: food placed shortens the timer, cooking started opens step 1, finished opens step 2, and a
// tap completes.
void PekingDuckTutorialHandler::OnSpawned() {
    auto* machine = Machine();
    auto* group = machine ? machine->DozeredPlaces.Get() : nullptr;
    if (!group || !TryStartStep(0, {TransformOf(Seat())})) return;
    PauseUpdateLevelHandler();
    Listen<BaseDozeredPlace*>("duck-started", group, group->OnDozeredStarted,
                              [this](BaseDozeredPlace* const& p) { TryStartStep(1, {TransformOf(p)}); });
    Listen<BaseDozeredPlace*>("duck-finished", group, group->OnDozeredFinished,
                              [this](BaseDozeredPlace* const& p) { OnFinished(p); });
    Listen<FoodPlace*>("duck-tap", group, group->OnPlaceTap, [this](FoodPlace* const&) { TryCompleteTutorial(false); });
    Listen<FoodPlace*>("duck-placed", group, group->OnFoodPlaced, [this](FoodPlace* const&) { OnFoodPlaced(); });
}

// Shortens the cooking by resetting the timer itself, not by raising the speed, so this flow has
// no speed to restore. The listener stays on, so food placed again gets the short time too.
void PekingDuckTutorialHandler::OnFoodPlaced() {
    auto* place = Place();
    if (auto* timer = place ? place->Timer() : nullptr) timer->Reset(0.0f, DuckDozeredSeconds);
}

void PekingDuckTutorialHandler::OnFinished(BaseDozeredPlace* place) {
    Unlisten("duck-finished");
    TryStartStep(2, {TransformOf(place)});
    PauseDozeredTimers({place});
}

// ---- fried eggs: the level runs on; the eggs cook at once and wait

void EggsTutorialHandler::Prepare() {
    if (auto* food = Place()->Place()) food->FreePlace(true);
}

// The listeners form a chain: placed adds finished, and finished adds tap, with the first two
// removing themselves. The events therefore count only in that order.
void EggsTutorialHandler::OnSpawned() {
    auto* machine = Machine();
    auto* group = machine ? machine->DozeredPlaces.Get() : nullptr;
    if (!group || !TryStartStep(0, {TransformOf(machine)})) return;
    Listen<FoodPlace*>("eggs-placed", group, group->OnFoodPlaced, [this](FoodPlace* const&) { OnFoodPlaced(); });
}

void EggsTutorialHandler::OnFoodPlaced() {
    Unlisten("eggs-placed");
    auto* machine = Machine();
    auto* group = machine ? machine->DozeredPlaces.Get() : nullptr;
    BaseDozeredPlace* first = FirstDozeredPlace(group);
    // At 999 a ten-second stage lasts about a hundredth of a second. If step 1 does not start, no
    // further listener is added and this speed stays until Restore.
    SetSpeed(first, InstantDozeredSpeed);
    if (!TryStartStep(1, {TransformOf(first)}) || !group) return;
    Listen<BaseDozeredPlace*>("eggs-finished", group, group->OnDozeredFinished,
                              [this](BaseDozeredPlace* const& p) { OnFinished(p); });
}

void EggsTutorialHandler::OnFinished(BaseDozeredPlace* place) {
    Unlisten("eggs-finished");
    auto* machine = Machine();
    auto* group = machine ? machine->DozeredPlaces.Get() : nullptr;
    // Added only after the eggs are done, so taps on the pan while they cook do not complete the
    // tutorial.
    if (group) Listen<FoodPlace*>("eggs-tap", group, group->OnPlaceTap, [this](FoodPlace* const&) { TryCompleteTutorial(false); });
    SetSpeed(FirstDozeredPlace(group), NormalDozeredSpeed);
    PauseDozeredTimers({place});
    TryStartStep(2, {TransformOf(place)});
}

void EggsTutorialHandler::Restore() {
    if (auto* machine = Machine()) SetSpeed(FirstDozeredPlace(machine->DozeredPlaces.Get()), NormalDozeredSpeed);
}

// ---- muffins: the oven in three steps, three times faster while baking

void MuffinsTutorialHandler::Prepare() {
    auto* place = Place();
    FreeFirstPlate();
    // These listeners are in place before the visitor is spawned, whereas the other cooking flows
    // here add theirs in OnSpawned.
    Listen<BaseDozeredPlace*>("muffin-started", place, place->OnDozeredStarted,
                              [this](BaseDozeredPlace* const&) { TryStartStep(1, {TransformOf(Machine())}); });
    Listen<Kitchen::DozeredTimerState>("muffin-update", place, place->OnDozeredUpdate, [this](const Kitchen::DozeredTimerState&) {
        // Limited to step 1 so that, once step 2 has begun, a late update cannot undo the normal
        // speed set when baking stopped.
        if (CurrentStepIndex() == 1) SetSpeed(Place(), TripleSpeed);
    });
    Listen<BaseDozeredPlace*>("muffin-stopped", place, place->OnDozeredStopped, [this](BaseDozeredPlace* const& p) {
        SetSpeed(p, NormalDozeredSpeed);
        TryStartStep(2, {TransformOf(Machine())});
    });
    ListenPlated("muffin-plated", [this] { TryCompleteTutorial(false); });
}

// The level is paused only if step 0 really started; otherwise it keeps running.
void MuffinsTutorialHandler::OnSpawned() {
    if (TryStartStep(0, {TransformOf(Machine())})) PauseUpdateLevelHandler();
}

void MuffinsTutorialHandler::Restore() { SetSpeed(Place(), NormalDozeredSpeed); }

}  // namespace GoodMorning

// ---- the kebab: a cut, the food source it fills, the next cut

namespace Shawarma {

void KebabTutorialHandler::OnSpawned() {
    auto* machine = Machine();
    if (!machine || !TryStartStep(0, {TransformOf(machine)})) return;
    PauseUpdateLevelHandler();
    Listen<>("kebab-cut-finished", machine, machine->OnCutFinished, std::function<void()>([this] { OnCutFinished(); }));
}

// The flag lets screen taps through from now on. If the machine is gone, the step is still
// requested, with a null target.
void KebabTutorialHandler::OnCutFinished() {
    PauseUpdateLevelHandler();
    auto* machine = Machine();
    TryStartStep(1, {machine ? TransformOf(machine->FoodProvider.Get()) : nullptr});
    _isFoodPlaceMessageShown = true;
}

// Taps during step 0 are ignored, since the flag is not yet set. The listener for the next cut is
// added only after step 2 starts, so the first cut cannot complete the tutorial.
void KebabTutorialHandler::OnTutorialScreenTap() {
    if (!_isFoodPlaceMessageShown) return;
    auto* machine = Machine();
    if (!machine || !TryStartStep(2, {TransformOf(machine)})) return;
    Listen<>("kebab-cut-started", machine, machine->OnCutInitialized,
             std::function<void()>([this] { TryCompleteTutorial(false); }));
}

}  // namespace Shawarma

// ---- tips

void TipsTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    const auto level = Core::State::GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    // A missing level manager yields a null target, so the next check covers both and level can be
    // dereferenced after it.
    const auto target = level ? level->TargetInfo() : nullptr;
    if (!target || target->Type != ::Dozered::Common::LevelTarget::money || !level->IsCurLevelWithTips()) return;
    auto* drink = FindUnlockedMechanic<SeparatePlacesAutoCooker>("");
    auto* group = drink ? drink->DozeredPlaces.Get() : nullptr;
    if (!drink || !group) return;
    _drinkMachine = HandleOf(drink);
    Listen<>("tips-drink-tap", group, group->OnPlaceGroupTap, std::function<void()>([this] { TryCompleteTutorial(false); }));
    const std::string readyDrink = drink->RawFoodName.GetReadyFoodName();
    auto* state = Core::State::GameState::Instance();
    auto* kitchen = state ? state->Get<Core::Controller::KitchenController>() : nullptr;
    const auto* aliases = kitchen ? kitchen->GetAliasInfos(level->CurrentLevelId()) : nullptr;
    if (!aliases || aliases->empty()) return;
    const Core::Config::AliasInfo* chosen = nullptr;
    // Picks the first order made of this machine's drink alone. With the orders burger plus soda,
    // then soda, the first is skipped for having two foods and the second is taken. If none
    // matches, no visitor is spawned.
    for (const auto& alias : *aliases)
        if (alias.Foods.size() == 1 && alias.Foods.front().Name == readyDrink) {
            chosen = &alias;
            break;
        }
    // No matching order and no free entry in the seat list both end as a null seat, so one check
    // handles them.
    auto* seat = chosen ? FirstSeat() : nullptr;
    if (!seat) return;
    _visitorOrderController = HandleOf(seat);
    // The callback looks the machine and seat up again through their handles, because either may
    // be gone by the time the spawn completes.
    SpawnVisitors({{seat, {chosen->Name}}}).Then(WhileStaged([this] {
        auto* machine = _drinkMachine.Get();
        auto* places = machine ? machine->DozeredPlaces.Get() : nullptr;
        if (TryStartStep(0, {TransformOf(_visitorOrderController.Get()), TransformOf(FirstDozeredPlace(places))}))
            PauseUpdateLevelHandler();
    }));
    // Speeds up every place the group call reaches, not just the highlighted first one;
    // DeInitTutorial resets the same group.
    SetSpeed(group, InstantDozeredSpeed);
}

// The machine handle doubles as the sign that setup got far enough to need undoing: while it is
// empty there is no listener or speed to put back. It is cleared last for that reason.
void TipsTutorialHandler::DeInitTutorial() {
    if (auto* drink = _drinkMachine.Get()) {
        SetSpeed(drink->DozeredPlaces.Get(), NormalDozeredSpeed);
        Unlisten("tips-drink-tap");
    }
    _drinkMachine = {};
    _visitorOrderController = {};
}

// ---- a drink's add-on

void BaseDrinkAddonTutorialHandler::InitTutorial() {
    auto* machine = FindUnlockedMechanic<SeparatePlacesAutoCooker>(DrinkMachine());
    if (!machine) return;
    // The add-on is looked up among this machine's own addings, and both it and a seat must exist
    // before anything is changed.
    auto* addon = FindUnlockedFoodProvider(machine->Addings, DrinkAddonName());
    auto* seat = FirstSeat();
    if (!seat || !addon) return;
    _mechanic = HandleOf(machine);
    _addonProvider = HandleOf(addon);
    _visitorOrderController = HandleOf(seat);
    SetSpeed(machine->DozeredPlaces.Get(), InstantDozeredSpeed);
    // Step 0 is started right after the spawn request, without waiting for it to complete as the
    // other flows do.
    SpawnVisitors({{seat, {OrderDrinkAlias()}}});
    // If the step is refused, no tap listener is added, but the handles and the raised speed
    // remain until DeInitTutorial.
    if (!TryStartStep(0, {TransformOf(seat), TransformOf(addon)})) return;
    Listen<Kitchen::FoodProvider*>("addon-tap", addon, addon->OnTap,
                                   [this](Kitchen::FoodProvider* const& source) { OnTapOnAddon(source); });
}

// A tap from a source with no scene object, or with another name, is ignored and the tutorial
// stays on its only step.
void BaseDrinkAddonTutorialHandler::OnTapOnAddon(Kitchen::FoodProvider* source) {
    // The source's scene object is named after the add-on, whatever food it gives.
    if (source && source->Object() && source->Object()->Name() == DrinkAddonName()) TryCompleteTutorial(false);
}

void BaseDrinkAddonTutorialHandler::DeInitTutorial() {
    if (_addonProvider.Get()) Unlisten("addon-tap");
    _addonProvider = {};
    // Needs the handle that the next line clears, so the order matters.
    if (auto* machine = _mechanic.Get()) SetSpeed(machine->DozeredPlaces.Get(), NormalDozeredSpeed);
    _mechanic = {};
    _visitorOrderController = {};
}

}  // namespace Dozered::Tutorial::Handler::Implementation
