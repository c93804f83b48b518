/*
 * Runs the reward sequence of the meta screen as coroutines on top of one shared cancellation
 * source. RunFlow first shows the track windows, then grants the general track in one go, and
 * replays that grant as flights, waiting after each step and releasing an input block once its
 * wait ends. RunShortEventsRewardFlow reuses the same waits and blocks without granting or flying
 * anything. CancelFlow reaches a main flow only through the source created just before the first
 * flight, so the window stage runs on regardless of it.
 */
#include "economy/ui/rewards/RewardsFlow.h"

#include <memory>
#include <optional>

#include "config/controller/DefsController.h"
#include "config/model/RewardItemInfo.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/rewards/RewardsListExtensions.h"
#include "economy/ui/rewards/RewardWindow.h"
#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "economy/ui/rewards/RewardWindowsPort.h"
#include "economy/ui/rewards/RewardsEventsPort.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Waits.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowManager.h"
#include "values/RewardsTrack.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Economy::UI::Rewards {

using Core::Config::RewardItemType;
using Core::Rewards::RewardsTrack;
using Core::Starter::IInputBlocker;
using Core::Starter::InputBlockSource;
using Core::State::GameState;

namespace {

bool g_runningMainFlow = false;

// A fresh source from the first use on; replaced once the main flow reaches its animations.
std::optional<engine::CancellationTokenSource>& Source() {
    static std::optional<engine::CancellationTokenSource> source{std::in_place};
    return source;
}

Core::Controller::RewardsController* PendingRewards() {
    return GameState::TryGet<Core::Controller::RewardsController>();
}

// Without a context or a window manager the answer is false, so a wait on it can end.
bool RewardWindowOpen() {
    auto* context = Context::HearthmereContext::TryInstance();
    const auto windows = context ? context->Get<::Dozered::Common::UI::WindowManager>() : nullptr;
    return windows && windows->HasWindow(std::string(RewardWindow::ComponentName));
}

// A missing widget counts as idle and never holds a flow up.
bool FlowRunning(const IRewardsFlowEventWidget* widget) { return widget && widget->IsFlowRunning(); }

// The token passed on is an empty one, so CancelFlow does not interrupt a track window.
engine::Task<void> ShowTrackWindow(RewardsTrack track) {
    co_await Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, {}, track,
                                                                       std::nullopt);
}

// Completes at once when the handle no longer yields an animator or the reward is null, so callers
// need not check what was granted.
engine::Task<void> Animate(const engine::Handle<RewardsCollectionAnimator>& animator,
                           std::shared_ptr<Core::Config::RewardItemInfo> info, engine::CancellationToken token) {
    auto* running = animator.Get();
    if (!running || !info) co_return;
    co_await running->RunCollectionAnimation(std::move(info), std::move(token));
}

// Polls once a frame while the condition holds.
template <typename Predicate>
engine::Task<void> Hold(Predicate condition, engine::CancellationToken token = {}) {
    co_await engine::WaitWhile(std::move(condition), std::move(token));
}

// A function, not a copied value, so that Hold reads the flag anew on each poll.
bool Suspended() { return RewardsFlow::IsSuspended; }

}  // namespace

bool RewardsFlow::RunningMainFlow() { return g_runningMainFlow; }

// With the partial skip off, or no game state, one source covers everything up to the prestige
// flight. With it on, there is one source per event expected to show something: if just the
// tournament is due, the list is ShowTournamentRewardWindow alone, and if nothing is due it is
// empty and no input gets blocked.
std::vector<InputBlockSource> RewardsFlow::GetInputBlockSources() {
    auto* state = GameState::Instance();
    const auto features = state ? state->Require<Core::Controller::DefsController>().FeaturesInfo() : nullptr;
    if (!features || !features->MetaRewardPartialAnimationSkipAllowed) return {InputBlockSource::FinishRewardFlow};
    const auto& events = RewardsEventsPort::Current();
    const bool bonus = events.IsCakeSeriesBonusActive();
    std::vector<InputBlockSource> sources;
    if (events.cascadeWillGiveRewardsOnProgressAdvance && events.cascadeWillGiveRewardsOnProgressAdvance(bonus))
        sources.push_back(InputBlockSource::ShowEventRewardWindow);
    if (events.tournamentWillGiveRewardsOnProgressAdvance && events.tournamentWillGiveRewardsOnProgressAdvance(bonus))
        sources.push_back(InputBlockSource::ShowTournamentRewardWindow);
    if (events.isCakeSeriesBonusActivationStage && events.isCakeSeriesBonusActivationStage())
        sources.push_back(InputBlockSource::ShowCakeSeriesActivationFlow);
    return sources;
}

// Leaves no source behind, so a second call does nothing until a flow or ResetForTests creates a
// new one.
void RewardsFlow::CancelFlow() {
    auto& source = Source();
    if (source) source->Cancel();
    source.reset();
}

void RewardsFlow::ForceProcessPendingRewardsInBackground() {
    const auto& events = RewardsEventsPort::Current();
    if (events.processCascadePendingEventItems) events.processCascadePendingEventItems();
    if (events.processCakeSeriesEventItems) events.processCakeSeriesEventItems();
}

void RewardsFlow::ResetForTests() {
    IsSuspended = false;
    g_runningMainFlow = false;
    Source().emplace();
}

engine::Task<void> RewardsFlow::RunFlow(RewardsCollectionAnimator* rewardAnimator, IInputBlocker& blocker,
                                        RewardsFlowWidgets widgets) {
    // The flow spans many frames, so it keeps a handle instead of the raw pointer; Animate
    // resolves it again before each flight.
    const auto animator =
        rewardAnimator ? rewardAnimator->HandleAs<RewardsCollectionAnimator>() : engine::Handle<RewardsCollectionAnimator>();
    g_runningMainFlow = true;
    // Sampled once, before the windows: the cascade and tournament steps far below go by this
    // answer even if the connection changes meanwhile.
    const bool startedWithInternet = Common::InternetWatcher::IsInternetAvailable();
    // Ends the flights of an earlier run, if one is still in them, before this one starts.
    CancelFlow();

    // Each window is awaited before the next track is tried, so they appear one at a time in this
    // order.
    for (RewardsTrack track : {RewardsTrack::AllPurchases, RewardsTrack::BrainCloudCompensations,
                               RewardsTrack::PrestigeStart, RewardsTrack::CascadeEvent, RewardsTrack::ComboTournament})
        co_await ShowTrackWindow(track);

    // Collects what already waits on the archeology track without a window, before the starting
    // pickaxes are put on that same track.
    if (auto* rewards = PendingRewards()) rewards->CollectAllPendingRewards(RewardsTrack::ArcheologyEvent);

    const auto& events = RewardsEventsPort::Current();
    if (events.archeologyNeedsInitialPickaxes && events.archeologyNeedsInitialPickaxes()) {
        const int32_t count = events.archeologyInitialPickaxeCount ? events.archeologyInitialPickaxeCount() : 0;
        Core::Config::RewardItemInfoList pickaxes{
            std::make_shared<Core::Config::RewardItemInfo>("", RewardItemType::ArcheologyPickaxe, count)};
        auto* state = GameState::Instance();
        // The group is held to the end of this block, so adding the pickaxes, showing their window
        // and marking them awarded all fall inside it.
        auto group = state ? std::make_optional(state->BeginGroupSave()) : std::nullopt;
        if (auto* rewards = PendingRewards()) rewards->AddPendingRewards(pickaxes, "archeology_event_start", RewardsTrack::ArcheologyEvent);
        co_await ShowTrackWindow(RewardsTrack::ArcheologyEvent);
        // Set after the window has been awaited; archeologyNeedsInitialPickaxes is what keeps a
        // later run from granting them again.
        if (events.setArcheologyInitialPickaxesAwarded) events.setArcheologyInitialPickaxesAwarded();
    }

    RewardWindowsPort::Current().TryShowFacebookReward();

    Core::Config::RewardItemInfoList granted;
    if (auto* rewards = PendingRewards()) {
        // The list is taken before collecting because it drives the flights below. The grant
        // itself is complete before the first flight, so a cancelled flow loses animations, not
        // rewards.
        granted = rewards->GetAllPendingRewardInfos(RewardsTrack::General);
        rewards->CollectAllPendingRewards(RewardsTrack::General);
    }
    if (auto currency = GameState::TryGetManager<::Dozered::Manager::CurrencyManager>(false))
        currency->SetFreezeViews(false);

    // CancelFlow above left the source empty. The token is copied out once and used by every wait
    // from here on, so replacing the source later does not change what this run listens to.
    Source().emplace();
    const engine::CancellationToken token = Source()->Token();
    using Extensions = Core::Rewards::RewardsListExtensions;

    // Every awaited call gets named arguments: the compiler mishandles temporaries inside an await.
    const auto soft = Extensions::GetRewardItem(granted, Common::Enum::CurrencyType::Soft);
    co_await Animate(animator, soft, token);
    co_await Hold(Suspended, token);

    const auto cascadeItems = Extensions::GetRewardItem(granted, RewardItemType::CascadeEvent, nullptr);
    co_await Animate(animator, cascadeItems, token);
    // Advances the event after its items have landed. When the flow started offline this is
    // skipped, but the wait and the release below still happen.
    if (startedWithInternet && events.processCascadePendingEventItems) events.processCascadePendingEventItems();
    // The reward window is watched as well as the widget, since advancing the cascade may open it,
    // and the tournament flight must not start underneath.
    const auto cascadeBusy = [cascade = widgets.CascadeEventView] {
        return FlowRunning(cascade) || RewardWindowOpen() || Suspended();
    };
    co_await Hold(cascadeBusy, token);
    // Releases are attempted whether or not the source was blocked. If GetInputBlockSources gave
    // only ShowEventRewardWindow, input is free from here while the rest still plays; if it gave
    // only FinishRewardFlow, input stays blocked until the prestige step.
    blocker.TryUnblockInput(InputBlockSource::ShowEventRewardWindow);

    const auto tournamentItems = Extensions::GetRewardItem(granted, RewardItemType::Tournament, nullptr);
    co_await Animate(animator, tournamentItems, token);
    if (startedWithInternet && widgets.TournamentButton) widgets.TournamentButton->ProcessPendingItems();
    const auto tournamentBusy = [tournament = widgets.TournamentButton] { return FlowRunning(tournament) || Suspended(); };
    co_await Hold(tournamentBusy, token);
    blocker.TryUnblockInput(InputBlockSource::ShowTournamentRewardWindow);

    const auto prestige = Extensions::GetRewardItem(granted, Common::Enum::CurrencyType::Prestige);
    co_await Animate(animator, prestige, token);
    // Happens even when no prestige was granted, because Animate then returns at once; otherwise
    // the view would stay frozen.
    if (widgets.PrestigeLeaderboardButton) widgets.PrestigeLeaderboardButton->UnfreezeView();
    co_await Hold(Suspended, token);
    blocker.TryUnblockInput(InputBlockSource::FinishRewardFlow);

    // Comes after FinishRewardFlow is released, so this step holds input only through its own
    // source.
    if (widgets.CakeSeriesButton) widgets.CakeSeriesButton->ProcessPendingItems();
    const auto cakeBusy = [cake = widgets.CakeSeriesButton] { return FlowRunning(cake) || Suspended(); };
    co_await Hold(cakeBusy, token);
    blocker.TryUnblockInput(InputBlockSource::ShowCakeSeriesActivationFlow);

    // Reached on normal completion. A cancelled run leaves through its interrupted wait instead,
    // and so does not clear the source or the flag of the run that replaced it.
    Source().reset();
    g_runningMainFlow = false;
}

// Returns before blocking anything when neither event has pending items; an unset count hook reads
// as 0. Its waits take no token, so CancelFlow has no effect on them.
engine::Task<void> RewardsFlow::RunShortEventsRewardFlow(IInputBlocker& blocker, RewardsFlowWidgets widgets) {
    const auto& events = RewardsEventsPort::Current();
    const int32_t cascade = events.cascadePendingItemsCount ? events.cascadePendingItemsCount() : 0;
    const int32_t tournament = events.tournamentPendingItemsCount ? events.tournamentPendingItemsCount() : 0;
    if (cascade == 0 && tournament == 0) co_return;
    // Asked for before the events advance, since the answer predicts what that advance will show.
    for (InputBlockSource source : GetInputBlockSources()) blocker.TryBlockInput(source);

    if (events.processCascadePendingEventItems) events.processCascadePendingEventItems();
    const auto cascadeBusy = [view = widgets.CascadeEventView] { return FlowRunning(view) || RewardWindowOpen() || Suspended(); };
    co_await Hold(cascadeBusy);
    blocker.TryUnblockInput(InputBlockSource::ShowEventRewardWindow);

    if (widgets.TournamentButton) widgets.TournamentButton->ProcessPendingItems();
    const auto tournamentBusy = [button = widgets.TournamentButton] { return FlowRunning(button) || Suspended(); };
    co_await Hold(tournamentBusy);
    blocker.TryUnblockInput(InputBlockSource::ShowTournamentRewardWindow);
    // This flow has no prestige or cake series step, yet the list blocked above may contain their
    // sources, so both are released here or input would stay blocked.
    blocker.TryUnblockInput(InputBlockSource::FinishRewardFlow);
    blocker.TryUnblockInput(InputBlockSource::ShowCakeSeriesActivationFlow);
}

}  // namespace Dozered::Economy::UI::Rewards
