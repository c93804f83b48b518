#pragma once

#include <cstdint>
#include <string>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ConfigTypes.h"

namespace abtesttest {

// A stand-in root configuration that A/B overrides rewrite.
class DefsConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    int32_t Coins = 0;
    std::string Title;
    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<DefsConfig> auto& d) {
        d.Item("root");
        d.Value(&DefsConfig::Coins, "coins");
        d.Value(&DefsConfig::Title, "title");
    }
};
// Stands for one of the configurations that are never rewritten.
class BundleConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    int32_t Coins = 0;
    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BundleConfig> auto& d) {
        d.Item("root");
        d.Value(&BundleConfig::Coins, "coins");
    }
};

// The configuration classes the A/B test world reads: the A/B ones, the two
// stand-ins above and the kitchen's levels. Their codecs are made in
// AbTestWorldConfigs.cpp only, not in each test source of the world.
QF::Core::ConfigSerializer::ConfigTypes AbTestWorldConfigTypes();

}  // namespace abtesttest
