/*
 * Runs five guided lessons: three inside a kitchen level, each built around one booster, and two
 * outside it. A lesson looks up the scene objects it needs, keeps them in handles, starts step 0
 * and then moves on through events, button listeners or screen taps. Subscriptions hold actions
 * bound to the handler, so flags record them; that keeps them single and lets tear-down run again
 * from the destructor without harm. Tear-down also puts back what a lesson changed in the scene,
 * such as a pan's time multiplier or a shop entry's scale.
 */
#include "tutorial/scripted/CommonTutorialHandlers.h"
#include "meta/scene/MetaScreenShown.h"

#include <chrono>
#include <typeinfo>

#include "ads/manager/AdPlacementHandlers.h"
#include "ads/manager/AdvertisementManager.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/TimeController.h"
#include "core/events/BoosterEvents.h"
#include "core/events/MetaEvents.h"
#include "core/events/SceneEvents.h"
#include "ui/windows/WindowEvents.h"
#include "core/state/GameState.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/boosters/SimpleBoosterButton.h"
#include "economy/manager/BoosterManager.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/EventManager.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/manager/MetaScreenManager.h"
#include "meta/scene/BaseMetaScreen.h"
#include "meta/scene/MetaBottomBar.h"
#include "meta/ui/upgrades/UpgradeViews.h"
#include "meta/ui/upgrades/UpgradesPanel.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/BoosterTutorialHandlers.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "upgrades/manager/UpgradeManager.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Tutorial::Handler::Implementation::Common {

using ::Dozered::Common::Enum::BoosterType;
using Core::State::GameState;
using QF::Events::Action;
using QF::Events::EventManager;
using QF::Utils::AsyncUpdater::IntervalAsyncUpdater;
using Utils::ComponentWrappers::ButtonWrapper;

namespace {

// Interval between two rewrites of the visitors' timer, about 0.0167. The lessons hold patience
// still by writing the same value over and over, so a longer interval would let the countdown show
// between writes.
constexpr float PatienceTick = 1.0f / 60.0f;

// The result may be null, so both callers below test it before use.
std::shared_ptr<Manager::BoosterManager> BoosterManagerNow() { return GameState::TryGetManager<Manager::BoosterManager>(false); }

// A missing booster manager counts as locked, which makes the lessons that ask leave their init
// method before any visitor is created.
bool IsUnlocked(BoosterType type) {
    const auto boosters = BoosterManagerNow();
    return boosters && boosters->IsBoosterUnlocked(type);
}

void MakeEndlessForLevel(BoosterType type) {
    if (const auto boosters = BoosterManagerNow()) boosters->SetBoosterAsEndlessForCurrentLevel(type);
}

// Without a tutorials manager nothing is granted; the lesson's completion does not depend on it.
void GrantBoosters(BoosterType type) {
    if (const auto manager = BaseTutorialHandler::GetTutorialsManager()) manager->AddBoostersOnFinish(type);
}

// Returns a copy, which is empty when there is no level manager or no level info. A caller that
// points into it must keep the returned vector alive for as long, as InitTutorial does with its
// local.
std::vector<Core::Config::LevelOrderInfo> LevelOrders() {
    const auto level = GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    const auto info = level ? level->CurrentLevelInfo() : nullptr;
    return info ? info->Orders : std::vector<Core::Config::LevelOrderInfo>{};
}

::Dozered::Common::UI::WindowManager* Windows() {
    // Null when there is no context or no window manager. The callers take null to mean that no
    // window is open and go on.
    auto* context = Context::HearthmereContext::TryInstance();
    return context ? context->Get<::Dozered::Common::UI::WindowManager>().get() : nullptr;
}

}  // namespace

// ---- complete all orders

CompleteAllOrdersTutorialHandler::CompleteAllOrdersTutorialHandler() = default;
// Defined here because the header only forward declares IntervalAsyncUpdater, and destroying the
// unique_ptr needs the full type. The explicit Unsubscribe keeps the event manager from holding an
// action bound to a destroyed handler.
CompleteAllOrdersTutorialHandler::~CompleteAllOrdersTutorialHandler() { Unsubscribe(); }

void CompleteAllOrdersTutorialHandler::InitTutorial() {
    _currentStep = 0;
    // An early return from here on leaves the lesson idle: no visitors, no updater and no
    // subscription, so tear-down has at most a button handle to clear.
    if (!IsUnlocked(Booster)) return;
    auto* button = FindKitchenBoosterButton(Booster);
    if (!button) return;
    _boosterButton = HandleOf(button);
    const auto orders = LevelOrders();
    const Core::Config::LevelOrderInfo* chosen = nullptr;
    // The first order with exactly two dishes is preferred, and the level's first order is the
    // fallback. With orders of 1, 3, 2 and 2 aliases the third is taken; with orders of 1 and 3
    // aliases the first is. A level without orders starts no lesson.
    for (const auto& order : orders)
        if (order.Aliases.size() == 2) {
            chosen = &order;
            break;
        }
    if (!chosen && !orders.empty()) chosen = &orders.front();
    if (!chosen) return;
    // Copies the chosen alias list once per visitor: an order of A and B becomes {A, B}, {A, B},
    // {A, B}.
    const std::vector<std::vector<std::string>> visitors(VisitorsCount, chosen->Aliases);
    // The visitors arrive later, so the rest of the set-up waits in the callback. The button is
    // read from its handle again there, as it may have gone in the meantime.
    CreateCustomers(visitors).Then(WhileStaged([this] { OnVisitorsSpawned(); }));
}

void CompleteAllOrdersTutorialHandler::OnVisitorsSpawned() {
    const auto* spawned = SpawnedVisitors();
    auto* button = _boosterButton.Get();
    if (!spawned || spawned->empty() || !button) return;
    // The endless booster, the patience hold and the level pause come only after step 0 has begun.
    // A refused step leaves the level running as before.
    if (!TryStartStep(0, {TransformOf(spawned->front().OrderController), TransformOf(button)})) return;
    MakeEndlessForLevel(Booster);
    // Built once and then reused: DeInitTutorial only stops the updater, so a restarted lesson
    // starts the same object again. The action captures this, which works because the handler owns
    // the updater.
    if (!_updater)
        _updater = std::make_unique<IntervalAsyncUpdater>(
            Action<>([this] { SetVisitorsTimer(StartVisitorWaitTimeNormalized); }), PatienceTick, 0.0f);
    _updater->Start();
    PauseUpdateLevelHandler();
    // A second subscription would count each booster use twice and skip a visitor.
    if (!_subscribed) {
        EventManager::Subscribe<Events::BoosterActivated>(
            this, Action<Events::BoosterActivated>::Bind(this, &CompleteAllOrdersTutorialHandler::OnBoosterActivated));
        _subscribed = true;
    }
}

void CompleteAllOrdersTutorialHandler::OnBoosterActivated(const Events::BoosterActivated&) {
    // The counter is both the step index and the index of the visitor to serve next. With three
    // visitors, the first use gives 1 and points at the second visitor, the second use gives 2 and
    // points at the third, and the third use gives 3 and ends the lesson.
    ++_currentStep;
    const auto* spawned = SpawnedVisitors();
    auto* button = _boosterButton.Get();
    // The size check covers fewer visitors than asked for: with two spawned, the second use gives
    // 2, which is not below 2, so the lesson ends there. A step that fails to start ends it too,
    // instead of leaving the player without a hint.
    if (_currentStep <= 2 && spawned && _currentStep < static_cast<int>(spawned->size()) &&
        TryStartStep(_currentStep, {TransformOf((*spawned)[_currentStep].OrderController), TransformOf(button)}))
        return;
    EndTutorial();
}

void CompleteAllOrdersTutorialHandler::EndTutorial() {
    TryCompleteTutorial(false);
    GrantBoosters(Booster);
}

void CompleteAllOrdersTutorialHandler::Unsubscribe() {
    if (!_subscribed) return;
    // Bind makes a new action here, and it matches the stored one by naming the same object and
    // method. Both places must change together, or the old subscription would stay.
    EventManager::Unsubscribe<Events::BoosterActivated>(
        Action<Events::BoosterActivated>::Bind(this, &CompleteAllOrdersTutorialHandler::OnBoosterActivated));
    _subscribed = false;
}

void CompleteAllOrdersTutorialHandler::DeInitTutorial() {
    // Stopping the updater ends the patience rewrites. The counter returns to 0 because the lesson
    // can be started again after a lost level, and the next run indexes the visitors from the
    // front.
    if (_updater) _updater->Stop();
    _currentStep = 0;
    Unsubscribe();
    _boosterButton = {};
}

// ---- positive freeze

PositiveFreezeTutorialHandler::PositiveFreezeTutorialHandler() = default;
PositiveFreezeTutorialHandler::~PositiveFreezeTutorialHandler() { Unsubscribe(); }

void PositiveFreezeTutorialHandler::InitTutorial() {
    if (!IsUnlocked(Booster)) return;
    auto* button = FindKitchenBoosterButton(Booster);
    if (!button) return;
    _boosterButton = HandleOf(button);
    const auto orders = LevelOrders();
    std::string alias;
    // Only the first dish of the first order is used: a level order of A and B gives one visitor
    // who asks for A.
    if (!orders.empty() && !orders.front().Aliases.empty()) alias = orders.front().Aliases.front();
    // The booster is made endless and the listener is set before the visitor is requested, so an
    // activation while the visitor is still on the way already reaches OnBoosterActivated.
    MakeEndlessForLevel(Booster);
    if (!_subscribed) {
        EventManager::Subscribe<Events::BoosterActivated>(
            this, Action<Events::BoosterActivated>::Bind(this, &PositiveFreezeTutorialHandler::OnBoosterActivated));
        _subscribed = true;
    }
    CreateCustomers(std::vector<std::string>{alias}).Then(WhileStaged([this] { OnVisitorSpawned(); }));
}

void PositiveFreezeTutorialHandler::OnVisitorSpawned() {
    const auto* spawned = SpawnedVisitors();
    if (!spawned || spawned->empty()) return;
    // A refused step returns before the updater starts, so patience is not held and the level is
    // not paused.
    if (!TryStartStep(0, {TransformOf(spawned->front().OrderController), TransformOf(_boosterButton.Get())})) return;
    // Holds the timer at 0.05, where the complete-all-orders lesson holds 1.0. The visitor looks
    // close to leaving for as long as the rewrites go on, which is what gives the freeze its
    // point.
    if (!_updater)
        _updater = std::make_unique<IntervalAsyncUpdater>(Action<>([this] { SetVisitorsTimer(StartVisitorPercent); }),
                                                          PatienceTick, 0.0f);
    _updater->Start();
    PauseUpdateLevelHandler();
}

void PositiveFreezeTutorialHandler::OnBoosterActivated(const Events::BoosterActivated&) {
    // One activation ends the lesson, so unlike the three-visitor lesson there is no counter to
    // keep.
    TryCompleteTutorial(false);
    GrantBoosters(Booster);
}

void PositiveFreezeTutorialHandler::Unsubscribe() {
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::BoosterActivated>(
        Action<Events::BoosterActivated>::Bind(this, &PositiveFreezeTutorialHandler::OnBoosterActivated));
    _subscribed = false;
}

void PositiveFreezeTutorialHandler::DeInitTutorial() {
    // The updater has to stop here, or it would go on pressing the visitors' timer down to 0.05
    // after the lesson.
    if (_updater) _updater->Stop();
    Unsubscribe();
    _boosterButton = {};
}

// ---- trash can

TrashCanTutorialHandler::~TrashCanTutorialHandler() { Unsubscribe(); }

void TrashCanTutorialHandler::InitTutorial() {
    // Leaves the kitchen alone while another tutorial is running, since this lesson changes a pan
    // and clears the visitors.
    if (IsActiveAnyTutorial()) return;
    auto* machine = FindUnlockedMechanic<Kitchen::Mechanics::DefaultFryingMechanic>("");
    auto* trash = FindKitchenBoosterButton(Booster);
    if (!machine || !trash) return;
    auto* group = machine->DozeredPlaces.Get();
    // The first pan of the group is the stage. A missing group and a group without pans both give
    // null and end the method before anything in the kitchen has changed.
    Kitchen::BaseDozeredPlace* place = group && !group->FryPlaces.empty() ? group->FryPlaces.front() : nullptr;
    if (!place) return;
    _dozeredMechanic = HandleOf(machine);
    _trashButton = HandleOf(trash);
    // Stored before the pan is altered: DeInitTutorial takes a filled handle as the sign that
    // there is a multiplier to put back.
    _dozeredPlace = HandleOf(place);
    // The pan gets the machine's food: put on an empty pan, combined with what lies there.
    if (auto* food = place->Place()) {
        if (food->IsEmpty()) food->ReceiveFood(machine->BaseDozeredFoodName, false);
        else food->TryCombine(machine->BaseDozeredFoodName);
    }
    place->SetDozeredTimeMultiplier(999.0f);
    // Waits for the pan's next state change, whichever state that is; the callback removes the
    // listener, so it acts once.
    Listen<Kitchen::FoodPlaceState>("trash-food-cooked", place, place->OnStateChanged,
                                    [this](const Kitchen::FoodPlaceState&) { OnFoodCooked(); });
    if (!_subscribed) {
        EventManager::Subscribe<Events::BoosterActivated>(
            this, Action<Events::BoosterActivated>::Bind(this, &TrashCanTutorialHandler::OnKitchenTrashFood));
        _subscribed = true;
    }
    // The booster listener is already in place when the step opens. The visitors are cleared and
    // the level is paused only if the step really began.
    if (!TryStartStep(0)) return;
    FinishVisitors();
    PauseUpdateLevelHandler();
    MakeEndlessForLevel(Booster);
}

void TrashCanTutorialHandler::OnFoodCooked() {
    // Writes the multiplier again after the state change, so it holds for what the pan does next,
    // whether or not the change touched it.
    if (auto* place = _dozeredPlace.Get()) place->SetDozeredTimeMultiplier(999.0f);
    Unlisten("trash-food-cooked");
}

void TrashCanTutorialHandler::OnTutorialScreenTap() {
    // Points at the pan and at the trash button together. The method runs on a tap and has no
    // guard of its own, so it is left to TryStartStep to refuse step 1 when it can't begin.
    TryStartStep(1, {TransformOf(_dozeredPlace.Get()), TransformOf(_trashButton.Get())});
}

void TrashCanTutorialHandler::OnKitchenTrashFood(const Events::BoosterActivated&) {
    // The use of the booster ends the lesson, not a change on the pan. No step is checked, so it
    // also ends when the player uses the booster before tapping past step 0.
    GrantBoosters(Booster);
    TryCompleteTutorial(false);
}

void TrashCanTutorialHandler::Unsubscribe() {
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::BoosterActivated>(
        Action<Events::BoosterActivated>::Bind(this, &TrashCanTutorialHandler::OnKitchenTrashFood));
    _subscribed = false;
}

void TrashCanTutorialHandler::DeInitTutorial() {
    // The pan may be gone when the level closes, and then there is nothing to put back. Otherwise
    // its multiplier returns to 1, or later food on it would keep the lesson's timing.
    if (auto* place = _dozeredPlace.Get()) {
        Unlisten("trash-food-cooked");
        place->SetDozeredTimeMultiplier(1.0f);
    }
    Unsubscribe();
    _dozeredMechanic = {};
    _dozeredPlace = {};
    _trashButton = {};
}

// ---- the upgrade shop

namespace {

Meta::MetaBottomBarButton* BottomBarButton(Meta::MetaScreenType type) {
    // Gives the first button of that type, or null when the scene has none. Init refuses to start
    // on null, while the later steps pass a null target on.
    for (auto* button : BaseTutorialHandler::FindObjects<Meta::MetaBottomBarButton>())
        if (button->ButtonType == type) return button;
    return nullptr;
}

// The scene's button that leads to the next level: the main page's play button.
engine::Component* NextLevelButton() { return BaseTutorialHandler::FindObject<Kitchen::View::Bars::NextLevelButton>(); }

}  // namespace

UpgradeShopTutorialHandler::~UpgradeShopTutorialHandler() { Unsubscribe(); }

void UpgradeShopTutorialHandler::Init() {
    auto* upgrades = BottomBarButton(Meta::MetaScreenType::Upgrades);
    auto* main = BottomBarButton(Meta::MetaScreenType::Main);
    const auto upgradeManager = GameState::TryGetManager<Manager::UpgradeManager>(false);
    // All the targets of the later steps must exist up front, which also keeps the lesson to a
    // scene that has both the bottom bar and the play button.
    if (!upgrades || !main || !NextLevelButton() || !upgradeManager) return;
    if (auto* windows = Windows(); windows && windows->HasWindows()) return;
    // With nothing to buy, step 2 would have no button to point at, so the lesson waits for
    // another Init.
    if (upgradeManager->GetAvailableToBuyUpgradeLevelsCount(false) == 0) return;
    if (!_subscribed) {
        EventManager::Subscribe<Events::WindowAppear>(
            this, Action<Events::WindowAppear>::Bind(this, &UpgradeShopTutorialHandler::OnWindowAppear));
        EventManager::Subscribe<Events::MetaScreenShown>(
            this, Action<Events::MetaScreenShown>::Bind(this, &UpgradeShopTutorialHandler::OnMetaScreenShown));
        _subscribed = true;
    }
    // The screen manager has a flag of its own because it may be missing here while the two global
    // events are subscribed. Unsubscribe then undoes just the part that was done.
    if (const auto screens = GameState::TryGetManager<Manager::MetaScreenManager>(false); screens && !_subscribedToScreens) {
        screens->OnMetaScreenSelected.Subscribe(
            this, Action<Meta::MetaScreenSelected>::Bind(this, &UpgradeShopTutorialHandler::OnMetaScreenSelected));
        _subscribedToScreens = true;
    }
    TryStartStep(0, {&upgrades->GetTransform()});
}

void UpgradeShopTutorialHandler::OnMetaScreenSelected(const Meta::MetaScreenSelected&) {
    // Selecting a screen and showing it are two separate moments. Selection moves step 0 to 1 and
    // step 3 to 4, and the steps reached, 1 and 4, wait for the screen to be shown before they
    // point at anything on it.
    if (CurrentStepIndex() == 0 || CurrentStepIndex() == 3) StartNextStep();
}

void UpgradeShopTutorialHandler::OnMetaScreenShown(const Events::MetaScreenShown& e) {
    // The way back: the main page is now shown, so step 5 can point at its play button. No later
    // step follows; a window that appears ends the lesson.
    if (CurrentStepIndex() == 4) {
        auto* next = NextLevelButton();
        StartNextStep({next ? &next->GetTransform() : nullptr});
        return;
    }
    if (CurrentStepIndex() != 1) return;
    auto* screen = dynamic_cast<Meta::UpgradesMetaScreen*>(e.MetaScreen);
    // The cast accepts derived screens as well, and the typeid test then rules them out, so only a
    // screen of exactly this class goes on. Any other screen leaves the lesson waiting in step 1.
    if (!screen || typeid(*screen) != typeid(Meta::UpgradesMetaScreen)) return;
    auto* panel = dynamic_cast<Meta::UI::UpgradesPanel*>(screen->UpgradesPanel.Get());
    ButtonWrapper* buy = nullptr;
    if (panel)
        for (const auto& handle : panel->UpgradeViews) {
            auto* view = handle.Get();
            auto* active = view && view->IsAvailable() ? view->Active.Get() : nullptr;
            // Takes the first available upgrade whose active view is really visible and has a buy
            // button. A view inside a hidden parent fails ActiveInHierarchy and is passed over, as
            // the hint would point at nothing.
            if (active && active->Object() && active->Object()->ActiveInHierarchy() && active->BuyUpgradeButton.Get()) {
                buy = active->BuyUpgradeButton.Get();
                break;
            }
        }
    // The upgrades may have changed since Init counted them, so an empty search ends the lesson
    // here instead of leaving it stuck in step 1.
    if (!buy) {
        TryCompleteTutorial(true);
        return;
    }
    // The handle is kept so that Unsubscribe can find the button again and take the listener off
    // it.
    _buyButton = buy->HandleAs<ButtonWrapper>();
    buy->AddListener(ButtonWrapper::Action::Bind(this, &UpgradeShopTutorialHandler::OnBuyButtonClicked));
    StartNextStep({&buy->GetTransform()});
}

void UpgradeShopTutorialHandler::OnBuyButtonClicked() {
    // The listener stays on the button until tear-down, so buying a second upgrade in step 3 or
    // later arrives here too and must not move the lesson on.
    if (CurrentStepIndex() != 2) return;
    auto* main = BottomBarButton(Meta::MetaScreenType::Main);
    StartNextStep({main ? &main->GetTransform() : nullptr});
}

void UpgradeShopTutorialHandler::OnWindowAppear(const Events::WindowAppear&) {
    // Serves both as the abort in the middle of the lesson and as its usual end after step 5. The
    // check ignores windows that appear while the subscription exists but the lesson is not
    // running.
    if (IsTutorialActive()) TryCompleteTutorial(true);
}

void UpgradeShopTutorialHandler::Unsubscribe() {
    if (_subscribed) {
        EventManager::Unsubscribe<Events::WindowAppear>(
            Action<Events::WindowAppear>::Bind(this, &UpgradeShopTutorialHandler::OnWindowAppear));
        EventManager::Unsubscribe<Events::MetaScreenShown>(
            Action<Events::MetaScreenShown>::Bind(this, &UpgradeShopTutorialHandler::OnMetaScreenShown));
        _subscribed = false;
    }
    // The flag is cleared even when the screen manager is already gone, since there is then no
    // list left to remove the action from.
    if (_subscribedToScreens) {
        if (const auto screens = GameState::TryGetManager<Manager::MetaScreenManager>(false))
            screens->OnMetaScreenSelected.Unsubscribe(
                Action<Meta::MetaScreenSelected>::Bind(this, &UpgradeShopTutorialHandler::OnMetaScreenSelected));
        _subscribedToScreens = false;
    }
    // The buy button is the scene's and may outlive this handler: its listener goes with the tutorial.
    if (auto* buy = _buyButton.Get())
        buy->RemoveListener(ButtonWrapper::Action::Bind(this, &UpgradeShopTutorialHandler::OnBuyButtonClicked));
    _buyButton = {};
}

void UpgradeShopTutorialHandler::DeInit() { Unsubscribe(); }

// ---- the sponsor reward

SponsorRewardTutorialHandler::~SponsorRewardTutorialHandler() {
    // After DeInit these calls do nothing: the flags are off and the entry handle is empty. They
    // matter when the handler is destroyed without it.
    ListenScene(false);
    ListenShopShow(false);
    ListenShopHide(false);
    RestoreEntry();
}

void SponsorRewardTutorialHandler::ListenScene(bool on) {
    // Asking for the state it already has is a no-op, so callers can switch on or off without
    // checking first. The two switches below work the same way.
    if (on == _listensScene) return;
    const auto action = Action<Events::SceneLoadCompleted>::Bind(this, &SponsorRewardTutorialHandler::OnRoomLoaded);
    if (on)
        EventManager::Subscribe<Events::SceneLoadCompleted>(this, action);
    else
        EventManager::Unsubscribe<Events::SceneLoadCompleted>(action);
    _listensScene = on;
}

void SponsorRewardTutorialHandler::ListenShopShow(bool on) {
    if (on == _listensShopShow) return;
    const auto action = Action<Events::WindowShow>::Bind(this, &SponsorRewardTutorialHandler::OnShopWindowOpened);
    if (on)
        EventManager::Subscribe<Events::WindowShow>(this, action);
    else
        EventManager::Unsubscribe<Events::WindowShow>(action);
    _listensShopShow = on;
}

void SponsorRewardTutorialHandler::ListenShopHide(bool on) {
    if (on == _listensShopHide) return;
    const auto action = Action<Events::WindowHide>::Bind(this, &SponsorRewardTutorialHandler::OnShopWindowHidden);
    if (on)
        EventManager::Subscribe<Events::WindowHide>(this, action);
    else
        EventManager::Unsubscribe<Events::WindowHide>(action);
    _listensShopHide = on;
}

void SponsorRewardTutorialHandler::Init() { ListenScene(true); }

void SponsorRewardTutorialHandler::OnRoomLoaded(const Events::SceneLoadCompleted& e) {
    // Runs on each scene load until the lesson begins, so a condition that fails now is tested
    // again the next time the start scene loads.
    if (e.SceneType != Core::Common::SceneType::Start || IsTutorialActive()) return;
    if (auto* windows = Windows(); windows && windows->CurrentWindow()) return;
    const auto ads = GameState::TryGetManager<Manager::AdvertisementManager>(false);
    if (!ads || !ads->CanShowAd(Manager::AdPlacementType::SponsorChest)) return;
    // A player who has already watched this ad once knows the reward, so the lesson is closed
    // without showing a step.
    if (ads->GetAdTotalWatchCount(Manager::AdPlacementType::SponsorChest) >= 1) {
        TryCompleteTutorial(true);
        return;
    }
    auto* handler = ads->GetPlacementHandler<Manager::SponsorRewardPlacementHandler>();
    // DateTime::min() stands for no unlock time, and a missing handler is treated the same way. It
    // must be ruled out before the sum below, where it would look like an unlock very long ago.
    const auto unlocked = handler ? handler->UnlockedTime() : Manager::SponsorRewardPlacementHandler::DateTime::min();
    if (unlocked == Manager::SponsorRewardPlacementHandler::DateTime::min()) return;
    auto* state = GameState::Instance();
    auto* time = state ? state->Get<Core::Controller::TimeController>() : nullptr;
    // A reward unlocked on Monday at 10:00 lets the lesson start from Tuesday at 10:00, that
    // moment included. The time is compared only when the scene loads, so the day running out
    // while the player stays there starts nothing.
    if (time && time->InterpolatedTime() >= unlocked + std::chrono::hours(24)) StartTutorial();
}

void SponsorRewardTutorialHandler::StartTutorial() {
    Meta::Hud::CurrencyUI* counter = nullptr;
    for (auto* currency : FindObjects<Meta::Hud::CurrencyUI>())
        if (currency->Currency == ::Dozered::Common::Enum::CurrencyType::Soft) {
            counter = currency;
            break;
        }
    // The scene listener is given up only after step 0 has begun. If the counter is missing or the
    // step is refused, the next load of the start scene tries again.
    if (!counter || !TryStartStep(0, {&counter->GetTransform()})) return;
    ListenScene(false);
    ListenShopShow(true);
}

void SponsorRewardTutorialHandler::OnShopWindowOpened(const Events::WindowShow& e) {
    auto* controller = e.WindowController;
    // Other windows may show first; they are ignored and the listener stays until the shop itself
    // opens.
    if (!controller || !controller->Object() || controller->Object()->Name() != "ShopWindow") return;
    ListenShopShow(false);
    // Set before the hide listener goes on, which compares against it. The pointer is only
    // compared and never followed, so it does not matter if the window is destroyed first.
    _shop = controller;
    ListenShopHide(true);
    engine::ui::ScrollRect* scroll = controller->Object()->GetComponentInChildren<engine::ui::ScrollRect>(true);
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    engine::GameObject* contentObject = content ? content->Object() : nullptr;
    // Gives the reference below an empty list to bind to when the shop has no scroll content, so
    // the size checks cover that case as well.
    static const std::vector<std::shared_ptr<engine::GameObject>> none;
    const auto& entries = contentObject ? contentObject->Children() : none;
    // The second entry is hidden by scaling it to zero; the object stays active, and its handle is
    // kept to bring it back. A shop with a single entry hides nothing.
    if (entries.size() > 1) {
        _firstPackTransform = entries[1]->GetHandle();
        entries[1]->GetTransform().SetLocalScale({0, 0, 0});
    }
    // The sponsor chest leads the shop: its button is the one this tutorial asks for.
    ButtonWrapper* buy = !entries.empty() ? entries[0]->GetComponentInChildren<ButtonWrapper>() : nullptr;
    if (!buy) {
        // Nothing to point at in this shop: the coin counter's step was the lesson.
        TryCompleteTutorial(true);
        return;
    }
    _buyButton = buy->HandleAs<ButtonWrapper>();
    buy->AddListener(ButtonWrapper::Action::Bind(this, &SponsorRewardTutorialHandler::OnTutorialEnded));
    StartNextStep({&buy->GetTransform()});
}

void SponsorRewardTutorialHandler::OnShopWindowHidden(const Events::WindowHide& e) {
    // Only the shop seen opening counts, not another window that closes meanwhile. Once the button
    // has completed the lesson, the closing shop must not complete it again.
    if (e.WindowController == _shop && IsTutorialActive()) TryCompleteTutorial(true);
}

void SponsorRewardTutorialHandler::OnTutorialEnded() { TryCompleteTutorial(true); }

std::string SponsorRewardTutorialHandler::GetTextForBubble() const {
    std::string text = BaseTutorialHandler::GetTextForBubble();
    // Only the shop step's text carries the icon. The first {0} is replaced: in "Get {0} now" it
    // is found at 4, and the three characters from 4 to 6 give way to the sprite. Text without the
    // mark is returned unchanged.
    if (CurrentStepIndex() != 1) return text;
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, HardCurrencySprite);
    return text;
}

ButtonWrapper* SponsorRewardTutorialHandler::CompletingButton() const { return _buyButton.Get(); }

engine::Transform* SponsorRewardTutorialHandler::HiddenEntry() const {
    // Null before the shop has opened, after the entry was restored, and when the entry's object
    // no longer exists.
    auto* entry = _firstPackTransform.Get();
    return entry ? &entry->GetTransform() : nullptr;
}

void SponsorRewardTutorialHandler::RestoreEntry() {
    // The old scale is not stored; the entry goes to 1 on all axes. Clearing the handle afterwards
    // makes a second call harmless, as DeInit and the destructor both come here.
    if (auto* entry = _firstPackTransform.Get()) entry->GetTransform().SetLocalScale({1, 1, 1});
    _firstPackTransform = {};
}

void SponsorRewardTutorialHandler::DeInit() {
    ListenScene(false);
    ListenShopShow(false);
    ListenShopHide(false);
    // The listener must come off before the handle is cleared, because the handle is the only way
    // back to the button.
    if (auto* buy = _buyButton.Get())
        buy->RemoveListener(ButtonWrapper::Action::Bind(this, &SponsorRewardTutorialHandler::OnTutorialEnded));
    _buyButton = {};
    _shop = nullptr;
    RestoreEntry();
}

}  // namespace Dozered::Tutorial::Handler::Implementation::Common
