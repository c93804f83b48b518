/*
 * Checks how timed events made of stages start, advance, end, resume from a backup and survive
 * saving, on an engine wired to the fixture's settable clock, level, network switch and art. A
 * test usually arranges these, calls IntervalUpdate by hand so that the start and end checks run
 * at a chosen moment, then reads the manager's getters and the recorded saves, faults, logs and
 * analytics. Build swaps in a fresh engine but keeps the art, the clock and the recordings, so
 * tests that loop over cases reset what an earlier case could have left behind.
 */
#include <string>

#include "events/staged/CascadeEventSystem.h"
#include "tests/events/StagedEventFixture.h"

namespace {

using namespace stagedtest;

class StagedEventEngineTest : public StagedEventFixture {};

TEST_F(StagedEventEngineTest, TheFirstEligibleEventStartsAndTheNextOnlyRecordsThatOneRuns) {
    StartSpring();
    // Sends gives one entry per event of that name, even without a "progress" property, so its
    // size counts the events sent.
    EXPECT_EQ(Sends("event_started").size(), 1u);
    const auto& checks = Manager().LastStartCheckResult();
    ASSERT_EQ(checks.size(), 1u);  // the search stopped at the first event started
    EXPECT_EQ(checks[0].Reason, StartFailReason::None);
    EXPECT_EQ(Manager().ActiveEventEndTime(), T0 + 24h);

    // "summer" passes on time, art and level, so the running event is what holds it back. A direct
    // check is recorded too, as the last result.
    EXPECT_FALSE(Manager().CanStartEvent(&config->EventInfos[1]));
    EXPECT_EQ(Manager().LastStartCheckResult().back().EventId, "summer");
    EXPECT_EQ(Manager().LastStartCheckResult().back().Reason, StartFailReason::HasAlreadyActiveEvent);
    Manager().IntervalUpdate();
    EXPECT_EQ(Manager().ActiveEventId().value_or(""), "spring");
    EXPECT_EQ(Sends("event_started").size(), 1u);
}

TEST_F(StagedEventEngineTest, EachStartCheckNamesWhyAnEventCannotStart) {
    struct Case {
        const char* what;
        DateTime start, end;
        bool loaded, cached;
        int32_t minLevel;
        StartFailReason reason;
    };
    // Each failing row breaks one condition and meets the others. The level bound is inclusive:
    // the fixture's level 50 satisfies a minimum of 50 but not 51. Loaded art alone is enough to
    // start, while art that is only cached is not.
    const Case cases[] = {
        {"starts later", T0 + 1h, T0 + 2h, true, true, 0, StartFailReason::StartTimeInFuture},
        {"ended", T0 - 2h, T0 - 1h, true, true, 0, StartFailReason::EndTimeInPast},
        {"art only downloaded", T0 - 1h, T0 + 1h, false, true, 0, StartFailReason::ResourcesNotReady},
        {"level too low", T0 - 1h, T0 + 1h, true, true, 51, StartFailReason::NotEnoughProgress},
        {"startable", T0 - 1h, T0 + 1h, true, false, 50, StartFailReason::None},
    };
    for (const Case& c : cases) {
        Build();
        auto root = std::make_shared<CE::Configs::CascadeEventRootInfo>();
        root->EventInfos.push_back(Event("e", "view", c.start, c.end, {Stage(1, "r")}, c.minLevel));
        Configure(root);
        // The fake art is shared by every engine the fixture builds, so the previous row's sets
        // must go first.
        resources->loaded.clear();
        resources->cached.clear();
        if (c.loaded) resources->loaded.insert("view");
        if (c.cached) resources->cached.insert("view");
        system->LoadState("");
        Manager().IntervalUpdate();
        ASSERT_EQ(Manager().LastStartCheckResult().size(), 1u) << c.what;
        EXPECT_EQ(Manager().LastStartCheckResult()[0].Reason, c.reason) << c.what;
        EXPECT_EQ(Manager().HasActiveEvent(), c.reason == StartFailReason::None) << c.what;
    }
}

TEST_F(StagedEventEngineTest, ItemsFillTheStagesAndEachStageHandsItsLeftoverOn) {
    StartSpring();
    // These 5 stay inside stage 0, which needs 10, and come before the subscription, so the list
    // below holds just the advances of the next call.
    Manager().AddItemsToProgress(5);
    std::vector<std::pair<int32_t, int32_t>> advances;
    Manager().OnStageAdvanced.Subscribe(this, QF::Events::Action<std::pair<int32_t, int32_t>>(
                                                  [&](const std::pair<int32_t, int32_t>& p) { advances.push_back(p); }));
    // 5 more fill stage 0 and 20 fill stage 1, which leaves 15 of the 40 for stage 2.
    Manager().AddItemsToProgress(40);
    EXPECT_EQ(Manager().GetEventProgress(), (CascadeEventProgress{2, 15}));
    EXPECT_EQ(Manager().TotalItemsCount(), 45);
    // The milestones count from 1 while the stage indices in the advances count from 0.
    EXPECT_EQ(Sends("event_milestone_completed"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(advances, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(userProperties["total_cascade_event_points"], "45");

    Manager().AddItemsToProgress(20);  // 35 of the last 30: won, the overflow stays in the total only
    EXPECT_TRUE(Manager().IsActiveEventCompleted());
    EXPECT_EQ(Manager().GetEventProgress(), (CascadeEventProgress{2, 30}));
    EXPECT_EQ(Manager().TotalItemsCount(), 65);
    EXPECT_EQ(Manager().TotalStageProgress(), 2);
    EXPECT_EQ(Sends("event_completed").size(), 1u);
    // The last stage has no successor, so winning is announced as an advance from stage 2 to
    // itself.
    EXPECT_EQ(advances.back(), (std::pair<int32_t, int32_t>{2, 2}));

    const int savesBefore = saves;
    Manager().AddItemsToProgress(10);  // a won event takes nothing more
    EXPECT_EQ(Manager().TotalItemsCount(), 65);
    EXPECT_EQ(saves, savesBefore);
}

// Zero is ignored silently and a negative amount is reported as a fault; neither one saves.
TEST_F(StagedEventEngineTest, NegativeAndZeroItemsChangeNothing) {
    StartSpring();
    const int savesBefore = saves;
    Manager().AddItemsToProgress(0);
    EXPECT_EQ(saves, savesBefore);
    Manager().AddItemsToProgress(-3);
    EXPECT_EQ(saves, savesBefore);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.back(), "CascadeEventActiveEventManager.AddItems: items amount is negative");
    EXPECT_EQ(Manager().TotalItemsCount(), 0);
    Manager().AddItemsToProgress(INT32_MAX);  // a hostile amount wins the event, never wraps the counts
    // The event is already won, so this item is refused and the total stays at INT32_MAX instead
    // of being pushed past it.
    Manager().AddItemsToProgress(1);
    EXPECT_TRUE(Manager().IsActiveEventCompleted());
    EXPECT_EQ(Manager().TotalItemsCount(), INT32_MAX);
}

TEST_F(StagedEventEngineTest, RewardsBetweenTwoPositionsAreListedInStageOrder) {
    StartSpring();
    auto& m = Manager();
    // From 5 of 10, 5 items finish stage 0, 20 finish stage 1 and the remaining 15 land in stage
    // 2. The next line runs past the end and is cut off at the last stage's 30.
    EXPECT_EQ(m.CalcProgressAdvance({0, 5}, 40), (CascadeEventProgress{2, 15}));
    EXPECT_EQ(m.CalcProgressAdvance({2, 25}, 100), (CascadeEventProgress{2, 30}));
    EXPECT_TRUE(m.IsMaxedProgress({2, 30}));
    EXPECT_FALSE(m.IsMaxedProgress({2, 29}));
    // The start of the range is exclusive and its end inclusive: "s0a" at 4 was reached before,
    // "s0b" at 8 is reached now. A reward is therefore not listed twice when one range begins
    // where the last one ended.
    EXPECT_EQ(m.GetSubRewardsIds(0, 4, 8), (std::vector<std::string>{"s0b"}));
    EXPECT_EQ(m.GetSubRewardsIds(CascadeEventProgress{0, 3}, CascadeEventProgress{1, 5}),
              (std::vector<std::string>{"s0a", "s0b", "s1a"}));
    EXPECT_FALSE(m.GetSubRewardsIds(2, 0, 30).has_value());  // the last stage has no sub-stages
    // Sub-stage rewards come first, then those of the finished stages. "s0a" at 4 lies before the
    // start at 5, and "s2" is absent because stage 2 stands at 15 of 30.
    EXPECT_EQ(m.GetAllRewardsIds({0, 5}, {2, 15}), (std::vector<std::string>{"s0b", "s1a", "s0", "s1"}));
    EXPECT_EQ(m.GetRequiredItemsForSubReward("s1a", 1), 5);
    // "s1a" belongs to stage 1, so looking it up in stage 0 gives -1 for not found.
    EXPECT_EQ(m.GetRequiredItemsForSubReward("s1a", 0), -1);

    // Three stages have indices 0 to 2, so 3 is the first one out of range: no value comes back
    // and a fault is reported.
    EXPECT_FALSE(m.GetRewardId(3).has_value());
    EXPECT_EQ(faults.back(), "CascadeEventActiveEventManager.GetRewardId: stage index: '3' is out of range");
}

// How an event ends, and what is left of it, under the default rule
// (every reason but victory clears the event).
TEST_F(StagedEventEngineTest, TableOfEndings) {
    struct Case {
        const char* what;
        // Takes the test as a parameter because the lambdas in the table capture nothing.
        std::function<void(StagedEventEngineTest&)> bring;
        CascadeEventFinishReason reason;
        bool stateKept;
        bool backupKept;
    };
    // A backup is kept only where the art went missing after items were collected: the two "art
    // gone" rows differ by just those 3 items, and only the second leaves one.
    const Case cases[] = {
        {"won", [](StagedEventEngineTest& t) { t.Manager().AddItemsToProgress(60); }, CascadeEventFinishReason::Victory,
         true, false},
        {"time up", [](StagedEventEngineTest& t) { t.now = T0 + 25h; }, CascadeEventFinishReason::Time, false, false},
        {"no longer configured", [](StagedEventEngineTest& t) { t.config->EventInfos.erase(t.config->EventInfos.begin()); },
         CascadeEventFinishReason::Config, false, false},
        {"art gone before any item", [](StagedEventEngineTest& t) { t.resources->loaded.clear(); },
         CascadeEventFinishReason::Resources, false, false},
        {"art gone after items",
         [](StagedEventEngineTest& t) {
             t.Manager().AddItemsToProgress(3);
             t.resources->loaded.clear();
         },
         CascadeEventFinishReason::Resources, false, true},
        {"ended by a developer",
         [](StagedEventEngineTest& t) {
             t.system->FinishActiveEvent(CascadeEventFinishReason::Cheat);
             t.resources->loaded.clear();  // or the same event would start again in the tick
         },
         CascadeEventFinishReason::Cheat, false, false},
    };
    for (const Case& c : cases) {
        Build();
        // The recordings outlast Build, and the count of "event_expired" below is meant per row.
        events.clear();
        // The "time up" row leaves the clock at T0 + 25h, where "spring" could no longer start.
        now = T0;
        StartSpring();
        std::vector<CascadeEventFinishReason> concluded;
        Manager().OnEventConcluded.Subscribe(this, QF::Events::Action<CascadeEventFinishReason>(
                                                       [&](const CascadeEventFinishReason& r) { concluded.push_back(r); }));
        resources->loaded.erase("summer_view");  // no other event takes over in the same tick
        // The configuration row edits the root the engine was given, without another UpdateConfig,
        // so the tick itself has to notice that the event is gone.
        c.bring(*this);
        Manager().IntervalUpdate();
        // Exactly one conclusion is expected, including for rows that end the event before the
        // tick: the tick must not announce it again.
        ASSERT_EQ(concluded.size(), 1u) << c.what;
        EXPECT_EQ(concluded[0], c.reason) << c.what;
        EXPECT_EQ(Manager().HasActiveEvent(), c.stateKept) << c.what;
        EXPECT_EQ(Manager().GetBackupState() != nullptr, c.backupKept) << c.what;
        EXPECT_EQ(Sends("event_expired").size(), c.stateKept ? 0u : 1u) << c.what;
        // The last saved text must agree with the getters: a won event is stored with finish
        // reason 3, any other ending stores a null active state.
        EXPECT_NE(saved.find(c.stateKept ? "\"FinishReason\":3" : "\"ActiveEventState\":null"), std::string::npos)
            << c.what << ": " << saved;
    }
}

TEST_F(StagedEventEngineTest, AWonEventStaysUntilItsTimeIsUpAndThenTheNextEventStarts) {
    StartSpring();
    // 60 is exactly 10 + 20 + 30, the whole of the three stages.
    Manager().AddItemsToProgress(60);
    Manager().IntervalUpdate();
    EXPECT_TRUE(Manager().IsActiveEventCompleted());  // blocks "summer"
    // Past the end of "spring" at T0 + 24h but before that of "summer" at T0 + 48h, so one tick
    // both clears the won event and starts the next.
    now = T0 + 25h;
    Manager().IntervalUpdate();
    EXPECT_EQ(Manager().ActiveEventId().value_or(""), "summer");
}

TEST_F(StagedEventEngineTest, AnEventStoppedForMissingArtResumesWhereItStoodOnceTheArtIsBack) {
    StartSpring();
    // Otherwise "summer" would start in place of the stopped event and HasActiveEvent would stay
    // true.
    resources->loaded.erase("summer_view");
    Manager().AddItemsToProgress(13);  // (1, 3)
    resources->loaded.erase("spring_view");
    // The clock moves on so that the end time checked after the resume shows that the pause did
    // not extend the event.
    now = T0 + 1h;
    Manager().IntervalUpdate();
    ASSERT_FALSE(Manager().HasActiveEvent());
    EXPECT_TRUE(Logged("Created backupState for event 'spring'. Reason: 'Resources'"));

    resources->loaded.insert("spring_view");
    Manager().IntervalUpdate();
    ASSERT_TRUE(Manager().HasActiveEvent());
    EXPECT_TRUE(Logged("event started from backup with id = spring"));
    EXPECT_EQ(Manager().GetEventProgress(), (CascadeEventProgress{1, 3}));
    EXPECT_EQ(Manager().TotalItemsCount(), 13);
    EXPECT_EQ(Manager().ActiveEventEndTime(), T0 + 24h);
    // The resumed event still carries the reason it was stopped for, so a finish reason other than
    // None does not by itself mean that the event is over.
    EXPECT_EQ(Manager().ActiveEventFinishReason(), CascadeEventFinishReason::Resources);
    EXPECT_TRUE(Manager().IsActiveEventRunning());
    // The backup is used up by the resume.
    EXPECT_EQ(Manager().GetBackupState(), nullptr);
    // The art only on disk keeps a running event going.
    resources->loaded.clear();
    // Cached art would not be enough to start an event, but it is enough to keep one running.
    resources->cached.insert("spring_view");
    Manager().IntervalUpdate();
    EXPECT_TRUE(Manager().IsActiveEventRunning());
}

TEST_F(StagedEventEngineTest, OfflineTicksNeitherEndNorStartEvents) {
    StartSpring();
    online = false;
    // Six hours past the end of "spring", yet the tick leaves it alone until the network is back;
    // the first online tick then ends it and starts "summer".
    now = T0 + 30h;
    Manager().IntervalUpdate();
    EXPECT_TRUE(Manager().HasActiveEvent());
    online = true;
    Manager().IntervalUpdate();
    EXPECT_EQ(Manager().ActiveEventId().value_or(""), "summer");
}

TEST_F(StagedEventEngineTest, TheSavedDocumentCarriesTheEventAndItsBackupAcrossALoad) {
    StartSpring();
    // 10 fill stage 0 and 2 go into stage 1, the position expected after the load.
    Manager().AddItemsToProgress(12);
    const std::string document = system->GetState();
    EXPECT_NE(document.find("\"StateVersion\":0"), std::string::npos);
    EXPECT_NE(document.find("\"FinishedEventsNamesList\":[]"), std::string::npos);
    Build();
    Configure(config);
    system->LoadState(document);
    // No tick has been run on the new engine, so the position comes from the document alone.
    EXPECT_EQ(Manager().GetEventProgress(), (CascadeEventProgress{1, 2}));
    EXPECT_EQ(Manager().ActiveEventEndTime(), T0 + 24h);
    // Loading and saving again must give the same text, so nothing is lost or reformatted on the
    // way.
    EXPECT_EQ(system->GetState(), document);
    EXPECT_EQ(system->GetLeftEventTime("spring", T0 + 30h), QF::Utils::TimeDelta::Zero);  // never negative
    EXPECT_EQ(system->GetLeftEventTime("spring", T0 + 23h).Span(), std::chrono::duration_cast<QF::Utils::TimeSpan>(1h));
}

// End times at the ends of the clock's range (a backup from year 1, an event
// that never ends): the time left saturates instead of overflowing.
TEST_F(StagedEventEngineTest, EndTimesAtTheEndsOfTheClockGiveASaturatedTimeLeft) {
    using State = QF::CascadeEvent::Internal::State::CascadeEventActiveEventState;
    for (const State::DateTime end : {State::DateTime::min(), State::DateTime::max()}) {
        Build();
        Configure(config);
        auto active = std::make_shared<State>();
        active->Id = "spring";
        active->EndTime = end;
        // The backup is a separate copy with the same extreme end time, so both states are
        // exercised.
        Manager().Load(active, std::make_shared<State>(*active));
        const bool never = end == State::DateTime::max();
        // GetLeftEventTime stops at zero for an event long over, whereas ActiveEventTimeLeft below
        // keeps its sign and goes far negative.
        EXPECT_EQ(system->GetLeftEventTime("spring", T0) > QF::Utils::TimeDelta::Zero, never);
        // The clock stands after the epoch, so plainly subtracting it from the earliest time point
        // would fall below what the type can hold.
        const auto left = Manager().ActiveEventTimeLeft().Span();
        EXPECT_EQ(left > std::chrono::hours(24 * 365 * 100), never);
        EXPECT_EQ(left < -std::chrono::hours(24 * 365 * 100), !never);
    }
}

// Stored text that is not a readable document: the engine starts empty, logs
// the error, and never crashes.
TEST_F(StagedEventEngineTest, HostileDocumentsGiveAnEmptyEngine) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const std::string huge = "{\"ActiveEventState\":{\"Id\":\"" + std::string(100000, 'x') + "\"}}";
    const std::string longId = "{\"ActiveEventState\":{\"Id\":\"" + std::string(300, 'x') + "\"}}";
    // The flag says whether the text counts as damaged. Empty text, null and an object without an
    // active event are ordinary empty states and must load without a fault.
    const std::vector<std::pair<std::string, bool>> documents = {
        {"not json", true},
        {"[1,2]", true},
        {"{\"ActiveEventState\":5}", true},
        {"{\"ActiveEventState\":{\"StageIndex\":\"two\"}}", true},
        {"{\"ActiveEventState\":{\"StageIndex\":-1}}", true},
        {"{\"ActiveEventState\":{\"CurrentItemsCount\":99999999999}}", true},
        {"{\"ActiveEventState\":{\"FinishReason\":99}}", true},
        {"{\"ActiveEventState\":{\"EndTime\":\"yesterday\"}}", true},
        {deep, true},
        {huge, true},
        {longId, true},
        {"", false},
        {"null", false},
        {"{\"ActiveEventState\":null}", false},
        {"{}", false},
    };
    for (const auto& [document, damaged] : documents) {
        Build();
        ConfigureTwoEvents();
        logs.clear();
        faults.clear();
        system->LoadState(document);
        // No art is loaded in this test, so an active event could only have come from the
        // document.
        EXPECT_FALSE(Manager().HasActiveEvent()) << document.substr(0, 80);
        EXPECT_EQ(Manager().GetBackupState(), nullptr) << document.substr(0, 80);
        EXPECT_EQ(Logged("failed to load state from string, using empty state instead"), damaged) << document.substr(0, 80);
        if (damaged) {
            ASSERT_EQ(faults.size(), 1u) << document.substr(0, 80);
            // rfind from position 0 is a test for the prefix; what follows it varies with the
            // document.
            EXPECT_EQ(faults[0].rfind("CascadeEventSystem.TryLoadStateFromString: failed to load state from string '", 0), 0u);
            EXPECT_LT(faults[0].size(), 512u);  // a huge text is not copied into the log
        }
    }
}

TEST_F(StagedEventEngineTest, CallerFaultsAreReportedWithTheirMessagesAndChangeNothing) {
    system->FinishActiveEvent(CascadeEventFinishReason::Cheat);
    EXPECT_EQ(faults.back(), "CascadeEventSystem.FinishActiveEvent: no active event to finish");
    system->UpdateConfig(nullptr);
    EXPECT_EQ(faults.back(), "CascadeEventActiveEventManager.UpdateConfig: config is null!");
    // Asking without an active event gives 0 and a fault rather than failing the caller.
    EXPECT_EQ(Manager().ActiveEventTotalStageCount(), 0);
    EXPECT_EQ(faults.back(), "CascadeEventActiveEventManager.ActiveEventTotalStageCount: event is not active");
    StartSpring();
    system->FinishActiveEvent(CascadeEventFinishReason::None);
    EXPECT_EQ(faults.back(), "CascadeEventSystem.FinishActiveEvent: finishReason is None");
    EXPECT_TRUE(Manager().IsActiveEventRunning());
    // The look-ahead includes events already running: both started an hour before T0.
    EXPECT_EQ(system->GetFutureEventViewIds(QF::Utils::TimeDelta::FromHours(1)),
              (std::set<std::string>{"spring_view", "summer_view"}));
}

TEST_F(StagedEventEngineTest, TheOneSecondTickStartsAnEventInGameTime) {
    ConfigureTwoEvents();
    resources->loaded = {"spring_view"};
    system->LoadState("");
    EXPECT_TRUE(Manager().IsTicking());
    Step(3);
    EXPECT_EQ(Manager().ActiveEventId().value_or(""), "spring");  // the first tick runs at once
    now = T0 + 25h;
    resources->loaded.clear();
    // With 60 steps to the second, this reaches step 33, short of the next tick; the 45 steps
    // further on reach 78 and pass it.
    Step(30);
    EXPECT_TRUE(Manager().HasActiveEvent());  // half a second: no tick yet
    Step(45);
    EXPECT_FALSE(Manager().HasActiveEvent());
    system->Reset();
    EXPECT_FALSE(Manager().IsTicking());
}

TEST_F(StagedEventEngineTest, AnEventEndingBeforeItStartsLastsNothing) {
    // The end lies two hours before the start, and the duration is cut to zero instead of becoming
    // negative.
    CE::Configs::CascadeEventInfo info = Event("e", "v", T0 + 2h, T0, {});
    EXPECT_EQ(info.GetDuration(), QF::Utils::TimeDelta::Zero);
    info.StartTime = T0 - 1h;
    EXPECT_EQ(info.GetDuration().Span(), std::chrono::duration_cast<QF::Utils::TimeSpan>(1h));
}

}  // namespace
