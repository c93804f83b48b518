#pragma once

#include <cstdint>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"

namespace Dozered::Core::Config::RandomBooster {

// A level (its number within its kind of progress, from 1) and how many random
// pre-level boosters may be offered for ads on it.
class RandomBoosterLevelInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t Index = 0;
    int32_t MaxAdBoosters = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RandomBoosterLevelInfo> auto& d) {
        d.Value(&RandomBoosterLevelInfo::Index, "index");
        d.Value(&RandomBoosterLevelInfo::MaxAdBoosters, "max_ad_boosters");
    }
};

class PrestigeLevelBoostersInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<RandomBoosterLevelInfo> Levels;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PrestigeLevelBoostersInfo> auto& d) {
        d.Value(&PrestigeLevelBoostersInfo::Levels, "level").Parent("levels");
    }
};

// The levels of the linear and of the prestige progress with random ad boosters.
class RandomBoosterConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::vector<RandomBoosterLevelInfo> Levels;
    PrestigeLevelBoostersInfo PrestigeLevels;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RandomBoosterConfig> auto& d) {
        d.Item("root");
        d.Value(&RandomBoosterConfig::Levels, "level").Parent("levels");
        d.Value(&RandomBoosterConfig::PrestigeLevels, "prestige_levels");
    }

    // The first entry for the level, or null.
    const RandomBoosterLevelInfo* Find(int32_t index, bool prestige) const {
        for (const RandomBoosterLevelInfo& level : prestige ? PrestigeLevels.Levels : Levels)
            if (level.Index == index) return &level;
        return nullptr;
    }
};

}  // namespace Dozered::Core::Config::RandomBooster
