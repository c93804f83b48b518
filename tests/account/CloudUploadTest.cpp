/*
 * Follows the game's save document on its way to the cloud and checks what lets an upload through
 * or holds it back. The controller sends the document together with the entity version the device
 * expects; success stores the version the service reports, while a mismatch fetches the cloud copy
 * and runs the remote check. An anonymous player's upload needs the override, and an upload
 * already running, a pending reset or a held replacement also stops it. Level and purchase events
 * can set the override and start an upload by themselves. The tests judge mostly by the number of
 * requests the server saw.
 */
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "account/cloud/CloudStateData.h"
#include "account/controller/CloudController.h"
#include "core/events/LevelEvents.h"
#include "core/events/ShopEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "platform/backend/BackendWire.h"
#include "platform/backend/ReasonCodes.h"
#include "progress/controller/ProgressState.h"
#include "tests/account/AccountFixture.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace accounttest;
using Ops = platform::backend::BackendOperations;

class CloudUploadTest : public AccountFixture {
protected:
    // Counts requests received, not uploads that succeeded: one refused for its version counts
    // too. The number grows over the whole test unless the requests are cleared.
    int Uploads() { return Server().CountRequests(Ops::UpdateSingleton); }
    void Upload() { Run(Cloud().UploadStateAsync()); }
};

TEST_F(CloudUploadTest, AnAnonymousPlayerIsUploadedOnlyOnceTheOverrideIsSet) {
    LoginAnonymously();
    // The largest float stands for "never uploaded", so a test for enough elapsed time passes
    // before the first upload.
    EXPECT_EQ(Cloud().TimeSinceLastUpload(), std::numeric_limits<float>::max());
    Upload();
    EXPECT_EQ(Uploads(), 0);
    Cloud().SetIsAnonymousStateUploadOverrideEnabled(true);
    // The first upload of a profile expects version 0 and keeps the version the service reports.
    Upload();
    EXPECT_EQ(Uploads(), 1);
    EXPECT_EQ(Cloud().NextEntityVersion(), 1);
    EXPECT_LT(Cloud().TimeSinceLastUpload(), 1.0f);
    Upload();
    EXPECT_EQ(Uploads(), 2);
    EXPECT_EQ(Cloud().NextEntityVersion(), 2);
    // What the cloud keeps is the game's whole save document.
    const auto entity = Run(Service::GetEntity<Dozered::Account::Cloud::CloudStateData>("Main", {}));
    ASSERT_TRUE(entity.first.IsSuccess());
    // The pair's second part is tested before its data is reached through it; the assertion
    // protects the lookups below.
    ASSERT_TRUE(entity.second && entity.second->data);
    EXPECT_NE(entity.second->data->ControllerStates.Find("cloud"), nullptr);
    EXPECT_NE(entity.second->data->ControllerStates.Find("progress"), nullptr);
}

TEST_F(CloudUploadTest, ASecondUploadWhileOneRunsIsRefused) {
    LoginAnonymously();
    Cloud().SetIsAnonymousStateUploadOverrideEnabled(true);
    testlog::LogCapture log;
    // The call itself starts the upload: the flag is already set on the next line, before the task
    // is handed to Run.
    auto first = Cloud().UploadStateAsync();
    EXPECT_TRUE(Cloud().IsStateUploadInProgress());
    EXPECT_FALSE(Cloud().IsStateUploadAllowed());
    // The refused call still completes as a task. It shows its refusal through the log and by
    // sending no request of its own.
    Run(Cloud().UploadStateAsync());
    EXPECT_EQ(log.Count("[Error] [106] CloudController.UploadStateAsync: state upload is already in progress"), 1);
    Run(std::move(first));
    EXPECT_FALSE(Cloud().IsStateUploadInProgress());
    EXPECT_EQ(Uploads(), 1);
}

TEST_F(CloudUploadTest, AStateAboutToBeResetOrReplacedIsNeverUploaded) {
    LoginAnonymously();
    Cloud().SetIsAnonymousStateUploadOverrideEnabled(true);
    // A cloud copy with more levels is held for replacement by the check.
    PutCloudCopy(CloudCopy(7, 0.0f));
    ASSERT_EQ(Run(Service::CheckRemoteState<Dozered::Account::Cloud::CloudStateData>("Main", {})).ResultType(),
              QF::Auth::BrainCloud::CheckRemoteStateResultType::NeedReplaceState);
    // Forgets the requests made so far, so the zero below covers just the upload that follows.
    Server().ClearRequests();
    Upload();
    EXPECT_EQ(Uploads(), 0);
    // Removes the first obstacle, so that in the second half only the pending reset can stop the
    // upload.
    Service::ResetStateDataToReplace("Main");
    ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
    LoginAnonymously();
    ASSERT_TRUE(Service::NeedResetState());
    Upload();
    EXPECT_EQ(Uploads(), 0);
}

TEST_F(CloudUploadTest, AVersionMismatchRunsTheCheckAndAWinningCloudCopyHoldsBackLaterUploads) {
    LoginAnonymously();
    Cloud().SetIsAnonymousStateUploadOverrideEnabled(true);
    PutCloudCopy(CloudCopy(7, 0.0f), 2);  // version 2 in the cloud; the device expects 0
    Server().ClearRequests();
    Upload();
    // The expected version is checked by the service, not beforehand on the device, so the request
    // goes out once and is refused there.
    EXPECT_EQ(Uploads(), 1);
    EXPECT_EQ(Server().CountRequests(Ops::GetSingleton), 1);
    EXPECT_TRUE(Service::StateDataToReplace().contains("Main"));
    // The cloud's version 2 is not taken over, because its copy won with 7 levels. Storing it
    // would let a later upload overwrite that copy.
    EXPECT_EQ(Cloud().NextEntityVersion(), 0);
    // The held copy now stops the upload before a request is sent, so the count stays at 1.
    Upload();
    EXPECT_EQ(Uploads(), 1);
}

TEST_F(CloudUploadTest, AFailedUploadIsLoggedAndLeavesTheVersion) {
    LoginAnonymously();
    Cloud().SetIsAnonymousStateUploadOverrideEnabled(true);
    Cloud().SetNextEntityVersion(0);
    Server().FailNext(Ops::UpdateSingleton, 40001, 500);
    testlog::LogCapture log;
    Upload();
    EXPECT_TRUE(log.Contains("[Error] [106] CloudController.UploadStateAsync: Upload state failed: ")) << log.Text();
    EXPECT_EQ(Cloud().NextEntityVersion(), 0);
    // The flag must be cleared after a failure as well, since a set flag makes every later upload
    // be refused.
    EXPECT_FALSE(Cloud().IsStateUploadInProgress());
}

TEST_F(CloudUploadTest, TheOverrideFollowsLevelsAndPurchases) {
    // Set in memory after a load that reached the level.
    SetLocalLevels(3);
    // The save has to come before the instance is destroyed, because the new one gets its 3 levels
    // from it.
    State().Save(true);
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    EXPECT_TRUE(Cloud().IsAnonymousStateUploadOverrideEnabled());

    // Restarts this controller alone. Progress keeps its 3 levels, but without a load they don't
    // switch the override on.
    Cloud().Reset();
    Cloud().Init();
    EXPECT_FALSE(Cloud().IsAnonymousStateUploadOverrideEnabled());
    LoginAnonymously();
    // A lost level does not set it; a won one past the level does, and uploads.
    QF::Events::EventManager::Fire(Dozered::Events::LevelFinished{{}, Dozered::Common::LevelFinishReason::LevelLost});
    EXPECT_FALSE(Cloud().IsAnonymousStateUploadOverrideEnabled());
    QF::Events::EventManager::Fire(Dozered::Events::LevelFinished{{}, Dozered::Common::LevelFinishReason::LevelWon});
    EXPECT_TRUE(Cloud().IsAnonymousStateUploadOverrideEnabled());
    // The event handler starts the upload and leaves the test no task to run, so the loop is
    // stepped instead. Waiting for the flag too matters, as the request is counted before the
    // upload has finished.
    EXPECT_TRUE(RunUntil([&] { return Uploads() == 1 && !Cloud().IsStateUploadInProgress(); }));

    Cloud().Reset();
    Cloud().Init();
    // With no levels left, a purchase is the only thing that can set the override from here on.
    SetLocalLevels(0);
    Dozered::Events::PurchaseStateUpdated failed;
    QF::Events::EventManager::Fire(failed);
    EXPECT_FALSE(Cloud().IsAnonymousStateUploadOverrideEnabled());
    Dozered::Events::PurchaseStateUpdated bought;
    bought.IsSuccess = true;
    QF::Events::EventManager::Fire(bought);
    EXPECT_TRUE(Cloud().IsAnonymousStateUploadOverrideEnabled());
    // The requests were not cleared, so 2 means the earlier upload after the won level plus this
    // one.
    EXPECT_TRUE(RunUntil([&] { return Uploads() == 2 && !Cloud().IsStateUploadInProgress(); }));
}

TEST_F(CloudUploadTest, TheSettingsAreSavedUnderTheirNamesAndASetterSavesOnlyAChange) {
    // A whole number of hours has no fraction of a second, so the exact comparison after the
    // restart can't fail on the precision of the saved text.
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56));
    Cloud().SetNextEntityVersion(7);
    Cloud().SetLoginRewardReceived(true);
    Cloud().SetYouSureWarningTimeoutEnd(now);
    // Taken after the first round of setters; repeating two of them with equal values must not
    // raise it.
    const int requests = State().SaveRequestCount();
    Cloud().SetNextEntityVersion(7);
    Cloud().SetYouSureWarningTimeoutEnd(now);
    EXPECT_EQ(State().SaveRequestCount(), requests);
    const auto document = nlohmann::ordered_json::parse(State().GetStateString());
    const auto& cloud = document.at("states").at("cloud");
    EXPECT_EQ(cloud.at("cfg_ver"), 1);
    EXPECT_EQ(cloud.at("NextEntityVersion"), 7);
    EXPECT_EQ(cloud.at("LoginRewardReceived"), true);
    // A time that was never set is written as this earliest date, not left out or written as null.
    EXPECT_EQ(cloud.at("LaunchReminderTimeoutEnd"), "0001-01-01T00:00:00Z");
    EXPECT_EQ(cloud.at("RegularReminderTimeoutEnd"), "0001-01-01T00:00:00Z");
    EXPECT_NE(cloud.at("YouSureWarningTimeoutEnd"), "0001-01-01T00:00:00Z");
    EXPECT_EQ(cloud.at("IsAnonymousStateUploadOverrideEnabled"), false);
    // And read back after a restart.
    State().Save(true);
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    EXPECT_EQ(Cloud().NextEntityVersion(), 7);
    EXPECT_TRUE(Cloud().LoginRewardReceived());
    EXPECT_EQ(Cloud().YouSureWarningTimeoutEnd(), now);
}

}  // namespace
