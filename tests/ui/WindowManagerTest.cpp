/*
 * Runs the window manager together with its loader, cache and canvas on the built-in window
 * bundles, and checks the stack, the queue, caching, pausing and failed loads. A request goes from
 * the manager to the loader, which reads a template on a worker thread; the instance then lands
 * under the canvas and on the stack. Tests therefore wait with RunUntil rather than count frames.
 * The fixture swaps the game's pause for a hook that records who holds one. The last test uses a
 * fixture without that hook and checks the game's own pause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ui/windows/WindowEvents.h"
#include "engine/async/Task.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "tests/ui/BuiltInWindowBundles.h"
#include "foundation/events/EventManager.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "core/state/GameState.h"
#include "progress/controller/PauseController.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManagerInitializer.h"

namespace {

using namespace Dozered::Common::UI;
namespace fs = std::filesystem;

using Template = std::shared_ptr<engine::GameObject>;

// What a settled promise holds: its template, or rethrows its error.
Template ResultOf(const engine::Promise<Template>& promise) {
    // Call this with a settled promise. The callbacks write into these locals by reference and the
    // result is read straight after they are attached, so a pending promise would give null here
    // and call back into a frame that is gone.
    Template value;
    std::exception_ptr error;
    promise.Then([&](const Template& t) { value = t; }).Catch([&](std::exception_ptr e) { error = e; });
    if (error) std::rethrow_exception(error);
    return value;
}

// The kitchen's helper: a window's pause ends when it hides.
class KitchenHelper : public CommonWindowsHelper {
protected:
    // The controller is the key the pause is held under, so the same pointer must be given on
    // release as when the window was shown.
    void OnWindowHide(const Dozered::Events::WindowHide& hide) override { WindowPause::UnpauseBy(hide.WindowController); }
};

// The members are built in order of dependence: the canvas first, then the cache on it, the loader
// on the cache and the bundles, and last the manager on the other three. The tests look into these
// same shared objects to see what the manager did.
class WindowManagerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bundles = std::make_shared<windowtest::BuiltInBundles>(DataDir());
        // The prestige bundle is deliberately not among those served here. One test serves it for
        // itself, and another relies on its absence to see a load fail.
        bundles->Serve("common_windows");
        bundles->Serve("common_kitchen_windows");
        TitledWindow::RegisterTemplateTypes();
        canvas = WindowManagerInitializer::CreateCanvas();
        cache = WindowManagerInitializer::CreateCache(canvas);
        loader = std::make_shared<WindowContentLoader>(bundles, WindowManagerInitializer::CreateSetup(), cache);
        windows = WindowManagerInitializer::CreateManager(loader, cache, canvas);
        WindowController::UseWindowManager(windows);
        // Each pause adds an entry, even for a holder already present, so a count of 1 in a test
        // proves that it paused once. Erasing by key removes every entry of that holder, so a
        // single release ends all of its pauses. The pauses counter goes up on pausing and never
        // comes down.
        WindowPause::SetHook([this](const void* holder, bool pause) {
            if (pause) {
                ++pauses;
                holders.insert(holder);
            } else {
                holders.erase(holder);
            }
        });
    }
    // The test's own pause hook stands in for the game's until the test ends,
    // when the program's composition sets the game's again.
    void TearDown() override {
        WindowController::UseWindowManager({});
        windows.reset();
        engine::AssetBundle::UnloadAllAssetBundles();
        // Handlers subscribed by a test may refer to its locals, as the animation counter further
        // down does. They have to go before another test raises the same events.
        QF::Events::EventManager::Instance().ClearEventHandlers();
        EngineFixture::TearDown();
    }

    // The window types on the stack, bottom first.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (auto* controller : windows->Stack()) names.push_back(controller->Window()->WindowTypeName());
        return names;
    }
    // Steps until the predicate holds. Frames count towards maxFrames only while
    // no window content is loading: a template loads on a worker thread, as fast
    // as the machine lets it, so the wait for it is a wait on the load itself
    // (with a generous bound, so that a load that never ends fails the test).
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 600) {
        const auto hung = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // The predicate is tried before the first step, so a condition that already holds costs no
        // frame. With a limit of 600 it is tried once more after the 600th step before the wait
        // gives up. Frames are stepped during a load too, but those do not use up the limit.
        for (int frames = 0; !predicate();) {
            if (windows->IsLoadingContent()) {
                if (std::chrono::steady_clock::now() > hung) return false;
                // Yields to the loading thread, which would otherwise compete with a loop stepping
                // frames as fast as it can.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            } else if (++frames > maxFrames) {
                return false;
            }
            Step();
        }
        return true;
    }
    WindowController* Top() const { return windows->CurrentWindow(); }
    void Open(const std::string& type) {
        windows->ShowWindow(WindowType{type});
        // Top is null until the content has loaded and may still be the covered window after that,
        // so the type is compared as well as the visibility.
        ASSERT_TRUE(RunUntil([&] { return Top() && Top()->Window()->WindowTypeName() == type && Top()->IsVisible(); }))
            << type;
    }
    void CloseTop() {
        ASSERT_TRUE(Top()) << "no window to close";
        // The forced hide takes the window off the stack within the call. The two frames after it
        // give the follow-up work time to run, such as waking the window below.
        Top()->Hide(true);
        Step(2);
    }

    std::shared_ptr<windowtest::BuiltInBundles> bundles;
    std::shared_ptr<WindowCanvas> canvas;
    std::shared_ptr<WindowCache> cache;
    std::shared_ptr<WindowContentLoader> loader;
    std::shared_ptr<WindowManager> windows;
    // A multiset rather than a set, so that a second pause by the same holder shows up in the
    // count.
    std::multiset<const void*> holders;
    int pauses = 0;
};

TEST_F(WindowManagerTest, EveryWindowOfTheTableHasATemplateWithItsComponentAndController) {
    bundles->Serve("common_prestige_windows");
    const auto setup = WindowManagerInitializer::CreateSetup();
    ASSERT_EQ(setup->Order().size(), 53u);
    for (const auto& type : setup->Order()) {
        const auto& info = *setup->Find(type);
        auto prefab = loader->LoadTemplateFromBundle(info.Type, info.Identifier);
        ASSERT_TRUE(RunUntilWithin([&] { return !prefab.IsPending(); })) << type.Name;
        ASSERT_TRUE(prefab.IsResolved()) << type.Name;
        // Checked on an instance under the canvas, as a shown window would be, and destroyed in
        // the same round so that the 53 windows do not pile up.
        auto& object = GetWorld().Instantiate(*ResultOf(prefab), canvas->Object());
        EXPECT_TRUE(FindWindowComponent(object, type)) << type.Name;
        // The background and the blocking foreground have a window component like the others but
        // no controller, since they are not opened and closed as windows themselves.
        const bool shared = type.Name == "WindowBackground" || type.Name == "BlockingForeground";
        EXPECT_EQ(object.GetComponent<WindowController>() != nullptr, !shared) << type.Name;
        GetWorld().Destroy(object);
    }
    EXPECT_TRUE(setup->Find(WindowType{"NoInternetConnectionWindow"})->IsCached);
    EXPECT_FALSE(setup->Find(WindowType{"RateWindow"})->IsCached);
    EXPECT_EQ(setup->Find(WindowType{"WinWindow"})->Type, WindowContentType::Kitchen);
    EXPECT_EQ(setup->Find(WindowType{"PrestigeLeaderboardWindow"})->Type, WindowContentType::Prestige);
}

TEST_F(WindowManagerTest, TheTableAndTheBundleNamesRefuseWhatTheyDoNotKnow) {
    EXPECT_EQ(WindowBundleResolver::GetBundleName(WindowContentType::Kitchen), "common_kitchen_windows");
    try {
        // A value without a bundle must be refused with its number in the message. The ADD_FAILURE
        // after the call is needed because a call that threw nothing would otherwise pass
        // unnoticed.
        WindowBundleResolver::GetBundleName(static_cast<WindowContentType>(3));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Not supported type: 3");
    }
    WindowContentSetup setup;
    setup.ForType(WindowContentType::Embedded).Add("ShopWindow");
    // The second Add of the same name throws instead of replacing the first entry.
    EXPECT_THROW(setup.Add("ShopWindow"), std::invalid_argument);
    EXPECT_EQ(WindowType::Of<TitledWindow>().Name, "TitledWindow");
}

TEST_F(WindowManagerTest, OpeningSuspendsTheCoveredWindowAndClosingWakesIt) {
    Open("ShopWindow");
    auto* shop = Top();
    Open("SettingsWindow");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"ShopWindow", "SettingsWindow"}));
    // The covered window leaves the screen over some frames, so its object is waited for. The
    // pointer to it stays good, because a suspended window keeps its place on the stack.
    EXPECT_TRUE(RunUntil([&] { return !shop->Object()->ActiveSelf(); }));
    EXPECT_EQ(shop->State(), WindowState::Suspended);

    CloseTop();
    EXPECT_EQ(Stack(), std::vector<std::string>{"ShopWindow"});
    EXPECT_TRUE(RunUntil([&] { return shop->IsVisible(); }));
    EXPECT_TRUE(shop->Object()->ActiveSelf());
    // The background belongs to the stack as a whole: it stays while one window is left and its
    // object is switched off after the last has closed.
    ASSERT_TRUE(windows->Background());
    EXPECT_TRUE(windows->Background()->IsShown());

    CloseTop();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(windows->HasWindows());
    EXPECT_TRUE(RunUntil([&] { return !windows->Background()->Object()->ActiveSelf(); }));
}

TEST_F(WindowManagerTest, TheLastCloseRunsExactlyOneQueuedAction) {
    Open("ShopWindow");
    int callbacks = 0;
    // The second request for the same type is dropped, so the size stays 1; the callback then
    // makes it 2. The first close takes RateWindow and leaves the callback waiting, because a
    // window is now open. Closing that one runs the callback.
    windows->EnqueueWindow(WindowType{"RateWindow"});
    windows->EnqueueWindow(WindowType{"RateWindow"});
    EXPECT_EQ(windows->QueueSize(), 1u);
    windows->ShowOrEnqueueSingleWindow(WindowType{"SettingsWindow"});  // the queue is busy: dropped
    EXPECT_EQ(windows->QueueSize(), 1u);
    windows->EnqueueCallback([&] { ++callbacks; });
    EXPECT_EQ(windows->QueueSize(), 2u);

    CloseTop();
    EXPECT_TRUE(RunUntil([&] { return Stack() == std::vector<std::string>{"RateWindow"}; }));
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(windows->QueueSize(), 1u);
    CloseTop();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(windows->HasWindows());
}

TEST_F(WindowManagerTest, AnActionThatOpensNoWindowDoesNotStallTheQueue) {
    Open("ShopWindow");
    int callbacks = 0;
    // The callback is at the front and opens nothing, so no later close would come to move the
    // queue on. The same close must therefore go on to RateWindow.
    windows->EnqueueCallback([&] { ++callbacks; });
    windows->EnqueueWindow(WindowType{"RateWindow"});
    CloseTop();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(RunUntil([&] { return Stack() == std::vector<std::string>{"RateWindow"}; }));
}

TEST_F(WindowManagerTest, HidingACoveredWindowTakesItOffTheStackAndLeavesTheTop) {
    Open("ShopWindow");
    auto* shop = Top();
    windows->ShowWindow(WindowType{"SettingsWindow"}, [](BaseWindow& window) {
        // Set before Show, so that the window already refuses suspension when another one is
        // opened over it. Open is not used here because it takes no callback.
        window.Controller()->CanBeSuspended = false;
        window.Controller()->Show();
    });
    ASSERT_TRUE(RunUntil([&] { return Stack().size() == 2; }));
    auto* settings = Top();
    testlog::LogCapture log;
    // A window that can't be suspended keeps the one below on screen: the player may close that one.
    windows->ShowWindow(WindowType{"RateWindow"}, [](BaseWindow& window) {
        window.Controller()->CanBeSuspended = false;
        window.Controller()->Show();
    });
    ASSERT_TRUE(RunUntil([&] { return Stack().size() == 3; }));
    // Settings is in the middle of the three. Hiding it must not wake ShopWindow, as RateWindow
    // still lies over it; the stack closes the gap and a line is logged.
    settings->Hide(true);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"ShopWindow", "RateWindow"}));
    EXPECT_TRUE(log.Contains("WindowManager.OnHide: Try to hide non-top window"));
    EXPECT_EQ(Top()->Window()->WindowTypeName(), "RateWindow");
    EXPECT_EQ(shop->State(), WindowState::Suspended);
}

TEST_F(WindowManagerTest, AKitchenWindowLoadsFromItsBundleWhileTheGamePausesAndIsReusedUntilTheNextScene) {
    windows->ShowWindow(WindowType{"LoseLastChanceWindow"});
    EXPECT_TRUE(loader->IsWindowLoading());
    EXPECT_TRUE(windows->HasWindows());
    // While the content loads there is no controller yet to hold the pause, so the loader holds it
    // under its own address and lets go when the window arrives.
    EXPECT_EQ(holders.count(loader.get()), 1u);
    ASSERT_TRUE(RunUntil([&] { return Top() != nullptr; }));
    EXPECT_FALSE(loader->IsWindowLoading());
    EXPECT_EQ(holders.count(loader.get()), 0u);
    EXPECT_FALSE(cache->Contains(WindowType{"LoseLastChanceWindow"}));  // only embedded windows stay
    auto* first = Top()->Object();

    CloseTop();
    windows->ShowWindow(WindowType{"LoseLastChanceWindow"});
    // No frame is stepped between the request and this check, so a window here proves that the
    // kept instance was used and nothing was loaded.
    ASSERT_TRUE(Top());
    EXPECT_EQ(Top()->Object(), first);  // reused at once
    CloseTop();

    windows->RefreshSceneRelatedWindows();
    Step(1);
    windows->ShowWindow(WindowType{"LoseLastChanceWindow"});
    // Loading again shows that the scene refresh let go of the kept instance.
    EXPECT_TRUE(loader->IsWindowLoading());
    ASSERT_TRUE(RunUntil([&] { return Top() != nullptr; }));
}

TEST_F(WindowManagerTest, EmbeddedWindowsStayCachedAfterTheirFirstShowingAndClearingTheCacheLoadsThemAgain) {
    Open("RateWindow");
    EXPECT_TRUE(cache->Contains(WindowType{"RateWindow"}));
    auto* first = Top()->Object();
    CloseTop();
    // The same refresh that drops a kitchen window leaves this one alone; it takes
    // ClearWindowCache to make it load again.
    windows->RefreshSceneRelatedWindows();
    Step(1);
    windows->ShowWindow(WindowType{"RateWindow"});
    ASSERT_TRUE(Top());
    EXPECT_EQ(Top()->Object(), first);
    CloseTop();
    windows->ClearWindowCache();
    Step(1);
    EXPECT_FALSE(cache->Contains(WindowType{"RateWindow"}));
    Open("RateWindow");
}

TEST_F(WindowManagerTest, PreloadingInstantiatesTheCachedWindowsOncePerPass) {
    windows->PrepareForSceneLoading();
    EXPECT_TRUE(loader->IsPreloading());
    windows->PrepareForSceneLoading();  // no second pass while the first runs
    ASSERT_TRUE(RunUntil([&] { return !loader->IsPreloading(); }));
    for (const char* type : {"ShopWindow", "ErrorWindow", "NoInternetConnectionWindow", "WinWindow", "PauseWindow"})
        EXPECT_TRUE(cache->Contains(WindowType{type})) << type;
    // RateWindow is not marked as cached in the table, so preloading passes it over.
    EXPECT_FALSE(cache->Contains(WindowType{"RateWindow"}));
    // The canvas's child count would grow if the second pass made new instances of windows the
    // cache already holds.
    const auto before = canvas->Object()->Children().size();
    windows->PrepareForSceneLoading();
    ASSERT_TRUE(RunUntil([&] { return !loader->IsPreloading(); }));
    EXPECT_EQ(canvas->Object()->Children().size(), before);
}

TEST_F(WindowManagerTest, ASceneChangeDuringALoadDropsTheTemplateAndReleasesThePause) {
    windows->ShowWindow(WindowType{"LossEarningsWindow"});
    EXPECT_EQ(holders.count(loader.get()), 1u);
    // The load is given up inside this call: the pause is free and the loader idle before a frame
    // is stepped. The frames after it give a late template the chance to turn up, and it must not
    // become a window.
    windows->PrepareForSceneLoading();
    EXPECT_EQ(holders.count(loader.get()), 0u);
    EXPECT_FALSE(loader->IsWindowLoading());
    Step(10);
    EXPECT_FALSE(windows->HasWindow(WindowType{"LossEarningsWindow"}));
}

TEST_F(WindowManagerTest, AWindowWhoseLoadEndsAfterTheCanvasWentIsDroppedWithALine) {
    testlog::LogCapture log;
    windows->ShowWindow(WindowType{"LoseLastChanceWindow"});
    ASSERT_TRUE(loader->IsWindowLoading());
    // Destroys the canvas's object while the template is still being read. The shared pointer
    // keeps the canvas itself readable, which is how IsDestroyRequested can be asked afterwards.
    // The load must still come to an end, or the loader would count as loading for good.
    engine::Engine::Current().GetWorld().Destroy(*canvas->Object());
    Step(1);
    EXPECT_TRUE(canvas->IsDestroyRequested());
    EXPECT_TRUE(RunUntil([&] { return !loader->IsWindowLoading(); }));
    Step(2);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_TRUE(log.Contains("InitWindow(LoseLastChanceWindow): no instance")) << log.Text();
}

TEST_F(WindowManagerTest, AWindowWhoseBundleIsMissingShowsTheErrorWindow) {
    testlog::LogCapture log;
    windows->ShowWindow(WindowType{"PrestigeLeaderboardWindow"});
    ASSERT_TRUE(RunUntil([&] { return Top() != nullptr; }));
    // The failure is turned into a window the player can see, and the loader is left free. Asked
    // directly, the loader hands the error to its caller instead, with the name of the bundle that
    // was wanted.
    EXPECT_EQ(Stack(), std::vector<std::string>{"ErrorWindow"});
    EXPECT_TRUE(log.Contains("WindowManager.LoadWindow(PrestigeLeaderboardWindow)"));
    EXPECT_TRUE(log.Contains("ERROR WINDOW CALLED Error in window initialization"));
    EXPECT_FALSE(loader->IsWindowLoading());
    auto prefab = loader->LoadWindowFromBundle(WindowType{"PrestigeLeaderboardWindow"});
    try {
        ResultOf(prefab);
        ADD_FAILURE() << "no error";
    } catch (const BundleNotReadyException& e) {
        EXPECT_EQ(e.BundleName, "common_prestige_windows");
    }
}

TEST_F(WindowManagerTest, TheNoConnectionWindowShowsEvenWithoutItsBundle) {
    // Emptied after SetUp served the bundles, so the window about to be shown cannot come from one
    // of them.
    bundles->downloaded.clear();  // the content server is down: no bundle can be had
    testlog::LogCapture log;
    CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
    ASSERT_TRUE(RunUntil([&] { return Top() && Top()->IsVisible(); }));
    EXPECT_EQ(Stack(), std::vector<std::string>{"NoInternetConnectionWindow"});
    EXPECT_TRUE(log.Contains("the built-in window stands in"));
    // Any other window still fails as a missing bundle does.
    auto prefab = loader->LoadWindowFromBundle(WindowType{"ShopWindow"});
    EXPECT_THROW(ResultOf(prefab), BundleNotReadyException);
}

TEST_F(WindowManagerTest, AWindowTypeOutsideTheTableIsNotFound) {
    testlog::LogCapture log;
    // The call stands outside the try block: an unknown type must not throw here but come back as
    // a rejected promise, which ResultOf then rethrows.
    auto prefab = loader->LoadWindowFromBundle(WindowType{"NotAWindow"});
    try {
        ResultOf(prefab);
        ADD_FAILURE() << "no error";
    } catch (const ContentNotFoundException& e) {
        EXPECT_EQ(e.ContentName, "NotAWindow");
        EXPECT_STREQ(e.what(),
                     "WindowContentSetup does not contain setup for type 'NotAWindow'. See WindowManagerInitializer");
    }
}

TEST_F(WindowManagerTest, AWindowShownThroughTheHelperPausesTheKitchenUntilItHides) {
    // Has to live until the window has hidden, as it is the one that releases the pause. The
    // helper's static calls take the pause with the window's controller as holder.
    KitchenHelper kitchen;
    CommonWindowsHelper::ShowWindow(WindowType{"PauseWindow"}, [](BaseWindow& window) { window.Controller()->Show(); });
    ASSERT_TRUE(RunUntil([&] { return Top() && Top()->IsVisible(); }));
    auto* pause = Top();
    EXPECT_EQ(holders.count(pause), 1u);
    const int before = pauses;
    // Already open, even while it hides: ignored, no second holder.
    CommonWindowsHelper::ShowWindow(WindowType{"PauseWindow"}, [](BaseWindow& window) { window.Controller()->Show(); });
    pause->Hide();
    // The window is disappearing at this point but still counts as open. A pause taken now would
    // raise the counter, which is why the number of pauses is compared and not just the holders.
    CommonWindowsHelper::ShowWindow(WindowType{"PauseWindow"}, [](BaseWindow& window) { window.Controller()->Show(); });
    EXPECT_EQ(pauses, before);
    ASSERT_TRUE(RunUntil([&] { return pause->State() == WindowState::Hidden; }));
    EXPECT_EQ(holders.count(pause), 0u);

    // Queued and shown later: no pause.
    CommonWindowsHelper::ShowOrEnqueueSingleWindow(WindowType{"RateWindow"}, {});
    ASSERT_TRUE(RunUntil([&] { return Top() && Top()->IsVisible(); }));
    EXPECT_TRUE(holders.empty());
}

TEST_F(WindowManagerTest, AnAwaitedWindowCompletesAtTheFirstFrameAfterItHid) {
    auto task = CommonWindowsHelper::ShowWindowAsync(WindowType{"RateWindow"}, [](BaseWindow& window) {
        window.Controller()->Show();
    });
    ASSERT_TRUE(RunUntil([&] { return Top() && Top()->IsVisible(); }));
    Step(5);
    EXPECT_FALSE(task.IsCompleted());
    Top()->Hide(true);
    // Still open right after the forced hide: the task is completed by the next frame, not from
    // within the hide.
    EXPECT_FALSE(task.IsCompleted());
    Step(1);
    EXPECT_TRUE(task.IsCompleted());

    // An ignored request does not leave its caller waiting.
    Open("ShopWindow");
    // ShopWindow is already open, so nothing new is shown and no hide will follow. The task
    // completes after one frame although the window stays open.
    auto ignored = CommonWindowsHelper::ShowWindowAsync(WindowType{"ShopWindow"}, {});
    Step(1);
    EXPECT_TRUE(ignored.IsCompleted());
}

}  // namespace

// A click on a window still fading in lands on a button the player has not seen
// yet (the last chance taken by a tap meant for the kitchen): the window's buttons
// take clicks once its show animation has ended, and again after a wake-up.
TEST_F(WindowManagerTest, AWindowTakesNoClickUntilItsShowAnimationHasEnded) {
    int ended = 0;
    QF::Events::EventManager::Subscribe<Dozered::Events::WindowAnimationComplete>(
        this, QF::Events::Action<Dozered::Events::WindowAnimationComplete>(
                  [&](const Dozered::Events::WindowAnimationComplete&) { ++ended; }));
    // Looks the buttons up afresh on each call, inactive ones included, so buttons switched on
    // during the animation are not missed.
    auto buttons = [&] { return Top()->Object()->GetComponentsInChildren<engine::ui::Button>(true); };
    auto anyTakesClicks = [&] {
        const auto all = buttons();
        return std::any_of(all.begin(), all.end(), [](const engine::ui::Button* b) { return b->IsInteractable(); });
    };

    windows->ShowWindow(WindowType{"SettingsWindow"});
    ASSERT_TRUE(RunUntil([&] { return Top() && Top()->State() != WindowState::Hidden; }));
    ASSERT_FALSE(buttons().empty());
    int framesWhileShowing = 0;
    while (ended == 0 && framesWhileShowing < 600) {
        EXPECT_FALSE(anyTakesClicks()) << "frame " << framesWhileShowing << ", state " << static_cast<int>(Top()->State());
        Step(1);
        ++framesWhileShowing;
    }
    ASSERT_EQ(ended, 1);
    // Guards the loop above: had the animation ended at once, its check would hardly have run and
    // the test would prove little.
    EXPECT_GT(framesWhileShowing, 1);
    EXPECT_TRUE(anyTakesClicks());

    // Covered, then uncovered: again no click until it has faded back in.
    auto* settings = Top();
    Open("ShopWindow");
    CloseTop();
    // After a wake-up the state is Shown before the fade has finished, so the state alone does not
    // tell whether clicks are taken. The check that follows must run in that gap, before another
    // frame is stepped.
    ASSERT_TRUE(RunUntil([&] { return settings->State() == WindowState::Shown; }));
    EXPECT_FALSE(anyTakesClicks());
    EXPECT_TRUE(RunUntil([&] { return anyTakesClicks(); }));
}

// The program's composition sets the game's window pause before every test,
// whatever hook an earlier test put in its place (WindowManagerTest counts
// the pauses with one of its own): a window's pause holds the running game
// state's pause until the window lets it go.
class WindowPauseHookTest : public testkit::EngineFixture {};

TEST_F(WindowPauseHookTest, EveryTestStartsWithTheGamesWindowPause) {
    using Dozered::Core::State::GameState;
    // Starts from a new game state, so no pause left by earlier work can affect the result. The
    // controller is fetched after the creation because it belongs to that state.
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    auto* pauses = Dozered::Core::Controller::PauseController::Instance();
    ASSERT_NE(pauses, nullptr);
    // Stands in for a window: the pause knows its holder by address alone, so the value does not
    // matter, but the same address must be given to release it.
    const int window = 0;
    WindowPause::PauseBy(&window);
    EXPECT_TRUE(pauses->IsPaused());
    WindowPause::UnpauseBy(&window);
    EXPECT_FALSE(pauses->IsPaused());
    GameState::DestroyInstanceForTests();
}
