/*
 * Checks how program starts are counted and which times are kept: this start, the previous one and
 * the install. The device clock is replaced by deviceNow, which the tests move by hand. A later
 * start is played in two ways: StartAgainWith hands a saved record to a new game state, while one
 * test lets the save document carry it.
 */
#include <gtest/gtest.h>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "foundation/util/TimeUtils.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono;
using Dozered::Core::Controller::SessionController;
using Dozered::Core::Controller::SessionControllerState;
using Dozered::Core::Controller::TimeController;
using Dozered::Core::State::GameState;
using QF::Utils::TimeUtils;

// The tests add to this; 30 hours later is 18:00 on 2 March 2024.
const TimeController::DateTime FirstStart = TimeUtils::FromCalendar(2024, 3, 1, 12, 0, 0);

class SessionControllerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
        // Reads deviceNow at each call, so a test only has to change the field. It captures the
        // fixture, so TearDown must remove it before the fixture goes.
        TimeController::SetDeviceClockForTests([this] { return deviceNow; });
        GameState::DestroyInstanceForTests();
    }
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        TimeController::SetDeviceClockForTests({});
        EngineFixture::TearDown();
    }
    SessionController& Sessions() { return GameState::Instance()->Require<SessionController>(); }

    // A later start of the program: a new game state reads the saved record
    // (the counted-flag is not saved) and loads it.
    void StartAgainWith(const SessionControllerState& saved) {
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        // A copy, so the flag can be changed without touching the caller's record.
        auto record = std::make_shared<SessionControllerState>(saved);
        // The record was taken from a running session that had been counted; with the flag left
        // set, this start would not be counted.
        record->IsSessionStarted = false;
        // The new game state did not load this record itself, so it has to be told that this is
        // not the first session.
        GameState::Instance()->SetIsFirstSession(false);
        // Comes before the session controller's PostLoad, so that the moved clock is in effect
        // when the start is counted.
        GameState::Instance()->Require<TimeController>().PostLoad();
        Sessions().Load(record);
        Sessions().PostLoad();
    }
    // Returns a copy, which stays usable after the game state is destroyed.
    SessionControllerState Saved() { return *std::dynamic_pointer_cast<SessionControllerState>(Sessions().Save()); }

    TimeController::DateTime deviceNow = FirstStart;
};

TEST_F(SessionControllerTest, TheFirstStartIsSessionOneAndTheInstall) {
    GameState::TryCreate();
    EXPECT_EQ(Sessions().SessionId(), 1);
    EXPECT_FALSE(Sessions().HasPreviousSession());
    EXPECT_EQ(Sessions().SessionStartTime(), FirstStart);
    // With no earlier start the previous time equals the present one, so HasPreviousSession is
    // what tells the two cases apart.
    EXPECT_EQ(Sessions().PrevSessionStartTime(), FirstStart);
    EXPECT_EQ(Sessions().InstallDate(), FirstStart);
}

TEST_F(SessionControllerTest, ALaterStartCountsOnAndRemembersThePreviousOne) {
    GameState::TryCreate();
    const auto first = Saved();
    deviceNow = FirstStart + hours(30);
    StartAgainWith(first);
    EXPECT_EQ(Sessions().SessionId(), 2);
    EXPECT_TRUE(Sessions().HasPreviousSession());
    EXPECT_EQ(Sessions().PrevSessionStartTime(), FirstStart);
    EXPECT_EQ(Sessions().SessionStartTime(), FirstStart + hours(30));
    EXPECT_EQ(Sessions().InstallDate(), FirstStart);
}

// The count and the times reach the save document and come back at the next start.
TEST_F(SessionControllerTest, TheCountAndTheTimesOutliveTheProgram) {
    GameState::TryCreateWithDocumentPath(DataDir().string());
    ASSERT_TRUE(GameState::Instance()->Save(true));
    GameState::DestroyInstanceForTests();
    // Moved after the first game state is gone and before the second is made. The second one loads
    // the document itself, so no Load or PostLoad is called by hand here.
    deviceNow = FirstStart + hours(30);
    GameState::TryCreateWithDocumentPath(DataDir().string());
    EXPECT_EQ(Sessions().SessionId(), 2);
    EXPECT_EQ(Sessions().PrevSessionStartTime(), FirstStart);
    EXPECT_EQ(Sessions().SessionStartTime(), FirstStart + hours(30));
    EXPECT_EQ(Sessions().InstallDate(), FirstStart);
}

TEST_F(SessionControllerTest, ARecordIsCountedOnce) {
    GameState::TryCreate();
    // An hour passes before the second PostLoad, so counting again would show in the start time as
    // well as in the id.
    deviceNow += hours(1);
    GameState::Instance()->Require<TimeController>().PostLoad();
    Sessions().PostLoad();
    EXPECT_EQ(Sessions().SessionId(), 1);
    EXPECT_EQ(Sessions().SessionStartTime(), FirstStart);
}

}  // namespace
