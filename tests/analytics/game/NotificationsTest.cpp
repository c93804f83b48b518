/*
 * Runs the game's notification planning against a simulated notification center with the device
 * clock held at noon, and checks what gets scheduled, moved, dropped or cancelled. The fixture
 * installs fake event schedules, configs and texts, then starts the game; a test changes those
 * shared objects and either posts a focus change or calls the controller directly. Losing focus
 * plans, gaining it cancels, so tests that loop over cases gain focus between rounds to start from
 * an empty center. Other tests follow the permission rules: when a request may be shown, what it
 * does on each platform, and what survives a restart. The clock, the factories, the center and the
 * runtime identity are static state, so whatever a test replaces has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/game/notifications/NotificationFlow.h"
#include "analytics/game/notifications/NotificationsController.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/FreebieConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/LiveEventConfigs.h"
#include "core/common/InternetWatcher.h"
#include "config/model/WindowsConfig.h"
#include "core/context/Configs.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "economy/controller/EnergyController.h"
#include "events/controller/CascadeEventController.h"
#include "events/staged/CascadeEventActiveEventManager.h"
#include "platform/notifications/SimulatedNotificationCenter.h"
#include "shop/controller/FreebieController.h"
#include "tests/analytics/game/AnalyticsWorld.h"
#include "tests/foundation/LogCapture.h"
#include "tests/events/StagedEventFixture.h"
#include "util/localization/LocalizationSystem.h"

namespace {

using namespace std::chrono_literals;
using Dozered::Core::Config::NotificationTriggerType;
using Dozered::Core::Controller::State::NotificationsController;
using Dozered::Notifications::DateTime;
using Dozered::Notifications::DeviceClock;
using Dozered::Notifications::ITimedEventSchedule;
using Dozered::Notifications::NotificationType;
using Dozered::Notifications::TimedEvent;
using platform::notifications::PermissionStatus;
using platform::notifications::SimulatedNotificationCenter;
namespace Config = Dozered::Core::Config;

// 10 June 2026, at the given local hour and minute (the device runs on UTC here).
DateTime At(int hour, int minute = 0, int day = 10) {
    // The day comes last and defaults to the 10th, so At(7, 30) is 07:30 on the 10th and At(12, 0,
    // 11) is noon on the 11th. Hours and minutes are simply added to midnight and are not
    // range-checked.
    return std::chrono::sys_days(std::chrono::year(2026) / 6 / day) + std::chrono::hours(hour) + std::chrono::minutes(minute);
}

// A schedule whose answers are plain fields. It ignores the requested time range and returns every
// event, so leaving out an event that is already over is up to the planner under test.
class FakeSchedule final : public ITimedEventSchedule {
public:
    std::vector<TimedEvent> events;
    bool active = false;
    // Independent of `events` and `active`: a test that marks an event as running sets this to the
    // same end, or the schedule contradicts itself.
    std::optional<DateTime> activeEnd;
    std::vector<TimedEvent> GetEventsForTimeRange(DateTime, DateTime) const override { return events; }
    bool IsEventActive() const override { return active; }
    std::optional<DateTime> ActiveEventEnd() const override { return activeEnd; }
};

// `prepone` is how far ahead of the event's moment the notification fires: a StartSoon trigger
// with one hour, for an event starting at 12:00, fires at 11:00.
Config::NotificationTriggerInfo Trigger(NotificationTriggerType id, QF::Utils::TimeDelta prepone, bool lowPriority = false) {
    Config::NotificationTriggerInfo trigger;
    trigger.Id = id;
    trigger.Prepone = prepone;
    trigger.IsLowPriority = lowPriority;
    return trigger;
}

// `name` is also the middle part of the text ids the fixture installs, as in
// "Notifications.Cascade.Started.Title".
Config::NotificationInfo Event(const std::string& name, std::vector<Config::NotificationTriggerInfo> triggers) {
    Config::NotificationInfo info;
    info.Event = name;
    info.Triggers = std::move(triggers);
    return info;
}

// Common world for the tests: permission granted, noon on the 10th, two fake schedules without
// events, and configs kept as members so that a test can change them while the game runs.
class NotificationsTest : public analyticsgame::AnalyticsWorld {
protected:
    void SetUp() override {
        AnalyticsWorld::SetUp();
        // The center is a single shared instance, so leftovers of an earlier test are cleared
        // before the game starts and registers its channel.
        Center().Reset();
        Center().SetPermission(PermissionStatus::Allowed);
        DeviceClock::SetForTests(At(12));
        cascade = std::make_shared<FakeSchedule>();
        tournament = std::make_shared<FakeSchedule>();
        // The lambda captures the fixture and reads `gameCascade` and the schedules at each call,
        // so it must not outlive the fixture; TearDown replaces it. Every type other than Cascade
        // gets the tournament schedule.
        NotificationsController::SetScheduleFactoryForTests([this](NotificationType type) -> std::shared_ptr<const ITimedEventSchedule> {
            // None: the game's own schedule.
            if (type == NotificationType::Cascade) return gameCascade ? nullptr : cascade;
            return tournament;
        });
        // The config objects stay shared with the game: a later write through `features` or `info`
        // changes what the running controller sees, without a refresh call.
        features = port->Set(std::make_shared<Config::FeaturesConfig>());
        features->Features = std::make_shared<Config::FeaturesInfo>();
        features->Features->Notifications = true;
        features->Features->CustomNotification = true;
        windows = port->Set(std::make_shared<Config::WindowsConfig>());
        info = std::make_shared<Config::NotificationsInfo>();
        // The hours in which notifications may fire run from 9 inclusive to 21 exclusive: 09:00
        // and 20:59 are kept, while 21:00 already counts as quiet.
        info->MinTimeLocalHours = 9;
        info->MaxTimeLocalHours = 21;
        info->MaxRequestCount = 3;
        // Compared with the level being played, not with the finished ones: with 4, three finished
        // levels are enough and two are not.
        info->MinLevel = 4;
        // The first session in which the start-up request is allowed; sessions 1 and 2 are
        // refused.
        info->LaunchCount = 3;
        info->Frequency = QF::Utils::TimeDelta::FromHours(72);
        const auto h = [](float hours) { return QF::Utils::TimeDelta::FromHours(hours); };
        // Eight triggers in all. Only Cascade's StartSoon and EndSoon fire ahead of their moment,
        // by one and two hours, and only Tournament's EndSoon is low priority. Expected times and
        // counts in the tests below follow from this table.
        info->Notifications = {
            Event("Cascade", {Trigger(NotificationTriggerType::Started, h(0)), Trigger(NotificationTriggerType::StartSoon, h(1)),
                              Trigger(NotificationTriggerType::Ended, h(0)), Trigger(NotificationTriggerType::EndSoon, h(2))}),
            Event("Tournament", {Trigger(NotificationTriggerType::Started, h(0)),
                                 Trigger(NotificationTriggerType::EndSoon, h(0), true)}),
            Event("LifeRestoredAll", {Trigger(NotificationTriggerType::Ended, h(0))}),
            Event("Freebie", {Trigger(NotificationTriggerType::Started, h(0))}),
        };
        windows->Notifications = info;
        auto gameplay = port->Set(std::make_shared<Config::GameplayConfig>());
        gameplay->Energy = std::make_shared<Config::EnergyInfo>();
        gameplay->Energy->MaxEnergy = 5;
        gameplay->Energy->AddEnergyAmount = 1;
        // Configs and factories are in place by now, so the controllers created here already find
        // them.
        StartGame();
        auto texts = std::make_shared<QF::Localization::LocalizationSystem::Translations>();
        // One title and one message for each configured trigger. The title is the id plus "
        // title", which ScheduledTitled() and the expected tables rely on to tell notifications
        // apart.
        for (const std::string base : {"Notifications.Cascade.Started", "Notifications.Cascade.StartSoon",
                                       "Notifications.Cascade.Ended", "Notifications.Cascade.EndSoon",
                                       "Notifications.Tournament.Started", "Notifications.Tournament.EndSoon",
                                       "Notifications.LifeRestoredAll.Ended", "Notifications.Freebie.Started"}) {
            (*texts)[base + ".Title"] = base + " title";
            (*texts)[base + ".Message"] = base + " message";
        }
        (*texts)["Notifications.Tournament.Started_3.Title"] = "variant title";
        (*texts)["Notifications.Tournament.Started_3.Message"] = "variant message";
        // A variant with only a title is no candidate.
        (*texts)["Notifications.Tournament.Started_4.Title"] = "lonely title";
        QF::Localization::LocalizationSystem::Instance().UpdateLocaleTranslations(texts);
    }
    void TearDown() override {
        // The game goes first, while the factories and the clock it was started with are still in
        // place; only then are they put back.
        AnalyticsWorld::TearDown();
        // An empty function takes out the lambda that points at this fixture, so a later test
        // cannot call into a destroyed object.
        NotificationsController::SetScheduleFactoryForTests({});
        NotificationsController::SetPlatformFactoryForTests({});
        DeviceClock::SetForTests(std::nullopt);
        Center().Reset();
    }

    static SimulatedNotificationCenter& Center() { return SimulatedNotificationCenter::Instance(); }
    // Looked up at each call instead of being stored, so tests can use it both before and after
    // RestartGame().
    static NotificationsController& Notifications() { return Game().Require<NotificationsController>(); }
    // Keeps the center's order, so comparing the result with a vector also checks the order in
    // which notifications were scheduled.
    static std::vector<std::pair<std::string, DateTime>> Scheduled() {
        std::vector<std::pair<std::string, DateTime>> found;
        for (const auto& n : Center().Scheduled()) found.emplace_back(n.title, n.fireTime);
        return found;
    }
    static size_t ScheduledTitled(const std::string& base) {
        size_t count = 0;
        // Adds the comparison as 0 or 1. The match is exact, so a notification that drew the
        // "variant title" is not counted under its base id.
        for (const auto& n : Center().Scheduled()) count += n.title == base + " title";
        return count;
    }
    // The application loses focus, as the engine tells it.
    void LoseFocus() {
        // Posting only hands over the focus change; the step that follows lets the game handle it
        // before the test looks at the center.
        GetEngine().App().PostFocus(false);
        Step();
    }
    void GainFocus() {
        GetEngine().App().PostFocus(true);
        Step();
    }
    // With full lives there is no LifeRestoredAll notification, so counts and lists hold only what
    // the event schedules add.
    void FillLives() { Game().Require<::Dozered::Core::Controller::EnergyController>().MaximizeEnergyAmount(); }
    // Writes into the state object that Save() returns. This works because that object is the
    // controller's own state and not a copy, as the start-up tests show when their answers change
    // with the session.
    void SetSession(int32_t id) {
        std::dynamic_pointer_cast<Dozered::Core::Controller::SessionControllerState>(
            Game().Require<::Dozered::Core::Controller::SessionController>().Save())
            ->CurrentSessionId = id;
    }

    // Set it before NotificationsTest::SetUp(), which starts the game; the schedule factory reads
    // it when asked for the cascade schedule.
    bool gameCascade = false;
    // Shared with the controller through the factory, so filling `events` in the middle of a test
    // is enough for the next focus loss to plan them.
    std::shared_ptr<FakeSchedule> cascade;
    std::shared_ptr<FakeSchedule> tournament;
    std::shared_ptr<Config::FeaturesConfig> features;
    std::shared_ptr<Config::WindowsConfig> windows;
    std::shared_ptr<Config::NotificationsInfo> info;
};

TEST_F(NotificationsTest, TheGamesChannelIsRegisteredOnce) {
    const auto channels = Center().Channels();
    // Has to stop the test on failure, because the checks below index channels[0].
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "Brindlecourt_0");
    EXPECT_EQ(channels[0].name, "All notifications");
    EXPECT_EQ(channels[0].description, "Channel for all notifications");
    EXPECT_TRUE(channels[0].highImportance);
    EXPECT_TRUE(channels[0].privateOnLockScreen);
    EXPECT_FALSE(channels[0].enableVibration || channels[0].enableLights || channels[0].canShowBadge ||
                 channels[0].canBypassDoNotDisturb);
}

TEST_F(NotificationsTest, FocusLossPlansAndFocusGainCancelsEvenWhenNothingWasPlanned) {
    FillLives();
    // Puts a notification on display without any planning before it, so the focus gain has to
    // clear the display even though the game scheduled nothing.
    Center().Display({});
    GainFocus();
    EXPECT_TRUE(Center().Displayed().empty());
    cascade->events = {{At(12, 0, 11), At(12, 0, 12)}};
    LoseFocus();
    // One event gives four moments: Started at 12:00 and StartSoon at 11:00 on the 11th, Ended at
    // 12:00 and EndSoon at 10:00 on the 12th. Lives are full and the tournament has no events, so
    // nothing else is added.
    EXPECT_EQ(Center().Scheduled().size(), 4u);
    const auto sent = Center().Scheduled().front();
    EXPECT_EQ(sent.channelId, "Brindlecourt_0");
    EXPECT_EQ(sent.smallIcon, "small_icon");
    EXPECT_EQ(sent.largeIcon, "large_icon");
    GainFocus();
    EXPECT_TRUE(Center().Scheduled().empty());
    // The scheduler keeps its own list of times beside the center's. It has to be emptied too, or
    // old times would hold back low-priority notifications in the next plan.
    EXPECT_TRUE(Notifications().Scheduler().ScheduledTimes().empty());
}

// The cascade planner over the game's own cascade event: the configured events
// whose art is on the device, and the running one's end.
class GameCascadeNotificationsTest : public NotificationsTest {
protected:
    void SetUp() override {
        gameCascade = true;
        // All three replacements are made before the base SetUp() starts the game, so its
        // controllers come up with them. The lambda holds the same `resources` object as the
        // fixture, which lets a test fill it later.
        Dozered::Core::Controller::CascadeEventController::SetResourcesFactoryForTests([r = resources] { return r; });
        // The same noon as the device clock the base class sets, so the cascade controller and the
        // planner agree on which event is running.
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([] { return At(12); });
        Dozered::Common::InternetWatcher::SetReachabilitySource(
            [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
        NotificationsTest::SetUp();
    }
    void TearDown() override {
        // Stops the game before its resources, clock and reachability source are taken away, the
        // reverse of SetUp().
        NotificationsTest::TearDown();
        Dozered::Core::Controller::CascadeEventController::SetResourcesFactoryForTests({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
    }
    // Created by the member initialiser, so it already exists when SetUp() copies the pointer into
    // the factory.
    std::shared_ptr<stagedtest::FakeResources> resources = std::make_shared<stagedtest::FakeResources>();
};

TEST_F(GameCascadeNotificationsTest, TheCascadeEventsOfTheGamePlanTheirMoments) {
    FillLives();
    resources->loaded = {"running_view"};
    // Being cached is enough to be announced: later_view is cached but not loaded, and its event
    // is still planned. missing_view is in neither list.
    resources->cached = {"running_view", "later_view"};
    auto config = port->Set(std::make_shared<Config::CascadeEvent::CascadeEventConfig>());
    config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
    auto& events = config->CascadeEventEventRootInfo->EventInfos;
    events.push_back(stagedtest::Event("running", "running_view", At(11), At(20), {stagedtest::Stage(10, "r0")}));
    events.push_back(stagedtest::Event("later", "later_view", At(12, 0, 11), At(12, 0, 12), {stagedtest::Stage(10, "l0")}));
    // Its art is not on the device: nothing is announced for it.
    events.push_back(stagedtest::Event("no_art", "missing_view", At(12, 0, 13), At(12, 0, 14), {stagedtest::Stage(10, "n0")}));
    auto& cascadeEvent = Game().Require<Dozered::Core::Controller::CascadeEventController>();
    // The config is added after the game has started, so the controller is told to read it again;
    // the interval update then makes the running event the active one.
    cascadeEvent.TryRefreshConfig();
    cascadeEvent.ActiveEventManager()->IntervalUpdate();
    ASSERT_TRUE(cascadeEvent.IsEventActive());
    LoseFocus();
    const std::string s = "Notifications.Cascade.";
    // A multiset, because the order does not matter here while duplicates do: two events both give
    // an "Ended title", and a moment planned twice would show up.
    std::multiset<std::pair<std::string, DateTime>> cascadeMoments;
    // rfind with position 0 is a prefix test; it leaves out notifications of other types.
    for (const auto& [title, time] : Scheduled())
        if (title.rfind(s, 0) == 0) cascadeMoments.emplace(title, time);
    // The later event gives all four moments. The running one, 11:00 to 20:00, started before noon
    // and gives only its end at 20:00 and the reminder two hours earlier, at 18:00. The event
    // without art would have added moments on the 12th to the 14th.
    const std::multiset<std::pair<std::string, DateTime>> expected = {
        {s + "Started title", At(12, 0, 11)}, {s + "StartSoon title", At(11, 0, 11)},
        {s + "Ended title", At(12, 0, 12)},   {s + "EndSoon title", At(10, 0, 12)},
        {s + "Ended title", At(20)},          {s + "EndSoon title", At(18)}};
    EXPECT_EQ(cascadeMoments, expected);
}

TEST_F(NotificationsTest, LiveEventsGetTheirMomentsByWhereTheyStand) {
    FillLives();
    struct Case {
        const char* name;
        TimedEvent event;
        bool active;
        std::vector<std::pair<std::string, DateTime>> expected;
    };
    const std::string s = "Notifications.Cascade.";
    // At noon, an event still to come gets all four moments. One running from 08:00 to 18:00 gets
    // only Ended at 18:00 and EndSoon at 16:00, and one that ended at 11:00 gets none. Within a
    // row, the moments stand in the order of the configured triggers.
    const std::vector<Case> cases{
        {"later", {At(12, 0, 11), At(12, 0, 12)}, false,
         {{s + "Started title", At(12, 0, 11)}, {s + "StartSoon title", At(11, 0, 11)},
          {s + "Ended title", At(12, 0, 12)}, {s + "EndSoon title", At(10, 0, 12)}}},
        {"running", {At(8), At(18)}, true, {{s + "Ended title", At(18)}, {s + "EndSoon title", At(16)}}},
        {"over", {At(8, 0, 9), At(11)}, false, {}},
    };
    for (const auto& c : cases) {
        cascade->events = {c.event};
        cascade->active = c.active;
        // The active end follows the row's event, so the fake's three answers agree with each
        // other.
        cascade->activeEnd = c.active ? std::optional<DateTime>(c.event.End) : std::nullopt;
        LoseFocus();
        EXPECT_EQ(Scheduled(), c.expected) << c.name;
        // Cancels this row's plan; otherwise the next comparison would also see its notifications.
        GainFocus();
    }
}

TEST_F(NotificationsTest, QuietHoursDropTheRemindersAndMoveTheMoments) {
    struct Case {
        NotificationTriggerType trigger;
        DateTime eventTime;
        std::optional<DateTime> fired;
    };
    // Reminders (StartSoon, EndSoon) that fall into quiet hours are dropped, while the moments
    // themselves move forward to the next 09:00: 07:30 waits 90 minutes, 22:15 goes to the next
    // morning. Rows that fire before the fixed noon are still sent, so ScheduleEventNotification()
    // does not itself drop past times.
    const std::vector<Case> cases{
        {NotificationTriggerType::StartSoon, At(23), std::nullopt},  // 22:00 is quiet
        {NotificationTriggerType::EndSoon, At(8), std::nullopt},     // 06:00 is quiet
        {NotificationTriggerType::Started, At(7, 30), At(9)},
        {NotificationTriggerType::Ended, At(22, 15), At(9, 0, 11)},
        {NotificationTriggerType::Ended, At(20, 59), At(20, 59)},
        {NotificationTriggerType::Started, At(9), At(9)},
        {NotificationTriggerType::Ended, At(21), At(9, 0, 11)},
    };
    for (const auto& c : cases) {
        GainFocus();
        Notifications().ScheduleEventNotification(NotificationType::Cascade, c.trigger, c.eventTime);
        const auto sent = Center().Scheduled();
        if (!c.fired) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].fireTime, *c.fired);
    }
    // The adjustment is the wait that gets added: zero inside the allowed hours, and 90 minutes
    // from 07:30 to 09:00.
    EXPECT_EQ(Notifications().CalculateNotificationTimeAdjustment(At(12)), QF::Utils::TimeSpan::zero());
    EXPECT_EQ(Notifications().CalculateNotificationTimeAdjustment(At(7, 30)), std::chrono::minutes(90));
}

TEST_F(NotificationsTest, ALowPriorityNotificationGivesWayWithinAnHourEitherSide) {
    struct Case {
        DateTime lowPriority;
        bool scheduled;
    };
    // The limit is inclusive on both sides of the 12:00 notification: exactly 60 minutes away, at
    // 11:00 or 13:00, still gives way, while 61 minutes, at 10:59 or 13:01, is scheduled. All
    // these times lie outside quiet hours, so only the distance decides.
    const std::vector<Case> cases{{At(12, 59), false}, {At(13), false}, {At(13, 1), true},
                                  {At(11, 1), false},  {At(11), false},  {At(10, 59), true}};
    for (const auto& c : cases) {
        GainFocus();
        // The normal notification goes first, because the low-priority one is weighed against the
        // times already scheduled.
        Notifications().ScheduleEventNotification(NotificationType::Tournament, NotificationTriggerType::Started, At(12));
        Notifications().ScheduleEventNotification(NotificationType::Tournament, NotificationTriggerType::EndSoon, c.lowPriority);
        EXPECT_EQ(ScheduledTitled("Notifications.Tournament.EndSoon"), c.scheduled ? 1u : 0u);
    }
}

TEST_F(NotificationsTest, ANormalNotificationIsScheduledBesideAnother) {
    Notifications().ScheduleEventNotification(NotificationType::Cascade, NotificationTriggerType::Started, At(12));
    Notifications().ScheduleEventNotification(NotificationType::Cascade, NotificationTriggerType::Ended, At(12));
    EXPECT_EQ(Center().Scheduled().size(), 2u);
    // Two notifications but one time: the scheduler's list holds distinct times, so its size is
    // not a count of notifications.
    EXPECT_EQ(Notifications().Scheduler().ScheduledTimes().size(), 1u);
}

TEST_F(NotificationsTest, TextsComeFromTheIdsThatHaveBoth) {
    std::set<std::string> titles;
    // The text is drawn anew each round from the ids that have both a title and a message. Were
    // the two candidates equally likely, 64 rounds would miss one of them with a chance of about 1
    // in 2^63, so the set comparison below is stable in practice.
    for (int i = 0; i < 64; ++i) {
        GainFocus();
        Notifications().ScheduleEventNotification(NotificationType::Tournament, NotificationTriggerType::Started, At(12));
        ASSERT_EQ(Center().Scheduled().size(), 1u);
        titles.insert(Center().Scheduled()[0].title);
    }
    EXPECT_EQ(titles, (std::set<std::string>{"Notifications.Tournament.Started title", "variant title"}));
    // A moment without texts schedules nothing.
    Notifications().ScheduleEventNotification(NotificationType::Tournament, NotificationTriggerType::Ended, At(12));
    Notifications().ScheduleEventNotification(NotificationType::Offer, NotificationTriggerType::EndSoon, At(12));
    // This one is left from the last round of the loop. The two calls above add nothing: the
    // fixture has neither a text nor a trigger for Tournament's Ended or for Offer.
    EXPECT_EQ(Center().Scheduled().size(), 1u);
}

TEST_F(NotificationsTest, FullLivesAreAnnouncedWhenTheyAreNotFull) {
    FillLives();
    LoseFocus();
    EXPECT_EQ(ScheduledTitled("Notifications.LifeRestoredAll.Ended"), 0u);
    GainFocus();
    // Spending one life leaves fewer than the maximum of 5, so there is now a moment of full lives
    // to announce.
    ASSERT_TRUE(Game().Require<::Dozered::Core::Controller::EnergyController>().TrySpendEnergy());
    LoseFocus();
    EXPECT_EQ(ScheduledTitled("Notifications.LifeRestoredAll.Ended"), 1u);
}

TEST_F(NotificationsTest, NothingIsPlannedForAPlayerWhoSwitchedThemOffOrWithoutPermission) {
    // With a life missing and an event ahead there is something to plan in every step below, so an
    // empty center can only come from the switch or the permission.
    ASSERT_TRUE(Game().Require<::Dozered::Core::Controller::EnergyController>().TrySpendEnergy());
    cascade->events = {{At(12, 0, 11), At(12, 0, 12)}};
    Notifications().SetNotificationsState(false);
    LoseFocus();
    EXPECT_TRUE(Center().Scheduled().empty());
    GainFocus();
    // Switched on again before the permission is taken away, so that the second check depends on
    // the permission alone.
    Notifications().SetNotificationsState(true);
    Center().SetPermission(PermissionStatus::Denied);
    LoseFocus();
    EXPECT_TRUE(Center().Scheduled().empty());
    GainFocus();
    // Without the feature switch only the lives are announced.
    Center().SetPermission(PermissionStatus::Allowed);
    features->Features->Notifications = false;
    LoseFocus();
    // The cascade's four moments fall away with the feature switch, and the single one left is the
    // lives'.
    EXPECT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(ScheduledTitled("Notifications.LifeRestoredAll.Ended"), 1u);
}

TEST_F(NotificationsTest, SwitchingOffCancelsAtOnceAndOnAsksForThePermission) {
    Notifications().ScheduleEventNotification(NotificationType::Cascade, NotificationTriggerType::Started, At(12));
    Center().Display({});
    Notifications().SetNotificationsState(false);
    // No focus change happens in between: switching off cancels both the scheduled and the
    // displayed notifications by itself.
    EXPECT_TRUE(Center().Scheduled().empty());
    EXPECT_TRUE(Center().Displayed().empty());
    EXPECT_FALSE(Notifications().IsNotificationsLocallyEnabled());
    Center().SetPermission(PermissionStatus::NotRequested);
    Notifications().SetNotificationsState(true);
    // Switching on while the system has not been asked yet sends exactly one request and records
    // that the system's dialog was shown.
    EXPECT_EQ(Center().PermissionRequests(), 1);
    EXPECT_TRUE(Notifications().IsNotificationsLocallyEnabled());
    EXPECT_TRUE(Notifications().GetIsSystemPushRequestWindowShown());
}

TEST_F(NotificationsTest, TheCustomRequestWindowRuleInGame) {
    Center().SetPermission(PermissionStatus::NotRequested);
    struct Case {
        int32_t maxRequests;
        int32_t requestsMade;
        int32_t minLevel;
        int32_t finishedLevels;
        bool allowed;
    };
    // A maximum of -1 means no limit, so 100 requests still pass, and 0 means never; with 3, the
    // third request is allowed and a fourth is not. For the level, 4 needs three finished levels,
    // and a minimum level of 0 turns the window off even after 50.
    const std::vector<Case> cases{
        {-1, 100, 4, 3, true}, {0, 0, 4, 3, false}, {3, 2, 4, 3, true}, {3, 3, 4, 3, false},
        {3, 0, 4, 2, false},   {3, 0, 0, 50, false},
    };
    for (const auto& c : cases) {
        info->MaxRequestCount = c.maxRequests;
        info->MinLevel = c.minLevel;
        SetFinishedLevels(c.finishedLevels);
        std::dynamic_pointer_cast<Dozered::Core::Controller::State::NotificationsControllerState>(Notifications().LocalSave())
            ->PushNotificationsRequestCount = c.requestsMade;
        // The argument tells the start-up rule (true) from the in-game rule (false): in game the
        // level counts, at start-up the session.
        EXPECT_EQ(Notifications().CanShowCustomPushNotificationsRequest(false), c.allowed)
            << c.maxRequests << " " << c.requestsMade << " " << c.minLevel << " " << c.finishedLevels;
    }
}

TEST_F(NotificationsTest, TheCustomRequestWindowWaitsForItsFrequencyAndNeedsTheSwitch) {
    Center().SetPermission(PermissionStatus::NotRequested);
    SetFinishedLevels(5);
    // Shows that the window is allowed to begin with, so the refusal after the next line is due to
    // the time just stored and the 72 hours of waiting.
    EXPECT_TRUE(Notifications().CanShowCustomPushNotificationsRequest(false));
    Notifications().ResetPushNotificationsRequestLastShownTime();
    EXPECT_FALSE(Notifications().CanShowCustomPushNotificationsRequest(false));
    // No waiting time any more, which leaves the feature switch as the reason for the next refusal
    // and the granted permission for the last one.
    info->Frequency = QF::Utils::TimeDelta::FromHours(0);
    features->Features->CustomNotification = false;
    EXPECT_FALSE(Notifications().CanShowCustomPushNotificationsRequest(false));
    features->Features->CustomNotification = true;
    Center().SetPermission(PermissionStatus::Allowed);
    EXPECT_FALSE(Notifications().CanShowCustomPushNotificationsRequest(false));
}

// The meta screen's permission request is due while the player hasn't decided,
// from the notifications' level on, and only where the game has no window of its own.
TEST_F(NotificationsTest, TheMetaScreensRequestIsDueUndecidedFromItsLevelWithoutTheGamesOwnWindow) {
    using Dozered::Notifications::NotificationFlow;
    // A pending request still counts as undecided, while Allowed and Denied are both decisions.
    // The level rule is the controller's: three finished levels meet the minimum level of 4, two
    // do not.
    const struct {
        PermissionStatus status;
        int finishedLevels;
        bool customWindow;
        bool due;
    } rows[] = {
        {PermissionStatus::NotRequested, 3, false, true},  // the fourth level is the notifications' level
        {PermissionStatus::RequestPending, 5, false, true},
        {PermissionStatus::NotRequested, 2, false, false},
        {PermissionStatus::NotRequested, 3, true, false},
        {PermissionStatus::Allowed, 5, false, false},
        {PermissionStatus::Denied, 5, false, false},
    };
    for (const auto& row : rows) {
        Center().SetPermission(row.status);
        features->Features->CustomNotification = row.customWindow;
        EXPECT_EQ(NotificationFlow::NeedToShowNotificationPermissionRequest(Notifications(), row.finishedLevels), row.due)
            << platform::notifications::ToString(row.status) << " " << row.finishedLevels << " " << row.customWindow;
    }
}

TEST_F(NotificationsTest, AtStartUpTheRequestNeedsItsSessionAndNoDenial) {
    Center().SetPermission(PermissionStatus::NotRequested);
    for (const auto& [session, allowed] : std::vector<std::pair<int32_t, bool>>{{1, false}, {2, false}, {3, true}, {7, true}}) {
        SetSession(session);
        EXPECT_EQ(Notifications().CanShowCustomPushNotificationsRequest(true), allowed) << session;
    }
    Center().SetPermission(PermissionStatus::Denied);
    // The session is still 7 from the loop, which was enough a moment ago, so the refusal comes
    // from the denial.
    EXPECT_FALSE(Notifications().CanShowCustomPushNotificationsRequest(true));
    // A launch count of 0 turns the start-up request off, although session 7 is past it.
    info->LaunchCount = 0;
    Center().SetPermission(PermissionStatus::NotRequested);
    EXPECT_FALSE(Notifications().CanShowCustomPushNotificationsRequest(true));
}

TEST_F(NotificationsTest, TheStartUpAsksTheSystemOnlyOnce) {
    Center().SetPermission(PermissionStatus::NotRequested);
    // The answer the simulated system gives to the coming request, as opposed to SetPermission(),
    // which sets the current status.
    Center().SetPermissionAnswer(PermissionStatus::Denied);
    SetSession(3);
    EXPECT_TRUE(Notifications().TryRequestPermissionAtStartUp());
    // The system has answered Denied by now, and a denial rules out the start-up request.
    EXPECT_FALSE(Notifications().TryRequestPermissionAtStartUp());
    EXPECT_EQ(Center().PermissionRequests(), 1);
    // The result is an optional: false is a refusal, whereas an undecided player gives nullopt.
    EXPECT_EQ(Notifications().IsNotificationsPermitted(), false);
    // The one request is counted and reported, with the system's answer.
    EXPECT_EQ(Notifications().LocalState().PushNotificationsRequestCount, 1);
    const auto reports = Stored("push_window");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].EventProperties.at("result"), "0");
}

// What a permission request does on each platform and, on Android, for each of
// the system's statuses; whether the caller pauses for the system's dialog.
TEST_F(NotificationsTest, APermissionRequestFollowsThePlatformsStatus) {
    using engine::RuntimePlatform;
    struct Row {
        RuntimePlatform platform;
        PermissionStatus status;
        bool pause;
        int systemRequests;
        int settingsOpened;
        bool counted;  // a request counted and reported
        bool dialogShown;
    };
    // On Android, an undecided status asks the system and pauses, and each kind of refusal opens
    // the settings without pausing; both are counted. On the iPhone the request is counted,
    // recorded and paused for, but does not go through the simulated center. Allowed, and the
    // desktop, do nothing.
    const Row rows[] = {
        {RuntimePlatform::Android, PermissionStatus::NotRequested, true, 1, 0, true, true},
        {RuntimePlatform::Android, PermissionStatus::RequestPending, true, 1, 0, true, true},
        {RuntimePlatform::Android, PermissionStatus::Denied, false, 0, 1, true, false},
        {RuntimePlatform::Android, PermissionStatus::DeniedDontAskAgain, false, 0, 1, true, false},
        {RuntimePlatform::Android, PermissionStatus::NotificationsBlockedForApp, false, 0, 1, true, false},
        {RuntimePlatform::Android, PermissionStatus::Allowed, false, 0, 0, false, false},
        {RuntimePlatform::IPhonePlayer, PermissionStatus::NotRequested, true, 0, 0, true, true},
        {RuntimePlatform::Desktop, PermissionStatus::NotRequested, false, 0, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.platform) << " " << platform::notifications::ToString(row.status));
        Dozered::Context::Configs::ResetForTests(
            engine::RuntimeIdentity{row.platform, engine::StoreFlavour::GooglePlay, engine::BuildType::Production});
        // Sets the center's request and settings counters back to zero, so each row can expect
        // absolute numbers.
        Center().Reset();
        Center().SetPermission(row.status);
        // Points at the controller's live state, so the same pointer serves to clear the fields
        // before the call and to read them after it.
        auto record = std::dynamic_pointer_cast<Dozered::Core::Controller::State::NotificationsControllerState>(
            Notifications().LocalSave());
        record->PushNotificationsRequestCount = 0;
        record->IsSystemPushRequestWindowShown = false;
        // Reports pile up over the rows, so the check below compares with the count taken here.
        const size_t reports = Count("push_window");

        EXPECT_EQ(Dozered::Notifications::NotificationFlow::RequestNotificationPermission(Notifications()), row.pause);
        EXPECT_EQ(Center().PermissionRequests(), row.systemRequests);
        EXPECT_EQ(Center().SettingsOpenings(), row.settingsOpened);
        EXPECT_EQ(record->PushNotificationsRequestCount, row.counted ? 1 : 0);
        EXPECT_EQ(Count("push_window"), reports + (row.counted ? 1 : 0));
        EXPECT_EQ(record->IsSystemPushRequestWindowShown, row.dialogShown);
    }
    // Puts the default identity back for later tests. The rows use only EXPECT, so a failed one
    // does not skip this line.
    Dozered::Context::Configs::ResetForTests();
}

TEST_F(NotificationsTest, ThePermissionRecordStaysOnTheDevice) {
    Notifications().RegisterPushNotificationRequest();
    Notifications().RegisterSystemPushRequestWindowShown();
    Notifications().ResetPushNotificationsRequestLastShownTime();
    // Copied before the restart, because the state it is read from belongs to the controller of
    // the game that is about to end.
    const auto shown = Notifications().LocalState().PushNotificationsRequestLastShownTime;
    Notifications().SetNotificationsState(false);
    RestartGame();
    const auto& state = Notifications().LocalState();
    EXPECT_FALSE(state.NotificationsEnabled);
    EXPECT_TRUE(state.IsSystemPushRequestWindowShown);
    EXPECT_EQ(state.PushNotificationsRequestCount, 1);
    // Compared in whole seconds, so a fraction of a second lost in saving does not matter.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(state.PushNotificationsRequestLastShownTime),
              std::chrono::floor<std::chrono::seconds>(shown));
}

// The system keeps the player's answer across launches: a player who switched
// notifications on finds them on after a restart.
TEST_F(NotificationsTest, TheSystemsAnswerOutlastsARestart) {
    Center().SetPermission(PermissionStatus::NotRequested);
    Center().SetPermissionAnswer(PermissionStatus::Allowed);
    Notifications().SetNotificationsState(true);
    ASSERT_TRUE(Notifications().IsNotificationsLocallyEnabled());
    Center().Reset();  // a new process: the stand-in forgets
    RestartGame();
    EXPECT_EQ(Center().Permission(), PermissionStatus::Allowed);
    EXPECT_TRUE(Notifications().IsNotificationsLocallyEnabled());
    // The reset also cleared the counter, so 0 means the restarted game took over the stored
    // answer without asking again.
    EXPECT_EQ(Center().PermissionRequests(), 0);

    // A stored answer nobody knows is dropped: the player is asked again.
    GetEngine().Prefs().SetString("system.notifications_permission", "Maybe");
    // Clears the status held in memory, so the restart has to go by the stored text.
    Center().Reset();
    // Created before the restart, since the message is logged while the game starts.
    testlog::LogCapture log;
    RestartGame();
    EXPECT_TRUE(log.Contains("unknown stored permission 'Maybe'"));
    EXPECT_EQ(Notifications().IsNotificationsPermitted(), std::nullopt);
    EXPECT_FALSE(GetEngine().Prefs().HasKey("system.notifications_permission"));
}

TEST_F(NotificationsTest, AClaimableFreeChestGetsNoNotification) {
    FillLives();
    auto freebie = port->Set(std::make_shared<Config::FreebieConfig>());
    freebie->PushNotification = true;
    freebie->LoopTimeout = QF::Utils::TimeDelta::FromHours(4);
    // The freebie config arrives after the game has started, so the controller has to be told to
    // read it.
    Game().Require<::Dozered::Core::Controller::FreebieController>().TryRefreshConfig();
    ASSERT_TRUE(Game().Require<::Dozered::Core::Controller::FreebieController>().IsRewardReadyToClaim());
    LoseFocus();
    EXPECT_EQ(ScheduledTitled("Notifications.Freebie.Started"), 0u);
    GainFocus();
    const auto next = Game().Require<::Dozered::Core::Controller::TimeController>().InterpolatedTime() + 4h;
    // Moves the next reward four hours ahead in the controller's live state. The chest can no
    // longer be claimed, and there is a future moment to announce.
    std::dynamic_pointer_cast<Dozered::Core::Controller::FreebieControllerState>(
        Game().Require<::Dozered::Core::Controller::FreebieController>().Save())
        ->RewardTime = next;
    LoseFocus();
    EXPECT_EQ(ScheduledTitled("Notifications.Freebie.Started"), 1u);
}

// A platform that grants the permission, so planning goes ahead, but throws on each cancel,
// discard and schedule call.
class ThrowingPlatform final : public Dozered::Notifications::INotificationsController {
public:
    std::optional<bool> IsNotificationsPermitted() override { return true; }
    void RegisterForNotifications() override {}
    void ProcessReceivedNotifications() override {}
    void DiscardReceivedNotifications() override { throw std::runtime_error("no display"); }
    void CancelAllScheduledNotifications() override { throw std::runtime_error("no cancel"); }
    void ScheduleNotification(DateTime, const Dozered::Notifications::Notification*) override {
        // Counted before the throw, so the test sees how many calls were attempted.
        ++calls;
        throw std::runtime_error("no schedule");
    }
    void RedirectToNotificationsSettings() override {}
    void RequestPermission() override {}
    // Static because the controller owns the instance the factory makes and the test has no
    // pointer to it. The count carries over between instances, so it is set to 0 before use.
    static inline int calls = 0;
};

TEST_F(NotificationsTest, AFailingPlatformCallIsLoggedAndPlanningGoesOn) {
    NotificationsController::SetPlatformFactoryForTests([] { return std::make_unique<ThrowingPlatform>(); });
    ThrowingPlatform::calls = 0;
    // The platform comes from the factory when the controller is created, so replacing it takes a
    // restart.
    RestartGame();
    cascade->events = {{At(12, 0, 11), At(12, 0, 12)}};
    LoseFocus();
    // All four moments of the event are tried: the exception from the first does not end the
    // planning.
    EXPECT_EQ(ThrowingPlatform::calls, 4);
    // The scheduler notes a time even when the platform call for it failed, and the focus gain
    // below clears the list although cancelling throws as well.
    EXPECT_EQ(Notifications().Scheduler().ScheduledTimes().size(), 4u);
    GainFocus();
    EXPECT_TRUE(Notifications().Scheduler().ScheduledTimes().empty());
}

TEST_F(NotificationsTest, TheTestNotificationsComeFiveSecondsApart) {
    Notifications().CheatNotifications();
    const auto sent = Center().Scheduled();
    ASSERT_EQ(sent.size(), 8u);
    // Counted from the fixed noon: the first comes at 12:00:05 and the eighth at 12:00:40. There
    // are as many of them as the fixture has configured triggers.
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].fireTime, At(12) + std::chrono::seconds(5 * (i + 1)));
}

}  // namespace
