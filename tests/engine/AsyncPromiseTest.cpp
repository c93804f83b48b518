/*
 * Checks promises on their own and together with tasks: handlers, chaining, rejection, All,
 * Sequence, awaiting and conversion both ways. Handlers and waiting flows run inside Resolve or
 * Reject, so most checks follow directly without a Step; frames matter only where a task waits for
 * them. Copies of a promise share one state, which lets a test keep one copy and settle it while
 * another is being waited for. A rejection travels down a chain until it is handled, and one that
 * nobody handles shows up in Unobserved().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Promise.h"
#include "engine/async/PromiseConversions.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "tests/engine/AsyncTestSupport.h"

namespace {

using asynctest::Message;
using asynctest::TestError;
using engine::Promise;
using engine::Task;
using engine::TaskStatus;

// Wraps the message in an exception pointer. Two such pointers are equal only when they refer to
// the same exception object, which the tests use to show that an error is passed on and not made
// anew.
std::exception_ptr Error(const char* message) { return std::make_exception_ptr(TestError(message)); }

class AsyncPromiseTest : public asynctest::AsyncFixture {};

TEST_F(AsyncPromiseTest, HandlersRunWhenSettledOrAtOnceWhenAlreadySettled) {
    for (const bool settleFirst : {false, true}) {
        SCOPED_TRACE(settleFirst ? "settled before" : "settled after");
        Promise<int> promise;
        std::vector<std::string> calls;
        if (settleFirst) promise.Resolve(3);
        promise.Then([&](const int& v) { calls.push_back("a" + std::to_string(v)); });
        promise.Then([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
        if (!settleFirst) {
            EXPECT_TRUE(calls.empty());
            promise.Resolve(3);
        }
        // In both cases the handlers run in the order they were added, without a Step.
        EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
        EXPECT_TRUE(promise.IsResolved());
    }
}

TEST_F(AsyncPromiseTest, ThenTransformsAndChainsPromises) {
    Promise<int> source;
    Promise<std::string> later;
    std::string result;
    source.Then([](const int& v) { return v * 2; })
        .Then([&](const int& v) {
            // v is captured by value because this outer handler has returned long before later is
            // resolved. Trace: 21 becomes 42, the chain then waits for the inner promise, and
            // "answer " completes it to "answer 42".
            return later.Then([v](const std::string& s) { return s + std::to_string(v); });
        })
        .Then([&](const std::string& s) { result = s; });
    source.Resolve(21);
    EXPECT_TRUE(result.empty());  // waits for the promise the handler gave
    later.Resolve("answer ");
    EXPECT_EQ(result, "answer 42");

    Promise<void> done;
    int steps = 0;
    done.Then([&] { ++steps; }).Then([&] { ++steps; });
    done.Resolve();
    EXPECT_EQ(steps, 2);
}

TEST_F(AsyncPromiseTest, ARejectionSkipsThenAndPassesOnThroughCatch) {
    Promise<int> promise;
    std::vector<std::string> calls;
    std::exception_ptr seenLater;
    // Catch looks at the error but does not end the rejection: the promise it returns is rejected
    // with the same error. So "then after catch" is skipped and the last Catch still sees it.
    promise.Then([&](const int&) { calls.push_back("then"); })
        .Catch([&](std::exception_ptr e) { calls.push_back("catch: " + Message(e)); })
        .Then([&] { calls.push_back("then after catch"); })
        .Catch([&](std::exception_ptr e) { seenLater = e; });
    const auto error = Error("no bundle");
    promise.Reject(error);
    EXPECT_EQ(calls, (std::vector<std::string>{"catch: no bundle"}));
    EXPECT_EQ(seenLater, error);  // the same error passed on

    Promise<int> resolved;
    int value = 0;
    // Without a rejection the Catch handler is not called and the value 9 passes through it to the
    // next Then.
    resolved.Catch([&](std::exception_ptr) { value = -1; }).Then([&](const int& v) { value = v; });
    resolved.Resolve(9);
    EXPECT_EQ(value, 9);
    EXPECT_TRUE(Unobserved().empty());
}

TEST_F(AsyncPromiseTest, AHandlerThatThrowsRejectsTheNextPromise) {
    Promise<void> promise;
    std::string caught;
    promise.Then([] { throw TestError("handler broke"); }).Catch([&](std::exception_ptr e) { caught = Message(e); });
    Promise<int> other;
    std::string fromCatch;
    // An error thrown inside a Catch handler replaces the one being passed on, so the next handler
    // sees "catch broke" and not "first".
    other.Catch([](std::exception_ptr) { throw TestError("catch broke"); }).Catch([&](std::exception_ptr e) {
        fromCatch = Message(e);
    });
    promise.Resolve();
    other.Reject(Error("first"));
    EXPECT_EQ(caught, "handler broke");
    EXPECT_EQ(fromCatch, "catch broke");
}

TEST_F(AsyncPromiseTest, APromiseIsSettledOnce) {
    Promise<int> promise;
    promise.Resolve(1);
    EXPECT_THROW(promise.Resolve(2), std::logic_error);
    EXPECT_THROW(promise.Reject(Error("late")), std::logic_error);
    EXPECT_TRUE(Promise<void>::Resolved().IsResolved());
    // Still rejected after the Catch, because a handler that returns normally does not turn the
    // rejection into a success.
    EXPECT_TRUE(Promise<int>::Rejected(Error("x")).Catch([](std::exception_ptr) {}).IsRejected());
}

TEST_F(AsyncPromiseTest, OneSharedPendingPromiseServesEveryCaller) {
    // The fetch that runs hands the same pending promise to every caller.
    Promise<std::string> fetch;
    std::vector<std::string> got;
    for (int caller = 0; caller < 3; ++caller) {
        // The copy goes away at the end of each round, but its handler stays registered in the
        // state it shares with fetch.
        Promise<std::string> copy = fetch;
        copy.Then([&got, caller](const std::string& s) { got.push_back(std::to_string(caller) + s); });
    }
    // The promise is passed by value, so the coroutine frame keeps its own copy. The flow begins
    // to wait after the three handlers were added and is therefore resumed last, still inside
    // Resolve.
    auto flow = [](Promise<std::string> p, std::vector<std::string>& got) -> Task<void> {
        got.push_back("flow" + co_await p);
    }(fetch, got);
    fetch.Resolve(":info");
    EXPECT_EQ(got, (std::vector<std::string>{"0:info", "1:info", "2:info", "flow:info"}));
}

TEST_F(AsyncPromiseTest, AllGivesTheValuesInOrderAndRejectsAtTheFirstFailure) {
    // This constructor makes each element anew, so these are three separate promises; filling the
    // vector with copies of one would give three views of a single state.
    std::vector<Promise<int>> promises(3);
    std::vector<int> values;
    Promise<int>::All(promises).Then([&](const std::vector<int>& v) { values = v; });
    // Settled in the order 2, 0, 1. The values appear only with the last one and follow the
    // vector, not the order of settling.
    promises[2].Resolve(3);
    promises[0].Resolve(1);
    EXPECT_TRUE(values.empty());
    promises[1].Resolve(2);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));

    std::vector<Promise<void>> voids(3);
    std::vector<std::string> outcome;
    Promise<void>::All(voids).Then([&] { outcome.push_back("resolved"); }).Catch([&](std::exception_ptr e) {
        outcome.push_back(Message(e));
    });
    voids[1].Reject(Error("second failed"));
    // The outcome was fixed by the first rejection; this later one and the resolve after it change
    // nothing, and neither handler runs a second time.
    voids[0].Reject(Error("first failed later"));
    voids[2].Resolve();
    EXPECT_EQ(outcome, (std::vector<std::string>{"second failed"}));

    bool empty = false;
    // With nothing to wait for, the result is resolved already and the handler runs inside Then.
    Promise<void>::All({}).Then([&] { empty = true; });
    EXPECT_TRUE(empty);
}

TEST_F(AsyncPromiseTest, SequenceRunsOneStepAfterAnother) {
    std::vector<Promise<void>> steps(3);
    std::vector<std::string> started;
    std::vector<std::function<Promise<void>()>> factories;
    for (int i = 0; i < 3; ++i) {
        // i is captured by value since the loop variable is gone when the later steps start. The
        // returned copy shares its state with steps[i], so the test decides when each step ends.
        factories.push_back([&, i] {
            started.push_back("step " + std::to_string(i));
            return steps[i];
        });
    }
    bool done = false;
    Promise<void>::Sequence(factories).Then([&] { done = true; });
    EXPECT_EQ(started, (std::vector<std::string>{"step 0"}));
    steps[0].Resolve();
    // Each resolve starts the next factory at once: step 0 starts step 1, and step 1 starts step
    // 2. The sequence is done only when step 2 is resolved too.
    steps[1].Resolve();
    EXPECT_EQ(started.size(), 3u);
    EXPECT_FALSE(done);
    steps[2].Resolve();
    EXPECT_TRUE(done);

    std::vector<Promise<void>> failing(2);
    started.clear();
    factories[0] = [&] {
        started.push_back("a");
        return failing[0];
    };
    factories[1] = [&] {
        started.push_back("b");
        return failing[1];
    };
    // Drops the third factory, leaving the two that were just replaced.
    factories.resize(2);
    std::string error;
    Promise<void>::Sequence(factories).Catch([&](std::exception_ptr e) { error = Message(e); });
    // The rejection ends the sequence: the second factory is not called, and the error reaches the
    // Catch.
    failing[0].Reject(Error("stopped"));
    EXPECT_EQ(started, (std::vector<std::string>{"a"}));
    EXPECT_EQ(error, "stopped");
}

// Each block ends the life of its promises before the reports are read. Of the three rejections
// one is reported: the second has a Catch, which counts as handling although it passes the error
// on, and the third is a cancellation, which is not reported.
TEST_F(AsyncPromiseTest, ARejectionNobodyHandledIsReportedOnce) {
    {
        Promise<int> promise;
        promise.Then([](const int&) {});  // the rejection passes on to a promise without handlers
        promise.Reject(Error("unhandled"));
    }
    {
        Promise<int> promise;
        promise.Then([](const int&) {}).Catch([](std::exception_ptr) {});
        promise.Reject(Error("handled"));
    }
    { Promise<void>::Rejected(std::make_exception_ptr(engine::OperationCanceledException())); }
    const auto reported = Unobserved();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(Message(reported[0]), "unhandled");
}

TEST_F(AsyncPromiseTest, AFlowAwaitsAPromiseSettledBeforeOrAfter) {
    // co_await binds tighter than the plus, so 1 is added to the promise's value: 1 gives 2, and
    // 10 gives 11.
    auto await = [](Promise<int> p) -> Task<int> { co_return co_await p + 1; };
    auto before = await(Promise<int>::Resolved(1));
    EXPECT_EQ(before.GetResult(), 2);

    Promise<int> later;
    auto after = await(later);
    // Frames alone do not move the flow on; it waits for the promise to be settled.
    Step(3);
    EXPECT_FALSE(after.IsCompleted());
    later.Resolve(10);
    ASSERT_TRUE(after.IsCompleted());  // inside Resolve
    EXPECT_EQ(after.GetResult(), 11);

    Promise<int> rejected;
    auto failing = await(rejected);
    const auto error = Error("download failed");
    rejected.Reject(error);
    try {
        failing.GetResult();
        ADD_FAILURE();
    } catch (...) {
        // The flow throws the very error the promise was rejected with, not a copy or a wrapper.
        EXPECT_EQ(std::current_exception(), error);
    }
    EXPECT_TRUE(Unobserved().empty());  // the flow saw the rejection
}

TEST_F(AsyncPromiseTest, PromisesAndTasksConvertBothWays) {
    Promise<std::string> promise;
    Task<std::string> task = engine::ToTask(promise);
    promise.Resolve("value");
    EXPECT_EQ(task.GetResult(), "value");

    auto produce = []() -> Task<int> {
        co_await engine::DelayFrame(2);
        co_return 5;
    };
    int resolvedWith = 0;
    // Both the task and the returned promise are temporaries, yet the handler still runs two
    // frames later, so the conversion keeps the task going by itself.
    engine::ToPromise(produce()).Then([&](const int& v) { resolvedWith = v; });
    Step();
    EXPECT_EQ(resolvedWith, 0);
    Step();
    EXPECT_EQ(resolvedWith, 5);

    auto fail = []() -> Task<void> {
        co_await engine::NextFrame();
        throw TestError("task failed");
    };
    std::string rejectedWith;
    engine::ToPromise(fail()).Catch([&](std::exception_ptr e) { rejectedWith = Message(e); });
    Step();
    EXPECT_EQ(rejectedWith, "task failed");

    engine::CancellationTokenSource source;
    auto cancellable = [](engine::CancellationToken t) -> Task<void> { co_await engine::NextFrame(t); };
    bool cancelled = false;
    // The cancel comes between frames, so the task ends in the next Step. A promise has no
    // cancelled state of its own here: the cancellation arrives as a rejection that IsCancellation
    // recognises.
    engine::ToPromise(cancellable(source.Token())).Catch([&](std::exception_ptr e) {
        cancelled = engine::IsCancellation(e);
    });
    source.Cancel();
    Step();
    EXPECT_TRUE(cancelled);

    Promise<void> voidPromise;
    auto voidTask = engine::ToTask(voidPromise);
    voidPromise.Reject(Error("void rejected"));
    // Faulted straight after Reject, with no Step between.
    EXPECT_EQ(voidTask.Status(), TaskStatus::Faulted);
    EXPECT_THROW(voidTask.GetResult(), TestError);
}

TEST_F(AsyncPromiseTest, AFlowDestroyedWhileAwaitingAPromiseIsNotResumed) {
    Promise<int> promise;
    bool resumed = false;
    auto flow = [](Promise<int> p, bool& resumed) -> Task<void> {
        co_await p;
        resumed = true;
    }(promise, resumed);
    // The promise is still pending and the flow was waiting on it. Resolve must find that the
    // waiter is gone, since resuming a destroyed coroutine is undefined behaviour.
    flow.Reset();
    promise.Resolve(1);
    EXPECT_FALSE(resumed);
}

}  // namespace
