#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"

namespace Dozered::Core::Config {

// The coefficients that bend a level of one difficulty key.
class DifficultyModifierInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t Difficulty = 0;
    float TimeCoefficient = 0;
    float MoneyCoefficient = 0;
    // The visitors' waiting time is divided by it.
    float WaitCoefficient = 0;
    float BurnCoefficient = 0;

    std::shared_ptr<DifficultyModifierInfo> Clone() const;
    // Multiplies the four coefficients by the other's, one by one.
    DifficultyModifierInfo& Multiply(const DifficultyModifierInfo& other);

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<DifficultyModifierInfo> auto& d) {
        d.Item("modifier");
        d.Value(&DifficultyModifierInfo::Difficulty, "difficulty");
        // These two names end in the Cyrillic letter es (U+0441), as the files write them.
        d.Value(&DifficultyModifierInfo::TimeCoefficient, "time_\u0441");
        d.Value(&DifficultyModifierInfo::MoneyCoefficient, "money_\u0441");
        d.Value(&DifficultyModifierInfo::WaitCoefficient, "wait_c");
        d.Value(&DifficultyModifierInfo::BurnCoefficient, "burn_c");
    }
};

class DifficultyRestaurantInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string RestaurantName;
    std::vector<DifficultyModifierInfo> Modifiers;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<DifficultyRestaurantInfo> auto& d) {
        d.Item("difficulties_block");
        d.Value(&DifficultyRestaurantInfo::RestaurantName, "name");
        d.Value(&DifficultyRestaurantInfo::Modifiers, "modifier");
    }
};

// The modifiers from one prestige round on.
class PrestigeRoundDifficultyInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t Round = 0;
    std::vector<DifficultyRestaurantInfo> RestaurantInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PrestigeRoundDifficultyInfo> auto& d) {
        d.Item("prestige_round");
        d.Value(&PrestigeRoundDifficultyInfo::Round, "index");
        d.Value(&PrestigeRoundDifficultyInfo::RestaurantInfos, "restaurant");
    }
};

// Difficulty modifiers per restaurant, and per restaurant for prestige rounds.
class DifficultyConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::vector<DifficultyRestaurantInfo> RestaurantInfos;
    std::vector<PrestigeRoundDifficultyInfo> PrestigeRoundDifficultyInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<DifficultyConfig> auto& d) {
        d.Item("root");
        d.Value(&DifficultyConfig::RestaurantInfos, "restaurant");
        d.Value(&DifficultyConfig::PrestigeRoundDifficultyInfos, "prestige_round").Parent("prestige_rounds");
    }
};

// Modifiers meant for paying players. No configuration file holds them and
// the difficulty lookup never applies them.
class PayingPlayerDifficultyModifiers : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<DifficultyRestaurantInfo> RestaurantInfos;
    std::vector<PrestigeRoundDifficultyInfo> PrestigeRoundDifficultyInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PayingPlayerDifficultyModifiers> auto& d) {
        d.Item("difficulty_for_payers");
        d.Value(&PayingPlayerDifficultyModifiers::RestaurantInfos, "restaurant");
        d.Value(&PayingPlayerDifficultyModifiers::PrestigeRoundDifficultyInfos, "prestige_round")
            .Parent("prestige_rounds");
    }
};

}  // namespace Dozered::Core::Config
