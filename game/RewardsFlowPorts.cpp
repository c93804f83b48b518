#include "game/RewardsFlowPorts.h"

#include "account/windows/SettingsWindowController.h"
#include "ads/controller/AdvertisementController.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "economy/ui/rewards/RewardWindowTypes.h"
#include "economy/ui/rewards/RewardWindowsPort.h"
#include "economy/ui/rewards/RewardsEventsPort.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "game/starter/StartStarter.h"
#include "meta/manager/MetaScreenManager.h"
#include "meta/scene/MetaRewardsFlowHook.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Game {

namespace {

}  // namespace

void InstallRewardsFlowPorts() {
    using Economy::UI::Rewards::RewardsFlow;
    Economy::UI::Rewards::RewardWindowTypes::Register();

    // What the live events answer today; the cascade event does not run yet.
    auto& events = Economy::UI::Rewards::RewardsEventsPort::Current();
    events.isCakeSeriesBonusActive = [] {
        auto* cake = Core::State::GameState::TryGet<Core::Controller::CakeSeriesController>();
        return cake && cake->IsEventBonusActive();
    };
    events.isCakeSeriesBonusActivationStage = [] {
        auto* cake = Core::State::GameState::TryGet<Core::Controller::CakeSeriesController>();
        return cake && cake->IsEventBonusActivationStage();
    };
    events.cascadePendingItemsCount = [] {
        auto* cascade = Core::State::GameState::TryGet<Core::Controller::CascadeEventController>();
        return cascade ? cascade->PendingItemsCount() : 0;
    };
    events.tournamentPendingItemsCount = [] {
        auto* tournament = Core::State::GameState::TryGet<Core::Controller::TournamentController>();
        return tournament ? tournament->PendingItemsCount() : 0;
    };

    // What the reward windows and flights ask of the ads, the settings window and the meta scene's pager.
    auto& windows = Economy::UI::Rewards::RewardWindowsPort::Current();
    windows.isEndlessNoAdsActive = [] {
        auto* ads = Core::State::GameState::TryGet<Core::Controller::AdvertisementController>();
        return ads && ads->IsEndlessNoAdsActive();
    };
    windows.tryShowFacebookReward = [] {
        if (auto* settings = Core::State::GameState::TryGet<Core::Controller::SettingsWindowController>())
            settings->TryShowFacebookReward();
    };
    windows.isMetaScreenSelected = [](int32_t metaScreen) {
        auto screens = Core::State::GameState::TryGetManager<Manager::MetaScreenManager>(false);
        return !screens || static_cast<int32_t>(screens->SelectedMetaScreenType()) == metaScreen;
    };

    auto& start = Core::Starter::StartStarter::Services();
    start.rewardInputBlockSources = [] { return RewardsFlow::GetInputBlockSources(); };
    start.runRewardsFlow = [](Core::Starter::InputBlocker& blocker) { return Meta::MetaRewardsFlowHook::RunFlow(blocker); };
    start.runShortEventsRewardFlow = [](Core::Starter::InputBlocker& blocker) {
        return RewardsFlow::RunShortEventsRewardFlow(blocker);
    };
    start.isMainRewardsFlowRunning = [] { return RewardsFlow::RunningMainFlow(); };
    start.isRewardWindowOpen = [] {
        auto* context = Context::HearthmereContext::TryInstance();
        const auto windows = context ? context->WindowManager() : nullptr;
        return windows && windows->HasWindow(std::string(Economy::UI::Rewards::RewardWindow::ComponentName));
    };
    start.processPendingRewardsInBackground = [] { RewardsFlow::ForceProcessPendingRewardsInBackground(); };
    start.cancelRewardsFlow = [] { RewardsFlow::CancelFlow(); };
}

}  // namespace Dozered::Game
