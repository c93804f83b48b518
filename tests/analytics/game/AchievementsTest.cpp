/*
 * Checks how achievement progress and leaderboard scores are stored in the game state and passed
 * on to the platform's game services. The tests call the two controllers of a running game and
 * then read the simulated services, which list the reports in the order they came. RestartGame
 * stands for a new launch, so what is still there afterwards was saved. The simulated services are
 * one shared instance, which the fixture clears around each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "analytics/controller/AchievementsController.h"
#include "analytics/controller/ExternalLeaderboardsController.h"
#include "platform/gameservices/SimulatedGameServices.h"
#include "tests/analytics/game/AnalyticsWorld.h"

namespace {

using Dozered::Core::Controller::Achievements::AchievementsController;
using Dozered::Core::Controller::ExternalLeaderboards::ExternalLeaderboardsController;
using Dozered::Platform::GameServices::IAchievementService;
using platform::gameservices::SimulatedGameServices;

// A service that reports itself as not ready but records the ids it is given through SetProgress.
// The controller gets its own instance from a factory, out of the test's reach, so the list is
// static; a test has to clear it before use.
class NotReadyService final : public IAchievementService {
public:
    void SetAsAchieved(const std::string&) override {}
    void SetProgress(const std::string& id, int32_t) override { sent.push_back(id); }
    void ShowNativeAchievementsWindow() override {}
    bool IsReady() const override { return false; }
    static inline std::vector<std::string> sent;
};

class AchievementsTest : public analyticsgame::AnalyticsWorld {
protected:
    void SetUp() override {
        AnalyticsWorld::SetUp();
        SimulatedGameServices::Instance().Clear();
        StartGame();
        // Starting the game may itself report progress. The second Clear drops such reports, so
        // the tests count from zero.
        SimulatedGameServices::Instance().Clear();
    }
    void TearDown() override {
        // The factory is static and would otherwise still supply its service to the games of later
        // tests.
        AchievementsController::SetServiceFactoryForTests({});
        SimulatedGameServices::Instance().Clear();
        AnalyticsWorld::TearDown();
    }
    static AchievementsController& Achievements() { return Game().Require<AchievementsController>(); }
    static ExternalLeaderboardsController& Leaderboards() {
        return Game().Require<ExternalLeaderboardsController>();
    }
    static std::vector<std::pair<std::string, int32_t>> Reported() {
        std::vector<std::pair<std::string, int32_t>> found;
        for (const auto& r : SimulatedGameServices::Instance().AchievementReports()) found.emplace_back(r.id, r.progress);
        return found;
    }
    static std::vector<std::pair<std::string, int32_t>> Scores() {
        std::vector<std::pair<std::string, int32_t>> found;
        for (const auto& r : SimulatedGameServices::Instance().ScoreReports()) found.emplace_back(r.leaderboardId, r.score);
        return found;
    }
};

TEST_F(AchievementsTest, TheFirstRestaurantAdvancesEveryRestaurantAchievementWithoutASaveRequest) {
    const int before = Game().SaveRequestCount();
    Achievements().ReportRestaurantFinished();
    EXPECT_EQ(Game().SaveRequestCount(), before);
    ASSERT_EQ(Achievements().AchievementInfos().size(), 11u);
    for (const auto& info : Achievements().AchievementInfos()) EXPECT_EQ(Achievements().CurrentProgress(info.Id), 1) << info.Id;
    EXPECT_TRUE(Achievements().IsAchieved("complete_rest_1"));
    EXPECT_FALSE(Achievements().IsAchieved("complete_rest_3"));
    EXPECT_EQ(Achievements().Goal("complete_rest_3"), 3);
    EXPECT_EQ(Reported().size(), 11u);
    // The one already complete stays at its goal; the platform hears the count.
    Achievements().ReportRestaurantFinished();
    EXPECT_EQ(Achievements().CurrentProgress("complete_rest_1"), 1);
    EXPECT_EQ(Achievements().CurrentProgress("complete_rest_3"), 2);
    // The first call made reports 0 to 10, one for each of the 11 achievements, so index 11 is the
    // first report of the second call.
    EXPECT_EQ(Reported()[11], (std::pair<std::string, int32_t>{"complete_rest_1", 2}));
}

// The stored value is the smaller of the request and the goal, while the platform gets the request
// as it is: 150 of 100 is stored as 100 and sent as 150. A request below the goal, 3 of 5, is the
// same on both sides.
TEST_F(AchievementsTest, ProgressIsCappedAtTheGoalButSentAsRequested) {
    struct Case {
        std::string id;
        int32_t requested;
        int32_t stored;
    };
    for (const auto& c : std::vector<Case>{{"complete_rest_100", 150, 100}, {"complete_rest_5", 3, 3}, {"get_megacombo", 7, 1}}) {
        SimulatedGameServices::Instance().Clear();
        Achievements().SetProgress(c.id, c.requested);
        EXPECT_EQ(Achievements().CurrentProgress(c.id), c.stored) << c.id;
        EXPECT_EQ(Reported(), (std::vector<std::pair<std::string, int32_t>>{{c.id, c.requested}}));
    }
}

TEST_F(AchievementsTest, AnAchievementWithoutAGoalIsAchievedAtOneAndAskedToBeSaved) {
    const int before = Game().SaveRequestCount();
    Achievements().SetAsAchieved("first_place_tournament");
    EXPECT_EQ(Achievements().CurrentProgress("first_place_tournament"), 1);
    EXPECT_TRUE(Achievements().IsAchieved("first_place_tournament"));
    EXPECT_GT(Game().SaveRequestCount(), before);
    // With a goal, being achieved means the goal itself, here 10 rather than 1.
    Achievements().SetAsAchieved("complete_rest_10");
    EXPECT_EQ(Achievements().CurrentProgress("complete_rest_10"), 10);
}

TEST_F(AchievementsTest, TheSavedProgressReachesThePlatformOnTheNextLoad) {
    Achievements().SetAsAchieved("get_megacombo");
    Achievements().SetProgress("complete_rest_5", 2);
    // Cleared before the restart, so the reports checked below come from loading alone. Just the
    // two achievements with progress are sent; those still at 0 are left out.
    SimulatedGameServices::Instance().Clear();
    RestartGame();
    EXPECT_EQ(Reported(), (std::vector<std::pair<std::string, int32_t>>{{"get_megacombo", 1}, {"complete_rest_5", 2}}));
    EXPECT_EQ(Achievements().CurrentProgress("complete_rest_5"), 2);
}

// The factory is set before the restart so that the new game's controller is made with it.
// Progress on the other achievements is dropped and stays at 0, and is not kept for later. The
// prestige unlock is stored and also sent, and it arrives through SetProgress, the one call the
// fake records.
TEST_F(AchievementsTest, WhileTheServiceIsNotReadyOnlyThePrestigeUnlockIsKept) {
    AchievementsController::SetServiceFactoryForTests([] { return std::make_unique<NotReadyService>(); });
    NotReadyService::sent.clear();
    RestartGame();
    Achievements().SetAsAchieved("get_megacombo");
    Achievements().ReportRestaurantFinished();
    Achievements().SetAsAchieved("unlock_prestige");
    EXPECT_EQ(Achievements().CurrentProgress("get_megacombo"), 0);
    EXPECT_EQ(Achievements().CurrentProgress("complete_rest_1"), 0);
    EXPECT_TRUE(Achievements().IsAchieved("unlock_prestige"));
    EXPECT_EQ(NotReadyService::sent, (std::vector<std::string>{"unlock_prestige"}));
}

// Each accepted amount posts the new total: 120, then 120 + 30 = 150. The -50 neither lowers the
// total nor posts a score, and level -1 is not posted either. The total survives a restart, and
// adding the largest int32_t to 150 stops at that value instead of wrapping to a negative one.
TEST_F(AchievementsTest, TheMoneyTotalOnlyGrowsAndIsPostedWithTheLevel) {
    Leaderboards().AddEarnedMoneyToLeaderboardScore(120);
    Leaderboards().AddEarnedMoneyToLeaderboardScore(-50);
    Leaderboards().AddEarnedMoneyToLeaderboardScore(30);
    Leaderboards().SetLevelProgress(-1);
    Leaderboards().SetLevelProgress(12);
    EXPECT_EQ(Leaderboards().TotalEarnedMoneyOnLevels(), 150);
    EXPECT_EQ(Scores(), (std::vector<std::pair<std::string, int32_t>>{{"soft_score", 120}, {"soft_score", 150}, {"level_score", 12}}));
    RestartGame();
    EXPECT_EQ(Leaderboards().TotalEarnedMoneyOnLevels(), 150);
    // At the top of its range the total stays there.
    Leaderboards().AddEarnedMoneyToLeaderboardScore(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Leaderboards().TotalEarnedMoneyOnLevels(), std::numeric_limits<int32_t>::max());
}

TEST_F(AchievementsTest, ThePlatformWindowsOpenThroughTheServices) {
    Achievements().ShowNativeAchievementsWindow();
    Leaderboards().ShowNativeLeaderboardWindow();
    EXPECT_EQ(SimulatedGameServices::Instance().AchievementWindowsShown(), 1);
    EXPECT_EQ(SimulatedGameServices::Instance().LeaderboardWindowsShown(), 1);
}

TEST_F(AchievementsTest, AStoredListThatIsNoListFailsTheRecord) {
    using Dozered::Core::Controller::Achievements::AchievementsControllerState;
    AchievementsControllerState state;
    EXPECT_ANY_THROW(from_json(nlohmann::ordered_json::parse(R"({"cfg_ver":0,"AchievementStates":{"a":1}})"), state));
    nlohmann::ordered_json tooMany{{"AchievementStates", nlohmann::ordered_json::array()}};
    // The condition is <=, so the list gets one entry more than the maximum, the smallest size
    // that has to be refused.
    for (size_t i = 0; i <= AchievementsControllerState::MaxAchievementStates; ++i)
        tooMany["AchievementStates"].push_back({{"Id", "a"}, {"CurrentProgress", 1}});
    EXPECT_ANY_THROW(from_json(tooMany, state));
    from_json(nlohmann::ordered_json::parse(R"({"AchievementStates":[{"Id":"get_megacombo","CurrentProgress":1}]})"), state);
    // The same state object went through two failed reads before this one, so a size of 1 also
    // shows that nothing from them was left in it.
    ASSERT_EQ(state.AchievementStates.size(), 1u);
    EXPECT_EQ(state.AchievementStates[0].Id, "get_megacombo");
}

}  // namespace
