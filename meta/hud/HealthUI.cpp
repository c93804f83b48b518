/*
 * Shows the lives, the wait for the next one and the time of endless energy, all read from the
 * energy manager and controller. Init wires the tap, the timers and the events, and UpdateView
 * then works out in one pass what is visible. Change events record the latest deltas. For a reward
 * flight, SetupCounterAnimation subtracts those deltas to bring back the earlier values, and
 * StartAnimation clears them so that the current ones appear.
 */
#include "meta/hud/HealthUI.h"

#include "core/events/EconomyEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/EnergyManager.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "util/localization/behaviours/LocalizedTimeDeltaText.h"

namespace Dozered::Meta::Hud {

using Core::State::GameState;
using QF::Events::EventManager;
using QF::Localization::Behaviours::LocalizedTimeDeltaText;
using QF::Utils::TimeDelta;
using Utils::TweenHelper;

namespace {

Core::Controller::EnergyController* Energy() {
    return GameState::TryGet<Core::Controller::EnergyController>();
}

void SetHealthPartShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// ---- timers -----------------------------------------------------------------------

void EnergyTimerUI::Show(const TimeDelta& left) {
    if (auto* text = Text.Get()) LocalizedTimeDeltaText::Of(*text).SetTimeDelta(left);
}

// Shows the time at once instead of waiting for the first tick. A second call refreshes the text
// but does not subscribe again.
void EnergyTimerUI::Init() {
    if (auto* energy = Energy()) Show(energy->GetDeliveryTimeDelta());
    if (_subscribed) return;
    _subscribed = true;
    _onTick = QF::Events::Action<Events::EnergyTick>([this](const Events::EnergyTick& e) { Show(e.TimeDelta); });
    EventManager::Subscribe<Events::EnergyTick>(this, _onTick);
}

void EnergyTimerUI::OnDestroy() {
    // The subscribed callback captures this, so it has to be removed before the timer goes away.
    if (_subscribed) EventManager::Unsubscribe<Events::EnergyTick>(_onTick);
    _subscribed = false;
}

void EndlessEnergyTimer::Show(const TimeDelta& left) {
    // The held amount is taken off every value shown, ticks included. With 90 minutes left, 30 of
    // them from a reward still in flight, the text reads 60 and keeps ticking down from there.
    if (auto* text = Text.Get()) LocalizedTimeDeltaText::Of(*text).SetTimeDelta(left - _endlessEnergyDelta);
}

void EndlessEnergyTimer::Refresh() {
    if (auto* energy = Energy()) Show(energy->GetEndlessEnergyDelta());
}

void EndlessEnergyTimer::Init() {
    Refresh();
    if (_subscribed) return;
    _subscribed = true;
    _onTick = QF::Events::Action<Events::EndlessEnergyTick>([this](const Events::EndlessEnergyTick& e) { Show(e.TimeDelta); });
    EventManager::Subscribe<Events::EndlessEnergyTick>(this, _onTick);
}

void EndlessEnergyTimer::SetupCounterAnimation(TimeDelta delta) {
    _endlessEnergyDelta = delta;
    Refresh();
}

void EndlessEnergyTimer::StartAnimation() {
    // The delta is cleared before the refresh, so the text jumps to the full time now and not at
    // the next tick.
    _endlessEnergyDelta = TimeDelta::Zero;
    Refresh();
}

void EndlessEnergyTimer::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<Events::EndlessEnergyTick>(_onTick);
    _subscribed = false;
}

// ---- the lives counter ------------------------------------------------------------

void HealthUI::Init() {
    SetupUi();
    if (auto* button = Button.Get()) {
        button->RemoveAllListeners();
        button->AddListener([] {
            if (auto energy = GameState::TryGetManager<Manager::EnergyManager>(false)) energy->ShowEnergyWindow(false);
        });
    }
    if (auto* timer = EnergyTimer.Get()) timer->Init();
    if (auto* timer = EndlessTimer.Get()) timer->Init();
    UpdateView();
    if (_subscribed) return;
    _subscribed = true;
    _onEnergy = QF::Events::Action<Events::EnergyChanged>([this](const Events::EnergyChanged& e) {
        // Holds the last change only: a second event overwrites the first instead of adding to it.
        _deltaEnergy = e.ChangeAmount;
        EnergyChangedAnimation();
    });
    _onEndless = QF::Events::Action<Events::EndlessEnergyChanged>([this](const Events::EndlessEnergyChanged& e) {
        _deltaEndlessEnergy = e.ChangeAmount;
        // Remaining time less the change is the time there was before. 30 minutes left after a
        // gain of 30 gives zero, so endless energy was off; 90 after a gain of 30 gives 60, so it
        // was on.
        _wasEndlessEnergyActive = !(e.RemainingTime - e.ChangeAmount).IsZero();
        UpdateView();
    });
    EventManager::Subscribe<Events::EnergyChanged>(this, _onEnergy);
    EventManager::Subscribe<Events::EndlessEnergyChanged>(this, _onEndless);
}

void HealthUI::UpdateView() {
    auto energy = GameState::TryGetManager<Manager::EnergyManager>(false);
    if (!energy) return;
    bool endless = energy->IsEndlessEnergy();
    int32_t lives = energy->CurrentEnergy();
    // During a reward flight the state is rebuilt backwards: 5 lives after a gain of 2 are treated
    // as 3 in everything below, the timer and icons included.
    if (_showPreviousValues) {
        lives -= _deltaEnergy;
        endless = _wasEndlessEnergyActive;
    }
    const int32_t max = energy->MaxEnergy();
    if (auto* text = EnergyText.Get()) {
        text->Object()->SetActive(!endless);
        // The main number stops at the maximum and the surplus goes to its own text. With 7 lives
        // and a maximum of 5, this shows 5 and the other shows 2.
        text->SetText(std::to_string(lives < max ? lives : max));
    }
    // The wait for the next life matters only when one is due, so it hides at the maximum and
    // during endless energy.
    if (auto* timer = EnergyTimer.Get()) timer->Object()->SetActive(!endless && lives < max);
    SetHealthPartShown(OverLimitLivesRoot, lives > max);
    if (auto* over = OverLimitLivesText.Get()) over->SetText(std::to_string(lives - max));
    SetHealthPartShown(EndlessIcon, endless);
    if (auto* timer = EndlessTimer.Get()) timer->Object()->SetActive(endless);
    SetHealthPartShown(MaxEnergyText, lives >= max && !endless);
    SetHealthPartShown(PlusIcon, lives < max);
}

void HealthUI::EnergyChangedAnimation() {
    UpdateView();
    if (!Object()) return;
    // The earlier sequence is replaced so that two of them do not scale the same transform. The
    // steps run in turn: 0.3 seconds up to 1.2, then 0.4 back to 1.
    _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, false);
    _sequence->Append(engine::tween::DOScale(Object()->GetTransform(), 1.2f, 0.3f));
    _sequence->Append(engine::tween::DOScale(Object()->GetTransform(), 1.0f, 0.4f));
}

void HealthUI::SetupCounterAnimation(RewardItemType, int32_t) {
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
    auto energy = GameState::TryGetManager<Manager::EnergyManager>(false);
    // With endless energy on and no change to its time, there is nothing to hold back: the lives
    // text is hidden, and the timer already shows the right value.
    if (energy && energy->IsEndlessEnergy() && _deltaEndlessEnergy.IsZero()) return;
    // The widget keeps the values from before the reward until the icons land.
    _showPreviousValues = true;
    // The timer redraws itself with the delta, while UpdateView below needs the flag set above to
    // pick the earlier values.
    if (auto* timer = EndlessTimer.Get()) timer->SetupCounterAnimation(_deltaEndlessEnergy);
    UpdateView();
}

void HealthUI::StartAnimation(RewardItemType) {
    if (Object()) {
        _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, false);
        _sequence->Append(engine::tween::DOPunchScale(Object()->GetTransform(), {0.15f, 0.15f, 0.15f}, 0.5f, 3, 1));
    }
    // Both deltas go together with the flag, before the redraw. One left behind would be
    // subtracted again in the next reward flight, even if that reward had not changed it.
    _deltaEnergy = 0;
    _deltaEndlessEnergy = TimeDelta::Zero;
    _showPreviousValues = false;
    if (auto* timer = EndlessTimer.Get()) timer->StartAnimation();
    UpdateView();
}

void HealthUI::OnDestroy() {
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
    // Both callbacks capture this, so they are removed before the base class is torn down.
    if (_subscribed) {
        EventManager::Unsubscribe<Events::EnergyChanged>(_onEnergy);
        EventManager::Unsubscribe<Events::EndlessEnergyChanged>(_onEndless);
    }
    _subscribed = false;
    FlyingRewardTarget::OnDestroy();
}

}  // namespace Dozered::Meta::Hud
