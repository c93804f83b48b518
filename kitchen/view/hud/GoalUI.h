#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "kitchen/play/KitchenEvents.h"
#include "core/events/LevelEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventManager.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/TextWrapper.h"

namespace Dozered::Kitchen::View {

// The level's goal in the top bar, current over goal. Money is queued as a
// count when it is earned and played when a flight of coins lands, so the
// text follows the coins. A likes or dishes goal counts what its target
// handler counts instead: coins say nothing about likes.
class GoalUI : public engine::Component {
public:
    std::string CurrentAmountTextColor = "ffffff";
    std::string GoalAmountTextColor = "ffffff";
    float CoinsAnimationDuration = 0.5f;
    bool FireEvents = true;
    engine::Handle<Utils::ComponentWrappers::TextWrapper> TextWrapper;

    int32_t Goal() const { return _goal; }
    void SetGoal(int32_t goal);
    // Set by the top bar from the level's target kind.
    bool CountsMoney() const { return _countsMoney; }
    void SetCountsMoney(bool countsMoney);
    int32_t CurrentProgress() const { return _progress; }
    void SetCurrentProgress(int32_t progress) { _progress = progress; }
    void AddCoinsToQueue(int32_t coins) { AddMoney(coins); }
    size_t QueuedCounts() const { return _queue.size(); }

    void Awake() override;
    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    void AddMoney(int32_t value);
    void UpdateText();
    void OnOrderItem(const Events::OrderCompleteOrderItem& e);
    void OnVisitorCompleted(const Events::VisitorAllItemsCompleted& e);
    void OnCombo(const Events::ComboStepChanged& e);
    void OnDelivery(const Events::CoinsDeliveryFinished& e);
    void OnTargetProgress(const Events::LevelTargetProgressChanged& e);

    bool _countsMoney = true;
    int32_t _goal = 0;
    int32_t _progress = 0;
    int32_t _comboMoney = 0;
    int32_t _queuedMoney = 0;
    std::deque<Utils::TweenHelper::SequencePtr> _queue;
    Utils::TweenHelper::SequencePtr _playing;
    QF::Events::Action<Events::OrderCompleteOrderItem> _onOrderItem;
    QF::Events::Action<Events::VisitorAllItemsCompleted> _onVisitor;
    QF::Events::Action<Events::ComboStepChanged> _onCombo;
    QF::Events::Action<Events::CoinsDeliveryFinished> _onDelivery;
    QF::Events::Action<Events::LevelTargetProgressChanged> _onTarget;
};

}  // namespace Dozered::Kitchen::View
