#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/DifficultyGrade.h"
#include "config/codecs/LevelTarget.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/RewardItemInfo.h"
#include "values/LevelId.h"
#include "config/model/RewardItem.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config {

// What one visitor of a level orders: dish names of the restaurant.
class LevelOrderInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<std::string> Aliases;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LevelOrderInfo> auto& d) {
        d.Item("order");
        d.Value(&LevelOrderInfo::Aliases, "alias").CustomValue("AliasName");
    }
};

// What the player must collect, and how much (before the difficulty modifier).
class LevelTargetInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::Common::LevelTarget Type = Dozered::Common::LevelTarget::money;
    int32_t Count = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LevelTargetInfo> auto& d) {
        d.Item("target");
        d.Value(&LevelTargetInfo::Type, "type");
        d.Value(&LevelTargetInfo::Count, "count");
    }
};

// One level of a restaurant.
class LevelInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    Dozered::Common::LevelId Id;
    int32_t LevelDifficulty = 0;
    // More than zero makes a time-limited level; zero a visitors-limited one.
    QF::Utils::TimeDelta Time;
    QF::Utils::TimeDelta Wait;
    QF::Utils::TimeDelta Spawn;
    float MinTips = 0;
    float MaxTips = 0;
    std::shared_ptr<LevelTargetInfo> TargetInfo;
    Dozered::Common::DifficultyGrade DifficultyGrade = Dozered::Common::DifficultyGrade::Normal;
    // One entry per visitor of the level.
    std::vector<LevelOrderInfo> Orders;
    RewardItemInfoList RewardInfos;

    void SetupLevelId(Dozered::Common::LevelId id) { Id = std::move(id); }
    bool IsTipsEnabled() const;
    // The win rewards as granted items, labelled "level_win" for normal levels and "live_ops" otherwise.
    Rewards::RewardItemList RewardItems() const;
    // The rich-text sprite tag of the target's icon; empty for no known target.
    std::string TargetIconTmp() const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LevelInfo> auto& d) {
        d.Item("level");
        d.Value(&LevelInfo::LevelDifficulty, "level_difficulty_coeff");
        d.Value(&LevelInfo::Time, "time").Format("cmplx_s");
        d.Value(&LevelInfo::Wait, "wait").Format("cmplx_s");
        d.Value(&LevelInfo::Spawn, "spawn").Format("cmplx_s");
        d.Value(&LevelInfo::MinTips, "min_tips");
        d.Value(&LevelInfo::MaxTips, "max_tips");
        d.Value(&LevelInfo::TargetInfo, "target");
        d.Value(&LevelInfo::DifficultyGrade, "difficulty_grade");
        d.Value(&LevelInfo::Orders, "order").Parent("orders");
        d.Value(&LevelInfo::RewardInfos, "reward").Parent("rewards");
    }
};

}  // namespace Dozered::Core::Config
