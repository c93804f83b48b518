/*
 * Checks when the game state really writes its two documents: after an interval, when a group
 * closes, on application events, or not at all. A counting controller is registered beside the
 * note controller and raises a static counter on every Save and LocalSave call, so the tests read
 * how often each document was built without looking at files. Begin makes one forced save, zeroes
 * the counters and remembers the clock, and each test measures from that point. Tests move time
 * through Frames, which advances the fake clock and then steps the engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/async/Task.h"
#include "tests/core/SaveTestSupport.h"

namespace {
using namespace savetest;
using Dozered::Core::State::UnsaveGroup;

// Counts the documents the game state writes.
struct Writes {
    // Static, so the counts survive the controllers, which are rebuilt with each game state; that
    // is why Begin has to zero them.
    static inline int Global = 0;
    static inline int Local = 0;
};

class CountingController : public BaseStateController<> {
public:
    using BaseStateController::BaseStateController;
    std::shared_ptr<BaseState> Save() override {
        ++Writes::Global;
        return nullptr;
    }
    std::shared_ptr<BaseState> LocalSave() override {
        ++Writes::Local;
        return nullptr;
    }
};

// The save policy on a running engine whose clock moves 20 ms per frame.
class SavePolicyTest : public SaveFixture {
protected:
    static constexpr auto FrameStep = std::chrono::milliseconds(20);

    void SetUp() override {
        SaveFixture::SetUp();
        // Must come before Begin, because Start creates the game state that this hook fills. The
        // note controller is listed again since this hook takes the place of the one the base
        // SetUp installed.
        GameState::SetExtraControllersForTests([](GameState& state) {
            state.Add("note", std::make_shared<NoteController>(state));
            state.Add("counting", std::make_shared<CountingController>(state));
        });
        Begin();
    }
    // A game state on a fresh engine, just saved.
    void Restart() {
        // The game state goes first, so that it does not outlive the engine it ran on.
        GameState::DestroyInstanceForTests();
        RecreateEngine();
        Begin();
    }
    void Begin() {
        Writes::Global = Writes::Local = 0;
        Start();
        ASSERT_TRUE(State().Save(true));
        // Takes out the writes of the forced save just made; without this every expected count
        // would be one too high.
        Writes::Global = Writes::Local = 0;
        _lastSave = Now;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the step, so the frame already sees the new time. At 20 ms a
            // frame, 500 frames are 10 s.
            Now += FrameStep;
            Step();
        }
    }
    // Runs frames until the clock stands `seconds` after the last save.
    void RunUntilSecondsAfterSave(int seconds) {
        while (Now < _lastSave + std::chrono::seconds(seconds)) Frames(1);
    }

    // Set in Begin alone and not by later saves, so RunUntilSecondsAfterSave counts from the save
    // in Begin even when a test has saved since.
    Clock::time_point _lastSave;
};

TEST_F(SavePolicyTest, UnforcedRequestsWaitForTheFirstFrameAfterTheInterval) {
    // Steps of 20 ms land exactly on 10, 20 and 30 s, so the 30 s limit is tested on its very
    // edge: the frame at 30.00 s still waits and the one at 30.02 s writes. The two requests end
    // in a single write.
    RunUntilSecondsAfterSave(10);
    EXPECT_FALSE(State().Save(false));
    RunUntilSecondsAfterSave(20);
    EXPECT_FALSE(State().Save(false));
    EXPECT_EQ(State().SaveRequestCount(), 2);
    RunUntilSecondsAfterSave(30);
    EXPECT_EQ(Writes::Global, 0);  // exactly 30 s: not yet
    Frames(1);
    EXPECT_EQ(Writes::Global, 1);
    EXPECT_EQ(Writes::Local, 1);
    EXPECT_EQ(State().SaveRequestCount(), 0);
    // Another 60 s with no request pending: the interval alone causes no write.
    Frames(3000);
    EXPECT_EQ(Writes::Global, 1);
}

TEST_F(SavePolicyTest, AnUnforcedRequestThirtySecondsAfterTheLastSaveWritesAtOnce) {
    // At exactly 30 s a new request writes at once, whereas a request already pending waits one
    // frame more, as the test above shows.
    RunUntilSecondsAfterSave(30);
    EXPECT_TRUE(State().Save(false));
    EXPECT_EQ(Writes::Global, 1);
    EXPECT_EQ(State().SaveRequestCount(), 0);
    EXPECT_EQ(State().LastSaveTime(), Now);
}

TEST_F(SavePolicyTest, GroupsWriteOnceWhenTheLastOneCloses) {
    UnsaveGroup outer = State().BeginGroupSave();
    UnsaveGroup inner = State().BeginGroupSave();
    EXPECT_TRUE(State().IsUnsaveMode());
    EXPECT_FALSE(State().Save(true));
    EXPECT_FALSE(State().Save(false));
    EXPECT_EQ(State().SaveRequestCount(), 0);  // requests inside a group are dropped
    EXPECT_FALSE(State().SaveLocalOnly());
    EXPECT_FALSE(State().SaveGlobalOnly());
    // The outer group is still open, so closing the inner one writes nothing.
    inner.Dispose();
    EXPECT_EQ(Writes::Global, 0);
    {
        // Opened before outer closes, so at least one group stays open throughout. The write comes
        // when this one is destroyed at the closing brace, although all the requests made inside
        // were refused.
        UnsaveGroup overlapping = State().BeginGroupSave();
        outer.Dispose();
        EXPECT_EQ(Writes::Global, 0);
    }
    EXPECT_EQ(Writes::Global, 1);
    EXPECT_EQ(Writes::Local, 1);
    EXPECT_FALSE(State().IsUnsaveMode());
    // Closing a group a second time has no effect: no second write follows.
    outer.Dispose();
    inner.Dispose();
    EXPECT_EQ(Writes::Global, 1);
}

TEST_F(SavePolicyTest, PauseFocusLossAndQuitForceAPendingSave) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> post;
    };
    const Case cases[] = {
        {"pause", [](engine::Engine& e) { e.App().PostPause(true); }},
        {"focus loss", [](engine::Engine& e) { e.App().PostFocus(false); }},
        {"quit", [](engine::Engine& e) { e.App().PostQuit(); }},
    };
    for (const Case& c : cases) {
        // Each half gets a fresh engine, so a pause or quit posted earlier cannot carry over.
        Restart();
        c.post(GetEngine());
        Frames(1);
        EXPECT_EQ(Writes::Global, 0) << c.name << ": nothing pending, nothing written";
        Restart();
        // Comes right after the save in Begin, so it stays pending. Only 20 ms pass before the
        // check, so the write is due to the event and not to the interval.
        State().Save(false);
        c.post(GetEngine());
        Frames(1);
        EXPECT_EQ(Writes::Global, 1) << c.name;
        EXPECT_EQ(Writes::Local, 1) << c.name;
        EXPECT_EQ(State().SaveRequestCount(), 0) << c.name;
    }
}

TEST_F(SavePolicyTest, ResumingAndRegainingFocusWriteNothing) {
    State().Save(false);
    GetEngine().App().PostPause(false);
    GetEngine().App().PostFocus(true);
    Frames(1);
    EXPECT_EQ(Writes::Global, 0);
    EXPECT_EQ(State().SaveRequestCount(), 1);
}

TEST_F(SavePolicyTest, PartialWritesTouchOneDocumentAndNoBookkeeping) {
    State().Save(false);
    const auto last = State().LastSaveTime();
    // Cleared first, so that the last check shows that partial writes do not set this mark.
    State().SetSavedWithoutUpload(false);
    EXPECT_TRUE(State().SaveLocalOnly());
    EXPECT_EQ(Writes::Local, 1);
    EXPECT_EQ(Writes::Global, 0);
    EXPECT_TRUE(State().SaveGlobalOnly());
    EXPECT_EQ(Writes::Global, 1);
    EXPECT_EQ(State().SaveRequestCount(), 1);
    EXPECT_EQ(State().LastSaveTime(), last);
    EXPECT_FALSE(State().SavedWithoutUpload());
}

TEST_F(SavePolicyTest, ADocumentOfANewerClientBlocksEveryWrite) {
    const std::string text = Read("save.json");
    State().SetIsFromFuture(true);
    // Changes the state, so that a write would show as a different file text.
    Note().Global().Counter = 5;
    // Past the 30 s limit, so the interval cannot be what refuses the unforced save.
    RunUntilSecondsAfterSave(31);
    EXPECT_FALSE(State().Save(false));
    EXPECT_FALSE(State().Save(true));
    EXPECT_FALSE(State().SaveLocalOnly());
    EXPECT_FALSE(State().SaveGlobalOnly());
    EXPECT_EQ(Writes::Global, 0);
    EXPECT_EQ(Read("save.json"), text);
    // The bookkeeping still runs, and nothing counts as saved for the cloud.
    EXPECT_EQ(State().SaveRequestCount(), 0);
    EXPECT_EQ(State().LastSaveTime(), Now);
    State().SetSavedWithoutUpload(false);
    State().Save(true);
    EXPECT_FALSE(State().SavedWithoutUpload());
}

TEST_F(SavePolicyTest, SaveAndUploadSavesThenUploadsOnlyWhenImportant) {
    int uploads = 0;
    bool fail = false;
    // The uploader is held statically while it refers to locals of this test, so it is taken out
    // at the end. As a coroutine it reports the exception through its task, and GetResult raises
    // it.
    GameState::SetStateUploader([&](engine::CancellationToken) -> engine::Task<void> {
        ++uploads;
        if (fail) throw std::runtime_error("upload refused");
        co_return;
    });
    engine::Task<void> unimportant = State().SaveAndUploadAsync(false);
    EXPECT_TRUE(unimportant.IsCompleted());
    EXPECT_EQ(Writes::Global, 0);
    EXPECT_EQ(uploads, 0);

    engine::Task<void> important = State().SaveAndUploadAsync(true);
    ASSERT_TRUE(StepUntil([&] { return important.IsCompleted(); }));
    important.GetResult();
    EXPECT_EQ(Writes::Global, 1);
    EXPECT_EQ(uploads, 1);
    EXPECT_FALSE(State().SavedWithoutUpload());

    fail = true;
    engine::Task<void> refused = State().SaveAndUploadAsync(true);
    ASSERT_TRUE(StepUntil([&] { return refused.IsCompleted(); }));
    EXPECT_THROW(refused.GetResult(), std::runtime_error);
    // The refused upload leaves the mark set, so the save still counts as not uploaded.
    EXPECT_TRUE(State().SavedWithoutUpload());
    GameState::SetStateUploader(nullptr);
}

}  // namespace
