#pragma once

#include <string>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"

namespace Dozered::BrindlecourtConfigs::Config::Main {

// Which part of the devices, in which countries, takes the partial-release packs.
class PartialConfigRolloutConfig : public BaseConfig {
public:
    float RolloutPart = 0;
    std::string RawRolloutCountries;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PartialConfigRolloutConfig> auto& d) {
        d.Item("root");
        d.Value(&PartialConfigRolloutConfig::RolloutPart, "rollout_part");
        d.Value(&PartialConfigRolloutConfig::RawRolloutCountries, "rollout_countries");
    }
};

}  // namespace Dozered::BrindlecourtConfigs::Config::Main
