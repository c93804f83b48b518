/*
 * Builds analytics events from plain facts and checks the names and property maps that come out,
 * with small numbers whose totals can be worked by hand. Prices, attempt counts and booster groups
 * reach the events through functions held by AnalyticsHelper, so the shared fixture installs fixed
 * ones before each test and replaces them with an empty set afterwards. Level finish tests start
 * from one common set of facts and change a field or two. The naming rules run as a table of cases
 * over the same fixture.
 */
#include <gtest/gtest.h>

#include "analytics/client/AnalyticsEvents.h"
#include "config/model/RewardItem.h"

namespace {

using namespace Dozered::Analytics;
using Dozered::Common::LevelFinishReason;
using Dozered::Common::LevelId;
using Dozered::Common::Enum::BoosterType;

// Throws when the key is absent or the value is held as another type than int64_t, so a property
// sent as a float or a text fails the test instead of being converted.
int64_t IntOf(const AnalyticsProperties& p, const std::string& key) { return std::get<int64_t>(p.at(key)); }

class AnalyticsEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The three functions stand for price, attempt and group. KingsFeast costs 30 and all
        // other boosters 10, every level is on attempt 4, and only KingsFeast and AdTime have a
        // named group. The expected numbers in the tests below depend on these values.
        AnalyticsHelper::SetSources({[](BoosterType type) { return type == BoosterType::KingsFeast ? 30 : 10; },
                                     [](const LevelId&) { return 4; },
                                     [](BoosterType type) {
                                         if (type == BoosterType::KingsFeast) return std::string("pre_level");
                                         return std::string(type == BoosterType::AdTime ? "in_level" : "");
                                     }});
    }
    // The sources belong to AnalyticsHelper and not to the fixture, so without this they would
    // stay in place for whatever test runs next in the process.
    void TearDown() override { AnalyticsHelper::SetSources({}); }

    // The five earned amounts before the multiplier add up to 138: 10 + 5 + 100 + 20 + 3. The
    // difficulty bonus of 7 is kept apart because it is added after the multiplication.
    static LevelFinishedEvent::Facts Finished(LevelFinishReason reason, int32_t prestigeRound = 0) {
        LevelFinishedEvent::Facts facts;
        facts.LevelId = LevelId("Bakery", 2, Dozered::Common::LevelHandlerType::Normal);
        facts.FinishReason = reason;
        facts.PrestigeRound = prestigeRound;
        facts.EarnedByTips = 10;
        facts.EarnedByCombo = 5;
        facts.EarnedByFood = 100;
        facts.EarnedByBoosterPriceIncrease = 20;
        facts.EarnedByBoosterTips = 3;
        facts.TotalEarnedMultiplier = 1.5f;
        facts.EarnedByDifficultyBonus = 7;
        return facts;
    }
};

TEST_F(AnalyticsEventsTest, LevelFinishedTotalsAreMultipliedAndRoundedUp) {
    auto p = LevelFinishedEvent(Finished(LevelFinishReason::LevelWon)).EventProperties();
    // 138 * 1.5 = 207.
    EXPECT_EQ(IntOf(p, "earned_money_total"), 207);
    EXPECT_EQ(IntOf(p, "added_hard"), 207);
    // Tips, combo and food alone, 10 + 5 + 100, with no multiplier applied.
    EXPECT_EQ(IntOf(p, "earned_money_without_boosters"), 115);
    // 10 from tips and 3 from booster tips, also unmultiplied.
    EXPECT_EQ(IntOf(p, "added_tips"), 13);
    // The bonus is not multiplied: 207 + 7 = 214.
    EXPECT_EQ(IntOf(p, "earned_money_total_with_bonus"), 214);
    // The level index 2 is counted from zero, the reported number from one.
    EXPECT_EQ(IntOf(p, "episode_level_number"), 3);
    EXPECT_EQ(IntOf(p, "attempt"), 4);
    EXPECT_EQ(std::get<std::string>(p.at("goal")), "money");

    auto rounded = Finished(LevelFinishReason::LevelWon);
    rounded.TotalEarnedMultiplier = 1.01f;  // 139.38 goes up to 140
    EXPECT_EQ(IntOf(LevelFinishedEvent(rounded).EventProperties(), "earned_money_total"), 140);
}

struct FinishCase {
    LevelFinishReason reason;
    int32_t prestigeRound;
    const char* name;
    const char* reasonQuit;  // nullptr: none
};

// Deriving from the fixture gives the parameterised cases the same installed sources as the plain
// tests.
class LevelFinishNameTest : public AnalyticsEventsTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(LevelFinishNameTest, NamesFollowTheReasonAndTheRound) {
    const auto& c = GetParam();
    LevelFinishedEvent event(Finished(c.reason, c.prestigeRound));
    EXPECT_EQ(event.EventName(), c.name);
    auto p = event.EventProperties();
    if (c.reasonQuit) {
        EXPECT_EQ(std::get<std::string>(p.at("reason_quit")), c.reasonQuit);
    } else {
        EXPECT_FALSE(p.contains("reason_quit"));
    }
    // Round 0 means no prestige: the key is then left out altogether, not sent as 0. From round 1
    // on it is present and the episode name gets its prefix.
    EXPECT_EQ(p.contains("prestige_round"), c.prestigeRound >= 1);
    EXPECT_EQ(std::get<std::string>(p.at("episode")), c.prestigeRound >= 1 ? "PrestigeBakery" : "Bakery");
}

// Winning and losing carry no quit reason; the other four reasons send their own enumerator name.
// The second row shows that a prestige round only puts a prefix before the usual event name.
INSTANTIATE_TEST_SUITE_P(
    Reasons, LevelFinishNameTest,
    ::testing::Values(FinishCase{LevelFinishReason::LevelWon, 0, "level_won", nullptr},
                      FinishCase{LevelFinishReason::LevelWon, 2, "prestige_level_won", nullptr},
                      FinishCase{LevelFinishReason::LevelLost, 0, "level_losed", nullptr},
                      FinishCase{LevelFinishReason::PlayerLeft, 0, "level_quit", "PlayerLeft"},
                      FinishCase{LevelFinishReason::Cheat, 0, "level_won_cheat", "Cheat"},
                      FinishCase{LevelFinishReason::PausedOrClosedApp, 0, "level_suspended", "PausedOrClosedApp"},
                      FinishCase{LevelFinishReason::None, 0, "level_finish_unknown", "None"}));

TEST_F(AnalyticsEventsTest, AdRevenueStepsAreNamedInCentsBelowADollar) {
    EXPECT_EQ(AdRevenueEvent(40).EventName(), "ad_revenue_40cents");
    // Whole dollars are cut, not rounded: 250 cents give 2. Exactly 100 cents already counts as a
    // dollar.
    EXPECT_EQ(AdRevenueEvent(250).EventName(), "ad_revenue_2dollar");
    EXPECT_EQ(AdRevenueEvent(100).EventName(), "ad_revenue_1dollar");
    EXPECT_TRUE(AdRevenueEvent(40).EventProperties().empty());
}

TEST_F(AnalyticsEventsTest, UsedBoostersAddTheirCountsAndCosts) {
    AnalyticsProperties empty;
    AnalyticsHelper::LogUsedBoostsToProps(empty, {});
    // With no boosters the three totals are still written as zeros. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(empty, (AnalyticsProperties{{"boosts_in_hard", int64_t{0}},
                                          {"real_boosts_in_hard", int64_t{0}},
                                          {"boosts_used", int64_t{0}}}));

    auto facts = Finished(LevelFinishReason::LevelWon);
    // Each pair feeds different totals: the first number goes into the used counts and
    // real_boosts_in_hard, the second into boosts_in_hard. OrlaneLevel and HiddenNoOvercook add to
    // none of the totals checked here, although the price source would give them 10 each.
    facts.UsedBoosters = {{BoosterType::KingsFeast, {2, 3}},
                          {BoosterType::AdTime, {0, 1}},
                          {BoosterType::OrlaneLevel, {5, 5}},
                          {BoosterType::HiddenNoOvercook, {1, 1}}};
    auto p = LevelFinishedEvent(facts).EventProperties();
    EXPECT_EQ(IntOf(p, "boost_kings_feast_used"), 2);
    // A first number of 0 writes no key for that booster, yet its second number still adds 10 * 1
    // to boosts_in_hard.
    EXPECT_FALSE(p.contains("boost_ad_time_used"));
    EXPECT_EQ(IntOf(p, "boosts_used"), 2);
    EXPECT_EQ(IntOf(p, "boosts_in_hard"), 30 * 3 + 10 * 1);
    // 30 * 2 for KingsFeast and 10 * 0 for AdTime.
    EXPECT_EQ(IntOf(p, "real_boosts_in_hard"), 60);
    EXPECT_EQ(IntOf(p, "boosts_pre_level_used"), 2);
    EXPECT_EQ(IntOf(p, "boosts_in_level_used"), 0);
    EXPECT_EQ(IntOf(p, "boosts_post_level_used"), 0);
}

TEST_F(AnalyticsEventsTest, LevelStartInAPrestigeRound) {
    LevelStartedEvent::Facts facts;
    facts.LevelId = LevelId("Bakery", 0, Dozered::Common::LevelHandlerType::Normal);
    facts.GlobalLevelIndex = 9;
    facts.PrestigeRound = 1;
    LevelStartedEvent event(facts);
    EXPECT_EQ(event.EventName(), "prestige_level_start");
    auto p = event.EventProperties();
    // The global index 9 is reported from one, as 10.
    EXPECT_EQ(IntOf(p, "level_number"), 10);
    EXPECT_EQ(IntOf(p, "prestige_round"), 1);
    EXPECT_EQ(std::get<std::string>(p.at("random_boost_option")), "Unknown");
    EXPECT_EQ(LevelStartedEvent(LevelStartedEvent::Facts{}).EventName(), "level_start");
}

TEST_F(AnalyticsEventsTest, RewardsOfOneKindAddUp) {
    auto coins = [](int value) {
        auto info = std::make_shared<Dozered::Core::Config::RewardItemInfo>();
        info->Type = Dozered::Core::Config::RewardItemType::Currency;
        info->Name = "Soft";
        info->Value = value;
        return std::make_shared<Dozered::Core::Rewards::CurrencyRewardItem>(info);
    };
    RewardReceivedEvent event("level_win", {coins(50), coins(70)});
    // Two rewards of the same currency share one key, so their values must be summed: 50 + 70 =
    // 120.
    EXPECT_EQ(IntOf(event.EventProperties(), "added_hard"), 120);
}

TEST_F(AnalyticsEventsTest, ImpressionDataFollowsAndMayNotRepeatAKey) {
    RewardedAdWatched watched(3, {{"ad_placement", std::string("shop")}});
    EXPECT_EQ(std::get<std::string>(watched.EventProperties().at("ad_type")), "RewardedVideo");
    EXPECT_EQ(std::get<std::string>(watched.EventProperties().at("ad_placement")), "shop");
    // The event writes daily_watch_count itself, so impression data with the same key is refused
    // at construction and neither value silently replaces the other.
    EXPECT_THROW(RewardedAdWatched(3, {{"daily_watch_count", int64_t{1}}}), std::invalid_argument);
}

TEST_F(AnalyticsEventsTest, SmallRecords) {
    // A missing rate id still produces the key, since at() would throw without it.
    EXPECT_EQ(std::get<std::string>(RateWindowSkippedEvent(CanShowRateWindowResult::SkipNoInternet, "MetaPopup", std::nullopt)
                                        .EventProperties()
                                        .at("rate_id")),
              "");
    BoosterPurchased nameless(BoosterType::OrlaneLevel, 1.0f, 5);
    EXPECT_EQ(std::get<std::string>(nameless.EventProperties().at("type")), "");
    EXPECT_TRUE(nameless.EventProperties().contains("boosts_"));
    EXPECT_EQ(AnalyticsHelper::GetEpisodeName("Bakery", 0), "Bakery");
    EXPECT_EQ(AnalyticsHelper::GetEpisodeName("Bakery", 2), "PrestigeBakery");
}

}  // namespace
