#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/SceneEvents.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "meta/manager/MetaScreenManager.h"
#include "ui/windows/WindowEvents.h"
#include "engine/async/Waits.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "tests/ui/TournamentEventStates.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "meta/manager/MetaManagers.h"
#include "tests/foundation/LogCapture.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "config/model/WindowsConfig.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/popups/MetaPopupsManager.h"
#include "ui/popups/handlers/MetaPopupHandlers.h"
#include "ui/windows/PopupRunTrigger.h"
#include "ui/windows/WindowController.h"

namespace {

using namespace metatest;
using Dozered::Core::Config::PopupHandlerInfo;
using Dozered::Core::Config::PopupSchedulingInfo;
using Dozered::Manager::MetaScreenManager;
using Dozered::Manager::Common::MetaPopupQueueEnded;
using Dozered::Manager::Common::MetaPopupsManager;
using Dozered::Manager::Common::PopupHandler;
using Dozered::Manager::Common::PopupHandlerList;
using Dozered::Manager::Common::PopupsRequestArgs;
using Dozered::Manager::Common::PopupTrigger;

// A handler that yields `count` requests; each records "<name><i>" when it runs, a frame later.
class RecordingHandler : public PopupHandler {
public:
    // Both lists are held by reference and belong to the caller, so they must outlive the handler
    // and its pending requests.
    RecordingHandler(std::string name, int count, std::vector<std::string>& ran, std::vector<std::string>& asked)
        : _name(std::move(name)), _count(count), _ran(ran), _asked(asked) {}
    std::string HandlerName() const override { return _name; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override {
        // Noted before the throw, so a handler that fails still counts as asked. A count of 0
        // gives a handler that is asked but has nothing to show.
        _asked.push_back(_name);
        if (throwOnAsk) throw std::runtime_error("no requests today");
        std::vector<Request> requests;
        for (int i = 0; i < _count; ++i) {
            const std::string id = _name + std::to_string(i);
            // The flag is read when the request is made; changing it later does not affect
            // requests already handed out.
            const bool fail = throwOnRun;
            // The closure captures values and the list, never the handler itself, so a request
            // stays valid if its handler is replaced or destroyed before it runs.
            requests.push_back([id, fail, token = args.Token, &ran = _ran]() { return Run(id, fail, token, ran); });
        }
        return requests;
    }
    bool throwOnAsk = false;
    bool throwOnRun = false;

private:
    // Static, with id, flag and token taken by value: they are copied into the coroutine frame and
    // survive the wait below even if the closure that started it is gone.
    static engine::Task<void> Run(std::string id, bool fail, engine::CancellationToken token,
                                  std::vector<std::string>& ran) {
        // The wait keeps a run in progress across a frame, which gives tests a moment to cancel it
        // or to raise a second trigger. Nothing is recorded before the wait has passed.
        co_await engine::NextFrame(token);
        if (fail) throw std::runtime_error("the popup broke");
        ran.push_back(id);
    }
    std::string _name;
    int _count;
    std::vector<std::string>& _ran;
    std::vector<std::string>& _asked;
};

// With the defaults, Entry("a", 1) is an ordinary entry for the Meta trigger: considered in the
// main pass and counted against the window budget.
PopupHandlerInfo Entry(std::string name, int priority, PopupTrigger trigger = PopupTrigger::Meta,
                       bool onlyIfNoOther = false, bool exempt = false) {
    PopupHandlerInfo info;
    info.HandlerName = std::move(name);
    info.ShowPriority = priority;
    info.Trigger = trigger;
    info.ShowIfNoOtherWindowsScheduled = onlyIfNoOther;
    info.ShowEvenIfWindowsLimitReached = exempt;
    return info;
}

class MetaPopupQueueTest : public MetaSceneFixture {
protected:
    void SetUp() override {
        MetaSceneFixture::SetUp();
        config = std::make_shared<PopupSchedulingInfo>();
        // Ten is more than the requests of any hand-written schedule here that keeps it, so the
        // budget matters only in tests that set their own.
        config->MaxWindowsCount = 10;
        screens = AddManager(std::make_shared<MetaScreenManager>());
        // The counter separates a run that reached its end from one that was refused or cancelled,
        // since the task is completed in all three cases.
        ended = QF::Events::Action<MetaPopupQueueEnded>([this](const MetaPopupQueueEnded&) { ++endedCount; });
        QF::Events::EventManager::Subscribe<MetaPopupQueueEnded>(this, ended);
    }
    void TearDown() override {
        // The queue is null if the test never asked for it or has just reset it. It is shut down
        // before the base fixture takes the scene apart.
        if (queue) queue->DeInit();
        queue.reset();
        MetaSceneFixture::TearDown();
    }
    // The returned pointer is the same object that is kept in the list, so a test can still set
    // its throw flags after registering it.
    std::shared_ptr<RecordingHandler> Handler(const std::string& name, int count) {
        auto handler = std::make_shared<RecordingHandler>(name, count, ran, asked);
        handlers.push_back(handler);
        return handler;
    }
    // Both callbacks read the fixture's members when called, not when created. Handlers should be
    // registered before the first call here; after a reset, the next call builds a new queue from
    // the current ones.
    MetaPopupsManager& Queue() {
        if (!queue) {
            queue = AddManager(std::make_shared<MetaPopupsManager>(
                [this] {
                    // Copies the pointers, so replacing an element of the fixture's list later
                    // does not change a list already handed out.
                    PopupHandlerList list(handlers.begin(), handlers.end());
                    return list;
                },
                [this] { return config; }));
            queue->Init();
        }
        return *queue;
    }
    // Runs a queue for the trigger to its end.
    void Run(PopupTrigger trigger = PopupTrigger::Meta) {
        auto run = Queue().TryStartQueue(trigger);
        // A refused trigger also yields a completed task, so passing here does not prove that a
        // run took place; tests check the lists or the end count for that. A failed assertion
        // leaves only this helper, not the calling test.
        ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
        EXPECT_FALSE(Queue().IsRunning());
    }

    // May be replaced or reset to null by a test; the queue's callback then returns the new value.
    std::shared_ptr<PopupSchedulingInfo> config;
    std::vector<std::shared_ptr<RecordingHandler>> handlers;
    std::shared_ptr<MetaScreenManager> screens;
    std::shared_ptr<MetaPopupsManager> queue;
    // The first holds request ids in the order they finished, the second handler names in the
    // order they were asked. Both grow over successive runs until a test clears them.
    std::vector<std::string> ran, asked;
    QF::Events::Action<MetaPopupQueueEnded> ended;
    int endedCount = 0;
};

TEST_F(MetaPopupQueueTest, EntriesRunByPriorityAndEqualOnesInConfigurationOrder) {
    Handler("a", 1);
    Handler("b", 1);
    Handler("c", 1);
    // The entry with the highest priority names no registered handler and must be passed over
    // without stopping the run. Then b goes first with 5, and a and c, tied at 1, keep their order
    // in this list.
    config->PopupInfos = {Entry("a", 1), Entry("b", 5), Entry("c", 1), Entry("missing", 9)};
    Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"b0", "a0", "c0"}));
    EXPECT_EQ(endedCount, 1);
}

TEST_F(MetaPopupQueueTest, TheBudgetCutsTheFirstHandlerAndSkipsLaterOnesButNotExemptOnes) {
    Handler("first", 3);
    Handler("later", 1);
    Handler("exempt", 3);
    // With a budget of 2, the first handler's three requests are cut to two and first2 is dropped.
    // The exempt handler still runs all three of its own, making five windows in total.
    config->MaxWindowsCount = 2;
    config->PopupInfos = {Entry("first", 3), Entry("later", 2), Entry("exempt", 1, PopupTrigger::Meta, false, true)};
    Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"first0", "first1", "exempt0", "exempt1", "exempt2"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"first", "exempt"}));  // the spent budget does not even ask
}

// The game's own schedule: the start-up run shows the player one window, the
// sale, and the login reminder waits for a later run; after a won level, the rate dialog alone.
TEST_F(MetaPopupQueueTest, TheBuiltInScheduleShowsOneWindowARunSaleFirst) {
    configtest::BuiltInConfigs configs;
    const auto windows = configs.facade->GetLatest<Dozered::Core::Config::WindowsConfig>();
    ASSERT_TRUE(windows && windows->Popups);
    // Swapped in before the queue is first built, so both runs below use the shipped schedule and
    // its own window limit instead of the fixture's.
    config = windows->Popups;
    Handler("login_reminder", 1);
    Handler("sales", 1);
    Handler("rate_dialog", 1);
    Run(PopupTrigger::Meta);
    EXPECT_EQ(ran, (std::vector<std::string>{"sales0"}));
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "login_reminder"), 0);  // the budget is spent
    // Only the record of what ran is cleared; the queue is the same one. The dialog showing now
    // proves that the budget spent by the first run does not carry over.
    ran.clear();
    Run(PopupTrigger::LevelWon);
    EXPECT_EQ(ran, (std::vector<std::string>{"rate_dialog0"}));
}

// Every handler of the game is named by the built-in schedule, and every name there is a handler's:
// a handler left out never shows in the game as shipped, whatever its state. Every trigger the
// manager raises finds an entry.
TEST_F(MetaPopupQueueTest, TheBuiltInScheduleNamesEveryHandlerAndServesEveryTrigger) {
    configtest::BuiltInConfigs configs;
    const auto windows = configs.facade->GetLatest<Dozered::Core::Config::WindowsConfig>();
    ASSERT_TRUE(windows && windows->Popups);
    const auto& entries = windows->Popups->PopupInfos;
    const auto named = [&](const std::string& name) {
        return std::any_of(entries.begin(), entries.end(), [&](const PopupHandlerInfo& e) { return e.HandlerName == name; });
    };
    std::vector<std::string> names;
    // One pass checks that each handler is scheduled and also collects the names needed for the
    // opposite check below.
    for (const auto& handler : Dozered::Manager::Common::CreateMetaPopupHandlers()) {
        names.push_back(handler->HandlerName());
        EXPECT_TRUE(named(names.back())) << names.back() << " is not in the built-in schedule";
    }
    // The opposite direction: an entry with a misspelt or retired name would match no handler and
    // silently show nothing.
    for (const auto& entry : entries)
        EXPECT_NE(std::find(names.begin(), names.end(), entry.HandlerName), names.end()) << entry.HandlerName;
    // The triggers are listed by hand, so a newly added one is covered only once it is put here
    // too. The cast makes a failure print the trigger's number.
    for (const PopupTrigger trigger : {PopupTrigger::Meta, PopupTrigger::LevelWon, PopupTrigger::TournamentTimeCompleted,
                                       PopupTrigger::ArcheologyTimeCompleted, PopupTrigger::LeaderboardTimeCompleted})
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const PopupHandlerInfo& e) { return e.Trigger == trigger; }))
            << static_cast<int>(trigger);
}

// With everything due at once, the built-in schedule's one window a run goes to an ended event before a
// reward, to a reward before an event's start, and to an event's start before a sale.
TEST_F(MetaPopupQueueTest, TheBuiltInScheduleShowsEndedEventsFirstThenRewardsThenStartsThenSales) {
    configtest::BuiltInConfigs configs;
    const auto windows = configs.facade->GetLatest<Dozered::Core::Config::WindowsConfig>();
    ASSERT_TRUE(windows && windows->Popups);
    config = windows->Popups;
    // Registered in an order unlike the expected one, so the result has to come from the
    // schedule's priorities and not from registration.
    const std::vector<std::string> all{"sales", "cake_series", "prestige_leaderboard_start", "offerwall_reward",
                                       "prestige_leaderboard_end", "tournament", "user_name", "cross_promo"};
    for (const auto& name : all) Handler(name, 1);
    const std::vector<std::string> expected{"tournament0", "prestige_leaderboard_end0", "offerwall_reward0",
                                            "prestige_leaderboard_start0", "cake_series0", "user_name0", "sales0",
                                            "cross_promo0"};
    // Each run shows the top one due; its popup done, the next run moves to the next.
    for (const auto& next : expected) {
        ran.clear();
        Run(PopupTrigger::Meta);
        // Comparing the whole list checks two things at once: the right window came up, and it was
        // the only one in that run.
        ASSERT_EQ(ran, std::vector<std::string>{next});
        // Cuts the request index off the id, so "tournament0" becomes "tournament". One character
        // is enough because these handlers yield a single request, with index 0.
        std::string name = next.substr(0, next.size() - 1);
        // The handler just shown is replaced by one that yields nothing, as if its popup were no
        // longer due. It can still be asked, but the window goes to the next entry by priority.
        for (auto& handler : handlers)
            if (handler->HandlerName() == name) handler = std::make_shared<RecordingHandler>(name, 0, ran, asked);
        // The queue was built with the old handler, so it is dropped and the next run builds one
        // that sees the replacement.
        queue->DeInit();
        queue.reset();
    }
    // An event's time running out asks for that event's window alone, even with a sale due.
    handlers.clear();
    Handler("tournament", 1);
    Handler("prestige_leaderboard_end", 1);
    Handler("sales", 1);
    for (const auto& [trigger, shown] : {std::pair{PopupTrigger::TournamentTimeCompleted, "tournament0"},
                                         {PopupTrigger::LeaderboardTimeCompleted, "prestige_leaderboard_end0"}}) {
        ran.clear();
        // The sales handler has a request ready in both rounds, so its absence from the result
        // shows that the trigger filters entries before priority counts.
        Run(trigger);
        EXPECT_EQ(ran, std::vector<std::string>{shown});
        queue->DeInit();
        queue.reset();
    }
}

TEST_F(MetaPopupQueueTest, EntriesOfAnotherTriggerNeverRun) {
    Handler("won", 1);
    Handler("both", 1);
    // One handler may have several entries, one for each trigger. "won" has the highest priority
    // but belongs to the other trigger, so the Meta run must leave it out.
    config->PopupInfos = {Entry("won", 9, PopupTrigger::LevelWon), Entry("both", 1, PopupTrigger::LevelWon),
                          Entry("both", 1, PopupTrigger::Meta)};
    Run(PopupTrigger::Meta);
    EXPECT_EQ(ran, std::vector<std::string>{"both0"});
    Run(PopupTrigger::LevelWon);
    // The list was not cleared: the leading both0 is from the Meta run, and won0 and both0 follow
    // from this one, ordered 9 before 1.
    EXPECT_EQ(ran, (std::vector<std::string>{"both0", "won0", "both0"}));
}

TEST_F(MetaPopupQueueTest, TheEmptyQueuePassAsksOnlyTheTopFlaggedEntry) {
    Handler("main", 0);
    Handler("top", 0);
    Handler("second", 1);
    // Flagged entries sit out the main pass and get a turn only if it yields nothing. Here "top"
    // (5) is asked and has nothing, yet "second" (3), which does have a request, is not tried
    // after it.
    config->PopupInfos = {Entry("main", 9), Entry("second", 3, PopupTrigger::Meta, true),
                          Entry("top", 5, PopupTrigger::Meta, true)};
    Run();
    EXPECT_EQ(asked, (std::vector<std::string>{"main", "top"}));
    EXPECT_TRUE(ran.empty());

    // With the top one yielding, it runs; and never when the main pass ran something.
    handlers[1] = std::make_shared<RecordingHandler>("top", 1, ran, asked);
    // Index 1 is "top" and index 0 is "main", by order of registration. The queue is rebuilt after
    // each swap to pick up the new handler.
    queue->DeInit();
    queue.reset();
    Run();
    EXPECT_EQ(ran, std::vector<std::string>{"top0"});
    handlers[0] = std::make_shared<RecordingHandler>("main", 1, ran, asked);
    queue->DeInit();
    queue.reset();
    // Clears the top0 of the previous run, so the final check shows that the flagged entry stayed
    // silent once "main" had something to show.
    ran.clear();
    Run();
    EXPECT_EQ(ran, std::vector<std::string>{"main0"});
}

TEST_F(MetaPopupQueueTest, AnEmptyConfigurationEndsTheQueueOnce) {
    // A run with nothing to show still counts as a finished run and raises the end event once.
    config->PopupInfos.clear();
    Run();
    EXPECT_EQ(endedCount, 1);
    // The queue is not rebuilt here: its callback now returns null, and the run must end normally,
    // bringing the total to 2.
    config.reset();  // no "popups" item at all
    Run();
    EXPECT_EQ(endedCount, 2);
}

TEST_F(MetaPopupQueueTest, NoRunStartsWhileBlockedOffTheMainScreenOrWithAWindowOpen) {
    Handler("a", 1);
    config->PopupInfos = {Entry("a", 1)};
    // Each obstacle is tried in turn: first the block, then a screen other than the main one, then
    // an open window. The handler has a request ready throughout, so an empty record can only mean
    // that the run was refused.
    Queue().BlockPopupTriggers();
    EXPECT_FALSE(Queue().WillShowAnyWindowOnRequest(PopupTrigger::Meta));
    Run();
    Queue().UnblockPopupTriggers();
    EXPECT_TRUE(Queue().WillShowAnyWindowOnRequest(PopupTrigger::Meta));
    EXPECT_TRUE(ran.empty());  // asking runs nothing

    screens->SelectMetaScreen(Dozered::Meta::MetaScreenType::Upgrades);
    Run();
    Open("ShopWindow");
    // Back on the main screen and unblocked, so the open shop is the only thing left to hold the
    // run back.
    screens->SelectMetaScreen(Dozered::Meta::MetaScreenType::Main);
    screens->MainScreenShown.Fire();  // the main page in view again: its trigger finds the shop open
    Run();
    EXPECT_TRUE(ran.empty());
    // A refused run raises no end event, unlike a run that starts and finds nothing.
    EXPECT_EQ(endedCount, 0);
}

TEST_F(MetaPopupQueueTest, OnlyTheFourEventWindowsAndTheResumeTriggerARun) {
    QF::Utils::EngineContext::Instance();
    Handler("a", 1);
    config->PopupInfos = {Entry("a", 1)};
    Queue();
    for (const std::string type : {"ShopWindow", "RateWindow", "StartLevelWindow", "CascadeEventWindow",
                                   "TournamentWindow", "PrestigeLeaderboardWindow"}) {
        Open(type);
        CloseTop();
        // Waits for the run to end and the window to be gone before the next type is opened; a
        // trigger raised during a run is dropped and would make the count below too low.
        ASSERT_TRUE(RunUntil([&] { return !Queue().IsRunning() && !Windows().HasWindows(); }));
    }
    EXPECT_EQ(Queue().StartedTriggers().size(), 4u);
    for (const auto trigger : Queue().StartedTriggers()) EXPECT_EQ(trigger, PopupTrigger::Meta);

    // Going into pause must start nothing; only the change back, fired with false, adds the fifth
    // run.
    QF::Utils::EngineContext::Instance().OnPause.Fire(true);
    EXPECT_EQ(Queue().StartedTriggers().size(), 4u);
    QF::Utils::EngineContext::Instance().OnPause.Fire(false);
    // Stops the test on a wrong size, before the last element is read.
    ASSERT_EQ(Queue().StartedTriggers().size(), 5u);
    EXPECT_EQ(Queue().StartedTriggers().back(), PopupTrigger::Meta);
}

// A window of its own type derived from one of the trigger windows.
class TriggerWindowBase : public Dozered::Common::UI::BaseWindow, public Dozered::Common::UI::PopupRunTrigger {
public:
    void DeInit() override {}
};
class DerivedTriggerWindow : public TriggerWindowBase {};
// The control case: a window without the trigger base, whose closing must start nothing.
class PlainWindow : public Dozered::Common::UI::BaseWindow {
public:
    void DeInit() override {}
};

TEST_F(MetaPopupQueueTest, AWindowDerivedFromATriggerWindowStartsARunToo) {
    Handler("a", 1);
    config->PopupInfos = {Entry("a", 1)};
    Queue();
    // Stands in for closing a window: the controller is added to the same object as the window
    // component and passed with the hide event. The window must therefore be on the object before
    // this is called.
    const auto hide = [&](engine::GameObject& object) {
        QF::Events::EventManager::Fire(Dozered::Events::WindowHide{&object.AddComponent<Dozered::Common::UI::WindowController>()});
        ASSERT_TRUE(RunUntil([&] { return !Queue().IsRunning(); }));
    };
    auto& plain = GetWorld().CreateObject("Plain");
    plain.AddComponent<PlainWindow>();
    hide(plain);
    // Checked first, so that the single start counted later can come only from the derived window.
    EXPECT_TRUE(Queue().StartedTriggers().empty());
    auto& derived = GetWorld().CreateObject("Derived");
    auto& window = derived.AddComponent<DerivedTriggerWindow>();
    // Guards the point of the test: with a type name of its own, the window cannot be recognised
    // by comparing names.
    ASSERT_NE(window.WindowTypeName(), "StartLevelWindow");
    hide(derived);
    ASSERT_EQ(Queue().StartedTriggers().size(), 1u);
    EXPECT_EQ(Queue().StartedTriggers()[0], PopupTrigger::Meta);
}

TEST_F(MetaPopupQueueTest, EventsRunningOutOfTimeStartTheirOwnRuns) {
    using Reason = Dozered::Core::Archeology::ArcheologyEventFinishReason;
    namespace C = Dozered::Core::Controller;
    auto& state = *GameState::Instance();
    auto& archeology = state.Get<C::ArcheologyEventController>()->ArcheologySystem().ActiveEventManager();
    auto& tournament = *state.Get<C::TournamentController>();
    auto& leaderboard = *state.Get<C::Progress::PrestigeLeaderboardController>();
    Handler("a", 1);
    config->PopupInfos = {Entry("a", 1)};
    Queue();
    // The expected lists are cumulative, so the cases depend on their order; a new one in the
    // middle changes the expectation of each case after it.
    struct Case {
        const char* what;
        std::function<void()> fire;
        std::vector<PopupTrigger> started;  // the triggers of every run so far
    };
    // Of the four archeology reasons only time starts a run. For the tournament it is the change
    // to out of time that counts: reporting the same state again adds nothing, while going back to
    // running and then out of time adds a second start.
    const Case cases[] = {
        {"archeology by victory", [&] { archeology.OnEventConcluded.Fire(Reason::Victory); }, {}},
        {"archeology by configuration", [&] { archeology.OnEventConcluded.Fire(Reason::Config); }, {}},
        {"archeology by cheat", [&] { archeology.OnEventConcluded.Fire(Reason::Cheat); }, {}},
        {"archeology by time", [&] { archeology.OnEventConcluded.Fire(Reason::Time); },
         {PopupTrigger::ArcheologyTimeCompleted}},
        {"leaderboard", [&] { leaderboard.OnEventTimeCompleted.Fire({"prestige_1", 2}); },
         {PopupTrigger::ArcheologyTimeCompleted, PopupTrigger::LeaderboardTimeCompleted}},
        {"tournament still running", [&] { uitest::SetTournamentEvent(tournament, true, false); },
         {PopupTrigger::ArcheologyTimeCompleted, PopupTrigger::LeaderboardTimeCompleted}},
        {"tournament out of time", [&] { uitest::SetTournamentEvent(tournament, true, true); },
         {PopupTrigger::ArcheologyTimeCompleted, PopupTrigger::LeaderboardTimeCompleted,
          PopupTrigger::TournamentTimeCompleted}},
        {"the same tournament told again", [&] { uitest::SetTournamentEvent(tournament, true, true); },
         {PopupTrigger::ArcheologyTimeCompleted, PopupTrigger::LeaderboardTimeCompleted,
          PopupTrigger::TournamentTimeCompleted}},
        {"the next tournament out of time",
         [&] {
             uitest::SetTournamentEvent(tournament, true, false);
             uitest::SetTournamentEvent(tournament, true, true);
         },
         {PopupTrigger::ArcheologyTimeCompleted, PopupTrigger::LeaderboardTimeCompleted,
          PopupTrigger::TournamentTimeCompleted, PopupTrigger::TournamentTimeCompleted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fire();
        // The run has to be over before the next case fires, or that case's trigger would be
        // dropped.
        ASSERT_TRUE(RunUntil([&] { return !Queue().IsRunning(); }));
        EXPECT_EQ(Queue().StartedTriggers(), c.started);
    }
    // Gone with the scene: nothing starts after DeInit.
    Queue().DeInit();
    // Passes through a state that is not out of time first, so the next line is a fresh change
    // that would start a run if the queue were still listening. The count stays at the 4 reached
    // above.
    uitest::SetTournamentEvent(tournament, false, false);
    uitest::SetTournamentEvent(tournament, true, true);
    EXPECT_EQ(Queue().StartedTriggers().size(), 4u);
}

TEST_F(MetaPopupQueueTest, AFailingHandlerOrRequestIsLoggedAndSkippedAndTheQueueStaysUsable) {
    // The two failures strike at different stages: this one while the queue gathers requests, the
    // next a frame later inside a request already running. Both outrank "fine", so its turn comes
    // only if the queue carries on after each.
    Handler("broken", 1)->throwOnAsk = true;
    Handler("crashing", 1)->throwOnRun = true;
    Handler("fine", 1);
    config->PopupInfos = {Entry("broken", 3), Entry("crashing", 2), Entry("fine", 1)};
    // Set up before the run so that both error messages are captured.
    testlog::LogCapture log;
    Run();
    EXPECT_EQ(ran, std::vector<std::string>{"fine0"});
    EXPECT_TRUE(log.Contains("no requests today"));
    EXPECT_TRUE(log.Contains("the popup broke"));
    EXPECT_EQ(endedCount, 1);
    Run();  // not left running: the next trigger runs again
    // The two faulty handlers fail again in the second run, and "fine" still gets its turn, adding
    // a second fine0 to the uncleared list.
    EXPECT_EQ(ran, (std::vector<std::string>{"fine0", "fine0"}));
}

TEST_F(MetaPopupQueueTest, ASceneChangeCancelsTheRunWithoutTheEndEvent) {
    Handler("a", 2);
    config->PopupInfos = {Entry("a", 1)};
    // Started without pumping frames, so the first of the two requests cannot have passed its
    // one-frame wait and the queue is still busy on the next line.
    auto run = Queue().TryStartQueue(PopupTrigger::Meta);
    EXPECT_TRUE(Queue().IsRunning());
    auto dropped = Queue().TryStartQueue(PopupTrigger::Meta);  // dropped while running
    // The second trigger is neither queued up nor joined to the first run; its task comes back
    // already completed.
    EXPECT_TRUE(dropped.IsCompleted());
    // Fired before any frame has passed, so neither request gets to record itself. The run's task
    // must still complete, or code waiting on it would hang.
    QF::Events::EventManager::Fire(Dozered::Events::SceneBeforeLoading{});
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
    EXPECT_EQ(endedCount, 0);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(Queue().IsRunning());
}

}  // namespace
