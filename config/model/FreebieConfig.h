#pragma once

#include <cstdint>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/RewardItemInfo.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

class FreebieRewardsPack : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    RewardItemInfoList Rewards;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<FreebieRewardsPack> auto& d) {
        d.Item("rewards");
        d.Value(&FreebieRewardsPack::Rewards, "reward");
    }
};

// The periodic free gift: reward packs given in turn, one per loop.
class FreebieConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    int32_t StartLevel = 0;
    QF::Utils::TimeDelta LoopTimeout;
    bool PushNotification = false;
    bool TriggerPush = false;
    std::vector<FreebieRewardsPack> Rewards;

    // The index of the pack to give for a saved index, kept within the list; -1 for no packs.
    int32_t PackIndex(int32_t savedIndex) const {
        if (Rewards.empty()) return -1;
        const int32_t last = static_cast<int32_t>(Rewards.size()) - 1;
        return savedIndex < 0 ? 0 : savedIndex > last ? last : savedIndex;
    }
    // The saved index after a claim of the pack at `index`: the next pack, the first after the last.
    int32_t NextPackIndex(int32_t index) const {
        return Rewards.empty() ? 0 : (PackIndex(index) + 1) % static_cast<int32_t>(Rewards.size());
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<FreebieConfig> auto& d) {
        d.Item("root");
        d.Value(&FreebieConfig::StartLevel, "start_level");
        d.Value(&FreebieConfig::LoopTimeout, "loop_timeout").Format("cmplx");
        d.Value(&FreebieConfig::PushNotification, "push_notification");
        d.Value(&FreebieConfig::TriggerPush, "trigger_push");
        d.Value(&FreebieConfig::Rewards, "rewards").Parent("freebie_rewards");
    }
};

}  // namespace Dozered::Core::Config
