/*
 * Drives one archeology core through its public calls and checks the state, events, log lines,
 * faults and saves that result. The fixture hands the core callbacks that read plain members, so a
 * test moves the clock, the level or the permissions by assigning a field, and what the core
 * reports lands in the recording members. The usual order is configuration, then a loaded state
 * (an empty text stands for a new player), then a start, then the action under test. Faults don't
 * leave the core as thrown exceptions here: they arrive through a callback and are counted by type
 * or read by message afterwards.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/io/InputLimits.h"
#include "tests/events/ArcheologyFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace archeologytest;
namespace Ex = AC::Exceptions;
using QF::Utils::TimeDelta;

// One archeology core over a clock, a level and permissions the test sets,
// recording its log lines, faults, saves and events.
class ArcheologySystemTest : public testkit::EngineFixture {
protected:
    // The callbacks capture this and read the members at call time, so a later assignment takes
    // effect without building the core again.
    void SetUp() override {
        EngineFixture::SetUp();
        AC::ArcheologySystemExternalDependencies d;
        // The view may not outlive the call, so the line is stored as a string of its own.
        d.LogCallback = [this](QF::Utils::Logger::LogType, std::string_view message) { logs.emplace_back(message); };
        d.LogExceptionCallback = [this](std::exception_ptr e) { faults.all.push_back(e); };
        d.TimeProvider = [this] { return now; };
        d.LevelProvider = [this] { return level; };
        // Reads the state back from inside the save, through system, which is still null while the
        // constructor runs. A save during construction would therefore break here.
        d.SaveCallback = [this] {
            ++saves;
            saved = system->GetState();
        };
        // One flag answers both permissions: with online false an event can neither start nor
        // finish by time.
        d.CanStartAnyEvent = [this] { return online; };
        d.CanFinishEventByTime = [this] { return online; };
        // Has to come before the subscriptions, since Active() goes through system. The
        // dependencies are moved away and d must not be used after this.
        system = std::make_unique<AC::ArcheologySystem>(std::move(d));
        Active().OnEventConcluded.Subscribe(this, QF::Events::Action<ArcheologyEventFinishReason>(
                                                      [this](const ArcheologyEventFinishReason& r) { concluded.push_back(r); }));
        Active().OnStageAdvanced.Subscribe(this, QF::Events::Action<>([this] { ++advanced; }));
        Active().OnCellOpened.Subscribe(this, QF::Events::Action<Cell>([this](const Cell&) { ++opened; }));
        Active().OnPickaxeCountChanged.Subscribe(this,
                                                 QF::Events::Action<int32_t>([this](const int32_t& n) { counts.push_back(n); }));
    }
    // The core goes first, while the engine fixture and the recording members its callbacks use
    // are still there.
    void TearDown() override {
        system.reset();
        EngineFixture::TearDown();
    }

    AC::ArcheologyActiveEventManager& Active() { return system->ActiveEventManager(); }
    // Also works on a running event: a configuration that no longer holds the event concludes it
    // during this call.
    void Configure(const std::string& xml) { system->UpdateConfig(ReadConfig(xml)->ArcheologyEventRootInfo); }
    // The dig, started now and loaded.
    void StartDig() {
        // The configuration comes first because the start picks its event from it. A failed ASSERT
        // below leaves only this helper, and the calling test goes on.
        Configure(DigXml);
        system->LoadState("");
        ASSERT_TRUE(Active().TryStartNewEvent());
        ASSERT_EQ(Active().ActiveEventId().value_or(""), "dig");
    }
    // Compares whole lines, so the text must match the log line exactly, ids and quotes included.
    bool Logged(const std::string& text) const {
        for (const auto& line : logs)
            if (line == text) return true;
        return false;
    }

    DateTime now = T0;
    int32_t level = 50;
    bool online = true;
    int saves = 0;
    int advanced = 0;
    int opened = 0;
    std::string saved;
    // The count carried by each pickaxe event, in order of arrival.
    std::vector<int32_t> counts;
    std::vector<ArcheologyEventFinishReason> concluded;
    std::vector<std::string> logs;
    Faults faults;
    // Declared last and so destroyed first: its callbacks refer to the members above.
    std::unique_ptr<AC::ArcheologySystem> system;
};

// ---- starting

TEST_F(ArcheologySystemTest, TheFirstStartableEventOfTheListStartsAndEachRefusalIsLogged) {
    // The entries are tried in list order. The second has no enabled attribute, which counts as
    // not enabled, so the walk passes two refusals before it reaches the third.
    Configure(R"(<root><main>
        <event id="old" enabled="true" start_time="2025-01-01" end_time="2027-01-01"/>
        <event id="off" start_time="2025-01-01" end_time="2027-01-01"/>
        <event id="new" enabled="true" start_time="2025-01-01" end_time="2027-01-01"/>
      </main></root>)");
    // A finished entry with nothing but its id is enough to block that event.
    system->LoadState(R"({"StateVersion":0,"ActiveEventState":null,"FinishedEventStates":[{"Id":"old"}]})");
    ASSERT_TRUE(Active().TryStartNewEvent());
    EXPECT_EQ(Active().ActiveEventId().value_or(""), "new");
    EXPECT_EQ(Active().ActiveEventViewId().value_or(""), "new");  // no view id: the id
    EXPECT_TRUE(Logged("ArcheologyActiveEventManager.CanStartEvent: event 'old' is already finished"));
    EXPECT_TRUE(Logged("ArcheologyActiveEventManager.CanStartEvent: event 'off' is not enabled"));
    EXPECT_TRUE(Logged("ArcheologyActiveEventManager.TryStartNewEvent: event 'new' started"));
    // Counted from SetUp on, so the configuration, the load, the two refusals and the start make
    // one save together.
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Active().TryStartNewEvent());  // one at a time
}

// Each row changes one condition around an event that could otherwise start, with the clock held
// at the same moment.
TEST_F(ArcheologySystemTest, StartTimesAndLevelLimitsDecideWhetherAnEventMayStart) {
    struct Case {
        const char* name;
        const char* attributes;
        DateTime now;
        int32_t level;
        bool online;
        bool starts;
    };
    // 56 years of 365 days are 20440 days, and 14 leap days from 1972 to 2024 make 20454 since
    // 1970-01-01.
    const DateTime start = DateTime(std::chrono::hours(24 * 20454));  // 2026-01-01
    // Both time bounds are inclusive and a date without a time means midnight: a start at 00:00
    // passes at 00:00, one at 00:01 does not. Level bounds are inclusive too, so 5 passes a
    // minimum of 5 and 10 a maximum of 10. An event without an end time is refused.
    const Case cases[] = {
        {"starting now", R"(start_time="2026-01-01" end_time="2026-02-01")", start, 1, true, true},
        {"ending now", R"(start_time="2025-12-01" end_time="2026-01-01")", start, 1, true, true},
        {"starting in a minute", R"(start_time="2026-01-01 00-01" end_time="2026-02-01")", start, 1, true, false},
        {"ended a minute ago", R"(start_time="2025-12-01" end_time="2025-12-31 23-59")", start, 1, true, false},
        {"no end time", R"(start_time="2025-12-01")", start, 1, true, false},
        {"min level 5 at 5", R"(start_time="2025-12-01" end_time="2026-02-01" min_level="5")", start, 5, true, true},
        {"min level 5 at 4", R"(start_time="2025-12-01" end_time="2026-02-01" min_level="5")", start, 4, true, false},
        {"max level 10 at 10", R"(start_time="2025-12-01" end_time="2026-02-01" max_level="10")", start, 10, true, true},
        {"max level 10 at 11", R"(start_time="2025-12-01" end_time="2026-02-01" max_level="10")", start, 11, true, false},
        {"no limits at 0", R"(start_time="2025-12-01" end_time="2026-02-01" min_level="0" max_level="0")", start, 0, true,
         true},
        {"offline", R"(start_time="2025-12-01" end_time="2026-02-01")", start, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the event a passing row left behind; only one can be active, so the next row
        // would be refused for that reason instead of its own.
        system->Reset();
        Configure(std::string(R"(<root><main><event id="e" enabled="true" )") + c.attributes + "/></main></root>");
        system->LoadState("");
        now = c.now;
        level = c.level;
        online = c.online;
        EXPECT_EQ(Active().TryStartNewEvent(), c.starts);
        // A refusal must leave the slot empty as well as answer false.
        EXPECT_EQ(Active().HasActiveEvent(), c.starts);
    }
}

// ---- the event's clock

TEST_F(ArcheologySystemTest, ADurationRunsFromTheVisibleStartAndShowsWholeUntilThen) {
    Configure(R"(<root><main><event id="e" enabled="true" start_time="2025-01-01" end_time="2027-01-01" duration="2d"/></main></root>)");
    system->LoadState("");
    ASSERT_TRUE(Active().TryStartNewEvent());
    EXPECT_EQ(Active().ActiveEventEndTime(), T0 + 48h);  // a player who never sees it still runs out
    now = T0 + 1h;
    // An hour has passed, so end minus now would give 47 hours. Until the visible start the full
    // duration is shown instead.
    EXPECT_EQ(Active().ActiveEventTimeLeft(), TimeDelta::FromHours(48));
    // Moves the end as well: it is now counted from this moment, T0 + 1h, and no longer from the
    // start of the event.
    Active().SetIsActiveEventVisiblyStarted(true);
    EXPECT_EQ(Active().ActiveEventEndTime(), T0 + 1h + 48h);
    now = T0 + 25h;
    // The end is T0 + 49h and the clock stands at T0 + 25h, which leaves 24 hours.
    EXPECT_EQ(Active().ActiveEventTimeLeft(), TimeDelta::FromHours(24));

    // The end is inclusive: one second before it the call does nothing, at the exact moment it
    // concludes the event.
    now = T0 + 1h + 48h - 1s;
    Active().TryFinishActiveEventByTime();
    EXPECT_TRUE(concluded.empty());
    now = T0 + 1h + 48h;
    Active().TryFinishActiveEventByTime();
    EXPECT_EQ(concluded, (std::vector{ArcheologyEventFinishReason::Time}));
    EXPECT_EQ(Active().ActiveEventTimeLeft(), TimeDelta::Zero);
}

TEST_F(ArcheologySystemTest, OfflineAnEventRunsPastItsEndAndConcludesWithinASecondOfReconnecting) {
    StartDig();  // ends at its configured end time, 2026-12-31 23:00
    now = Active().ActiveEventEndTime() + 1h;
    // Set before stepping, so that the first tick past the end already meets the refusal.
    online = false;
    Step(120);
    EXPECT_FALSE(Active().IsActiveEventConcluded());
    // The time left is not cut off at zero: an hour past the end it is negative.
    EXPECT_LT(Active().ActiveEventTimeLeft(), TimeDelta::Zero);
    EXPECT_TRUE(Logged(
        "ArcheologyActiveEventManager.TryFinishActiveEventByTime: can't finish event by time because of external dependencies"));
    online = true;
    // The budget is one second of frames plus two spare ones, because the cast drops any fraction.
    // A frame of 0.05 s gives 20 + 2 = 22.
    EXPECT_TRUE(RunUntil([&] { return Active().IsActiveEventConcluded(); }, static_cast<int>(1.0f / FrameTime) + 2));
    EXPECT_EQ(Active().ActiveEventFinishReason(), ArcheologyEventFinishReason::Time);
}

// ---- pickaxes

TEST_F(ArcheologySystemTest, SpendingMoreThanHeldSpendsWhatIsHeldAndReportsIt) {
    StartDig();
    Active().SpendPickaxes(1);  // none held
    EXPECT_EQ(faults.Count<Ex::ArcheologyEventNotEnoughPickaxesException>(), 1);
    // The count event is raised even though the count stays at 0.
    EXPECT_EQ(counts, (std::vector<int32_t>{0}));

    Active().AddPickaxes(3);
    // Three are held and five asked for: three are spent, two are reported as missing by one
    // fault, and the count stops at 0 instead of going negative.
    Active().SpendPickaxes(5);
    EXPECT_EQ(faults.Count<Ex::ArcheologyEventNotEnoughPickaxesException>(), 2);
    // The message names the inner step that found the shortage, not the SpendPickaxes call made
    // here.
    EXPECT_EQ(faults.Last(), "ArcheologyActiveEventManager.SubtractPickaxes: not enough pickaxes");
    EXPECT_EQ(Active().ActiveEventPickaxeCount(), 0);
    EXPECT_EQ(Active().ActiveEventSpentPickaxeCount(), 3);
    EXPECT_EQ(*Active().ActiveEventSpentPickaxeCountPerStage(), (std::vector<int32_t>{3}));

    // A negative amount is an argument fault and leaves the count alone; it does not act as a
    // spend.
    Active().AddPickaxes(-1);
    EXPECT_EQ(faults.Count<Ex::ArgumentOutOfRangeException>(), 1);
    EXPECT_EQ(Active().ActiveEventPickaxeCount(), 0);
}

TEST_F(ArcheologySystemTest, SpendingOnALaterStageGrowsThePerStageListWithZeros) {
    Configure(R"(<root><main><event id="e" enabled="true" start_time="2025-01-01" end_time="2027-01-01">
        <stages><stage/><stage/><stage/></stages></event></main></root>)");
    system->LoadState("");
    ASSERT_TRUE(Active().TryStartNewEvent());
    // Two steps take the index from 0 to 2, the last of three stages. A third would conclude the
    // event by victory.
    Active().AdvanceStage();  // stages without items complete at once
    Active().AdvanceStage();
    ASSERT_EQ(Active().ActiveEventStageIndex(), 2);
    Active().AddPickaxes(10);
    Active().SpendPickaxes(4);
    // The list is indexed by stage, so index 2 needs three entries, and the two stages passed
    // without spending hold 0.
    EXPECT_EQ(*Active().ActiveEventSpentPickaxeCountPerStage(), (std::vector<int32_t>{0, 0, 4}));
    EXPECT_EQ(Active().ActiveEventPickaxeCount(), 6);
}

// ---- cells and stages

TEST_F(ArcheologySystemTest, ReopeningACellIsRefusedWithoutEventOrSave) {
    StartDig();
    Active().OpenCell({2, 2});
    EXPECT_TRUE(Logged("ArcheologyActiveEventManager.OpenCell: cell position = '(2, 2)' opened"));
    // Taken after the first opening, so that only a save made by the refused one would show.
    const int savesBefore = saves;
    Active().OpenCell({2, 2});
    EXPECT_EQ(faults.Count<Ex::ArcheologyEventCellAlreadyOpenedException>(), 1);
    EXPECT_EQ(faults.Last(), "ArcheologyActiveEventManager.OpenCell: cell position: '(2, 2)' is already opened");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(Active().ActiveEventOpenCellPositions()->size(), 1u);
}

TEST_F(ArcheologySystemTest, AStageCompletesWithItsItemCellsAndTheLastOneWinsKeepingItsIndex) {
    StartDig();
    EXPECT_EQ(Active().TryGetItemIdByCell({1, 0}).value_or(""), "vase");
    EXPECT_EQ(Active().TryGetAdditionalRewardIdByCell({2, 2}).value_or(""), "bonus");
    EXPECT_FALSE(Active().IsAdditionalRewardInCell({1, 0}));
    // This cell alone finishes neither the vase nor the stage; (1, 0) below completes both.
    Active().OpenCell({0, 0});
    EXPECT_FALSE(Active().CanCompleteStage());
    EXPECT_FALSE(Active().IsItemOpened("vase"));
    // Refused with a fault and without an event: the count of advances is still 1 after the real
    // step below.
    Active().AdvanceStage();  // not yet
    EXPECT_EQ(faults.Last(), "ArcheologyActiveEventManager.AdvanceStageInternal: stage is not completed");
    Active().OpenCell({1, 0});
    EXPECT_TRUE(Active().IsItemOpened("vase"));
    EXPECT_TRUE(Active().CanCompleteStage());  // the bonus cell (2, 2) stays closed
    Active().AdvanceStage();
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(Active().ActiveEventStageIndex(), 1);
    // Open cells belong to the current stage, so the list starts empty on the next one.
    EXPECT_TRUE(Active().ActiveEventOpenCellPositions()->empty());
    EXPECT_EQ(Active().ActiveEventCurrentStageRewardId().value_or(""), "stage1");

    Active().OpenCell({1, 1});
    // On the last stage the same call concludes the event: no advance is raised, the index stays
    // at 1 and the open cells are kept.
    Active().AdvanceStage();
    EXPECT_EQ(concluded, (std::vector{ArcheologyEventFinishReason::Victory}));
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(Active().ActiveEventStageIndex(), 1);
    EXPECT_EQ(Active().ActiveEventOpenCellPositions()->size(), 1u);
    EXPECT_TRUE(Logged("ArcheologyActiveEventManager.AdvanceStageInternal: event finished by victory"));
    // Concluded: the cells are the concluded error's now.
    EXPECT_FALSE(Active().IsCellOpened(1, 1));
    // The list still holds (1, 1), yet IsCellOpened answers false and reports this fault. On a
    // concluded event, false does not mean the cell is closed.
    EXPECT_EQ(faults.Count<Ex::ArcheologyEventAlreadyConcludedException>(), 1);
}

TEST_F(ArcheologySystemTest, AConfigurationDroppingTheEventConcludesItByConfig) {
    StartDig();
    Configure(DigXml);  // still there and enabled
    EXPECT_TRUE(concluded.empty());
    // The active event is looked up by id in the new configuration, and an enabled entry with
    // another id does not keep it alive.
    Configure(R"(<root><main><event id="other" enabled="true"/></main></root>)");
    EXPECT_EQ(concluded, (std::vector{ArcheologyEventFinishReason::Config}));
    EXPECT_EQ(Active().ActiveEventFinishReason(), ArcheologyEventFinishReason::Config);
    // A null configuration is reported as an argument fault, which also carries the name of the
    // argument.
    system->UpdateConfig(nullptr);
    EXPECT_EQ(faults.Last(), "ArcheologyConfigManager.UpdateConfig: config is null!");
    EXPECT_EQ(faults.LastArgument(), "config");
}

// ---- filing and the saved text

TEST_F(ArcheologySystemTest, FilingMovesTheEventToTheFinishedListOnceAndClearsTheSlot) {
    StartDig();
    Active().AddPickaxes(4);
    Active().SpendPickaxes(2);
    // Concluding leaves the event in its slot. FinishActiveEvent then files it under the reason it
    // was concluded with.
    Active().CheatConcludeActiveEvent(ArcheologyEventFinishReason::Time);
    system->FinishActiveEvent();
    EXPECT_FALSE(Active().HasActiveEvent());
    const auto& finished = system->FinishedEventsManager().FinishedEventStates();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], AC::ArcheologyFinishedEventState("dig", "dig_view", ArcheologyEventFinishReason::Time, 2, {2}));
    EXPECT_FALSE(Active().TryStartNewEvent());  // an id runs once per player

    // The same id once more (an old save): reported, the list kept, the slot still cleared.
    auto again = std::make_shared<AC::ArcheologyActiveEventState>();
    // Built by hand and put straight into the slot, because TryStartNewEvent has just refused this
    // id.
    again->Id = "dig";
    again->EndTime = DateTime::max();
    Active().Load(again);
    system->FinishActiveEvent();
    EXPECT_EQ(faults.Count<Ex::ArcheologyEventAlreadyCompletedException>(), 1);
    EXPECT_EQ(system->FinishedEventsManager().FinishedEventStates().size(), 1u);
    EXPECT_FALSE(Active().HasActiveEvent());
    system->FinishActiveEvent();
    EXPECT_EQ(faults.Last(), "ArcheologySystem.FinishActiveEvent: no active event to finish");
}

TEST_F(ArcheologySystemTest, TheSavedTextReadsBackToEqualValues) {
    StartDig();
    Active().SetIsActiveEventVisiblyStarted(true);
    Active().SetIsInitialPickaxesAwarded(true);
    Active().SetActiveEventGameplayOpened();
    Active().AddPickaxes(7);
    Active().SpendPickaxes(2);
    // The cells are unsorted and one has a negative x; whatever state they leave must survive the
    // text unchanged.
    for (Cell cell : {Cell{2, 1}, Cell{0, 0}, Cell{-1, 5}}) Active().OpenCell(cell);
    // 1234567 ms are 20 min 34.567 s, so a text that kept only whole seconds would read back to
    // another value.
    Active().SetActiveEventPreviousEndWarningWindowShowTime(T0 + 1234567ms);
    auto finished = AC::ArcheologyFinishedEventState("spring", "spring_view", ArcheologyEventFinishReason::Victory, 9, {4, 5});
    system->FinishedEventsManager().Load({finished});
    // A copy, since the Reset below empties the slot this state comes from.
    const AC::ArcheologyActiveEventState before = *Active().GetState();
    const std::string text = system->GetState();
    // Pins the field names and their order, not just the values.
    EXPECT_NE(text.find(R"("StateVersion":0,"ActiveEventState":{"Id":"dig","ViewId":"dig_view")"), std::string::npos);

    system->Reset();
    EXPECT_FALSE(Active().HasActiveEvent());
    system->LoadState(text);
    ASSERT_TRUE(Active().HasActiveEvent());
    EXPECT_EQ(*Active().GetState(), before);
    EXPECT_EQ(system->FinishedEventsManager().FinishedEventStates(), (std::vector{finished}));
    // Writing the loaded state again must give the same text, character for character.
    EXPECT_EQ(system->GetState(), text);
    // A loaded event resumes ticking without being started again.
    EXPECT_TRUE(Active().IsTicking());
}

TEST_F(ArcheologySystemTest, AnUnreadableTextLeavesAnEmptyStateAndSaysWhy) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Leaves two objects open, the state and the active event, so the rows built on it end with
    // }}.
    const std::string active = R"({"FinishedEventStates":[],"ActiveEventState":{"Id":"dig",)";
    // Each row is refused as a whole. The oversized text is well formed: the bound in letters plus
    // 8 characters of wrapping, so it is 8 bytes too long.
    const Case cases[] = {
        {"cut off", "{"},
        {"no object", "[1, 2]"},
        {"a negative count", active + R"("PickaxeCount":-1}})"},
        {"a stage index past the bound", active + R"("StageIndex":100000}})"},
        {"an unknown finish reason", active + R"("FinishReason":17}})"},
        {"a list where an object goes", active + R"("OpenCellPositions":[[1,2]]}})"},
        {"a text beyond the bound", R"({"x":")" + std::string(engine::InputLimits::MaxArcheologyStateBytes, 'a') + R"("})"},
        {"too many open cells", [&] {
             std::string cells;
             // With <= the loop writes one cell more than the bound. They are all the same cell,
             // so it is entries that are counted, not distinct positions.
             for (size_t i = 0; i <= engine::InputLimits::MaxArcheologyOpenCells; ++i) cells += R"({"x":1,"y":1},)";
             // Drops the last comma; otherwise the text could fail for its syntax instead of its
             // count.
             cells.pop_back();
             return active + R"("OpenCellPositions":[)" + cells + "]}}";
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faults = {};
        // An event is running before the bad load, which shows that a failure replaces the old
        // state with an empty one instead of keeping it.
        StartDig();
        system->LoadState(c.text);
        EXPECT_EQ(faults.Count<Ex::ArcheologyEventStateLoadException>(), 1);
        // rfind from position 0 matches only at the start, so this checks the prefix and leaves
        // out the quoted text after it.
        EXPECT_EQ(faults.Last().rfind("ArcheologySystem.TryLoadStateFromString: failed to load state from string '", 0), 0u);
        EXPECT_TRUE(Logged("ArcheologySystem.LoadState: failed to load state from string, using empty state instead"));
        EXPECT_FALSE(Active().HasActiveEvent());
        EXPECT_TRUE(system->FinishedEventsManager().FinishedEventStates().empty());
        system->Reset();
    }
    faults = {};
    // Both mean that there is no saved state: they load as empty and raise no fault.
    for (const char* empty : {"", "null"}) {
        system->LoadState(empty);
        EXPECT_FALSE(Active().HasActiveEvent());
    }
    EXPECT_EQ(faults.Size(), 0u);
}

// ---- the faults the core names

TEST_F(ArcheologySystemTest, EachFaultComesAsItsOwnExceptionAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> act;
        // The exception type is a template argument of Count, so each row wraps its own call in a
        // function.
        std::function<int(const Faults&)> count;
        const char* message;
        const char* argument = "";  // the argument an argument fault names
    };
    // The first two rows run before any Configure call, so the second finds no configuration
    // whether or not Reset drops one. Rows that need an event start it inside act, after the loop
    // has reset the core.
    const Case cases[] = {
        {"no event", [&] { Active().AddPickaxes(1); }, [](const Faults& f) { return f.Count<Ex::ArcheologyEventNotActiveException>(); },
         "ArcheologyActiveEventManager.AddPickaxes: event is not active"},
        {"no configuration", [&] { Active().GetEventInfo("dig"); },
         [](const Faults& f) { return f.Count<Ex::ArcheologyEventNullConfigException>(); },
         "ArcheologyActiveEventManager.GetEventInfo: config is null"},
        {"a start while one runs",
         [&] {
             StartDig();
             // Calls StartEvent directly, since TryStartNewEvent just answers false while an event
             // is active.
             Active().StartEvent(Active().GetEventInfo("dig"));
         },
         [](const Faults& f) { return f.Count<Ex::ArcheologyEventAlreadyActiveException>(); },
         "ArcheologyActiveEventManager.StartEvent: event is already active"},
        {"an unknown item",
         [&] {
             StartDig();
             Active().IsItemOpened("crown");
         },
         [](const Faults& f) { return f.Count<Ex::ArcheologyEventItemNotFoundException>(); },
         "ArcheologyActiveEventManager.IsItemOpened: item with id: 'crown' not found"},
        {"an entry gone from the configuration",
         [&] {
             StartDig();
             Configure(R"(<root><main/></root>)");  // concluded by config
             // The concluded event is still in its slot with its id, but the lookup of that id now
             // finds nothing.
             Active().ActiveEventInfo();
         },
         [](const Faults& f) { return f.Count<Ex::ArcheologyEventInfoNotFoundException>(); },
         "ArcheologyActiveEventManager.ActiveEventInfo: event info with id: 'dig' not found"},
        {"a concluded event",
         [&] {
             StartDig();
             Active().CheatConcludeActiveEvent(ArcheologyEventFinishReason::Cheat);
             Active().OpenCell({0, 0});
         },
         [](const Faults& f) { return f.Count<Ex::ArcheologyEventAlreadyConcludedException>(); },
         "ArcheologyActiveEventManager.OpenCell: event is already concluded"},
        {"a stage index out of range",
         [&] {
             StartDig();
             // The dig has two stages, 0 and 1. The fault comes from the stage lookup underneath,
             // so the message names GetStageInfo.
             Active().GetRewardId(5);
         },
         [](const Faults& f) { return f.Count<Ex::IndexOutOfRangeException>(); },
         "ArcheologyActiveEventManager.GetStageInfo: stage index: '5' is out of range"},
        {"filing with a reason of None",
         [&] {
             StartDig();
             system->FinishActiveEvent(ArcheologyEventFinishReason::None);
         },
         [](const Faults& f) { return f.Count<Ex::ArgumentOutOfRangeException>(); },
         "ArcheologySystem.FinishActiveEvent: finishReason is None", "finishReason"},
        {"a negative pickaxe amount",
         [&] {
             StartDig();
             Active().AddPickaxes(-1);
         },
         [](const Faults& f) { return f.Count<Ex::ArgumentOutOfRangeException>(); },
         "ArcheologyActiveEventManager.AddPickaxes: pickaxe amount is negative", "pickaxeAmount"},
        {"an empty item id",
         [&] {
             StartDig();
             Active().IsItemOpened("");
         },
         [](const Faults& f) { return f.Count<Ex::ArgumentNullException>(); },
         "ArcheologyActiveEventManager.IsItemOpened: itemId is null or empty", "itemId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system->Reset();
        system->LoadState("");
        // Cleared after the reset and the load, so that only faults raised by act are counted.
        faults = {};
        c.act();
        EXPECT_EQ(c.count(faults), 1);
        EXPECT_EQ(faults.Last(), c.message);
        EXPECT_EQ(faults.LastArgument(), c.argument);
        // Read after the fault checks, since a fault raised by a getter would take the place of
        // the one Last() should return.
        EXPECT_EQ(Active().ActiveEventPickaxeCount(), 0);
        // The pointer may be null, so it is tested before the list is read; either way no cell may
        // have been opened.
        const auto* cells = Active().ActiveEventOpenCellPositions();
        EXPECT_TRUE(!cells || cells->empty());
    }
}

}  // namespace
