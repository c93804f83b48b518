/*
 * Puts together the list of config classes that a mapper for leaderboard events has to know, given
 * as template arguments to ConfigTypes::Of.
 */
#include "config/model/LiveEventConfigs.h"
#include "tests/config/ConfigTypeSets.h"

namespace configtest {

QF::Core::ConfigSerializer::ConfigTypes LeaderboardEventConfigTypes() {
    using namespace Dozered::Core::Config;
    return QF::Core::ConfigSerializer::ConfigTypes::Of<CascadeEvent::CascadeEventConfig, TournamentConfig,
                                                       PrestigeLeaderboardConfig, BotNamesConfig>();
}

}  // namespace configtest
