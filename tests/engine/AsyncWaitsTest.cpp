/*
 * Pins down the exact frame, and the place within it, in which each kind of wait ends. The Record
 * flow awaits a given wait and stores the current frame number in an optional, and tables of cases
 * compare that number with the expected one. The engine advances 1/60 s per frame, so 50 ms means
 * three frames. Further tests fix the order among flows and component callbacks, how waits begun
 * in the middle of a frame are counted, and how invalid waits fail.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "tests/engine/AsyncTestSupport.h"

namespace {

using namespace std::chrono_literals;
using engine::DelayType;
using engine::Task;
using engine::TaskScheduler;

using asynctest::FrameNow;

class AsyncWaitsTest : public asynctest::AsyncFixture {};

// Awaits the wait and writes down the frame in which the flow went on.
template <typename Wait>
Task<void> Record(Wait wait, std::optional<int64_t>& doneAt) {
    // The wait is a by-value parameter and so lives in the coroutine frame until the flow goes on.
    // If it throws, the next line is skipped and doneAt stays empty.
    co_await wait;
    doneAt = FrameNow();
}

struct WaitCase {
    const char* name;
    float timeScale;
    // A function rather than a ready task, so the wait begins in the engine that was just created
    // for the case.
    std::function<Task<void>(std::optional<int64_t>&)> start;
    std::optional<int64_t> expectedFrame;  // none: still waiting after 100 frames
};

TEST_F(AsyncWaitsTest, EachWaitEndsInItsFrame) {
    // At half speed a frame adds 8.33 ms of game time, so 100 ms take 12 frames, while real time
    // still needs 6. A delay of 0 ends in the next frame, even when paused, whereas DelayFrame(0)
    // does not suspend at all and stays in frame 0.
    const std::vector<WaitCase> cases{
        {"next frame", 1, [](auto& at) { return Record(engine::NextFrame(), at); }, 1},
        {"3 frames", 1, [](auto& at) { return Record(engine::DelayFrame(3), at); }, 3},
        {"0 frames, at once", 1, [](auto& at) { return Record(engine::DelayFrame(0), at); }, 0},
        {"end of frame", 1, [](auto& at) { return Record(engine::EndOfFrame(), at); }, 1},
        {"delay 0", 1, [](auto& at) { return Record(engine::Delay(0s, DelayType::GameTime), at); }, 1},
        {"delay 50 ms", 1, [](auto& at) { return Record(engine::Delay(50ms, DelayType::GameTime), at); }, 3},
        {"delay 100 ms real", 1, [](auto& at) { return Record(engine::Delay(100ms, DelayType::RealTime), at); }, 6},
        {"delay 1 s", 1, [](auto& at) { return Record(engine::Delay(1s, DelayType::GameTime), at); }, 60},
        {"delay 100 ms at half speed", 0.5f,
         [](auto& at) { return Record(engine::Delay(100ms, DelayType::GameTime), at); }, 12},
        {"real delay 100 ms at half speed", 0.5f,
         [](auto& at) { return Record(engine::Delay(100ms, DelayType::RealTime), at); }, 6},
        {"delay 0 while paused", 0, [](auto& at) { return Record(engine::Delay(0s, DelayType::GameTime), at); }, 1},
        {"delay 10 ms while paused", 0,
         [](auto& at) { return Record(engine::Delay(10ms, DelayType::GameTime), at); }, std::nullopt},
        {"real delay 100 ms while paused", 0,
         [](auto& at) { return Record(engine::Delay(100ms, DelayType::RealTime), at); }, 6},
        {"until frame 4", 1, [](auto& at) { return Record(engine::WaitUntil([] { return FrameNow() >= 4; }), at); }, 4},
        {"while before frame 4", 1,
         [](auto& at) { return Record(engine::WaitWhile([] { return FrameNow() < 4; }), at); }, 4},
        {"until a condition that holds", 1, [](auto& at) { return Record(engine::WaitUntil([] { return true; }), at); },
         1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateEngine();
        // Set before the flow starts, so the whole wait runs at the scale of the case.
        GetEngine().SetTimeScale(c.timeScale);
        std::optional<int64_t> doneAt;
        Task<void> flow = c.start(doneAt);
        // The limit lies above the longest finite case, 60 frames, so an empty doneAt means a wait
        // that does not end.
        RunUntil([&] { return doneAt.has_value(); }, 100);
        EXPECT_EQ(doneAt, c.expectedFrame);
        EXPECT_EQ(flow.IsCompleted(), c.expectedFrame.has_value());
    }
}

TEST_F(AsyncWaitsTest, FrameWaitsComeBeforeUpdateAndEndOfFrameAfterLateUpdate) {
    std::vector<std::string> log;
    class Probe : public engine::Component {
    public:
        explicit Probe(std::vector<std::string>& log) : _log(log) {}

    protected:
        void Update() override { _log.push_back("Update@" + std::to_string(FrameNow())); }
        void LateUpdate() override { _log.push_back("LateUpdate@" + std::to_string(FrameNow())); }

    private:
        std::vector<std::string>& _log;
    };
    GetWorld().CreateObject("probe").AddComponent<Probe>(log);
    auto flow = [](std::vector<std::string>& log) -> Task<void> {
        co_await engine::NextFrame();
        log.push_back("flow@" + std::to_string(FrameNow()));
        // Awaited in frame 1 ahead of Update, this still ends in frame 1, after LateUpdate.
        co_await engine::EndOfFrame();
        log.push_back("end of frame@" + std::to_string(FrameNow()));
    }(log);
    Step();
    const std::vector<std::string> expected{"flow@1", "Update@1", "LateUpdate@1", "end of frame@1"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(flow.IsCompleted());
}

// Starts a flow from Start or Update of a component, and records its frames.
class Starter : public engine::Component {
public:
    std::function<Task<void>()> onStart;
    std::function<Task<void>()> onFirstUpdate;
    // Holds the started flow; destroying or replacing this task would stop it.
    Task<void> flow;

protected:
    void Start() override {
        if (onStart) flow = onStart();
    }
    void Update() override {
        // Empties the callback before calling it, so later updates start nothing. Otherwise each
        // frame would begin a new flow and its assignment would destroy the one still waiting.
        if (onFirstUpdate) flow = std::exchange(onFirstUpdate, nullptr)();
    }
};

TEST_F(AsyncWaitsTest, WaitsStartedInsideAFrameCountFromThatFrame) {
    struct Case {
        const char* name;
        bool fromStart;
        std::function<Task<void>(std::optional<int64_t>&)> start;
        int64_t framesLater;
    };
    // A wait begun in mid-frame can still end in that frame if its pass is yet to come. The
    // condition poll comes after Start but is over by the time Update runs, so the same wait gives
    // 0 in one case and 1 in the other; the end of frame lies ahead of both.
    const std::vector<Case> cases{
        {"next frame from Start", true, [](auto& at) { return Record(engine::NextFrame(), at); }, 1},
        {"delay 0 from Start", true, [](auto& at) { return Record(engine::Delay(0s, DelayType::GameTime), at); }, 1},
        // Start runs before the update pass, whose poll then sees it.
        {"condition from Start", true, [](auto& at) { return Record(engine::WaitUntil([] { return true; }), at); }, 0},
        {"end of frame from Start", true, [](auto& at) { return Record(engine::EndOfFrame(), at); }, 0},
        {"next frame from Update", false, [](auto& at) { return Record(engine::NextFrame(), at); }, 1},
        {"delay 0 from Update", false, [](auto& at) { return Record(engine::Delay(0s, DelayType::GameTime), at); }, 1},
        {"condition from Update", false, [](auto& at) { return Record(engine::WaitUntil([] { return true; }), at); },
         1},
        {"end of frame from Update", false, [](auto& at) { return Record(engine::EndOfFrame(), at); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateEngine();
        std::optional<int64_t> doneAt;
        std::optional<int64_t> startedAt;
        auto& starter = GetWorld().CreateObject("starter").AddComponent<Starter>();
        auto start = [&] {
            // Noted inside the callback, since the result is counted from the frame in which the
            // component really started the flow.
            startedAt = FrameNow();
            return c.start(doneAt);
        };
        // The callbacks are set after AddComponent has returned, which works because Start is run
        // later, by a step.
        if (c.fromStart) starter.onStart = start;
        else starter.onFirstUpdate = start;
        RunUntil([&] { return doneAt.has_value(); }, 10);
        ASSERT_TRUE(startedAt && doneAt);
        EXPECT_EQ(*doneAt - *startedAt, c.framesLater);
    }
}

TEST_F(AsyncWaitsTest, FlowsOfOnePassResumeInTheOrderTheyBeganWaiting) {
    std::vector<int> order;
    auto flow = [](int id, engine::DelayWait wait, std::vector<int>& order) -> Task<void> {
        co_await wait;
        order.push_back(id);
    };
    // All three are due in frame 3, whatever their spans.
    std::vector<Task<void>> flows;
    // After two frames 33.3 ms have passed and after three 50 ms, so 50, 40 and 35 ms all fall due
    // in frame 3. Resuming by due time would give 3, 2, 1; the order of registration gives 1, 2,
    // 3.
    flows.push_back(flow(1, engine::Delay(50ms, DelayType::GameTime), order));
    flows.push_back(flow(2, engine::Delay(40ms, DelayType::GameTime), order));
    flows.push_back(flow(3, engine::Delay(35ms, DelayType::GameTime), order));
    Step(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(AsyncWaitsTest, AFlowThatWaitsAgainIsTestedFromTheNextPass) {
    std::vector<int64_t> frames;
    auto flow = [](std::vector<int64_t>& frames) -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            // The condition holds at every poll. If a wait registered during a pass were polled in
            // that same pass, all three rounds would end in frame 1.
            co_await engine::WaitUntil([] { return true; });
            frames.push_back(FrameNow());
        }
    }(frames);
    Step(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(AsyncWaitsTest, BadWaitsFailTheFlow) {
    std::optional<int64_t> unused;
    auto negativeDelay = Record(engine::Delay(-1ms, DelayType::GameTime), unused);
    auto negativeFrames = Record(engine::DelayFrame(-1), unused);
    auto throwing = Record(engine::WaitUntil([]() -> bool { throw asynctest::TestError("predicate failed"); }), unused);
    // Checked before any step: a negative span or frame count fails the flow within the call that
    // starts it.
    EXPECT_THROW(negativeDelay.GetResult(), std::invalid_argument);
    EXPECT_THROW(negativeFrames.GetResult(), std::invalid_argument);
    // The predicate is first polled in a frame, so its error reaches the task only through this
    // step.
    Step();
    EXPECT_THROW(throwing.GetResult(), asynctest::TestError);
    EXPECT_FALSE(unused);
}

}  // namespace
