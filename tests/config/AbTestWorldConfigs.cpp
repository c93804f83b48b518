/*
 * Builds the list of configuration types for the world's mapper in one source file, so that the
 * templates behind it are instantiated once; a type that the world's mapper should read has to be
 * added here.
 */
#include "tests/config/AbTestWorldConfigs.h"

#include "config/abtests/AbTestConfig.h"
#include "config/abtests/AbTestConfigSelectorConfig.h"
#include "config/abtests/PartialConfigRolloutConfig.h"
#include "config/model/KitchenLevelsConfig.h"

namespace abtesttest {

QF::Core::ConfigSerializer::ConfigTypes AbTestWorldConfigTypes() {
    return QF::Core::ConfigSerializer::ConfigTypes::Of<
        Dozered::BrindlecourtConfigs::Config::Main::AbTestConfig,
        Dozered::BrindlecourtConfigs::Config::Main::AbTestConfigSelectorConfig,
        Dozered::BrindlecourtConfigs::Config::Main::PartialConfigRolloutConfig, DefsConfig, BundleConfig,
        Dozered::Core::Config::KitchenLevelsConfig>();
}

}  // namespace abtesttest
