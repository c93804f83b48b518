/*
 * Exercises the game state singleton through its life: building the controllers, running passes
 * over them, deciding when to save, and writing and loading records by key. Probe controllers
 * added behind the real ones log each call to a global list and can raise from a chosen one, so
 * the log shows how far a pass went. Time comes from a fake clock that moves only when a test
 * moves it, which makes the save interval exact. Tests of the save policy first write the save
 * that a new player's load requests, and only then add probes or requests of their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/state/GameState.h"
#include "content/controller/TemplatesController.h"
#include "economy/controller/CurrencyController.h"
#include "progress/controller/ProgressController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Controller::CurrencyController;
using Dozered::Core::Controller::ProgressController;
using Dozered::Core::Manager::BaseManager;
using Dozered::Core::State::BaseStateController;
using Dozered::Core::State::ControllerRef;
using Dozered::Core::State::GameState;

// Read by the game state through FakeNow. Nothing but the tests changes it, so two readings
// without a change between them are equal.
GameState::Clock::time_point g_now{};
GameState::Clock::time_point FakeNow() { return g_now; }

// Shared by all probes, so it also keeps the order of calls across controllers. StartState empties
// it.
std::vector<std::string> g_calls;

// Records the operations the game state calls, and raises from the chosen ones.
class ProbeController : public BaseStateController<> {
public:
    // An empty throwsOn makes a probe that only records.
    ProbeController(GameState& owner, std::string name, std::string throwsOn = {})
        : BaseStateController(owner), _name(std::move(name)), _throwsOn(std::move(throwsOn)) {}

    void Init() override { Call("Init"); }
    void PostInit() override { Call("PostInit"); }
    void PostLoad() override { Call("PostLoad"); }
    void PostLocalLoad() override { Call("PostLocalLoad"); }
    void Reset() override { Call("Reset"); }
    void Update() override { Call("Update"); }
    void TryRefreshConfig() override { Call("TryRefreshConfig"); }
    std::shared_ptr<BaseState> Save() override {
        Call("Save");
        return nullptr;
    }
    // The argument becomes part of the logged name, so a test can tell losing focus from gaining
    // it and can make the probe raise on just one of the two.
    void OnAppFocus(bool inFocus) override { Call(inFocus ? "OnAppFocus(true)" : "OnAppFocus(false)"); }
    void OnAppPause(bool inPause) override { Call(inPause ? "OnAppPause(true)" : "OnAppPause(false)"); }
    void OnAppQuit() override { Call("OnAppQuit"); }

private:
    // Logs before it raises, so the failing call is in the list too. The match is by prefix:
    // "Init" does not catch "PostInit", nor "PostLoad" "PostLocalLoad". Every string starts with
    // the empty one, hence the second check, without which a plain probe would raise on each call.
    void Call(const std::string& what) {
        g_calls.push_back(_name + "." + what);
        if (what.starts_with(_throwsOn) && !_throwsOn.empty()) throw std::runtime_error(_name + " " + what);
    }
    std::string _name;
    std::string _throwsOn;
};

// A manager class of the tests' own, so that a lookup by exact class and one by the common base
// can both be tried.
class SceneManager : public BaseManager<SceneManager> {};

// The expected order of the controllers, which is also the order of their records in a save. A
// controller added to the table needs its key here at the same position, and the counts of 53 in
// the tests below change with it.
const std::vector<std::string> kKeys{
    "time", "external_leaderboards", "achievements", "sessions", "geo", "version", "af_campaign", "progress",
    "abtest", "pause", "locale", "defs", "scene", "bundle", "currency", "rewards", "tutorials", "boosters", "energy",
    "kitchen", "visitors", "sound", "level", "prefabs", "upgrades", "purchases", "network", "analytics", "helpshift",
    "ads", "ratedialog", "notifications", "vibration", "random_booster", "cross_promo", "difficulty",
    "partial_config_rollout", "cloud", "player_info", "avatars", "compensations", "prestige_leaderboard",
    "accuracy_game", "archeology", "cascadeEvent", "tournament", "win_streak_balance", "offerwall", "freebie", "shop",
    "settings_window", "cake_series", "win_streak_event"};

// The state over a data folder of its own (an engine that is never stepped).
class GameStateTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartState();
    }
    // A new game state (and a new clock), as at the start of a test.
    void StartState() {
        // The clock is installed before the state is made, so the state's first time stamps are
        // already fake. The old instance has to be destroyed first, because TryCreate keeps one
        // that exists.
        g_calls.clear();
        // 24 * 365 * 50 = 438,000 hours after the clock's epoch, so the starting time is well away
        // from a default time point of zero.
        g_now = GameState::Clock::time_point(std::chrono::hours(24 * 365 * 50));
        GameState::SetClockForTests(&FakeNow);
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
    }
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        GameState::SetClockForTests(nullptr);
        EngineFixture::TearDown();
    }
    GameState& State() { return *GameState::Instance(); }
    // A new player's first load fills the lives and asks for an ordinary save; writing it gives
    // the save-policy tests a state with nothing pending and the last save at the current time.
    void SettlePendingSaves() {
        State().SaveIfNeeded();
        ASSERT_EQ(State().SaveRequestCount(), 0);
        ASSERT_EQ(State().LastSaveTime(), g_now);
    }

    // Two probes at the end of the table: "a" raises from the given operation.
    void AddProbes(const std::string& throwsOn) {
        // "a" stands before "b" in the passes, so whether "b" shows up in the log tells if a pass
        // went on after "a" raised.
        State().Add("probe_a", std::make_shared<ProbeController>(State(), "a", throwsOn));
        State().Add("probe_b", std::make_shared<ProbeController>(State(), "b"));
    }
};

TEST_F(GameStateTest, BuildsTheControllersInTableOrder) {
    std::vector<std::string> keys;
    for (const auto& [key, controller] : State().GetStateControllers()) keys.push_back(key);
    EXPECT_EQ(keys, kKeys);
    EXPECT_EQ(keys.size(), 53u);
    EXPECT_EQ(State().Require<CurrencyController>().DebugName(), "CurrencyController");
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::TemplatesController>().DebugName(), "TemplatesController");
}

// The same progress controller at the same address shows that the controllers were not rebuilt
// either.
TEST_F(GameStateTest, ASecondTryCreateKeepsTheStateAsItIs) {
    GameState* first = GameState::Instance();
    ProgressController* progress = first->Get<ProgressController>();
    GameState::TryCreate();
    EXPECT_EQ(GameState::Instance(), first);
    EXPECT_EQ(GameState::Instance()->Get<ProgressController>(), progress);
}

TEST_F(GameStateTest, ReloadGivesNewControllersAndANewRegistry) {
    // Keeping the old set alive keeps its addresses from being reused.
    const GameState::ControllerMap before = State().GetStateControllers();
    auto* registry = State().ManagerResolver();
    registry->AddManager(std::make_shared<SceneManager>(), this);
    // Made before the reload and read after it: a reference must lead to the controller of the
    // current set, not to one from the set that was dropped.
    ControllerRef<ProgressController> ref;
    const uint64_t generation = State().Generation();

    State().Reload();

    const GameState::ControllerMap after = State().GetStateControllers();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [key, controller] : after) EXPECT_NE(controller, *before.Find(key)) << key;
    EXPECT_EQ(State().Get<ProgressController>(), after.Find("progress")->get());
    EXPECT_NE(State().ManagerResolver(), nullptr);
    // The manager went away with the old registry. This proves the replacement even if the new
    // registry happens to lie at the old address, which is why the pointers are not compared.
    EXPECT_EQ(GameState::TryGetManager<SceneManager>(), nullptr);
    EXPECT_EQ(ref.Get(), State().Get<ProgressController>());
    EXPECT_GT(State().Generation(), generation);
    EXPECT_TRUE(State().IsFirstSession());
}

TEST_F(GameStateTest, ManagersAreReachedThroughTheRunningState) {
    auto manager = std::make_shared<SceneManager>();
    State().ManagerResolver()->AddManager(manager, this);
    EXPECT_EQ(GameState::TryGetManager<SceneManager>(), manager);
    // A lookup by the base class finds the derived manager as well.
    EXPECT_EQ(GameState::TryGetManager<BaseManager<>>(), manager);
    GameState::DestroyInstanceForTests();
    // The test still owns the manager here, so it is the missing state, not a dead manager, that
    // makes the lookup come back empty.
    EXPECT_EQ(GameState::TryGetManager<SceneManager>(), nullptr);
}

TEST_F(GameStateTest, InitPostInitPostLoadAndResetLogAndGoOn) {
    struct Case {
        std::string operation;
        std::function<void(GameState&)> run;
    };
    // Each name serves twice, as the call "a" raises from and as the entry expected in the log.
    // PostLoad(true) is the local variant and must reach PostLocalLoad instead of PostLoad.
    const std::vector<Case> cases{
        {"Init", [](GameState& s) { s.Init(); }},
        {"PostInit", [](GameState& s) { s.PostInit(); }},
        {"PostLoad", [](GameState& s) { s.PostLoad(false); }},
        {"PostLocalLoad", [](GameState& s) { s.PostLoad(true); }},
        {"Reset", [](GameState& s) { s.Reset(); }},
    };
    for (const auto& c : cases) {
        // A new state for each case, since probes added in the last round would otherwise still be
        // in the table and in the log.
        StartState();
        AddProbes(c.operation);
        EXPECT_NO_THROW(c.run(State())) << c.operation;
        // The A/B controller's PostLoad has every controller read its configurations again.
        std::erase(g_calls, "a.TryRefreshConfig");
        std::erase(g_calls, "b.TryRefreshConfig");
        // "b" was called although "a" raised before it, so one failing controller does not keep
        // the others from these steps.
        EXPECT_EQ(g_calls, (std::vector<std::string>{"a." + c.operation, "b." + c.operation})) << c.operation;
    }
}

// Unlike the steps above, these let the error out: the pass stops at "a", "b" is never reached and
// the caller gets the exception.
TEST_F(GameStateTest, UpdateSaveRefreshAndTheApplicationHooksEndThePass) {
    struct Case {
        std::string operation;
        std::function<void(GameState&)> run;
    };
    const std::vector<Case> cases{
        {"Update", [](GameState& s) { s.Update(); }},
        {"Save", [](GameState& s) {
             // This overload gathers the records into the given data, whereas Save(false) further
             // down only asks for a save.
             Dozered::Core::State::StateData data;
             s.Save(false, data);
         }},
        {"TryRefreshConfig", [](GameState& s) { s.TryRefreshConfigs(); }},
        {"OnAppPause(true)", [](GameState& s) { s.OnAppPause(true); }},
        {"OnAppFocus(false)", [](GameState& s) { s.OnAppFocus(false); }},
        {"OnAppQuit", [](GameState& s) { s.OnAppQuit(); }},
    };
    for (const auto& c : cases) {
        StartState();
        // Settled before the probes exist; otherwise the settling save would call them, leaving
        // entries in the log or raising too early in the "Save" case.
        SettlePendingSaves();
        AddProbes(c.operation);
        State().Save(false);  // a pending request, so that each hook would force a save
        ASSERT_EQ(State().SaveRequestCount(), 1);
        // One second past the 30-second interval, so an Update that got through its controllers
        // would write the pending request.
        g_now += std::chrono::seconds(31);
        EXPECT_THROW(c.run(State()), std::runtime_error) << c.operation;
        EXPECT_EQ(g_calls, std::vector<std::string>{"a." + c.operation}) << c.operation;
        // The request is still counted: the error left the operation before any save, so a later
        // pass can write it.
        EXPECT_EQ(State().SaveRequestCount(), 1) << c.operation;
    }
}

TEST_F(GameStateTest, LosingFocusSavesOnlyWhenRequestsArePending) {
    SettlePendingSaves();
    AddProbes("");
    const auto created = State().LastSaveTime();
    // Makes a save visible as a changed time, yet stays below the 30-second interval, so a write
    // later in this test comes from the focus change and not from the timer.
    g_now += std::chrono::seconds(5);
    State().OnAppFocus(false);
    EXPECT_EQ(State().LastSaveTime(), created);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnAppFocus(false)", "b.OnAppFocus(false)"}));

    State().Save(false);
    EXPECT_EQ(State().SaveRequestCount(), 1);
    // Gaining focus writes nothing, even with a request pending.
    State().OnAppFocus(true);
    EXPECT_EQ(State().SaveRequestCount(), 1);
    State().OnAppFocus(false);
    EXPECT_EQ(State().SaveRequestCount(), 0);
    EXPECT_EQ(State().LastSaveTime(), g_now);
}

// The clock stands still for the whole test, so these saves do not wait for the interval.
// Resuming, OnAppPause(false), leaves the request alone; pausing and quitting write it.
TEST_F(GameStateTest, PauseAndQuitForceAPendingSave) {
    SettlePendingSaves();
    State().Save(false);
    ASSERT_EQ(State().SaveRequestCount(), 1);
    State().OnAppPause(false);
    EXPECT_EQ(State().SaveRequestCount(), 1);
    State().OnAppPause(true);
    EXPECT_EQ(State().SaveRequestCount(), 0);
    State().Save(false);
    State().OnAppQuit();
    EXPECT_EQ(State().SaveRequestCount(), 0);
}

TEST_F(GameStateTest, UpdateWritesAPendingRequestOnceTheIntervalHasPassed) {
    SettlePendingSaves();
    State().Save(false);
    ASSERT_EQ(State().SaveRequestCount(), 1);
    // The limit is exclusive: at exactly 30 s the request still waits, and at 30.001 s it is
    // written.
    g_now += std::chrono::seconds(30);
    State().Update();
    EXPECT_EQ(State().SaveRequestCount(), 1);
    g_now += std::chrono::milliseconds(1);
    State().Update();
    EXPECT_EQ(State().SaveRequestCount(), 0);
}

TEST_F(GameStateTest, AControllerThatRebuildsTheStateEndsThePassSafely) {
    class Rebuilder : public BaseStateController<> {
    public:
        using BaseStateController::BaseStateController;
        // Drops the set this very controller belongs to while its Update is still running, so the
        // pass has to keep the old set alive until the call returns and must not step on to its
        // next member.
        void Update() override { Owner().Reload(); }
    };
    State().Add("rebuilder", std::make_shared<Rebuilder>(State()));
    State().Add("probe_b", std::make_shared<ProbeController>(State(), "b"));
    State().Update();
    // The dropped probe was reset with its set, and never updated.
    EXPECT_EQ(g_calls, std::vector<std::string>{"b.Reset"});
    // The rebuild makes only the table's controllers; the two added by hand are gone.
    EXPECT_EQ(State().GetStateControllers().size(), 53u);
}

}  // namespace

namespace {

// Keeps the order in which the data lists its records, so the comparisons check position as well
// as presence.
std::vector<std::string> KeysOf(const Dozered::Core::State::StateData& data) {
    std::vector<std::string> keys;
    for (const auto& [key, record] : data.ControllerStates) keys.push_back(key);
    return keys;
}

TEST_F(GameStateTest, EachControllerWritesItsRecordKindsInTableOrder) {
    Dozered::Core::State::StateData global;
    State().Save(false, global);
    EXPECT_EQ(KeysOf(global),
              (std::vector<std::string>{"time", "external_leaderboards", "achievements", "sessions", "af_campaign",
                                        "progress", "abtest", "locale", "currency", "rewards", "tutorials", "boosters",
                                        "energy", "upgrades", "purchases", "analytics", "ads", "ratedialog",
                                        "random_booster", "cross_promo", "cloud", "player_info", "compensations",
                                        "prestige_leaderboard", "accuracy_game", "archeology", "cascadeEvent",
                                        "tournament", "offerwall", "freebie", "settings_window", "cake_series",
                                        "win_streak_event"}));
    // The local save is a separate set of records. "progress" is the only key in both, with a
    // different record type in each.
    Dozered::Core::State::StateData local;
    State().Save(true, local);
    EXPECT_EQ(KeysOf(local), (std::vector<std::string>{"geo", "progress", "sound", "notifications", "vibration",
                                                       "difficulty", "win_streak_balance"}));
    // The type names are written into the documents, and older saves are read by them.
    const std::map<std::string, std::string> globalTypes{
        {"time", "Dozered.Core.Controller.State.TimeControllerState"},
        {"external_leaderboards", "Dozered.Core.Controller.ExternalLeaderboards.ExternalLeaderboardsControllerState"},
        {"achievements", "Dozered.Core.Controller.Achievements.AchievementsControllerState"},
        {"sessions", "Dozered.Core.Controller.SessionControllerState"},
        {"af_campaign", "Dozered.Core.Controller.AfCampaignControllerState"},
        {"progress", "Dozered.Core.Controller.State.ProgressControllerState"},
        {"abtest", "Dozered.Core.Controller.State.AbTestControllerState"},
        {"locale", "Dozered.Core.Controller.State.LocaleControllerState"},
        {"currency", "Dozered.Core.Controller.State.CurrencyControllerState"},
        {"rewards", "Dozered.Core.Controller.State.RewardsControllerState"},
        {"tutorials", "Dozered.Core.Controller.State.TutorialsControllerState"},
        {"boosters", "Dozered.Core.Controller.State.BoostersControllerState"},
        {"energy", "Dozered.Core.Controller.State.EnergyControllerState"},
        {"upgrades", "Dozered.Core.Controller.State.UpgradesControllerState"},
        {"purchases", "Dozered.Core.Controller.State.PurchasesControllerState"},
        {"analytics", "Dozered.Core.Controller.State.AnalyticsControllerState"},
        {"ads", "Dozered.Core.Controller.State.AdvertisementControllerState"},
        {"ratedialog", "Dozered.Core.Controller.State.RateDialogControllerState"},
        {"random_booster", "Dozered.Core.Controller.RandomBoosterState"},
        {"cross_promo", "Dozered.Core.Controller.CrossPromoControllerState"},
        {"cloud", "Dozered.Core.Controller.State.CloudControllerState"},
        {"player_info", "Dozered.Core.Controller.State.PlayerInfoControllerState"},
        {"compensations", "Dozered.Core.Controller.State.CompensationsControllerState"},
        {"prestige_leaderboard", "Dozered.Core.Controller.Progress.PrestigeLeaderboardState"},
        {"accuracy_game", "Dozered.Core.Controller.State.AccuracyGameState"},
        {"archeology", "Dozered.Core.Controller.State.ArcheologyEventControllerState"},
        {"cascadeEvent", "Dozered.Core.Controller.State.CascadeEventControllerState"},
        {"tournament", "Dozered.Core.Controller.State.TournamentControllerState"},
        {"offerwall", "Dozered.Core.Controller.State.OfferwallControllerState"},
        {"freebie", "Dozered.Core.Controller.FreebieControllerState"},
        {"settings_window", "Dozered.Core.Controller.SettingsWindowState"},
        {"cake_series", "Dozered.Core.Controller.State.CakeSeriesControllerState"},
        {"win_streak_event", "Dozered.Core.Controller.State.WinStreakEventControllerState"}};
    // A map of its own because "progress" maps to another name here, one written without a
    // namespace. It must match letter for letter.
    const std::map<std::string, std::string> localTypes{
        {"geo", "Dozered.Core.Controller.State.GeoInformationControllerState"},
        {"progress", "LocalProgressControllerState"},
        {"sound", "Dozered.Core.Controller.State.SoundControllerState"},
        {"notifications", "Dozered.Core.Controller.State.NotificationsControllerState"},
        {"vibration", "Dozered.Core.Controller.State.VibrationControllerState"},
        {"difficulty", "Dozered.Core.Controller.DifficultyState"},
        {"win_streak_balance", "Dozered.Core.Controller.WinStreakCounter"}};
    for (const auto& [data, types] : {std::pair{&global, &globalTypes}, std::pair{&local, &localTypes}}) {
        for (const auto& [key, record] : data->ControllerStates) {
            const auto it = types->find(key);
            // Stops the test at a key without an expected name, since the next line reads through
            // the iterator.
            ASSERT_NE(it, types->end()) << key;
            EXPECT_EQ(record->TypeFullName(), it->second) << key;
        }
    }
}

TEST_F(GameStateTest, CurrentFormatVersions) {
    // Only versions above zero are listed: "ads" must report 3, while a key not named here, such
    // as "time", must report 0. Local records are at 0 for every controller. Raising a
    // controller's version means changing its entry here.
    const std::map<std::string, int> versions{{"ads", 3},    {"progress", 3},    {"boosters", 2},
                                              {"purchases", 2}, {"rewards", 1},  {"energy", 1},
                                              {"upgrades", 1}, {"cross_promo", 1}, {"cloud", 1}};
    for (const auto& [key, controller] : State().GetStateControllers()) {
        const auto it = versions.find(key);
        EXPECT_EQ(controller->GetStateFormatVersion(false), it == versions.end() ? 0 : it->second) << key;
        EXPECT_EQ(controller->GetStateFormatVersion(true), 0) << key;
    }
}

TEST_F(GameStateTest, LoadHandsEachControllerTheRecordUnderItsKey) {
    Dozered::Core::State::StateData global;
    State().Save(false, global);
    const auto saved = *global.ControllerStates.Find("currency");

    State().Reload();
    // The record is held by pointer, so these comparisons are about identity: the new controller
    // has a state object of its own, and after the load it holds the very record it was handed.
    EXPECT_NE(State().Require<CurrencyController>().Save(), saved);
    Dozered::Core::State::StateData document;
    document.ControllerStates.Add("currency", saved);
    // A key that no controller has must be passed over without disturbing the rest of the load.
    document.ControllerStates.Add("no_such_controller", saved);
    State().Load(false, document);
    EXPECT_EQ(State().Require<CurrencyController>().Save(), saved);
    State().Load(true, document);  // a local pass does not touch global records
    EXPECT_EQ(State().Require<CurrencyController>().Save(), saved);
}

}  // namespace

namespace {

// Where a plain TryCreate keeps a running state, giving a path replaces it. The old controllers
// are reset on the way, which the probes record, and the probes themselves do not reach the new
// state, as its count of 53 shows.
TEST_F(GameStateTest, ADocumentPathReplacesTheStateAfterResettingIt) {
    AddProbes("");
    // Good only until the replacement below; after that the state must be fetched through Instance
    // again.
    GameState* first = GameState::Instance();
    EXPECT_EQ(first->DocumentPath(), "");
    GameState::TryCreateWithDocumentPath("/some/folder");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Reset", "b.Reset"}));
    EXPECT_EQ(GameState::Instance()->DocumentPath(), "/some/folder");
    EXPECT_EQ(GameState::Instance()->GetStateControllers().size(), 53u);
}

}  // namespace
