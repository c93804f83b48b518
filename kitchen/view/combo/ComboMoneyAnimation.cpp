/*
 * Shows a counter with the chain's running total on step events. OnEnable subscribes; Play hides
 * the counter on show, takes a free one from the pool and starts it with the new total. One
 * component serves either coins or event items, chosen by IsItemsIndicator, and the items kind
 * switches its own object off when no tournament is collecting.
 */
#include "kitchen/view/combo/ComboMoneyAnimation.h"

#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "events/controller/TournamentController.h"

namespace Dozered::Kitchen::View {

using QF::Events::EventManager;

namespace {

// The tournament's event items count only while a tournament runs and its time is not over.
bool IsTournamentRunning() {
    const auto* tournament = Core::State::GameState::TryGet<Core::Controller::TournamentController>();
    return tournament && tournament->IsCollectingItems();
}

}  // namespace

void ComboMoneyAnimation::OnEnable() {
    // OnEnable can run many times, so the handler is made once and lives until OnDestroy.
    if (!_onStep) {
        _onStep = QF::Events::Action<Events::ComboStepChanged>([this](const Events::ComboStepChanged& e) {
            Play(e.Step, e.TotalMoney, e.TotalScore, e.Money, e.Score);
        });
        EventManager::Subscribe<Events::ComboStepChanged>(this, _onStep);
    }
    if (CounterIndicatorFab && CounterIndicatorFab->Object()) CounterIndicatorFab->Object()->SetActive(false);
}

void ComboMoneyAnimation::OnDestroy() { EventManager::Unsubscribe(_onStep); }

KitchenCounterIndicator* ComboMoneyAnimation::TakeCounter() {
    // Reuse goes by active state; a new copy is made under the template's parent only when no
    // pooled counter is inactive.
    for (const auto& counter : _counters)
        if (counter && !counter->IsActive()) return counter.Get();
    if (!CounterIndicatorFab || !CounterIndicatorFab->Object()) return nullptr;
    engine::GameObject& fab = *CounterIndicatorFab->Object();
    engine::GameObject& copy = engine::Engine::Current().GetWorld().Instantiate(fab, fab.Parent());
    auto* counter = copy.GetComponent<KitchenCounterIndicator>();
    if (!counter) return nullptr;
    // Init leaves the copy inactive; Play gives it a value before PlayAnimation turns it on.
    counter->Init(IsItemsIndicator);
    _counters.push_back(counter->HandleAs<KitchenCounterIndicator>());
    return counter;
}

void ComboMoneyAnimation::Play(int32_t step, int32_t totalMoney, int32_t totalScore, int32_t stepMoney,
                               int32_t stepScore) {
    if (IsItemsIndicator && !IsTournamentRunning()) {
        if (Object()) Object()->SetActive(false);
        return;
    }
    KitchenCounterIndicator* playing = nullptr;
    for (const auto& counter : _counters)
        if (counter && counter->IsPlaying()) {
            playing = counter.Get();
            break;
        }
    if (step < FirstShownStep) {
        if (playing) playing->Hide();
        return;
    }
    // Hiding first frees the counter, so TakeCounter can return the same one and the pool need not
    // grow with the chain.
    if (playing) playing->Hide();
    KitchenCounterIndicator* counter = TakeCounter();
    if (!counter) return;
    if (IsItemsIndicator)
        counter->SetupValue(totalScore, stepScore);
    else
        counter->SetupValue(totalMoney, stepMoney);
    counter->PlayAnimation(step);
}

}  // namespace Dozered::Kitchen::View
