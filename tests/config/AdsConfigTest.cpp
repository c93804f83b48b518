/*
 * Checks the advertising configuration and the reward draws that go with it. Country filters,
 * placements and accuracy game entries are read from XML through one shared mapper and then
 * queried. The reward pools are built by hand, and a draw function passed in replaces chance, so
 * each weighted pick can be worked out from the numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/model/AdsConfig.h"
#include "tests/config/GameMapper.h"

namespace {

using namespace Dozered::Core::Config;
using QF::Core::ConfigSerializer::ConfigTypes;

configtest::GameMapper& Mapper() {
    // Made on the first call and shared by the tests, so the codecs are built once.
    static configtest::GameMapper mapper(ConfigTypes::Of<AdsConfig, AccuracyADGameConfig>());
    return mapper;
}

TEST(CountryInfo, AllowedAndIgnoredCodes) {
    struct Case {
        const char* raw;
        std::map<std::string, bool> allowed;
    };
    // With only banned codes, everything else is allowed, even an empty code. One plain code turns
    // the text into a list of the only allowed ones. The trailing comma in "!RU," adds an empty
    // entry that counts as such a code, so US is refused and only the empty code passes. Blanks
    // are trimmed, but case matters.
    const Case cases[] = {
        {"!RU, !BY", {{"RU", false}, {"BY", false}, {"US", true}, {"", true}}},
        {"US,GB", {{"US", true}, {"GB", true}, {"RU", false}}},
        {"!RU,", {{"RU", false}, {"US", false}, {"", true}}},
        {"", {{"US", true}, {"", true}}},
        {" us ", {{"us", true}, {"US", false}}},
    };
    for (const Case& c : cases) {
        const CountryInfo info(c.raw);
        for (const auto& [code, allowed] : c.allowed)
            EXPECT_EQ(info.IsCountryAllowed(code), allowed) << '"' << c.raw << "\" / " << code;
    }
}

TEST(PlacementInfo, IntervalsPerUse) {
    const auto config = Mapper().ReadNew<AdsConfig>(R"(<root high_tier_countries="US,,GB"><placements>
        <placement name="chest" country="!RU" min_interval="2m"><intervals>
        <interval time="1m"/><interval time="5m"/><interval time="30m"/></intervals></placement>
        <placement name="plain" min_interval="2m"/><placement name="chest" daily_limit="9"/></placements></root>)");
    const PlacementInfo* chest = config.FindPlacement("chest");
    ASSERT_NE(chest, nullptr);
    // The second "chest" has a limit of 9; reading 0 shows that the first one is found.
    EXPECT_EQ(chest->DailyLimit, 0);
    // The use count indexes the interval list: 0 gives 1 minute, 2 gives 30, and 7 stays on the
    // last entry. A negative use gives no wait. The 2 minute minimum does not raise the 1 minute
    // entry.
    const std::pair<int, int64_t> cases[] = {{-1, 0}, {0, 1}, {1, 5}, {2, 30}, {7, 30}};
    for (const auto& [use, minutes] : cases) EXPECT_EQ(chest->GetInterval(use).MsLong(), minutes * 60'000) << use;
    // Without a list of intervals the minimum interval is used: 2 minutes are 120,000 ms.
    EXPECT_EQ(config.FindPlacement("plain")->GetInterval(3).MsLong(), 120'000);
    EXPECT_FALSE(chest->CountryFilter.IsCountryAllowed("RU"));
    EXPECT_TRUE(chest->CountryFilter.IsCountryAllowed("DE"));
    // The empty entry between the two commas is dropped here, unlike in the country filter.
    EXPECT_EQ(config.GetHighTierCountries(), (std::set<std::string>{"US", "GB"}));
    EXPECT_EQ(config.FindPlacement("none"), nullptr);
}

// All candidates share type and value, so in these tests the name alone tells one kind from
// another.
std::shared_ptr<WeightedRewardItemInfo> Candidate(std::string name, int32_t weight) {
    auto item = std::make_shared<WeightedRewardItemInfo>();
    item->Name = std::move(name);
    item->Type = RewardItemType::Currency;
    item->Value = 1;
    item->Weight = weight;
    return item;
}

TEST(MultipleRewardPool, DrawsDifferentRewards) {
    MultipleRewardPool pool;
    pool.RewardCount = 3;
    pool.Rewards = {Candidate("a", 1), Candidate("b", 1)};
    // Three rewards are asked for but only two exist, so the result is shorter than the count.
    EXPECT_EQ(pool.GetRewards().size(), 2u);

    // Same kind twice: the second draw has no other kind and takes what is left.
    MultipleRewardPool same;
    same.RewardCount = 2;
    same.Rewards = {Candidate("a", 1), Candidate("a", 1)};
    const WeightedRewardList both = same.GetRewards();
    ASSERT_EQ(both.size(), 2u);
    // Compares pointers: the two rewards look alike but are separate entries, so no entry is
    // handed out twice.
    EXPECT_NE(both[0], both[1]);
}

TEST(SingleRewardPool, ByWeight) {
    const WeightedRewardList zero = {Candidate("a", 0), Candidate("b", 0)};
    // With a total weight of zero the first candidate is taken; a missing pool gives null.
    EXPECT_EQ(SingleRewardPool::GetRandomReward(&zero, nullptr)->Name, "a");
    EXPECT_EQ(SingleRewardPool::GetRandomReward(nullptr, nullptr), nullptr);

    // The weights add up to 14: a covers the draw up to 10, b up to 11 and c up to 14. A factor of
    // 0.75 gives 10.5 and so b; 1.0 gives 14 and still finds c.
    const WeightedRewardList pool = {Candidate("a", 10), Candidate("b", 1), Candidate("c", 3)};
    const auto at = [](float value) { return [value](float bound) { return value * bound; }; };
    EXPECT_EQ(SingleRewardPool::GetRandomReward(&pool, nullptr, at(0.0f))->Name, "a");
    EXPECT_EQ(SingleRewardPool::GetRandomReward(&pool, nullptr, at(0.75f))->Name, "b");
    EXPECT_EQ(SingleRewardPool::GetRandomReward(&pool, nullptr, at(1.0f))->Name, "c");

    // A drawn candidate of a kind already taken passes to the next free one in
    // pool order; past the end of the pool the next walk starts at its head.
    struct Case {
        const char* taken;
        float draw;
        const char* drawn;
    };
    // 0.2 draws 2.8, which is a; as a is taken, b follows. 0.9 draws 12.6, which is c and free.
    // 1.0 draws c, which is taken and last, so the walk goes on at a.
    for (const Case& c : {Case{"a", 0.2f, "b"}, Case{"a", 0.9f, "c"}, Case{"c", 1.0f, "a"}, Case{"b", 0.75f, "c"}}) {
        SCOPED_TRACE(std::string(c.taken) + " taken, draw " + std::to_string(c.draw));
        // The weight of 0 differs from the pool's, which shows that a taken reward is matched by
        // its kind and not by its weight.
        const WeightedRewardList taken = {Candidate(c.taken, 0)};
        EXPECT_EQ(SingleRewardPool::GetRandomReward(&pool, &taken, at(c.draw))->Name, c.drawn);
    }
    // Every kind taken: after its attempts the last candidate stands.
    EXPECT_EQ(SingleRewardPool::GetRandomReward(&pool, &pool, at(0.0f))->Name, "c");
}

TEST(AccuracyADGameConfig, EntryAndMultiplier) {
    const auto config = Mapper().ReadNew<AccuracyADGameConfig>(R"(<root><multiplication_rewards>
        <multiplication start_level="0" min_coins_for_mult="0"><rewards><reward position="Max" mult_value="3"/></rewards></multiplication>
        <multiplication start_level="5" min_coins_for_mult="100"><visuals><visual type="Coin"/></visuals>
          <rewards><reward position="Average" mult_value="2"/></rewards></multiplication>
        </multiplication_rewards></root>)");
    // The second entry fits level 5 but asks for 100 coins, so 50 coins fall back to the first.
    // With level 6 and 100 coins both fit and the later one wins. The result points into the
    // configuration.
    EXPECT_EQ(config.FindEntry(5, 50), &config.Multiplications[0]);
    const MultiplicationInfo* rich = config.FindEntry(6, 100);
    ASSERT_EQ(rich, &config.Multiplications[1]);
    EXPECT_FLOAT_EQ(rich->GetMultiplier(Dozered::Common::AccuracyGamePosition::Average), 2.0f);
    // This entry has no reward for Max, so the neutral 1 is returned and not the 3 of the first
    // entry.
    EXPECT_FLOAT_EQ(rich->GetMultiplier(Dozered::Common::AccuracyGamePosition::Max), 1.0f);
    // Level -1 lies below the lowest start level, so no entry fits.
    EXPECT_EQ(config.FindEntry(-1, 0), nullptr);
}

}  // namespace
