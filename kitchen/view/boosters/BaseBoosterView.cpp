/*
 * Plays a booster's effect on a dozered place and decides when it shows. Init plays the activation
 * animation at once if the booster is already active, or else waits for its activation event;
 * PostInit then listens to the place's state bus, and each state reaches the subclass through
 * OnFoodChangedState. ShowBoost starts an animation and OnCompleted ends it, with
 * IsAnimationActive as the shared flag that keeps a running one from being restarted.
 * NoOvercookBoostView also follows the InstantDozeredBoostView of its place, so that its own
 * effect comes after that one.
 */
#include "kitchen/view/boosters/BaseBoosterView.h"

#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Dozered::Kitchen::View {

using QF::Events::EventManager;
using PlaceFry::DozeredState;

bool BaseBoosterView::IsBoostActive() const {
    const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    return boosters && boosters->IsBoosterActive({Type()});
}

// The parent search runs once and its result is kept, also when it finds nothing. Without an
// object the flag stays unset, so a later call can still search.
DozeredTimerHolder* BaseBoosterView::Holder() {
    if (!_holderLooked && Object()) {
        _holderLooked = true;
        if (auto* holder = Object()->GetComponentInParent<DozeredTimerHolder>())
            _holder = holder->HandleAs<DozeredTimerHolder>();
    }
    return _holder.Get();
}

void BaseBoosterView::Awake() { DisplayBoost(false); }

void BaseBoosterView::Init(KitchenStarterBase&) {
    DisplayBoost(false);
    if (IsBoostActive()) {
        ShowBoost(true);
    } else {
        _onActivated = QF::Events::Action<Events::BoosterActivated>::Bind(this, &BaseBoosterView::OnBoosterActivated);
        EventManager::Subscribe<Events::BoosterActivated>(this, _onActivated);
    }
    _onPause = QF::Events::Action<Events::OnPauseChanged>::Bind(this, &BaseBoosterView::OnPauseChanged);
    EventManager::Subscribe<Events::OnPauseChanged>(this, _onPause);
}

void BaseBoosterView::PostInit(KitchenStarterBase&) {
    DozeredTimerHolder* holder = Holder();
    BaseDozeredPlace* place = holder ? holder->Dozered.Get() : nullptr;
    // With no holder or no place there is no subscription, and the bus pointer stays null for
    // OnDestroy to skip.
    if (!place) return;
    _stateBus = &place->OnStateChanged;
    _statePlace = holder->Dozered;
    _onState = QF::Events::Action<FoodPlaceState>([this](const FoodPlaceState& s) { OnFoodChangedState(s); });
    _stateBus->Subscribe(this, _onState);
}

void BaseBoosterView::OnBoosterActivated(const Events::BoosterActivated& e) {
    if (e.BoosterType != Type()) return;
    ShowBoost(true);
    // The activation effect plays once, so the handler leaves after the first event of its own
    // type; events for other types return above and keep it subscribed.
    EventManager::Unsubscribe(_onActivated);
}

void BaseBoosterView::ShowBoost(bool isActivation) {
    if (!IsBoostActive()) return;
    bool loop = false;
    if (isActivation) {
        if (IsAnimationActive) return;
    } else {
        // An action asked for while an animation runs is dropped, unless it loops: then it is
        // noted and OnCompleted starts it. With LoopActionAnimation true, food that becomes ready
        // during the activation animation gets its loop once that animation ends.
        if (IsAnimationActive) {
            if (LoopActionAnimation) _loopScheduled = true;
            return;
        }
        loop = LoopActionAnimation;
    }
    if (!AnimationWrapper) return;
    AnimationWrapper->SetupAnimation(isActivation ? ActivationAnimationName : ActionAnimationName, loop, 0);
    AnimationWrapper->RewindToStartFrame(0);
    AnimationWrapper->SetupPause(false);
    DisplayBoost(true);
    // The previous handler goes first, or two could answer one completion. A loop gets none, so it
    // runs until DisplayBoost(false) is called.
    AnimationWrapper->OnCompleteAnimation.Unsubscribe(_onCompleted);
    if (!loop) {
        _onCompleted = QF::Events::Action<>([this] { OnCompleted(); });
        AnimationWrapper->OnCompleteAnimation.Subscribe(this, _onCompleted);
    }
}

void BaseBoosterView::OnCompleted() {
    if (AnimationWrapper) AnimationWrapper->OnCompleteAnimation.Unsubscribe(_onCompleted);
    // The flag must be cleared before ShowBoost, which would otherwise see a running animation and
    // only schedule the loop again.
    DisplayBoost(false);
    if (_loopScheduled) {
        _loopScheduled = false;
        ShowBoost(false);
    }
}

void BaseBoosterView::DisplayBoost(bool active) {
    if (AnimationWrapper && AnimationWrapper->Object()) AnimationWrapper->Object()->SetActive(active);
    IsAnimationActive = active;
}

void BaseBoosterView::OnPauseChanged(const Events::OnPauseChanged& e) {
    // Resuming must not start an idle effect: with IsPaused false and IsAnimationActive false the
    // wrapper still stays paused.
    if (AnimationWrapper) AnimationWrapper->SetupPause(e.IsPaused || !IsAnimationActive);
}

void BaseBoosterView::OnDestroy() {
    if (AnimationWrapper) AnimationWrapper->OnCompleteAnimation.Unsubscribe(_onCompleted);
    EventManager::Unsubscribe(_onActivated);
    EventManager::Unsubscribe(_onPause);
    // The bus is a member of the place, so the raw pointer is used only while the place's handle
    // still holds.
    if (_stateBus && _statePlace) _stateBus->Unsubscribe(_onState);
}

// Leaves the object active, unlike the base, and rewinds on both calls: true plays from the first
// frame, false freezes there.
void InstantDozeredBoostView::DisplayBoost(bool active) {
    if (AnimationWrapper) {
        AnimationWrapper->RewindToStartFrame(0);
        AnimationWrapper->SetupPause(!active);
    }
    IsAnimationActive = active;
}

void InstantDozeredBoostView::OnFoodChangedState(const FoodPlaceState& state) {
    if (state.State == DozeredState::Ready) ShowBoost(false);
}

void NoOvercookBoostView::Init(KitchenStarterBase& starter) {
    BaseBoosterView::Init(starter);
    _onLevelFinished = QF::Events::Action<Events::LevelFinished>([this](const Events::LevelFinished&) {
        engine::tween::DOScale(GetTransform(), 0.0f, 0.65f);
    });
    _onInstantDozered = QF::Events::Action<Events::BoosterInstantDozered>([this](const Events::BoosterInstantDozered&) {
        DisplayBoost(false);
        FollowInstantView();
    });
    EventManager::Subscribe<Events::LevelFinished>(this, _onLevelFinished);
    EventManager::Subscribe<Events::BoosterInstantDozered>(this, _onInstantDozered);
}

void NoOvercookBoostView::PostInit(KitchenStarterBase& starter) {
    BaseBoosterView::PostInit(starter);
    FollowInstantView();
}

// Searches below the holder, or below the parent when there is no holder. The handle is stored
// even if nothing gets subscribed, and becomes empty when no view is found.
void NoOvercookBoostView::FollowInstantView() {
    engine::GameObject* root = Holder() ? Holder()->Object() : (Object() ? Object()->Parent() : nullptr);
    auto* instant = root ? root->GetComponentInChildren<InstantDozeredBoostView>(true) : nullptr;
    _instantView = instant ? instant->HandleAs<InstantDozeredBoostView>() : engine::Handle<InstantDozeredBoostView>();
    const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    if (!instant || !instant->AnimationWrapper || !boosters || !boosters->IsInstantDozeredEnabled()) return;
    // Built once, because this method can run again and OnDestroy has to unsubscribe the same
    // action.
    if (!_onInstantCompleted) _onInstantCompleted = QF::Events::Action<>([this] { OnInstantCompleted(); });
    instant->AnimationWrapper->OnCompleteAnimation.Subscribe(this, _onInstantCompleted);
}

void NoOvercookBoostView::OnInstantCompleted() {
    // The food may have left the ready state while the other animation ran, so it is checked again
    // here.
    if (IsBoostActive() && _isFoodReady) ShowBoost(false);
}

void NoOvercookBoostView::OnFoodChangedState(const FoodPlaceState& state) {
    _isFoodReady = state.State == DozeredState::Ready;
    const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    // Ready food with the instant booster enabled hides this effect for now, and
    // OnInstantCompleted shows it afterwards. Without that booster it plays straight away; any
    // other food state hides it.
    if (!_isFoodReady || (boosters && boosters->IsInstantDozeredEnabled()))
        DisplayBoost(false);
    else
        ShowBoost(false);
}

void NoOvercookBoostView::OnDestroy() {
    BaseBoosterView::OnDestroy();
    EventManager::Unsubscribe(_onLevelFinished);
    EventManager::Unsubscribe(_onInstantDozered);
    if (_instantView && _instantView->AnimationWrapper)
        _instantView->AnimationWrapper->OnCompleteAnimation.Unsubscribe(_onInstantCompleted);
}

}  // namespace Dozered::Kitchen::View
