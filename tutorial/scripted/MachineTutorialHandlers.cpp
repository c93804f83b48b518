#include "tutorial/scripted/MachineTutorialHandlers.h"

#include "config/codecs/LevelTarget.h"
#include "config/model/KitchenConfig.h"
#include "core/state/GameState.h"
#include "kitchen/level/controller/KitchenController.h"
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

constexpr float TripleSpeed = 3.0f;
constexpr float DoubleSpeed = 2.0f;

VisitorOrderController* FirstSeat() {
    const auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    return seats.empty() ? nullptr : seats.front();
}

}  // namespace

VisitorOrderController* FirstOfTwoSeats() {
    const auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    return seats.size() >= 2 ? seats.front() : nullptr;
}

// ---- gyoza: the dozered place, its cooking three times faster, the plate

namespace Sushi {

void GyozaTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<AutoDozeredMechanic>(GyozaMachine);
    auto* seat = FirstOfTwoSeats();
    if (!machine || !seat) return;
    auto* place = machine->DozeredPlace.Get();
    if (!place) return;
    _gyozaMechanic = HandleOf(machine);
    _orderController = HandleOf(seat);
    _gyozaPlace = HandleOf(place);
    if (auto* food = place->Place()) food->FreePlace(true);
    SpawnVisitors({{seat, {GyozaAlias}}}).Then(WhileStaged([this] { OnSpawned(); }));
}

void GyozaTutorialHandler::OnSpawned() {
    auto* place = _gyozaPlace.Get();
    if (!place || !TryStartStep(0, {TransformOf(place->Place())})) return;
    PauseUpdateLevelHandler();
    Listen<BaseDozeredPlace*>("gyoza-started", place, place->OnDozeredStarted,
                              [this](BaseDozeredPlace* const& p) { OnStartGyozaDozered(p); });
    Listen<Kitchen::DozeredTimerState>("gyoza-update", place, place->OnDozeredUpdate, [this](const Kitchen::DozeredTimerState&) {
        // Only while it cooks: once ready the food is held, not burnt faster.
        if (CurrentStepIndex() < 2) SetSpeed(_gyozaPlace.Get(), TripleSpeed);
    });
    Listen<BaseDozeredPlace*>("gyoza-stopped", place, place->OnDozeredStopped,
                              [this](BaseDozeredPlace* const& p) { OnFinishGyozaDozered(p); });
}

void GyozaTutorialHandler::OnStartGyozaDozered(BaseDozeredPlace* place) {
    PauseUpdateLevelHandler();
    TryStartStep(1, {TransformOf(place)});
}

void GyozaTutorialHandler::OnFinishGyozaDozered(BaseDozeredPlace* place) {
    PauseDozeredTimers({place});
    SetSpeed(place, NormalDozeredSpeed);
    TryStartStep(2, {TransformOf(place)});
    auto* machine = _gyozaMechanic.Get();
    if (auto* plates = machine ? machine->ReadyPlaces.Get() : nullptr)
        Listen<FoodPlace*>("gyoza-plated", plates, plates->OnFoodPlaced, [this](FoodPlace* const&) { OnGyozaDozeredPlaceTap(); });
}

void GyozaTutorialHandler::OnGyozaDozeredPlaceTap() {
    Unlisten("gyoza-plated");
    TryCompleteTutorial(false);
}

void GyozaTutorialHandler::Unsubscribes() {
    for (const char* key : {"gyoza-started", "gyoza-update", "gyoza-stopped", "gyoza-plated"}) Unlisten(key);
}

void GyozaTutorialHandler::DeInitTutorial() {
    if (_gyozaMechanic.Get()) Unsubscribes();
    SetSpeed(_gyozaPlace.Get(), NormalDozeredSpeed);
    _orderController = {};
    _gyozaMechanic = {};
    _gyozaPlace = {};
}

}  // namespace Sushi

// ---- grill corn: twice as fast, then all but stopped until it is on a plate

namespace Kebab {

void GrillCornTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<AutoDozeredMechanic>(CornMachine);
    auto* seat = FirstOfTwoSeats();
    if (!machine || !seat) return;
    auto* place = machine->DozeredPlace.Get();
    if (!place) return;
    _cornMechanic = HandleOf(machine);
    _orderController = HandleOf(seat);
    _cornPlace = HandleOf(place);
    if (auto* food = place->Place()) food->FreePlace(false);
    if (auto* plate = FirstPlace(machine->ReadyPlaces.Get())) plate->FreePlace(true);
    SpawnVisitors({{seat, {CornAlias}}}).Then(WhileStaged([this] { OnSpawned(); }));
}

void GrillCornTutorialHandler::OnSpawned() {
    auto* machine = _cornMechanic.Get();
    auto* place = _cornPlace.Get();
    if (!machine || !place || !TryStartStep(0, {TransformOf(machine)})) return;
    PauseUpdateLevelHandler();
    Listen<BaseDozeredPlace*>("corn-started", place, place->OnDozeredStarted, [this](BaseDozeredPlace* const& p) { OnStarted(p); });
    Listen<BaseDozeredPlace*>("corn-stopped", place, place->OnDozeredStopped, [this](BaseDozeredPlace* const& p) { OnStopped(p); });
}

void GrillCornTutorialHandler::OnStarted(BaseDozeredPlace* place) {
    TryStartStep(1, {TransformOf(place)});
    SetSpeed(_cornPlace.Get(), DoubleSpeed);
}

void GrillCornTutorialHandler::OnStopped(BaseDozeredPlace* place) {
    Unlisten("corn-stopped");
    SetSpeed(_cornPlace.Get(), HeldDozeredSpeed);
    PauseDozeredTimers({place});
    TryStartStep(2, {TransformOf(place)});
    auto* machine = _cornMechanic.Get();
    if (auto* plates = machine ? machine->ReadyPlaces.Get() : nullptr)
        Listen<FoodPlace*>("corn-plated", plates, plates->OnFoodPlaced, [this](FoodPlace* const&) { OnPlated(); });
}

void GrillCornTutorialHandler::OnPlated() {
    Unlisten("corn-plated");
    SetSpeed(_cornPlace.Get(), NormalDozeredSpeed);
    TryCompleteTutorial(false);
}

void GrillCornTutorialHandler::DeInitTutorial() {
    for (const char* key : {"corn-started", "corn-stopped", "corn-plated"}) Unlisten(key);
    SetSpeed(_cornPlace.Get(), NormalDozeredSpeed);
    _cornMechanic = {};
    _orderController = {};
    _cornPlace = {};
}

}  // namespace Kebab

namespace GoodMorning {

// ---- pavlova: cooks at its own speed throughout

void PavlovaTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<AutoDozeredMechanic>(PavlovaMachine);
    auto* seat = FirstOfTwoSeats();
    if (!machine || !seat) return;
    auto* place = machine->DozeredPlace.Get();
    if (!place) return;
    _pavlovaMechanic = HandleOf(machine);
    _pavlovaOrderController = HandleOf(seat);
    _pavlovaPlace = HandleOf(place);
    if (auto* plate = FirstPlace(machine->ReadyPlaces.Get())) plate->FreePlace(true);
    SpawnVisitors({{seat, {PavlovaAlias}}}).Then(WhileStaged([this] { OnSpawned(); }));
}

void PavlovaTutorialHandler::OnSpawned() {
    auto* place = _pavlovaPlace.Get();
    if (!place || !TryStartStep(0, {TransformOf(_pavlovaOrderController.Get())})) return;
    PauseUpdateLevelHandler();
    Listen<BaseDozeredPlace*>("pavlova-started", place, place->OnDozeredStarted,
                              [this](BaseDozeredPlace* const& p) { OnStarted(p); });
    Listen<BaseDozeredPlace*>("pavlova-stopped", place, place->OnDozeredStopped,
                              [this](BaseDozeredPlace* const& p) { OnStopped(p); });
}

void PavlovaTutorialHandler::OnStarted(BaseDozeredPlace* place) { TryStartStep(1, {TransformOf(place)}); }

void PavlovaTutorialHandler::OnStopped(BaseDozeredPlace* place) {
    Unlisten("pavlova-stopped");
    TryStartStep(2, {TransformOf(place)});
    auto* machine = _pavlovaMechanic.Get();
    if (auto* plates = machine ? machine->ReadyPlaces.Get() : nullptr)
        Listen<FoodPlace*>("pavlova-plated", plates, plates->OnFoodPlaced, [this](FoodPlace* const&) {
            Unlisten("pavlova-plated");
            TryCompleteTutorial(false);
        });
}

void PavlovaTutorialHandler::DeInitTutorial() {
    for (const char* key : {"pavlova-started", "pavlova-stopped", "pavlova-plated"}) Unlisten(key);
    _pavlovaOrderController = {};
    _pavlovaMechanic = {};
    _pavlovaPlace = {};
}

// ---- peking duck: cooked in two seconds, then held until tapped

void PekingDuckTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<DefaultFryingMechanic>(DuckMachine);
    auto* seat = FirstOfTwoSeats();
    if (!machine || !seat) return;
    auto* place = FirstDozeredPlace(machine->DozeredPlaces.Get());
    if (!place) return;
    _duckMechanic = HandleOf(machine);
    _pekingDuckOrderController = HandleOf(seat);
    _duckPlace = HandleOf(place);
    if (auto* food = place->Place()) food->FreePlace(false);
    SpawnVisitors({{seat, {DuckAlias}}}).Then(WhileStaged([this] { OnSpawned(); }));
}

void PekingDuckTutorialHandler::OnSpawned() {
    auto* machine = _duckMechanic.Get();
    auto* group = machine ? machine->DozeredPlaces.Get() : nullptr;
    if (!group || !TryStartStep(0, {TransformOf(_pekingDuckOrderController.Get())})) return;
    PauseUpdateLevelHandler();
    Listen<BaseDozeredPlace*>("duck-started", group, group->OnDozeredStarted, [this](BaseDozeredPlace* const& p) { OnStarted(p); });
    Listen<BaseDozeredPlace*>("duck-finished", group, group->OnDozeredFinished,
                              [this](BaseDozeredPlace* const& p) { OnFinished(p); });
    Listen<FoodPlace*>("duck-tap", group, group->OnPlaceTap, [this](FoodPlace* const&) { TryCompleteTutorial(false); });
    Listen<FoodPlace*>("duck-placed", group, group->OnFoodPlaced, [this](FoodPlace* const&) { OnFoodPlaced(); });
}

void PekingDuckTutorialHandler::OnStarted(BaseDozeredPlace* place) { TryStartStep(1, {TransformOf(place)}); }

void PekingDuckTutorialHandler::OnFoodPlaced() {
    auto* place = _duckPlace.Get();
    if (auto* timer = place ? place->Timer() : nullptr) timer->Reset(0.0f, DuckDozeredSeconds);
}

void PekingDuckTutorialHandler::OnFinished(BaseDozeredPlace* place) {
    Unlisten("duck-finished");
    TryStartStep(2, {TransformOf(place)});
    PauseDozeredTimers({place});
}

void PekingDuckTutorialHandler::DeInitTutorial() {
    for (const char* key : {"duck-started", "duck-finished", "duck-tap", "duck-placed"}) Unlisten(key);
    _pekingDuckOrderController = {};
    _duckMechanic = {};
    _duckPlace = {};
}

// ---- fried eggs: the level runs on; the eggs cook at once and wait

void EggsTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<DefaultFryingMechanic>(FriedEggsMachine);
    auto* seat = FirstOfTwoSeats();
    if (!machine || !seat) return;
    auto* place = FirstDozeredPlace(machine->DozeredPlaces.Get());
    if (!place) return;
    _eggsMechanic = HandleOf(machine);
    _friedEggsOrderController = HandleOf(seat);
    _eggPlace = HandleOf(place);
    if (auto* food = place->Place()) food->FreePlace(true);
    SpawnVisitors({{seat, {FriedEggsAlias}}}).Then(WhileStaged([this] { OnSpawned(); }));
}

void EggsTutorialHandler::OnSpawned() {
    auto* machine = _eggsMechanic.Get();
    auto* group = machine ? machine->DozeredPlaces.Get() : nullptr;
    if (!group || !TryStartStep(0, {TransformOf(machine)})) return;
    Listen<FoodPlace*>("eggs-placed", group, group->OnFoodPlaced, [this](FoodPlace* const&) { OnFoodPlaced(); });
}

void EggsTutorialHandler::OnFoodPlaced() {
    Unlisten("eggs-placed");
    auto* machine = _eggsMechanic.Get();
    auto* group = machine ? machine->DozeredPlaces.Get() : nullptr;
    BaseDozeredPlace* first = FirstDozeredPlace(group);
    SetSpeed(first, InstantDozeredSpeed);
    if (!TryStartStep(1, {TransformOf(first)}) || !group) return;
    Listen<BaseDozeredPlace*>("eggs-finished", group, group->OnDozeredFinished,
                              [this](BaseDozeredPlace* const& p) { OnFinished(p); });
}

void EggsTutorialHandler::OnFinished(BaseDozeredPlace* place) {
    Unlisten("eggs-finished");
    auto* machine = _eggsMechanic.Get();
    auto* group = machine ? machine->DozeredPlaces.Get() : nullptr;
    if (group) Listen<FoodPlace*>("eggs-tap", group, group->OnPlaceTap, [this](FoodPlace* const&) { TryCompleteTutorial(false); });
    SetSpeed(FirstDozeredPlace(group), NormalDozeredSpeed);
    PauseDozeredTimers({place});
    TryStartStep(2, {TransformOf(place)});
}

void EggsTutorialHandler::DeInitTutorial() {
    for (const char* key : {"eggs-placed", "eggs-finished", "eggs-tap"}) Unlisten(key);
    if (auto* machine = _eggsMechanic.Get()) SetSpeed(FirstDozeredPlace(machine->DozeredPlaces.Get()), NormalDozeredSpeed);
    _friedEggsOrderController = {};
    _eggsMechanic = {};
    _eggPlace = {};
}

// ---- muffins: the oven in three steps, three times faster while baking

void MuffinsTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<AutoDozeredMechanic>(MachineName);
    auto* seat = FirstSeat();
    auto* place = machine ? machine->DozeredPlace.Get() : nullptr;
    if (!machine || !seat || !place) return;
    _muffinMechanic = HandleOf(machine);
    _visitorOrderController = HandleOf(seat);
    auto* plates = machine->ReadyPlaces.Get();
    if (auto* plate = FirstPlace(plates)) plate->FreePlace(true);
    Listen<BaseDozeredPlace*>("muffin-started", place, place->OnDozeredStarted, [this](BaseDozeredPlace* const&) {
        TryStartStep(1, {TransformOf(_muffinMechanic.Get())});
    });
    Listen<Kitchen::DozeredTimerState>("muffin-update", place, place->OnDozeredUpdate, [this](const Kitchen::DozeredTimerState&) {
        if (CurrentStepIndex() == 1)
            if (auto* machine = _muffinMechanic.Get()) SetSpeed(machine->DozeredPlace.Get(), TripleSpeed);
    });
    Listen<BaseDozeredPlace*>("muffin-stopped", place, place->OnDozeredStopped, [this](BaseDozeredPlace* const& p) {
        SetSpeed(p, NormalDozeredSpeed);
        TryStartStep(2, {TransformOf(_muffinMechanic.Get())});
    });
    if (plates)
        Listen<FoodPlace*>("muffin-plated", plates, plates->OnFoodPlaced, [this](FoodPlace* const&) { TryCompleteTutorial(false); });
    SpawnVisitors({{seat, {MuffinAlias}}}).Then(WhileStaged([this] { OnSpawned(); }));
}

void MuffinsTutorialHandler::OnSpawned() {
    if (TryStartStep(0, {TransformOf(_muffinMechanic.Get())})) PauseUpdateLevelHandler();
}

void MuffinsTutorialHandler::DeInitTutorial() {
    for (const char* key : {"muffin-started", "muffin-update", "muffin-stopped", "muffin-plated"}) Unlisten(key);
    if (auto* machine = _muffinMechanic.Get()) SetSpeed(machine->DozeredPlace.Get(), NormalDozeredSpeed);
    _visitorOrderController = {};
    _muffinMechanic = {};
}

}  // namespace GoodMorning

// ---- the kebab: a cut, the food source it fills, the next cut

namespace Shawarma {

void KebabTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<AutoCuttingMechanic>(MeatMachine);
    auto* seat = FirstOfTwoSeats();
    if (!machine || !seat) return;
    _kebabMechanic = HandleOf(machine);
    _orderController = HandleOf(seat);
    SpawnVisitors({{seat, {ShawarmaAlias}}}).Then(WhileStaged([this] { OnSpawned(); }));
}

void KebabTutorialHandler::OnSpawned() {
    auto* machine = _kebabMechanic.Get();
    if (!machine || !TryStartStep(0, {TransformOf(machine)})) return;
    PauseUpdateLevelHandler();
    Listen<>("kebab-cut-finished", machine, machine->OnCutFinished, std::function<void()>([this] { OnCutFinished(); }));
}

void KebabTutorialHandler::OnCutFinished() {
    PauseUpdateLevelHandler();
    auto* machine = _kebabMechanic.Get();
    TryStartStep(1, {machine ? TransformOf(machine->FoodProvider.Get()) : nullptr});
    _isFoodPlaceMessageShown = true;
}

void KebabTutorialHandler::OnTutorialScreenTap() {
    if (!_isFoodPlaceMessageShown) return;
    auto* machine = _kebabMechanic.Get();
    if (!machine || !TryStartStep(2, {TransformOf(machine)})) return;
    Listen<>("kebab-cut-started", machine, machine->OnCutInitialized,
             std::function<void()>([this] { TryCompleteTutorial(false); }));
}

void KebabTutorialHandler::DeInitTutorial() {
    Unlisten("kebab-cut-finished");
    Unlisten("kebab-cut-started");
    _isFoodPlaceMessageShown = false;
    _orderController = {};
    _kebabMechanic = {};
}

}  // namespace Shawarma

// ---- tips

void TipsTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    const auto level = Core::State::GameState::TryGetManager<Manager::KitchenLevelManager>(false);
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
    for (const auto& alias : *aliases)
        if (alias.Foods.size() == 1 && alias.Foods.front().Name == readyDrink) {
            chosen = &alias;
            break;
        }
    auto* seat = chosen ? FirstSeat() : nullptr;
    if (!seat) return;
    _visitorOrderController = HandleOf(seat);
    SpawnVisitors({{seat, {chosen->Name}}}).Then(WhileStaged([this] {
        auto* machine = _drinkMachine.Get();
        auto* places = machine ? machine->DozeredPlaces.Get() : nullptr;
        if (TryStartStep(0, {TransformOf(_visitorOrderController.Get()), TransformOf(FirstDozeredPlace(places))}))
            PauseUpdateLevelHandler();
    }));
    SetSpeed(group, InstantDozeredSpeed);
}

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
    auto* addon = FindUnlockedFoodProvider(machine->Addings, DrinkAddonName());
    auto* seat = FirstSeat();
    if (!seat || !addon) return;
    _mechanic = HandleOf(machine);
    _addonProvider = HandleOf(addon);
    _visitorOrderController = HandleOf(seat);
    SetSpeed(machine->DozeredPlaces.Get(), InstantDozeredSpeed);
    SpawnVisitors({{seat, {OrderDrinkAlias()}}});
    if (!TryStartStep(0, {TransformOf(seat), TransformOf(addon)})) return;
    Listen<Kitchen::FoodProvider*>("addon-tap", addon, addon->OnTap,
                                   [this](Kitchen::FoodProvider* const& source) { OnTapOnAddon(source); });
}

void BaseDrinkAddonTutorialHandler::OnTapOnAddon(Kitchen::FoodProvider* source) {
    // The source's scene object is named after the add-on, whatever food it gives.
    if (source && source->Object() && source->Object()->Name() == DrinkAddonName()) TryCompleteTutorial(false);
}

void BaseDrinkAddonTutorialHandler::DeInitTutorial() {
    if (_addonProvider.Get()) Unlisten("addon-tap");
    _addonProvider = {};
    if (auto* machine = _mechanic.Get()) SetSpeed(machine->DozeredPlaces.Get(), NormalDozeredSpeed);
    _mechanic = {};
    _visitorOrderController = {};
}

}  // namespace Dozered::Tutorial::Handler::Implementation
