/*
 * Checks how flows move between the main thread and the pool's workers, on which thread values and
 * errors arrive, and what becomes of work in flight when its engine or task goes away. A flow or
 * job runs on a worker while the test thread, which counts as the main thread, steps the engine or
 * sleeps in a polling loop. Switches back to the main thread take effect only while that thread
 * steps, and several tests hold back the steps to freeze a flow at that point. Flags that two
 * threads use at the same time are atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <future>
#include <thread>
#include <vector>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/async/ThreadPool.h"
#include "engine/async/ThreadSwitch.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "tests/engine/AsyncTestSupport.h"

namespace {

using asynctest::TestError;
using engine::Task;
using engine::TaskScheduler;
using engine::TaskStatus;

using asynctest::FrameNow;

// Spins (with short sleeps) until the flag is set by another thread.
void AwaitFlag(const std::atomic<bool>& flag) {
    // Gives up after 5000 sleeps of at least 1 ms, about five seconds, so a lost flag fails the
    // check below instead of hanging the run.
    for (int i = 0; i < 5000 && !flag.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(flag.load());
}

class AsyncThreadsTest : public asynctest::AsyncFixture {
protected:
    // Set when the fixture is constructed, on the same thread that later runs the test body and
    // steps the engine.
    const std::thread::id mainThread = std::this_thread::get_id();

    // Steps until the task finished; the workers run meanwhile.
    template <typename T>
    void StepUntilDone(const Task<T>& task) {
        for (int i = 0; i < 20000 && !task.IsCompleted(); ++i) {
            Step();
            // The first 101 steps run without a pause for quick tasks; after that each step leaves
            // the workers 100 microseconds, so the 20000 rounds last about two seconds or more.
            if (i > 100) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ASSERT_TRUE(task.IsCompleted());
    }
};

TEST_F(AsyncThreadsTest, AFlowSwitchesToAWorkerAndBackInTheUpdatePass) {
    struct Seen {
        std::thread::id onWorker;
        std::thread::id back;
        int64_t backInFrame = 0;
        bool backBeforeUpdate = false;
    } seen;
    std::atomic<bool> updated{false};
    class Probe : public engine::Component {
    public:
        std::atomic<bool>* updated = nullptr;

    protected:
        void Update() override { *updated = true; }
    };
    GetWorld().CreateObject("probe").AddComponent<Probe>().updated = &updated;
    // Uses up frame 1 before the flow starts, which is why the flow's return is expected in a
    // frame greater than 1.
    Step();
    auto flow = [](Seen& seen, std::atomic<bool>& updated) -> Task<void> {
        co_await engine::SwitchToThreadPool();
        seen.onWorker = std::this_thread::get_id();
        co_await engine::SwitchToMainThread();
        seen.back = std::this_thread::get_id();
        seen.backInFrame = FrameNow();
        // The probe sets the flag in its Update. If it is still false here, the flow came back
        // ahead of that pass in the same frame.
        seen.backBeforeUpdate = !updated;
    };
    auto task = flow(seen, updated);
    while (!task.IsCompleted()) {
        // Cleared before each step; otherwise an Update from an earlier frame would make a correct
        // return look late.
        updated = false;
        Step();
    }
    EXPECT_NE(seen.onWorker, mainThread);
    EXPECT_EQ(seen.back, mainThread);
    EXPECT_GT(seen.backInFrame, 1);
    EXPECT_TRUE(seen.backBeforeUpdate);
}

TEST_F(AsyncThreadsTest, AFlowAwaitingWorkOnTheMainThreadComesBackToTheMainThread) {
    std::thread::id workedOn;
    std::thread::id resumedOn;
    auto flow = [](std::thread::id& workedOn, std::thread::id& resumedOn) -> Task<int> {
        // The job writes through references held in the flow's frame, which stays suspended, and
        // so alive, until the job is done. No explicit switch follows: a flow that began this
        // await on the main thread is resumed there.
        const int value = co_await engine::RunOnThreadPool([&] {
            workedOn = std::this_thread::get_id();
            return 42;
        });
        resumedOn = std::this_thread::get_id();
        co_return value;
    }(workedOn, resumedOn);
    StepUntilDone(flow);
    EXPECT_EQ(flow.GetResult(), 42);
    EXPECT_NE(workedOn, mainThread);
    EXPECT_EQ(resumedOn, mainThread);
}

TEST_F(AsyncThreadsTest, AnErrorOnAWorkerReachesTheFlowOnTheMainThread) {
    std::thread::id caughtOn;
    auto throwsOnWorker = []() -> Task<int> {
        // From here on the flow is on a worker, so the error is thrown there, while the awaiting
        // flow catches it on its own thread.
        co_await engine::SwitchToThreadPool();
        throw TestError("disk full");
    };
    auto flow = [](std::thread::id& caughtOn, auto throwsOnWorker) -> Task<std::string> {
        try {
            co_await throwsOnWorker();
        } catch (const TestError& e) {
            caughtOn = std::this_thread::get_id();
            co_return e.what();
        }
        co_return "";
    }(caughtOn, throwsOnWorker);
    StepUntilDone(flow);
    EXPECT_EQ(flow.GetResult(), "disk full");
    EXPECT_EQ(caughtOn, mainThread);

    // Here no flow awaits the work; the error stays in the task until GetResult rethrows it.
    auto work = engine::RunOnThreadPool([]() -> int { throw TestError("save failed"); });
    StepUntilDone(work);
    EXPECT_THROW(work.GetResult(), TestError);
}

TEST_F(AsyncThreadsTest, AnEngineThatGoesWaitsForWorkInFlightAndDropsItsReturn) {
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> resumed{false};
    auto flow = [](std::atomic<bool>& started, std::atomic<bool>& finished, std::atomic<bool>& resumed) -> Task<void> {
        co_await engine::RunOnThreadPool([&] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            finished = true;
        });
        resumed = true;
    };
    flow(started, finished, resumed).Forget();
    // Makes sure the job is already running, so that the engine is replaced during its 30 ms sleep
    // and not before it began.
    AwaitFlag(started);
    // Has to block until the job ends, because the job writes to flags through the frame of the
    // flow that awaits it. Only then may that frame be freed.
    RecreateEngine();
    EXPECT_TRUE(finished);  // the work never outlives the flow that waits for it
    Step(5);
    EXPECT_FALSE(resumed);
}

TEST_F(AsyncThreadsTest, AFlowComingBackAfterItsEngineWentDoesNotRunInTheNextOne) {
    std::atomic<bool> onWorker{false};
    std::atomic<bool> release{false};
    std::atomic<bool> leaving{false};
    bool resumed = false;
    auto flow = [](std::atomic<bool>& onWorker, std::atomic<bool>& release, std::atomic<bool>& leaving,
                   bool& resumed) -> Task<void> {
        co_await engine::SwitchToThreadPool();
        onWorker = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Tells the test that the flow has left its loop and is about to ask for the main thread.
        leaving = true;
        co_await engine::SwitchToMainThread();
        resumed = true;
    };
    Task<void> held = flow(onWorker, release, leaving, resumed);
    AwaitFlag(onWorker);
    // The flow is still looping on its worker, as release is set only afterwards. Replacing the
    // engine therefore does not wait for a flow that merely switched to the pool, unlike a
    // RunOnThreadPool job that is being awaited.
    RecreateEngine();
    release = true;
    AwaitFlag(leaving);
    // Leaves the flow time to get from setting the flag to being suspended. A coroutine may only
    // be destroyed while suspended, so the Reset below depends on this.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Step(3);
    EXPECT_FALSE(resumed);
    held.Reset();  // safe: it waits for a main thread that will never take it
}

TEST_F(AsyncThreadsTest, ATaskDestroyedWhileItsResultIsOnItsWayBackCancelsTheWaiter) {
    std::atomic<bool> release{false};
    auto work = [](std::atomic<bool>& release) -> Task<int> {
        co_await engine::SwitchToThreadPool();
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        co_return 1;
    };
    auto held = std::make_unique<Task<int>>(work(release));
    auto waiter = [](Task<int>& task) -> Task<bool> {
        try {
            co_await task;
        } catch (const engine::OperationCanceledException&) {
            co_return true;
        }
        co_return false;
    }(*held);
    release = true;
    // Sleeps instead of stepping: the task finishes on its worker, but the waiter cannot resume
    // while the main thread runs no frame. That opens the gap in which the task is destroyed.
    for (int i = 0; i < 5000 && !held->IsCompleted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(held->IsCompleted());
    held.reset();  // before the waiter got back to the main thread for the result
    StepUntilDone(waiter);
    EXPECT_TRUE(waiter.GetResult());
}

TEST_F(AsyncThreadsTest, OtherThreadsPostToTheMainThreadForTheNextFrame) {
    std::vector<std::string> ran;
    std::thread worker([&] {
        auto& dispatcher = engine::MainThreadDispatcher::Instance();
        EXPECT_FALSE(dispatcher.IsMainThread());
        // The worker only posts; the list is changed by the jobs on the main thread, so it needs
        // no lock.
        dispatcher.Post([&] { ran.push_back("first@" + std::to_string(FrameNow())); });
        dispatcher.Post([&] { ran.push_back("second@" + std::to_string(FrameNow())); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    Step();
    // Both jobs run in the first frame after posting, in the order in which they were posted.
    EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "second@1"}));
}

// Once the engine that would run them is gone, a posted job is dropped: a
// thread that waits for it learns so at once (its promise breaks), whether it
// posted before the close or after it.
TEST_F(AsyncThreadsTest, AClosedDispatcherBreaksThePromisesOfItsJobs) {
    auto& dispatcher = engine::MainThreadDispatcher::Instance();
    const auto post = [&dispatcher] {
        auto promise = std::make_shared<std::promise<int>>();
        std::future<int> future = promise->get_future();
        // Once post returns, the job holds the last reference to the promise. Dropping the job
        // destroys the promise, which makes the future ready with a future_error.
        dispatcher.Post([promise] { promise->set_value(1); });
        return future;
    };
    std::future<int> before = post();
    dispatcher.Close();
    std::future<int> after = post();
    for (std::future<int>* future : {&before, &after}) {
        // Waiting zero seconds demands that the promise is already broken, both for the job queued
        // before Close and for the one posted after it.
        ASSERT_EQ(future->wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_THROW(future->get(), std::future_error);
    }
    dispatcher.Open();
    std::future<int> reopened = post();
    Step();
    EXPECT_EQ(reopened.get(), 1);
}

// Many flows going back and forth at once: the main-thread state they touch
// is only touched on the main thread, the rest only on one worker at a time.
TEST_F(AsyncThreadsTest, ManyFlowsHopBetweenThreadsWithoutRaces) {
    constexpr int kFlows = 32;
    constexpr int kHops = 20;
    std::vector<int> onMain(kFlows, 0);
    auto hopper = [](int id, std::vector<int>& onMain) -> Task<int> {
        int sum = 0;
        for (int hop = 0; hop < kHops; ++hop) {
            co_await engine::SwitchToThreadPool();
            // This await starts on a worker, so it covers the case of a flow that has no main
            // thread to return to. The sum lives in the coroutine frame and travels with the flow.
            sum += co_await engine::RunOnThreadPool([hop] { return hop; });  // a task started on a worker
            co_await engine::SwitchToMainThread();
            // A plain int is enough, as this line runs only after the switch to the main thread.
            ++onMain[id];
        }
        co_return sum;
    };
    std::vector<Task<int>> flows;
    for (int id = 0; id < kFlows; ++id) flows.push_back(hopper(id, onMain));
    auto all = engine::WhenAll(std::move(flows));
    StepUntilDone(all);
    const auto sums = all.GetResult();
    for (int id = 0; id < kFlows; ++id) {
        // Each flow adds 0 to 19, which is 20 * 19 / 2 = 190.
        EXPECT_EQ(sums[id], kHops * (kHops - 1) / 2);
        EXPECT_EQ(onMain[id], kHops);
    }
}

// Task frames are recycled per thread: frames made on the main thread and
// freed on another serve that thread's next tasks, and the main thread goes on
// making its own.
TEST_F(AsyncThreadsTest, TaskFramesFreedOnAnotherThreadServeItsNextTasks) {
    constexpr int kTasks = 300;
    // Has no wait, so each task is finished when the call returns and its result can be read on
    // another thread without a step.
    auto make = [](int value) -> Task<int> { co_return value; };
    std::vector<Task<int>> made;
    for (int i = 0; i < kTasks; ++i) made.push_back(make(i));
    std::atomic<long> workerSum{0};
    std::thread worker([&] {
        long sum = 0;
        for (auto& task : made) {
            sum += task.GetResult();
            // Frees the frame on the worker although it was made on the main thread. The main
            // thread leaves the vector alone until the join.
            task.Reset();
        }
        for (int i = 0; i < kTasks; ++i) sum += make(i).GetResult();
        workerSum = sum;
    });
    long mainSum = 0;
    // Runs alongside the worker, so both threads make and free frames at the same time.
    for (int i = 0; i < kTasks; ++i) mainSum += make(i).GetResult();
    worker.join();
    // 300 * 299 / 2 = 44850. The worker counts it twice, once from the tasks handed over and once
    // from its own, giving 89700.
    const long expected = long(kTasks) * (kTasks - 1) / 2;
    EXPECT_EQ(workerSum, 2 * expected);
    EXPECT_EQ(mainSum, expected);
}

TEST_F(AsyncThreadsTest, DetachedFlowsFinishingOnWorkersCleanUpAfterThemselves) {
    std::atomic<int> done{0};
    auto flow = [](std::atomic<int>& done) -> Task<void> {
        co_await engine::SwitchToThreadPool();
        ++done;
    };
    // No step follows: these flows never return to the main thread, so they have to finish and be
    // removed without its help.
    for (int i = 0; i < 64; ++i) flow(done).Forget();
    for (int i = 0; i < 5000 && done < 64; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(done, 64);
    // A flow raises the counter before it ends, so 64 can be reached while some are still listed
    // as detached. Their removal needs a wait of its own.
    for (int i = 0; i < 5000 && engine::detail::DetachedTasks::Count() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(engine::detail::DetachedTasks::Count(), 0u);
}

}  // namespace
