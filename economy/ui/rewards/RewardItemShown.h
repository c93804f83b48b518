#pragma once

namespace Dozered::Economy::UI::Rewards {
class BaseRewardItemView;
}  // namespace Dozered::Economy::UI::Rewards

namespace Dozered::Events {

// The reward window showed one of its items (the coin counters follow it).
struct RewardItemShown {
    Economy::UI::Rewards::BaseRewardItemView* RewardItemView = nullptr;
};

}  // namespace Dozered::Events
