/*
 * Maps a "reward" element to its reward items, which are "reward" elements too, one level down
 * inside "rewards".
 */
#pragma once

#include "config/model/RewardItemInfo.h"

namespace Dozered::Core::Config {

// A plain list of rewards.
class DefaultReward : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    RewardItemInfoList Rewards;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<DefaultReward> auto& d) {
        d.Item("reward");
        d.Value(&DefaultReward::Rewards, "reward").Parent("rewards");
    }
};

}  // namespace Dozered::Core::Config
