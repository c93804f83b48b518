/*
 * Adds eight typed reads to the map that Reads() assembles, each keyed by its type's short name.
 */
#include "config/abtests/PartialConfigRolloutConfig.h"
#include "config/model/DifficultyConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/KitchenLevelsConfig.h"
#include "config/model/LocaleConfig.h"
#include "config/model/TutorialsConfig.h"
#include "config/model/VersionConfig.h"
#include "config/model/WinStreakBalanceConfig.h"
#include "tests/config/BuiltInConfigReads.h"

namespace builtin {

// The balance pack, and the packs of one root configuration each.
void AddBalanceReads(EmbeddedReads& reads) {
    using namespace Dozered::Core::Config;
    namespace Main = Dozered::BrindlecourtConfigs::Config::Main;
    // Insert keeps an entry that already exists under the same name, so a repeated type neither
    // fails nor replaces the earlier read.
    reads.insert({
        Read<KitchenConfig>(), Read<KitchenLevelsConfig>(), Read<DifficultyConfig>(), Read<WinStreakBalanceConfig>(),
        Read<LocaleConfig>(), Read<VersionConfig>(), Read<TutorialsConfig>(), Read<Main::PartialConfigRolloutConfig>(),
    });
}

}  // namespace builtin
