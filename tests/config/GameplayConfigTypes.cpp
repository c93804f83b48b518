/*
 * Builds the type set for GameplayConfig and RestaurantsOrderConfig, so that callers need neither
 * of the two model headers.
 */
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "tests/config/ConfigTypeSets.h"

namespace configtest {

QF::Core::ConfigSerializer::ConfigTypes GameplayOrderConfigTypes() {
    using namespace Dozered::Core::Config;
    return QF::Core::ConfigSerializer::ConfigTypes::Of<GameplayConfig, RestaurantsOrderConfig>();
}

}  // namespace configtest
