/*
 * Drives the level analytics through the events the game itself fires, then reads what was logged:
 * stored analytics events, the attribution and Firebase wrappers, and the sub-controller's level
 * context. The fixture starts a game and replaces the source of level facts with a scene the test
 * can alter. A level runs from LevelStarted to LevelFinished, and milestones depend on the
 * progress count at the moment of the finish, so that count has to be set before the finish is
 * fired. The wrappers keep their events between levels, which is why table-driven tests clear them
 * on each pass.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/game/ProgressAnalyticsSubController.h"
#include "config/model/LevelInfo.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "foundation/engine/EngineContext.h"
#include "tests/analytics/game/AnalyticsWorld.h"

namespace analyticsgame {
namespace {

using Dozered::Common::LevelFinishReason;
using Dozered::Core::Controller::Analytics::ILevelAnalyticsFacts;
using Dozered::Core::Controller::Analytics::ProgressAnalyticsSubController;
namespace Events = Dozered::Events;

// A kitchen scene with its level managers and one level record.
class KitchenScene final : public ILevelAnalyticsFacts {
public:
    std::shared_ptr<Dozered::Core::Config::LevelInfo> level = std::make_shared<Dozered::Core::Config::LevelInfo>();
    // An empty optional stands for a kitchen scene that is not there; the default holds figures,
    // so finishes are logged unless a test resets it.
    std::optional<LevelFigures> figures = LevelFigures{};

    // The id is ignored: whichever level is asked for, the same record comes back.
    std::shared_ptr<Dozered::Core::Config::LevelInfo> LevelRecord(const Dozered::Common::LevelId&) const override {
        return level;
    }
    std::optional<LevelFigures> Figures() const override { return figures; }
    int32_t TargetCount() const override { return 0; }
    int32_t AvailableUpgradeLevels(bool) const override { return 0; }
    int32_t DifficultyBonus(Dozered::Common::DifficultyGrade) const override { return 0; }
    int32_t StreakCounter(bool) const override { return 0; }
    LoadingFacts Loading() const override { return {}; }
};

class ProgressAnalyticsTest : public AnalyticsWorld {
protected:
    void SetUp() override {
        AnalyticsWorld::SetUp();
        StartGame();
        scene = std::make_shared<KitchenScene>();
        // Needs the started game, which owns the sub-controller. The test keeps its own pointer to
        // the same scene, so a later change to its figures is seen by the analytics.
        Sub<ProgressAnalyticsSubController>().SetFacts(scene);
    }

    static void StartLevel() {
        Events::LevelStarted started;
        started.CurLevelId = Dozered::Common::LevelId("TestRestaurant", 0, Dozered::Common::LevelHandlerType::Normal);
        EventManager::Fire(started);
    }
    static void FinishLevel(LevelFinishReason reason) {
        Events::LevelFinished finished;
        finished.FinishReason = reason;
        EventManager::Fire(finished);
    }
    // Plays one level to the end: the progress counts a won level before the finish is announced.
    void PlayLevel(LevelFinishReason reason, int32_t finishedBefore) {
        SetFinishedLevels(finishedBefore);
        StartLevel();
        if (reason == LevelFinishReason::LevelWon) SetFinishedLevels(finishedBefore + 1);
        FinishLevel(reason);
    }
    // Counts by prefix, so any stored level event spoils a test that expects none, whatever its
    // full name.
    static size_t LevelEvents() {
        size_t count = 0;
        for (const auto& e : testkit::StoredAnalyticsEvents())
            if (e.EventName.starts_with("level_")) ++count;
        return count;
    }

    std::shared_ptr<KitchenScene> scene;
};

TEST_F(ProgressAnalyticsTest, ACheatFinishLogsNothingAndForgetsTheLevel) {
    StartLevel();
    FinishLevel(LevelFinishReason::Cheat);
    EXPECT_EQ(LevelEvents(), 0u);
    // A cheat finish still closes the level, unlike a finish without scene figures, which leaves
    // it started.
    EXPECT_FALSE(Sub<ProgressAnalyticsSubController>().Context().IsStarted);
}

TEST_F(ProgressAnalyticsTest, TwoPausesLogOneSuspendedLevelAndTheRealFinishStillFollows) {
    StartLevel();
    auto& engine = QF::Utils::EngineContext::Instance();
    engine.OnPause.Fire(true);
    engine.OnPause.Fire(false);
    // The second pause and the quit both come while the same level runs, and neither may add to
    // the one suspended event.
    engine.OnPause.Fire(true);
    engine.OnQuit.Fire();
    EXPECT_EQ(Count("level_suspended"), 1u);
    EXPECT_TRUE(Sub<ProgressAnalyticsSubController>().Context().IsStarted);

    // Suspending is not finishing: the level stayed started, so its loss is logged once and only
    // then is the context cleared.
    FinishLevel(LevelFinishReason::LevelLost);
    EXPECT_EQ(Count("level_suspended"), 1u);
    EXPECT_EQ(Count("level_losed"), 1u);
    EXPECT_FALSE(Sub<ProgressAnalyticsSubController>().Context().IsStarted);
}

TEST_F(ProgressAnalyticsTest, AFinishWithoutTheSceneOrWithoutAStartedLevelLogsNothing) {
    // No level has been started yet, so this win has nothing to report.
    FinishLevel(LevelFinishReason::LevelWon);
    // From here the level does start, but its finish finds no figures.
    scene->figures.reset();
    StartLevel();
    FinishLevel(LevelFinishReason::LevelWon);
    EXPECT_EQ(LevelEvents(), 0u);
    // The level is still the running one.
    EXPECT_TRUE(Sub<ProgressAnalyticsSubController>().Context().IsStarted);
}

TEST_F(ProgressAnalyticsTest, ClosenessRoundsHalvesToEven) {
    struct Case {
        float progress, target, closeness;
    };
    // Eighths are exact in binary, so these are true ties: 1/8 is 12.5 and gives 12, 3/8 is 37.5
    // and gives 38, 5/8 is 62.5 and gives 62. A target of 0 gives 0 instead of a division by zero.
    for (const Case& c : std::vector<Case>{{45, 60, 75}, {1, 8, 12}, {3, 8, 38}, {5, 8, 62}, {60, 60, 100}, {3, 0, 0}})
        EXPECT_EQ(ProgressAnalyticsSubController::Closeness(c.progress, c.target), c.closeness)
            << c.progress << "/" << c.target;
}

TEST_F(ProgressAnalyticsTest, WonLevelMilestonesFollowTheFixedListThenEveryThirtieth) {
    struct Case {
        int32_t completed;
        bool sent;
    };
    // After 150 the step is thirty: 180 and 210 are sent, 151 is not. Below that the list decides,
    // with 2 on it and 7 not.
    for (const Case& c : std::vector<Case>{{2, true}, {7, false}, {30, true}, {150, true}, {151, false}, {180, true}, {210, true}}) {
        Dozered::Analytics::AppsflyerWrapper::Instance().LoggedEvents().Clear();
        // The win itself adds one, so the level before is passed: for 180 the count goes from 179
        // to 180.
        PlayLevel(LevelFinishReason::LevelWon, c.completed - 1);
        EXPECT_EQ(Has(Attribution(), "level_" + std::to_string(c.completed) + "_won"), c.sent) << c.completed;
    }
}

TEST_F(ProgressAnalyticsTest, TheThirtiethLevelMilestoneFollowsTheFinishedLevelsPlusOneAtEveryFinish) {
    struct Case {
        LevelFinishReason reason;
        int32_t finishedBefore;
        bool sent;
    };
    // Winning the 29th level or ending the 30th any other way reaches the mark; winning the 30th does not.
    for (const Case& c : std::vector<Case>{{LevelFinishReason::LevelWon, 29, false},
                                           {LevelFinishReason::LevelLost, 29, true},
                                           {LevelFinishReason::PlayerLeft, 59, true},
                                           {LevelFinishReason::PausedOrClosedApp, 89, true},
                                           {LevelFinishReason::Cheat, 29, false},
                                           {LevelFinishReason::LevelWon, 28, true},
                                           {LevelFinishReason::LevelLost, 30, false},
                                           {LevelFinishReason::LevelWon, 59, false}}) {
        Dozered::Analytics::FirebaseAnalyticsWrapper::Instance().LoggedEvents().Clear();
        PlayLevel(c.reason, c.finishedBefore);
        // The event keeps this one name at later multiples too, such as 60 and 90.
        EXPECT_EQ(Has(Firebase(), "level_30_won"), c.sent) << static_cast<int>(c.reason) << " " << c.finishedBefore;
    }
}

TEST_F(ProgressAnalyticsTest, PrestigeMilestonesCountRoundsAndEverySixtiethPrestigeLevel) {
    auto& prestige = Progress().Prestige;
    prestige.IsPrestigeRunning = true;
    prestige.PrestigeRound = 1;
    EventManager::Fire(Events::PrestigeModeRoundStarted{});
    // Starting round 1 means no round was won before it, so no round milestone may appear.
    for (const auto& name : Attribution()) EXPECT_FALSE(name.starts_with("prestige_round_")) << name;
    prestige.PrestigeRound = 3;
    // The milestone names the round just completed: starting round 3 reports round 2.
    EventManager::Fire(Events::PrestigeModeRoundStarted{});
    EXPECT_TRUE(Has(Attribution(), "prestige_round_2_won"));

    // Round 2 over 60 linear levels: 60 prestige levels in all.
    prestige.PrestigeRound = 2;
    // The round was changed without firing its start event, so the finish below is what has to
    // produce the level milestone.
    SetFinishedLevels(60);
    StartLevel();
    FinishLevel(LevelFinishReason::LevelWon);
    EXPECT_TRUE(Has(Attribution(), "prestige_level_60_won"));
    // No linear milestone during a prestige round.
    EXPECT_FALSE(Has(Firebase(), "level_30_won"));
}

TEST_F(ProgressAnalyticsTest, BoostersOfTheLevelAreCountedWithTheirPurchasedShare) {
    StartLevel();
    using Dozered::Common::Enum::BoosterType;
    // The flag marks a purchased booster: three uses with one flagged give 3 in all and 1
    // purchased.
    EventManager::Fire(Events::BoosterActivated(BoosterType::TrashCan, false));
    EventManager::Fire(Events::BoosterActivated(BoosterType::TrashCan, true));
    EventManager::Fire(Events::BoosterActivated(BoosterType::TrashCan, false));
    // A last-chance booster carries no such flag and counts as purchased.
    EventManager::Fire(Events::LevelLastChanceBoosterUsed{{}, BoosterType::AdTime});
    const auto& used = Sub<ProgressAnalyticsSubController>().Context().UsedBoosters;
    EXPECT_EQ(used.at(BoosterType::TrashCan).AllUsagesAmount, 3);
    EXPECT_EQ(used.at(BoosterType::TrashCan).PurchasedBoostsUsageAmount, 1);
    EXPECT_EQ(used.at(BoosterType::AdTime).PurchasedBoostsUsageAmount, 1);
}

TEST_F(ProgressAnalyticsTest, ResetRemovesEveryHandler) {
    auto& progress = Sub<ProgressAnalyticsSubController>();
    progress.Reset();
    // With the handlers gone, neither the start nor the pause below reaches the sub-controller, so
    // its context stays unstarted.
    StartLevel();
    QF::Utils::EngineContext::Instance().OnPause.Fire(true);
    EXPECT_FALSE(progress.Context().IsStarted);
    EXPECT_EQ(Count("level_suspended"), 0u);
}

}  // namespace
}  // namespace analyticsgame
