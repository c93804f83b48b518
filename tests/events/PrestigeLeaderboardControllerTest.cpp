// The prestige leaderboard in a whole game state: which configured event runs,
// the announcement of its end (once, also across loads), the finish that spends
// the recorded score, the start window of the first event, the one-time move
// of the older saved fields, and the saved record's keys; then its button,
// timer and window.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "config/model/LiveEventConfigs.h"
#include "core/common/InternetWatcher.h"
#include "economy/controller/RewardsController.h"
#include "engine/io/InputLimits.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/tournament/TournamentStateJson.h"
#include "events/ui/PrestigeLeaderboardViews.h"
#include "meta/hud/PrestigeLeaderboardButton.h"
#include "ui/hud/UiManager.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/BotsSettingsForTests.h"
#include "tests/events/StagedEventFixture.h"
#include "tests/foundation/LogCapture.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/WindowParts.h"

namespace {

using namespace economytest;
using Dozered::Core::Controller::Progress::CompleteEventInfo;
using Dozered::Core::Controller::Progress::PrestigeLeaderboardController;
using Dozered::Core::Controller::Progress::PrestigeLeaderboardState;
using Dozered::Core::Controller::Progress::RandomValueRange;
using stagedtest::T0;
using Prestige = Dozered::Common::Enum::CurrencyType;
namespace TB = QF::TournamentBots::Configs;

// Runs the prestige leaderboard's controller, and later its button, timer and window, against a
// real game state whose clock and connection the tests control. Each test moves `now`, lets a tick
// carry it into the game clock, the board and the controller, and reads the saved record or the
// events the controller raised. Configured events are placed in hours relative to T0, so a test's
// sums can be done directly: an event from -1 to 48 is over at T0 plus 50 hours. Reload puts the
// record through JSON into the same controller, while Restart loads the whole state again, after
// which a test has to listen anew.
Dozered::Core::Config::PrestigeEventInfo PrestigeEvent(const std::string& id, int startHours, int endHours) {
    Dozered::Core::Config::PrestigeEventInfo info;
    info.Id = id;
    info.StartTime = T0 + std::chrono::hours(startHours);
    info.EndTime = T0 + std::chrono::hours(endHours);
    return info;
}

class PrestigeLeaderboardControllerTest : public EconomyFixture {
protected:
    // The order matters: the connection and the clock are in place before the state is built, and
    // the configs and the running prestige round before the restart, because the load is what
    // starts an event. Without a connection or a round none would start.
    void SetUp() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource(
            [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
        // The lambda reads the member at each call, so adding hours to `now` moves the device
        // clock at once. The game clock follows only when Tick passes the value on.
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([this] { return now; });
        EconomyFixture::SetUp();
        auto config = std::make_shared<Dozered::Core::Config::PrestigeLeaderboardConfig>();
        config->BotsSettingsInfo = botstest::BotsSettings();
        // "first" and "second" overlap; "later" has not begun.
        config->Events = {PrestigeEvent("first", -1, 48), PrestigeEvent("second", -1, 96), PrestigeEvent("later", 200, 300)};
        port->Set(config);
        auto names = std::make_shared<Dozered::Core::Config::BotNamesConfig>();
        names->BotNames = std::make_shared<TB::BotNamesInfo>();
        port->Set(names);
        Progress().Prestige.IsPrestigeRunning = true;
        Restart();  // the load starts the event
    }
    // The state goes first, while its clock and connection still answer. The clock's lambda holds
    // this fixture, so it must be cleared before the fixture is destroyed.
    void TearDown() override {
        EconomyFixture::TearDown();
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
    }

    // Looked up at each call and not kept, so that tests go on with the right controller after a
    // restart.
    PrestigeLeaderboardController& Board() { return State().Require<PrestigeLeaderboardController>(); }
    // This is the live record, not a copy: tests write to it to set up a case, and the controller
    // sees the change.
    std::shared_ptr<PrestigeLeaderboardState> Record() { return RecordOf<PrestigeLeaderboardState>(Board()); }
    // The board's tick and the controller's update, with the game clock at `now`.
    void Tick() {
        SetNow(now);
        Board().Leaderboard().Refresh();
        Board().Update();
    }
    // The controller loads its own saved record again, as a restart does, with
    // the test already listening.
    void Reload() {
        // The JSON round trip means that only fields which are really written and read survive.
        // The controller object stays the same, so its subscriptions stay too, and an announcement
        // made during the load would reach the test.
        auto saved = std::make_shared<PrestigeLeaderboardState>();
        nlohmann::ordered_json json;
        to_json(json, *Record());
        from_json(json, *saved);
        Board().Load(saved);
        Board().PostLoad();
    }
    // Called by the tests and not by SetUp, so the start of "first" during the initial load is not
    // in the lists. The lists are never cleared; they gather across restarts and reloads within a
    // test.
    void Listen() {
        Board().OnEventTimeCompleted.Subscribe(this, [this](const CompleteEventInfo& info) { completed.push_back(info); });
        Board().OnEventFinished.Subscribe(this, [this](const CompleteEventInfo& info) { finished.push_back(info); });
        Board().OnEventStarted.Subscribe(this, [this](const std::string& id) { started.push_back(id); });
    }

    DateTime now = T0;
    std::vector<CompleteEventInfo> completed, finished;
    std::vector<std::string> started;
};

TEST_F(PrestigeLeaderboardControllerTest, OverlappingEventsRunOneAfterTheOtherInFileOrder) {
    Listen();
    EXPECT_EQ(Record()->CurrentEventId, std::string("first"));
    EXPECT_TRUE(Board().IsActiveTournament());
    Tick();
    EXPECT_EQ(Board().GetLeaderboard().size(), 50u);  // 49 bots and the player
    // The clock stands at T0 and "first" ends at hour 48. Its start an hour before T0 plays no
    // part in the time left.
    EXPECT_EQ(Board().GetRemainingTime().Span(), std::chrono::hours(48));

    Board().TryStartNewEvent();  // one event at a time
    EXPECT_TRUE(started.empty());

    now += std::chrono::hours(50);  // "first" is over, "second" still runs
    Tick();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].EventId, "first");
    // The place depends on the bots' scores, so only its lower bound is checked: places count from
    // 1.
    EXPECT_GE(completed[0].Place, 1);
    EXPECT_TRUE(Board().IsEventTimeCompleted());
    Board().FinishEvent();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].EventId, "first");
    EXPECT_EQ(started, std::vector<std::string>{"second"});  // at once, after the finish
    // The start recorded is the moment the event began for this player, hour 50, and not the
    // configured start at hour -1.
    EXPECT_EQ(Record()->StartEventTime, Now());
    EXPECT_FALSE(Record()->LastEventTimeCompleted);

    // This is hour 150: "second" ended at 96 and "later" begins at 200. The finish therefore finds
    // nothing to start and leaves the record without an event id.
    now += std::chrono::hours(100);  // past "second", before "later"
    Tick();
    Board().FinishEvent();
    EXPECT_FALSE(Board().IsActiveEvent());
    EXPECT_FALSE(Record()->CurrentEventId.has_value());
    EXPECT_EQ(Board().GetRemainingTime(), QF::Utils::TimeDelta::Zero);
}

TEST_F(PrestigeLeaderboardControllerTest, AnEndPassedWhileAwayIsAnnouncedOnceAlsoAcrossLoads) {
    // Hour 60 is past the end of "first" at 48 but before the end of "second" at 96, so the finish
    // further down still has an event to start.
    now += std::chrono::hours(60);
    Restart();  // the load announces the end
    EXPECT_TRUE(Record()->LastEventTimeCompleted);
    EXPECT_EQ(Record()->CurrentEventId, std::string("first"));
    Listen();
    Tick();
    // The end was already announced in the restart above, before anyone listened. The flag in the
    // record has to hold back a repeat on every later path: a tick, a reload with a listener,
    // another restart and a reload after it.
    Reload();
    Restart();
    Listen();
    Reload();
    Tick();
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(Board().IsEventTimeCompleted());

    // Offline the time counts as over, yet nothing is announced or started.
    Board().FinishEvent();
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    // The event now running is "second", with 36 hours left on the clock. It still counts as over,
    // because without a connection the time isn't trusted.
    EXPECT_TRUE(Board().IsEventTimeCompleted());
    Board().TryStartNewEvent();
    EXPECT_EQ(started, std::vector<std::string>{"second"});  // only the one started online by the finish
}

TEST_F(PrestigeLeaderboardControllerTest, FinishingSpendsTheRecordedScoreNeverBelowZero) {
    struct Case {
        const char* name;
        int32_t balanceAtFinish;
        int32_t left;
    };
    // The score recorded is 40 in both cases. From 100 that leaves 60; from 25 it would leave -15,
    // which is held at 0.
    const Case cases[] = {{"more than the score", 100, 60}, {"less than the score", 25, 0}};
    for (const auto& c : cases) {
        if (!Board().IsActiveEvent()) Board().TryStartNewEvent();
        ASSERT_TRUE(Board().IsActiveEvent()) << c.name;
        Currency().SetCurrency(Prestige::Prestige, 40, "test");
        Tick();  // the board records 40
        EXPECT_EQ(Record()->TournamentState->CurrentPlayerScore, 40) << c.name;
        // No tick follows this change, so the board still holds 40 when the event finishes. The
        // cost is thus shown to come from the recorded score and not from the balance at the
        // finish.
        Currency().SetCurrency(Prestige::Prestige, c.balanceAtFinish, "test");
        Board().FinishEvent();
        EXPECT_EQ(Currency().GetCurrencyValue(Prestige::Prestige), c.left) << c.name;
        // The pointer difference is the index of the case, so one place is expected after the
        // first finish and two after the second. The history of places carries over from one event
        // to the next.
        EXPECT_EQ(Record()->TournamentState->LastPlaces.size(), 1u + (&c - cases)) << c.name;
    }
}

TEST_F(PrestigeLeaderboardControllerTest, TheStartWindowIsOfferedOnlyForTheFirstEventEver) {
    EXPECT_TRUE(Board().ShouldShowStartWindow());
    Board().MarkLeaderboardWindowAsShown();
    EXPECT_FALSE(Board().ShouldShowStartWindow());  // the board was seen in this event
    // Either mark alone is enough to stop the offer. Taking back the first one lets the next
    // checks show that the second works by itself.
    Record()->LeaderboardWindowShown = false;
    Board().MarkCurrentEventAsShown();
    EXPECT_EQ(Record()->LastShownStartEventId, std::string("first"));
    EXPECT_FALSE(Board().ShouldShowStartWindow());

    now += std::chrono::hours(50);
    Tick();
    Board().FinishEvent();
    EXPECT_EQ(Record()->CurrentEventId, std::string("second"));
    // "second" was never shown, yet it gets no offer: the id left by "first" is enough to rule out
    // every later event.
    EXPECT_FALSE(Board().ShouldShowStartWindow());
    EXPECT_EQ(Record()->LastShownStartEventId, std::string("first"));  // never cleared
}

TEST_F(PrestigeLeaderboardControllerTest, OlderFieldsMoveIntoTheTournamentStateOnceAndTheKeysStay) {
    auto old = std::make_shared<PrestigeLeaderboardState>();
    old->CurrentEventId = "first";  // running: no new board is generated over the moved one
    old->StartEventTime = T0;
    old->CurrentPlayerCups = 7;
    old->CurrentGroup = "easy";
    old->PreviousGroup = "first";
    old->LastPlaces = {4, 2};
    old->LastPlayingTime = T0 - std::chrono::hours(3);
    // This flag makes the load move the older fields into the tournament state. Once it is true,
    // the older fields are ignored.
    old->TournamentStateMigrated = false;
    Board().Load(old);
    Board().PostLoad();
    const auto moved = Record()->TournamentState;
    EXPECT_TRUE(Record()->TournamentStateMigrated);
    EXPECT_EQ(moved->LastPlaces, (std::vector<int32_t>{4, 2}));
    const auto group = moved->CurrentGroup;

    // Puts different values into the older fields after the move. A second move on reload would
    // bring {9} and "hard" into the tournament state, so the unchanged {4, 2} and group show that
    // it ran once.
    Record()->LastPlaces = {9};
    Record()->CurrentGroup = "hard";
    Reload();
    EXPECT_EQ(Record()->TournamentState->LastPlaces, (std::vector<int32_t>{4, 2}));  // not moved again
    EXPECT_EQ(Record()->TournamentState->CurrentGroup, group);

    nlohmann::ordered_json json;
    to_json(json, *Record());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // Saved games are read by these names, so renaming one would lose a player's stored value.
    // Only the presence of the keys is checked; order and further keys are left open.
    for (const char* key : {"CurrentEventId", "LastShownStartEventId", "StartEventTime", "LastEventTimeCompleted",
                            "TournamentState", "TournamentStateMigrated", "LeaderboardWindowShown",
                            "CurrentPlayerCups", "BotsState", "CurrentGroup", "PreviousGroup", "LastPlayingTime",
                            "LastPlaces"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;

    // A record beyond the limits is refused, so the loader keeps its last good copy.
    json["CurrentGroup"] = std::string(engine::InputLimits::MaxTournamentTextBytes + 1, 'g');
    PrestigeLeaderboardState refused;
    // One byte over the limit in a single field is enough to refuse the whole record. It is read
    // into a separate object, so the controller's own record is not touched.
    EXPECT_THROW(from_json(json, refused), std::exception);
}

TEST(PrestigeRandomValueRange, ATextIsReadAsAnInclusivePairAndAnythingElseAsEmpty) {
    struct Case {
        const char* text;
        int32_t min, max;
        bool error;
    };
    // The upper bound is stored one higher, as an exclusive end: "2,5" becomes 2 and 6. A part
    // that is no number reads as 0, so "x,4" gives 0 and 5, and "7," gives 7 and 1 with no error.
    // Text without exactly two parts gives 0 and 0 and logs the message.
    for (const Case& c : {Case{"2,5", 2, 6, false}, Case{"-3,-1", -3, 0, false}, Case{"x,4", 0, 5, false},
                          Case{"7,", 7, 1, false}, Case{"5", 0, 0, true}, Case{"1,2,3", 0, 0, true},
                          Case{"", 0, 0, true}}) {
        // A new capture for each case keeps an earlier case's message from counting for a later
        // one. The check works both ways: the message must be there on an error and absent
        // otherwise.
        testlog::LogCapture log;
        const RandomValueRange range(c.text);
        EXPECT_EQ(range.Min, c.min) << c.text;
        EXPECT_EQ(range.Max, c.max) << c.text;
        EXPECT_EQ(log.Contains("Something wrong with random range " + std::string(c.text) + ". Can't parse it"), c.error)
            << c.text;
    }
}

TEST_F(PrestigeLeaderboardControllerTest, OutsideAPrestigeRoundNoEventStarts) {
    Progress().Prestige.IsPrestigeRunning = false;
    // The load already started "first", so it has to be finished before a start can be tried. By
    // the clock both "first" and "second" could run at T0; only the missing round holds them back.
    Board().FinishEvent();
    Board().TryStartNewEvent();
    EXPECT_FALSE(Board().IsActiveEvent());
    EXPECT_FALSE(Board().ShouldShowStartWindow());
}



// ---- the leaderboard's button, timer and window over the same game state

class PrestigeLeaderboardViewsTest : public PrestigeLeaderboardControllerTest {
protected:
    // The view types are registered before the state exists. The base sets up three events without
    // prizes; this config then replaces them with one, keeping the id "first" and its hours so
    // that the event already running still matches, and a restart loads it.
    void SetUp() override {
        Dozered::Events::UI::PrestigeLeaderboardViewTypes::Register();
        PrestigeLeaderboardControllerTest::SetUp();
        // Place 1 pays 300 coins, places 2 to 50 nothing.
        auto table = std::make_shared<Dozered::Core::Config::LeaderboardRewardsInfo>();
        table->Name = "prizes";
        Dozered::Core::Config::LeaderboardReward first;
        first.MinPlace = 1;
        first.MaxPlace = 1;
        first.Rewards = {std::make_shared<Dozered::Core::Config::RewardItemInfo>(
            "Soft", Dozered::Core::Config::RewardItemType::Currency, 300)};
        table->LeaderboardRewards = {first};
        auto config = std::make_shared<Dozered::Core::Config::PrestigeLeaderboardConfig>();
        config->BotsSettingsInfo = botstest::BotsSettings();
        auto event = PrestigeEvent("first", -1, 48);
        // The event finds its prizes by the table's name, so this text and the name given to the
        // table above must stay equal.
        event.Rewards = "prizes";
        config->Events = {event};
        config->LeaderBoardPrestigeRewardsInfo = {table};
        port->Set(config);
        Restart();
        windows.SetUp(DataDir());
    }
    void TearDown() override {
        windows.TearDown();
        PrestigeLeaderboardControllerTest::TearDown();
    }
    // Lists where the rewards waiting on the general track came from. An empty list means that
    // nothing was paid.
    std::vector<std::string> GeneralSources() {
        std::vector<std::string> sources;
        for (const auto& reward : State().Require<Dozered::Core::Controller::RewardsController>().GetRewardsTrack(
                 Dozered::Core::Rewards::RewardsTrack::General))
            sources.push_back(reward.Source);
        return sources;
    }
    // Opens the window and waits until it is both on top and visible. A googletest ASSERT can't be
    // used in a function that returns a value, so a failure is recorded here and null returned,
    // which callers must check.
    Dozered::Events::UI::PrestigeLeaderboardWindow* OpenWindow() {
        Dozered::Events::UI::PrestigeLeaderboardWindow::Open();
        if (!RunUntilWithin([&] { return windows.TopType() == "PrestigeLeaderboardWindow" && windows.Top()->IsVisible(); })) {
            ADD_FAILURE() << "on top: '" << windows.TopType() << "'";
            return nullptr;
        }
        return dynamic_cast<Dozered::Events::UI::PrestigeLeaderboardWindow*>(windows.Top()->Window());
    }
    metatest::TestWindows windows;
};

TEST_F(PrestigeLeaderboardViewsTest, APlacePicksItsPictureAndAFrozenButtonWaitsForItsThaw) {
    using Button = Dozered::Meta::Hud::PrestigeLeaderboardButton;
    const struct {
        int32_t place;
        size_t index;
    } cases[] = {{1, 0}, {-1, 0}, {0, 0}, {3, 2}, {99, 4}};
    // The index is the place minus one, held within the pictures there are: with five pictures
    // place 3 gives 2 and place 99 gives 4, while 0 and -1 fall back to 0.
    for (const auto& c : cases) EXPECT_EQ(Button::PlaceSpriteIndex(c.place, 5), c.index) << c.place;

    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Button::Build(root);
    Step(2);
    ASSERT_TRUE(button.Face.Get()->ActiveSelf());
    button.FreezeView();
    // The marker is a text the button would never write itself. If it survives the score change,
    // the frozen view was not refreshed; the thaw then has to replace it with the current place at
    // once, with no frame stepped.
    button.PlaceText.Get()->SetText("frozen");
    Currency().SetCurrency(Prestige::Prestige, 5000, "test");
    Tick();  // the player's score moves the board
    EXPECT_EQ(button.PlaceText.Get()->GetText(), "frozen");
    button.UnfreezeView();
    EXPECT_EQ(button.PlaceText.Get()->GetText(), std::to_string(Board().GetPlayerPlaceInLeaderboard()));
}

// A HUD counter of one currency that notes the arrivals it is asked to play.
class ArrivalCounter : public Dozered::Common::UI::BaseUI, public Dozered::Economy::UI::Flying::IRewardCounterUi {
public:
    Prestige Counts = Prestige::Prestige;
    int arrivals = 0;
    int countUps = 0;
    // The two counters in the test below differ only in this answer, so it alone decides which of
    // them an arrival may reach.
    bool CountsCurrency(Prestige type) const override { return Counts == type; }
    void SetupCounterAnimation(Dozered::Core::Config::RewardItemType, int32_t) override {}
    void StartAnimation(Dozered::Core::Config::RewardItemType) override { ++arrivals; }
    void StartCounterAnimation(Dozered::Core::Config::RewardItemType) override { ++countUps; }
};

// Prestige coins landing on the button punch it once, back to its size, and
// pass the arrival on to the prestige counters of the HUD only.
TEST_F(PrestigeLeaderboardViewsTest, LandingCoinsPunchTheButtonAndPlayOnThePrestigeCounters) {
    State().ManagerResolver()->AddManager(std::make_shared<Dozered::Common::UI::UiManager>(), this);
    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Dozered::Meta::Hud::PrestigeLeaderboardButton::Build(root);
    auto& prestige = GetWorld().CreateObject("Prestige").AddComponent<ArrivalCounter>();
    auto& coins = GetWorld().CreateObject("Coins").AddComponent<ArrivalCounter>();
    coins.Counts = Prestige::Soft;
    Step(2);
    const auto type = Dozered::Core::Config::RewardItemType::Currency;
    auto& transform = button.Object()->GetTransform();
    // The resting scale is measured and not assumed to be 1, so the checks hold for any layout.
    const float rest = transform.LocalScale().x;
    button.StartAnimation(type);
    EXPECT_EQ(prestige.arrivals, 1);
    EXPECT_EQ(coins.arrivals, 0);
    float largest = rest;
    // The peak lies somewhere inside the punch, so the scale is sampled at each of the 60 frames.
    // Reading it only at the end would show the resting size again.
    for (int frame = 0; frame < 60; ++frame) {
        Step(1);
        largest = std::max(largest, transform.LocalScale().x);
    }
    EXPECT_GT(largest, rest * 1.1f);
    EXPECT_NEAR(transform.LocalScale().x, rest, 1e-3f);
    button.StartCounterAnimation(type);
    EXPECT_EQ(prestige.countUps, 1);
    EXPECT_EQ(coins.countUps, 0);
}

TEST_F(PrestigeLeaderboardViewsTest, TheTimerShowsDashesOfflineAndTheEndedTextAtZero) {
    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& timer = root.AddComponent<Dozered::Events::UI::PrestigeLeaderboardTimer>();
    timer.UseOnlyDigits = true;
    timer.TimerText = Dozered::Common::UI::Parts::Label(root, "Text", {0, 0}, {1, 1}, 20).HandleAs<engine::ui::Text>();
    EXPECT_TRUE(RunUntil([&] { return timer.TimerText.Get()->GetText() != "---"; }));  // once the connection is seen
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    // The loss of connection shows only after a grace period, so this wait gets a larger limit
    // than the one before it.
    EXPECT_TRUE(RunUntil([&] { return timer.TimerText.Get()->GetText() == "---"; }, 900));  // after the grace period
    // The connection must come back before the end can show: offline the timer gives dashes
    // whatever the clock says.
    Dozered::Common::InternetWatcher::SetReachabilitySource(
        [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    now += std::chrono::hours(50);
    Tick();
    EXPECT_TRUE(RunUntil([&] { return timer.TimerText.Get()->GetText() == "Windows.PrestigeLeaderboardWindow.TimerEnded"; }, 300));
}

TEST_F(PrestigeLeaderboardViewsTest, ClosingBeforeTheEndOnlyClosesAndAfterItPaysThePlaceReachedByThen) {
    // Opened while the player is far down the board: a day in, the bots have scored.
    now += std::chrono::hours(24);
    Tick();
    ASSERT_GT(Board().GetPlayerPlaceInLeaderboard(), 1);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    window->Complete();  // the close button before the end
    EXPECT_TRUE(Board().IsActiveTournament());
    EXPECT_TRUE(GeneralSources().empty());
    // The old window has to be gone before the next is opened, or the helper could take the
    // closing one for the new one. From here on the first pointer must not be used.
    ASSERT_TRUE(RunUntil([&] { return windows.Top() == nullptr; }));
    Step(30);

    window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // While it stays open the player climbs to the top and the time runs out.
    Currency().SetCurrency(Prestige::Prestige, 1000000, "test");
    // This tick records the new score at hour 24, while the event still runs. Only then does the
    // clock move to hour 50, past the end at 48.
    Tick();
    now += std::chrono::hours(26);
    Tick();
    ASSERT_EQ(Board().GetPlayerPlaceInLeaderboard(), 1);
    ASSERT_TRUE(Board().IsEventTimeCompleted());
    // The window was open all along, so it has to swap its timer for the claim button by itself
    // when the time runs out.
    EXPECT_FALSE(window->EventTimer.Get()->ActiveSelf());
    EXPECT_TRUE(window->ClaimRewardsButton.Get()->Object()->ActiveSelf());
    window->Complete();  // the close after the end finishes like the claim
    EXPECT_FALSE(Board().IsActiveEvent());
    // At opening the player's place was below the first and would have paid nothing. One reward
    // here shows that the place is read at the finish, and a single entry that it is paid once.
    EXPECT_EQ(GeneralSources(), std::vector<std::string>{"prestige_leaderboard"});  // the first place's prize
}

TEST_F(PrestigeLeaderboardViewsTest, TheWindowsFirstRowShowsItsPrizeAsCoinsWithTheirAmount) {
    Currency().SetCurrency(Prestige::Prestige, 1000000, "test");
    Tick();
    ASSERT_EQ(Board().GetPlayerPlaceInLeaderboard(), 1);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto* first = window->Leaderboard.Get()->LeaderboardEntryViews[0].Get();
    // The row holds its rewards view through a more general type, so the cast is needed to reach
    // the icons; null would mean that another kind of view was put there.
    auto* rewards = dynamic_cast<Dozered::Events::UI::LeaderboardEntryRewardsView*>(first->LeaderboardEntryRewardsView.Get());
    ASSERT_NE(rewards, nullptr);
    auto* icon = rewards->RewardItemIcons.at(0).Get();
    EXPECT_TRUE(icon->Object()->ActiveSelf());
    EXPECT_EQ(icon->Picture(), "Coin");
    EXPECT_EQ(icon->AmountText.Get()->GetText(), "300");
    // A row has more icons than this prize needs. The ones left over must be switched off, or the
    // row would show rewards that aren't paid.
    EXPECT_FALSE(rewards->RewardItemIcons.at(1).Get()->Object()->ActiveSelf());
    // The second place pays nothing: its row shows no reward.
    auto* second = window->Leaderboard.Get()->LeaderboardEntryViews[1].Get();
    auto* none = dynamic_cast<Dozered::Events::UI::LeaderboardEntryRewardsView*>(second->LeaderboardEntryRewardsView.Get());
    for (const auto& i : none->RewardItemIcons) EXPECT_FALSE(i.Get()->Object()->ActiveSelf());
}

}  // namespace
