#pragma once

#include <vector>

#include "config/abtests/AbTestRecords.h"
#include "config/mapper/BaseConfig.h"

namespace Dozered::BrindlecourtConfigs::Config::Main {

// The A/B tests of the game: tests with their groups, the override bundle of
// every group and the migrations between tests.
class AbTestConfig : public BaseConfig {
public:
    std::vector<QF::AbTests::AbTestMigrationInfo> MigrationInfos;
    QF::AbTests::AbTestOverrideInfo Overrides;
    std::vector<QF::AbTests::AbTestInfo> TestInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<AbTestConfig> auto& d) {
        d.Item("root");
        d.Value(&AbTestConfig::MigrationInfos, "migration").Parent("migrations");
        d.Value(&AbTestConfig::Overrides, "overrides");
        d.Value(&AbTestConfig::TestInfos, "testing");
    }
};

}  // namespace Dozered::BrindlecourtConfigs::Config::Main
