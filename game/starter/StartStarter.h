#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/PopupTrigger.h"
#include "values/LevelId.h"
#include "core/events/AppEvents.h"
#include "core/events/SceneEvents.h"
#include "ui/windows/WindowEvents.h"
#include "game/starter/CommonStarter.h"
#include "game/starter/InputBlocker.h"
#include "meta/scene/BaseMetaComponent.h"
#include "engine/async/Task.h"
#include "foundation/events/Delegate.h"
#include "values/LevelFinishReason.h"

namespace Dozered::Meta {
class MetaWindowsHelper;
}
namespace Dozered::Manager::Common {
class MetaPopupsManager;
}
namespace Dozered::Kitchen::UI::DesktopAdapter {
class DesktopAdapterGroup;
}

namespace Dozered::Core::Starter {

// What the meta scene's open flow calls of the subsystems the game hands over
// (progress, rewards, notifications, live events). An empty hook is skipped or
// answers the neutral value.
struct StartServices {
    // Progress: how the player left the last level.
    std::function<Dozered::Common::LevelFinishReason()> lastLevelFinishReason;
    std::function<void(Dozered::Common::LevelFinishReason)> setLastLevelFinishReason;
    // Rewards flow.
    std::function<std::vector<InputBlockSource>()> rewardInputBlockSources;
    std::function<engine::Task<void>(InputBlocker&)> runRewardsFlow;
    std::function<engine::Task<void>(InputBlocker&)> runShortEventsRewardFlow;
    std::function<bool()> isMainRewardsFlowRunning;
    std::function<bool()> isRewardWindowOpen;
    std::function<void()> processPendingRewardsInBackground;
    std::function<void()> cancelRewardsFlow;
    // Notification permission.
    std::function<bool()> needToShowNotificationPermissionRequest;
    std::function<bool()> requestNotificationPermission;
    // Live events, offerwall, cross-promotion, win streak.
    std::function<void()> refreshEventResources;
    std::function<void()> tryStartLeaderboardEvent;
    std::function<void()> receiveOfferwallRewards;
    std::function<void()> tryStartCrossPromo;
    std::function<void()> checkAndResetStreakCounter;

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("lastLevelFinishReason", lastLevelFinishReason);
        visit("setLastLevelFinishReason", setLastLevelFinishReason);
        visit("rewardInputBlockSources", rewardInputBlockSources);
        visit("runRewardsFlow", runRewardsFlow);
        visit("runShortEventsRewardFlow", runShortEventsRewardFlow);
        visit("isMainRewardsFlowRunning", isMainRewardsFlowRunning);
        visit("isRewardWindowOpen", isRewardWindowOpen);
        visit("processPendingRewardsInBackground", processPendingRewardsInBackground);
        visit("cancelRewardsFlow", cancelRewardsFlow);
        visit("needToShowNotificationPermissionRequest", needToShowNotificationPermissionRequest);
        visit("requestNotificationPermission", requestNotificationPermission);
        visit("refreshEventResources", refreshEventResources);
        visit("tryStartLeaderboardEvent", tryStartLeaderboardEvent);
        visit("receiveOfferwallRewards", receiveOfferwallRewards);
        visit("tryStartCrossPromo", tryStartCrossPromo);
        visit("checkAndResetStreakCounter", checkAndResetStreakCounter);
    }
};

// The starter of "Start", the meta scene between levels: its managers and
// components, then, once the scene is completely loaded, the open flow that
// hands out rewards and starts the popup queue with the fitting trigger.
class StartStarter : public CommonStarter<Meta::MetaStarterBase>, public Meta::MetaStarterBase {
public:
    static StartServices& Services();
    static void ResetForTests() { Services() = StartServices{}; }

    // The scene's phone or desktop layout, applied when the starter starts.
    engine::Handle<::Dozered::Kitchen::UI::DesktopAdapter::DesktopAdapterGroup> RootAdapter;

    InputBlocker& GetInputBlocker() { return *_inputBlocker; }
    const std::shared_ptr<::Dozered::Manager::Common::MetaPopupsManager>& MetaPopupsManager() const { return _metaPopupsManager; }
    bool CanStartTutorialsRightAfterStart() const;
    // Whether the last open flow ended normally, leaving the idle handlers on.
    bool IsIdle() const { return _idle; }

    engine::Task<void> RunSceneOpenFlow();
    engine::Task<void> TryProcessItemsScoredOffline();

protected:
    void Awake() override;
    void Init() override;
    void InitManagers() override;
    void DeInit() override;

private:
    engine::Task<void> RunSceneOpenFlowUnsafe();
    std::vector<InputBlockSource> DetectInputBlockers() const;
    void InitTutorials() const;
    ::Dozered::Manager::Common::PopupTrigger TakePopupTrigger() const;
    void SubscribeIdleHandlers();
    void UnsubscribeAll();
    void StartInBackground(engine::Task<void> task);

    void OnSceneLoadCompleted(const Events::SceneLoadCompletedPost& event);
    void OnInternetChangedForPlayOnlyWithInternet(const Events::InternetConnectionStatusChanged& event);
    void OnInternetConnectionStatusChanged(const Events::InternetConnectionStatusChanged& event);
    void WindowClosed(const Events::WindowHide& event);
    void OnMetaPopupQueueEnded();
    void OnMainMetaScreenShown();

    std::shared_ptr<Meta::MetaWindowsHelper> _windowsHelper;
    std::shared_ptr<::Dozered::Manager::Common::MetaPopupsManager> _metaPopupsManager;
    std::unique_ptr<InputBlocker> _inputBlocker;
    std::vector<engine::Task<void>> _flows;
    bool _idle = false;

    QF::Events::Action<Events::SceneLoadCompletedPost> _sceneLoadCompleted;
    QF::Events::Action<Events::InternetConnectionStatusChanged> _internetForPlayOnly;
    QF::Events::Action<Events::InternetConnectionStatusChanged> _internetChanged;
    QF::Events::Action<Events::WindowHide> _windowClosed;
    QF::Events::Action<> _queueEnded;
    QF::Events::Action<> _mainScreenShown;
};

}  // namespace Dozered::Core::Starter
