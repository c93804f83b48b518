/*
 * Drives the scene loading service frame by frame against fakes of the game, the bundle loader and
 * the batch download, then compares what they recorded with what is expected. A test sets up the
 * fakes first, requests a scene, and steps the engine until the service is idle or has reached a
 * named step. The records grow through a whole test, so one that loads twice clears them or
 * filters them by text. Later tests swap in a service whose login, priority download or music
 * never finishes by itself, and measure in frames how long it is waited for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/bundles/exceptions/BundleExceptions.h"
#include "content/loading/LoadingBundlesComposer.h"
#include "content/loading/LoadingExceptions.h"
#include "core/common/InternetWatcher.h"
#include "foundation/engine/MemoryManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/content/LoadingTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered;
using Core::Common::SceneType;
using Core::Controller::SceneController;
using loadingtest::LoadingFixture;

TEST(SceneNames, TypesFollowTheNameRulesInOrder) {
    // Several names match more than one rule, and these rows fix which rule wins. Loading_Common
    // stays Loading although it ends in _Common, while Start_x_Common becomes Common although it
    // begins with Start. Moving the Common check ahead of Loading, or behind Start, breaks one of
    // them.
    const std::pair<const char*, SceneType> cases[] = {
        {"EntryPoint", SceneType::EntryPoint}, {"EmptyScene", SceneType::EntryPoint},
        {"Start", SceneType::Start},           {"Loading", SceneType::Loading},
        {"Loading_Common", SceneType::Loading}, {"Start_x_Common", SceneType::Common},
        {"Start_x", SceneType::Start},         {"Kitchen_Italy", SceneType::Kitchen},
        {"Event_Dig", SceneType::ArcheologyEvent},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(SceneController::GetSceneType(name), type) << name;
    // The try block is there to compare the message as well as the type. FAIL leaves the test when
    // nothing is thrown.
    try {
        SceneController::GetSceneType("x");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unknown scene: 'x'");
    }
}

TEST_F(LoadingFixture, ScenesResolveAgainstTheBundleConfiguration) {
    const auto kitchen = Scenes().GetKitchenScene("Italy");
    EXPECT_EQ(kitchen.Type, SceneType::Kitchen);
    EXPECT_EQ(kitchen.GetRestaurantName(), "Italy");
    EXPECT_EQ(Scenes().GetCommon(kitchen).Value, "Kitchen_Common");
    EXPECT_EQ(Scenes().GetLoading(kitchen).Value, "Loading");
    EXPECT_EQ(Scenes().GetBundleForScene(kitchen), "kitchen_italy");
    // Kitchen_Paris obeys the name rules but is not in the configuration, so the lookup gives an
    // invalid scene and not an exception. The next check passes that invalid scene on and expects
    // an invalid result again.
    EXPECT_FALSE(Scenes().GetScene("Kitchen_Paris").IsValid());
    EXPECT_FALSE(Scenes().GetCommon(Scenes().GetScene("Kitchen_Paris")).IsValid());
    EXPECT_TRUE(Scenes().GetScene("EntryPoint").IsValid());
    EXPECT_THROW(Scenes().GetLoading(Scenes().GetScene("Loading")), std::out_of_range);
    // A name that fits no type rule throws out of LoadScene, unlike an unlisted but well-formed
    // one, which is only logged. The throw must not leave the service marked as loading, or later
    // requests would queue behind a flow that does not exist.
    EXPECT_THROW(service->LoadScene("Mystery", nullptr), std::logic_error);
    EXPECT_FALSE(service->LoadingInProcess());
}

TEST_F(LoadingFixture, FullStartLoadRunsTheStepsWithEventsAndProgress) {
    game->configWait = std::chrono::seconds(1);
    service->GoToStart();
    ASSERT_TRUE(service->LoadingInProcess());
    ASSERT_TRUE(RunUntilIdle());

    const std::vector<std::string> expectedEvents = {
        "SceneBeforeLoading Start",      "StartDownloadBundles 45000000", "SceneMainSceneLoaded",
        "SceneInitialized Start",        "SceneInitializedPost Start",    "SceneLoadCompleted Start",
        "SceneLoadCompletedPost Start"};
    EXPECT_EQ(events, expectedEvents);
    ASSERT_EQ(batch->batches.size(), 1u);
    // One batch carries the whole download, with the names in alphabetical order. None of the
    // bundles was marked as downloaded here, so the loading screen's own bundle is part of it.
    EXPECT_EQ(batch->batches[0], (std::vector<std::string>{"loading", "meta", "meta_common", "meta_italy"}));
    EXPECT_EQ(game->downloadEvents, (std::vector<std::string>{"started Italy meta", "finished Italy meta"}));

    // The comparison is exact, so a step that is added, renamed or moved in the service has to
    // change here too. The names also serve as markers: tests further down step the engine until
    // "try restore login", "preload bundles from internet", "Music loading" or the prefix "wait
    // for user" is the latest started step.
    const std::vector<std::string> steps = {"prepare",
                                            "wm prepare",
                                            "ad prepare",
                                            "load Loading bundles",
                                            "load Loading scene",
                                            "clean up after last scene",
                                            "try restore login",
                                            "trigger upload state",
                                            "target scene bundles loading",
                                            "config refresh",
                                            "preload bundles from cache",
                                            "preload bundles from internet",
                                            "misc target scene preparation",
                                            "FB avatar load",
                                            "scene tutorials preparation",
                                            "archeology event preparation",
                                            "scene prefabs preparation",
                                            "load compensations",
                                            "show force update window",
                                            "wait for user code (max 0.2 sec)",
                                            "OnAfterAllContentDownloadedAction callback call",
                                            "Music loading",
                                            "load Start bundles",
                                            "load Start scene",
                                            "load Start_Common bundles",
                                            "load Start_Common scene",
                                            "post scene load preparation"};
    ASSERT_NE(service->LastWatcher(), nullptr);
    EXPECT_EQ(service->LastWatcher()->StartedSteps(), steps);
    EXPECT_NE(service->LastTimeReport().find("Loading Start time report"), std::string::npos);

    // Bundles done and the target half loaded with the common key still 0: 0.6 + 0.4 * 0.25.
    EXPECT_NE(std::find_if(progress.begin(), progress.end(), [](float p) { return std::fabs(p - 0.7f) < 1e-6f; }),
              progress.end());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    engine::World& world = GetWorld();
    // At the end Start is active with its common scene loaded beside it, and the Loading scene
    // that covered the change is gone.
    EXPECT_EQ(world.ActiveScene().Name(), "Start");
    EXPECT_EQ(world.FindScene("Loading"), nullptr);
    EXPECT_NE(world.FindScene("Start_Common"), nullptr);
    EXPECT_FALSE(service->IsFirstLoad);
    EXPECT_EQ(game->boostersApplied, 0);
    EXPECT_EQ(game->memoryClears, 2);
    EXPECT_NE(QF::Utils::MemoryManager::SafeInstance(), nullptr);
}

TEST_F(LoadingFixture, KitchenLoadOnTheLastLevelPreparesTheNextRestaurant) {
    game->lastLevel = true;
    // With "loading" already on the device, the kitchen batch checked below holds only what the
    // target scene needs.
    loader->downloaded = {"loading"};
    service->GoToStart();
    ASSERT_TRUE(RunUntilIdle());
    // The load of Start has filled both records. Without clearing them, the batch count and the
    // first event below would belong to that load and not to the kitchen.
    events.clear();
    batch->batches.clear();

    service->GoToLevel(Scenes().GetKitchenScene("Italy"), true, Events::RandomBoosterUsage::Applied);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(batch->batches.size(), 1u);
    // Being on the last level is what brings in the next restaurant: meta_paris joins the batch of
    // an Italy kitchen, and the last background asked for is Paris.
    EXPECT_EQ(batch->batches[0],
              (std::vector<std::string>{"kitchen_italy", "kitchens_common", "meta_paris", "tutorials"}));
    EXPECT_EQ(game->backgrounds.back(), "Paris");
    EXPECT_EQ(events.front(), "SceneBeforeLoading Kitchen_Italy");
    EXPECT_EQ(events.back(), "SceneLoadCompletedPost Kitchen_Italy");
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Kitchen_Italy");
    EXPECT_NE(GetWorld().FindScene("Kitchen_Common"), nullptr);
    EXPECT_EQ(GetWorld().FindScene("Start"), nullptr);
    EXPECT_EQ(game->boostersApplied, 1);
    ASSERT_NE(service->CustomLoadingData, nullptr);
    EXPECT_TRUE(service->CustomLoadingData->IsStartedFromReplayWindow);
    EXPECT_EQ(service->CustomLoadingData->RandomBoosterUsage, Events::RandomBoosterUsage::Applied);
}

TEST_F(LoadingFixture, NothingToDownloadFiresNoDownloadEventAndEndsTheBundlePartAtOne) {
    // Completed episodes drop meta_italy from the required set. The three names marked as
    // downloaded then cover everything that is left, so no batch is started at all.
    game->allCompleted = true;
    loader->downloaded = {"loading", "meta", "meta_common"};
    service->GoToStart();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(batch->batches.empty());
    EXPECT_TRUE(game->downloadEvents.empty());
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("StartDownloadBundles"); }),
              0);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(LoadingFixture, OnlyTheFirstLoadWaitsForTheConfiguration) {
    game->configWait = std::chrono::seconds(2);
    // The configuration is held back, so the first load has to sit out its full wait of 2 s, which
    // is 120 frames.
    game->configsArrived = false;
    const int64_t start = GetEngine().Time().frameCount;
    service->GoToStart();
    ASSERT_TRUE(RunUntilIdle());
    const int64_t first = GetEngine().Time().frameCount - start;
    EXPECT_GE(first, 120);  // two seconds of 1/60 s frames

    const int64_t secondStart = GetEngine().Time().frameCount;
    service->GoToStart();
    ASSERT_TRUE(RunUntilIdle());
    // The second load must stay under one second although the wait is still set to two. The
    // download count of 2 shows that the refresh is still requested, just not waited for.
    EXPECT_LT(GetEngine().Time().frameCount - secondStart, 60);
    EXPECT_EQ(game->configDownloads, 2);
}

TEST_F(LoadingFixture, UnknownUserCodeIsWaitedForAFifthOfASecond) {
    game->userCode = false;
    service->GoToStart();
    ASSERT_TRUE(Run([&] { return service->LastWatcher()->StartedSteps().back().starts_with("wait for user"); }));
    const int64_t start = GetEngine().Time().frameCount;
    ASSERT_TRUE(Run([&] { return !service->LastWatcher()->StartedSteps().back().starts_with("wait for user"); }));
    const int64_t waited = GetEngine().Time().frameCount - start;
    // A fifth of a second is 12 frames at 1/60 s. The two extra frames leave room for the change
    // of step, which is only noticed between frames.
    EXPECT_GE(waited, 12);
    EXPECT_LE(waited, 14);
    ASSERT_TRUE(RunUntilIdle());
}

TEST_F(LoadingFixture, QueuedRequestsRunInRequestOrder) {
    service->GoToStart();
    service->LoadScene("Kitchen_Italy", nullptr);
    service->GoToStart();
    // The first request starts at once and is not counted, so three requests leave two in the
    // queue.
    EXPECT_EQ(service->QueuedRequests(), 2u);
    // Both conditions are needed: the run is over only when no flow is active and no request is
    // left to start one.
    ASSERT_TRUE(Run([&] { return !service->LoadingInProcess() && service->QueuedRequests() == 0; }, 5000));
    std::vector<std::string> completed;
    for (const auto& e : events)
        if (e.starts_with("SceneLoadCompleted ")) completed.push_back(e);
    EXPECT_EQ(completed, (std::vector<std::string>{"SceneLoadCompleted Start", "SceneLoadCompleted Kitchen_Italy",
                                                   "SceneLoadCompleted Start"}));
}

TEST_F(LoadingFixture, AnUnlistedTargetIsLoggedAndNothingElseHappens) {
    testlog::LogCapture log;
    service->LoadScene("Kitchen_Paris", nullptr);
    EXPECT_TRUE(log.Contains("LoadScene: target scene 'none' is invalid!"));
    EXPECT_FALSE(service->LoadingInProcess());
    // A few frames give a wrongly started flow the chance to show itself before the empty records
    // are checked.
    Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(loader->requested.empty());
}

TEST_F(LoadingFixture, AFailedLoadDropsEveryQueuedRequest) {
    // Keeps the batch pending, so the test can reject it at a moment of its own choosing, with two
    // more requests already waiting.
    batch->autoResolve = false;
    service->GoToLevel(Scenes().GetKitchenScene("Italy"), false, Events::RandomBoosterUsage::No);
    service->GoToStart();
    service->GoToStart();
    ASSERT_TRUE(Run([&] { return batch->running; }));
    batch->pending.Reject(std::make_exception_ptr(std::runtime_error("batch broke")));
    Step(3);
    EXPECT_FALSE(service->LoadingInProcess());
    EXPECT_EQ(service->QueuedRequests(), 0u);
    EXPECT_EQ(events.back(), "LoadFailed");
    EXPECT_EQ(game->windows, (std::vector<std::string>{"loading error: batch broke"}));
    Step(30);
    // The failed load was for a kitchen and both queued ones for Start, so a single
    // "SceneBeforeLoading Start" would mean that a queued request survived. The 30 frames before
    // this give one time to begin.
    EXPECT_EQ(std::count(events.begin(), events.end(), "SceneBeforeLoading Start"), 0);
}

// One row of the table below. The window depends on the kind of failure together with the network
// and the free space, so a row sets all three. The error is a function, so its exception is made
// only when the row runs.
struct ErrorCase {
    const char* name;
    std::function<std::exception_ptr()> error;
    bool online;
    uint64_t freeBytes;
    std::string window;
};


TEST_F(LoadingFixture, EachFailureKindChoosesItsWindow) {
    using namespace QF::Bundles::Exceptions;
    // This is 20 MB, so the row that adds 2 MB has 22 MB free and still ends in "no disk": being
    // just above the reserve is not enough. The other rows use 1 << 40 bytes, where space cannot
    // be the reason.
    const uint64_t reserve = 20 * 1024 * 1024;
    // The same "boom" error appears offline and with little space and gets a different window each
    // time, so the state of the device can outweigh the exception. The reverse holds as well: a
    // disk space exception gives "no disk" even with plenty of room, and a bundle request failure
    // gives "no internet" even when online.
    const std::vector<ErrorCase> cases = {
        {"bundle request online", [] { return std::make_exception_ptr(BundleRequestException("http://cdn/x", "x", nullptr)); },
         true, 1ull << 40, "no internet"},
        {"anything offline", [] { return std::make_exception_ptr(std::runtime_error("boom")); }, false, 1ull << 40,
         "no internet"},
        {"anything, little space", [] { return std::make_exception_ptr(std::runtime_error("boom")); }, true,
         reserve + 2 * 1024 * 1024, "no disk"},
        {"disk space error",
         [] { return std::make_exception_ptr(CheckDiskSpaceException(QF::Bundles::CheckDiskSpaceResult(10, 5, 0))); },
         true, 1ull << 40, "no disk"},
        {"missing argument", [] { return std::make_exception_ptr(Manager::ArgumentNullException("no level")); }, true,
         1ull << 40, "loading error: no level"},
        {"anything online", [] { return std::make_exception_ptr(Utils::Loading::LoadException("visitors")); }, true,
         1ull << 40, "loading error: Loading scene assets failed: 'visitors'."},
    };
    for (const auto& c : cases) {
        // Windows are appended to the list, so it is emptied to leave just this row's window for
        // the comparison.
        game->windows.clear();
        SetFreeSpace(c.freeBytes);
        // The source is installed through a static call and can be asked after this pass of the
        // loop. It therefore captures a copy of the flag and not the row, which lives only as long
        // as the test.
        const bool online = c.online;
        Common::InternetWatcher::SetReachabilitySource([online] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
        service->HandleLoadingException(c.error(), SceneType::Start);
        EXPECT_EQ(game->windows, std::vector<std::string>{c.window}) << c.name;
    }
}

TEST_F(LoadingFixture, ABundleFailureOnlineIsLoggedInFullAndTheMissingArgumentByMessage) {
    testlog::LogCapture log;
    service->HandleLoadingException(std::make_exception_ptr(QF::Bundles::Exceptions::BundleRequestException(
                                        "http://cdn/x", "x", nullptr)),
                                    SceneType::Start);
    EXPECT_TRUE(log.Contains("[Exception"));
    service->HandleLoadingException(std::make_exception_ptr(Manager::ArgumentNullException("no level")),
                                    SceneType::Start);
    // The capture still holds the output of the first call. The text "no level" comes only from
    // the second exception, so it ties these checks to the missing argument.
    EXPECT_TRUE(log.Contains("[Error]"));
    EXPECT_TRUE(log.Contains("no level"));
}

TEST_F(LoadingFixture, AFailedKitchenLoadGivesBackOneLifeUpToTheMaximum) {
    game->energy = 3;
    loader->failures["kitchen_italy"] = std::make_exception_ptr(std::runtime_error("scene bundle"));
    // All the bundles this load needs count as downloaded, so the flow gets past the download part
    // and fails when the loader is asked for kitchen_italy.
    loader->downloaded = {"kitchen_italy", "kitchens_common", "loading", "tutorials"};
    service->GoToLevel(Scenes().GetKitchenScene("Italy"), false, Events::RandomBoosterUsage::No);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(game->energy, 4);
    EXPECT_EQ(game->windows, (std::vector<std::string>{"loading error: scene bundle"}));

    // At 5 the energy is full: another failed kitchen load leaves it there, where the earlier one
    // raised it from 3 to 4.
    game->energy = 5;
    service->HandleLoadingException(std::make_exception_ptr(std::runtime_error("again")), SceneType::Kitchen);
    EXPECT_EQ(game->energy, 5);
    service->HandleLoadingException(std::make_exception_ptr(std::runtime_error("start")), SceneType::Start);
    EXPECT_EQ(game->energy, 5);
}

TEST_F(LoadingFixture, ClosingTheErrorWindowGoesToStart) {
    batch->failure = std::make_exception_ptr(
        QF::Bundles::Exceptions::BundleRequestException("http://cdn/x", "x", nullptr));
    service->GoToStart();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(game->windows, std::vector<std::string>{"no internet"});
    // A failed load does not use up the first load, so the retry is still treated as one.
    EXPECT_TRUE(service->IsFirstLoad);
    // This must come before the window is closed, because closing it starts a new load at once and
    // that load would run into the same failure.
    batch->failure = nullptr;
    game->hide();
    EXPECT_TRUE(service->LoadingInProcess());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(events.back(), "SceneLoadCompletedPost Start");
}

TEST_F(LoadingFixture, AForcedEntryPointStopsTheRunningFlow) {
    batch->autoResolve = false;
    service->GoToStart();
    service->GoToStart();  // queued behind the first
    ASSERT_TRUE(Run([&] { return batch->running; }));
    service->GoEntryPoint(true);
    EXPECT_EQ(service->LastTargetScene().Value, "EntryPoint");
    // Restored before the old batch is finished, so that a batch asked for by the entry point load
    // is not left pending as well.
    batch->autoResolve = true;
    batch->Finish();  // the old flow's batch settles after it was stopped
    ASSERT_TRUE(Run([&] { return !service->LoadingInProcess(); }, 3000));
    Step(30);
    std::vector<std::string> completed;
    for (const auto& e : events)
        if (e.starts_with("SceneLoadCompleted ")) completed.push_back(e);
    // Only the entry point completes. Neither the flow that was stopped in its batch nor the Start
    // request queued behind it may run on, and stopping them must not count as a failure: no
    // LoadFailed event and no window.
    EXPECT_EQ(completed, std::vector<std::string>{"SceneLoadCompleted EntryPoint"});
    EXPECT_EQ(std::count(events.begin(), events.end(), "LoadFailed"), 0);
    EXPECT_TRUE(game->windows.empty());
}

TEST_F(LoadingFixture, AResetStopsTheFlowAndTheNextRequestStartsAtOnce) {
    batch->autoResolve = false;
    service->GoToStart();
    ASSERT_TRUE(Run([&] { return batch->running; }));
    service->ResetState();
    EXPECT_FALSE(service->LoadingInProcess());
    batch->Finish();
    Step(60);
    // In a full load this event follows the batch, so its absence after 60 frames shows that the
    // finished batch did not wake the stopped flow.
    EXPECT_EQ(std::count(events.begin(), events.end(), "SceneMainSceneLoaded"), 0);
    batch->autoResolve = true;
    service->GoToStart();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(events.back(), "SceneLoadCompletedPost Start");
}

TEST_F(LoadingFixture, CompositionAddsPrestigeWindowsAndSkipsCompletedEpisodes) {
    const auto start = Scenes().GetScene("Start");
    const auto loading = Scenes().GetLoading(start);
    {
        // The third argument is true here and brings in common_prestige_windows. The composer
        // after this block passes false, and its exact set has no such bundle.
        Utils::LoadingBundlesComposer composer(start, loading, true, loader, Scenes(), *game);
        const auto bundles = composer.ComposeRequiredBundles();
        EXPECT_TRUE(bundles.contains("common_prestige_windows"));
        EXPECT_TRUE(bundles.contains("meta_italy"));
    }
    game->allCompleted = true;
    loader->downloaded = {"loading"};
    Utils::LoadingBundlesComposer composer(start, loading, false, loader, Scenes(), *game);
    // "loading" is missing because it is already downloaded, and meta_italy because all episodes
    // are completed.
    EXPECT_EQ(composer.ComposeRequiredBundles(), (std::set<std::string>{"meta", "meta_common"}));
    EXPECT_EQ(composer.ShowBundles({"meta"}), "Required bundles to load Start:\nmeta 1000");
}

}  // namespace

namespace {

using namespace Dozered;

// The login loop has no exit of its own, so the step can end only when the service gives up on it
// and cancels through the token.
class StuckLoginGame : public loadingtest::FakeGame {
public:
    engine::Task<> RunSilentLoginFlow(engine::CancellationToken token) override {
        while (true) co_await engine::NextFrame(token);
    }
};

class LoadingLoginTest : public loadingtest::LoadingFixture {};

TEST_F(LoadingLoginTest, ASilentLoginThatHangsIsCutAfterFiveSeconds) {
    auto stuck = std::make_shared<StuckLoginGame>();
    // Replaces the service made by the fixture. This one talks to the stuck game, so changes made
    // to the fixture's own game do not reach it.
    service = std::make_unique<Manager::LoadingService>(
        Manager::LoadingService::Dependencies{loader, batch, nullptr, nullptr, stuck, {}});
    testlog::LogCapture log;
    service->GoToStart();
    ASSERT_TRUE(Run([&] { return service->LastWatcher()->StartedSteps().back() == "try restore login"; }));
    const int64_t start = GetEngine().Time().frameCount;
    ASSERT_TRUE(Run([&] { return service->LastWatcher()->StartedSteps().back() != "try restore login"; }, 1000));
    // Five seconds are 300 frames. The load then still has to reach its end, since a login that
    // times out must not stop the player from entering.
    EXPECT_GE(GetEngine().Time().frameCount - start, 300);
    EXPECT_TRUE(log.Contains("silent login flow timed out and was canceled"));
    ASSERT_TRUE(RunUntilIdle());
}

// A priority download that reports a set progress and never finishes by itself.
class FakeBackground : public Manager::IBackgroundBundlesLoader {
public:
    void IgnoreBundlesInfoUpdate(bool ignore) override { ignoring.push_back(ignore); }
    engine::Task<> PreloadCachedEventBundlesToMemory() override {
        ++preloads;
        co_return;
    }
    bool CanStartBundlesPreload() const override { return true; }
    // Runs until it is canceled, so the wait for it is ended by the service's forecast and not by
    // the download.
    engine::Task<> DownloadFutureBundles(engine::CancellationToken token) override {
        ++priorityDownloads;
        while (true) co_await engine::NextFrame(token);
    }
    engine::Task<> DownloadAdditionalBundles(engine::CancellationToken) override {
        ++additional;
        co_return;
    }
    // Reporting completion would end the wait early and hide the forecast that the timing test
    // measures.
    bool IsProgressCompleted() const override { return false; }
    float Progress() const override { return progress; }

    float progress = 0;
    int preloads = 0, priorityDownloads = 0, additional = 0;
    std::vector<bool> ignoring;
};

class TimedGame : public loadingtest::FakeGame {
public:
    // Three windows of 1, 2 and 4 seconds, which end after 1, 3 and 7 seconds, or 60, 180 and 420
    // frames. At the end of a window the progress so far is scaled to the end of the next one, and
    // the wait goes on only if that reaches 1. With 0.2 the first check gives 0.2 / 1 * 3 = 0.6,
    // so it stops at 60 frames. With 0.4 it gives 1.2 and goes on, then 0.4 / 3 * 7 = 0.93 stops
    // it at 180.
    Manager::BackgroundLoadingInfo GetBackgroundLoadingInfo() override { return {1, 2, 4}; }
};

TEST_F(LoadingLoginTest, ThePriorityWaitFollowsItsForecast) {
    const struct {
        float progress;
        int minFrames, maxFrames;  // frames spent in "preload bundles from internet"
    } cases[] = {
        {0.0f, 60, 64},    // nothing arrives: one window
        {0.2f, 60, 64},    // 0.2 per second would not finish within the next window
        {0.4f, 180, 186},  // forecast 1.2: one more window, then 0.4 / 3 * 7 < 1
        {0.5f, 420, 430},  // 1.5, then 0.5 / 3 * 7 >= 1: every window
    };
    for (const auto& c : cases) {
        auto background = std::make_shared<FakeBackground>();
        // The progress stays at this value for the whole load, so the estimated speed falls as
        // time passes. That is how 0.4 can pass the first check and fail the second.
        background->progress = c.progress;
        service = std::make_unique<Manager::LoadingService>(Manager::LoadingService::Dependencies{
            loader, batch, background, nullptr, std::make_shared<TimedGame>(), {}});
        service->GoToStart();
        ASSERT_TRUE(Run([&] { return service->LastWatcher()->StartedSteps().back() == "preload bundles from internet"; }));
        const int64_t start = GetEngine().Time().frameCount;
        ASSERT_TRUE(Run([&] { return service->LastWatcher()->StartedSteps().back() != "preload bundles from internet"; }));
        const int64_t spent = GetEngine().Time().frameCount - start;
        EXPECT_GE(spent, c.minFrames) << c.progress;
        EXPECT_LE(spent, c.maxFrames) << c.progress;
        ASSERT_TRUE(RunUntilIdle());
        // One download serves all the windows: going on to the next window keeps waiting for it
        // and does not start it again. The additional download still runs once, even when the wait
        // was cut short.
        EXPECT_EQ(background->priorityDownloads, 1);
        EXPECT_EQ(background->additional, 1);
        EXPECT_EQ(background->ignoring.back(), true);
    }
}

}  // namespace

namespace {

class SilentMusicGame : public loadingtest::FakeGame {
public:
    // Like the stuck login, this ends only through the token, so the music step lasts until the
    // service cuts it off.
    engine::Task<> LoadAndPlaySceneMusic(const Dozered::Core::Common::SceneName&, engine::CancellationToken token) override {
        while (true) co_await engine::NextFrame(token);
    }
};

// Music never holds the scene: after its time-out the scene opens without it.
TEST_F(LoadingLoginTest, MusicThatNeverLoadsLetsTheSceneOpenWithoutItAfterItsTimeOut) {
    testlog::LogCapture log;
    auto silent = std::make_shared<SilentMusicGame>();
    service = std::make_unique<Dozered::Manager::LoadingService>(
        Dozered::Manager::LoadingService::Dependencies{loader, batch, nullptr, nullptr, silent, {}});
    service->GoToStart();
    ASSERT_TRUE(RunUntil([&] { return service->LastWatcher() && service->LastWatcher()->StartedSteps().back() == "Music loading"; }, 4000));
    const int64_t waited = GetEngine().Time().frameCount;
    ASSERT_TRUE(RunUntilIdle(4000));
    // The count runs from the start of the music step to the end of the whole load. With the 10 s
    // time-out that is 600 frames, plus 30 for opening the Start scenes and the steps after them.
    EXPECT_LE(GetEngine().Time().frameCount - waited, static_cast<int64_t>(Dozered::Manager::LoadingService::MusicTimeout * 60) + 30);
    EXPECT_EQ(std::count(events.begin(), events.end(), "LoadFailed"), 0);
    EXPECT_TRUE(silent->windows.empty());
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Start");
    // The message spells out the length of the time-out, so changing MusicTimeout means changing
    // this text as well.
    EXPECT_TRUE(log.Contains("Loading: the music of Start is not ready (not loaded within 10 s); the scene opens without it")) << log.Text();
}

}  // namespace
