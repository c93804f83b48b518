#pragma once

namespace Dozered::Common::UI::CommonWindows::RewardView {
class RewardItemView;
}  // namespace Dozered::Common::UI::CommonWindows::RewardView

namespace Dozered::Events {

// The reward window showed one of its items (the coin counters follow it).
struct RewardItemShown {
    Common::UI::CommonWindows::RewardView::RewardItemView* RewardItemView = nullptr;
};

}  // namespace Dozered::Events
