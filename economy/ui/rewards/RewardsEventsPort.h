#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/model/RewardItemInfo.h"
#include "core/view/AssetHolders.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Economy::UI::Flying {
class FlyingRewardTarget;
}

namespace Dozered::Economy::UI::Rewards {

// What the reward window, the collection animation and the meta rewards flow
// ask of the live events (cascade, tournament, cake series, archeology),
// which the game wires when it is installed. Unset parts answer "no event",
// zero or false, and do nothing.
struct RewardsEventsPort {
    std::function<bool()> isCascadeEventActive;
    std::function<bool()> isCakeSeriesBonusActive;
    std::function<bool()> isCakeSeriesBonusActivationStage;
    // Whether advancing the event's progress will open its reward window (the cake-series bonus given).
    std::function<bool(bool cakeSeriesBonus)> cascadeWillGiveRewardsOnProgressAdvance;
    std::function<bool(bool cakeSeriesBonus)> tournamentWillGiveRewardsOnProgressAdvance;
    std::function<int32_t()> cascadePendingItemsCount;
    std::function<int32_t()> tournamentPendingItemsCount;
    std::function<void()> processCascadePendingEventItems;
    std::function<void()> processCakeSeriesEventItems;
    // The archeology event runs, is visibly started and has not had its start pickaxes.
    std::function<bool()> archeologyNeedsInitialPickaxes;
    std::function<int32_t()> archeologyInitialPickaxeCount;
    std::function<void()> setArcheologyInitialPickaxesAwarded;
    // The cake series takes over the flight of event items while its bonus is on.
    std::function<engine::Task<void>(Common::SpriteRef sprite, Flying::FlyingRewardTarget& target,
                                      const Core::Config::RewardItemInfo& info, engine::CancellationToken token)>
        playCakeSeriesItemsReceiveAnimation;

    static RewardsEventsPort& Current();

    bool IsCascadeEventActive() const { return isCascadeEventActive && isCascadeEventActive(); }
    bool IsCakeSeriesBonusActive() const { return isCakeSeriesBonusActive && isCakeSeriesBonusActive(); }

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("isCascadeEventActive", isCascadeEventActive);
        visit("isCakeSeriesBonusActive", isCakeSeriesBonusActive);
        visit("isCakeSeriesBonusActivationStage", isCakeSeriesBonusActivationStage);
        visit("cascadeWillGiveRewardsOnProgressAdvance", cascadeWillGiveRewardsOnProgressAdvance);
        visit("tournamentWillGiveRewardsOnProgressAdvance", tournamentWillGiveRewardsOnProgressAdvance);
        visit("cascadePendingItemsCount", cascadePendingItemsCount);
        visit("tournamentPendingItemsCount", tournamentPendingItemsCount);
        visit("processCascadePendingEventItems", processCascadePendingEventItems);
        visit("processCakeSeriesEventItems", processCakeSeriesEventItems);
        visit("archeologyNeedsInitialPickaxes", archeologyNeedsInitialPickaxes);
        visit("archeologyInitialPickaxeCount", archeologyInitialPickaxeCount);
        visit("setArcheologyInitialPickaxesAwarded", setArcheologyInitialPickaxesAwarded);
        visit("playCakeSeriesItemsReceiveAnimation", playCakeSeriesItemsReceiveAnimation);
    }
};

}  // namespace Dozered::Economy::UI::Rewards
