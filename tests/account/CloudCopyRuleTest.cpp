/*
 * Decides between two saves, the device's and the cloud's, and checks the verdict at two levels.
 * The first tests turn a JSON document into state data and hand it straight to the comparator,
 * which takes the local side from the running game, so local levels and money have to be set
 * before the call. The later tests store such a document in the cloud and run the client's check,
 * where the comparison is one step among reading, client version and entity version. A winning
 * cloud copy shows up twice there, in the result type and as an entry under "Main" in the
 * service's static map of states to replace.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/cloud/CloudStateData.h"
#include "account/cloud/StateDataComparator.h"
#include "account/controller/CloudController.h"
#include "core/state/GameState.h"
#include "engine/io/InputLimits.h"
#include "progress/controller/ProgressController.h"
#include "tests/account/AccountFixture.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace accounttest;
using Dozered::Account::Cloud::CloudStateData;
using Dozered::Account::Cloud::StateDataComparator;
using QF::Auth::BrainCloud::CheckRemoteStateResultType;
using QF::Auth::BrainCloud::StateCompareResult;
using Json = nlohmann::ordered_json;

class CloudCopyRuleTest : public AccountFixture {
protected:
    // The cloud copy read as the back-end client reads it.
    static std::shared_ptr<CloudStateData> Read(const Json& document) {
        auto data = std::make_shared<CloudStateData>();
        from_json(document, *data);
        return data;
    }
    // Only the remote side is passed in. The shared pointer from Read is a temporary that lives
    // until the end of the full expression, so the reference stays valid throughout the
    // comparison.
    StateCompareResult Compare(const Json& document) { return StateDataComparator().Compare(*Read(document)); }
    QF::Auth::BrainCloud::CheckRemoteStateResult<CloudStateData> Check() {
        return Run(Service::CheckRemoteState<CloudStateData>("Main", {}));
    }
};

TEST_F(CloudCopyRuleTest, TheCopyWithMoreLevelsWinsThenTheOneWithMoreMoneyAndATieKeepsTheLocalCopy) {
    struct Case {
        const char* name;
        int localLevels;
        float localMoney;
        int remoteLevels;
        float remoteMoney;
        bool changedExternally;
        StateCompareResult expected;
    };
    // Most rows set one criterion against a lower one, so the order of the rules is tested and not
    // just each rule. In the first row the device leads 10 to 2 in levels and 9.99 to 0 in money,
    // yet the outside change decides. In the third, 99.0 in money can't make up for 4 levels
    // against 5.
    const std::vector<Case> cases{
        {"changed outside the game, behind on everything", 10, 9.99f, 2, 0.0f, true, StateCompareResult::Remote},
        {"more levels, less money", 3, 9.99f, 4, 0.0f, false, StateCompareResult::Remote},
        {"fewer levels, more money", 5, 0.0f, 4, 99.0f, false, StateCompareResult::Local},
        {"equal levels, more money", 4, 1.99f, 4, 4.99f, false, StateCompareResult::Remote},
        {"equal levels, less money", 4, 4.99f, 4, 1.99f, false, StateCompareResult::Local},
        {"equal on everything", 4, 1.99f, 4, 1.99f, false, StateCompareResult::Local},
        {"a fresh copy against a fresh game", 0, 0.0f, 0, 0.0f, false, StateCompareResult::Local},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLocalLevels(c.localLevels);
        SetLocalMoney(c.localMoney);
        testlog::LogCapture log;
        EXPECT_EQ(Compare(CloudCopy(c.remoteLevels, c.remoteMoney, c.changedExternally)), c.expected);
        // With all records present the comparison has nothing to report, whichever side wins.
        EXPECT_FALSE(log.Contains("StateDataComparator")) << log.Text();
    }
}

TEST_F(CloudCopyRuleTest, PrestigeLevelsOfEveryRoundCountOnBothSides) {
    // Remote: 10 linear levels, prestige round 3 with 2 levels in it: 2 + 10 x 2 + 10 = 32.
    const Json remote = CloudCopy(10, 0.0f, false, authtest::ClientVersion, 3, 2);
    // 31 and 33 lie on either side of the remote total of 32. Counting just the 10 linear levels,
    // or leaving out the finished rounds, would already lose to 31.
    SetLocalLevels(31);
    EXPECT_EQ(Compare(remote), StateCompareResult::Remote);
    SetLocalLevels(33);
    EXPECT_EQ(Compare(remote), StateCompareResult::Local);
    // A copy claiming an enormous round counts as far ahead, not as wrapped below zero.
    SetLocalLevels(1000);
    // The total is 2 + 10 x 2147483646 + 10 = 21474836472, which in 32 bits would wrap to -8 and
    // lose to the 1000 local levels.
    EXPECT_EQ(Compare(CloudCopy(10, 0.0f, false, authtest::ClientVersion, 2147483647, 2)), StateCompareResult::Remote);
}

TEST_F(CloudCopyRuleTest, AMissingRecordKeepsTheLocalCopyWithOneLoggedProblem) {
    struct Case {
        const char* name;
        const char* removed;
        const char* message;
    };
    // The second case needs equal levels, 4 on both sides, because purchases are looked at only
    // after a tie in levels.
    for (const Case c : {Case{"no progress", "progress",
                              "StateDataComparator.CompareByMaxLevel: can't find progress data in remote state"},
                         Case{"no purchases at equal levels", "purchases",
                              "StateDataComparator.CompareByInAppWorth: can't find purchases data in remote state"}}) {
        SCOPED_TRACE(c.name);
        SetLocalLevels(4);
        SetLocalMoney(0.0f);
        // The cloud copy has 50.0 in money against 0, so going on to the money rule after missing
        // progress would give Remote. The expected Local shows that the comparison stops at the
        // missing record.
        Json remote = CloudCopy(4, 50.0f);
        remote["states"].erase(c.removed);
        testlog::LogCapture log;
        EXPECT_EQ(Compare(remote), StateCompareResult::Local);
        EXPECT_EQ(log.Count(c.message), 1) << log.Text();
    }
}

TEST_F(CloudCopyRuleTest, ACopyWithoutRecordsKeepsTheLocalCopyQuietly) {
    // Both documents claim an outside change, which otherwise wins outright; without records there
    // is nothing to take over. An empty "states" and an absent one are treated alike.
    for (const Json& remote : {Json{{"client_ver", authtest::ClientVersion}, {"ext_changed", true}, {"states", Json::object()}},
                               Json{{"client_ver", authtest::ClientVersion}, {"ext_changed", true}}}) {
        testlog::LogCapture log;
        EXPECT_EQ(Compare(remote), StateCompareResult::Local);
        EXPECT_EQ(log.Text(), "");
    }
}

TEST_F(CloudCopyRuleTest, ARemoteStateThatIsNoSaveDocumentKeepsTheLocalCopy) {
    authtest::TestState other;
    testlog::LogCapture log;
    // The comparator accepts other state types than the game's own and finds out at run time. A
    // mismatch gives Local and a log entry.
    EXPECT_EQ(StateDataComparator().Compare(other), StateCompareResult::Local);
    EXPECT_TRUE(log.Contains("StateDataComparator.Compare: remote state type mismatch, expected StateData")) << log.Text();
}

// ---- the whole rule, through the back-end client's check ----------------------------

TEST_F(CloudCopyRuleTest, TheCheckAfterALoginTellsWhatHappensNext) {
    LoginAnonymously();
    // An empty cloud is an ordinary success, not a failure.
    EXPECT_EQ(Check().ResultType(), CheckRemoteStateResultType::Success);  // nothing in the cloud yet

    SetLocalLevels(2);
    PutCloudCopy(CloudCopy(5, 0.0f));
    const auto wins = Check();
    EXPECT_EQ(wins.ResultType(), CheckRemoteStateResultType::NeedReplaceState);
    // An assertion that ends the test, since at() on the next line would throw if the key were
    // absent.
    ASSERT_TRUE(Service::StateDataToReplace().contains("Main"));
    EXPECT_EQ(Service::StateDataToReplace().at("Main").entityVersion, wins.RemoteStateEntityVersion());
    // Drops the held copy, so that the last expectation of this test speaks of the later checks
    // alone.
    Service::ResetStateDataToReplace("Main");

    // The local copy is preferred while the cloud entity is newer than the device expects.
    SetLocalLevels(9);
    // The device now expects version 0 while the stored entity has a higher one, and 9 local
    // levels beat the 5 in the cloud.
    Cloud().SetNextEntityVersion(0);
    const auto preferred = Check();
    EXPECT_EQ(preferred.ResultType(), CheckRemoteStateResultType::RemoteStateEntityVersionHigherButLocalStateIsPreferred);
    // Taking over the reported version is all that changes before the next check; with the
    // versions in step, the same two saves give Success.
    Cloud().SetNextEntityVersion(preferred.RemoteStateEntityVersion());
    EXPECT_EQ(Check().ResultType(), CheckRemoteStateResultType::Success);
    EXPECT_FALSE(Service::StateDataToReplace().contains("Main"));
}

TEST_F(CloudCopyRuleTest, ACopyOfANewerClientOpensNoReplacement) {
    LoginAnonymously();
    // By the comparison rule this copy would win, through both its 50 levels and the outside
    // change. The newer client version settles the matter first.
    PutCloudCopy(CloudCopy(50, 0.0f, true, authtest::ClientVersion + 1000));
    EXPECT_EQ(Check().ResultType(), CheckRemoteStateResultType::RemoteStateClientVersionHigher);
    EXPECT_TRUE(Service::StateDataToReplace().empty());
}

TEST_F(CloudCopyRuleTest, ADamagedOrHostileCopyFailsTheCheckAndKeepsTheLocalState) {
    Json tooMany = CloudCopy(50, 0.0f, true);
    // The bound is inclusive, so this adds one record more than the limit, on top of those the
    // copy already holds.
    for (int i = 0; i <= engine::InputLimits::MaxSaveDocumentRecords; ++i)
        tooMany["states"]["extra" + std::to_string(i)] = Json::object();
    Json unknownType = CloudCopy(50, 0.0f, true);
    // The three copies changed here would all win if they were accepted, so an empty replacement
    // map shows that they were turned down while being read.
    unknownType["states"]["progress"]["$type"] = "Evil.Type, Evil";
    Json wrongShape = CloudCopy(50, 0.0f, true);
    wrongShape["states"]["progress"]["Episodes"] = "not a map";
    const std::vector<std::pair<const char*, Json>> copies{
        {"a client version that is no number", Json{{"client_ver", "1.19"}, {"states", Json::object()}}},
        {"states is a list", Json{{"client_ver", 1}, {"states", Json::array()}}},
        {"too many records", tooMany},
        {"a record of an unknown type", unknownType},
        {"a record of the wrong shape", wrongShape},
    };
    LoginAnonymously();
    for (const auto& [name, copy] : copies) {
        SCOPED_TRACE(name);
        PutCloudCopy(copy);
        SetLocalLevels(1);
        EXPECT_EQ(Check().ResultType(), CheckRemoteStateResultType::Fail);
        EXPECT_TRUE(Service::StateDataToReplace().empty());
        // The local progress still has the one level set above, so nothing of the failed copy's 50
        // levels was applied.
        EXPECT_EQ(State().Require<::Dozered::Core::Controller::ProgressController>().FinishedLevelsCount(), 1);
    }
}

}  // namespace
