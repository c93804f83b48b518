#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "config/model/RewardItemInfo.h"
#include "core/state/BaseStateController.h"
#include "economy/rewards/RewardItem.h"

namespace Dozered::Core::Controller::State {

class RewardsControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.RewardsControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "rewards". Pending rewards per reward track.
class RewardsController : public Core::State::BaseStateController<Core::Controller::State::RewardsControllerState,
                                                                  Core::Controller::State::BaseState> {
public:
    explicit RewardsController(Core::State::GameState& owner);

    // The granted item of the info's kind; none for a kind without one (or no info).
    static std::shared_ptr<Rewards::RewardItem> ConvertRewardInfoToRewardItem(
        const std::shared_ptr<Config::RewardItemInfo>& info);
    // One item per info that has a kind, in order, each labelled with `source`.
    static Rewards::RewardItemList ConvertRewardInfosToRewardItems(const Config::RewardItemInfoList* rewardInfos,
                                                                   const std::string& source);
};

}  // namespace Dozered::Core::Controller
