/*
 * Adds the typed reads of the event configurations to the map that Reads() assembles; a name
 * already present keeps its earlier entry.
 */
#include "config/model/LiveEventConfigs.h"
#include "tests/config/BuiltInConfigReads.h"

namespace builtin {

void AddEventReads(EmbeddedReads& reads) {
    using namespace Dozered::Core::Config;
    namespace Main = Dozered::BrindlecourtConfigs::Config::Main;
    reads.insert({
        Read<CascadeEvent::CascadeEventConfig>(), Read<PrestigeLeaderboardConfig>(), Read<TournamentConfig>(),
        Read<BotNamesConfig>(), Read<Archeology::ArcheologyEventConfig>(),
        Read<Main::WinstreakEvent::WinStreakEventConfig>(),
    });
}

}  // namespace builtin
