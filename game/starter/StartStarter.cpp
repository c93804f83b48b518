/*
 * Bring-up is synchronous and ordered: managers, components, start hooks, then event
 * subscriptions. After that, events drive the scene, and their handlers start coroutines that are
 * kept in _flows. The open flow freezes the currency views, blocks input and popup triggers,
 * awaits the reward and popup steps, then lifts the blocks and subscribes the idle handlers if it
 * ended normally. From then on a closed window, a connection change, a finished popup queue or the
 * main screen appearing retries the offline reward pass. DeInit reverses this, removing the
 * subscriptions before it drops the flows, so that no event starts new work on a closing scene.
 */
#include "game/starter/StartStarter.h"

#include <algorithm>
#include <chrono>

#include "content/loading/LoadingService.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "meta/manager/MetaScreenManager.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "upgrades/manager/UpgradeManager.h"
#include "values/DarividIvuDov.h"
#include "economy/manager/EconomyManagers.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "meta/manager/MetaManagers.h"
#include "meta/scene/EndlessBoosterView.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "tutorial/manager/TutorialsManager.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "ui/hud/BackButtonManagers.h"
#include "ui/popups/MetaPopupsManager.h"
#include "ui/popups/handlers/MetaPopupHandlers.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowManager.h"
#include "shop/ui/ShopWindowTypes.h"

namespace Dozered::Core::Starter {

using Dozered::Common::LevelFinishReason;
using ::Dozered::Manager::Common::PopupTrigger;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {

// An unset condition counts as false. The test comes first because calling an empty std::function
// throws std::bad_function_call.
bool Holds(const std::function<bool()>& condition) { return condition && condition(); }
void Run(const std::function<void()>& action) {
    if (action) action();
}

// Looks the manager up at the moment of the call, so callers treat the result as possibly null.
// Holding the shared pointer in a local keeps the manager alive while it is used, also across a
// co_await.
template <class M>
std::shared_ptr<M> FindManager() {
    return State::GameState::TryGetManager<M>(true);
}

// What the scene change that opened this scene asked for.
bool NeedShowNoInternetWindow() {
    auto* context = Context::HearthmereContext::TryInstance();
    const auto& loading = context ? context->Get<::Dozered::Manager::LoadingService>() : nullptr;
    // False without a context, a loading service or custom data, so a scene change that passed no
    // data shows no window.
    return loading && loading->CustomLoadingData && loading->CustomLoadingData->NeedShowNoInternetWindow;
}

// A missing context or window manager counts as no open window.
bool AnyWindowOpen() {
    auto* context = Context::HearthmereContext::TryInstance();
    return context && context->Get<::Dozered::Common::UI::WindowManager>() && context->Get<::Dozered::Common::UI::WindowManager>()->HasWindows();
}

// A flow nobody awaits: its failure is logged with the common tag.
engine::Task<void> Logged(engine::Task<void> flow) {
    // The task is taken by value, so it lives in this coroutine's frame while it is awaited.
    // Cancellation counts as an ordinary end and is not logged; other exceptions stop here, since
    // nobody awaits the wrapper to receive them.
    try {
        co_await flow;
    } catch (const engine::OperationCanceledException&) {
    } catch (...) {
        StarterBringUp::LogComponentException(std::current_exception());
    }
}

}  // namespace

// One set of hooks shared by all instances. The object stays at the same address for the life of
// the process, so coroutines may hold a reference to it across suspensions.
StartServices& StartStarter::Services() {
    static StartServices services;
    return services;
}

void StartStarter::Awake() {
    CommonStarter::Awake();
    // The meta screen's start-level window plays the scene's level.
    Meta::MetaWindowsHelper::StartLevelWindowSetUp() = [](Dozered::Common::UI::BaseWindow& window) {
        // The cast yields null for another kind of window, which is then left as it is. The lambda
        // captures nothing, so it holds no pointer to this starter and can be called after the
        // scene has gone.
        if (auto* start = dynamic_cast<Dozered::Kitchen::Windows::StartLevelWindow*>(&window)) start->SetupFromRoom();
    };
    // The open flow and GetInputBlocker dereference this without a null check, so it has to exist
    // before the scene-loaded event arrives.
    _inputBlocker = std::make_unique<InputBlocker>();
}

void StartStarter::StartInBackground(engine::Task<void> task) {
    // Finished flows are dropped whenever a new one is added; otherwise the list would grow with
    // every closed window during a long stay in the scene.
    std::erase_if(_flows, [](const engine::Task<void>& flow) { return flow.IsCompleted(); });
    // The wrapper must be stored, not discarded: this list is what ties a running flow to the
    // scene, and DeInit ends the flows by clearing it.
    _flows.push_back(Logged(std::move(task)));
}

void StartStarter::Init() {
    CommonStarter::Init();
    if (auto* adapter = RootAdapter.Get()) adapter->ApplyOnCurrentPlatform();
    // Has to come before the popup block below, because this step creates _metaPopupsManager.
    InitManagers();
    InitComponents();
    PostInitComponents();
    const auto& services = Services();
    Run(services.refreshEventResources);
    Run(services.tryStartLeaderboardEvent);
    Run(services.receiveOfferwallRewards);
    // Holds popup triggers back while the scene is still loading. The open flow lifts the block
    // just before it starts the queue.
    if (_metaPopupsManager) _metaPopupsManager->BlockPopupTriggers();

    // The bound action is kept in a member because UnsubscribeAll needs the same object to remove
    // the subscription.
    _sceneLoadCompleted = QF::Events::Action<Events::SceneLoadCompletedPost>::Bind(this, &StartStarter::OnSceneLoadCompleted);
    EventManager::Subscribe<Events::SceneLoadCompletedPost>(this, _sceneLoadCompleted);
    // Active from here on, unlike the idle connection handler, so a connection change is also
    // handled before the open flow has ended.
    _internetForPlayOnly = QF::Events::Action<Events::InternetConnectionStatusChanged>::Bind(
        this, &StartStarter::OnInternetChangedForPlayOnlyWithInternet);
    EventManager::Subscribe<Events::InternetConnectionStatusChanged>(this, _internetForPlayOnly);
}

void StartStarter::InitManagers() {
    CommonStarter::InitManagers();
    // Created before the managers because several of them take it in their constructors.
    _windowsHelper = std::make_shared<Meta::MetaWindowsHelper>();

    const auto& services = Services();
    auto* state = State::GameState::Instance();
    auto* progress = state ? state->Get<Controller::ProgressController>() : nullptr;
    // The restaurant and its level come from the saved progress.
    std::optional<std::string> recent = progress ? progress->GetRecentlyFinishedEpisode() : std::nullopt;
    // Falls back in order: the recently finished episode, the first episode, then an empty name if
    // there is no progress controller. For example, with nothing finished and a first episode
    // named "Cafe", the restaurant is "Cafe" and the level is the current one of "Cafe".
    std::string restaurant = recent ? *recent : progress ? progress->FirstEpisodeName() : std::string();
    const Dozered::Common::LevelId level =
        progress ? progress->GetCurrentEpisodeLevel(restaurant) : Dozered::Common::LevelId();

    Register(std::make_shared<::Dozered::Manager::BoosterManager>(::Dozered::Manager::BoosterManager::SceneKind::Room,
                                                                 _windowsHelper));
    // Kept in a local because its restaurant name and current level are read below, so it must be
    // built before LevelParamsManager.
    auto metaLevel = Register(std::make_shared<::Dozered::Manager::MetaLevelManager>(level, _windowsHelper));
    Meta::MetaLevelOpening::Record(metaLevel->RestaurantName());
    Register(std::make_shared<::Dozered::Manager::EnergyManager>(_windowsHelper));
    Register(std::make_shared<::Dozered::Manager::CurrencyManager>(_windowsHelper));
    Register(std::make_shared<::Dozered::Manager::TutorialsManager>(restaurant));
    Register(std::make_shared<::Dozered::Manager::PurchaseManager>(::Dozered::Shop::UI::ShopWindowTypes::PurchaseWindows(_windowsHelper)));
    Register(std::make_shared<Dozered::Common::UI::StartBackButtonManager>());
    // Takes the level from the meta level manager, while UpgradeManager below gets the one read
    // from the progress.
    Register(std::make_shared<::Dozered::Manager::LevelParamsManager>(metaLevel->CurrentLevelId()));
    Register(std::make_shared<Dozered::Common::UI::WindowHelperHolder>(_windowsHelper, nullptr));
    Register(std::make_shared<::Dozered::Manager::UpgradeManager>(level));
    Register(std::make_shared<::Dozered::Manager::PlayLevelFlowManager>());
    Register(std::make_shared<::Dozered::Manager::NoAdsOfferManager>());
    Register(std::make_shared<::Dozered::Manager::MetaScreenManager>());
    Register(std::make_shared<::Dozered::Manager::RateDialogManager>());

    // The game's popup handlers, the configuration from the definitions.
    _metaPopupsManager =
        std::make_shared<::Dozered::Manager::Common::MetaPopupsManager>(&::Dozered::Manager::Common::CreateMetaPopupHandlers);
    // Initialised before it is registered, so code that finds it through the game state gets it
    // ready for use. The member keeps it alive for DeInit as well.
    _metaPopupsManager->Init();
    Register(_metaPopupsManager);
    Run(services.tryStartCrossPromo);
}

bool StartStarter::CanStartTutorialsRightAfterStart() const {
    auto tutorials = FindManager<::Dozered::Manager::TutorialsManager>();
    return tutorials && tutorials->CanStartTutorialRightAfterMetaStart();
}

// An event handler cannot await, so the flow runs in the background list.
void StartStarter::OnSceneLoadCompleted(const Events::SceneLoadCompletedPost&) { StartInBackground(RunSceneOpenFlow()); }

engine::Task<void> StartStarter::RunSceneOpenFlow() {
    const auto& services = Services();
    if (NeedShowNoInternetWindow()) {
        // Awaited before the input blocks are set, so this window is handled while input is still
        // open.
        co_await Dozered::Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindowAsync();
    }
    auto currency = FindManager<::Dozered::Manager::CurrencyManager>();
    if (!currency) {
        Log::TraceError(DarividIvuDov::Gameplay, "Something went wrong. CurrencyManager is null");
        co_return;
    }
    currency->SetFreezeViews(true);
    // Each source is blocked separately, which lets the flow later release
    // RewardsOutsideActionsNeeded on its own while others stay held.
    for (const InputBlockSource source : DetectInputBlockers()) _inputBlocker->TryBlockInput(source);
    if (_metaPopupsManager) _metaPopupsManager->BlockPopupTriggers();

    // The handlers below only note how the flow ended, so the clean-up after them is written once
    // for both success and failure.
    bool cancelled = false;
    std::exception_ptr failure;
    try {
        co_await RunSceneOpenFlowUnsafe();
    } catch (const engine::OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancelled flow leaves the blocks, the frozen views and _idle as they are; only the pending
    // rewards are still passed on.
    if (cancelled) {
        Run(services.processPendingRewardsInBackground);
        co_return;
    }
    // Also after a failure: a screen left blocked would hold the player on a dead meta screen.
    if (_metaPopupsManager) _metaPopupsManager->UnblockPopupTriggers();
    // Covers sources the flow did not release itself. After an early failure even
    // RewardsOutsideActionsNeeded may still be held.
    _inputBlocker->ForceUnblock();
    currency->SetFreezeViews(false);
    if (failure) {
        StarterBringUp::LogComponentException(failure);
        co_return;
    }
    // Reached only when the flow neither failed nor was cancelled, which is what IsIdle reports.
    SubscribeIdleHandlers();
}

std::vector<InputBlockSource> StartStarter::DetectInputBlockers() const {
    const auto& services = Services();
    std::vector<InputBlockSource> sources =
        services.rewardInputBlockSources ? services.rewardInputBlockSources() : std::vector<InputBlockSource>{};
    // One of the three conditions is enough, and the later ones are not evaluated once one holds.
    const bool outsideActions = Holds(services.needToShowNotificationPermissionRequest) ||
                                (_metaPopupsManager && _metaPopupsManager->WillShowAnyWindowOnRequest(PopupTrigger::Meta)) ||
                                CanStartTutorialsRightAfterStart();
    // Example: if the hook returns two sources and a tutorial is due right after the start, the
    // result has three entries and input is blocked once for each.
    if (outsideActions) sources.push_back(InputBlockSource::RewardsOutsideActionsNeeded);
    return sources;
}

void StartStarter::InitTutorials() const {
    if (auto tutorials = FindManager<::Dozered::Manager::TutorialsManager>()) {
        // The reset comes first so that Init starts from the reset state.
        tutorials->ResetCurrentLevelTutorialsOnLevelLose();
        tutorials->Init();
    }
}

PopupTrigger StartStarter::TakePopupTrigger() const {
    const auto& services = Services();
    const LevelFinishReason reason = services.lastLevelFinishReason ? services.lastLevelFinishReason() : LevelFinishReason::None;
    // The reason is used up as it is read, even though the method is const. With both hooks set, a
    // won level gives LevelWon once; the next call reads None and gives Meta, unless another level
    // has ended in between.
    if (services.setLastLevelFinishReason) services.setLastLevelFinishReason(LevelFinishReason::None);
    switch (reason) {
        case LevelFinishReason::LevelWon: return PopupTrigger::LevelWon;
        case LevelFinishReason::LevelLost: return PopupTrigger::LevelLost;
        default: return PopupTrigger::Meta;
    }
}

engine::Task<void> StartStarter::RunSceneOpenFlowUnsafe() {
    const auto& services = Services();
    // Decided once, before rewards and popups can change the answer. A completed flow therefore
    // initialises the tutorials exactly once: here if this is false, or after the popup queue if
    // it is true.
    const bool tutorialRightAfterStart = CanStartTutorialsRightAfterStart();
    if (!tutorialRightAfterStart) InitTutorials();
    // Awaited to its end, so the popups below do not start until the rewards flow has finished.
    if (services.runRewardsFlow) co_await services.runRewardsFlow(*_inputBlocker);
    const bool shown = co_await Dozered::Common::InternetWatcher::TryShowPlayOnlyWithInternetAsync();
    (void)shown;
    co_await TryProcessItemsScoredOffline();
    if (auto* game = Core::State::GameState::Instance()) {
        // A forced offers pass, then the sales waiting for the meta screen become visible.
        game->Require<Core::Controller::PurchasesController>().TryForceUpdateSale();
        game->Require<Core::Controller::PurchasesController>().TryShowNewRegularSales(
            Core::Config::SaleShowTrigger::Meta);
    }
    // The permission is requested only if it is needed, and the delay follows only if the request
    // hook returned true. If either hook is unset there is no pause.
    const bool pause = Holds(services.needToShowNotificationPermissionRequest) &&
                       Holds(services.requestNotificationPermission);
    if (pause) co_await engine::Delay(std::chrono::milliseconds(200), engine::DelayType::GameTime);
    // Released before the queue starts, because the popups or tutorial this source stands for need
    // the player's input.
    _inputBlocker->TryUnblockInput(InputBlockSource::RewardsOutsideActionsNeeded);
    if (_metaPopupsManager) _metaPopupsManager->UnblockPopupTriggers();
    // Taken only at this point, so if an earlier step throws, the finish reason is still stored
    // for the next time the scene opens.
    const PopupTrigger trigger = TakePopupTrigger();
    if (_metaPopupsManager) co_await _metaPopupsManager->TryStartQueue(trigger);
    if (tutorialRightAfterStart) InitTutorials();
    Run(services.checkAndResetStreakCounter);
}

engine::Task<void> StartStarter::TryProcessItemsScoredOffline() {
    const auto& services = Services();
    auto screens = FindManager<::Dozered::Manager::MetaScreenManager>();
    // Each test rules out something else that holds the screen, and a missing screen manager also
    // counts as not idle. For example, if a window closes while another is still open, this pass
    // ends here, and closing the last one tries again.
    const bool idle = !AnyWindowOpen() && screens && screens->IsMainScreenShown() &&
                      Dozered::Common::InternetWatcher::IsInternetAvailable() &&
                      !(_metaPopupsManager && _metaPopupsManager->IsRunning()) &&
                      !Holds(services.isMainRewardsFlowRunning);
    if (!idle) co_return;
    if (services.runShortEventsRewardFlow) co_await services.runShortEventsRewardFlow(*_inputBlocker);
    const bool shown = co_await Dozered::Common::InternetWatcher::TryShowPlayOnlyWithInternetAsync();
    (void)shown;
}

void StartStarter::SubscribeIdleHandlers() {
    // Without this guard a second completed open flow would subscribe twice, and each event would
    // start the reward pass twice.
    if (_idle) return;
    _idle = true;
    _windowClosed = QF::Events::Action<Events::WindowHide>::Bind(this, &StartStarter::WindowClosed);
    EventManager::Subscribe<Events::WindowHide>(this, _windowClosed);
    _internetChanged = QF::Events::Action<Events::InternetConnectionStatusChanged>::Bind(
        this, &StartStarter::OnInternetConnectionStatusChanged);
    // The second subscription to this event: the one from Init shows the internet window, this one
    // retries the rewards.
    EventManager::Subscribe<Events::InternetConnectionStatusChanged>(this, _internetChanged);
    _queueEnded = QF::Events::Action<>::Bind(this, &StartStarter::OnMetaPopupQueueEnded);
    if (_metaPopupsManager) _metaPopupsManager->QueueEnded.Subscribe(this, _queueEnded);
    _mainScreenShown = QF::Events::Action<>::Bind(this, &StartStarter::OnMainMetaScreenShown);
    if (auto screens = FindManager<::Dozered::Manager::MetaScreenManager>()) screens->MainScreenShown.Subscribe(this, _mainScreenShown);
}

void StartStarter::OnMainMetaScreenShown() { StartInBackground(TryProcessItemsScoredOffline()); }

void StartStarter::WindowClosed(const Events::WindowHide&) { StartInBackground(TryProcessItemsScoredOffline()); }

// The status in the event is not read, since the pass asks InternetWatcher itself and ends there
// if the connection is gone.
void StartStarter::OnInternetConnectionStatusChanged(const Events::InternetConnectionStatusChanged&) {
    StartInBackground(TryProcessItemsScoredOffline());
}

void StartStarter::OnMetaPopupQueueEnded() {
    // Uses the synchronous form because this handler is not a coroutine.
    Dozered::Common::InternetWatcher::TryShowPlayOnlyWithInternetSync();
    StartInBackground(TryProcessItemsScoredOffline());
}

void StartStarter::OnInternetChangedForPlayOnlyWithInternet(const Events::InternetConnectionStatusChanged&) {
    const auto& services = Services();
    auto tutorials = FindManager<::Dozered::Manager::TutorialsManager>();
    // Rewards and an active tutorial are not interrupted. A change skipped here is not stored; the
    // connection is looked at again by later steps such as the end of the popup queue.
    const bool busy = Holds(services.isMainRewardsFlowRunning) || Holds(services.isRewardWindowOpen) ||
                      (tutorials && tutorials->IsActiveTutorial());
    if (!busy) Dozered::Common::InternetWatcher::TryShowPlayOnlyWithInternetSync();
}

void StartStarter::UnsubscribeAll() {
    EventManager::Unsubscribe<Events::SceneLoadCompletedPost>(_sceneLoadCompleted);
    EventManager::Unsubscribe<Events::InternetConnectionStatusChanged>(_internetForPlayOnly);
    // The subscriptions below exist only after an open flow that ended normally.
    if (!_idle) return;
    EventManager::Unsubscribe<Events::WindowHide>(_windowClosed);
    EventManager::Unsubscribe<Events::InternetConnectionStatusChanged>(_internetChanged);
    if (_metaPopupsManager) _metaPopupsManager->QueueEnded.Unsubscribe(_queueEnded);
    if (auto screens = FindManager<::Dozered::Manager::MetaScreenManager>()) screens->MainScreenShown.Unsubscribe(_mainScreenShown);
    _idle = false;
}

void StartStarter::DeInit() {
    // Must run before the base DeInit, while the screen manager can still be looked up to remove
    // its subscription.
    UnsubscribeAll();
    // The flows of the scene end with it.
    _flows.clear();
    CommonStarter::DeInit();
    if (_windowsHelper) _windowsHelper->DeInit();
    if (_metaPopupsManager) _metaPopupsManager->DeInit();
    const auto& services = Services();
    // The order matters: the running rewards flow is cancelled first, then whatever is still
    // pending is processed without the scene.
    Run(services.cancelRewardsFlow);
    Run(services.processPendingRewardsInBackground);
}

}  // namespace Dozered::Core::Starter
