/*
 * Brings scene starters up in a test world, steps it frame by frame and checks what they show,
 * block, log and register. The shared fixture clears the static state at both ends of a test and
 * swaps in windows and pictures from built-in bundles. A test then puts lambdas into the static
 * Services() hooks, creates the starter, steps a few frames and, for the start scene's open flow,
 * fires SceneLoadCompletedPost. Hooks have to be set after SetUp, which resets that state, and
 * before the starter reaches them. The input blocker and thread service tests need no world and
 * run without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/events/SceneEvents.h"
#include "game/starter/InputBlocker.h"
#include "core/common/ThreadService.h"
#include "core/common/InternetWatcher.h"
#include "core/events/AppEvents.h"
#include "game/starter/KitchenStarter.h"
#include "game/starter/LoadingStarter.h"
#include "game/starter/NativeProxyCrashWorkaround.h"
#include "game/starter/StartStarter.h"
#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "engine/core/Scene.h"
#include "foundation/events/EventManager.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "content/loading/LoadingService.h"
#include "ui/popups/MetaPopupsManager.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/views/LoadingProgressView.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowManagerInitializer.h"
#include "tests/ui/BuiltInWindowBundles.h"
#include "tests/economy/RewardPictures.h"

namespace {

using Dozered::Common::LevelFinishReason;
using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Dozered::Common::UI::WindowManager;
using Dozered::Common::UI::WindowManagerInitializer;
using Dozered::Context::HearthmereContext;
using Dozered::Core::Starter::InputBlocker;
using Dozered::Core::Starter::InputBlockSource;
using Dozered::Core::Starter::KitchenStarter;
using Dozered::Core::Starter::StarterBringUp;
using Dozered::Core::Starter::StartStarter;
using Dozered::Core::State::GameState;
using Dozered::Manager::Common::PopupTrigger;

// The block follows the set of active sources, not the number of calls. With two sources active,
// releasing the first one twice still leaves the second, so the screen stays blocked until that
// one is released too.
TEST(InputBlockerTest, TheScreenStaysBlockedWhileAnySourceIsActive) {
    auto windows = std::make_shared<WindowManager>();
    InputBlocker blocker(windows);
    blocker.TryBlockInput(InputBlockSource::ShowEventRewardWindow);
    blocker.TryBlockInput(InputBlockSource::RewardsOutsideActionsNeeded);
    EXPECT_TRUE(windows->IsScreenBlocked());

    blocker.TryUnblockInput(InputBlockSource::ShowEventRewardWindow);
    EXPECT_TRUE(windows->IsScreenBlocked());
    blocker.TryUnblockInput(InputBlockSource::ShowEventRewardWindow);  // not active any more: nothing changes
    EXPECT_TRUE(windows->IsScreenBlocked());
    blocker.TryUnblockInput(InputBlockSource::RewardsOutsideActionsNeeded);
    EXPECT_FALSE(windows->IsScreenBlocked());

    // ForceUnblock drops both sources at once, with no matching TryUnblockInput for either.
    blocker.TryBlockInput(InputBlockSource::FinishRewardFlow);
    blocker.TryBlockInput(InputBlockSource::ShowCakeSeriesActivationFlow);
    blocker.ForceUnblock();
    EXPECT_FALSE(windows->IsScreenBlocked());
    EXPECT_TRUE(blocker.ActiveSources().empty());
}

// A scene starter test: a fresh game state, context and hooks for each test.
class StarterFixture : public testkit::EngineFixture {
protected:
    // The static state is reset before anything is installed, so the reset cannot undo this
    // set-up. The context's loaders and window manager are remembered before they are replaced,
    // because TearDown puts them back.
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAll();
        // The windows come from the built-in window bundle, as after the entry scene's download.
        auto& context = HearthmereContext::Instance();
        // The rewards controller, started with the game state, loads its pictures
        // from the built-in bundle here (the context has made its loaders): the
        // game's own loader would reach for the content host, and its failure
        // would land in a later step's log.
        _previousLoaders = Dozered::Bundles::TrackLoaders::Current();
        // Only the Default track gets a loader. SetCurrent takes the address of the member, so the
        // map has to stay alive until TearDown points the loaders elsewhere.
        _loaders[Dozered::Bundles::BundleTrack::Default] = std::make_shared<rewardstest::RewardPictures>();
        Dozered::Bundles::TrackLoaders::SetCurrent(&_loaders);
        _contextWindows = context.Get<::Dozered::Common::UI::WindowManager>();
        _bundles = std::make_shared<windowtest::BuiltInBundles>(DataDir());
        _bundles->Serve("common_windows");
        Dozered::Common::UI::TitledWindow::RegisterTemplateTypes();
        // The loader and the manager must be given the same cache, and the manager the same canvas
        // the cache was created with. The bundle is served before any of them is built.
        auto canvas = WindowManagerInitializer::CreateCanvas();
        auto cache = WindowManagerInitializer::CreateCache(canvas);
        auto loader = std::make_shared<Dozered::Common::UI::WindowContentLoader>(_bundles, WindowManagerInitializer::CreateSetup(), cache);
        context.Set<::Dozered::Common::UI::WindowManager>(WindowManagerInitializer::CreateManager(loader, cache, canvas));
    }
    // The loaders are put back only if this fixture's are still the current ones, so loaders set
    // by someone else in the meantime are left in place.
    void TearDown() override {
        // The context's own loaders again, while the context that made them lives.
        if (Dozered::Bundles::TrackLoaders::Current() == &_loaders) Dozered::Bundles::TrackLoaders::SetCurrent(_previousLoaders);
        // Starters and game state are reset while the context still holds this fixture's window
        // manager. The context's own manager returns after that, and the loaded bundles are
        // unloaded last, before the engine goes down.
        ResetAll();
        HearthmereContext::Instance().Set<::Dozered::Common::UI::WindowManager>(_contextWindows);
        engine::AssetBundle::UnloadAllAssetBundles();
        EngineFixture::TearDown();
    }
    // The hooks capture test locals and the fixture by reference or pointer, so they must not be
    // called once their test is over. The starters are reset before the game state goes.
    static void ResetAll() {
        StartStarter::ResetForTests();
        KitchenStarter::ResetForTests();
        StarterBringUp::ResetForTests();
        GameState::DestroyInstanceForTests();
    }
    // Looked up in the context on every call, so it gives the manager SetUp installed. The context
    // must hold one, as the pointer is dereferenced unchecked.
    static WindowManager& Windows() { return *HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>(); }

private:
    // The manager found in the context at SetUp, held here so that it outlives its replacement.
    std::shared_ptr<WindowManager> _contextWindows;
    std::shared_ptr<windowtest::BuiltInBundles> _bundles;
    Dozered::Bundles::TrackBundlesLoaders _loaders;
    // Not owned: it belongs to whoever made it current, and may be null if no loaders were set.
    const Dozered::Bundles::TrackBundlesLoaders* _previousLoaders = nullptr;
};

class StartStarterTest : public StarterFixture {
protected:
    void SetUp() override {
        StarterFixture::SetUp();
        // The finish reason goes through a member of the fixture, so a test can choose how the
        // player arrived and also see the starter write it back.
        auto& s = StartStarter::Services();
        s.lastLevelFinishReason = [this] { return reason; };
        s.setLastLevelFinishReason = [this](LevelFinishReason value) { reason = value; };
    }

    // Opens the start scene and lets the loading service report it loaded; returns its starter.
    StartStarter& Open() {
        // The scene of an earlier Open goes first and a frame passes before the new one is made,
        // so two start scenes do not answer the same load event.
        if (_scene) GetWorld().Destroy(*_scene);
        Step(1);
        _scene = &GetWorld().CreateObject("Start");
        auto& starter = _scene->AddComponent<StartStarter>();
        // The starter gets two frames to start before the load is reported. If it is not idle
        // within the limit the expectation fails, but the starter is still returned and the test
        // runs on.
        Step(2);
        QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompletedPost{"Start", {}});
        EXPECT_TRUE(RunUntil([&] { return starter.IsIdle(); }, 120));
        return starter;
    }
    // The list is returned by value, so it can be compared after the scene that produced it is
    // gone.
    static std::vector<PopupTrigger> Triggers(StartStarter& starter) {
        return starter.MetaPopupsManager()->StartedTriggers();
    }

    // Set it before Open; the starter sets it to None while opening.
    LevelFinishReason reason = LevelFinishReason::None;

private:
    // Owned by the world and null until the first Open. Tests that create their own start object
    // do not record it here.
    engine::GameObject* _scene = nullptr;
};

// A won or lost level has its own trigger, while leaving a level and not having played one both
// give Meta. Every pass opens a new scene, so exactly one trigger is expected in its list, and the
// reason has to be used up by then.
TEST_F(StartStarterTest, TheWayThePlayerArrivedPicksThePopupTrigger) {
    const std::pair<LevelFinishReason, PopupTrigger> cases[] = {
        {LevelFinishReason::LevelWon, PopupTrigger::LevelWon},
        {LevelFinishReason::LevelLost, PopupTrigger::LevelLost},
        {LevelFinishReason::PlayerLeft, PopupTrigger::Meta},
        {LevelFinishReason::None, PopupTrigger::Meta}};
    for (const auto& [finish, trigger] : cases) {
        reason = finish;
        auto& starter = Open();
        EXPECT_EQ(Triggers(starter), std::vector<PopupTrigger>{trigger}) << static_cast<int>(finish);
        EXPECT_EQ(reason, LevelFinishReason::None);
    }
}

// The reason is set once. The first open reads LevelWon and writes None back, so the second open
// reads None and picks Meta.
TEST_F(StartStarterTest, AfterAWonLevelTheNextOpenWithoutALevelGivesMeta) {
    reason = LevelFinishReason::LevelWon;
    EXPECT_EQ(Triggers(Open()), std::vector<PopupTrigger>{PopupTrigger::LevelWon});
    EXPECT_EQ(Triggers(Open()), std::vector<PopupTrigger>{PopupTrigger::Meta});
}

// Both hooks sample the screen while they run. Comparing with a list of two also fails if one of
// them was skipped or ran twice, and afterwards no source may be left active.
TEST_F(StartStarterTest, InputStaysBlockedUntilThePermissionStepIsOver) {
    std::vector<bool> blockedAt;
    auto& s = StartStarter::Services();
    s.needToShowNotificationPermissionRequest = [] { return true; };
    // The co_return makes the lambda a coroutine, as its Task return type needs. Captures live in
    // the lambda object and not in the coroutine frame, so the hook must outlive the flow it
    // started.
    s.runRewardsFlow = [&](InputBlocker&) -> engine::Task<void> {
        blockedAt.push_back(Windows().IsScreenBlocked());
        co_return;
    };
    s.requestNotificationPermission = [&] {
        blockedAt.push_back(Windows().IsScreenBlocked());
        return true;
    };
    auto& starter = Open();
    EXPECT_EQ(blockedAt, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Windows().IsScreenBlocked());
    EXPECT_TRUE(starter.GetInputBlocker().ActiveSources().empty());
}

TEST_F(StartStarterTest, TheAskedForNoInternetWindowComesBeforeEverythingElse) {
    auto data = std::make_shared<Dozered::Manager::CustomLoadingData>();
    data->NeedShowNoInternetWindow = true;
    // The request has to be in the loading service before the scene reports itself loaded, since
    // the open flow looks for it then.
    HearthmereContext::Instance().Get<::Dozered::Manager::LoadingService>()->CustomLoadingData = data;
    bool rewards = false;
    StartStarter::Services().runRewardsFlow = [&](InputBlocker&) -> engine::Task<void> {
        rewards = true;
        co_return;
    };
    // Open() is of no use here: it waits for an idle starter, and the flow is held for as long as
    // the window is up.
    auto& starter = GetWorld().CreateObject("Start").AddComponent<StartStarter>();
    Step(2);
    QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompletedPost{"Start", {}});
    EXPECT_TRUE(RunUntilWithin([&] { return Windows().HasWindow(Dozered::Common::UI::CommonWindowsHelper::NoInternetWindow); }));
    EXPECT_FALSE(rewards);
    EXPECT_FALSE(starter.IsIdle());

    // An ASSERT, because the next line dereferences the window. Hiding it is what lets the flow go
    // on to the rewards and then to idle.
    ASSERT_TRUE(Windows().CurrentWindow());
    Windows().CurrentWindow()->Hide(true);
    EXPECT_TRUE(RunUntil([&] { return starter.IsIdle(); }, 60));
    EXPECT_TRUE(rewards);
}

TEST_F(StartStarterTest, AFailedOpenFlowIsLoggedAndReleasesTheScreen) {
    auto& s = StartStarter::Services();
    s.rewardInputBlockSources = [] { return std::vector<InputBlockSource>{InputBlockSource::FinishRewardFlow}; };
    // Waiting one frame before the throw makes the failure arrive after Fire has returned, so the
    // test can first see the screen blocked by FinishRewardFlow.
    s.runRewardsFlow = [](InputBlocker&) -> engine::Task<void> {
        co_await engine::NextFrame();
        throw std::runtime_error("rewards broke");
    };
    testlog::LogCapture log;
    auto& starter = GetWorld().CreateObject("Start").AddComponent<StartStarter>();
    Step(2);
    QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompletedPost{"Start", {}});
    EXPECT_TRUE(Windows().IsScreenBlocked());
    // Three frames cover the one the hook waits for and the handling of its exception. The screen
    // and the popups are released, yet the starter does not count as idle, because its open flow
    // never finished.
    Step(3);
    EXPECT_TRUE(log.Contains("rewards broke"));
    EXPECT_FALSE(Windows().IsScreenBlocked());
    EXPECT_FALSE(starter.MetaPopupsManager()->IsBlocked());
    EXPECT_FALSE(starter.IsIdle());
}

TEST_F(StartStarterTest, AClosedWindowOnTheIdleMetaScreenRunsTheShortEventsFlowOnlyWhenNoneIsLeft) {
    // Reachability is reported as a local network, so the result does not depend on the machine
    // running the test.
    Dozered::Common::InternetWatcher::SetReachabilitySource(
        [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    int shortFlows = 0;
    StartStarter::Services().runShortEventsRewardFlow = [&](InputBlocker&) -> engine::Task<void> {
        ++shortFlows;
        co_return;
    };
    Open();
    // Later checks are relative to this count. A hide with no window left adds one; a hide while
    // ShopWindow is shown or queued adds nothing, so the count stays at atOpen + 1.
    const int atOpen = shortFlows;  // the open flow tries once itself

    QF::Events::EventManager::Fire(Dozered::Events::WindowHide{});
    Step(1);
    EXPECT_EQ(shortFlows, atOpen + 1);

    Windows().EnqueueCallback([] {});  // held while the queue waits
    Windows().ShowWindow(Dozered::Common::UI::WindowType{"ShopWindow"});
    QF::Events::EventManager::Fire(Dozered::Events::WindowHide{});
    Step(1);
    EXPECT_EQ(shortFlows, atOpen + 1);
    // The source is static and would otherwise stay in place for later tests.
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
}

TEST_F(StartStarterTest, LeavingTheSceneDuringTheOpenFlowEndsItAndProcessesPendingRewards) {
    auto& s = StartStarter::Services();
    std::vector<std::string> calls;
    // A delay of 1000 frames far outlasts the few steps below, so the flow is still in its rewards
    // step when the scene is destroyed.
    s.runRewardsFlow = [](InputBlocker&) -> engine::Task<void> { co_await engine::DelayFrame(1000); };
    s.cancelRewardsFlow = [&] { calls.push_back("cancel"); };
    s.processPendingRewardsInBackground = [&] { calls.push_back("pending"); };
    s.checkAndResetStreakCounter = [&] { calls.push_back("streak"); };
    auto& object = GetWorld().CreateObject("Start");
    auto& starter = object.AddComponent<StartStarter>();
    Step(2);
    QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompletedPost{"Start", {}});
    Step(2);
    // Fetched before the destroy, since the starter reference must not be used afterwards.
    auto popups = starter.MetaPopupsManager();
    GetWorld().Destroy(object);
    Step(2);
    // The exact list fixes the order, cancel before pending, and shows that the streak check was
    // not reached. No popup trigger was started either.
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "pending"}));
    EXPECT_TRUE(popups->StartedTriggers().empty());
    // Nothing of the scene answers any more.
    QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompletedPost{"Start", {}});
    // The same events that drive a living scene are fired again; an unchanged list shows that the
    // destroyed starter no longer reacts to them.
    QF::Events::EventManager::Fire(Dozered::Events::WindowHide{});
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "pending"}));
}

class KitchenStarterTest : public StarterFixture {
protected:
    // The kitchen object is created inside a scene of its own, named for the restaurant, and not
    // in the world's default place.
    KitchenStarter& AddKitchen() {
        auto& scene = GetWorld().CreateScene("Kitchen_Italy");
        return GetWorld().CreateObject("Kitchen", &scene).AddComponent<KitchenStarter>();
    }
    // Null until a level process is registered, which the tests read as "the level has not
    // started".
    static std::shared_ptr<Dozered::Manager::LevelProcessManager> LevelProcess() {
        return GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    }
};

// No currentLevel hook is set, so there is no valid level to launch. One error comes from the
// level check and one from the starter, whose message appears once in five frames: the launch is
// not tried again.
TEST_F(KitchenStarterTest, AnInvalidLevelLogsTwoErrorsAndStaysIdle) {
    testlog::LogCapture log;
    auto& kitchen = AddKitchen();
    Step(5);
    EXPECT_TRUE(log.Contains("LevelId.CheckLevelValid:"));
    EXPECT_EQ(log.Count("KitchenStarter: Level is not launched properly"), 1);
    EXPECT_FALSE(kitchen.IsInit());
    EXPECT_EQ(LevelProcess(), nullptr);
}

TEST_F(KitchenStarterTest, TheLevelStartsAfterTwoFrameEndsThenPausesAreCleared) {
    std::vector<std::string> calls;
    auto& s = KitchenStarter::Services();
    s.currentLevel = [] { return LevelId("Italy", 2, LevelHandlerType::Normal); };
    // The hook looks at the level process at the moment it is called, so the recorded text tells
    // whether the pauses were cleared before or after the start. The process may still be null
    // then, hence the check.
    s.clearPauses = [&] {
        auto process = LevelProcess();
        calls.push_back(process && process->IsLevelActive() ? "pauses cleared after the start" : "pauses cleared");
    };
    auto& kitchen = AddKitchen();
    Step(1);  // started; the first frame end passes
    EXPECT_EQ(LevelProcess(), nullptr);
    EXPECT_FALSE(kitchen.IsInit());
    Step(1);  // the second frame end: everything is initialised and the level starts
    ASSERT_NE(LevelProcess(), nullptr);
    EXPECT_TRUE(LevelProcess()->IsLevelActive());
    EXPECT_TRUE(kitchen.IsInit());
    EXPECT_EQ(kitchen.RestaurantName(), "Italy");
    EXPECT_EQ(calls, std::vector<std::string>{"pauses cleared after the start"});
    // The level's end opens its windows through the kitchen's window opener.
    EXPECT_NE(LevelProcess()->WindowsHelper(), nullptr);
}

TEST_F(KitchenStarterTest, AKitchenLeftBeforeItsSecondFrameEndStartsNothing) {
    int cleared = 0;
    auto& s = KitchenStarter::Services();
    s.currentLevel = [] { return LevelId("Italy", 2, LevelHandlerType::Normal); };
    s.clearPauses = [&] { ++cleared; };
    auto& kitchen = AddKitchen();
    // One step leaves the starter between its two frame ends: started, but with the level not yet
    // launched.
    Step(1);
    // Taken while the kitchen is still waiting. The same count at the end shows that leaving
    // neither added managers nor removed others.
    const size_t before = GameState::Instance()->ManagerResolver()->Count();
    testlog::LogCapture log;
    GetWorld().Destroy(*kitchen.Object());
    Step(3);
    EXPECT_EQ(log.Count("Exception"), 0) << log.Text();
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(LevelProcess(), nullptr);
    EXPECT_EQ(GameState::Instance()->ManagerResolver()->Count(), before);
}

TEST_F(KitchenStarterTest, VisitorsAreRegisteredBeforeTheLevelProcess) {
    KitchenStarter::Services().currentLevel = [] { return LevelId("Italy", 0, LevelHandlerType::Normal); };
    AddKitchen();
    Step(3);
    const auto managers = GameState::Instance()->ManagerResolver()->Managers();
    // Gives the position of the first manager the predicate accepts, or the size of the list if
    // none does.
    const auto indexOf = [&](auto isA) {
        return std::find_if(managers.begin(), managers.end(), [&](const auto& m) { return isA(m.get()); }) -
               managers.begin();
    };
    const auto visitors = indexOf([](auto* m) { return dynamic_cast<Dozered::Manager::VisitorsManager*>(m) != nullptr; });
    const auto process =
        indexOf([](auto* m) { return dynamic_cast<Dozered::Manager::LevelProcessManager*>(m) != nullptr; });
    // This makes sure the process was found. The next check then covers the visitors too: in a
    // list of 10, absent visitors would give 10, which cannot be below a process at 9 or less.
    ASSERT_LT(process, static_cast<long>(managers.size()));
    EXPECT_LT(visitors, process);
}

TEST_F(KitchenStarterTest, TheCommonKitchenSceneFindsTheKitchenAndRegistersNothing) {
    KitchenStarter::Services().currentLevel = [] { return LevelId("Italy", 0, LevelHandlerType::Normal); };
    auto& kitchen = AddKitchen();
    Step(3);
    // Counted after three frames, when the kitchen has registered its own managers, so any
    // difference later would come from the common scene.
    const size_t managers = GameState::Instance()->ManagerResolver()->Count();
    auto& common = GetWorld().CreateObject("Common").AddComponent<Dozered::Core::Starter::CommonKitchenStarter>();
    Step(2);
    EXPECT_TRUE(common.IsInit());
    EXPECT_EQ(common.Starter(), &kitchen);
    EXPECT_EQ(GameState::Instance()->ManagerResolver()->Count(), managers);
}

class LoadingStarterTest : public StarterFixture {};

// Records the variants its group applied.
class RecordingAdapter : public Dozered::Kitchen::UI::DesktopAdapter::BaseDesktopAdapter {
public:
    // One entry per call, true for the phone's variant. Comparing with {true} therefore checks
    // both the variant and that it was applied just once.
    std::vector<bool> applied;
    void ApplyAdapter(bool isMobile) override { applied.push_back(isMobile); }
};

// The loading and the start scenes' starters apply their layout group once, for the platform the
// program presents itself as (Android here: the phone's variant).
TEST_F(LoadingStarterTest, TheLoadingAndStartStartersApplyTheirLayoutForThePlatform) {
    namespace DA = Dozered::Kitchen::UI::DesktopAdapter;
    // Puts the group and its recorder on one object and hands the recorder back through the
    // pointer reference. The world owns both components.
    const auto group = [this](const char* name, RecordingAdapter*& recorder) -> DA::DesktopAdapterGroup& {
        auto& object = GetWorld().CreateObject(name);
        auto& layout = object.AddComponent<DA::DesktopAdapterGroup>();
        recorder = &object.AddComponent<RecordingAdapter>();
        layout.SubAdapters.push_back(recorder->HandleAs<DA::BaseDesktopAdapter>());
        return layout;
    };
    RecordingAdapter* loadingLayout = nullptr;
    RecordingAdapter* startLayout = nullptr;
    auto& loading = GetWorld().CreateObject("Loading").AddComponent<Dozered::Core::Starter::LoadingStarter>();
    // The groups are assigned before the first step, so they are in place when the starters start.
    // No load event is fired in this test: the layout does not wait for one.
    loading.DesktopAdapterGroup = group("LoadingLayout", loadingLayout).HandleAs<DA::DesktopAdapterGroup>();
    auto& start = GetWorld().CreateObject("Start").AddComponent<StartStarter>();
    start.RootAdapter = group("StartLayout", startLayout).HandleAs<DA::DesktopAdapterGroup>();
    Step(3);
    EXPECT_EQ(loadingLayout->applied, std::vector<bool>{true});
    EXPECT_EQ(startLayout->applied, std::vector<bool>{true});
}

TEST_F(LoadingStarterTest, TheLoadingSceneFollowsOneSceneChange) {
    engine::Component* opened = nullptr;
    // Kept in a named variable because the same action has to be passed to Unsubscribe. It
    // captures a local by reference, so it must be removed before the test returns.
    const QF::Events::Action<Dozered::Events::LoadingOpen> onOpen(
        [&](const Dozered::Events::LoadingOpen& e) { opened = e.Starter; });
    QF::Events::EventManager::Subscribe<Dozered::Events::LoadingOpen>(this, onOpen);
    auto& object = GetWorld().CreateObject("Loading");
    auto& starter = object.AddComponent<Dozered::Core::Starter::LoadingStarter>();
    auto& camera = GetWorld().CreateObject("LoadingCamera");
    starter.LoadingCamera = camera.GetHandle();
    auto& progress = GetWorld().CreateObject("Progress").AddComponent<Dozered::Common::UI::LoadingProgressView>();
    starter.LoadingProgressView = progress.HandleAs<Dozered::Common::UI::LoadingProgressView>();
    Step(2);
    EXPECT_EQ(opened, &starter);
    EXPECT_TRUE(progress.IsInitialised());

    // The second value is the one the view reports as its real progress: 0.25, not 0.5.
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(0.5f, 0.25f, 0));
    EXPECT_FLOAT_EQ(progress.RealProgress(), 0.25f);
    // Once the main scene is loaded the loading camera is destroyed, and its handle tests false a
    // frame later.
    QF::Events::EventManager::Fire(Dozered::Events::SceneMainSceneLoaded{});
    Step(1);
    EXPECT_FALSE(starter.LoadingCamera);

    // Its end tells the window manager nothing: the next scene's starter refreshes the windows.
    const int unloads = Windows().SceneUnloads();
    // Only the starter's object is destroyed. The progress view sits on another object and lives
    // on, so it can still be asked whether the starter shut it down.
    GetWorld().Destroy(object);
    Step(1);
    EXPECT_EQ(Windows().SceneUnloads(), unloads);
    EXPECT_FALSE(progress.IsInitialised());
    QF::Events::EventManager::Unsubscribe<Dozered::Events::LoadingOpen>(onOpen);
}

// Three start scenes come up and the log gets one line. The capture has to exist before the first
// of them, and the workaround must not have run yet when the test begins.
TEST_F(StarterFixture, TheCrashWorkaroundRunsOncePerProcess) {
    testlog::LogCapture log;
    for (int scene = 0; scene < 3; ++scene) {
        GetWorld().CreateObject("Start").AddComponent<StartStarter>();
        Step(1);
    }
    EXPECT_TRUE(Dozered::Core::Starter::NativeProxyCrashWorkaround::IsCalled());
    EXPECT_EQ(log.Count("Workaround applied"), 1);
}

TEST_F(StarterFixture, DebugToolsStartInEverySceneOfANonProductionBuildOnly) {
    for (const auto build : {engine::BuildType::Production, engine::BuildType::QA}) {
        // The build type must be set before the scenes are created, because the starters decide on
        // the tools as they start.
        Dozered::Context::Configs::ResetForTests(
            engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::Amazon, build});
        int started = 0;
        StarterBringUp::Services().startDebugTools = [&] { ++started; };
        for (int scene = 0; scene < 2; ++scene) {
            GetWorld().CreateObject("Start").AddComponent<StartStarter>();
            Step(1);
        }
        // Production gives 0 and QA gives 2, one per new scene. The two Production scenes are
        // still in the world during the QA pass and add nothing to its count.
        EXPECT_EQ(started, build == engine::BuildType::Production ? 0 : 2);
    }
    Dozered::Context::Configs::ResetForTests();
}

TEST(ThreadServiceTest, TheRecordedMainThreadAndFolderServeWorkers) {
    // Forgets any main thread recorded earlier in the process, so the first question is asked with
    // none known: the answer is false, with an error logged.
    Dozered::Common::ThreadService::ResetForTests();
    {
        testlog::LogCapture log;
        EXPECT_FALSE(Dozered::Common::ThreadService::IsOnMainThread());
        EXPECT_TRUE(log.Contains("[Error] [110] MainThreadId is not initialized, returning false for IsOnMainThread"));
    }
    // Records the calling thread, here the test's own, as the main one.
    Dozered::Common::ThreadService::Init();
    EXPECT_TRUE(Dozered::Common::ThreadService::IsOnMainThread());
    // Starts as true so that only the worker's answer can make it false. The join ends the worker
    // before the value is read.
    bool onMainFromWorker = true;
    std::thread([&] { onMainFromWorker = Dozered::Common::ThreadService::IsOnMainThread(); }).join();
    EXPECT_FALSE(onMainFromWorker);
    Dozered::Common::ThreadService::ResetForTests();
}

}  // namespace
