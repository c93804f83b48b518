/*
 * Checks the reward, leaderboard, condition and version records by mapping short XML snippets into
 * them and comparing fields and method results. The tests that map XML share one lazily built
 * mapper, while the append, clone and soft pack tests build their records in code. Where bad input
 * is reported through the log, a capture object is opened just before the step whose messages
 * matter. The last test also installs that mapper as the parser source of the configuration base
 * class and takes it out again at its end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/model/ConditionalValue.h"
#include "config/model/LeaderboardRewardsInfo.h"
#include "config/model/RewardPackInfo.h"
#include "config/model/VersionInfo.h"
#include "tests/config/GameMapper.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Core::Config;
using QF::Core::ConfigSerializer::ConfigTypes;

// The mapper is built on the first call and then lives until the program ends, so the tests share
// one instance. A record type that is to be read as a document root here belongs in this type
// list.
configtest::GameMapper& RewardRecordsMapper() {
    static configtest::GameMapper mapper(
        ConfigTypes::Of<RewardPackInfo, LeaderboardRewardsInfo, ConditionalValue, Common::VersionInfo>());
    return mapper;
}

// The result is returned by value, so a test owns its record and cannot disturb what another test
// reads.
template <typename T>
T Read(std::string_view xml) {
    return RewardRecordsMapper().ReadNew<T>(xml);
}

std::shared_ptr<RewardItemInfo> Reward(std::string name, RewardItemType type, int32_t value) {
    return std::make_shared<RewardItemInfo>(std::move(name), type, value);
}

TEST(RewardItemInfo, TimedRewardsCountTheirMinutes) {
    struct Case {
        const char* xml;
        RewardItemType type;
        int32_t value;
        int64_t durationMs;
    };
    // For the endless types the value comes from the duration in whole minutes and the value
    // attribute is overridden: "2h" gives 120 in place of 5, and "90s" gives 1 in place of 7, the
    // half minute being dropped. The duration itself keeps full precision, 90'000 ms. Other types
    // keep their written value and a zero duration, and a missing type reads as Unknown.
    const Case cases[] = {
        {R"(<reward name="KingsFeast" type="EndlessBooster" value="5" duration="2h"/>)", RewardItemType::EndlessBooster,
         120, 7'200'000},
        {R"(<reward name="Energy" type="EndlessEnergy" value="7" duration="90s"/>)", RewardItemType::EndlessEnergy, 1,
         90'000},
        {R"(<reward name="Soft" type="Currency" value="250"/>)", RewardItemType::Currency, 250, 0},
        {R"(<reward name="x" value="3"/>)", RewardItemType::Unknown, 3, 0},
    };
    for (const Case& c : cases) {
        const RewardPackInfo pack =
            Read<RewardPackInfo>(std::string("<reward_pack name=\"p\"><rewards>") + c.xml + "</rewards></reward_pack>");
        // This has to be an ASSERT, because the next line dereferences the first reward.
        ASSERT_EQ(pack.Rewards.size(), 1u) << c.xml;
        const RewardItemInfo& reward = *pack.Rewards[0];
        EXPECT_EQ(reward.Type, c.type) << c.xml;
        EXPECT_EQ(reward.Value, c.value) << c.xml;
        EXPECT_EQ(reward.Duration.MsLong(), c.durationMs) << c.xml;
    }
}

TEST(RewardItemInfo, AppendOnlyLikeRewards) {
    // Appending a reward of the same name and type adds both amounts: 100 + 50 gives 150, and 1 s
    // + 2 s gives 3000 ms.
    RewardItemInfo coins("Soft", RewardItemType::Currency, 100, QF::Utils::TimeDelta::FromSec(1));
    coins.Append(RewardItemInfo("Soft", RewardItemType::Currency, 50, QF::Utils::TimeDelta::FromSec(2)));
    EXPECT_EQ(coins.Value, 150);
    EXPECT_EQ(coins.Duration.MsLong(), 3000);

    // Opened after the successful append, so the count below covers just the two mismatches. The
    // first differs in name, the second in type; each logs one message and leaves the value at
    // 150.
    testlog::LogCapture log;
    coins.Append(RewardItemInfo("Prestige", RewardItemType::Currency, 50));
    coins.Append(RewardItemInfo("Soft", RewardItemType::Booster, 50));
    EXPECT_EQ(coins.Value, 150);
    EXPECT_EQ(log.Count("Something went wrong. Trying to add values of different types."), 2);
}

TEST(RewardItemInfo, CloneAndMultiply) {
    RewardItemInfo original("KingsFeast", RewardItemType::EndlessBooster, 30, QF::Utils::TimeDelta::FromMin(30));
    std::shared_ptr<RewardItemInfo> copy = original.Clone();
    // Multiply scales value and duration together: 30 becomes 90 and 30 minutes become 90 minutes.
    // The original still holding 30 shows that Clone made a separate object.
    copy->Multiply(3);
    EXPECT_EQ(copy->Value, 90);
    EXPECT_EQ(copy->Duration.MsLong(), 90 * 60'000);
    EXPECT_EQ(original.Value, 30);
    EXPECT_TRUE(original.IsEqualType(copy.get()));
    EXPECT_FALSE(original.IsEqualType(nullptr));
}

TEST(RewardPackInfo, SoftCurrencyAndSoftPacks) {
    RewardPackInfo pack;
    // The energy reward has an empty name, so the soft count comes from the currency entry alone
    // and energy does not stop the pack from being a soft one.
    pack.Rewards = {Reward("Soft", RewardItemType::Currency, 500), Reward("", RewardItemType::Energy, 2)};
    EXPECT_EQ(pack.SoftCurrencyCount(), 500);
    EXPECT_TRUE(pack.IsSoftRewardPack());

    RewardPackInfo withBooster;
    // This copies shared pointers, so both packs refer to the same reward objects; only the
    // vectors are separate. The added booster leaves the soft count at 500 but ends the pack's
    // status as a soft pack.
    withBooster.Rewards = pack.Rewards;
    withBooster.Rewards.push_back(Reward("KingsFeast", RewardItemType::Booster, 1));
    EXPECT_EQ(withBooster.SoftCurrencyCount(), 500);
    EXPECT_FALSE(withBooster.IsSoftRewardPack());

    RewardPackInfo prestigeFirst;
    // The soft entry is found behind another currency, so the result is 40 and not the 5 of the
    // first currency in the list.
    prestigeFirst.Rewards = {Reward("Prestige", RewardItemType::Currency, 5),
                             Reward("Soft", RewardItemType::Currency, 40)};
    EXPECT_EQ(prestigeFirst.SoftCurrencyCount(), 40);

    RewardPackInfo none;
    none.Rewards = {Reward("Prestige", RewardItemType::Currency, 5)};
    EXPECT_EQ(none.SoftCurrencyCount(), 0);
    EXPECT_FALSE(none.IsSoftRewardPack());
}

TEST(LeaderboardReward, PlaceRanges) {
    struct Case {
        const char* place;
        int32_t min, max;
        bool logged;
    };
    // One number gives a range of one place, and spaces around the numbers are ignored. "10-3"
    // parses as written: the bounds are neither swapped nor logged. Three parts, a word or a
    // missing upper bound leave both places at 0 and log an error.
    const Case cases[] = {
        {"1", 1, 1, false},    {" 2 - 5 ", 2, 5, false}, {"10-3", 10, 3, false},
        {"1-2-3", 0, 0, true}, {"first", 0, 0, true},    {"3-", 0, 0, true},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged by one place string from counting for
        // the next.
        testlog::LogCapture log;
        const LeaderboardRewardsInfo table = Read<LeaderboardRewardsInfo>(
            std::string(R"(<leaderboard_rewards name="t"><leaderboard_reward place=")") + c.place +
            R"("><rewards><reward name="Soft" type="Currency" value="1"/></rewards></leaderboard_reward></leaderboard_rewards>)");
        ASSERT_EQ(table.LeaderboardRewards.size(), 1u);
        EXPECT_EQ(table.LeaderboardRewards[0].MinPlace, c.min) << c.place;
        EXPECT_EQ(table.LeaderboardRewards[0].MaxPlace, c.max) << c.place;
        EXPECT_EQ(log.Contains("LeaderboardReward.TryParsePlaceRange: PlaceRaw parse error"), c.logged) << c.place;
    }
}

TEST(LeaderboardRewardsInfo, TheFirstMatchingRangeInDocumentOrder) {
    // The ranges overlap on purpose: place 2 fits both "1-3" and "2", and the earlier entry wins
    // with 300, although the later one is narrower. The reversed "10-3" matches neither 4 nor 5,
    // since no place is at least 10 and at most 3.
    const LeaderboardRewardsInfo table = Read<LeaderboardRewardsInfo>(R"(<leaderboard_rewards name="weekly">
        <leaderboard_reward place="1-3"><rewards><reward name="Soft" type="Currency" value="300"/></rewards></leaderboard_reward>
        <leaderboard_reward place="2"><rewards><reward name="Soft" type="Currency" value="200"/></rewards></leaderboard_reward>
        <leaderboard_reward place="10-3"><rewards><reward name="Soft" type="Currency" value="1"/></rewards></leaderboard_reward>
      </leaderboard_rewards>)");
    EXPECT_EQ(table.Name, "weekly");
    ASSERT_NE(table.GetRewards(2), nullptr);
    // Addresses are compared: GetRewards points into the table itself, so the pointer must not
    // outlive the table or a change to its list.
    EXPECT_EQ(table.GetRewards(2), &table.LeaderboardRewards[0].Rewards);
    EXPECT_EQ((*table.GetRewards(2))[0]->Value, 300);
    EXPECT_EQ(table.GetRewards(4), nullptr);
    EXPECT_EQ(table.GetRewards(5), nullptr);
}

TEST(LeaderboardReward, AMissingPlaceMakesTheDocumentUnreadable) {
    LeaderboardRewardsInfo table;
    // A missing place attribute throws, whereas a malformed one is merely logged and leaves the
    // range at 0.
    EXPECT_THROW(RewardRecordsMapper().Read(table, R"(<leaderboard_rewards name="t"><leaderboard_reward/></leaderboard_rewards>)"),
                 std::invalid_argument);
}

TEST(ConditionalValue, Comparisons) {
    using Dozered::Common::Enum::ConditionType;
    // With no attributes the rule behaves as "greater than 0": 1 passes and 0 does not.
    const ConditionalValue defaulted = Read<ConditionalValue>("<condition/>");
    EXPECT_EQ(defaulted.Condition, ConditionType::Greater);
    EXPECT_TRUE(defaulted.CheckValue(1));
    EXPECT_FALSE(defaulted.CheckValue(0));
    struct Case {
        const char* condition;
        bool below, equal, above;
    };
    // The columns are the results for 4, 5 and 6 against a threshold of 5. "None" and the number
    // "9" load without an exception, and then all three values are refused.
    const Case cases[] = {
        {"Greater", false, false, true},   {"GreaterEquals", false, true, true}, {"Equal", false, true, false},
        {"LessEquals", true, true, false}, {"Less", true, false, false},         {"None", false, false, false},
        {"9", false, false, false},
    };
    for (const Case& c : cases) {
        const ConditionalValue rule =
            Read<ConditionalValue>(std::string(R"(<condition condition=")") + c.condition + R"(" value="5"/>)");
        EXPECT_EQ(rule.CheckValue(4), c.below) << c.condition;
        EXPECT_EQ(rule.CheckValue(5), c.equal) << c.condition;
        EXPECT_EQ(rule.CheckValue(6), c.above) << c.condition;
    }
}

TEST(VersionInfo, LoadsThroughTheApplicationsParser) {
    // VersionInfo::Load is given only an XML element, so the parser has to be set beforehand
    // through this class-wide source.
    Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource([] { return &RewardRecordsMapper().parser; });
    QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(R"(<version value="1.19.1"/>)");
    Common::VersionInfo version;
    // Load fills the object it is called on and returns a reference to that same object, which the
    // address comparison confirms.
    EXPECT_EQ(&version.Load(document.DocumentElement()), &version);
    EXPECT_EQ(version.ToString(), "1.19.1");
    // The source is shared state that outlives the test, so it is cleared to keep later tests from
    // picking up this mapper.
    Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource(nullptr);
}

}  // namespace
