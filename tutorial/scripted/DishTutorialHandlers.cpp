/*
 * Leads the player through cooking and serving in four lessons, each a chain of callbacks: a step
 * starts, listens for a kitchen event, and the callback usually drops that listener and starts the
 * next step. Mechanics are kept in handles and read again in each callback, as they may be gone by
 * then. Cooking speed is changed while the player would only be waiting and put back later, and
 * finished food gets its timers paused so that it keeps for the next step. Listeners are known by
 * string keys, so the key must be the same in Listen, callback and tear-down.
 */
#include "tutorial/scripted/DishTutorialHandlers.h"

#include "tutorial/scripted/StagingTools.h"

#include "core/events/LevelEvents.h"
#include "core/events/SettingsEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "kitchen/play/visitors/VisitorsManager.h"

namespace Dozered::Tutorial::Handler::Implementation {

using Kitchen::BaseDozeredPlace;
using Kitchen::DozeredPlaceGroup;
using Kitchen::FoodPlace;
using Kitchen::PlaceGroup;
using Kitchen::Mechanics::AddThenFryMechanic;
using Kitchen::Mechanics::AutoDozeredMechanic;
using Kitchen::Mechanics::DefaultFryingMechanic;
using Kitchen::Mechanics::SeparatePlacesAutoCooker;
using QF::Events::EventManager;

using Staging::FirstDozeredPlace;
using Staging::FirstPlace;
using Staging::SetSpeed;

// ---- first play: the main dish and the drink

void BaseFirstPlayTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* drink = FindUnlockedMechanic<SeparatePlacesAutoCooker>("");
    auto* frying = FindUnlockedMechanic<DefaultFryingMechanic>("");
    // Both machines are needed, since step 4 ends the lesson on the drink; with only one of them
    // unlocked nothing starts.
    if (!drink || !frying) return;
    _drinkMechanic = HandleOf(drink);
    _defaultFryingMechanic = HandleOf(frying);
    StartTutorial();
    // The visitors come on their own; step 0 may show before they are seated.
    CreateCustomers(std::vector<std::string>{MainDishAlias(), DrinkAlias()});
    // The drinks are sped up from the start, long before step 4 asks for one, so that the player
    // does not have to wait for it. Only DeInitTutorial sets this speed back.
    SetSpeed(drink->DozeredPlaces.Get(), InstantDozeredSpeed);
}

void BaseFirstPlayTutorialHandler::StartTutorial() {
    auto* frying = _defaultFryingMechanic.Get();
    if (!frying) return;
    // The pans are cleared only once the step is showing. If it is refused, food already on them
    // stays and nothing is listened for.
    if (!TryStartStep(0, {TransformOf(frying->DozeredFoodProvider.Get())})) return;
    if (auto* group = frying->DozeredPlaces.Get()) {
        // The step lays the first cutlet on a free pan: the pans start empty,
        // also when the non-stick shield filled them as the kitchen opened.
        for (auto* pan : group->FryPlaces)
            if (auto* place = pan ? pan->Place() : nullptr; place && !place->IsEmpty()) place->FreePlace(true);
        Listen<FoodPlace*>("cutlet-placed", group, group->OnFoodPlaced, [this](FoodPlace* const&) { OnCutletPlaced(); });
    }
}

void BaseFirstPlayTutorialHandler::OnCutletPlaced() {
    // Dropped first, so a second piece of food laid on another pan does not run this step again.
    Unlisten("cutlet-placed");
    auto* frying = _defaultFryingMechanic.Get();
    if (!frying) return;
    // The whole group is sped up, because the player may have used any free pan and not just the
    // first.
    SetSpeed(frying->DozeredPlaces.Get(), InstantDozeredSpeed);
    WaitCutletReady();
}

void BaseFirstPlayTutorialHandler::WaitCutletReady() {
    auto* frying = _defaultFryingMechanic.Get();
    auto* group = frying ? frying->DozeredPlaces.Get() : nullptr;
    // The step is tried before the group is checked, so it can show without a target. Without a
    // group there is no finish event to wait for, and the chain stops here.
    if (!TryStartStep(1, {TransformOf(FirstDozeredPlace(group))}) || !group) return;
    Listen<BaseDozeredPlace*>("cutlet-ready", group, group->OnDozeredFinished,
                              [this](BaseDozeredPlace* const& place) { OnCutletReady(place); });
}

void BaseFirstPlayTutorialHandler::OnCutletReady(BaseDozeredPlace* place) {
    Unlisten("cutlet-ready");
    auto* frying = _defaultFryingMechanic.Get();
    if (!frying) return;
    // The speed goes back to normal for the group, and the finished pan's timers are paused so
    // that the food does not cook on while the player reads step 2.
    SetSpeed(frying->DozeredPlaces.Get(), NormalDozeredSpeed);
    PauseDozeredTimers({place});
    AllowToPlaceCutlet();
}

void BaseFirstPlayTutorialHandler::AllowToPlaceCutlet() {
    auto* frying = _defaultFryingMechanic.Get();
    if (!frying || !TryStartStep(2, {TransformOf(FirstDozeredPlace(frying->DozeredPlaces.Get()))})) return;
    // Any ready place counts, so the player may put the cutlet on whichever bun is free.
    if (auto* plates = frying->ReadyPlaces.Get())
        Listen<FoodPlace*>("cutlet-on-bun", plates, plates->OnFoodPlaced, [this](FoodPlace* const&) { OnCutletAddedToBun(); });
}

void BaseFirstPlayTutorialHandler::OnCutletAddedToBun() {
    Unlisten("cutlet-on-bun");
    StartThirdStep();
}

void BaseFirstPlayTutorialHandler::StartThirdStep() {
    auto* frying = _defaultFryingMechanic.Get();
    auto* plate = frying ? FirstPlace(frying->ReadyPlaces.Get()) : nullptr;
    // Points at the plate and at the visitor who ordered the dish. Only a tap on this first plate
    // moves the lesson on, as the listener sits on the place and not on the group.
    if (!TryStartStep(3, {TransformOf(plate), TransformOf(GetCustomerWithOrder(MainDishAlias()))}) || !plate) return;
    Listen<FoodPlace*>("burger-tap", plate, plate->OnTap, [this](FoodPlace* const&) { OnBurgerTap(); });
}

void BaseFirstPlayTutorialHandler::OnBurgerTap() {
    Unlisten("burger-tap");
    StartFourthStep();
}

void BaseFirstPlayTutorialHandler::StartFourthStep() {
    auto* drink = _drinkMechanic.Get();
    // Reached right after the burger was tapped, so the target is now the other visitor, the one
    // who wants the drink.
    if (!drink || !TryStartStep(4, {TransformOf(drink), TransformOf(GetCustomerWithOrder(DrinkAlias()))})) return;
    if (auto* group = drink->DozeredPlaces.Get())
        Listen<>("soda-tap", group, group->OnPlaceGroupTap, std::function<void()>([this] { OnSodaTap(); }));
}

void BaseFirstPlayTutorialHandler::OnSodaTap() {
    Unlisten("soda-tap");
    // The drink's tap is the last action; completing here needs no further listener.
    TryCompleteTutorial(false);
}

void BaseFirstPlayTutorialHandler::Unsubscribes() {
    // The keys are dropped whatever step was reached, so the lesson can be cut short at any point.
    // The soda key belongs to the drink machine and is dropped only while that machine still
    // exists.
    if (auto* frying = _defaultFryingMechanic.Get()) {
        Unlisten("cutlet-placed");
        Unlisten("cutlet-ready");
        Unlisten("cutlet-on-bun");
        Unlisten("burger-tap");
        SetSpeed(frying->DozeredPlaces.Get(), NormalDozeredSpeed);
        if (_drinkMechanic.Get()) Unlisten("soda-tap");
    }
}

void BaseFirstPlayTutorialHandler::DeInitTutorial() {
    // Must run before the handles are cleared: it reaches the pans through them to restore the
    // speed.
    Unsubscribes();
    if (auto* drink = _drinkMechanic.Get()) SetSpeed(drink->DozeredPlaces.Get(), NormalDozeredSpeed);
    _defaultFryingMechanic = {};
    _drinkMechanic = {};
}

// ---- the burger alone

void BurgerOnlyTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* frying = FindUnlockedMechanic<DefaultFryingMechanic>(DefaultFryingMachine);
    if (!frying) return;
    _defaultFryingMechanic = HandleOf(frying);
    // Unlike the first-play lesson, step 0 waits until the visitors are there.
    CreateCustomers(_orders).Then(WhileStaged([this] { StartSecondStep(); }));
}

void BurgerOnlyTutorialHandler::StartSecondStep() {
    auto* frying = _defaultFryingMechanic.Get();
    // Starts step 0, the first step of this lesson, with the food provider as its target.
    if (!frying || !TryStartStep(0, {TransformOf(frying->DozeredFoodProvider.Get())})) return;
    if (auto* group = frying->DozeredPlaces.Get())
        Listen<FoodPlace*>("cutlet-placed", group, group->OnFoodPlaced, [this](FoodPlace* const&) { OnCutletPlaced(); });
}

void BurgerOnlyTutorialHandler::OnCutletPlaced() {
    Unlisten("cutlet-placed");
    auto* frying = _defaultFryingMechanic.Get();
    auto* group = frying ? frying->DozeredPlaces.Get() : nullptr;
    // Only the first pan is sped up here, and the speed is set back on that same pan in
    // OnCutletReady and in tear-down. The finish event is still taken from the whole group.
    SetSpeed(FirstDozeredPlace(group), InstantDozeredSpeed);
    if (!TryStartStep(1, {TransformOf(FirstDozeredPlace(group))}) || !group) return;
    Listen<BaseDozeredPlace*>("cutlet-ready", group, group->OnDozeredFinished,
                              [this](BaseDozeredPlace* const& place) { OnCutletReady(place); });
}

void BurgerOnlyTutorialHandler::OnCutletReady(BaseDozeredPlace* place) {
    Unlisten("cutlet-ready");
    auto* frying = _defaultFryingMechanic.Get();
    if (!frying) return;
    SetSpeed(FirstDozeredPlace(frying->DozeredPlaces.Get()), NormalDozeredSpeed);
    // Holds the cooked cutlet on the pan until the player moves it in step 2; running timers would
    // go on cooking it.
    PauseDozeredTimers({place});
    if (!TryStartStep(2, {TransformOf(FirstDozeredPlace(frying->DozeredPlaces.Get()))})) return;
    if (auto* plates = frying->ReadyPlaces.Get())
        Listen<FoodPlace*>("cutlet-on-bun", plates, plates->OnFoodPlaced, [this](FoodPlace* const&) { OnCutletAddedToBun(); });
}

void BurgerOnlyTutorialHandler::OnCutletAddedToBun() {
    Unlisten("cutlet-on-bun");
    auto* frying = _defaultFryingMechanic.Get();
    auto* plate = frying ? FirstPlace(frying->ReadyPlaces.Get()) : nullptr;
    // The plate is checked after the step has been tried, so step 3 can show even when there is no
    // plate to listen to.
    if (!TryStartStep(3, {TransformOf(plate), TransformOf(GetCustomerWithOrder(BurgerAlias))}) || !plate) return;
    Listen<FoodPlace*>("burger-tap", plate, plate->OnTap, [this](FoodPlace* const&) { OnBurgerTap(); });
}

void BurgerOnlyTutorialHandler::OnBurgerTap() {
    Unlisten("burger-tap");
    TryCompleteTutorial(false);
}

void BurgerOnlyTutorialHandler::DeInitTutorial() {
    if (auto* frying = _defaultFryingMechanic.Get()) {
        Unlisten("cutlet-placed");
        Unlisten("cutlet-ready");
        Unlisten("cutlet-on-bun");
        Unlisten("burger-tap");
        // Covers a lesson that ends between steps 1 and 2, while the first pan is still fast.
        SetSpeed(FirstDozeredPlace(frying->DozeredPlaces.Get()), NormalDozeredSpeed);
    }
    _defaultFryingMechanic = {};
}

// ---- the fryer

void FrenchFriesTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* fryer = FindUnlockedMechanic<AutoDozeredMechanic>(DefaultFryingMachine);
    if (!fryer) return;
    _dozeredMechanic = HandleOf(fryer);
    // Food may already lie on the first ready place. It is emptied before the visitors come, since
    // step 1 ends when food is placed among the ready places.
    if (auto* plate = FirstPlace(fryer->ReadyPlaces.Get())) plate->FreePlace(false);
    CreateCustomers(_orders).Then(WhileStaged([this] { StartFirstStep(); }));
}

void FrenchFriesTutorialHandler::StartFirstStep() {
    auto* fryer = _dozeredMechanic.Get();
    auto* dozered = fryer ? fryer->DozeredPlace.Get() : nullptr;
    if (!dozered || !TryStartStep(0, {TransformOf(dozered)})) return;
    // The level is paused only after step 0 has begun, so a refused step doesn't leave it
    // standing.
    PauseUpdateLevelHandler();
    // Waits for cooking to start, not for a tap, so step 1 follows only when the fryer has really
    // taken the food.
    Listen<BaseDozeredPlace*>("fries-started", dozered, dozered->OnDozeredStarted,
                              [this](BaseDozeredPlace* const&) { OnFriesPlaced(); });
}

void FrenchFriesTutorialHandler::OnFriesPlaced() {
    Unlisten("fries-started");
    auto* fryer = _dozeredMechanic.Get();
    auto* dozered = fryer ? fryer->DozeredPlace.Get() : nullptr;
    if (!dozered) return;
    // Set before step 1 is tried, so the fries finish fast even if the step is refused; tear-down
    // puts the speed back in that case.
    SetSpeed(dozered, InstantDozeredSpeed);
    if (!TryStartStep(1, {TransformOf(dozered)})) return;
    if (auto* plates = fryer->ReadyPlaces.Get())
        Listen<FoodPlace*>("fries-on-table", plates, plates->OnFoodPlaced, [this](FoodPlace* const&) { OnFriesPlacedOnTable(); });
}

void FrenchFriesTutorialHandler::OnFriesPlacedOnTable() {
    Unlisten("fries-on-table");
    // The fryer returns to normal before the lesson completes, and DeInitTutorial sets the same
    // value once more, which changes nothing.
    if (auto* fryer = _dozeredMechanic.Get()) SetSpeed(fryer->DozeredPlace.Get(), NormalDozeredSpeed);
    TryCompleteTutorial(false);
}

void FrenchFriesTutorialHandler::DeInitTutorial() {
    if (auto* fryer = _dozeredMechanic.Get()) {
        SetSpeed(fryer->DozeredPlace.Get(), NormalDozeredSpeed);
        Unlisten("fries-started");
        Unlisten("fries-on-table");
    }
    _dozeredMechanic = {};
}

// ---- the pizza

void PizzaTutorialHandler::InitTutorial() {
    if (IsActiveAnyTutorial()) return;
    auto* oven = FindUnlockedMechanic<AddThenFryMechanic>(PizzaMachineName);
    // The cheese is searched for only among this oven's own addings, so the same addon on another
    // machine is not picked. Without an oven the search is skipped.
    auto* cheese = oven ? FindUnlockedFoodProvider(oven->Addings, CheeseAddonName) : nullptr;
    if (!oven || !cheese) return;
    _mechanic = HandleOf(oven);
    _addonProvider = HandleOf(cheese);
    CreateCustomers(std::vector<std::string>{PizzaAlias}).Then(WhileStaged([this] { ShowTapOnAddon(); }));
}

void PizzaTutorialHandler::ShowTapOnAddon() {
    auto* cheese = _addonProvider.Get();
    if (!cheese || !TryStartStep(0, {TransformOf(cheese)})) return;
    // Kept until the end: a later tap only tries step 1 again, which no longer starts.
    Listen<Kitchen::FoodProvider*>("cheese-tap", cheese, cheese->OnTap, [this](Kitchen::FoodProvider* const&) { OnAddonTapped(); });
}

void PizzaTutorialHandler::OnAddonTapped() { ShowRawPizza(); }

void PizzaTutorialHandler::ShowRawPizza() {
    auto* oven = _mechanic.Get();
    // Each cheese tap comes through here. Once step 1 has been passed the start fails, so a later
    // tap adds no second listener to the ovens.
    if (!oven || !TryStartStep(1, {TransformOf(FirstPlace(oven->RawPlaces.Get()))})) return;
    if (auto* ovens = oven->DozeredPlaces.Get())
        Listen<FoodPlace*>("pizza-placed", ovens, ovens->OnFoodPlaced, [this](FoodPlace* const&) { OnPizzaPlaced(); });
}

void PizzaTutorialHandler::OnPizzaPlaced() {
    Unlisten("pizza-placed");
    auto* oven = _mechanic.Get();
    if (!oven) return;
    // The pizza has a fast speed of its own, apart from the one the other lessons use, and only
    // the first oven place gets it.
    SetSpeed(FirstDozeredPlace(oven->DozeredPlaces.Get()), InstantPizzaSpeed);
    WaitForPizza();
}

void PizzaTutorialHandler::WaitForPizza() {
    auto* oven = _mechanic.Get();
    auto* ovens = oven ? oven->DozeredPlaces.Get() : nullptr;
    if (!TryStartStep(2, {TransformOf(FirstDozeredPlace(ovens))}) || !ovens) return;
    Listen<BaseDozeredPlace*>("pizza-ready-first", ovens, ovens->OnDozeredFinished,
                              [this](BaseDozeredPlace* const& place) { OnPizzaReadyFirstTime(place); });
}

void PizzaTutorialHandler::OnPizzaReadyFirstTime(BaseDozeredPlace* place) {
    Unlisten("pizza-ready-first");
    auto* oven = _mechanic.Get();
    auto* ovens = oven ? oven->DozeredPlaces.Get() : nullptr;
    if (!ovens) return;
    // Slows the oven with the held speed and pauses the finished pizza, so it is still there when
    // the player comes to deliver it. No new step starts: step 2's hint stays up until the
    // delivery.
    SetSpeed(FirstDozeredPlace(ovens), HeldDozeredSpeed);
    PauseDozeredTimers({place});
    // Kept until the end: every emptying of an oven place lets the level run on.
    Listen<FoodPlace*>("pizza-delivered", ovens, ovens->OnPlaceEmptied, [this](FoodPlace* const&) { OnPizzaDelivered(); });
}

void PizzaTutorialHandler::OnPizzaDelivered() {
    // From here the player works without a hint until a second pizza is ready and wanted; step 3
    // brings the view back.
    HideTutorialView();
    if (auto* oven = _mechanic.Get())
        if (auto* ovens = oven->DozeredPlaces.Get())
            Listen<BaseDozeredPlace*>("pizza-ready-again", ovens, ovens->OnDozeredFinished,
                                      [this](BaseDozeredPlace* const& place) { OnPizzaReadyAgain(place); });
    // This method runs at each emptying of an oven place, so the flag is needed to keep the order
    // event from being subscribed to again.
    if (!_listensToOrders) {
        EventManager::Subscribe<Events::LevelOrdersAmountChanged>(
            this, QF::Events::Action<Events::LevelOrdersAmountChanged>::Bind(this, &PizzaTutorialHandler::OnLevelOrdersAmountChanged));
        _listensToOrders = true;
    }
    ContinueLevel();
    // Tells listeners that play goes on between two steps. OnPizzaReadyAgain fires the same event
    // with false, so the two calls bracket the free stretch.
    EventManager::Fire(Events::ResumeGameplayBetweenTutorialSteps{true});
}

void PizzaTutorialHandler::OnPizzaReadyAgain(BaseDozeredPlace* place) {
    // Only the first pizza after each delivery is held; the next delivery listens again.
    Unlisten("pizza-ready-again");
    auto* oven = _mechanic.Get();
    if (!oven) return;
    SetSpeed(FirstDozeredPlace(oven->DozeredPlaces.Get()), HeldDozeredSpeed);
    PauseDozeredTimers({place});
    // The order may already be waiting, in which case step 3 starts at once. If not, the pizza
    // stays held and the next change in the orders tries again.
    TryTriggerPizzaDelivery();
    EventManager::Fire(Events::ResumeGameplayBetweenTutorialSteps{false});
}

void PizzaTutorialHandler::OnLevelOrdersAmountChanged(const Events::LevelOrdersAmountChanged&) { TryTriggerPizzaDelivery(); }

void PizzaTutorialHandler::TryTriggerPizzaDelivery() {
    // Called both when a pizza is held and when the orders change, so it works whichever comes
    // last. With a pizza ready and no matching order, wanted is 0 and nothing happens; when a
    // visitor then asks for it, wanted becomes 1 and the step can start.
    auto* oven = _mechanic.Get();
    auto* ovens = oven ? oven->DozeredPlaces.Get() : nullptr;
    BaseDozeredPlace* first = FirstDozeredPlace(ovens);
    FoodPlace* place = first ? first->Place() : nullptr;
    if (!place) return;
    const auto visitors = Core::State::GameState::TryGetManager<Manager::VisitorsManager>(false);
    const int wanted = visitors ? visitors->GetReadyFoodOrdersCount(place->FoodModels()) : 0;
    // An order alone is not enough: the first oven place must also report IsOverdozered, so a
    // change in the orders while the pizza is still cooking starts nothing.
    if (wanted <= 0 || !first->IsOverdozered()) return;
    // While step 3 is already showing, another order change fails here and the delivery listener
    // is not added twice.
    if (!TryStartStep(3, {TransformOf(first)})) return;
    Listen<FoodPlace*>("pizza-delivered-again", ovens, ovens->OnPlaceEmptied, [this](FoodPlace* const&) { OnPizzaDeliveredAgain(); });
}

void PizzaTutorialHandler::OnPizzaDeliveredAgain() {
    Unlisten("pizza-delivered-again");
    // Only a delivery made after step 3 has started ends the lesson; earlier ones are handled by
    // OnPizzaDelivered.
    TryCompleteTutorial(false);
}

void PizzaTutorialHandler::Unsubscribes() {
    if (auto* oven = _mechanic.Get()) SetSpeed(FirstDozeredPlace(oven->DozeredPlaces.Get()), NormalDozeredSpeed);
    // All keys are dropped here, also the two that live on past their own step, cheese-tap and
    // pizza-delivered. A new Listen in this lesson needs its key in this list.
    for (const char* key : {"cheese-tap", "pizza-placed", "pizza-ready-first", "pizza-ready-again", "pizza-delivered",
                            "pizza-delivered-again"})
        Unlisten(key);
    if (_listensToOrders) {
        EventManager::Unsubscribe<Events::LevelOrdersAmountChanged>(
            QF::Events::Action<Events::LevelOrdersAmountChanged>::Bind(this, &PizzaTutorialHandler::OnLevelOrdersAmountChanged));
        _listensToOrders = false;
    }
}

void PizzaTutorialHandler::DeInitTutorial() {
    // Comes before the handles are cleared, because the oven's normal speed is restored through
    // _mechanic.
    Unsubscribes();
    _mechanic = {};
    _addonProvider = {};
}

}  // namespace Dozered::Tutorial::Handler::Implementation
