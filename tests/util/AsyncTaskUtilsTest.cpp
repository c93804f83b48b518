/*
 * Checks how promises and tasks are turned into tasks that are easy to await: ConvertToTask packs
 * a rejection into its result, SafeInvoke swallows a failure and gives a default, and SafeFail
 * passes the failure on. The fixture's Step drives the frames on which polling and delays depend.
 * Errors are compared as exception pointers, which shows that the same exception object came
 * through.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Promise.h"
#include "engine/async/PromiseConversions.h"
#include "engine/async/Waits.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "foundation/util/AsyncTaskUtils.h"

namespace {

using Dozered::Utils::AsyncTaskUtils;

class AsyncTaskUtilsTest : public testkit::EngineFixture {};

std::exception_ptr Offline() { return std::make_exception_ptr(std::runtime_error("offline")); }

// The error must not be null. Rethrowing is the only way to read an exception pointer; one that
// isn't a std::exception leaves this function as it is.
std::string Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The 5 differs from int's default of 0, so a passed-on value can't be mistaken for the default.
// The token reaches the delay, which is where a cancellation ends the task.
engine::Task<int> FiveLater(engine::CancellationToken token) {
    co_await engine::Delay(std::chrono::seconds(1), engine::DelayType::GameTime, token);
    co_return 5;
}

TEST_F(AsyncTaskUtilsTest, SettledPromisesCompleteAtTheNextUpdatePoll) {
    auto resolved = AsyncTaskUtils::ConvertToTask(engine::Promise<void>::Resolved());
    auto valued = AsyncTaskUtils::ConvertToTask(engine::Promise<int>::Resolved(7));
    // Even a promise that was settled beforehand is seen only when the next frame polls it.
    EXPECT_FALSE(resolved.IsCompleted());
    EXPECT_FALSE(valued.IsCompleted());
    Step();
    ASSERT_TRUE(resolved.IsCompleted());
    const auto [success, error] = resolved.GetResult();
    EXPECT_TRUE(success);
    EXPECT_EQ(error, nullptr);
    auto result = valued.GetResult();
    EXPECT_TRUE(result.Success());
    EXPECT_EQ(result.ValueOrDefault(0), 7);
}

TEST_F(AsyncTaskUtilsTest, RejectionsBecomeResultsInsteadOfFailures) {
    engine::Promise<void> untyped;
    engine::Promise<int> typed;
    auto plain = AsyncTaskUtils::ConvertToTask(untyped);
    auto withValue = AsyncTaskUtils::ConvertToTask(typed);
    const auto error = Offline();
    untyped.Reject(error);
    typed.Reject(error);
    Step();
    // The task itself succeeds; the rejection is found in its result, so awaiting it doesn't
    // throw.
    ASSERT_EQ(plain.Status(), engine::TaskStatus::Succeeded);
    const auto [success, got] = plain.GetResult();
    EXPECT_FALSE(success);
    EXPECT_EQ(got, error);
    ASSERT_EQ(withValue.Status(), engine::TaskStatus::Succeeded);
    auto result = withValue.GetResult();
    EXPECT_FALSE(result.Success());
    EXPECT_EQ(result.Exception(), error);
}

TEST_F(AsyncTaskUtilsTest, PendingPromiseKeepsTheTaskWaiting) {
    engine::Promise<void> never;
    auto task = AsyncTaskUtils::ConvertToTask(never);
    Step(30);
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(AsyncTaskUtilsTest, SafeInvokeLogsACancellationAndGivesTheDefault) {
    testlog::LogCapture log;
    engine::CancellationTokenSource source;
    auto typed = AsyncTaskUtils::SafeInvoke(FiveLater(source.Token()));
    // The lambda takes the token as a parameter and captures nothing. A coroutine keeps its
    // parameters but not the lambda object, which is gone after this statement while the task
    // still runs.
    auto untyped = AsyncTaskUtils::SafeInvoke(AsyncTaskUtils::SafeFail(
        [](engine::CancellationToken token) -> engine::Task<> { co_await FiveLater(token); }(source.Token()), false));
    source.Cancel();
    Step();
    ASSERT_EQ(typed.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(typed.GetResult(), 0);
    EXPECT_EQ(untyped.Status(), engine::TaskStatus::Succeeded);
    // One entry from each SafeInvoke; the inner SafeFail was told not to log and adds none.
    EXPECT_EQ(log.Count("[Exception!]"), 2);
}

TEST_F(AsyncTaskUtilsTest, SafeInvokePassesTheValueOn) {
    engine::CancellationTokenSource source;
    auto task = AsyncTaskUtils::SafeInvoke(FiveLater(source.Token()));
    // The delay is 60 frames of game time, so 120 leaves twice what is needed.
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 120));
    EXPECT_EQ(task.GetResult(), 5);
}

TEST_F(AsyncTaskUtilsTest, SafeFailPassesTheSameErrorOnAndLogsOnlyWhenAsked) {
    for (const bool logException : {false, true}) {
        // A new capture for each pass, so the count starts at zero both times.
        testlog::LogCapture log;
        engine::Promise<int> promise;
        const auto error = Offline();
        auto task = AsyncTaskUtils::SafeFail(engine::ToTask(promise), logException);
        promise.Reject(error);
        // No Step is needed here: ToTask settles together with its promise, unlike ConvertToTask
        // above.
        ASSERT_EQ(task.Status(), engine::TaskStatus::Faulted);
        try {
            task.GetResult();
            // Reached only if GetResult returns instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (...) {
            EXPECT_EQ(std::current_exception(), error);
        }
        EXPECT_EQ(log.Count("[Exception!] "), logException ? 1 : 0) << log.Text();
        EXPECT_EQ(Message(error), "offline");
    }
}

}  // namespace
