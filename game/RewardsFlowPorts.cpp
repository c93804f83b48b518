/*
 * Fills the start services with callbacks into the rewards flow, so that code using those services
 * can start, query and cancel the flow. The main flow goes through the meta scene's hook, while
 * the short events' flow is called directly. Installing again replaces the callbacks set before.
 */
#include "game/RewardsFlowPorts.h"

#include "core/context/HearthmereContext.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "game/windows/RewardWindowsPorts.h"
#include "game/starter/StartStarter.h"
#include "meta/scene/MetaRewardsFlowHook.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Game {

void InstallRewardsFlowPorts() {
    using Economy::UI::Rewards::RewardsFlow;
    InstallRewardWindowsPorts();

    auto& start = Core::Starter::StartStarter::Services();
    start.rewardInputBlockSources = [] { return RewardsFlow::GetInputBlockSources(); };
    start.runRewardsFlow = [](Core::Starter::InputBlocker& blocker) { return Meta::MetaRewardsFlowHook::RunFlow(blocker); };
    start.runShortEventsRewardFlow = [](Core::Starter::InputBlocker& blocker) {
        return RewardsFlow::RunShortEventsRewardFlow(blocker);
    };
    start.isMainRewardsFlowRunning = [] { return RewardsFlow::RunningMainFlow(); };
    start.isRewardWindowOpen = [] {
        // Before the context or its window manager exists, no reward window can be open, so the
        // answer is false.
        auto* context = Context::HearthmereContext::TryInstance();
        const auto windows = context ? context->Get<::Dozered::Common::UI::WindowManager>() : nullptr;
        return windows && windows->HasWindow(std::string(Economy::UI::Rewards::RewardWindow::ComponentName));
    };
    start.processPendingRewardsInBackground = [] { RewardsFlow::ForceProcessPendingRewardsInBackground(); };
    start.cancelRewardsFlow = [] { RewardsFlow::CancelFlow(); };
}

}  // namespace Dozered::Game
