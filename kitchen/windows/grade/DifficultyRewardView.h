#pragma once

#include <memory>
#include <vector>

#include "config/model/LevelInfo.h"
#include "core/events/BoosterEvents.h"
#include "economy/rewards/RewardCountView.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Kitchen::Windows {

// The first-try reward of a level's grade and, while the special mode's
// boosters are all chosen, the marks of its extra tips income.
class DifficultyRewardView : public engine::Component {
public:
    engine::Handle<engine::GameObject> OnlyRewardView;
    std::vector<engine::Handle<Economy::Rewards::RewardCountView>> counters;
    std::vector<engine::Handle<engine::GameObject>> DoubleIncomeCounters;

    void Init(std::shared_ptr<const Core::Config::LevelInfo> levelInfo, bool showOrlaneCalmBoostView);
    void Deinit();
    void OnBoosterSelected(const Events::AllBoosterSelectionChanged& e);

    void OnDestroy() override { Deinit(); }
    std::shared_ptr<engine::Component> Clone() const override;

private:
    // Shows the rewards and the income marks; false without a level.
    bool Refresh(bool showOrlaneCalmBoostView);

    bool _subscribed = false;
    std::shared_ptr<const Core::Config::LevelInfo> _levelInfo;
    QF::Events::Action<Events::AllBoosterSelectionChanged> _onBoosterSelected;
};

}  // namespace Dozered::Kitchen::Windows
