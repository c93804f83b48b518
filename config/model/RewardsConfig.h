#pragma once

#include <cstdint>
#include <vector>

#include "config/codecs/DifficultyGrade.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/DefaultReward.h"
#include "config/model/RewardItemInfo.h"
#include "config/model/RewardItem.h"

namespace Dozered::Core::Config {

// Extra rewards of a won level of one difficulty grade.
class DifficultyReward : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::Common::DifficultyGrade DifficultyGrade = Dozered::Common::DifficultyGrade::Normal;
    RewardItemInfoList Rewards;

    // The rewards as granted items labelled "level_win", made anew on every call.
    Rewards::RewardItemList DifficultRewardItems() const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<DifficultyReward> auto& d) {
        d.Item("difficulty_reward");
        d.Value(&DifficultyReward::DifficultyGrade, "difficulty_grade");
        d.Value(&DifficultyReward::Rewards, "reward").Parent("rewards");
    }
};

// Rewards from a prestige round on, until the next entry's round.
class PrestigeRewards : public DefaultReward {
public:
    int32_t PrestigeRound = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PrestigeRewards> auto& d) {
        d.Item("prestige_reward");
        d.Value(&PrestigeRewards::PrestigeRound, "prestige_round");
        d.template Base<DefaultReward>();
    }
};

class RewardsConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::vector<DifficultyReward> DifficultyRewards;
    std::vector<PrestigeRewards> PrestigeRewardsList;

    // The first entry of the grade, or null.
    const DifficultyReward* FindDifficultyReward(Dozered::Common::DifficultyGrade grade) const;
    // The last entry, in document order, whose round is at most `round`; null when none is.
    const PrestigeRewards* FindPrestigeRewards(int32_t round) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RewardsConfig> auto& d) {
        d.Item("root");
        d.Value(&RewardsConfig::DifficultyRewards, "difficulty_reward").Parent("difficulty_rewards");
        d.Value(&RewardsConfig::PrestigeRewardsList, "prestige_reward").Parent("prestige_rewards");
    }
};

}  // namespace Dozered::Core::Config
