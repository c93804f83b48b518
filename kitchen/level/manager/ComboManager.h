#pragma once

#include <algorithm>
#include <cstdint>

#include "kitchen/play/KitchenEvents.h"
#include "core/manager/BaseManager.h"
#include "foundation/engine/CallbackHub.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Manager {

// The combo chain of a level: order items served within the cooldown of the
// previous one climb the configured steps; the chain breaks when the
// cooldown runs out. Every change is announced as ComboStepChanged.
class ComboManager : public Core::Manager::BaseManager<ComboManager> {
public:
    ComboManager();
    ~ComboManager() override;

    void DeInit() override;

    bool IsComboActive() const { return _currentStepIndex > 0; }
    float Cooldown() const;
    int32_t MaxStepIndex() const;
    int32_t GetMoneyForStep(int32_t step) const;
    int32_t GetScoreForStep(int32_t step) const;
    float TimeScale = 1.0f;

private:
    void OnCompleteOrder(const Events::OrderCompleteOrderItem& e);
    void OnStepChanged(int32_t stepIndex, int32_t money, int32_t score);
    void Update();
    void Unsubscribe();

    int32_t _currentStepIndex = -1;
    float _cooldownTimer = -1;
    int32_t _totalMoney = 0;
    int32_t _totalScore = 0;
    QF::Events::Action<Events::OrderCompleteOrderItem> _onCompleteOrder;
    QF::Utils::CallbackHub::Callback _update;
};

}  // namespace Dozered::Manager
