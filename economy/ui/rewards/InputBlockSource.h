#pragma once

#include <cstdint>

namespace Dozered::Core::Starter {

// Why the meta screen holds its input: the steps of the rewards flow, and the
// meta scene's own actions that follow it.
enum class InputBlockSource : int32_t {
    ShowEventRewardWindow = 0,
    ShowTournamentRewardWindow = 1,
    ShowCakeSeriesActivationFlow = 2,
    FinishRewardFlow = 3,
    RewardsOutsideActionsNeeded = 4
};

// The meta scene's input blocker as the rewards flow sees it: releasing a
// source that is not held changes nothing.
class IInputBlocker {
public:
    virtual ~IInputBlocker() = default;
    virtual void TryBlockInput(InputBlockSource source) = 0;
    virtual void TryUnblockInput(InputBlockSource source) = 0;
};

}  // namespace Dozered::Core::Starter
