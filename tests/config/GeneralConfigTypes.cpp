/*
 * Builds the type set for DefsConfig, FeaturesConfig and WindowsConfig, so that callers need none
 * of the three model headers.
 */
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/WindowsConfig.h"
#include "tests/config/ConfigTypeSets.h"

namespace configtest {

QF::Core::ConfigSerializer::ConfigTypes DefsFeaturesWindowsConfigTypes() {
    using namespace Dozered::Core::Config;
    return QF::Core::ConfigSerializer::ConfigTypes::Of<DefsConfig, FeaturesConfig, WindowsConfig>();
}

}  // namespace configtest
