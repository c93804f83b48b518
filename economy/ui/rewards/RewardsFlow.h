#pragma once

#include <vector>

#include "economy/ui/rewards/InputBlockSource.h"
#include "engine/async/Task.h"

namespace Dozered::Economy::UI::Rewards {

class RewardsCollectionAnimator;

// An event widget of the meta screen that advances its event's progress once
// the rewards are handed out (the cascade event view, the tournament and
// cake-series buttons), and may open its own window meanwhile.
class IRewardsFlowEventWidget {
public:
    virtual ~IRewardsFlowEventWidget() = default;
    virtual bool IsFlowRunning() const = 0;
    virtual void ProcessPendingItems() = 0;
};

// The prestige leaderboard button, whose view stays frozen until the prestige currency has flown.
class IRewardsFlowPrestigeButton {
public:
    virtual ~IRewardsFlowPrestigeButton() = default;
    virtual void UnfreezeView() = 0;
};

// The meta screen's event widgets the flow drives; any of them may be missing.
struct RewardsFlowWidgets {
    IRewardsFlowEventWidget* CascadeEventView = nullptr;
    IRewardsFlowEventWidget* TournamentButton = nullptr;
    IRewardsFlowPrestigeButton* PrestigeLeaderboardButton = nullptr;
    IRewardsFlowEventWidget* CakeSeriesButton = nullptr;
};

// Hands out the rewards waiting on their tracks when the player reaches the
// meta screen, in a fixed order: a reward window per track with something
// pending, then the general track granted at once with its coins, event items
// and prestige currency flying to the HUD, then the event widgets advance,
// releasing the screen's input blocks step by step. The short flow advances
// only the cascade event and the tournament.
class RewardsFlow {
public:
    // While set, every wait of both flows keeps waiting (another meta screen is shown).
    static inline bool IsSuspended = false;
    // From the first step of the main flow until it completes normally.
    static bool RunningMainFlow();

    // Ends with a cancellation when CancelFlow is called from the coin flight on.
    static engine::Task<void> RunFlow(RewardsCollectionAnimator* rewardAnimator, Core::Starter::IInputBlocker& blocker,
                                      RewardsFlowWidgets widgets = {});
    static engine::Task<void> RunShortEventsRewardFlow(Core::Starter::IInputBlocker& blocker,
                                                       RewardsFlowWidgets widgets = {});
    // The sources a flow will hold; the meta scene blocks them before the main flow.
    static std::vector<Core::Starter::InputBlockSource> GetInputBlockSources();
    static void CancelFlow();
    // Applies the pending event items without any animation.
    static void ForceProcessPendingRewardsInBackground();

    static void ResetForTests();
};

}  // namespace Dozered::Economy::UI::Rewards
