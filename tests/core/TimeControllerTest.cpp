/*
 * Drives the game clock from fake sources and checks which one it follows: its fixed start time,
 * the device clock or the back end's server time. The fixture's fields feed the device clock and
 * the realtime source, so a test moves time by assigning to them and then stepping frames. The
 * game state is not created in SetUp, because a test may first choose a build type or load a
 * record. Other tests cover the debug offset and its limits, the saved JSON, the time zone
 * rounding and the removal of login listeners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/context/Configs.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "foundation/json/JsonSerializerAdapter.h"
#include "foundation/util/TimeUtils.h"
#include "platform/backend/SimulatedBrainCloudServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono;
using Dozered::Context::Configs;
using Dozered::Core::Controller::TimeController;
using Dozered::Core::Controller::State::TimeControllerState;
using Dozered::Core::State::GameState;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Utils::TimeUtils;

// Noon UTC; the save test below writes this value as 2024-03-01T12:00:00Z.
const TimeController::DateTime DeviceNow = TimeUtils::FromCalendar(2024, 3, 1, 12, 0, 0);

class TimeControllerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BrainCloudAuthService::ResetForTests();
        // Both lambdas read the fields at the time of the call, so a later change to deviceNow or
        // realtime is seen without installing the source again.
        TimeController::SetDeviceClockForTests([this] { return deviceNow; });
        BrainCloudAuthService::SetRealtimeSourceForTests([this] { return realtime; });
        GameState::DestroyInstanceForTests();
    }
    // The game state goes first, while the services its clock listens to are still there. The
    // clock sources capture this fixture, so they must be taken out before it dies, and the
    // simulated server is released after the client that talks to it has been reset.
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        BrainCloudAuthService::ResetForTests();
        TimeController::SetDeviceClockForTests({});
        Configs::ResetForTests();
        server.reset();
        EngineFixture::TearDown();
    }

    // Looks the controller up on each call, so it still works after a test has destroyed and
    // rebuilt the state. A GameState must exist, as the instance pointer is dereferenced.
    TimeController& Clock() { return GameState::Instance()->Require<TimeController>(); }
    void UseBuild(engine::BuildType build) {
        Configs::ResetForTests(engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::Amazon,
                                                       build});
    }
    // Loads a saved record into a fresh game state's clock, as a restart does.
    void LoadRecord(int32_t cheatOffset, TimeController::DateTime lastTime) {
        // Creates a state when none exists; a test that wants a second restart must destroy the
        // old one beforehand.
        GameState::TryCreate();
        auto record = std::make_shared<TimeControllerState>();
        record->TimeCheatOffset = cheatOffset;
        record->LastTime = lastTime;
        Clock().Load(record);
        Clock().PostLoad();
    }
    // The back-end client, logged in against a service whose clock reads `serverMs`.
    void LogInToBackend(int64_t serverMs) {
        server = std::make_unique<platform::backend::SimulatedBrainCloudServer>(
            "sim://time.test", platform::backend::SimulatedBrainCloudServer::DefaultStateFile(DataDir()));
        server->RegisterApp("1", "s");
        // Captured by value, so the service's time stands still at serverMs; progress after a
        // login has to come from realtime.
        server->SetClock([serverMs] { return serverMs; });
        QF::Auth::BrainCloud::BrainCloudExternalDependencies d;
        d.SecretKey = "s";
        d.AppId = "1";
        d.ClientVersionString = "1.0.0.0";
        d.BrainCloudUrl = "sim://time.test";
        d.JsonSerializer = std::make_shared<QF::Utils::Serializers::JsonSerializerAdapter>(
            std::make_shared<QF::Utils::Serializers::JsonSerializer>());
        BrainCloudAuthService::TryInitialize(d);
        auto login = BrainCloudAuthService::AuthenticateAnonymous({});
        ASSERT_TRUE(RunUntil([&] { return login.IsCompleted(); }));
        ASSERT_TRUE(login.GetResult().IsSuccess());
    }

    TimeController::DateTime deviceNow = DeviceNow;
    double realtime = 10.0;
    std::unique_ptr<platform::backend::SimulatedBrainCloudServer> server;
};

TEST_F(TimeControllerTest, BeforeTheStateIsLoadedTheClockStandsAtItsStartTime) {
    GameState::TryCreate();
    // A second controller, built by hand and never loaded; the one inside the state already runs
    // on the device clock.
    TimeController fresh(*GameState::Instance());
    EXPECT_EQ(fresh.InterpolatedTime(), TimeUtils::FromCalendar(2022, 5, 15, 8, 0, 0));
    EXPECT_FALSE(fresh.IsAvailable());
    fresh.Update();
    EXPECT_EQ(fresh.InterpolatedTime(), TimeUtils::FromCalendar(2022, 5, 15, 8, 0, 0));
}

TEST_F(TimeControllerTest, WithoutBackendTheDeviceClockAdvancesWithRealFrameTime) {
    GameState::TryCreate();  // a first start: the empty state is loaded
    EXPECT_TRUE(Clock().IsAvailable());
    EXPECT_EQ(Clock().InterpolatedTime(), DeviceNow);
    deviceNow += hours(5);  // changing the device clock does not move the game
    GetEngine().SetTimeScale(0);  // nor does the game's own pause stop it
    // Sixty frames must add 60 * FrameTime, although the time scale is 0 and the device clock
    // jumped five hours. The tolerance allows for rounding in the conversion to clock ticks.
    Step(60);
    const auto advanced = Clock().InterpolatedTime() - DeviceNow;
    EXPECT_NEAR(duration<double>(advanced).count(), 60 * FrameTime, 1e-6);
    EXPECT_EQ(Clock().LastSavedTime(), Clock().InterpolatedTime());
}

TEST_F(TimeControllerTest, ARestartWithoutServerTimeBeginsAgainFromTheDeviceClock) {
    LoadRecord(0, DeviceNow - hours(24));
    EXPECT_EQ(Clock().InterpolatedTime(), DeviceNow);
    auto saved = std::dynamic_pointer_cast<TimeControllerState>(Clock().Save());
    // The time of the loaded record becomes the last login, here 24 hours before the new start.
    EXPECT_EQ(saved->LastLoginTime, DeviceNow - hours(24));
}

TEST_F(TimeControllerTest, ServerTimeArrivingMidSessionTakesOverTheClock) {
    GameState::TryCreate();
    EXPECT_EQ(Clock().InterpolatedTime(), DeviceNow);
    // 3600000 ms is one hour after the epoch, so the clock must jump back from 2024 to 1970:
    // server time wins even when it is earlier.
    LogInToBackend(3600000);
    Step();
    EXPECT_EQ(Clock().InterpolatedTime(), system_clock::time_point(hours(1)));
    // The server's own clock is frozen, so the 2.5 s can come from the realtime source alone.
    realtime += 2.5;
    Step();
    EXPECT_EQ(Clock().InterpolatedTime(), system_clock::time_point(hours(1) + milliseconds(2500)));
    // A logout and a later login keep the server as the source.
    auto logout = BrainCloudAuthService::Logout({});
    ASSERT_TRUE(RunUntil([&] { return logout.IsCompleted(); }));
    auto login = BrainCloudAuthService::AuthenticateAnonymous({});
    ASSERT_TRUE(RunUntil([&] { return login.IsCompleted(); }));
    Step();
    // Falls back from 1 h + 2.5 s to exactly 1 h, because the server still answers 3600000 and the
    // new login starts the count afresh.
    EXPECT_EQ(Clock().InterpolatedTime(), system_clock::time_point(hours(1)));  // the new login's server time
}

TEST_F(TimeControllerTest, TheCheatOffsetShiftsTheClockOutsideProduction) {
    struct Case {
        engine::BuildType build;
        int32_t expectedOffset;
    };
    for (const Case& c : {Case{engine::BuildType::Production, 0}, Case{engine::BuildType::QA, 3600}}) {
        UseBuild(c.build);
        // Without this, the second round would load its record into the state of the first build
        // type.
        GameState::DestroyInstanceForTests();
        LoadRecord(3600, DeviceNow);
        EXPECT_EQ(Clock().TimeCheatOffsetInSeconds(), c.expectedOffset);
        EXPECT_EQ(Clock().InterpolatedTime(), DeviceNow + seconds(c.expectedOffset));
        auto saved = std::dynamic_pointer_cast<TimeControllerState>(Clock().Save());
        // The offset in force also shifts the last login: the record's time plus 0 in Production,
        // plus 3600 s in QA.
        EXPECT_EQ(saved->LastLoginTime, DeviceNow + seconds(c.expectedOffset));
    }
}

TEST_F(TimeControllerTest, SettingTheOffsetMovesTheClockAtOnceAndAsksForASave) {
    UseBuild(engine::BuildType::QA);
    GameState::TryCreate();
    const int before = GameState::Instance()->SaveRequestCount();
    Clock().AddDays(1);
    Clock().AddMinutes(-30);
    // One day less 30 minutes is 84600 s, which takes noon to 11:30 the next day; hence the day
    // number below is one higher.
    EXPECT_EQ(Clock().TimeCheatOffsetInSeconds(), 86400 - 1800);
    EXPECT_EQ(Clock().InterpolatedTime(), DeviceNow + seconds(86400 - 1800));
    EXPECT_EQ(Clock().InterpolatedDay(), TimeUtils::GetDateTimeDay(DeviceNow) + 1);
    EXPECT_GT(GameState::Instance()->SaveRequestCount(), before);
}

TEST_F(TimeControllerTest, MovingTheOffsetStopsAtTheEndsOfItsRange) {
    UseBuild(engine::BuildType::QA);
    GameState::TryCreate();
    // Each row starts from an offset, adds n units and names the expected result in seconds.
    // INT32_MAX days would overflow 32 bits when multiplied by 86400, so the sum must be limited
    // rather than wrap. INT32_MAX - 3600 plus an hour lands exactly on the end, while INT32_MAX -
    // 3599 would pass it by one and stops there.
    struct Case {
        int32_t from;
        void (TimeController::*add)(int32_t);
        int32_t n;
        int32_t offset;
    } cases[] = {{0, &TimeController::AddDays, INT32_MAX, INT32_MAX},
                 {0, &TimeController::AddDays, INT32_MIN, INT32_MIN},
                 {INT32_MAX - 3600, &TimeController::AddHours, 1, INT32_MAX},
                 {INT32_MAX - 3599, &TimeController::AddHours, 1, INT32_MAX},
                 {INT32_MIN + 59, &TimeController::AddMinutes, -1, INT32_MIN},
                 {INT32_MIN, &TimeController::AddMinutes, 1, INT32_MIN + 60},
                 {-86400, &TimeController::AddDays, 1, 0}};
    for (const auto& c : cases) {
        Clock().SetTimeCheatOffsetInSeconds(c.from);
        (Clock().*c.add)(c.n);
        EXPECT_EQ(Clock().TimeCheatOffsetInSeconds(), c.offset) << c.from << " + " << c.n;
    }
}

// The clock's record keeps its members in the save: the debug offset and the
// clock's value survive a restart.
TEST(TimeControllerStateTest, TheRecordKeepsItsMembersInTheSave) {
    TimeControllerState state;
    state.TimeCheatOffset = 6 * 86400;
    state.LastTime = DeviceNow;
    state.LastLoginTime = DeviceNow - hours(1);
    nlohmann::ordered_json json;
    to_json(json, state);
    // The text is compared whole, so the names, their order and the whole-second UTC format are
    // all part of the check; six days are 518400 s.
    EXPECT_EQ(json.dump(), R"({"cfg_ver":0,"TimeCheatOffset":518400,"LastTime":"2024-03-01T12:00:00Z",)"
                           R"("LastLoginTime":"2024-03-01T11:00:00Z"})");
    TimeControllerState read;
    from_json(json, read);
    EXPECT_EQ(read.TimeCheatOffset, 6 * 86400);
    EXPECT_EQ(read.LastTime, DeviceNow);
    EXPECT_EQ(read.LastLoginTime, DeviceNow - hours(1));

    // A record of an older save, without them, keeps the defaults; a member of
    // another type fails the document (its last good copy is loaded instead).
    TimeControllerState empty;
    from_json(nlohmann::ordered_json::parse(R"({"cfg_ver":0})"), empty);
    EXPECT_EQ(empty.TimeCheatOffset, 0);
    EXPECT_EQ(empty.LastTime, TimeControllerState::MinDateTime);
    TimeControllerState wrong;
    EXPECT_ANY_THROW(from_json(nlohmann::ordered_json::parse(R"({"TimeCheatOffset":"a day"})"), wrong));
}

TEST_F(TimeControllerTest, TimeZoneOffsetIsRoundedToEvenHours) {
    struct Case {
        int minutes;
        float hours;
    };
    // Halves go to the even neighbour: 330 minutes are 5.5 h and give 6, 270 are 4.5 h and give 4,
    // -150 are -2.5 h and give -2. 345 minutes, 5.75 h, simply round to the nearest. The sign of
    // -0.0f is not checked, since it compares equal to 0.
    for (const Case& c : {Case{330, 6}, Case{270, 4}, Case{-210, -4}, Case{-150, -2}, Case{60, 1}, Case{0, 0},
                          Case{345, 6}, Case{-30, -0.0f}}) {
        EXPECT_EQ(TimeController::TimeZoneHoursOffset(c.minutes), c.hours) << c.minutes;
    }
}

TEST_F(TimeControllerTest, TheDeviceTimeZoneShiftsTheTimeZoneTime) {
    const char* previous = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv returned; afterwards the pointer
    // serves just to tell whether TZ was set.
    const std::string saved = previous ? previous : "";
    // POSIX counts the offset westwards, so -5:30 means 5 h 30 min ahead of UTC. That is 330
    // minutes, which round to 6 hours.
    setenv("TZ", "IST-5:30", 1);
    tzset();
    GameState::TryCreate();
    EXPECT_EQ(TimeController::TimeZoneHoursOffset(), 6.0f);
    EXPECT_EQ(Clock().TimeZoneTime(), DeviceNow + hours(6));
    if (previous) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(TimeControllerTest, AClockThatIsGoneHearsNoMoreLogins) {
    // An action that is unsubscribed can stay in the list marked for removal, so the list's size
    // alone would count listeners that have already gone.
    const auto loginListeners = [] {
        const auto& subscribers = BrainCloudAuthService::OnLoggedIn().Subscribers();
        return std::count_if(subscribers.Actions().begin(), subscribers.Actions().end(),
                             [&](const auto& action) { return !subscribers.IsPendingRemoval(action); });
    };
    const auto before = loginListeners();
    GameState::TryCreate();
    // The clock listens, and so does the analytics of the back-end login.
    EXPECT_GT(loginListeners(), before);
    GameState::DestroyInstanceForTests();  // the clock's subscriptions must go with it
    EXPECT_EQ(loginListeners(), before);
    // A login now reaches no destroyed clock (the sanitizers would see one).
    LogInToBackend(1000);
    EXPECT_EQ(loginListeners(), before);
}

}  // namespace
