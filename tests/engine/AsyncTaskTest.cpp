/*
 * These tests pin down the life of a Task coroutine: when it starts, how its value or error
 * reaches the code that awaits it, and what happens when the task is destroyed, forgotten, or left
 * behind by its engine. Small helper flows wait some frames and then return, throw or log; a test
 * starts them, advances the engine with Step, and reads status, log or flags. Errors that nobody
 * reads land in the fixture's handler and are fetched with Unobserved(). Flow lambdas called on
 * the spot take their state as parameters, because the closure dies at the end of the statement
 * while the coroutine frame keeps its parameters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/async/detail/DetachedTasks.h"
#include "tests/engine/AsyncTestSupport.h"

namespace {

using namespace std::chrono_literals;
using asynctest::TestError;
using engine::DelayType;
using engine::Task;
using engine::TaskScheduler;
using engine::TaskStatus;

class AsyncTaskTest : public asynctest::AsyncFixture {};

// Sets the flag when destroyed: tells that a flow's locals were freed.
struct Sentinel {
    explicit Sentinel(bool& freed) : _freed(freed) {}
    ~Sentinel() { _freed = true; }
    // Held by reference, so the flag must outlive the coroutine frame in which the sentinel lives.
    bool& _freed;
};

Task<int> ValueAfterFrames(int frames, int value) {
    co_await engine::DelayFrame(frames);
    co_return value;
}

// Rethrows through the given pointer instead of throwing a new error, so a test can compare the
// pointer it passed in with the one that arrives. With 0 frames the failure happens inside the
// call, and the returned task is already Faulted.
Task<int> FailAfterFrames(int frames, std::exception_ptr error) {
    co_await engine::DelayFrame(frames);
    std::rethrow_exception(error);
}

// The name is taken by value because it is read again after the suspension, when a caller's
// temporary would be gone. The log is a reference and must outlive the flow.
Task<void> WaitFrames(int frames, std::vector<std::string>& log, std::string name) {
    log.push_back(name + " starts");
    co_await engine::DelayFrame(frames);
    log.push_back(name + " ends");
}

TEST_F(AsyncTaskTest, AFlowRunsUntilItsFirstWaitBeforeTheCallReturns) {
    std::vector<std::string> log;
    Task<void> flow = WaitFrames(2, log, "flow");
    log.push_back("returned");
    Step(2);
    // "flow starts" before "returned" shows that the body runs inside the call; "flow ends" needs
    // the two steps.
    EXPECT_EQ(log, (std::vector<std::string>{"flow starts", "returned", "flow ends"}));
    EXPECT_EQ(flow.Status(), TaskStatus::Succeeded);
}

TEST_F(AsyncTaskTest, AwaitingATaskGivesItsValueInTheFrameItFinished) {
    int64_t resumedAt = -1;
    auto outer = [](int64_t& resumedAt) -> Task<int> {
        const int a = co_await ValueAfterFrames(2, 20);
        const int b = co_await ValueAfterFrames(0, 1);  // already finished: goes on at once
        resumedAt = TaskScheduler::Current().Time().frameCount;
        co_return a + b;
    }(resumedAt);
    // Two steps are just enough: the first await ends in frame 2 and the second costs no frame.
    // Had the second one suspended, outer would still be pending here.
    Step(2);
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.GetResult(), 21);
    EXPECT_EQ(resumedAt, 2);
}

TEST_F(AsyncTaskTest, AnErrorReachesTheAwaiterAsTheSameExceptionObject) {
    const auto error = std::make_exception_ptr(TestError("pack is broken"));
    std::exception_ptr caught;
    auto outer = [](std::exception_ptr error, std::exception_ptr& caught) -> Task<void> {
        try {
            co_await FailAfterFrames(1, error);
        } catch (const TestError&) {
            caught = std::current_exception();
        }
    }(error, caught);
    Step();
    // Exception pointers compare equal only when they refer to the same object, so a copy made on
    // the way would fail this check.
    EXPECT_EQ(caught, error);
    EXPECT_EQ(outer.Status(), TaskStatus::Succeeded);
    // An error that was delivered to an awaiter counts as observed, even though nobody called
    // GetResult on the inner task.
    EXPECT_TRUE(Unobserved().empty());
}

TEST_F(AsyncTaskTest, AnErrorPassesThroughEveryAwaitingLevel) {
    auto level2 = []() -> Task<int> {
        co_await engine::NextFrame();
        throw TestError("deep");
    };
    // The + 1 is never reached: the await rethrows, and level1 has no handler, so its own task
    // takes over the error.
    auto level1 = [level2]() -> Task<int> { co_return co_await level2() + 1; };
    Task<int> top = level1();
    Step();
    EXPECT_EQ(top.Status(), TaskStatus::Faulted);
    EXPECT_THROW(top.GetResult(), TestError);
}

TEST_F(AsyncTaskTest, DestroyingATaskStopsItsFlowAndFreesItsLocals) {
    bool freed = false;
    bool ranOn = false;
    auto flow = [](bool& freed, bool& ranOn) -> Task<void> {
        Sentinel sentinel(freed);
        co_await engine::Delay(1s, DelayType::GameTime);
        ranOn = true;
    }(freed, ranOn);
    Step(2);
    // Two frames are far short of one second, so the delay is still registered with the scheduler.
    EXPECT_EQ(TaskScheduler::Current().WaitCount(), 1u);
    // Reset destroys the suspended frame, which runs the Sentinel's destructor and withdraws the
    // wait. Both show at once, without a step.
    flow.Reset();
    EXPECT_TRUE(freed);
    EXPECT_EQ(TaskScheduler::Current().WaitCount(), 0u);
    // 120 frames at 1/60 s are 2 s, well past the delay; a wait left behind would now resume a
    // frame that no longer exists.
    Step(120);
    EXPECT_FALSE(ranOn);
}

TEST_F(AsyncTaskTest, AFlowAwaitingATaskThatIsDestroyedElsewhereIsCancelled) {
    // Kept on the heap so the test can destroy the task at a chosen moment while the waiter still
    // refers to it.
    auto held = std::make_unique<Task<int>>(ValueAfterFrames(10, 1));
    auto waiter = [](Task<int>& held) -> Task<bool> {
        try {
            co_await held;
        } catch (const engine::OperationCanceledException&) {
            co_return true;
        }
        co_return false;
    }(*held);
    Step(2);
    // The waiter is resumed with the cancellation during this call; no step follows before its
    // result is checked.
    held.reset();
    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_TRUE(waiter.GetResult());
}

TEST_F(AsyncTaskTest, ATaskGivesItsResultOnce) {
    auto task = ValueAfterFrames(0, 5);
    // The first GetResult uses the value up; a second call is a logic error, not a repeat of the
    // 5.
    EXPECT_EQ(task.GetResult(), 5);
    EXPECT_THROW(task.GetResult(), std::logic_error);

    auto pending = ValueAfterFrames(3, 5);
    auto first = [](Task<int>& t) -> Task<int> { co_return co_await t; }(pending);
    // The first flow already waits for this task, so this await throws inside the second flow,
    // which is finished before any step. The first waiter is undisturbed and still gets its 5.
    auto second = [](Task<int>& t) -> Task<int> { co_return co_await t; }(pending);
    EXPECT_THROW(second.GetResult(), std::logic_error);  // one awaiter at a time
    Step(3);
    EXPECT_EQ(first.GetResult(), 5);

    // A default-constructed task has no flow behind it; awaiting it fails instead of waiting
    // forever.
    Task<int> empty;
    auto onEmpty = [](Task<int>& t) -> Task<int> { co_return co_await t; }(empty);
    EXPECT_THROW(onEmpty.GetResult(), std::logic_error);
}

TEST_F(AsyncTaskTest, AForgottenFlowRunsOnByItself) {
    std::vector<std::string> log;
    // Without Forget the temporary task would be destroyed at the end of this statement and its
    // flow stopped with it.
    WaitFrames(3, log, "detached").Forget();
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"detached starts", "detached ends"}));
    EXPECT_EQ(engine::detail::DetachedTasks::Count(), 0u);
}

TEST_F(AsyncTaskTest, UnobservedErrorsAreReportedOnce) {
    struct Case {
        const char* name;
        std::function<void(std::exception_ptr)> run;
        bool reported;
    };
    // An error is due for a report when its task goes away unread, whether the failure came before
    // or after Forget. Reading it through GetResult settles it, and a cancellation is not treated
    // as an error.
    const std::vector<Case> cases{
        {"forgotten flow that fails later", [](auto e) { FailAfterFrames(2, e).Forget(); }, true},
        {"forgotten flow that fails at once", [](auto e) { FailAfterFrames(0, e).Forget(); }, true},
        {"task dropped with its error", [](auto e) { auto t = FailAfterFrames(0, e); }, true},
        {"task whose error was read",
         [](auto e) {
             auto t = FailAfterFrames(0, e);
             EXPECT_EQ(t.Status(), TaskStatus::Faulted);
             EXPECT_ANY_THROW(t.GetResult());
         },
         false},
        {"forgotten flow that was cancelled",
         [](auto) {
             engine::CancellationTokenSource source;
             auto flow = [](engine::CancellationToken token) -> Task<void> {
                 co_await engine::Delay(1s, DelayType::GameTime, token);
             };
             flow(source.Token()).Forget();
             source.Cancel();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateEngine();
        // The fixture's list keeps growing from case to case, so each case is judged by the
        // difference and not by the total.
        const auto before = Unobserved().size();
        const auto error = std::make_exception_ptr(TestError(c.name));
        c.run(error);
        // Three steps cover the slowest case, which fails in frame 2.
        Step(3);
        const auto reported = Unobserved();
        ASSERT_EQ(reported.size() - before, c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(reported.back(), error);
        }
    }
}

TEST_F(AsyncTaskTest, TheDefaultReportWritesToStderrAndAFailingHandlerNeverCrashes) {
    // An empty handler brings back the default report.
    engine::UnobservedErrors::SetHandler({});
    testing::internal::CaptureStderr();
    // Fails with 0 frames, so the report is written before the captured output is read on the next
    // line.
    FailAfterFrames(0, std::make_exception_ptr(TestError("lost pack"))).Forget();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lost pack"), std::string::npos);

    // The exception from the handler must not escape into the flow's clean-up, and the lost
    // error's own text must still reach stderr.
    engine::UnobservedErrors::SetHandler([](std::exception_ptr) { throw std::runtime_error("handler broke"); });
    testing::internal::CaptureStderr();
    FailAfterFrames(0, std::make_exception_ptr(TestError("second loss"))).Forget();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("second loss"), std::string::npos);
}

TEST_F(AsyncTaskTest, AnEngineThatGoesTakesItsWaitingFlowsWithIt) {
    bool detachedFreed = false;
    bool ranOn = false;
    auto waiting = [](bool& freed, bool& ranOn) -> Task<void> {
        Sentinel sentinel(freed);
        co_await engine::DelayFrame(5);
        ranOn = true;
    };
    waiting(detachedFreed, ranOn).Forget();
    bool heldFreed = false;
    Task<void> held = waiting(heldFreed, ranOn);
    Step(2);

    // The forgotten flow has no other owner, so it is freed along with the engine. The held one
    // keeps its frame and locals until its task is reset.
    RecreateEngine();
    EXPECT_TRUE(detachedFreed);
    EXPECT_FALSE(heldFreed);  // its owner still holds it; it never runs again
    // Ten frames of the new engine exceed the five that were awaited, so a wait carried over would
    // show up in ranOn.
    Step(10);
    EXPECT_FALSE(ranOn);
    EXPECT_FALSE(held.IsCompleted());
    held.Reset();
    EXPECT_TRUE(heldFreed);
    EXPECT_EQ(engine::detail::DetachedTasks::Count(), 0u);
}

TEST_F(AsyncTaskTest, WaitsStartedWhileTheEngineGoesEndCancelled) {
    // A flow whose locals start another flow when they are freed.
    struct StartsOnExit {
        std::shared_ptr<TaskStatus> status;
        // Runs while the engine is being torn down. The new flow gets its own copy of the shared
        // pointer, since this object is gone once the destructor returns.
        ~StartsOnExit() {
            auto flow = [](std::shared_ptr<TaskStatus> status) -> Task<void> {
                try {
                    co_await engine::NextFrame();
                } catch (const engine::OperationCanceledException&) {
                    *status = TaskStatus::Canceled;
                }
            };
            flow(status).Forget();
        }
    };
    auto status = std::make_shared<TaskStatus>(TaskStatus::Pending);
    auto flow = [](std::shared_ptr<TaskStatus> status) -> Task<void> {
        StartsOnExit onExit{status};
        co_await engine::DelayFrame(100);
    };
    flow(status).Forget();
    // Freeing the outer flow runs the destructor above, which starts a wait on an engine that is
    // already closing. That wait has to end as cancelled; if it stayed pending, its detached flow
    // would never be cleaned up and the count below would not be 0.
    RecreateEngine();
    EXPECT_EQ(*status, TaskStatus::Canceled);
    EXPECT_EQ(engine::detail::DetachedTasks::Count(), 0u);
}

}  // namespace
