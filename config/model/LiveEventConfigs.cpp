/*
 * Builds a by-name index over a tournament's reward tables after parsing, answers lookups from it,
 * and registers the live-event root configurations by explicit template instantiation. The index
 * shares ownership of the tables with the parsed list.
 */
#include "config/model/LiveEventConfigs.h"

#include "config/access/ConfigRegistrationImpl.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Core::Config {

void TournamentConfig::OnAfterParsing() {
    BaseConfig::OnAfterParsing();
    // Clearing first lets a repeated parse replace the old index; otherwise names seen before
    // would be reported as duplicates and keep their old tables.
    _leaderboardRewardsByName.clear();
    for (const auto& info : LeaderboardRewardsInfo) {
        if (!info) continue;
        // emplace leaves an existing key untouched, so of two tables with one name the first stays
        // and the later one is only logged.
        if (!_leaderboardRewardsByName.emplace(info->Name, info).second)
            QF::Utils::Logger::Log::TraceError(
                QF::Utils::Logger::LogTag::Configs,
                "TournamentConfig: duplicate leaderboard reward entries found: '" + info->Name + "'");
    }
}

std::shared_ptr<LeaderboardRewardsInfo> TournamentConfig::FindLeaderboardRewardsInfo(
    const std::string& packName) const {
    // A table parsed without a name is still indexed under the empty key; this check keeps it from
    // being returned.
    if (packName.empty()) return nullptr;
    auto it = _leaderboardRewardsByName.find(packName);
    return it == _leaderboardRewardsByName.end() ? nullptr : it->second;
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configurations (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::CascadeEvent::CascadeEventConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
template void RegisterConfig<::Dozered::Core::Config::PrestigeLeaderboardConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
template void RegisterConfig<::Dozered::Core::Config::TournamentConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
template void RegisterConfig<::Dozered::Core::Config::BotNamesConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
template void RegisterConfig<::Dozered::Core::Config::Archeology::ArcheologyEventConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
template void RegisterConfig<BrindlecourtConfigs::Config::Main::WinstreakEvent::WinStreakEventConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
