/*
 * Checks when and how waits, flows, callbacks and time-outs end once a cancellation token fires.
 * The tests step the engine frame by frame and compare FrameNow() with exact frame numbers, so the
 * pass in which a cancellation is seen matters as much as the cancellation itself. AllWaits and
 * EndsAt feed the first two tests with waits that record the frame they end in, and the later
 * tests build their own sources, controllers and flows. A flow runs on the call up to its first
 * suspension and is then moved on by stepping. Expected frames follow from 60 frames a second: 100
 * ms is 6 frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenOnDestroy.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/SuppressCancellationThrow.h"
#include "engine/async/Task.h"
#include "engine/async/TimeoutController.h"
#include "engine/async/Waits.h"
#include "engine/core/Component.h"
#include "tests/engine/AsyncTestSupport.h"

namespace {

using namespace std::chrono_literals;
using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::DelayType;
using engine::Task;
using engine::TaskScheduler;
using engine::TaskStatus;

using asynctest::FrameNow;

class AsyncCancellationTest : public asynctest::AsyncFixture {};

// Every kind of wait, with the token it is given.
struct WaitKind {
    const char* name;
    // Starts the wait with the token and returns its flow. The optional receives the frame in
    // which the wait ended; it is held by reference, so it has to outlive the flow.
    std::function<Task<void>(CancellationToken, std::optional<int64_t>&)> start;
};

// Awaits the wait and records the frame in which it ended, whether it finished or threw. The
// exception is passed on, so the returned task still ends as cancelled or faulted. The wait is
// taken by value because the coroutine lives on after the call that made it.
template <typename Wait>
Task<void> EndsAt(Wait wait, std::optional<int64_t>& endedAt) {
    try {
        co_await wait;
    } catch (...) {
        endedAt = FrameNow();
        throw;
    }
    endedAt = FrameNow();
}

// Apart from the next-frame and end-of-frame waits, these cannot finish by themselves in the few
// frames the tests step: they need 30 frames, a second, or a condition that never changes. An end
// recorded earlier therefore comes from the token.
const std::vector<WaitKind>& AllWaits() {
    static const std::vector<WaitKind> kinds{
        {"next frame", [](auto t, auto& at) { return EndsAt(engine::NextFrame(t), at); }},
        {"frames", [](auto t, auto& at) { return EndsAt(engine::DelayFrame(30, t), at); }},
        {"end of frame", [](auto t, auto& at) { return EndsAt(engine::EndOfFrame(t), at); }},
        {"game-time delay", [](auto t, auto& at) { return EndsAt(engine::Delay(1s, DelayType::GameTime, t), at); }},
        {"real-time delay", [](auto t, auto& at) { return EndsAt(engine::Delay(1s, DelayType::RealTime, t), at); }},
        {"wait until", [](auto t, auto& at) { return EndsAt(engine::WaitUntil([] { return false; }, t), at); }},
        {"wait while", [](auto t, auto& at) { return EndsAt(engine::WaitWhile([] { return true; }, t), at); }},
    };
    return kinds;
}

// Cancels its source in its Update of one frame.
class Canceller : public engine::Component {
public:
    // Not owned; it has to be set by the time the chosen frame is reached and stay alive through
    // that Update.
    CancellationTokenSource* source = nullptr;
    int64_t frame = 0;

protected:
    void Update() override {
        // Components update after the update pass of the same frame, so a cancel here comes too
        // late for the waits checked in that pass.
        if (FrameNow() == frame) source->Cancel();
    }
};

TEST_F(AsyncCancellationTest, ACancelledWaitEndsInItsNextPassAsACancellation) {
    for (const bool duringFrame : {false, true}) {
        for (const WaitKind& kind : AllWaits()) {
            // The next frame's update pass comes before any Update that could cancel it.
            if (duringFrame && std::string(kind.name) == "next frame") continue;
            SCOPED_TRACE(std::string(kind.name) + (duringFrame ? ", cancelled in an update" : ", between frames"));
            // A new engine for each case starts the frame count at 0 again, which the fixed frame
            // numbers below rely on.
            RecreateEngine();
            CancellationTokenSource source;
            // The wait starts in frame 2, so a cancel between frames can first be seen by a pass
            // of frame 3.
            Step(2);
            std::optional<int64_t> endedAt;
            Task<void> flow = kind.start(source.Token(), endedAt);
            const bool endOfFrame = std::string(kind.name) == "end of frame";
            if (duringFrame) {
                // In frame 3's Update: the end-of-frame pass of frame 3 sees it,
                // the update pass of frame 4 for the other waits.
                auto& canceller = GetWorld().CreateObject("canceller").AddComponent<Canceller>();
                canceller.source = &source;
                canceller.frame = 3;
                Step(2);
                EXPECT_EQ(endedAt, endOfFrame ? 3 : 4);
            } else {
                source.Cancel();
                EXPECT_FALSE(flow.IsCompleted());  // seen in the next pass, not at once
                Step();
                EXPECT_EQ(endedAt, 3);
            }
            ASSERT_EQ(flow.Status(), TaskStatus::Canceled);
            try {
                flow.GetResult();
            } catch (const engine::OperationCanceledException& e) {
                // The exception names the token that ended the wait, so a caller can tell its own
                // cancellation from another one.
                EXPECT_TRUE(e.Token() == source.Token());
            }
        }
    }
}

TEST_F(AsyncCancellationTest, AWaitWithATokenThatAlreadyFiredThrowsAtOnce) {
    for (const WaitKind& kind : AllWaits()) {
        SCOPED_TRACE(kind.name);
        CancellationTokenSource source;
        source.Cancel();
        std::optional<int64_t> endedAt;
        Task<void> flow = kind.start(source.Token(), endedAt);
        // No Step is needed: the flow starts on the call and the wait throws straight away, still
        // in frame 0.
        EXPECT_EQ(flow.Status(), TaskStatus::Canceled);
        EXPECT_EQ(endedAt, 0);
    }
}

TEST_F(AsyncCancellationTest, CancellationIsToldFromFailureAndCanBeAResult) {
    CancellationTokenSource source;
    // A wait without a value turns into a bool that is true when it was cancelled. A task with a
    // value turns into an optional that is empty when it was cancelled.
    auto cancelled = engine::SuppressCancellationThrow(engine::Delay(1s, DelayType::GameTime, source.Token()));
    // Finishes in the first Step, before the source is cancelled, so it reports false although it
    // shares the token with the cancelled waits.
    auto finished = engine::SuppressCancellationThrow(engine::NextFrame(source.Token()));
    auto value = [](CancellationToken token) -> Task<int> {
        co_await engine::DelayFrame(5, token);
        co_return 7;
    };
    auto cancelledValue = engine::SuppressCancellationThrow(value(source.Token()));
    // Only a cancellation becomes a result. The predicate's own error stays an exception and comes
    // out of GetResult.
    auto failing = engine::SuppressCancellationThrow(
        engine::WaitUntil([]() -> bool { throw asynctest::TestError("not a cancellation"); }));
    Step();
    source.Cancel();
    Step();
    EXPECT_TRUE(cancelled.GetResult());
    EXPECT_FALSE(finished.GetResult());
    EXPECT_EQ(cancelledValue.GetResult(), std::nullopt);
    EXPECT_THROW(failing.GetResult(), asynctest::TestError);
    EXPECT_TRUE(engine::IsCancellation(std::make_exception_ptr(engine::OperationCanceledException())));
    EXPECT_FALSE(engine::IsCancellation(std::make_exception_ptr(asynctest::TestError("x"))));
}

TEST_F(AsyncCancellationTest, CallbacksRunOnceInOrderAndCanBeUnregistered) {
    CancellationTokenSource source;
    std::vector<std::string> calls;
    auto first = source.Token().Register([&] { calls.push_back("first"); });
    auto dropped = source.Token().Register([&] { calls.push_back("dropped"); });
    // Declared ahead of the callback that disposes it and assigned afterwards. The lambda holds a
    // reference, so it finds the registration that is made later.
    engine::CancellationTokenRegistration second;
    auto removesSecond = source.Token().Register([&] {
        calls.push_back("removes second");
        second.Dispose();
    });
    second = source.Token().Register([&] { calls.push_back("second"); });
    dropped.Dispose();
    // Runs "first" and then "removes second", which unregisters "second" before its turn although
    // the cancel is already under way. The second Cancel runs nothing again.
    source.Cancel();
    source.Cancel();
    // The source has already fired, so the callback runs inside Register and not at some later
    // cancel.
    auto late = source.Token().Register([&] { calls.push_back("late"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "removes second", "late"}));
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    EXPECT_FALSE(CancellationToken().IsCancellationRequested());
}

TEST_F(AsyncCancellationTest, ALinkedSourceFiresWithAnyOfItsTokens) {
    CancellationTokenSource a;
    CancellationTokenSource b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    auto alone = CancellationTokenSource::CreateLinkedTokenSource({a.Token()});
    alone.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());  // cancelling the linked one leaves the others alone
    EXPECT_FALSE(linked.IsCancellationRequested());
    // One of the two tokens is enough: a never fires, and linked is cancelled all the same.
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    // Linking to a token that has already fired gives a source that is cancelled from the start.
    auto toFired = CancellationTokenSource::CreateLinkedTokenSource({b.Token()});
    EXPECT_TRUE(toFired.IsCancellationRequested());
    // A token that can never fire may be linked too; the new source can still be cancelled and has
    // not fired.
    auto toNone = CancellationTokenSource::CreateLinkedTokenSource({CancellationToken::None()});
    EXPECT_TRUE(toNone.Token().CanBeCanceled());
    EXPECT_FALSE(toNone.IsCancellationRequested());
}

TEST_F(AsyncCancellationTest, CancelAfterCountsLikeADelayAndFiresBeforeTheWaits) {
    struct Case {
        const char* name;
        float timeScale;
        DelayType type;
        // Frame in which the token fires, or empty when it must not fire within the frames that
        // are run.
        std::optional<int64_t> firedAt;
    };
    // 100 ms is 6 frames at full speed. At scale 0.5 each frame adds half the game time, which
    // makes 12. At scale 0 game time stands still, while real time runs on and again gives 6.
    const std::vector<Case> cases{
        {"game time", 1, DelayType::GameTime, 6},
        {"game time at half speed", 0.5f, DelayType::GameTime, 12},
        {"game time while paused", 0, DelayType::GameTime, std::nullopt},
        {"real time while paused", 0, DelayType::RealTime, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateEngine();
        GetEngine().SetTimeScale(c.timeScale);
        CancellationTokenSource source;
        source.CancelAfter(100ms, c.type);
        // A wait due in the same frame as the time-out loses to it.
        std::optional<int64_t> endedAt;
        Task<void> wait = EndsAt(engine::Delay(100ms, c.type, source.Token()), endedAt);
        std::optional<int64_t> firedAt;
        auto reg = source.Token().Register([&] { firedAt = FrameNow(); });
        // The limit of 50 frames ends the paused game-time case, where the token does not fire;
        // the slowest of the others needs 12.
        RunUntil([&] { return firedAt.has_value(); }, 50);
        EXPECT_EQ(firedAt, c.firedAt);
        if (c.firedAt) {
            EXPECT_EQ(wait.Status(), TaskStatus::Canceled);
            EXPECT_EQ(endedAt, c.firedAt);
        }
    }
}

TEST_F(AsyncCancellationTest, ATimeoutControllerCanBeResetAndUsedAgain) {
    engine::TimeoutController timeout(DelayType::RealTime);
    auto first = timeout.Timeout(50ms);
    // 50 ms is 3 frames, so Reset comes one frame before the time-out. The 10 frames after it show
    // that the stopped count does not fire later.
    Step(2);
    timeout.Reset();
    Step(10);
    EXPECT_FALSE(first.IsCancellationRequested());
    EXPECT_FALSE(timeout.IsTimeout());

    // Restarted: counts from now again, with the same token while it has not fired.
    auto again = timeout.Timeout(50ms);
    EXPECT_TRUE(again == first);
    // If the 2 frames from before the Reset still counted, the token would fire in the first of
    // these steps. It fires in the third frame after the restart.
    Step(2);
    EXPECT_FALSE(again.IsCancellationRequested());
    Step(1);
    EXPECT_TRUE(again.IsCancellationRequested());
    EXPECT_TRUE(timeout.IsTimeout());

    // After a time-out the next one is a fresh token.
    auto fresh = timeout.Timeout(50ms);
    // Whoever kept the fired token has to take the new one. Starting again also turns IsTimeout
    // back to false.
    EXPECT_FALSE(fresh == again);
    EXPECT_FALSE(fresh.IsCancellationRequested());
    EXPECT_FALSE(timeout.IsTimeout());
}

TEST_F(AsyncCancellationTest, AWaitBoundedByATimeoutEndsWhenTheTimeRunsOut) {
    // "wait until the country is known, for at most 0.2 s real time"
    engine::TimeoutController general(DelayType::RealTime);
    bool known = false;
    // The flow gives true when the time ran out and false when the condition came true. The state
    // comes in as parameters because these are kept in the coroutine frame, while captures stay in
    // the lambda object; known is a reference, so the test can change it during the wait.
    auto wait = [](bool& known, CancellationToken token) -> Task<bool> {
        co_return co_await engine::SuppressCancellationThrow(engine::WaitUntil([&] { return known; }, token));
    };
    Task<bool> timesOut = wait(known, general.Timeout(200ms));
    RunUntil([&] { return timesOut.IsCompleted(); });
    // 200 ms at 60 frames a second is 12 frames, counted from frame 0.
    EXPECT_EQ(FrameNow(), 12);
    EXPECT_TRUE(timesOut.GetResult());

    general.Reset();
    Task<bool> arrives = wait(known, general.Timeout(200ms));
    Step(3);
    known = true;
    Step();
    // The condition came true after 3 of the 12 frames, so the fourth step ended the wait without
    // a cancellation.
    EXPECT_FALSE(arrives.GetResult());
}

// Component whose flow uses its own members in each frame, so the flow must not run on once the
// component is gone. The destroy token sees to that: when it has fired, NextFrame throws, and the
// exception leaves the endless loop.
class Owner : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    Task<void> flow;

    void StartFlow() { flow = Run(engine::GetCancellationTokenOnDestroy(*this)); }

private:
    Task<void> Run(CancellationToken destroyed) {
        for (;;) {
            co_await engine::NextFrame(destroyed);
            log->push_back(Name() + " ticks");
        }
    }
};

TEST_F(AsyncCancellationTest, AFlowOfADestroyedObjectEndsInsteadOfTouchingIt) {
    std::vector<std::string> log;
    engine::GameObject& object = GetWorld().CreateObject("owner");
    Owner& owner = object.AddComponent<Owner>();
    owner.log = &log;
    owner.StartFlow();
    // A detached flow of the same object, ended through its token.
    auto detached = [](CancellationToken destroyed, std::vector<std::string>& log) -> Task<void> {
        co_await engine::Delay(1s, DelayType::GameTime, destroyed);
        log.push_back("detached ran on");
    };
    auto token = engine::GetCancellationTokenOnDestroy(object);
    EXPECT_TRUE(token == engine::GetCancellationTokenOnDestroy(object));
    detached(token, log).Forget();
    Step(2);
    GetWorld().Destroy(object);
    EXPECT_TRUE(token.IsCancellationRequested());  // at once, like the object's handles
    // 120 frames are 2 s, twice the delay of the detached flow, so that flow would have logged its
    // line if the token had not ended it.
    Step(120);
    EXPECT_EQ(log, (std::vector<std::string>{"owner ticks", "owner ticks"}));
    // Neither flow leaves a wait behind in the scheduler, and the cancellation of a forgotten flow
    // is not reported as an unobserved error.
    EXPECT_EQ(TaskScheduler::Current().WaitCount(), 0u);
    EXPECT_TRUE(Unobserved().empty());
}

TEST_F(AsyncCancellationTest, ATokenOnDestroyFiresItsCallbacksInTheNextPass) {
    engine::GameObject& object = GetWorld().CreateObject("object");
    auto& component = object.AddComponent<Owner>();
    auto componentToken = engine::GetCancellationTokenOnDestroy(component);
    std::optional<int64_t> firedAt;
    auto reg = componentToken.Register([&] { firedAt = FrameNow(); });
    Step(2);
    GetWorld().Destroy(component);
    // Asking componentToken whether it is cancelled at this point would run the callback early, as
    // the object's token shows below. Left unasked, it fires in the pass of frame 3.
    EXPECT_FALSE(firedAt);
    Step();
    EXPECT_EQ(firedAt, 3);
    // Destroying one component leaves its object alive, so the object's own token has not fired.
    EXPECT_FALSE(engine::GetCancellationTokenOnDestroy(object).IsCancellationRequested());

    // Asked before that, the token answers at once, and fires then.
    auto objectToken = engine::GetCancellationTokenOnDestroy(object);
    bool objectFired = false;
    auto objectReg = objectToken.Register([&] { objectFired = true; });
    GetWorld().Destroy(object);
    EXPECT_FALSE(objectFired);
    // The question itself runs the callback: objectFired is false just before it and true just
    // after, with no Step between. The order of these three checks therefore matters.
    EXPECT_TRUE(objectToken.IsCancellationRequested());
    EXPECT_TRUE(objectFired);
    // An empty handle counts as a destroyed object, so its token has already fired.
    EXPECT_TRUE(engine::GetCancellationTokenOnDestroy(engine::Handle<engine::GameObject>()).IsCancellationRequested());
}

TEST_F(AsyncCancellationTest, ACallbackOfADestroyTokenMayDestroyTheFlowsThatWaitOnIt) {
    engine::GameObject& object = GetWorld().CreateObject("object");
    auto token = engine::GetCancellationTokenOnDestroy(object);
    // Resumes first in frame 1's update pass and destroys the object there.
    auto destroyer = [](engine::GameObject& object) -> Task<void> {
        co_await engine::NextFrame();
        engine::Engine::Current().GetWorld().Destroy(object);
    }(object);
    Task<void> waiting = [](CancellationToken token) -> Task<void> {
        co_await engine::Delay(1s, DelayType::GameTime, token);
    }(token);
    // Drops the flow whose Delay waits on the very token that is firing. The wait must not resume
    // that flow afterwards, since its coroutine is gone.
    auto reg = token.Register([&] { waiting.Reset(); });
    Step();
    EXPECT_FALSE(waiting.IsValid());
    EXPECT_TRUE(destroyer.IsCompleted());
}

}  // namespace
