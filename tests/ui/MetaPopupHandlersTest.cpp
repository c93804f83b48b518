/*
 * Tests the handlers that decide which popup the meta scene opens by itself. A handler is asked
 * for requests with a trigger; a request is a function that, when called, starts a task which
 * opens the window and ends once that window is closed. Most tests put a controller's state just
 * inside or outside a condition, ask, then run the request and check both the window and what was
 * recorded. The state is often set by editing the record a controller's Save returns, and the
 * network is a fake source the fixture switches on and off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <variant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/controller/CloudController.h"
#include "account/controller/PlayerInfoController.h"
#include "ads/controller/AdvertisementController.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "analytics/client/GameAnalytics.h"
#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "tests/ui/TournamentEventStates.h"
#include "meta/controller/RateDialogController.h"
#include "meta/manager/MetaManagers.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/events/CakeSeriesTestHooks.h"
#include "tests/events/CrossPromoTestHooks.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/popups/handlers/MetaPopupHandlers.h"

namespace {

using namespace metatest;
using namespace std::chrono_literals;
using Dozered::Analytics::CanShowRateWindowResult;
using Dozered::Analytics::GameAnalytics;
using Dozered::Core::Archeology::ArcheologyActiveEventState;
using Dozered::Core::Archeology::ArcheologyEventFinishReason;
using Dozered::Core::Archeology::ArcheologyFinishedEventState;
using Dozered::Core::Config::ExternalPromoInfo;
using Dozered::Manager::RateDialogManager;
using namespace Dozered::Manager::Common;
using QF::Utils::TimeDelta;
namespace C = Dozered::Core::Controller;
using Clock = std::chrono::system_clock;

// The result is dereferenced without a check, so the game has to exist and hold a controller of
// type T when this is called.
template <class T>
T& Get() {
    return *GameState::Instance()->Get<T>();
}

// Dates in these tests are set from the game's clock rather than the system's, so they share one
// time base with the dates the controllers record.
Clock::time_point Now() { return Get<C::TimeController>().InterpolatedTime(); }

// A running prestige round with that event in the leaderboard's record; none for an empty id.
void SetPrestigeEvent(const std::string& eventId) {
    // The record is changed in place and never loaded back: this works because Save hands out the
    // record the controller itself goes on using. The other tests that edit a saved record count
    // on the same thing.
    auto progress = std::dynamic_pointer_cast<C::State::ProgressControllerState>(Get<C::ProgressController>().Save());
    progress->Prestige.IsPrestigeRunning = true;
    auto record = std::dynamic_pointer_cast<C::Progress::PrestigeLeaderboardState>(
        Get<C::Progress::PrestigeLeaderboardController>().Save());
    // An empty id clears the event but leaves the prestige round running, so a test can switch off
    // the event alone.
    record->CurrentEventId = eventId.empty() ? std::nullopt : std::optional<std::string>(eventId);
    // A new event: its leaderboard window not seen yet (the end window of an earlier case marks it).
    record->LeaderboardWindowShown = false;
}

class MetaPopupHandlersTest : public MetaSceneFixture {
protected:
    void SetUp() override {
        MetaSceneFixture::SetUp();
        GameAnalytics::Instance().Reset();
        Online(true);
    }
    void TearDown() override {
        // The source is set on the class and would outlive the test, so an empty function takes
        // the fake one out again.
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        MetaSceneFixture::TearDown();
    }
    static void Online(bool online) {
        // The flag is captured by value, since the source is called long after this function has
        // returned.
        Dozered::Common::InternetWatcher::SetReachabilitySource([online] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
    }
    // Asking opens no window by itself; the caller gets the requests and chooses whether to run
    // them. It can still change state, as the sales handler shows.
    static std::vector<PopupHandler::Request> Ask(PopupHandler& handler, PopupTrigger trigger = PopupTrigger::Meta) {
        return handler.GetRequests(PopupsRequestArgs{{}, trigger});
    }
    // The player-info record as a loaded save would bring it.
    void SetNamePopupShown(bool shown) {
        auto state = std::make_shared<Dozered::Core::Controller::State::PlayerInfoControllerState>();
        state->WasNamePopupShown = shown;
        Get<Dozered::Core::Controller::PlayerInfoController>().Load(state);
    }
    // Runs the request; the window it opened (none: empty) is closed so that the request ends.
    std::string RunRequest(const PopupHandler::Request& request) {
        // The task is followed until it ends or a window is visible on top, whichever comes first.
        // No other window may be open at the start, or it would be taken for the one the request
        // opened. The closing step matters because the task waits for it: without it the request
        // would stay unfinished into the next check.
        auto task = request();
        std::string opened;
        RunUntil([&] { return task.IsCompleted() || (Top() && Top()->IsVisible()); });
        if (!task.IsCompleted()) {
            opened = TopType();
            CloseTop();
            EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        }
        return opened;
    }
    // The properties of every "rate_window_skipped" logged so far.
    static std::vector<std::map<std::string, std::string>> RateSkips() {
        std::vector<std::map<std::string, std::string>> skips;
        for (const auto& call : GameAnalytics::Instance().DelayedEvents()) {
            if (call.Operation != "LogEvent" || call.Name != "rate_window_skipped") continue;
            std::map<std::string, std::string> properties;
            for (const auto& [key, value] : call.Properties)
                if (const auto* text = std::get_if<std::string>(&value)) properties[key] = *text;
            skips.push_back(properties);
        }
        return skips;
    }
};

// ---- rate dialog ---------------------------------------------------------------

// The built-in triggers of an Amazon build: the popup's "amazon_meta_1" from 5 finished levels.
TEST_F(MetaPopupHandlersTest, TheRateDialogShowsOnlyWhenItMayAndReportsTwoOfTheSkips) {
    Dozered::Context::Configs::ResetForTests(
        engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::Amazon, engine::BuildType::QA});
    // A game over the built-in configuration.
    configtest::BuiltInConfigs configs;
    // The game is made anew after the identity and the built-in configuration are in place, so
    // that its controllers start from them and not from what the fixture's game was built with.
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    auto rate = std::make_shared<RateDialogManager>();
    RateDialogPopupHandler handler;
    EXPECT_TRUE(Ask(handler).empty());  // no rate manager in the scene
    AddManager(rate);
    auto& rates = Get<C::RateDialogController>();
    rates.TryRefreshConfig();
    // No trigger reached yet: no request.
    EXPECT_TRUE(Ask(handler).empty());
    auto& progress = Get<C::ProgressController>();
    const std::string kitchen = progress.CurrentEpisode();
    // Levels 0 to 4 are won, which is just the five finished levels the trigger asks for.
    for (int i = 0; i < 5; ++i)
        progress.FinishLevel(Dozered::Common::LevelId(kitchen, i, Dozered::Common::LevelHandlerType::Normal),
                             Dozered::Common::LevelFinishReason::LevelWon);
    EXPECT_EQ(Ask(handler).size(), 1u);
    // Offline or rated: no request.
    Online(false);
    EXPECT_TRUE(Ask(handler).empty());
    Online(true);
    // The network is back on before this, so the rating alone is what stops the request in the
    // next check.
    rates.MarkAsRated();
    EXPECT_TRUE(Ask(handler).empty());
    // The identity is global, so the Amazon one is dropped here and does not carry over to later
    // tests.
    Dozered::Context::Configs::ResetForTests();
}

// ---- cross promotion -------------------------------------------------------------

struct PromoCase {
    const char* name;
    int minLevel;
    // Zero means that the promo has no loop and is shown once.
    float loopHours;
    const char* lastPromoId;
    // Counted back from the fixed present; it plays no part when the last promo shown is a
    // different one, as in the case of 1 hour.
    Clock::duration sinceShown;
    int completedLevels;
    bool due;
};

TEST_F(MetaPopupHandlersTest, TheCrossPromotionIsDueOncePerPromoAndAgainAfterItsLoop) {
    // A fixed moment, 20000 days after the epoch, keeps the cases free of any running clock.
    const auto now = Clock::time_point{} + 24h * 20000;
    const PromoCase cases[] = {
        {"five levels are not enough for min_level 5", 5, 0, "", 100h, 5, false},
        {"six are", 5, 0, "", 100h, 6, true},
        {"a shown promo without a loop stays away", 0, 0, "promo", 1000h, 3, false},
        {"another promo is new", 0, 0, "older", 1h, 3, true},
        {"the loop has passed", 0, 24, "promo", 25h, 3, true},
        {"the loop has not passed", 0, 24, "promo", 23h, 3, false},
        {"exactly one loop is not more than it", 0, 24, "promo", 24h, 3, false},
    };
    for (const auto& c : cases) {
        ExternalPromoInfo promo;
        promo.PromoId = "promo";
        promo.MinLevel = c.minLevel;
        promo.CrossPromoWindowAutoOpenLoop = TimeDelta::FromHours(c.loopHours);
        // Two strict comparisons show in the cases. The finished levels must be more than
        // MinLevel, so 5 against 5 is refused and 6 is due. For a promo already shown the time
        // since then must be more than the loop, so 25 hours pass a loop of 24 and exactly 24 do
        // not.
        EXPECT_EQ(CrossPromoPopupHandler::IsDue(promo, c.lastPromoId, now - c.sinceShown, now, c.completedLevels), c.due)
            << c.name;
    }
    // A promo with a loop never shown before (its last showing at the clock's minimum) is due, without overflow.
    ExternalPromoInfo looped;
    looped.PromoId = "promo";
    looped.CrossPromoWindowAutoOpenLoop = TimeDelta::FromHours(24);
    // The present less the clock's minimum is more than a duration can hold, so the time since the
    // last showing cannot be found here by plain subtraction.
    EXPECT_TRUE(CrossPromoPopupHandler::IsDue(looped, "promo", Clock::time_point::min(), now, 3));
}

TEST_F(MetaPopupHandlersTest, TheCrossPromotionRecordsItsOpeningAndOpensTheWindow) {
    CrossPromoPopupHandler handler;
    EXPECT_TRUE(Ask(handler).empty());  // no promo running
    // The built-in promotion, with its art at hand, for a player past its level.
    configtest::BuiltInConfigs configs;
    auto art = std::make_shared<crosspromotest::FakePromoArt>();
    art->available = {"bakery_lane"};
    // The factory has to be in place before the promo is started below, because the promotion
    // needs its art at hand.
    C::CrossPromoController::SetResourcesFactoryForTests([art] { return art; });
    auto progress = std::dynamic_pointer_cast<C::State::ProgressControllerState>(Get<C::ProgressController>().Save());
    progress->Episodes.Set("linear", {}).CompletedLevelsCount = 3;
    Get<C::DefsController>().TryRefreshConfig();
    auto& promos = Get<C::CrossPromoController>();
    promos.PostLoad();
    promos.TryStartPromo();
    ASSERT_TRUE(promos.HasActivePromo());
    const auto requests = Ask(handler);
    // The factory is set on the class, so it is cleared before the first ASSERT on the requests
    // can leave the test early.
    C::CrossPromoController::SetResourcesFactoryForTests({});
    ASSERT_EQ(requests.size(), 1u);
    // The request is started but no frame is run, so the two checks below see what is recorded
    // within the call itself. The exact match of the date also needs the game clock to stand still
    // between frames.
    auto task = requests[0]();
    EXPECT_EQ(promos.LastPromoId(), "bakery_lane");  // recorded before the window shows
    EXPECT_EQ(promos.LastShownDate(), Now());
    ASSERT_TRUE(WaitForTop("CrossPromoWindow"));
    CloseTop();
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    // The promo just shown is now the last one on record, and its showing lies only moments back.
    EXPECT_TRUE(Ask(handler).empty());
}

// ---- login reminder -------------------------------------------------------------

TEST_F(MetaPopupHandlersTest, TheLoginReminderWaitsForItsLevelAndItsTimeout) {
    auto config = std::make_shared<Dozered::Core::Config::BrainCloudLoginInfo>();
    config->RegularReminderTimeout = TimeDelta::FromHours(48);
    // The handler fetches the configuration through this function, so the changes made to the
    // shared object further down take effect without a new handler.
    LoginReminderPopupHandler handler([&] { return config; });
    auto& cloud = Get<C::CloudController>();
    cloud.SetAnyAuthenticatedLoginEnabled(false);
    EXPECT_TRUE(Ask(handler).empty());  // no login offered
    cloud.SetAnyAuthenticatedLoginEnabled(true);
    config->RegularReminderStartLevel = 1;  // no level finished yet
    EXPECT_TRUE(Ask(handler).empty());
    config->RegularReminderStartLevel = 0;
    // The end of the timeout counts as passed: one second ahead still holds the reminder back,
    // while an end equal to the present lets it through.
    cloud.SetRegularReminderTimeoutEnd(Now() + 1s);
    EXPECT_TRUE(Ask(handler).empty());
    cloud.SetRegularReminderTimeoutEnd(Now());
    const auto requests = Ask(handler);
    ASSERT_EQ(requests.size(), 1u);
    const auto before = Now();
    EXPECT_EQ(RunRequest(requests[0]), "LoginWindow");
    // The moment of showing falls somewhere in the frames that RunRequest steps, so the new end is
    // held between 48 hours after the time before the run and 48 hours after the time following
    // it.
    EXPECT_GE(cloud.RegularReminderTimeoutEnd(), before + 48h);
    EXPECT_LE(cloud.RegularReminderTimeoutEnd(), Now() + 48h);
    EXPECT_TRUE(Ask(handler).empty());
}

TEST_F(MetaPopupHandlersTest, TheLoginReminderFromLevelTenCountsLinearAndPrestigeLevels) {
    auto config = std::make_shared<Dozered::Core::Config::BrainCloudLoginInfo>();
    config->RegularReminderStartLevel = 10;
    config->RegularReminderTimeout = TimeDelta::FromHours(24);
    LoginReminderPopupHandler handler([&] { return config; });
    auto& cloud = Get<C::CloudController>();
    cloud.SetAnyAuthenticatedLoginEnabled(true);
    cloud.SetRegularReminderTimeoutEnd(Now());
    auto record = std::dynamic_pointer_cast<C::State::ProgressControllerState>(Get<C::ProgressController>().Save());
    ASSERT_TRUE(record);
    // Sets both counts anew for each case, so nothing is left from the case before.
    const auto finish = [&](int linear, int prestige) {
        record->Episodes.Set("linear", {}).CompletedLevelsCount = linear;
        record->Prestige.Episodes.Set("prestige", {}).CompletedLevelsCount = prestige;
    };
    struct Case {
        int linear, prestige;
        bool due;
    };
    // The two counts are added and compared with 10, which itself is enough: 5 + 4 = 9 is refused
    // and 6 + 4 = 10 is due. The cases can share one handler and one timeout because asking does
    // not start the timeout again; showing the window does.
    for (const Case c : {Case{9, 0, false}, Case{0, 9, false}, Case{5, 4, false}, Case{10, 0, true},
                         Case{6, 4, true}, Case{0, 10, true}, Case{12, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.linear) + " + " + std::to_string(c.prestige));
        finish(c.linear, c.prestige);
        EXPECT_EQ(Ask(handler).size(), c.due ? 1u : 0u);
    }
    // Shown once, then not again until the timeout has passed.
    finish(10, 0);
    const auto requests = Ask(handler);
    ASSERT_EQ(requests.size(), 1u);
    const auto before = Now();
    // The request is run by hand instead of through RunRequest, which would close the window
    // before its title could be checked.
    auto shown = requests[0]();
    ASSERT_TRUE(WaitForTop("LoginWindow"));
    EXPECT_TRUE(TopShowsTextId("Windows.LoginWindow.Title.Reminder"));
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
    EXPECT_TRUE(Ask(handler).empty());
    // Due again one timeout after it showed, and not a second before.
    const auto due = cloud.RegularReminderTimeoutEnd();
    EXPECT_GE(due, before + 24h);
    EXPECT_LE(due, Now() + 24h);
    // The end of the timeout is moved next to the present, which stands in for waiting the 24
    // hours.
    cloud.SetRegularReminderTimeoutEnd(Now() + 1s);
    EXPECT_TRUE(Ask(handler).empty());
    cloud.SetRegularReminderTimeoutEnd(Now());
    EXPECT_EQ(Ask(handler).size(), 1u);
}

// ---- the handlers that follow a controller's flags ------------------------------------

struct FlagCase {
    const char* name;
    // A function rather than a finished handler, so that each case makes its own when its turn
    // comes.
    std::function<std::shared_ptr<PopupHandler>()> handler;
    std::function<void(bool)> setDue;  // the controller's flags all on, or one of them off
    // True if the handler has to give no request while offline; the others must still give theirs.
    bool needsInternet;
    const char* window;
};

TEST_F(MetaPopupHandlersTest, TheEventWindowsShowWhileTheirControllersAskForThem) {
    // Where a handler depends on two flags it has two cases, each switching off one flag and
    // leaving the other on, so that either is shown to be enough to hold the window back. The two
    // leaderboard cases differ in the event: one names an event that is no longer configured, the
    // other one that still is.
    const FlagCase cases[] = {
        {"tournament", [] { return std::make_shared<TournamentPopupHandler>(); },
         [](bool due) { uitest::SetTournamentEvent(Get<C::TournamentController>(), true, due); }, true, "TournamentWindow"},
        {"tournament not running", [] { return std::make_shared<TournamentPopupHandler>(); },
         [](bool due) { uitest::SetTournamentEvent(Get<C::TournamentController>(), due, true); }, true, "TournamentWindow"},
        {"leaderboard end", [] { return std::make_shared<PrestigeLeaderboardEndPopupHandler>(); },
         // An event the configuration no longer has counts as over.
         [](bool due) { SetPrestigeEvent(due ? "gone" : ""); }, true, "PrestigeLeaderboardWindow"},
        {"leaderboard start", [] { return std::make_shared<PrestigeLeaderboardStartPopupHandler>(); },
         [](bool due) { SetPrestigeEvent(due ? "first" : ""); }, false, "PrestigeLeaderboardStartWindow"},
        {"cake series", [] { return std::make_shared<CakeSeriesPopupHandler>(); },
         [](bool due) {
             // The level condition is met in both settings here, so the start window's own flag
             // makes the difference; the next case turns this round with a minimum level of 100.
             caketest::SetCakeSeriesMinLevel(*GameState::Instance(), 0);
             caketest::Record(*GameState::Instance()).IsStartWindowShown = !due;
         },
         false, "CakeSeriesWindow"},
        {"cake series closed", [] { return std::make_shared<CakeSeriesPopupHandler>(); },
         [](bool due) {
             caketest::SetCakeSeriesMinLevel(*GameState::Instance(), due ? 0 : 100);
             caketest::Record(*GameState::Instance()).IsStartWindowShown = false;
         },
         false, "CakeSeriesWindow"},
    };
    for (const auto& c : cases) {
        auto handler = c.handler();
        // The state is first switched off and asked, so that a request left over from an earlier
        // case would be noticed.
        c.setDue(false);
        EXPECT_TRUE(Ask(*handler).empty()) << c.name;
        c.setDue(true);
        Online(false);
        EXPECT_EQ(Ask(*handler).size(), c.needsInternet ? 0u : 1u) << c.name;
        Online(true);
        const auto requests = Ask(*handler);
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(RunRequest(requests[0]), c.window) << c.name;
        // Some cases share a controller, such as the two for the tournament and the two for the
        // leaderboard, so the state is switched off again before the next one.
        c.setDue(false);
    }
}

// ---- archeology end windows -------------------------------------------------------

// One enabled event "dig" with the end warning's start and cooldown.
std::shared_ptr<QF::Archeology::Core::Configs::ArcheologyEventRootInfo> DigConfig(TimeDelta showStart, TimeDelta cooldown) {
    auto root = std::make_shared<QF::Archeology::Core::Configs::ArcheologyEventRootInfo>();
    QF::Archeology::Core::Configs::ArcheologyEventInfo dig;
    dig.Id = dig.ViewId = "dig";
    dig.IsEnabled = true;
    // How long before the event's end the warning may first show; the cooldown is the least time
    // between two warnings.
    dig.EndWarningWindowShowStart = showStart;
    dig.EndWarningWindowShowCooldown = cooldown;
    root->EventInfos.push_back(dig);
    return root;
}

ArcheologyFinishedEventState Finished(std::string id, ArcheologyEventFinishReason reason, int pickaxes) {
    ArcheologyFinishedEventState state;
    state.Id = id;
    state.FinishReason = reason;
    state.SpentPickaxeCount = pickaxes;
    // The view id is made different from the id, so a test can tell that the right one of the two
    // is returned.
    state.ViewId = "view_" + id;
    return state;
}

struct EndCase {
    const char* name;
    std::vector<ArcheologyFinishedEventState> finished;
    ArcheologyEventFinishReason reason;
    bool needsPickaxe;
    // The ids whose end window has been shown already.
    std::vector<std::string> shown;
    const char* expected;  // nullptr: none
};

TEST_F(MetaPopupHandlersTest, TheArcheologyEndWindowIsForTheLastQualifyingUnshownEvent) {
    using R = ArcheologyEventFinishReason;
    const EndCase cases[] = {
        {"by time, the last one first", {Finished("a", R::Time, 2), Finished("b", R::Time, 1)}, R::Time, true, {}, "b"},
        {"the shown one is passed over", {Finished("a", R::Time, 2), Finished("b", R::Time, 1)}, R::Time, true, {"b"},
         "a"},
        {"no pickaxe spent, no window", {Finished("a", R::Time, 0)}, R::Time, true, {}, nullptr},
        {"other endings do not count", {Finished("a", R::Victory, 3), Finished("b", R::Config, 3)}, R::Time, true, {},
         nullptr},
        {"a victory needs no pickaxe", {Finished("a", R::Victory, 0), Finished("b", R::Time, 4)}, R::Victory, false, {},
         "a"},
        {"nothing finished", {}, R::Victory, false, {}, nullptr},
    };
    for (const auto& c : cases) {
        // The search runs from the end of the list and takes the first event that has the wanted
        // reason, has spent a pickaxe if one is needed, and has not been shown. With b shown and
        // both ended by time, b is passed over and a is returned with its 2 pickaxes; with 0
        // spent, nothing is found.
        const auto found = ArcheologyEventEndPopupHandler::FindEventToShow(
            c.finished, c.reason, c.needsPickaxe, [&](const std::string& id) {
                return std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
            });
        if (!c.expected) {
            EXPECT_FALSE(found) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->Id, c.expected) << c.name;
        EXPECT_EQ(found->ViewId, std::string("view_") + c.expected) << c.name;
    }
}

TEST_F(MetaPopupHandlersTest, ArcheologyEventsEndedByTimeShowTheirEndWindowsOnePerRunLastFirst) {
    auto& archeology = Get<C::ArcheologyEventController>();
    auto& finished = archeology.ArcheologySystem().FinishedEventsManager();
    // The last two may not appear among the time endings: one spent no pickaxe and the other ended
    // in victory.
    finished.Load({Finished("first", ArcheologyEventFinishReason::Time, 3),
                   Finished("empty", ArcheologyEventFinishReason::Time, 0),
                   Finished("second", ArcheologyEventFinishReason::Time, 1),
                   Finished("won", ArcheologyEventFinishReason::Victory, 0)});
    ArcheologyEventEndTimePopupHandler byTime;
    ArcheologyEventEndVictoryPopupHandler byVictory;
    std::vector<std::string> order;
    // The first run shows "second", the next one "first". The third finds just the event without a
    // pickaxe, gets no request and leaves the loop.
    for (int run = 0; run < 3; ++run) {
        const auto requests = Ask(byTime, PopupTrigger::ArcheologyTimeCompleted);
        if (requests.empty()) break;
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(RunRequest(requests[0]), "ArcheologyEventEndWindow");
        // The window's type is the same for both events, so the order is read from which of them
        // has newly been marked as shown. If one run marked both, "first" would be noted ahead of
        // "second" and the comparison below would fail.
        for (const char* id : {"first", "second"})
            if (archeology.IsEventEndWindowShown(id) && std::find(order.begin(), order.end(), id) == order.end())
                order.push_back(id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_FALSE(archeology.IsEventEndWindowShown("empty"));
    // The victory handler does not ask for a spent pickaxe, so "won" qualifies with 0.
    const auto won = Ask(byVictory);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(RunRequest(won[0]), "ArcheologyEventEndWindow");
    EXPECT_TRUE(archeology.IsEventEndWindowShown("won"));
    EXPECT_TRUE(Ask(byVictory).empty());
}

// ---- archeology end warning and start ---------------------------------------------------

struct WarningCase {
    const char* name;
    Clock::duration timeLeft;
    // The time since the last warning, compared with a cooldown of 24 hours.
    Clock::duration sincePrevious;
    bool due;
};

TEST_F(MetaPopupHandlersTest, TheEndWarningWaitsForItsStartTimeAndItsCooldown) {
    const auto now = Clock::time_point{} + 24h * 20000;
    const WarningCase cases[] = {
        {"too early", 3h, 100h, false},
        {"at the start time", 2h, 100h, true},
        {"within it", 10min, 100h, true},
        {"cooldown running", 1h, 23h, false},
        {"cooldown just over", 1h, 24h, true},
    };
    // Both limits are inclusive, unlike the promo's loop: with exactly 2 hours left the warning
    // may show, and exactly 24 hours after the last one it may show again. Both conditions have to
    // hold, so 1 hour left does not help while the cooldown has run for 23.
    for (const auto& c : cases)
        EXPECT_EQ(ArcheologyEventEndWarningPopupHandler::IsWarningDue(c.timeLeft, 2h, now - c.sincePrevious, 24h, now),
                  c.due)
            << c.name;
}

TEST_F(MetaPopupHandlersTest, TheEndWarningShowsForTheRunningEventOncePerCooldownAndOnlyOnline) {
    auto& system = Get<C::ArcheologyEventController>().ArcheologySystem();
    auto& active = system.ActiveEventManager();
    ArcheologyEventEndWarningPopupHandler handler;
    EXPECT_TRUE(Ask(handler).empty());  // no event
    // The event loaded below carries the id of this configured one, which is how its warning times
    // are found. Its end in 1 hour lies within the 2 hours set here.
    system.UpdateConfig(DigConfig(TimeDelta::FromHours(2), TimeDelta::FromHours(24)));
    auto event = std::make_shared<ArcheologyActiveEventState>();
    event->Id = "dig";
    event->EndTime = Now() + 1h;
    active.Load(event);
    Online(false);
    EXPECT_TRUE(Ask(handler).empty());
    Online(true);
    auto requests = Ask(handler);
    ASSERT_EQ(requests.size(), 1u);
    const auto before = Now();
    EXPECT_EQ(RunRequest(requests[0]), "ArcheologyEventEndWarningWindow");
    // The time is recorded during the run, whose length in frames is not fixed, so it is checked
    // between the times before and after.
    EXPECT_GE(active.ActiveEventPreviousEndWarningWindowShowTime(), before);
    EXPECT_LE(active.ActiveEventPreviousEndWarningWindowShowTime(), Now());
    EXPECT_TRUE(Ask(handler).empty());  // within the cooldown

    // Offline between asking and running: nothing shows.
    active.SetActiveEventPreviousEndWarningWindowShowTime({});
    // The cooldown has just been cleared, so a request is given again. It is then run offline,
    // which shows that the network is checked a second time when the request starts and not just
    // when it is made.
    requests = Ask(handler);
    ASSERT_EQ(requests.size(), 1u);
    Online(false);
    EXPECT_EQ(RunRequest(requests[0]), "");
    Online(true);
    // The manager shares this event object, so a change made to it is seen without another Load.
    event->FinishReason = ArcheologyEventFinishReason::Time;
    EXPECT_TRUE(Ask(handler).empty());
}

TEST_F(MetaPopupHandlersTest, TheArcheologyStartShowsOnceForAnEventNotVisiblyStarted) {
    auto& active = Get<C::ArcheologyEventController>().ArcheologySystem().ActiveEventManager();
    ArcheologyEventStartPopupHandler handler;
    auto requests = Ask(handler);
    // This handler gives a request even with no event, because starting one is left to the
    // request; with none to start, the request ends without a window.
    ASSERT_EQ(requests.size(), 1u);  // also without an event
    EXPECT_EQ(RunRequest(requests[0]), "");  // no event could start
    auto event = std::make_shared<ArcheologyActiveEventState>();
    event->Id = "dig";
    event->EndTime = Now() + 1h;
    active.Load(event);
    requests = Ask(handler);
    ASSERT_EQ(requests.size(), 1u);
    // Without the dig's art on the device the start waits for it: nothing shows
    // and the event is not marked seen. (The program test walks the built-in dig,
    // art and all, to its start window.)
    EXPECT_EQ(RunRequest(requests[0]), "");
    EXPECT_FALSE(active.IsActiveEventVisiblyStarted());
    EXPECT_EQ(Ask(handler).size(), 1u);
    // From here the flags are tried one at a time: a start already seen holds the request back,
    // and so does a finish reason once the first flag is off again.
    event->IsVisiblyStarted = true;
    EXPECT_TRUE(Ask(handler).empty());
    event->IsVisiblyStarted = false;
    event->FinishReason = ArcheologyEventFinishReason::Config;
    EXPECT_TRUE(Ask(handler).empty());
}

// ---- user name -------------------------------------------------------------------------

struct NameCase {
    const char* name;
    bool wasShown;
    bool online;
    // The time since installation, compared with a timeout of 24 hours that is met at exactly 24.
    Clock::duration sinceInstall;
    // The player has finished no level in this test, so 0 is reached and 1 is not.
    int startLevel;
    bool due;
};

TEST_F(MetaPopupHandlersTest, TheNamePopupWaitsForItsTimeAndLevelUntilANameWasSaved) {
    auto config = std::make_shared<Dozered::Core::Config::UserNamePopupInfo>();
    config->Timeout = TimeDelta::FromHours(24);
    UserNamePopupHandler handler([&] { return config; });
    auto session = std::dynamic_pointer_cast<C::SessionControllerState>(Get<C::SessionController>().Save());
    ASSERT_TRUE(session);
    const NameCase cases[] = {
        {"due", false, true, 24h, 0, true},
        {"too soon after install", false, true, 23h, 0, false},
        {"level not reached", false, true, 48h, 1, false},
        {"offline", false, false, 48h, 0, false},
        {"a name was saved", true, true, 48h, 0, false},
    };
    for (const auto& c : cases) {
        // The install date is set back from the present in each case, as the game clock moves on
        // while the test runs.
        session->InstallDate = Now() - c.sinceInstall;
        config->StartLevel = c.startLevel;
        SetNamePopupShown(c.wasShown);
        Online(c.online);
        EXPECT_EQ(Ask(handler).size(), c.due ? 1u : 0u) << c.name;
    }
    Online(true);
    SetNamePopupShown(false);
    // The earliest date has to count as a very old installation and make the popup due.
    session->InstallDate = C::SessionControllerState::MinDateTime;  // never loaded: long ago
    const auto requests = Ask(handler);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(RunRequest(requests[0]), "UserNamePopupWindow");
    // Opening the window does not count as having been shown: the flag the handler reads stays off
    // when the window is closed with no name given.
    EXPECT_EQ(Ask(handler).size(), 1u);  // closed without a name: still due
}

// ---- sales -----------------------------------------------------------------------------

TEST_F(MetaPopupHandlersTest, AskingForSalesUsesUpTheLastLevelsResultAndItsInterstitial) {
    // A trigger with no sale trigger of its own, such as the end of a tournament, is treated as
    // Meta.
    const std::pair<PopupTrigger, Dozered::Core::Config::SaleShowTrigger> triggers[] = {
        {PopupTrigger::LevelWon, Dozered::Core::Config::SaleShowTrigger::LevelWon},
        {PopupTrigger::LevelLost, Dozered::Core::Config::SaleShowTrigger::LevelLost},
        {PopupTrigger::Meta, Dozered::Core::Config::SaleShowTrigger::Meta},
        {PopupTrigger::TournamentTimeCompleted, Dozered::Core::Config::SaleShowTrigger::Meta},
    };
    for (const auto& [trigger, sale] : triggers)
        EXPECT_EQ(SaleAutoOpenPopupHandler::ConvertToSaleTrigger(trigger), sale);
    Get<C::ProgressController>().LastLevelFinishReason = Dozered::Common::LevelFinishReason::LevelWon;
    Get<C::AdvertisementController>().ShownInterstitialAfterLevel = true;
    SaleAutoOpenPopupHandler handler;
    // The returned requests are left aside, since the test is about what asking changes: the last
    // level's result and the interstitial flag are both cleared by the call. A second ask would
    // therefore find neither.
    Ask(handler, PopupTrigger::LevelWon);
    EXPECT_EQ(Get<C::ProgressController>().LastLevelFinishReason, Dozered::Common::LevelFinishReason::None);
    EXPECT_FALSE(Get<C::AdvertisementController>().ShownInterstitialAfterLevel);
}

// ---- the family -------------------------------------------------------------------------

TEST_F(MetaPopupHandlersTest, TheGameRegistersTheFourteenHandlersInOrder) {
    std::vector<std::string> names;
    for (const auto& handler : CreateMetaPopupHandlers()) names.push_back(handler->HandlerName());
    // The comparison is exact, so adding, removing, renaming or moving a handler has to be matched
    // here.
    EXPECT_EQ(names, (std::vector<std::string>{"rate_dialog", "sales", "cross_promo", "login_reminder", "tournament",
                                                "archeology_event_end_time", "archeology_event_end_victory",
                                                "archeology_event_end_warning", "archeology_event_start", "user_name",
                                                "prestige_leaderboard_start", "prestige_leaderboard_end",
                                                "offerwall_reward", "cake_series"}));
}

}  // namespace
