/*
 * Feeds short XML texts through one shared mapper and checks the live event records that come
 * back. Each test calls ReadNew for its own record class, so the parsing, the corrections made
 * during it and the lookups on the finished record are checked together. The mapper is all that
 * the tests share, since ReadNew hands each of them a new record. Two tests open a LogCapture
 * first, because the messages they count are written while the document is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/model/ExternalPromoConfig.h"
#include "config/model/LiveEventConfigs.h"
#include "tests/config/ConfigTypeSets.h"
#include "tests/config/GameMapper.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Core::Config;
using WinStreak = Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent::WinStreakEventConfig;

// Built on first use and kept until the program ends, so the set of types is described once and
// not again for each test.
configtest::GameMapper& LiveEventMapper() {
    static configtest::GameMapper mapper(configtest::LiveEventConfigTypes());
    return mapper;
}

// Two lists are named 'default', the first with one place and the second empty. Both stay in
// LeaderboardRewardsInfo, hence the size of 2, but the lookup by name gives element 0 and one
// message is logged for the repeat.
TEST(TournamentConfig, FirstLeaderboardEntryOfANameWins) {
    testlog::LogCapture log;
    const auto config = LiveEventMapper().ReadNew<TournamentConfig>(R"(<root>
        <bots_settings><behavior min_bot_level_time="30"/><bots_naming first_name_parts_amount="7"/><groups><group name="g"><bot group_size="4" schedule="s"/></group></groups></bots_settings>
        <main><event id="t1" min_level="2"><stages><stage reward_id="r" required_items="5"/></stages></event></main>
        <leaderboard_rewards name="default"><leaderboard_reward place="1"><rewards><reward name="a" type="Currency" value="1"/></rewards></leaderboard_reward></leaderboard_rewards>
        <leaderboard_rewards name="default"/></root>)");
    EXPECT_EQ(log.Count("TournamentConfig: duplicate leaderboard reward entries found: 'default'"), 1);
    ASSERT_EQ(config.LeaderboardRewardsInfo.size(), 2u);
    EXPECT_EQ(config.FindLeaderboardRewardsInfo("default"), config.LeaderboardRewardsInfo[0]);
    EXPECT_EQ(config.FindLeaderboardRewardsInfo(""), nullptr);
    // 't1' is the id of an event in the same document, so a null here shows that only the names of
    // reward lists are searched.
    EXPECT_EQ(config.FindLeaderboardRewardsInfo("t1"), nullptr);
    // A failed ASSERT ends the test here, before the next line would go through a null pointer.
    ASSERT_NE(config.BotsSettingsInfo, nullptr);
    EXPECT_EQ(config.BotsSettingsInfo->BehaviorInfo->MinBotLevelTime, 30);
    ASSERT_NE(config.BotsSettingsInfo->BotsNamingInfo, nullptr);
    EXPECT_EQ(config.BotsSettingsInfo->BotsNamingInfo->FirstNamePartsAmount, 7);
    EXPECT_EQ(config.BotsSettingsInfo->GroupsInfo.at(0).Bots.at(0).ScheduleId, "s");
    EXPECT_EQ(config.CascadeEventEventRootInfo->EventInfos.at(0).MinLevel, 2);
}

// The special list stands before the default one, so p1, which names no list, must resolve to
// element 1 and p2 to element 0. An event gets its list by name and not by position.
TEST(PrestigeLeaderboardConfig, EventWithoutRewardsUsesDefault) {
    const auto config = LiveEventMapper().ReadNew<PrestigeLeaderboardConfig>(R"(<root><events>
        <event event_id="p1" start_time="2024-05-10 12-00" end_time="2024-05-09 12-00"/>
        <event event_id="p2" start_time="2024-05-10 12-00" end_time="2024-05-11 12-00" rewards="special"/>
        <event event_id="p3" rewards="none"/></events>
        <leaderboard_rewards name="special"/><leaderboard_rewards name="default"/></root>)");
    ASSERT_EQ(config.Events.size(), 3u);
    EXPECT_EQ(config.Events[0].Rewards, "default");
    EXPECT_EQ(config.GetRewardsInfo(config.Events[0]), config.LeaderBoardPrestigeRewardsInfo[1]);
    EXPECT_EQ(config.GetRewardsInfo(config.Events[1]), config.LeaderBoardPrestigeRewardsInfo[0]);
    // 'none' is kept as an ordinary name and not replaced by the default. No list has that name,
    // so the result is null.
    EXPECT_EQ(config.GetRewardsInfo(config.Events[2]), nullptr);
    // p1 ends a day before it starts. Its duration is zero and not minus one day.
    EXPECT_TRUE(config.Events[0].GetDuration().IsZero());
    // Noon on 10 May to noon on 11 May is 24 hours, and 24 * 3,600,000 ms = 86,400,000 ms.
    EXPECT_EQ(config.Events[1].GetDuration().MsLong(), 86'400'000);
}

// The stage needs 10 items and its sub-stages need 5, 11, 10 and 20. Those above the stage's own
// number are removed, so s2 and s4 go, and s1 and s3 stay in their order. The limit itself is
// allowed, as s3 with exactly 10 shows.
TEST(CascadeEventConfig, StagesAndCommonMinLevel) {
    testlog::LogCapture log;
    auto config = LiveEventMapper().ReadNew<CascadeEvent::CascadeEventConfig>(R"(<root><main>
        <event id="c1" min_level="50"><stages><stage reward_id="r1" required_items="10">
          <sub_stage reward_id="s1" required_items="5"/><sub_stage reward_id="s2" required_items="11"/>
          <sub_stage reward_id="s3" required_items="10"/><sub_stage reward_id="s4" required_items="20"/>
        </stage></stages></event><event id="c2" min_level="60"/></main>
        <rewards><reward_pack name="r1"/></rewards></root>)");
    const auto& stage = config.CascadeEventEventRootInfo->EventInfos.at(0).StageInfos.at(0);
    ASSERT_EQ(stage.SubStageInfos.size(), 2u);
    EXPECT_EQ(stage.SubStageInfos[1].RewardId, "s3");
    EXPECT_EQ(log.Count("CascadeEventStageInfo.OnAfterParsing: Extra SubStageInfos removed. Count: 2"), 1);
    // Replaces the level of every event, whatever the document gave: 50 and 60 both become 7. The
    // record is not const for the sake of this call.
    config.CascadeEventEventRootInfo->SetupCommonMinLevel(7);
    for (const auto& info : config.CascadeEventEventRootInfo->EventInfos) EXPECT_EQ(info.MinLevel, 7);
    EXPECT_EQ(config.RewardInfos.size(), 1u);
}

// The second event has no stages and serves only to show an explicit view_id. In the rewards, the
// outer and inner elements are both called reward, so the test also shows that the two levels are
// kept apart.
TEST(ArcheologyEventConfig, EventsAndRewards) {
    const auto config = LiveEventMapper().ReadNew<Archeology::ArcheologyEventConfig>(R"(<root><main>
        <event id="dig" enabled="true" initial_pickaxe_count="5"><stages><stage>
          <common reward_id="r" reward_visual="Gold" setup_id="a"/><size x="6" y="7"/>
          <items><item id="vase"><positions><position x="1" y="2"/></positions></item></items>
          <additional_rewards><reward reward_id="extra" reward_visual="Silver" x="3" y="4"/></additional_rewards>
        </stage></stages></event><event id="dig2" view_id="other"/></main>
        <rewards><reward id="r"><reward name="Soft" type="Currency" value="10"/><reward name="KingsFeast" type="Booster" value="1"/></reward></rewards></root>)");
    const auto& events = config.ArcheologyEventRootInfo->EventInfos;
    ASSERT_EQ(events.size(), 2u);
    // Without a view_id the event takes its own id as the view.
    EXPECT_EQ(events[0].ViewId, "dig");
    EXPECT_EQ(events[1].ViewId, "other");
    // The document sets neither warning time, so these are the defaults: one day for the start and
    // five hours for the cooldown.
    EXPECT_EQ(events[0].EndWarningWindowShowStart.MsLong(), 86'400'000);
    EXPECT_EQ(events[0].EndWarningWindowShowCooldown.MsLong(), 5 * 3'600'000);
    const auto& stage = events[0].StageInfos.at(0);
    EXPECT_EQ(stage.CommonInfo->RewardVisualType, QF::Archeology::Core::Configs::ArcheologyEventRewardVisualType::Gold);
    EXPECT_EQ(stage.FieldSize->Y, 7);
    EXPECT_EQ(stage.ItemInfos.at(0).Positions.at(0).Y, 2);
    EXPECT_EQ(stage.AdditionalRewardInfos.at(0).X, 3);
    // One outer reward holding two items must give one entry of size 2, not three entries.
    ASSERT_EQ(config.ArcheologyEventRewardInfos.size(), 1u);
    EXPECT_EQ(config.ArcheologyEventRewardInfos[0].RewardItemInfos.size(), 2u);
}

// Stage numbers start at 1, so StageFor(1) is the first element, with a hard reward of 0.
TEST(WinStreakEventConfig, StagesInOrder) {
    const auto config = LiveEventMapper().ReadNew<WinStreak>(
        R"(<root><event id="w"><stage hard="0"/><stage hard="20"/><stage hard="50"/></event></root>)");
    const auto& event = config.WinStreakEventsInfo.at(0);
    EXPECT_EQ(event.StageFor(1)->HardReward, 0);
    EXPECT_EQ(event.StageFor(2)->HardReward, 20);
    // Beyond the last stage the last one goes on counting: stage 9 of 3 gives the third, with 50.
    EXPECT_EQ(event.StageFor(9)->HardReward, 50);
}

// A gender given in the document is kept. Kim and Ace have none, and the test accepts either
// letter for them, so it does not rely on which one is chosen.
TEST(BotNamesConfig, NamesWithoutGenderGetOne) {
    const auto config = LiveEventMapper().ReadNew<BotNamesConfig>(R"(<root><bot_names>
        <names><name name="Ann" gender="F"/><name name="Kim"/></names><nicknames><name name="Ace"/></nicknames>
        </bot_names></root>)");
    ASSERT_NE(config.BotNames, nullptr);
    EXPECT_EQ(config.BotNames->Names.at(0).Gender, "F");
    for (const auto* name : {&config.BotNames->Names.at(1), &config.BotNames->Nicknames.at(0)})
        EXPECT_TRUE(name->Gender == "M" || name->Gender == "F") << name->Name;
}

}  // namespace

namespace {

// A promotion's entry with every member, and the comma list of stores kept as written.
TEST(ExternalPromoConfig, EntriesReadInOrderWithTheirRewards) {
    using Dozered::Core::Config::ExternalPromoConfig;
    using QF::CrossPromoSystem::Config::PromoType;
    // The first entry sets every attribute, while the second leaves out nearly all of them and so
    // shows the defaults.
    const auto config = LiveEventMapper().ReadNew<ExternalPromoConfig>(R"(<root><cross_promos>
        <cross_promo promo_id="bakery" promo_project="bakery_game" promo_url="https://example.org/bakery"
                     min_level="5" duration="2d" timeout_to_next_promo="12h" platforms="googleplay,amazon"
                     action_type="Click" cross_promo_window_autoopen_loop="1d" cross_promo_trigger="true">
          <rewards><reward name="Soft" type="Currency" value="300"/></rewards>
        </cross_promo>
        <cross_promo promo_id="farm" platforms="amazon, googleplay"/>
        </cross_promos></root>)");
    ASSERT_EQ(config.PromoInfos.size(), 2u);
    const auto& bakery = *config.PromoInfos[0];
    EXPECT_EQ(bakery.PromoProject, "bakery_game");
    EXPECT_EQ(bakery.AppsFlyerUrl, "https://example.org/bakery");
    EXPECT_EQ(bakery.MinLevel, 5);
    // The texts carry their unit: '2d' is 2 * 24 = 48 hours, '12h' is 12 hours and '1d' is 24
    // hours.
    EXPECT_EQ(bakery.Duration, QF::Utils::TimeDelta::FromHours(48));
    EXPECT_EQ(bakery.TimeoutToNextPromo, QF::Utils::TimeDelta::FromHours(12));
    EXPECT_EQ(bakery.PromoType, PromoType::Click);
    EXPECT_EQ(bakery.CrossPromoWindowAutoOpenLoop, QF::Utils::TimeDelta::FromHours(24));
    EXPECT_TRUE(bakery.CrossPromoTrigger);
    ASSERT_EQ(bakery.Rewards.size(), 1u);
    EXPECT_EQ(bakery.Rewards[0]->Value, 300);
    // The blank after the comma is still there, so code that splits this list has to expect blanks
    // around a store's name.
    EXPECT_EQ(config.PromoInfos[1]->Platforms, "amazon, googleplay");
    // The farm entry has no action_type, and Install is what it gets then.
    EXPECT_EQ(config.PromoInfos[1]->PromoType, PromoType::Install);
    // The lookup gives the very entry held in PromoInfos, not a new one with equal content.
    EXPECT_EQ(config.Find("farm"), config.PromoInfos[1]);
    EXPECT_EQ(config.Find("none"), nullptr);
}

}  // namespace
