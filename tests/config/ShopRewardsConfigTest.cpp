/*
 * Checks the shop, freebie, offerwall and rewards configs by mapping XML literals into them
 * through one shared mapper. Besides plain fields, the tests cover the lookups on top of them: the
 * prestige reward for a round, the reward for a difficulty, the freebie pack whose turn it is and
 * the index of a carousel slide. Boundary and not-found inputs are included, as callers must tell
 * a null or -1 result from a real one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/model/FreebieConfig.h"
#include "config/model/OfferwallConfig.h"
#include "config/model/RewardsConfig.h"
#include "config/model/ShopConfig.h"
#include "tests/config/GameMapper.h"

namespace {

using namespace Dozered::Core::Config;
using Dozered::Common::DifficultyGrade;
using QF::Core::ConfigSerializer::ConfigTypes;

// Built on first use and shared by the tests, which read into new objects and so do not affect
// each other.
configtest::GameMapper& Mapper() {
    static configtest::GameMapper mapper(ConfigTypes::Of<ShopConfig, FreebieConfig, OfferwallConfig, RewardsConfig>());
    return mapper;
}

// A null reward and one with an empty list both give an empty name, which is why the prestige test
// checks for null separately.
std::string RewardName(const DefaultReward* reward) {
    return reward && !reward->Rewards.empty() ? reward->Rewards[0]->Name : "";
}

TEST(RewardsConfig, PrestigeRewardsOfTheLastRoundReached) {
    const auto config = Mapper().ReadNew<RewardsConfig>(R"(<root><prestige_rewards>
        <prestige_reward prestige_round="1"><rewards><reward name="r1" type="Currency" value="1"/></rewards></prestige_reward>
        <prestige_reward prestige_round="3"><rewards><reward name="r3" type="Currency" value="1"/></rewards></prestige_reward>
        <prestige_reward prestige_round="5"><rewards><reward name="r5" type="Currency" value="1"/></rewards></prestige_reward>
        </prestige_rewards></root>)");
    // The entry with the highest round not above the requested one applies: round 4 falls between
    // 3 and 5 and gives "r3", and round 9 stays on the last entry. Before round 1 there is no
    // entry.
    const std::pair<int, std::string> cases[] = {{0, ""}, {1, "r1"}, {2, "r1"}, {4, "r3"}, {5, "r5"}, {9, "r5"}};
    for (const auto& [round, name] : cases) EXPECT_EQ(RewardName(config.FindPrestigeRewards(round)), name) << round;
    EXPECT_EQ(config.FindPrestigeRewards(0), nullptr);
}

TEST(RewardsConfig, FirstDifficultyEntryOfTheGrade) {
    // Two entries share the grade; the lookup returns the first in document order and does not
    // merge them, hence a single reward. A grade without an entry gives null.
    const auto config = Mapper().ReadNew<RewardsConfig>(R"(<root><difficulty_rewards>
        <difficulty_reward difficulty_grade="Hard"><rewards><reward name="first" type="Currency" value="10"/></rewards></difficulty_reward>
        <difficulty_reward difficulty_grade="Hard"><rewards><reward name="second" type="Currency" value="20"/></rewards></difficulty_reward>
        </difficulty_rewards></root>)");
    const DifficultyReward* hard = config.FindDifficultyReward(DifficultyGrade::Hard);
    ASSERT_NE(hard, nullptr);
    ASSERT_EQ(hard->Rewards.size(), 1u);
    EXPECT_EQ(hard->Rewards[0]->Name, "first");
    EXPECT_EQ(hard->DifficultRewardItems().size(), 1u);
    EXPECT_EQ(config.FindDifficultyReward(DifficultyGrade::SuperHard), nullptr);
}

TEST(FreebieConfig, PacksInTurn) {
    const auto config = Mapper().ReadNew<FreebieConfig>(R"(<root start_level="4" loop_timeout="2h"><freebie_rewards>
        <rewards><reward name="a" type="Currency" value="1"/></rewards>
        <rewards><reward name="b" type="Currency" value="1"/></rewards>
        <rewards><reward name="c" type="Currency" value="1"/><reward name="d" type="Currency" value="1"/></rewards>
        </freebie_rewards></root>)");
    ASSERT_EQ(config.Rewards.size(), 3u);
    EXPECT_EQ(config.Rewards[2].Rewards.size(), 2u);
    EXPECT_EQ(config.StartLevel, 4);
    EXPECT_EQ(config.LoopTimeout.MsLong(), 7'200'000);
    std::vector<int32_t> given;
    // The saved index is fed back as a player's stored progress would be. With three packs it runs
    // 0, 1, 2, and NextPackIndex(2) returns to 0, so five turns give 0, 1, 2, 0, 1.
    int32_t saved = 0;
    for (int i = 0; i < 5; ++i) {
        given.push_back(config.PackIndex(saved));
        saved = config.NextPackIndex(saved);
    }
    EXPECT_EQ(given, (std::vector<int32_t>{0, 1, 2, 0, 1}));
    // A stored index can be out of range, for instance if the list has become shorter. It is
    // clamped, not wrapped: 7 gives the last index 2, where a remainder would give 1, and -3 gives
    // 0. With no packs at all the result is -1, which must not be used as an index.
    EXPECT_EQ(config.PackIndex(7), 2);
    EXPECT_EQ(config.PackIndex(-3), 0);
    EXPECT_EQ(FreebieConfig().PackIndex(0), -1);
}

TEST(ShopConfig, CarouselSlides) {
    // The name "offers" appears twice and GetSlideIndex reports the first, so the third slide
    // cannot be reached by name. A slide without a visual attribute gets "default".
    const auto config = Mapper().ReadNew<ShopConfig>(R"(<root shop_icon_min_level="6"><carousel slide_duration="5s">
        <slide name="offers"/><slide name="offerwall" visual="gold"/><slide name="offers" visual="x"/></carousel></root>)");
    EXPECT_EQ(config.ShopIconMinLevel, 6);
    // The carousel is held by pointer, so the test stops here if it was not read, before the lines
    // below dereference it.
    ASSERT_NE(config.Carousel, nullptr);
    EXPECT_EQ(config.Carousel->SlideDuration.MsLong(), 5000);
    EXPECT_EQ(config.Carousel->Slides[0].Visual, "default");
    EXPECT_EQ(config.Carousel->Slides[1].Visual, "gold");
    EXPECT_EQ(config.Carousel->GetSlideIndex("offers"), 0);
    EXPECT_EQ(config.Carousel->GetSlideIndex("offerwall"), 1);
    EXPECT_EQ(config.Carousel->GetSlideIndex("unknown"), -1);
}

TEST(OfferwallConfig, ReadsItsSettings) {
    // The two durations use different units but are compared in milliseconds: "1h" is 3'600'000
    // and "30m" is 1'800'000.
    const auto config = Mapper().ReadNew<OfferwallConfig>(
        R"(<root is_enabled="true" start_level="3" warning_window_timeout="1h" total_ad_count="10" ad_chest_count="2"
           is_enabled_for_paying="false" time_after_open="30m" tag="wall" exchange_rate="100"/>)");
    EXPECT_TRUE(config.IsEnabled);
    EXPECT_EQ(config.StartLevel, 3);
    EXPECT_EQ(config.WarningWindowTimeout.MsLong(), 3'600'000);
    EXPECT_EQ(config.TotalAdCount, 10);
    EXPECT_EQ(config.AdChestCount, 2);
    EXPECT_FALSE(config.IsEnabledForPaying);
    EXPECT_EQ(config.TimeAfterOpen.MsLong(), 1'800'000);
    EXPECT_EQ(config.Tag, "wall");
    EXPECT_EQ(config.ExchangeRate, 100);
}

}  // namespace
