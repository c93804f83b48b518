#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kitchen/play/KitchenEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventManager.h"
#include "kitchen/view/combo/KitchenCounterIndicator.h"

namespace Dozered::Kitchen::View {

// Pops a counter of the chain's coins (or event items) from its second item
// on; counters are pooled and at most one shows at a time.
class ComboMoneyAnimation : public engine::Component {
public:
    engine::Handle<KitchenCounterIndicator> CounterIndicatorFab;
    bool IsItemsIndicator = false;

    void Play(int32_t step, int32_t totalMoney, int32_t totalScore, int32_t stepMoney, int32_t stepScore);
    const std::vector<engine::Handle<KitchenCounterIndicator>>& Counters() const { return _counters; }

    void OnEnable() override;
    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ComboMoneyAnimation>(*this); }

private:
    static constexpr int32_t FirstShownStep = 2;

    KitchenCounterIndicator* TakeCounter();

    std::vector<engine::Handle<KitchenCounterIndicator>> _counters;
    QF::Events::Action<Events::ComboStepChanged> _onStep;
};

}  // namespace Dozered::Kitchen::View
