/*
 * Turns earnings into number animations and holds them back until coins arrive. Order, visitor and
 * combo events all end in AddMoney, which builds a paused count and puts it at the back of the
 * queue. Each finished coin delivery takes one count from the front and plays it, and its steps
 * write the progress and the text. When the goal does not count money, that path is shut and the
 * text follows the level target's progress events directly.
 */
#include "kitchen/view/hud/GoalUI.h"

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "progress/common/GameStateAccess.h"
#include "kitchen/level/manager/ComboManager.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/view/hud/GoalText.h"

namespace Dozered::Kitchen::View {

using Core::State::GameState;
using QF::Events::EventManager;
using Utils::TweenHelper;

// Copies the settings alone. Queue, totals and event actions start fresh, and the text handle
// stays empty so that Awake finds the text under the clone's own object.
std::shared_ptr<engine::Component> GoalUI::Clone() const {
    auto copy = std::make_shared<GoalUI>();
    copy->CurrentAmountTextColor = CurrentAmountTextColor;
    copy->GoalAmountTextColor = GoalAmountTextColor;
    copy->CoinsAnimationDuration = CoinsAnimationDuration;
    copy->FireEvents = FireEvents;
    return copy;
}

void GoalUI::Awake() {
    // A text assigned beforehand wins over the search in the children.
    if (!TextWrapper && Object())
        if (auto* found = Object()->GetComponentInChildren<Utils::ComponentWrappers::TextWrapper>(true))
            TextWrapper = found->HandleAs<Utils::ComponentWrappers::TextWrapper>();
    // The actions are kept as members because OnDestroy needs the same ones to unsubscribe.
    _onOrderItem = QF::Events::Action<Events::OrderCompleteOrderItem>::Bind(this, &GoalUI::OnOrderItem);
    _onVisitor = QF::Events::Action<Events::VisitorAllItemsCompleted>::Bind(this, &GoalUI::OnVisitorCompleted);
    _onCombo = QF::Events::Action<Events::ComboStepChanged>::Bind(this, &GoalUI::OnCombo);
    _onDelivery = QF::Events::Action<Events::CoinsDeliveryFinished>::Bind(this, &GoalUI::OnDelivery);
    _onTarget = QF::Events::Action<Events::LevelTargetProgressChanged>::Bind(this, &GoalUI::OnTargetProgress);
    EventManager::Subscribe<Events::OrderCompleteOrderItem>(this, _onOrderItem);
    EventManager::Subscribe<Events::VisitorAllItemsCompleted>(this, _onVisitor);
    EventManager::Subscribe<Events::ComboStepChanged>(this, _onCombo);
    EventManager::Subscribe<Events::CoinsDeliveryFinished>(this, _onDelivery);
    EventManager::Subscribe<Events::LevelTargetProgressChanged>(this, _onTarget);
}

void GoalUI::OnDestroy() {
    // The counts call back into this object through a plain pointer, so both the playing and the
    // waiting ones are reset before it goes away.
    _playing = TweenHelper::ResetSequence(_playing, true, false);
    for (auto& queued : _queue) queued = TweenHelper::ResetSequence(queued, false, false);
    _queue.clear();
    EventManager::Unsubscribe(_onOrderItem);
    EventManager::Unsubscribe(_onVisitor);
    EventManager::Unsubscribe(_onCombo);
    EventManager::Unsubscribe(_onDelivery);
    EventManager::Unsubscribe(_onTarget);
}

void GoalUI::SetGoal(int32_t goal) {
    _goal = goal;
    UpdateText();
}

// Turning money counting on only sets the flag; turning it off also clears the money state and
// takes the progress from the level process.
void GoalUI::SetCountsMoney(bool countsMoney) {
    _countsMoney = countsMoney;
    if (countsMoney) return;
    // Drop coin counts queued before the kind was known.
    _playing = TweenHelper::ResetSequence(_playing, false, false);
    for (auto& queued : _queue) queued = TweenHelper::ResetSequence(queued, false, false);
    _queue.clear();
    // Back to zero, so counting does not resume from the dropped sums if it is turned on again.
    _queuedMoney = 0;
    _comboMoney = 0;
    // Without the manager the last progress stays and is drawn again.
    if (const auto process = GameState::TryGetManager<Manager::LevelProcessManager>(false))
        _progress = process->CurLevelTargetProgress();
    UpdateText();
}

void GoalUI::UpdateText() {
    if (TextWrapper)
        TextWrapper->SetupText(FormatGoalText(CurrentAmountTextColor, _progress, GoalAmountTextColor, _goal));
}

// Zero and negative amounts add no count, so they use up no delivery.
void GoalUI::AddMoney(int32_t value) {
    if (value <= 0 || !_countsMoney) return;
    // Starts where the last queued count ends, not at _progress, which lags behind until the coins
    // land. Earning 30 and then 20 from zero queues the counts 0 to 30 and 30 to 50.
    const int32_t start = _queuedMoney;
    _queuedMoney += value;
    const int32_t end = _queuedMoney;
    auto sequence = TweenHelper::CreateSequence(this);
    // Stays still until OnDelivery plays it.
    sequence->Pause();
    // Shared by the two callbacks below, which outlive this call.
    auto value_ = std::make_shared<int32_t>(start);
    auto count = engine::tween::ToInt([value_] { return *value_; },
                                      [this, value_](int32_t v) {
                                          *value_ = v;
                                          _progress = v;
                                          UpdateText();
                                      },
                                      end, CoinsAnimationDuration);
    sequence->Append(count);
    // A strong pointer in the sequence's own callback would keep the sequence alive for good.
    std::weak_ptr<engine::tween::Sequence> weak = sequence;
    sequence->OnComplete([this, weak] {
        const auto self = weak.lock();
        // A later delivery may already have put another count in _playing, which must then stay.
        if (self && self == _playing) _playing = nullptr;
    });
    _queue.push_back(std::move(sequence));
}

void GoalUI::OnOrderItem(const Events::OrderCompleteOrderItem& e) {
    const auto process = GameState::TryGetManager<Manager::LevelProcessManager>(false);
    if (!process || !e.Foods) return;
    // Food money and bonus go into a single count, so one delivery shows both.
    const auto [food, bonus] = process->CalculateMoneyForFoods(*e.Foods);
    AddMoney(food + bonus);
}

void GoalUI::OnVisitorCompleted(const Events::VisitorAllItemsCompleted& e) {
    AddMoney(e.ActiveHearts * Progress::CoinsFromHearts());
}

void GoalUI::OnCombo(const Events::ComboStepChanged& e) {
    // Combo money is not even collected for other goals, so none is left over if the kind changes.
    if (!_countsMoney) return;
    _comboMoney += e.Money;
    const auto combo = GameState::TryGetManager<Manager::ComboManager>(false);
    // Steps are summed while the combo runs and queued as one count when it is over: 2 and 3
    // during the combo, then a last step of 0 after it, give one count of 5.
    if (combo && !combo->IsComboActive() && _comboMoney >= 1) {
        AddMoney(_comboMoney);
        _comboMoney = 0;
    }
}

void GoalUI::OnDelivery(const Events::CoinsDeliveryFinished&) {
    // A delivery with nothing waiting changes nothing.
    if (_queue.empty()) return;
    _playing = _queue.front();
    _queue.pop_front();
    _playing->Play();
}

void GoalUI::OnTargetProgress(const Events::LevelTargetProgressChanged& e) {
    _progress = e.Progress;
    // With a money goal the text is left to the counts, so it does not jump ahead of the coins.
    if (!_countsMoney) UpdateText();
    if (FireEvents) EventManager::Fire(Events::KitchenProgressChanged{});
}

}  // namespace Dozered::Kitchen::View
