/*
 * Checks how WhenAll, WhenAny and WithTimeout combine tasks: which result they give, in which
 * frame, and what becomes of the tasks they no longer wait for. Produce, FailIn and Pause are
 * small flows that end after a set number of frames, so each test fixes the finishing order by its
 * numbers. A combination can end early while its tasks run on; what they do later is read from a
 * log of "name@frame" entries and from Unobserved(), which holds errors that reached no one. With
 * 60 frames a second, the 100 ms limits are 6 frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/async/TimeoutException.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WhenAny.h"
#include "engine/async/WithTimeout.h"
#include "tests/engine/AsyncTestSupport.h"

namespace {

using namespace std::chrono_literals;
using asynctest::TestError;
using engine::DelayType;
using engine::Task;
using engine::TaskScheduler;
using engine::TaskStatus;

using asynctest::FrameNow;

class AsyncCombinatorsTest : public asynctest::AsyncFixture {};

// Finishes after the frames with the value, writing down when it did.
Task<std::string> Produce(int frames, std::string value, std::vector<std::string>* finished = nullptr) {
    co_await engine::DelayFrame(frames);
    if (finished) finished->push_back(value + "@" + std::to_string(FrameNow()));
    co_return value;
}

Task<std::string> FailIn(int frames, std::string message) {
    co_await engine::DelayFrame(frames);
    throw TestError(message);
}

Task<void> Pause(int frames, std::vector<std::string>* finished = nullptr, std::string name = {}) {
    co_await engine::DelayFrame(frames);
    if (finished) finished->push_back(name + "@" + std::to_string(FrameNow()));
}

// Fills the vector by moves, because building it from a braced list would copy the tasks.
template <typename T>
std::vector<Task<T>> List(Task<T> a, Task<T> b, Task<T> c) {
    std::vector<Task<T>> tasks;
    tasks.push_back(std::move(a));
    tasks.push_back(std::move(b));
    tasks.push_back(std::move(c));
    return tasks;
}

TEST_F(AsyncCombinatorsTest, WhenAllGivesTheValuesInTheOrderOfTheTasks) {
    // The tasks finish in the order b, c, a in frames 1, 2 and 3. The result comes with the
    // slowest one and still follows the list.
    auto all = engine::WhenAll(List(Produce(3, "a"), Produce(1, "b"), Produce(2, "c")));
    Step(2);
    EXPECT_FALSE(all.IsCompleted());
    Step();
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.GetResult(), (std::vector<std::string>{"a", "b", "c"}));

    // With no tasks the result is there at once, without a Step.
    auto none = engine::WhenAll(std::vector<Task<std::string>>{});
    EXPECT_TRUE(none.GetResult().empty());
    // Starts in frame 3, so the longest pause of 4 frames ends it in frame 7.
    auto voids = engine::WhenAll(Pause(1), Pause(4), Pause(2));
    Step(3);
    EXPECT_FALSE(voids.IsCompleted());
    Step();
    EXPECT_EQ(voids.Status(), TaskStatus::Succeeded);
}

TEST_F(AsyncCombinatorsTest, WhenAllFailsAtTheFirstFailureWhileTheOthersRunOn) {
    std::vector<std::string> finished;
    auto all = engine::WhenAll(List(Produce(5, "slow", &finished), FailIn(2, "first"), FailIn(3, "second")));
    Step(2);
    ASSERT_TRUE(all.IsCompleted());
    try {
        all.GetResult();
        ADD_FAILURE();
    } catch (const TestError& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    // The combination ended in frame 2. "second" fails in frame 3 with nobody waiting, so it is
    // reported; "slow" still finishes in frame 5.
    Step(3);
    EXPECT_EQ(finished, (std::vector<std::string>{"slow@5"}));
    const auto reported = Unobserved();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(asynctest::Message(reported[0]), "second");
}

TEST_F(AsyncCombinatorsTest, WhenAnyGivesTheFirstToFinishWhileTheOthersRunOn) {
    std::vector<std::string> finished;
    auto any =
        engine::WhenAny(List(Produce(3, "a", &finished), Produce(2, "b", &finished), Produce(4, "c", &finished)));
    Step(2);
    ASSERT_TRUE(any.IsCompleted());
    // Index and value of the winner: "b" stands at index 1 and needs only 2 frames. Tasks without
    // a value give just the index, as below.
    EXPECT_EQ(any.GetResult(), (std::pair<size_t, std::string>(1, "b")));
    Step(2);
    EXPECT_EQ(finished, (std::vector<std::string>{"b@2", "a@3", "c@4"}));

    std::vector<Task<void>> voids;
    voids.push_back(Pause(3));
    voids.push_back(Pause(1));
    auto index = engine::WhenAny(std::move(voids));
    Step();
    EXPECT_EQ(index.GetResult(), 1u);
}

TEST_F(AsyncCombinatorsTest, WhenAnyFailsWhenTheFirstToFinishFailed) {
    auto any = engine::WhenAny(List(Produce(3, "a"), FailIn(1, "broken"), FailIn(2, "later")));
    Step();
    EXPECT_THROW(any.GetResult(), TestError);
    // Frame 2 brings the failure of a task that lost, which is reported. The error that decided
    // the result went to the caller and is not reported again.
    Step(2);
    ASSERT_EQ(Unobserved().size(), 1u);
    EXPECT_EQ(asynctest::Message(Unobserved()[0]), "later");

    auto empty = engine::WhenAny(std::vector<Task<void>>{});
    // The call itself returns a task; the error for an empty list comes out of its GetResult.
    EXPECT_THROW(empty.GetResult(), std::invalid_argument);
}

TEST_F(AsyncCombinatorsTest, WithTimeoutGivesTheValueWhenInTime) {
    auto inTime = engine::WithTimeout(Produce(3, "done"), 100ms, DelayType::RealTime);
    Step(3);
    ASSERT_TRUE(inTime.IsCompleted());
    EXPECT_EQ(inTime.GetResult(), "done");
    auto failing = engine::WithTimeout(FailIn(2, "bad"), 100ms, DelayType::RealTime);
    Step(2);
    EXPECT_THROW(failing.GetResult(), TestError);
    // Runs past both 6-frame limits, so a time-out left over from a finished wait would show up
    // here as an unobserved error.
    Step(10);
    EXPECT_TRUE(Unobserved().empty());
}

TEST_F(AsyncCombinatorsTest, WithTimeoutEndsTheWaitButNotTheTask) {
    std::vector<std::string> finished;
    auto late = engine::WithTimeout(Produce(10, "late", &finished), 100ms, DelayType::RealTime);
    Step(5);
    EXPECT_FALSE(late.IsCompleted());
    Step();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_THROW(late.GetResult(), engine::TimeoutException);
    // The wait gave up in frame 6, but the task was not cancelled and finishes in frame 10.
    Step(4);
    EXPECT_EQ(finished, (std::vector<std::string>{"late@10"}));

    // A task that fails after its wait timed out has nobody left to tell.
    auto lost = engine::WithTimeout(FailIn(10, "failed after the time-out"), 100ms, DelayType::RealTime);
    // Starts in frame 10: the wait times out in frame 16 and the task fails in frame 20, which
    // these 12 steps include.
    Step(12);
    EXPECT_THROW(lost.GetResult(), engine::TimeoutException);
    ASSERT_EQ(Unobserved().size(), 1u);
}

TEST_F(AsyncCombinatorsTest, ABorrowedTaskCanBeWaitedForAgainAfterATimeout) {
    // "wait at most the first window; when progress looks good, wait again"
    Task<std::string> download = Produce(9, "bundle");
    auto waitWindows = [](Task<std::string>& download) -> Task<std::string> {
        try {
            // Passing the task as an lvalue only borrows it, so it survives the time-out. The
            // first window closes in frame 6, the second would close in frame 12, and the download
            // ends in frame 9.
            co_return co_await engine::WithTimeout(download, 100ms, DelayType::RealTime);
        } catch (const engine::TimeoutException&) {
        }
        // Stands after the handler because C++ does not allow co_await inside a catch block.
        co_return co_await engine::WithTimeout(download, 100ms, DelayType::RealTime);
    }(download);
    Step(9);
    ASSERT_TRUE(waitWindows.IsCompleted());
    EXPECT_EQ(waitWindows.GetResult(), "bundle");
}

TEST_F(AsyncCombinatorsTest, CombinatorsCompose) {
    // The quickest task needs 8 frames and the limit is 6, so the time-out wins.
    auto firstWithin = engine::WithTimeout(engine::WhenAny(List(Produce(20, "a"), Produce(8, "b"), Produce(30, "c"))),
                                           100ms, DelayType::GameTime);
    Step(6);
    EXPECT_THROW(firstWithin.GetResult(), engine::TimeoutException);

    GetEngine().SetTimeScale(0.5f);  // game time runs at half speed: 12 frames
    auto allWithin = engine::WithTimeout(engine::WhenAll(Pause(4), Pause(8)), 100ms, DelayType::GameTime);
    Step(8);
    EXPECT_EQ(allWithin.Status(), TaskStatus::Succeeded);
}

TEST_F(AsyncCombinatorsTest, ACancelledTaskEndsTheCombinationAsACancellation) {
    engine::CancellationTokenSource source;
    auto cancellable = [](engine::CancellationToken token) -> Task<std::string> {
        co_await engine::Delay(1s, DelayType::GameTime, token);
        co_return "never";
    };
    auto all = engine::WhenAll(List(Produce(2, "a"), cancellable(source.Token()), Produce(3, "c")));
    source.Cancel();
    Step();
    // Frame 1 ends the cancellable task, and the whole ends with it before "a" is done in frame 2.
    // It counts as cancelled, not faulted.
    EXPECT_EQ(all.Status(), TaskStatus::Canceled);
    Step(5);
    EXPECT_TRUE(Unobserved().empty());
}

}  // namespace
