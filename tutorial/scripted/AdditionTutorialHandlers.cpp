/*
 * Drives two kitchen tutorials about putting add-ons on a dish: one waits for a self-cooking
 * machine and then walks through several add-ons, the other starts from a finished dish and one
 * add-on. Both look up a seat, a machine and the providers first, keep them as handles, and call
 * for a visitor. The first step opens only after that visitor is spawned. From then on kitchen
 * events move the tutorial forward until TryCompleteTutorial, and DeInitTutorial drops the
 * listeners and handles so that the tutorial can be staged again.
 */
#include "tutorial/scripted/AdditionTutorialHandlers.h"

#include <algorithm>

#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/play/visitors/VisitorOrderController.h"

namespace Dozered::Tutorial::Handler::Implementation {

using Kitchen::FoodProvider;
using Kitchen::Mechanics::AutoDozeredMechanic;
using Kitchen::Mechanics::DefaultFryingMechanic;

namespace {
// A missing group and a group without an available place both give null, so callers need a single
// test.
Kitchen::FoodPlace* FirstReadyPlace(Kitchen::PlaceGroup* ready) {
    if (!ready) return nullptr;
    const auto places = ready->AvailablePlaces();
    return places.empty() ? nullptr : places.front();
}
}  // namespace

// ---- a machine that cooks by itself, then the add-ons one by one

void BaseAutoDozeredAdditionTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    const auto seats = FindVisitorOrderControllers();
    auto* seat = seats.empty() ? nullptr : seats.front();
    auto* machine = FindUnlockedMechanic<AutoDozeredMechanic>(Machine());
    // Emptied before the checks below, so staging again after an early return doesn't list a
    // provider twice.
    _addonProviders.clear();
    _hasAddonProviders = false;
    if (machine) {
        _hasAddonProviders = true;
        // The order of the names is the order of the taps, and locked providers are left out: with
        // A, B and C where B is locked, the player is led through A and C.
        for (const auto& name : AddonsFoodProviderNames())
            if (auto* provider = FindUnlockedFoodProvider(machine->Addings, name)) _addonProviders.push_back(HandleOf(provider));
    }
    if (!seat || !machine || !FirstReadyPlace(machine->ReadyPlaces.Get())) return;
    _visitorOrderController = HandleOf(seat);
    _mechanic = HandleOf(machine);
    // The visitor comes later, once the present ones have finished. If DeInit runs meanwhile,
    // WhileStaged drops the call and no step opens on a tutorial already taken down.
    SpawnVisitors({{seat, {NeededDishOrderAlias()}}}).Then(WhileStaged([this] { StartTutorial(); }));
}

void BaseAutoDozeredAdditionTutorialHandler::StartTutorial() {
    auto* machine = _mechanic.Get();
    auto* dozered = machine ? machine->DozeredPlace.Get() : nullptr;
    if (!dozered) return;
    // The step waits for the cooker to finish: it starts from a free cooker and
    // free boards. Food the level made while the tutorial's visitor was on the
    // way would otherwise keep it from cooking (with instant cooking the cooker
    // takes nothing while no board is free) or have finished already.
    if (TryStartStep(0, {TransformOf(dozered)})) {
        // Food is thrown away only once the step is accepted. Clearing also comes before the state
        // listener is added, so that listener hears only what the cooker does afterwards.
        ClearMachine(*machine);
        _currentStep = 0;
        Listen<Kitchen::FoodPlaceState>("dozered-state", dozered, dozered->OnStateChanged,
                                        [this](const Kitchen::FoodPlaceState& s) { OnDozeredStateChanged(s); });
        Listen<Kitchen::DozeredTimerState>("dozered-update", dozered, dozered->OnDozeredUpdate,
                                           [this](const Kitchen::DozeredTimerState& s) { OnDozeredUpdate(s); });
    }
    PauseUpdateLevelHandler();
}

// Touches only places that hold food; a missing group or cooker is passed over.
void BaseAutoDozeredAdditionTutorialHandler::ClearMachine(AutoDozeredMechanic& machine) {
    if (auto* ready = machine.ReadyPlaces.Get())
        for (auto* place : ready->AvailablePlaces())
            if (place && !place->IsEmpty()) place->FreePlace(true);
    if (auto* dozered = machine.DozeredPlace.Get())
        if (auto* place = dozered->Place(); place && !place->IsEmpty()) place->FreePlace(true);
}

// The faster rate is set from the timer's own updates and only during step 0;
// OnDozeredStateChanged and DeInitTutorial put it back to 1.
void BaseAutoDozeredAdditionTutorialHandler::OnDozeredUpdate(const Kitchen::DozeredTimerState& state) {
    if (_currentStep == 0 && state.Place) state.Place->SetDozeredTimeMultiplier(WaitStepSpeed);
}

void BaseAutoDozeredAdditionTutorialHandler::OnDozeredStateChanged(const Kitchen::FoodPlaceState& state) {
    // Only the first finished dish counts: once an add-on step is open, later Ready states are
    // ignored.
    if (state.State != Kitchen::PlaceFry::DozeredState::Ready || _currentStep != 0) return;
    // The step moves on before the speed is restored. With _currentStep at 1, OnDozeredUpdate no
    // longer applies the faster rate, so the 1.0 below lasts.
    ShowNextAddon();
    if (state.Place) state.Place->SetDozeredTimeMultiplier(1.0f);
}

// The index starts at -1, so the first call picks add-on 0, shown as step 1. With two add-ons, the
// first tap gives index 1 and step 2, and the second gives index 2, which equals the size and
// completes the tutorial. An empty list completes on the first call.
void BaseAutoDozeredAdditionTutorialHandler::ShowNextAddon() {
    ++_currentAddonIndex;
    if (!_hasAddonProviders || _currentAddonIndex >= static_cast<int>(_addonProviders.size())) {
        TryCompleteTutorial(false);
        return;
    }
    auto* provider = _addonProviders[static_cast<size_t>(_currentAddonIndex)].Get();
    if (!TryStartStep(_currentStep + 1, {TransformOf(provider)})) return;
    ++_currentStep;
    // All providers get their tap listener once, on entering step 1; later steps reuse them, and
    // OnAddonTap sorts out whose turn it is.
    if (_currentStep != 1) return;
    for (size_t i = 0; i < _addonProviders.size(); ++i)
        if (auto* each = _addonProviders[i].Get())
            Listen<FoodProvider*>("addon-tap:" + std::to_string(i), each, each->OnTap,
                                  [this](FoodProvider* const& tapped) { OnAddonTap(tapped); });
}

void BaseAutoDozeredAdditionTutorialHandler::OnAddonTap(FoodProvider* provider) {
    if (_currentAddonIndex < 0 || _currentAddonIndex >= static_cast<int>(_addonProviders.size())) return;
    // A tap on an add-on out of turn changes nothing.
    if (_addonProviders[static_cast<size_t>(_currentAddonIndex)].Get() != provider) return;
    ShowNextAddon();
}

void BaseAutoDozeredAdditionTutorialHandler::DeInitTutorial() {
    Unlisten("dozered-state");
    Unlisten("dozered-update");
    // The keys are rebuilt from the list's size, so this must come before the list is cleared.
    for (size_t i = 0; i < _addonProviders.size(); ++i) Unlisten("addon-tap:" + std::to_string(i));
    if (auto* machine = _mechanic.Get())
        if (auto* dozered = machine->DozeredPlace.Get()) dozered->SetDozeredTimeMultiplier(1.0f);
    _mechanic = {};
    _visitorOrderController = {};
    _addonProviders.clear();
    _hasAddonProviders = false;
    _currentStep = -1;
    _currentAddonIndex = -1;
}

// ---- a ready dish and one add-on

void BaseDefaultFryingAdditionTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    const auto seats = FindVisitorOrderControllers();
    auto* seat = seats.empty() ? nullptr : seats.front();
    auto* machine = FindUnlockedMechanic<DefaultFryingMechanic>(Machine());
    auto* provider = machine ? FindUnlockedFoodProvider(machine->Addings, AddonFoodProviderName()) : nullptr;
    auto* ready = machine ? FirstReadyPlace(machine->ReadyPlaces.Get()) : nullptr;
    // All four are needed before anything in the kitchen is changed, so a failed lookup leaves no
    // food and no visitor behind.
    if (!seat || !machine || !provider || !ready) return;
    _visitorOrderController = HandleOf(seat);
    _mechanic = HandleOf(machine);
    _addonProvider = HandleOf(provider);
    // On failure TrySpawnFoods has already emptied the places it filled, so returning is enough.
    if (!TrySpawnFoods({TutorialSpawnFoodInfo(ready, ReadyFoodsOnPlace(), false)})) return;
    SpawnVisitors({{seat, {NeededDishOrderAlias()}}}).Then(WhileStaged([this] { StartTutorial(); }));
}

void BaseDefaultFryingAdditionTutorialHandler::StartTutorial() {
    auto* provider = _addonProvider.Get();
    if (!provider) return;
    std::vector<const engine::Transform*> targets;
    // With a give-order step the visitor is pointed out later, in step 1. Without it the add-on
    // tap ends the tutorial, so the single step has to show both visitor and provider.
    if (EnableGiveOrderStep())
        targets = {TransformOf(provider)};
    else
        targets = {TransformOf(_visitorOrderController.Get()), TransformOf(provider)};
    if (TryStartStep(0, targets))
        Listen<FoodProvider*>("addon-tap", provider, provider->OnTap,
                              [this](FoodProvider* const& tapped) { OnAddonTap(tapped); });
    PauseUpdateLevelHandler();
}

void BaseDefaultFryingAdditionTutorialHandler::OnAddonTap(FoodProvider* provider) {
    if (!provider || provider->FoodName != AddonFoodProviderName()) return;
    auto* machine = _mechanic.Get();
    if (EnableGiveOrderStep() && machine) {
        auto* ready = FirstReadyPlace(machine->ReadyPlaces.Get());
        std::vector<const engine::Transform*> targets{TransformOf(ready)};
        if (auto* seat = _visitorOrderController.Get()) targets.push_back(TransformOf(seat));
        // If step 1 is refused, control falls through to completion instead of waiting for a tap
        // that nothing listens for.
        if (TryStartStep(1, targets)) {
            // The listener sits on the group and ignores which place was tapped, so a tap reported
            // for another place of the group completes too.
            if (auto* group = machine->ReadyPlaces.Get())
                Listen<Kitchen::FoodPlace*>("ready-tap", group, group->OnPlaceTap,
                                            [this](Kitchen::FoodPlace* const&) { OnReadyPlaceTap(); });
            return;
        }
    }
    TryCompleteTutorial(false);
}

void BaseDefaultFryingAdditionTutorialHandler::OnReadyPlaceTap() { TryCompleteTutorial(false); }

void BaseDefaultFryingAdditionTutorialHandler::DeInitTutorial() {
    // Unlisten does nothing for an unknown key, so this works from whichever step the tutorial had
    // reached.
    Unlisten("addon-tap");
    Unlisten("ready-tap");
    _visitorOrderController = {};
    _mechanic = {};
    _addonProvider = {};
}

}  // namespace Dozered::Tutorial::Handler::Implementation
