/*
 * Checks how a running level keeps time, decides its result and counts money and score. Most of
 * the tests set the level up, call Begin, then fire game events by hand or step frames and compare
 * the process manager's totals. Two separate notions of activity recur: once the time runs out the
 * current level stops counting, while the level as a whole stays active until it is finished,
 * which leaves room for extra time.
 */
#include "kitchen/play/place/IPlace.h"
#include "meta/manager/MetaManagers.h"
#include "tests/kitchen/level/LevelRunFixture.h"
#include "upgrades/manager/UpgradeManager.h"

namespace leveltest {
namespace {

class LevelRunTest : public LevelRunFixture {};

// One frame into 10.5 s the display has dropped the fraction and shows 10, and the level already
// counts as close to its end, but the ticking sound waits until the time itself is down to ten
// seconds.
TEST_F(LevelRunTest, TheClockShowsWholeSecondsAndTicksFromTenSecondsLeft) {
    SetTime(0, TimeDelta::FromMsLong(10500));
    Begin(0);
    ASSERT_NE(Clock(), nullptr);
    Frame();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().InfoToDisplay, "10");
    EXPECT_TRUE(progress.back().CloseToEnd);
    EXPECT_FALSE(progress.back().RestaurantClosed);
    EXPECT_EQ(progress.back().Type, LevelType::Time);
    EXPECT_FALSE(Clock()->IsClockSoundPlaying());
    process->CheatSetupLevelTime(10.0f);
    Frame();
    EXPECT_TRUE(Clock()->IsClockSoundPlaying());

    // Paused: the status still comes every frame, the clock stands.
    State().Get<C::PauseController>()->PauseBy(this);
    Frame();  // shows the last running frame's tick
    // Taken after the frame that still shows the last tick, so the three paused frames must add
    // exactly three reports with an unchanged value.
    const size_t before = progress.size();
    const float left = progress.back().CurValue;
    Frame(3);
    EXPECT_EQ(progress.size(), before + 3);
    EXPECT_EQ(progress.back().CurValue, left);
    State().Get<C::PauseController>()->UnpauseBy(this);
}

TEST_F(LevelRunTest, TheTimeRunsOutOnlyPastTheLimitAndAsksForTheLastChance) {
    Begin(0);
    // Cuts the 90 s clock down to a single frame, so the next Frame uses up exactly what is left
    // and lands on the limit.
    Clock()->UpdateTimer(FrameTime);
    Frame();  // elapsed equals the limit: not yet out
    EXPECT_TRUE(process->IsCurrentLevelActive());
    EXPECT_TRUE(Clock()->IsClockSoundPlaying());
    EXPECT_EQ(timeLeft, 0);
    Frame();
    EXPECT_FALSE(process->IsCurrentLevelActive());
    EXPECT_EQ(timeLeft, 1);
    EXPECT_FALSE(Clock()->IsClockSoundPlaying());
    // The attempt has stopped but the level isn't finished: it waits for the player to take or
    // refuse the last chance.
    EXPECT_TRUE(process->IsLevelActive());
    Frame();  // a zero clock runs out again with every running frame
    EXPECT_EQ(timeLeft, 2);

    // Extra time replaces the clock; the level counts again.
    gameplay->Balance->BoostersParams = std::make_shared<Config::BoosterParams>();
    gameplay->Balance->BoostersParams->AdditionalTime = std::make_shared<Config::AdditionalTimeBoosterInfo>();
    gameplay->Balance->BoostersParams->AdditionalTime->TimeForAdBooster = TimeDelta::FromSec(15);
    // The booster's length is read from the parameters set just above. The clock then holds 15 s
    // exactly, as no frame has run since, and visitors may spawn again.
    EventManager::Fire(Dozered::Events::BoosterActivated(BoosterType::AdTime, false));
    EXPECT_TRUE(process->IsCurrentLevelActive());
    EXPECT_EQ(Clock()->LevelTimeLeft(), TimeDelta::FromSec(15));
    EXPECT_TRUE(visitors->SpawnActive());
}

// Meeting the target early doesn't end the level; the win comes when the time is over. The 62
// frames take the clock past 1 s, and `timeLeft` staying 0 shows that a won level doesn't ask for
// the last chance.
TEST_F(LevelRunTest, AMetTargetWinsInTheFrameTheTimeRunsOut) {
    SetTime(0, TimeDelta::FromSec(1));
    SetTarget(0, LevelTarget::dish, 2);
    Begin(0);
    for (int i = 0; i < 2; ++i) EventManager::Fire(Dozered::Events::OrderCompleteOrderItem{});
    EXPECT_TRUE(process->IsCompleteLevelTarget());
    Frame(62);
    EXPECT_EQ(timeLeft, 0);
    EXPECT_FALSE(process->IsLevelActive());
    EXPECT_EQ(process->LastFinishReason(), LevelFinishReason::LevelWon);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].FinishReason, LevelFinishReason::LevelWon);
    EXPECT_EQ(process->LastFinishAttempt(), 0);
    EXPECT_EQ(Streak().GetStreakCounter(false), 1);
    EXPECT_TRUE(Streak().IsLevelCompleted());
}

// A target of 0 is met from the start, so completing wins at once. Leaving afterwards must neither
// publish a second finish event nor move the streak away from 1.
TEST_F(LevelRunTest, ALevelEndsOnce) {
    SetTarget(0, LevelTarget::like, 0);
    Begin(0);
    process->StartCompleteLevel(false);
    process->LeaveLevel(false);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].FinishReason, LevelFinishReason::LevelWon);
    EXPECT_EQ(Streak().GetStreakCounter(false), 1);
}

// Same met target as in the test above, but the `true` argument marks a loss by limit, which
// outweighs the target: the streak goes from 0 to -1.
TEST_F(LevelRunTest, AReachedTargetAfterALimitLossLoses) {
    SetTarget(0, LevelTarget::like, 0);
    Begin(0);
    process->StartCompleteLevel(true);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].FinishReason, LevelFinishReason::LevelLost);
    EXPECT_EQ(Streak().GetStreakCounter(false), -1);
}

TEST_F(LevelRunTest, ServedFoodPaysItsPricesAndTheBoostersExtraRoundedUpOnce) {
    gameplay->Balance->BoostersParams = std::make_shared<Config::BoosterParams>();
    gameplay->Balance->BoostersParams->KingsFeast = std::make_shared<Config::KingsFeastBoosterInfo>();
    gameplay->Balance->BoostersParams->KingsFeast->PriceIncrease = 1.25f;
    SetTarget(0, LevelTarget::money, 300);
    Begin(0);
    const std::vector<std::string> names{"Bun", "Patty", "Cheese", "Cola", "Fries"};
    // All models are stored before any pointer is taken, because a growing vector would move them
    // and leave the pointers in `five` dangling.
    std::vector<FoodModel> storage;
    for (const auto& name : names) storage.emplace_back(Dozered::Kitchen::Models::FoodModel(name));
    FoodModelList five;
    for (auto& food : storage) five.push_back(&food);
    EXPECT_EQ(process->CalculateMoneyForFoods(five), std::make_pair(0, 0));  // no upgrades to ask
    // Registering after Begin is enough, since prices are looked up when the money is calculated.
    Register(std::make_shared<Dozered::Manager::UpgradeManager>(Level(0), PriceFoods(names, 10)));
    EXPECT_EQ(process->CalculateMoneyForFoods(five), std::make_pair(50, 0));
    LevelCtl().SafeAddActiveBooster(BoosterType::KingsFeast, true);
    // The extra is a quarter of the whole sum: 50 * 0.25 = 12.5, rounded up to 13. Rounding each
    // food's 2.5 up to 3 would give 15.
    EXPECT_EQ(process->CalculateMoneyForFoods(five), std::make_pair(50, 13));

    // The money target counts the boosted item, combo money and nothing for a chain reset.
    auto items = std::make_shared<const FoodModelList>(FoodModelList{five[0], five[1], five[2]});
    EventManager::Fire(Dozered::Events::OrderCompleteOrderItem{items});
    // Three foods pay 30 and the booster adds 7.5, rounded up to 8, which makes 38. The combo's 10
    // brings it to 48, and the reset with step -1 adds nothing.
    EXPECT_EQ(process->CurLevelTargetProgress(), 38);
    EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = 1, .Money = 10});
    EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = -1, .Money = 0});
    EXPECT_EQ(process->CurLevelTargetProgress(), 48);
    ASSERT_NE(process->SoftCurrency(), nullptr);
    EXPECT_EQ(process->SoftCurrency()->SoftCurrencyReward()->Value, 48);
    EXPECT_EQ(process->SoftCurrency()->SoftCurrencyReward()->Name, "Soft");
    EXPECT_EQ(process->FoodIncome(), 30);
    EXPECT_EQ(process->BoosterMoney(), 8);
    EXPECT_EQ(process->TotalComboMoney(), 10);
}

// Of the three item events only the one flagged `true` counts a served visitor, with its 2 hearts.
// Two likes at 3 coins give 6 in tips, and the combo's 20 makes 26. The reset to step -1 keeps the
// score of 2.
TEST_F(LevelRunTest, TheScoreCountsServedAndLostVisitorsAndTheComboWhileTheLevelRuns) {
    gameplay->Balance->CoinsFromHearts = 3;
    SetTime(0, TimeDelta::FromMsLong(100));
    Begin(0);
    EventManager::Fire(Dozered::Events::VisitorItemCompleted{false, 3});
    EventManager::Fire(Dozered::Events::VisitorItemCompleted{false, 2});
    EventManager::Fire(Dozered::Events::VisitorItemCompleted{true, 2});
    for (int i = 0; i < 2; ++i) EventManager::Fire(Dozered::Events::VisitorLikeReceived{});
    EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = 3, .Money = 20, .Score = 2});
    EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = -1});
    EXPECT_EQ(process->ServedVisitorsCount(), 1);
    EXPECT_EQ(process->ServedVisitors()->TotalHearts, 2);
    EXPECT_EQ(process->TotalTips(), 6);
    EXPECT_EQ(process->ComboScore()->Score, 2);
    EXPECT_EQ(process->SoftCurrency()->SoftCurrencyReward()->Value, 26);

    Frame(10);  // the time is over: nothing counts but lost visitors
    // The checks below mean something only if the time really ran out within the ten frames, so
    // the test stops here otherwise.
    ASSERT_FALSE(process->IsCurrentLevelActive());
    EventManager::Fire(Dozered::Events::VisitorItemCompleted{true, 3});
    EventManager::Fire(Dozered::Events::VisitorLikeReceived{});
    EventManager::Fire(Dozered::Events::ComboStepChanged{.Step = 4, .Money = 20, .Score = 2});
    // A visitor who gives up is still counted as lost, while the served count, score and money
    // keep their earlier values.
    EventManager::Fire(Dozered::Events::VisitorTimerFinished{});
    EXPECT_EQ(process->ServedVisitorsCount(), 1);
    EXPECT_EQ(process->LeftVisitorsCount(), 1);
    EXPECT_EQ(process->ComboScore()->Score, 2);
    EXPECT_EQ(process->SoftCurrency()->SoftCurrencyReward()->Value, 26);
}

// One like counts before the time ends. The two later ones would complete the target of 3, so
// progress staying at 1 shows that a level can't be won while it waits for the last chance.
TEST_F(LevelRunTest, NothingCountsWhileTheTimeIsOver) {
    SetTime(0, TimeDelta::FromMsLong(100));
    SetTarget(0, LevelTarget::like, 3);
    Begin(0);
    EventManager::Fire(Dozered::Events::VisitorLikeReceived{});
    Frame(10);
    // At least one, not exactly one, because an empty clock reports again in each running frame.
    EXPECT_GE(timeLeft, 1);
    EventManager::Fire(Dozered::Events::VisitorLikeReceived{});
    EventManager::Fire(Dozered::Events::VisitorLikeReceived{});
    EXPECT_EQ(process->CurLevelTargetProgress(), 1);
}

}  // namespace
}  // namespace leveltest
