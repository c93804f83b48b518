/*
 * Builds the type set for the archeology, win-streak and external promo configs in its own source
 * file, so a caller needs just the function's declaration, not these model headers.
 */
#include "config/model/ExternalPromoConfig.h"
#include "config/model/LiveEventConfigs.h"
#include "tests/config/ConfigTypeSets.h"

namespace configtest {

QF::Core::ConfigSerializer::ConfigTypes StreakDigPromoConfigTypes() {
    using namespace Dozered::Core::Config;
    using WinStreak = Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent::WinStreakEventConfig;
    return QF::Core::ConfigSerializer::ConfigTypes::Of<Archeology::ArcheologyEventConfig, WinStreak,
                                                       ExternalPromoConfig>();
}

}  // namespace configtest
