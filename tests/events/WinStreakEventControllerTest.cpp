/*
 * Drives the win-streak controller through the same events the game fires, while the test owns the
 * clock, the configuration and the number of finished levels. UpdateEventData picks or ends an
 * event. LevelFinished then moves the streak and queues coins on the win-streak reward track, and
 * LevelStarted raises a flag that costs the streak if the app dies mid-level. Streak, event id,
 * end time and flag sit in one saved record, which the tests read directly and carry across
 * Restart. Most tests must call UpdateEventData first, since without an active event a finished
 * level has no stages to climb.
 */
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "core/controller/StateJson.h"
#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/io/InputLimits.h"
#include "events/controller/WinStreakEventController.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/LevelStarted.h"
#include "tests/economy/EconomyFixture.h"
#include "values/LevelFinishReason.h"

namespace {

using namespace economytest;
using Dozered::Common::LevelFinishReason;
using Dozered::Core::Controller::State::WinStreakEventControllerState;
using Dozered::Core::Controller::WinStreakEvent::WinStreakEventConfig;
using Dozered::Core::Controller::WinStreakEvent::WinStreakEventController;
using Dozered::Core::Controller::WinStreakEvent::WinStreakEventInfo;
using Dozered::Core::Rewards::RewardsTrack;
using QF::Events::EventManager;

// The win-streak event over a game clock the test sets: events "ws" (stages with
// "hard" 10, 20, 30) and "late", both from T0 - 1 h; "ws" ends at T0 + 2 h.
class WinStreakEventControllerTest : public EconomyFixture {
protected:
    // The configurations go into the port before the refresh, so the controller meets both events
    // from the first test line on. The Events object has to exist here because SetMinLevel writes
    // through it.
    void SetUp() override {
        EconomyFixture::SetUp();
        config = port->Set(std::make_shared<WinStreakEventConfig>());
        config->WinStreakEventsInfo = {Event("ws", {10, 20, 30}, 2h), Event("late", {5}, 48h)};
        defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
        defs->Events = std::make_shared<Dozered::Core::Config::EventsInfo>();
        State().TryRefreshConfigs();
    }
    // The length counts from T0, not from the start time: 2h gives a window of three hours, from
    // T0 - 1 h to T0 + 2 h. Each number in the list becomes one stage, in climbing order.
    static WinStreakEventInfo Event(const std::string& id, std::vector<int32_t> hard, std::chrono::hours length) {
        WinStreakEventInfo info;
        info.Id = id;
        info.StartTime = T0 - 1h;
        info.EndTime = T0 + length;
        for (int32_t coins : hard) info.StagesInfo.emplace_back().HardReward = coins;
        return info;
    }
    // Changes the shared definitions in place and then refreshes, as SetUp does after filling
    // them.
    void SetMinLevel(int32_t level) {
        defs->Events->WinStreakMinLevel = level;
        State().TryRefreshConfigs();
    }
    WinStreakEventController& Streak() { return State().Require<WinStreakEventController>(); }
    // Looked up anew on each call, so a test that calls Restart never holds a reference from
    // before it.
    WinStreakEventControllerState& Record() { return *RecordOf<WinStreakEventControllerState>(Streak()); }
    Dozered::Core::Controller::RewardsController& Rewards() {
        return State().Require<Dozered::Core::Controller::RewardsController>();
    }
    void StartLevel() { EventManager::Fire(Dozered::Events::LevelStarted{}); }
    // The reason travels through the event manager, so the controller reacts as a subscriber and
    // is not called directly.
    void Finish(LevelFinishReason reason) { EventManager::Fire(Dozered::Events::LevelFinished{{}, reason}); }
    // The coins queued on the win-streak track since the last call.
    int32_t TakePendingCoins() {
        int32_t coins = 0;
        for (const auto& info : Rewards().GetAllPendingRewardInfos(RewardsTrack::WinStreakEvent)) coins += info->Value;
        Rewards().CollectAllPendingRewards(RewardsTrack::WinStreakEvent);
        return coins;
    }

    std::shared_ptr<WinStreakEventConfig> config;
    std::shared_ptr<Dozered::Core::Config::DefsConfig> defs;
};

TEST_F(WinStreakEventControllerTest, WinsClimbTheStagesAndPayEachStageALossDropsTheStreak) {
    Streak().UpdateEventData(false);
    ASSERT_TRUE(Streak().HasActiveEvent());
    EXPECT_EQ(Record().Id, "ws") << "the first event in list order whose window holds now";
    EXPECT_EQ(Record().EndTime, T0 + 2h);
    struct Step {
        LevelFinishReason reason;
        int32_t paid, streak, previous;
    };
    // Each row starts from the state the row above left, so the order matters. The fourth win
    // stays at stage 3 and pays 30 again, with the previous streak still 2. The loss moves 3 into
    // the previous streak and sets the current one to 0. Leaving a level breaks the streak as a
    // loss does, and closing the app at streak 0 copies that 0 into the previous streak.
    const Step steps[] = {
        {LevelFinishReason::LevelWon, 10, 1, 0},    {LevelFinishReason::LevelWon, 20, 2, 1},
        {LevelFinishReason::LevelWon, 30, 3, 2},    {LevelFinishReason::LevelWon, 30, 3, 2},
        {LevelFinishReason::LevelLost, 0, 0, 3},    {LevelFinishReason::Cheat, 0, 0, 3},
        {LevelFinishReason::LevelWon, 10, 1, 0},    {LevelFinishReason::PlayerLeft, 0, 0, 1},
        {LevelFinishReason::PausedOrClosedApp, 0, 0, 0},
    };
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(index++);
        Finish(s.reason);
        EXPECT_EQ(TakePendingCoins(), s.paid);
        EXPECT_EQ(Streak().CurrentWinStreak(), s.streak);
        EXPECT_EQ(Streak().PreviousWinStreak(), s.previous);
    }
}

TEST_F(WinStreakEventControllerTest, RewardListsByStage) {
    // Edits the second stage of "ws" through the shared configuration object, before the event
    // starts.
    config->WinStreakEventsInfo[0].StagesInfo[1].HardReward = 0;
    Streak().UpdateEventData(false);
    // Returns -1 for an empty list, which keeps "no reward" apart from a reward of 0 coins. The
    // amount comes from HardReward, yet the item is named "Soft".
    const auto coins = [&](int32_t stage) {
        const auto list = Streak().GetRewardsForStage(stage);
        if (list.empty()) return -1;
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->Name, "Soft");
        EXPECT_EQ(list[0]->Type, Dozered::Core::Config::RewardItemType::Currency);
        return list[0]->Value;
    };
    EXPECT_EQ(coins(-1), -1);
    EXPECT_EQ(coins(0), 10);
    EXPECT_EQ(coins(1), -1) << "a stage of 0 coins pays nothing";
    EXPECT_EQ(coins(2), 30);
    EXPECT_EQ(coins(3), 30) << "the stage count itself is the last stage";
    EXPECT_EQ(coins(4), -1);

    // The stage of 0 coins still counts as a stage.
    Finish(LevelFinishReason::LevelWon);
    Finish(LevelFinishReason::LevelWon);
    EXPECT_EQ(Streak().CurrentWinStreak(), 2);
    // The first win pays 10 and the second nothing, so the two together leave 10.
    EXPECT_EQ(TakePendingCoins(), 10);

    // Cheats: only values within the stages.
    for (int32_t value : {0, 4, -1}) {
        Streak().CheatSetWinStreak(value);
        EXPECT_EQ(Streak().CurrentWinStreak(), 2) << value;
    }
    Streak().CheatSetWinStreak(3);
    // An accepted cheat value is written to the previous streak as well, which a real climb to 3
    // would leave at 2.
    EXPECT_EQ(Streak().PreviousWinStreak(), 3);
}

TEST_F(WinStreakEventControllerTest, TheCheatReasonAndALateLossLeaveTheStreak) {
    Streak().UpdateEventData(false);
    Finish(LevelFinishReason::LevelWon);
    StartLevel();
    // Starting a level raises the flag in advance, since a killed app gets no chance to report the
    // loss.
    EXPECT_TRUE(Record().BreakStreakOnLoad);
    Finish(LevelFinishReason::Cheat);
    EXPECT_TRUE(Record().BreakStreakOnLoad) << "a cheat finish leaves the flag as it was";
    EXPECT_EQ(Streak().CurrentWinStreak(), 1);

    SetNow(T0 + 3h);  // past the end, not ended yet
    Finish(LevelFinishReason::LevelLost);
    EXPECT_EQ(Streak().CurrentWinStreak(), 1);
    // The clock alone ends nothing: the event stays active until the next UpdateEventData, even an
    // hour past its end.
    EXPECT_TRUE(Streak().HasActiveEvent());
}

TEST_F(WinStreakEventControllerTest, AnAppKilledMidLevelBreaksTheStreakAtTheNextLoad) {
    Streak().UpdateEventData(false);
    Finish(LevelFinishReason::LevelWon);
    Finish(LevelFinishReason::LevelWon);
    TakePendingCoins();
    // The level is started and never finished, so the record goes into the restart with the flag
    // raised.
    StartLevel();
    Restart();
    SetNow(T0);
    State().TryRefreshConfigs();
    EXPECT_EQ(Record().Id, "ws");
    // The flag is spent once it has broken the streak; left raised, it would break the next streak
    // at a later load too.
    EXPECT_FALSE(Record().BreakStreakOnLoad);
    EXPECT_EQ(Streak().CurrentWinStreak(), 0);
    EXPECT_EQ(Streak().PreviousWinStreak(), 2);

    // A level that finished before the restart costs nothing.
    Finish(LevelFinishReason::LevelWon);
    StartLevel();
    // This finish settles the started level, so the restart keeps both wins.
    Finish(LevelFinishReason::LevelWon);
    Restart();
    EXPECT_EQ(Streak().CurrentWinStreak(), 2);
}

TEST_F(WinStreakEventControllerTest, TheSchedulerEndsAnExpiredEventAndStartsTheNextOnlyWhenUnlocked) {
    SetMinLevel(5);
    SetFinishedLevels(4);
    Streak().UpdateEventData(false);
    EXPECT_FALSE(Streak().HasActiveEvent()) << "locked below the minimum level";
    // The minimum is inclusive: 5 finished levels unlock a minimum of 5.
    SetFinishedLevels(5);
    Streak().UpdateEventData(false);
    ASSERT_EQ(Record().Id, "ws");
    Finish(LevelFinishReason::LevelWon);
    TakePendingCoins();

    std::vector<std::string> seen;
    // The handlers read the record at the moment they fire. "end:ws" thus shows that the end is
    // announced while the record still holds the old event, and "start:late" that the new one is
    // already in place.
    Streak().OnEventFinished.Subscribe(this, QF::Events::Action<>([&] { seen.push_back("end:" + Record().Id); }));
    Streak().OnEventStarted.Subscribe(this, QF::Events::Action<>([&] { seen.push_back("start:" + Record().Id); }));
    SetNow(T0 + 2h - 1s);
    Streak().UpdateEventData(false);
    EXPECT_TRUE(seen.empty());
    SetNow(T0 + 2h + 1s);
    SetFinishedLevels(4);  // locked again: an expired event is not ended either
    Streak().UpdateEventData(false);
    EXPECT_TRUE(seen.empty());
    SetFinishedLevels(5);
    Streak().UpdateEventData(false);
    // One update does both the ending and the start of the next event, in that order.
    EXPECT_EQ(seen, (std::vector<std::string>{"end:ws", "start:late"}));
    EXPECT_EQ(Streak().CurrentWinStreak(), 0);
    EXPECT_EQ(Streak().PreviousWinStreak(), 0);
}

TEST_F(WinStreakEventControllerTest, TheSchedulerTicksOnlyWhileTracking) {
    Streak().UpdateEventData(true);
    EXPECT_TRUE(Streak().IsTrackingEvents());
    EXPECT_EQ(Record().Id, "ws");
    SetNow(T0 + 2h + 1s);
    // No UpdateEventData call here: the tick alone must replace "ws", which ended a second ago.
    Step(90);  // the tick, once a second of game time
    EXPECT_EQ(Record().Id, "late");
    Streak().StopTrackingEvents();
    EXPECT_FALSE(Streak().IsTrackingEvents());
    // "late" ends at T0 + 48 h, so a running scheduler would have ended it by now.
    SetNow(T0 + 49h);
    Step(90);
    EXPECT_EQ(Record().Id, "late");
}

TEST_F(WinStreakEventControllerTest, AnEventGoneFromTheConfigurationHasNoStages) {
    Streak().UpdateEventData(false);
    Finish(LevelFinishReason::LevelWon);
    TakePendingCoins();
    // An empty configuration replaces the one with "ws", while the record keeps the event and its
    // streak of 1.
    auto other = std::make_shared<WinStreakEventConfig>();
    port->Set(other);
    State().TryRefreshConfigs();
    EXPECT_EQ(Streak().ActiveEventInfo(), nullptr);
    EXPECT_TRUE(Streak().GetRewardsForIncreasingWinStreak().empty());
    Finish(LevelFinishReason::LevelWon);
    EXPECT_EQ(Streak().CurrentWinStreak(), 1) << "no advance without stages";
    EXPECT_EQ(TakePendingCoins(), 0);
}

TEST_F(WinStreakEventControllerTest, ASavedRecordRoundTripsAndABadOneIsRefused) {
    Streak().UpdateEventData(false);
    Finish(LevelFinishReason::LevelWon);
    nlohmann::ordered_json json;
    to_json(json, Record());
    // The ordered JSON type keeps insertion order, so this comparison fixes the order of the keys
    // as well as their values.
    EXPECT_EQ(json.dump(),
              R"({"cfg_ver":0,"Id":"ws","CurrentWinStreak":1,"EndTime":")" +
                  Dozered::Core::Controller::StateJson::Date(T0 + 2h).get<std::string>() +
                  R"(","PreviousWinStreak":0,"BreakStreakOnLoad":false})");
    WinStreakEventControllerState back;
    from_json(json, back);
    EXPECT_EQ(back.Id, "ws");
    EXPECT_EQ(back.EndTime, T0 + 2h);
    EXPECT_EQ(back.CurrentWinStreak, 1);

    // In turn: a negative streak, a streak that is too large, an id that is a number, and an end
    // time that is no date.
    const char* bad[] = {R"({"CurrentWinStreak":-1})", R"({"PreviousWinStreak":100000})", R"({"Id":5})",
                         R"({"EndTime":"tomorrow"})"};
    for (const char* text : bad) {
        WinStreakEventControllerState state;
        EXPECT_ANY_THROW(from_json(nlohmann::ordered_json::parse(text), state)) << text;
    }
    // One byte over the limit, the shortest id that must be refused.
    nlohmann::ordered_json longId = {{"Id", std::string(engine::InputLimits::MaxWinStreakEventIdBytes + 1, 'x')}};
    WinStreakEventControllerState state;
    EXPECT_ANY_THROW(from_json(longId, state));
}

}  // namespace
