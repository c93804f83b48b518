/*
 * Describes the win-streak balance document as a list of schemes, each pairing conditions on the
 * player with the timing changes that go with them. The records only carry the values: matching a
 * player against a scheme and applying the percentages are left to the reader. The Describe
 * methods tie each field to its key in the document.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"

namespace Dozered::Core::Config {

// Changes to a level's timings for players whose level, level difficulty,
// prestige state and win streak lie in the scheme's ranges (inclusive). A
// negative level bound counts from the end: -1 is the game's last level.
class Scheme : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Kept as written, negative values included. In a game of 100 levels -1 stands for level 100
    // and -3 for level 98, so a bound has to be resolved before it is compared.
    int32_t LevelMin = 0;
    int32_t LevelMax = 0;
    int32_t LevelDifficultyMin = 0;
    int32_t LevelDifficultyMax = 0;
    // One prestige state, not a range like the other conditions.
    bool IsPrestige = false;
    // Inclusive bounds make 0 to 0 a range of one value, a streak of 0, not an open range.
    int32_t StreakCounterMin = 0;
    int32_t StreakCounterMax = 0;
    // Percent changes.
    int32_t ComboTimeChange = 0;
    // Whole percents; 0 means no change.
    int32_t WaitTimeChange = 0;
    int32_t SpawnTimeChange = 0;
    int32_t OrderSumChange = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<Scheme> auto& d) {
        using QF::Core::ConfigSerializer::SerializationMode;
        constexpr auto always = SerializationMode::AlwaysUseDefaultValue;
        d.Item("scheme");
        d.Value(&Scheme::LevelMin, "level_min").Mode(always);
        d.Value(&Scheme::LevelMax, "level_max").Mode(always);
        d.Value(&Scheme::LevelDifficultyMin, "level_difficulty_min").Mode(always);
        d.Value(&Scheme::LevelDifficultyMax, "level_difficulty_max").Mode(always);
        d.Value(&Scheme::IsPrestige, "IsPrestige");
        d.Value(&Scheme::StreakCounterMin, "streak_counter_min").Mode(always);
        d.Value(&Scheme::StreakCounterMax, "streak_counter_max").Mode(always);
        d.Value(&Scheme::ComboTimeChange, "combo_time_change").Mode(always);
        d.Value(&Scheme::WaitTimeChange, "wait_time_change").Mode(always);
        d.Value(&Scheme::SpawnTimeChange, "spawn_time_change").Mode(always);
        d.Value(&Scheme::OrderSumChange, "order_sum_change").Mode(always);
    }
};

// Nothing in this class compares the schemes, so two of them may cover the same player and the
// reader has to choose.
class WinStreakBalanceConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::vector<Scheme> Schemes;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<WinStreakBalanceConfig> auto& d) {
        d.Item("root");
        d.Value(&WinStreakBalanceConfig::Schemes, "scheme");
    }
};

}  // namespace Dozered::Core::Config
