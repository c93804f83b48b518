// The cross-promotion rotation hosted by its controller in a whole game state:
// the rotation order, click and install promotions and their rewards, the
// skipped-promo report, the store match, the saved times, unreadable
// durations, the art of a promo that runs across a restart, and the links
// that may leave the game.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analytics/client/GameAnalytics.h"
#include "config/model/FeaturesConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/controller/CrossPromoController.h"
#include "events/ui/CrossPromoViews.h"
#include "foundation/util/StoreDetector.h"
#include "platform/device/UrlOpenerPlatform.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/CrossPromoTestHooks.h"
#include "tests/events/StagedEventFixture.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/RewardsTrack.h"

namespace {

using namespace economytest;
using Dozered::Core::Config::ExternalPromoConfig;
using Dozered::Core::Config::ExternalPromoInfo;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Controller::CrossPromoController;
using Dozered::Core::Controller::CrossPromoControllerState;
using QF::CrossPromoSystem::Config::PromoType;
using QF::CrossPromoSystem::CrossPromoSystemState;
using QF::Utils::TimeDelta;
using stagedtest::T0;
namespace CP = QF::CrossPromoSystem;

// Builds a valid promo that can start under the fixture's conditions; tests then spoil single
// fields. Zero coins leave the reward list empty. The running store is added to the platforms so
// that the promo matches wherever the tests run.
std::shared_ptr<ExternalPromoInfo> Promo(const std::string& id, PromoType type, int32_t coins = 10) {
    auto info = std::make_shared<ExternalPromoInfo>();
    info->PromoId = id;
    // The install tests build the same name from the id to fake the app's presence.
    info->PromoProject = "project_" + id;
    info->AppsFlyerUrl = "https://quillfern.example/" + id;
    if (coins) info->Rewards = {std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, coins)};
    info->MinLevel = 1;
    // With these spans a promo started at hour 0 ends at hour 24, and the next one has to wait one
    // more hour after the end.
    info->Duration = TimeDelta::FromHours(24);
    info->TimeoutToNextPromo = TimeDelta::FromHours(1);
    info->Platforms = "steam," + QF::Utils::StoreDetector::CurrentStore();
    info->PromoType = type;
    return info;
}

// Hosts the rotation in a game state with three promos in the order a, b, c, of type click,
// install and click. Tests move time through one member and reach the rotation through the
// controller, or write a saved state straight into its record.
class CrossPromoControllerTest : public EconomyFixture {
protected:
    void SetUp() override {
        art = std::make_shared<crosspromotest::FakePromoArt>();
        art->available = {"a", "b", "c"};
        // The factory hands out the same art object each time, so a test keeps control of the
        // loads after a restart.
        CrossPromoController::SetResourcesFactoryForTests([a = art] { return a; });
        // Stands in for the platform's opener and records the links, so no browser is started.
        opener = std::make_shared<platform::device::SimulatedUrlOpener>();
        platform::device::UrlOpenerPlatform::SetInstance(opener);
        Online(true);
        // The clock reads the member at each call, so a test changes the device time by assigning
        // to it.
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([this] { return now; });
        EconomyFixture::SetUp();
        auto features = std::make_shared<Dozered::Core::Config::FeaturesConfig>();
        features->Features = std::make_shared<Dozered::Core::Config::FeaturesInfo>();
        features->Features->CrossPromoAvailable = true;
        port->Set(features);
        Configure({Promo("a", PromoType::Click), Promo("b", PromoType::Install), Promo("c", PromoType::Click)});
        // Puts the player above the minimum level of 1 that the promos ask for.
        SetFinishedLevels(3);
        // The features and promos went into the port after the base had built its state; the
        // restart builds a state that begins with them.
        Restart();
    }
    // The state is torn down before the hooks it uses. The clock hook captures this fixture and
    // may not outlive it.
    void TearDown() override {
        EconomyFixture::TearDown();
        CrossPromoController::SetResourcesFactoryForTests({});
        platform::device::UrlOpenerPlatform::SetInstance(nullptr);
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        Dozered::Analytics::GameAnalytics::Instance().Reset();
    }
    // The value is captured by copy, so a change of connection needs another call; no member is
    // watched.
    static void Online(bool online) {
        Dozered::Common::InternetWatcher::SetReachabilitySource([online] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
    }
    // Puts a new configuration object into the port but does not feed the rotation; that takes a
    // refresh or a restart. The new object matters, since an already fed one is not fed again.
    void Configure(std::vector<std::shared_ptr<ExternalPromoInfo>> promos) {
        config = std::make_shared<ExternalPromoConfig>();
        config->PromoInfos = std::move(promos);
        port->Set(config);
    }
    // A new game state over the save, as a restart, with the configuration refreshed.
    void Restart() {
        EconomyFixture::Restart();
        // The new state's clock is set before the refresh, so the rotation sees the test's time
        // when it gets its promos.
        SetNow(now);
        Promos().TryRefreshConfig();
    }
    // Looked up at each call because a restart replaces the game state; a reference kept across
    // one would point into the old state.
    CrossPromoController& Promos() { return State().Require<CrossPromoController>(); }
    const CrossPromoSystemState& Rotation() { return Promos().System()->State(); }
    std::shared_ptr<CrossPromoControllerState> Record() { return RecordOf<CrossPromoControllerState>(Promos()); }
    // The rotation restarts from this saved state.
    void LoadRotation(const CrossPromoSystemState& state) {
        // Goes through the JSON text and the normal load path, so a test state is read just as a
        // real save would be. An empty state clears whatever was running.
        Record()->CrossPromoSystemState = state.ToJson();
        Promos().PostLoad();
    }
    std::string Current() { return Promos().CurrentPromo().PromoId.value_or(""); }
    // The rotation's tick, with the game clock at `now`.
    void Tick() {
        // Assigning the member moves only the device clock; the game clock has to be set as well
        // before the rotation checks its end times.
        SetNow(now);
        Promos().System()->Update();
    }

    DateTime now = T0;
    std::shared_ptr<crosspromotest::FakePromoArt> art;
    std::shared_ptr<platform::device::SimulatedUrlOpener> opener;
    std::shared_ptr<ExternalPromoConfig> config;
};

// The search starts behind the last ended promo, wraps at the end of the list and passes over the
// rewarded ones.
TEST_F(CrossPromoControllerTest, TheRotationGoesOnAfterTheLastEndedPromo) {
    struct Case {
        const char* last;
        std::vector<std::string> rewarded;
        const char* next;
    };
    // With "b" last and "c" rewarded the search passes "c" and wraps to "a". With "a" rewarded too
    // it comes back to "b" itself. An id that has left the configuration starts from the front,
    // and with all three rewarded nothing starts.
    const Case cases[] = {
        {"", {}, "a"},          {"b", {}, "c"},     {"b", {"c"}, "a"}, {"b", {"c", "a"}, "b"},
        {"gone", {}, "a"},      {"c", {}, "a"},     {"a", {"a", "b", "c"}, ""},
    };
    for (const auto& c : cases) {
        CrossPromoSystemState state;
        // An empty name leaves the optional unset, as in a save where no promo has ended yet.
        if (*c.last) state.LastPromoId = c.last;
        state.RewardedPromoHistory = c.rewarded;
        LoadRotation(state);
        Promos().TryStartPromo();
        EXPECT_EQ(Current(), c.next) << "last " << c.last << ", " << c.rewarded.size() << " rewarded";
        if (*c.next) {
            EXPECT_EQ(Rotation().CurrentPromoTimeEnd(), Now() + std::chrono::hours(24));
            // The minimum time means that no waiting time is set, which has to hold while a promo
            // runs.
            EXPECT_EQ(Rotation().NextPromoTimeStart(), DateTime::min());
        }
    }
}

// Walks one rotation from the first click to the wrap, across a restart. Only the clicked promo
// enters the rewarded history; those that run out of time stay eligible for another round.
TEST_F(CrossPromoControllerTest, AClickPromoAppliedOnlineEndsWithARewardAtOnceAndIsNeverShownAgain) {
    Promos().TryStartPromo();
    ASSERT_EQ(Current(), "a");
    Online(false);
    Promos().ApplyPromo();  // without the internet the click is ignored
    EXPECT_EQ(Current(), "a");
    EXPECT_TRUE(opener->Opened().empty());

    Online(true);
    Promos().ApplyPromo();
    EXPECT_EQ(opener->Opened(), std::vector<std::string>{"https://quillfern.example/a"});
    EXPECT_FALSE(Promos().HasActivePromo());
    EXPECT_TRUE(Promos().HasPendingRewards());
    EXPECT_EQ(Rotation().PendingRewardPromoIds, std::vector<std::string>{"a"});
    // The timeout counts from the click that ended the promo, not from the end time it was given
    // at the start.
    EXPECT_EQ(Rotation().NextPromoTimeStart(), Now() + std::chrono::hours(1));
    Promos().TryStartPromo();  // the timeout holds the next one back
    EXPECT_FALSE(Promos().HasActivePromo());

    // Taking the reward does two things: it clears the pending entry and moves the id into the
    // rewarded history.
    const auto reward = Promos().GetPendingReward();
    ASSERT_TRUE(reward.has_value());
    ASSERT_EQ(reward->size(), 1u);
    EXPECT_EQ(reward->front()->Value, 10);
    EXPECT_FALSE(Promos().GetPendingReward().has_value());  // handed out once
    EXPECT_EQ(Rotation().RewardedPromoHistory, std::vector<std::string>{"a"});

    // A restart keeps the history: "a" never runs again.
    now += std::chrono::hours(2);
    // Two hours are more than the one-hour timeout that was saved, so the next promo may start
    // right after the restart.
    Restart();
    Promos().TryStartPromo();
    EXPECT_EQ(Current(), "b");
    // One hour past the 24 that "b" may run, so the tick ends it; the two hours added afterwards
    // cover the timeout.
    now += std::chrono::hours(25);
    Tick();  // "b" ended by time, without reward
    EXPECT_TRUE(Rotation().PendingRewardPromoIds.empty());
    now += std::chrono::hours(2);
    SetNow(now);
    Promos().TryStartPromo();
    EXPECT_EQ(Current(), "c");
    now += std::chrono::hours(27);
    Tick();
    now += std::chrono::hours(2);
    SetNow(now);
    Promos().TryStartPromo();
    EXPECT_EQ(Current(), "b");  // after "c" the rotation wraps around, past the rewarded "a"
}

// Both promos have their app installed while they run, and the promo type decides whether that
// counts.
TEST_F(CrossPromoControllerTest, InstallPromosEndWhenTheirAppIsInstalledAndClickPromosDoNot) {
    struct Case {
        const char* promo;
        bool endsWithReward;
    };
    for (const Case c : {Case{"b", true}, Case{"a", false}}) {
        CrossPromoSystemState state;
        state.CurrentPromoId = c.promo;
        // The end lies five hours ahead, so if the promo ends in this test, it was not time that
        // ended it.
        state.SetCurrentPromoTimeEnd(now + std::chrono::hours(5));
        LoadRotation(state);
        if (std::string(c.promo) == "b") {
            Promos().ApplyPromo();  // an install promo goes on after the click
            EXPECT_EQ(Current(), "b");
        }
        Promos().FakeAppInstall(std::string("project_") + c.promo);
        // The install is noticed by the rotation's check, so a tick is needed before the result
        // can be read.
        Tick();
        EXPECT_EQ(Promos().HasActivePromo(), !c.endsWithReward) << c.promo;
        EXPECT_EQ(Promos().HasPendingRewards(), c.endsWithReward) << c.promo;
        // Takes the fake app away again so that it does not influence the next case.
        Promos().FakeAppRemove(std::string("project_") + c.promo);
    }
}

// Two separate rules against duplicates: an id is queued for its reward at most once, and a promo
// passed over because its app is installed is reported at most once.
TEST_F(CrossPromoControllerTest, APromoIsPendingAtMostOnceAndSkippedOnlyOnceForInstalledApps) {
    // "a" runs and is pending already (a save from before): its click queues it no second time.
    CrossPromoSystemState state;
    state.CurrentPromoId = "a";
    state.SetCurrentPromoTimeEnd(now + std::chrono::hours(5));
    // The promo is both running and waiting for its reward, so the click has to find the existing
    // entry instead of appending another.
    state.PendingRewardPromoIds = {"a"};
    LoadRotation(state);
    Promos().ApplyPromo();
    EXPECT_EQ(Rotation().PendingRewardPromoIds, std::vector<std::string>{"a"});

    // "b"'s app is installed, "c" is too early for the player: only "b" is reported, once.
    std::vector<std::string> sent;
    // The second half runs a bare system with its own callbacks, without the controller, so that
    // the store, level, installed apps and log are all set by the test.
    auto source = std::make_shared<CP::ExternalCrossPromoConfigSource>();
    CP::CrossPromoExternalSettings settings;
    settings.IsFeatureEnabledCallback = [] { return true; };
    settings.CurrentTimeGetter = [this] { return now; };
    settings.StoreNameGetter = [] { return std::string("amazon"); };
    settings.GlobalLevelIndexCallback = [] { return 3; };
    settings.IsAppInstalledCallback = [](const std::string& project) { return project == "project_b"; };
    // Each event is flattened to its name and the value of its first property, which is all the
    // counts below compare.
    settings.AmplitudeLogEventCallback = [&sent](const std::string& name, const CP::AnalyticsProperties& properties) {
        sent.push_back(name + ":" + std::get<std::string>(properties.begin()->second));
    };
    settings.Resources = art;
    settings.ConfigSourceOverride = source;
    CP::CrossPromoSystem system(settings);
    system.Init();
    CP::PromoConfig promos;
    for (const char* id : {"a", "b", "c"}) {
        auto promo = std::make_shared<CP::PromoInfo>();
        promo->PromoId = id;
        promo->PromoProject = std::string("project_") + id;
        // The span text gives each promo one hour. No timeout is set, and that counts as
        // unreadable.
        promo->Duration = "01:00:00";
        promo->Platforms = {"amazon"};
        // The player's level index is 3, so a minimum of 50 rules "c" out; this reason must not
        // produce a skip report.
        promo->MinLevel = std::string(id) == "c" ? 50 : 0;
        promos.Promos.push_back(promo);
    }
    source->UpdateConfig(promos);
    system.RequestPromoStart();
    EXPECT_EQ(system.State().CurrentPromoId, std::string("a"));
    // Two hours outlast the one-hour promo, so the next update ends it without a reward and "a"
    // stays eligible.
    now += std::chrono::hours(2);
    system.Update();  // "a" ends by time; its unreadable timeout lets the next start at once
    system.RequestPromoStart();  // "b" is installed, "c" too early: "a" again
    EXPECT_EQ(system.State().CurrentPromoId, std::string("a"));
    now += std::chrono::hours(2);
    system.Update();
    system.RequestPromoStart();
    // "a" starts three times because it is the sole promo left that can run, and each start is
    // logged.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "promo_button_enabled:a"), 3);
    // "b" is passed over in each later search, but the skip history remembers it and holds back a
    // second report.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "promo_skipped:project_b"), 1);
    EXPECT_EQ(system.State().SkippedPromoHistory, std::vector<std::string>{"b"});
    // Shut down while the log list and the other captured objects are still alive.
    system.Destroy();
}

// The platform list is split at commas and the parts are compared as they stand, without trimming.
TEST_F(CrossPromoControllerTest, TheStoreMustMatchAPlatformExactly) {
    const std::string store = QF::Utils::StoreDetector::CurrentStore();
    struct Case {
        std::string platforms;
        bool runs;
    };
    // In the second case the part after the comma begins with a space and so differs from the
    // store's name. An empty list matches no store; it does not mean every store.
    const Case cases[] = {{"steam," + store, true}, {"steam, " + store, false}, {" " + store, false},
                          {store, true},           {"", false}};
    for (const auto& c : cases) {
        auto promo = Promo("a", PromoType::Click);
        promo->Platforms = c.platforms;
        Configure({promo});
        Promos().TryRefreshConfig();
        // The promo has the same id in each case, so the rotation is cleared to keep an earlier
        // run from passing for a new one.
        LoadRotation({});
        Promos().TryStartPromo();
        EXPECT_EQ(Promos().HasActivePromo(), c.runs) << "'" << c.platforms << "'";
    }
}

// The text form has to stay stable, since existing saves are read back through it.
TEST_F(CrossPromoControllerTest, TheSavedTimesRoundTripInTheInvariantForm) {
    using namespace std::chrono;
    const DateTime time = sys_days(year(2027) / 1 / 4) + hours(9) + minutes(5) + seconds(7);
    // Month first, with month and day unpadded, and a 24-hour time padded to two digits.
    EXPECT_EQ(CrossPromoSystemState::FormatTime(time), "1/4/2027 09:05:07");
    EXPECT_EQ(CrossPromoSystemState::ParseTime(std::string("1/4/2027 09:05:07")), time);
    // The minimum time stands for "not set" and is written as the first moment of year 1, which
    // reads back as the minimum again.
    EXPECT_EQ(CrossPromoSystemState::FormatTime(DateTime::min()), "1/1/0001 00:00:00");
    // Month 13, hour 24, another date order and plain words fall back to "not set"; parsing
    // reports no error to the caller.
    for (const char* bad : {"1/1/0001 00:00:00", "13/1/2027 00:00:00", "1/4/2027 24:00:00", "2027-01-04", "soon", ""})
        EXPECT_EQ(CrossPromoSystemState::ParseTime(std::string(bad)), DateTime::min()) << bad;
    EXPECT_EQ(CrossPromoSystemState::ParseTime(std::nullopt), DateTime::min());
    // Dates the clock cannot hold stop at its ends.
    EXPECT_EQ(CrossPromoSystemState::ParseTime(std::string("1/1/0001 00:00:01")), DateTime::min());
    EXPECT_EQ(CrossPromoSystemState::ParseTime(std::string("12/31/9999 23:59:59")), DateTime::max());

    Promos().TryStartPromo();
    // The end time is in the controller's record as soon as the promo has started, so a restart at
    // this point loses nothing.
    const std::string saved = Record()->CrossPromoSystemState.value_or("");
    EXPECT_NE(saved.find("\"CurrentPromoTimeEndStr\":\"" + CrossPromoSystemState::FormatTime(Now() + hours(24))),
              std::string::npos);
    Restart();
    EXPECT_EQ(Rotation().CurrentPromoTimeEnd(), Now() + hours(24));
    EXPECT_EQ(Current(), "a");

    // A damaged or oversized state text keeps the fresh state.
    for (const std::string& text : {std::string("{\"CurrentPromoId\": 5}"), std::string("[1]"),
                                    "{\"RewardedPromoHistory\":[\"" + std::string(300, 'x') + "\"]}"}) {
        // The three texts are a number where a string belongs, an array in place of an object, and
        // an id of 300 characters. "a" was running before, so an unset promo shows that loading
        // began from a fresh state and did not keep the old one.
        Record()->CrossPromoSystemState = text;
        Promos().PostLoad();
        EXPECT_FALSE(Rotation().CurrentPromoId.has_value()) << text;
    }
}

// Checks the span format first, then what a promo does when its own spans cannot be read.
TEST_F(CrossPromoControllerTest, SpansConvertAndAnUnreadableDurationEndsThePromoAtTheNextCheck) {
    // 26 hours become one day and two hours, with the day set off by a dot; below one day that
    // part is left out.
    EXPECT_EQ(CP::FormatSpan(std::chrono::hours(26) + std::chrono::seconds(5)), "1.02:00:05");
    EXPECT_EQ(CP::FormatSpan(std::chrono::minutes(90)), "01:30:00");
    EXPECT_EQ(CP::ParseSpan("1.02:00:05"), std::chrono::hours(26) + std::chrono::seconds(5));
    EXPECT_EQ(CP::ParseSpan("01:30:00"), std::chrono::minutes(90));
    // Minutes must stay below 60, negative spans are refused, and the seconds may not be missing.
    for (const char* bad : {"soon", "", "1:60:00", "-1.00:00:00", "01:30"}) EXPECT_FALSE(CP::ParseSpan(bad)) << bad;

    auto source = std::make_shared<CP::ExternalCrossPromoConfigSource>();
    CP::CrossPromoExternalSettings settings;
    // The level, install and log callbacks are left unset here, and the system has to run without
    // them.
    settings.IsFeatureEnabledCallback = [] { return true; };
    settings.CurrentTimeGetter = [this] { return now; };
    settings.StoreNameGetter = [] { return std::string("amazon"); };
    settings.Resources = art;
    settings.ConfigSourceOverride = source;
    CP::CrossPromoSystem system(settings);
    system.Init();
    auto promo = std::make_shared<CP::PromoInfo>();
    promo->PromoId = "a";
    // An unreadable duration does not block the start. It counts as zero length, so the promo's
    // end time is already reached at the next update.
    promo->Duration = "soon";
    promo->TimeoutToNextPromo = "later";
    promo->Platforms = {"amazon"};
    source->UpdateConfig(CP::PromoConfig{{promo}});
    system.RequestPromoStart();
    EXPECT_TRUE(system.HasCurrentPromo());  // started, ending at once
    system.Update();
    EXPECT_FALSE(system.HasCurrentPromo());
    EXPECT_EQ(system.State().NextPromoTimeStart(), now);  // an unreadable timeout lets the next start at once
    system.Destroy();
}

// After a restart the running promo's art is not loaded yet: it keeps running
// while the load goes on and ends only once the load has failed; an installed
// app or a click still pays first.
TEST_F(CrossPromoControllerTest, ARunningPromoWaitsForItsArtAfterARestart) {
    Promos().TryStartPromo();
    ASSERT_EQ(Current(), "a");
    // Emptying the list also affects later restarts in this test: each load then waits until the
    // test finishes it by hand.
    art->available.clear();  // the next loads stay in flight
    // Forgets what was loaded before, as a new process would.
    art->Reset();
    Restart();
    EXPECT_EQ(Current(), "a");
    EXPECT_TRUE(art->IsLoading("a"));
    // A tick while the load is in flight must not mistake art that has not arrived yet for art
    // that is gone.
    Tick();
    EXPECT_EQ(Current(), "a");
    art->Finish("a", true);
    Tick();
    EXPECT_EQ(Current(), "a");
    EXPECT_NE(Promos().GetCurrentPromoResources(), nullptr);

    art->Reset();
    Restart();
    // This time the load fails. The promo is not ended by the failure itself but by the check in
    // the following tick.
    art->Finish("a", false);
    Tick();
    EXPECT_FALSE(Promos().HasActivePromo());
    EXPECT_FALSE(Promos().HasPendingRewards());  // ended for its art, without reward

    // A click while the art is still loading pays.
    CrossPromoSystemState state;
    // The state switches to "c", a click promo whose art was never finished here, so the click has
    // to work without it.
    state.CurrentPromoId = "c";
    state.SetCurrentPromoTimeEnd(now + std::chrono::hours(5));
    LoadRotation(state);
    Promos().ApplyPromo();
    EXPECT_EQ(Rotation().PendingRewardPromoIds, std::vector<std::string>{"c"});
}

// The link comes from the configuration, so its scheme is checked before it reaches the platform.
TEST_F(CrossPromoControllerTest, OnlyHttpAndHttpsLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://quillfern.example/a", true}, {"HTTP://quillfern.example/a", true},
                          {"file:///etc/passwd", false},          {"javascript:alert(1)", false},
                          {"; rm -rf ~", false},                  {"https://", false}};
    for (const auto& c : cases) {
        auto promo = Promo("a", PromoType::Click);
        promo->AppsFlyerUrl = c.url;
        Configure({promo});
        Promos().TryRefreshConfig();
        LoadRotation({});
        Promos().TryStartPromo();
        // The promo starts even with a link that will be refused; the check belongs to the click,
        // not to the start.
        ASSERT_EQ(Current(), "a") << c.url;
        // The opener keeps its list across the cases, so each case counts only the links it added.
        const size_t before = opener->Opened().size();
        Promos().ApplyPromo();
        EXPECT_EQ(opener->Opened().size() - before, c.opened ? 1u : 0u) << c.url;
    }
}

// The controller recognises a configuration by its object, not by its content, and a pending
// reward is taken even when the promo has none to give.
TEST_F(CrossPromoControllerTest, TheSameConfigurationObjectIsNotFedAgainAndARewardWithoutEntryIsStillTaken) {
    ASSERT_EQ(Promos().System()->Config().Promos.size(), 3u);
    // The port and this test share the object, so the change is visible to the controller, yet the
    // rotation must stay at three promos because the pointer is the same.
    config->PromoInfos.pop_back();  // the same object, changed behind the loader's back
    Promos().TryRefreshConfig();
    EXPECT_EQ(Promos().System()->Config().Promos.size(), 3u);
    // The two remaining promos are copied into a new object, and that is what makes the refresh
    // feed them.
    Configure(config->PromoInfos);  // a new object with that content
    Promos().TryRefreshConfig();
    EXPECT_EQ(Promos().System()->Config().Promos.size(), 2u);

    // "a" without rewards of its own: its pending reward is consumed all the same.
    Configure({Promo("a", PromoType::Click, 0)});
    Promos().TryRefreshConfig();
    Promos().TryStartPromo();
    Promos().ApplyPromo();
    // A set but empty result differs from an unset one: the first means that a reward was pending
    // and has been consumed, the second that nothing was pending. Without this the entry would
    // stay pending forever.
    const auto reward = Promos().GetPendingReward();
    ASSERT_TRUE(reward.has_value());
    EXPECT_TRUE(reward->empty());
    EXPECT_FALSE(Promos().HasPendingRewards());
}

}  // namespace

// ---- the meta screen's button, its watcher and the promo window

namespace {

using Dozered::Events::UI::CrossPromoButton;
using Dozered::Events::UI::CrossPromoButtonState;
using Dozered::Events::UI::CrossPromoWatcher;
using Dozered::Events::UI::CrossPromoWindow;
using Dozered::Core::Rewards::RewardsTrack;

// Adds the button, the window and the analytics queue to the rotation fixture, so the views work
// against the same promos, clock and link opener.
class CrossPromoViewsTest : public CrossPromoControllerTest {
protected:
    void SetUp() override {
        CrossPromoControllerTest::SetUp();
        // The calls wait in the analytics' queue, where the test reads them.
        Dozered::Analytics::GameAnalytics::Instance().Reset();
    }
    // Builds the button under a sized root and runs two steps, so the button and its watcher have
    // been updated before a test looks at them.
    CrossPromoButton& BuildButton() {
        auto& root = GetWorld().CreateObject("Hud");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
        auto& button = CrossPromoButton::Build(root);
        Step(2);
        return button;
    }
    // The properties of every logged event of that name.
    static std::vector<QF::Analytics::AnalyticsProperties> Logged(const std::string& name) {
        std::vector<QF::Analytics::AnalyticsProperties> found;
        // Reads the calls still waiting in the queue, oldest first, so the last element is the
        // newest event of that name.
        for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents())
            if (call.Operation == "LogEvent" && call.Name == name) found.push_back(call.Properties);
        return found;
    }
    Dozered::Core::Controller::RewardsController& Rewards() {
        return State().Require<Dozered::Core::Controller::RewardsController>();
    }
};

// The button can show one state at a time. With "a" waiting for collection and "b" running, the
// reward has to win until it is collected.
TEST_F(CrossPromoViewsTest, APendingRewardBeatsARunningPromoAndIsCollectedOnce) {
    auto& button = BuildButton();
    auto& watcher = *button.Watcher.Get();
    EXPECT_EQ(watcher.ActiveState(), CrossPromoButtonState::Disabled);
    EXPECT_FALSE(button.Face->ActiveSelf());

    Promos().TryStartPromo();
    // The watcher follows the rotation from step to step, so a change in the rotation shows only
    // after one has run.
    Step(1);
    EXPECT_EQ(watcher.ActiveState(), CrossPromoButtonState::Promo);
    EXPECT_TRUE(button.Face->ActiveSelf());
    EXPECT_TRUE(button.TimerText->Object()->ActiveSelf());
    EXPECT_FALSE(button.TimerText->GetText().empty());

    // "a" ends with its reward; "b" starts once the timeout is over: both at once.
    Promos().ApplyPromo();
    // Two hours cover the one-hour timeout after "a", so "b" can start while the reward of "a" is
    // still pending.
    now += std::chrono::hours(2);
    SetNow(now);
    Promos().TryStartPromo();
    ASSERT_TRUE(Promos().HasActivePromo());
    Step(1);
    EXPECT_EQ(watcher.ActiveState(), CrossPromoButtonState::Reward);
    EXPECT_TRUE(button.RewardText->Object()->ActiveSelf());
    EXPECT_FALSE(button.TimerText->Object()->ActiveSelf());
    // In the reward state the button describes the promo that earned the reward, not the one
    // running now.
    EXPECT_EQ(button.PromoInfo().PromoId.value_or(""), "a");

    // The same button serves both states; a click in the reward state collects instead of opening
    // the promo.
    button.Button->Button()->Click();
    ASSERT_EQ(Rewards().GetRewardsTrack(RewardsTrack::General).size(), 1u);
    EXPECT_EQ(Rewards().GetRewardsTrack(RewardsTrack::General).back().Source, "cross_promo");
    // Called directly, past the button's state, to show that a repeated collection adds no second
    // entry to the track and logs no second event.
    button.CollectReward();  // nothing is pending any more
    EXPECT_EQ(Rewards().GetRewardsTrack(RewardsTrack::General).size(), 1u);
    const auto received = Logged("promo_reward_received");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(std::get<std::string>(received[0].at("promo_id")), "a");
    Step(1);
    EXPECT_EQ(watcher.ActiveState(), CrossPromoButtonState::Promo) << "the running promo shows again";
    EXPECT_EQ(button.PromoInfo().PromoId.value_or(""), "b");
}

// The big layout needs coins and a booster together. An endless booster counts as one and the
// order does not matter, but lives do not take a booster's place.
TEST_F(CrossPromoViewsTest, OnlyCoinsWithABoosterTakeTheBigLayout) {
    using Dozered::Core::Config::RewardItemInfoList;
    const auto coins = std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 10);
    const auto booster = std::make_shared<RewardItemInfo>("KingsFeast", RewardItemType::Booster, 1);
    const auto endless = std::make_shared<RewardItemInfo>("KingsFeast", RewardItemType::EndlessBooster, 1);
    const auto lives = std::make_shared<RewardItemInfo>("Energy", RewardItemType::Energy, 1);
    const struct {
        const char* what;
        RewardItemInfoList rewards;
        bool big;
    } cases[] = {{"coins only", {coins}, false},          {"a booster only", {booster}, false},
                 {"coins and a booster", {coins, booster}, true}, {"coins and an endless booster", {endless, coins}, true},
                 {"coins and lives", {coins, lives}, false},      {"nothing", {}, false}};
    for (const auto& c : cases) EXPECT_EQ(CrossPromoWindow::UsesBigLayout(c.rewards), c.big) << c.what;
}

TEST_F(CrossPromoViewsTest, TheWindowNamesWhatOpenedItAndItsButtonStartsThePromo) {
    CrossPromoWindow::Register();
    // The promo has to run before the window is initialised, because the window logs and describes
    // the current one.
    Promos().TryStartPromo();
    ASSERT_EQ(Current(), "a");
    auto& object = GetWorld().CreateObject("Window");
    object.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& window = object.AddComponent<CrossPromoWindow>();
    Step(1);
    for (const char* source : {"player", "auto"}) {
        // The same window is initialised twice; each call must log an event of its own with the
        // reason it was given.
        window.Init(source);
        const auto opened = Logged("promo_window_opened");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(std::get<std::string>(opened.back().at("open_reason")), source);
        EXPECT_EQ(std::get<std::string>(opened.back().at("promo_id")), "a");
    }
    // "a" pays 10 coins and no booster, so the small layout is expected.
    EXPECT_FALSE(window.IsBigLayoutShown()) << "coins only";
    EXPECT_EQ(window.DescriptionText->GetText(), CrossPromoWindow::DescriptionClickText) << "untranslated id of a click promo";
    // Goes through the same click path as the controller tests: the link goes to the simulated
    // opener and the click promo ends with its reward pending.
    window.StartPromoButton->Button()->Click();
    EXPECT_TRUE(Promos().HasPendingRewards()) << "the click promo ended with its reward";
    EXPECT_EQ(Logged("promo_click_play").size(), 1u);
}

}  // namespace
