/*
 * Checks how the rewards controller queues rewards by track, keeps them over a restart and sums
 * them for display, without collecting any. The controller tests fill tracks through
 * AddPendingRewards and then read the raw entries, the summed view or the controller's state
 * record. The first test also rebuilds the game state, so what it reads afterwards has come from
 * the save. The last test calls the list helpers directly, with no controller between.
 */
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardsListExtensions.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using namespace economytest;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemInfoList;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Controller::State::RewardsControllerState;
using Dozered::Core::Rewards::RewardsListExtensions;
using Dozered::Core::Rewards::RewardsTrack;

std::shared_ptr<RewardItemInfo> Info(const std::string& name, RewardItemType type, int32_t value,
                                     QF::Utils::TimeDelta duration = QF::Utils::TimeDelta::Zero) {
    return std::make_shared<RewardItemInfo>(name, type, value, duration);
}

class PendingRewardsTest : public EconomyFixture {
protected:
    // Looked up anew on each call, so a test can use it again after destroying and recreating the
    // game state; a reference kept from before would point into the old one.
    Dozered::Core::Controller::RewardsController& Rewards() {
        return State().Require<::Dozered::Core::Controller::RewardsController>();
    }
    RewardsControllerState& Record() { return *RecordOf<RewardsControllerState>(Rewards()); }
};

TEST_F(PendingRewardsTest, QueuedCopiesAreSavedAtOnceAndSurviveARestart) {
    RewardItemInfoList pack{Info("Soft", RewardItemType::Currency, 100),
                            Info("EndlessEnergy", RewardItemType::EndlessEnergy, 30, QF::Utils::TimeDelta::FromMin(30))};
    Rewards().AddPendingRewards(pack, "iap", RewardsTrack::AllPurchases);
    Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 5)}, "level_complete_base_reward",
                                RewardsTrack::General);
    pack[0]->Value = 999;  // the producer's list is its own
    GameState::DestroyInstanceForTests();  // no save but the forced ones
    GameState::TryCreate();

    ASSERT_EQ(Record().Tracks.size(), 2u);
    EXPECT_EQ(Record().Tracks[0].Track, RewardsTrack::AllPurchases);  // in the order of first use
    const auto& queued = Rewards().GetRewardsTrack(RewardsTrack::AllPurchases);
    // One call makes one entry holding the whole pack, so the two infos sit together in a single
    // entry.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].Source, "iap");
    ASSERT_EQ(queued[0].RewardItemInfos.size(), 2u);
    EXPECT_EQ(queued[0].RewardItemInfos[0]->Value, 100);
    EXPECT_EQ(queued[0].RewardItemInfos[1]->Type, RewardItemType::EndlessEnergy);
    EXPECT_EQ(queued[0].RewardItemInfos[1]->Duration, QF::Utils::TimeDelta::FromMin(30));
    EXPECT_TRUE(Rewards().HasPendingRewards(RewardsTrack::General));
    // Asking for a track that was not used answers false.
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::Offerwall));
}

TEST_F(PendingRewardsTest, AnEmptyListQueuesNothing) {
    Rewards().AddPendingRewards({}, "iap", RewardsTrack::AllPurchases);
    // Not even an empty track is made, as the record's list of tracks itself stays empty.
    EXPECT_TRUE(Record().Tracks.empty());
}

TEST_F(PendingRewardsTest, EqualRewardsOfSeveralEntriesAreShownSummed) {
    Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 100)}, "iap", RewardsTrack::AllPurchases);
    Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 50), Info("Prestige", RewardItemType::Currency, 2)},
                                "iap_double_reward", RewardsTrack::AllPurchases);
    // Soft is in both entries and merges to 100 + 50 = 150; Prestige has no partner and follows as
    // the second info.
    const RewardItemInfoList sum = Rewards().GetAllPendingRewardInfos(RewardsTrack::AllPurchases);
    ASSERT_EQ(sum.size(), 2u);
    EXPECT_EQ(sum[0]->Value, 150);
    EXPECT_EQ(sum[1]->Name, "Prestige");
    // The sum is built apart from the queue: the first entry still holds 100, so it can later be
    // paid with its own amount and source.
    EXPECT_EQ(Rewards().GetRewardsTrack(RewardsTrack::AllPurchases)[0].RewardItemInfos[0]->Value, 100);
    const auto items = Rewards().GetAllPendingRewards(RewardsTrack::AllPurchases);
    ASSERT_EQ(items.size(), 2u);
    // A summed item can stem from several entries with different sources, so it carries a label of
    // its own.
    EXPECT_EQ(items[0]->Source, "combined_rewards");
}

TEST_F(PendingRewardsTest, ListSumsLeaveTheirInputsAlone) {
    const RewardItemInfoList list{Info("Soft", RewardItemType::Currency, 10)};
    const RewardItemInfoList same = RewardsListExtensions::SumRewards(list, RewardItemInfoList{});
    // With nothing to add, the result holds the very same info object, not a clone; a change made
    // through the result would reach the input too.
    EXPECT_EQ(same[0], list[0]);
    const RewardItemInfoList sum =
        RewardsListExtensions::SumRewards(list, RewardItemInfoList{Info("Soft", RewardItemType::Currency, 5),
                                                                   Info("Soft", RewardItemType::Booster, 0)});
    EXPECT_EQ(list[0]->Value, 10);
    ASSERT_EQ(sum.size(), 1u);  // the empty info is dropped
    EXPECT_EQ(sum[0]->Value, 15);
    // The multiplied info is 10 * 3 = 30, taken from the input list and not from the sum of 15.
    EXPECT_EQ(RewardsListExtensions::MultiplyRewards(list, 3)[0]->Value, 30);
    // Pointers are compared: the lookup hands back the list's own object.
    EXPECT_EQ(RewardsListExtensions::GetRewardItem(sum, Dozered::Common::Enum::CurrencyType::Soft), sum[0]);
}

}  // namespace
