#include <random>
#include <string>

#include "config/model/liveevents/BotRecords.h"
#include "config/model/liveevents/CascadeEventRecords.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace QF::CascadeEvent::Configs {

void CascadeEventStageInfo::OnAfterParsing() {
    const auto removed = std::erase_if(
        SubStageInfos, [this](const CascadeEventSubStageInfo& sub) { return sub.RequiredItems > RequiredItems; });
    if (removed > 0)
        QF::Utils::Logger::Log::TraceError(
            QF::Utils::Logger::LogTag::Configs,
            "CascadeEventStageInfo.OnAfterParsing: Extra SubStageInfos removed. Count: " + std::to_string(removed));
}

}  // namespace QF::CascadeEvent::Configs

namespace QF::TournamentBots::Configs {

namespace {

void AssignGenders(std::vector<BotNameInfo>& names) {
    std::mt19937 random{std::random_device{}()};
    std::bernoulli_distribution female(0.5);
    for (BotNameInfo& name : names)
        if (name.Gender.empty())
            name.Gender = female(random) ? BotNamesInfo::FemaleGender : BotNamesInfo::MaleGender;
}

}  // namespace

void BotNamesInfo::OnAfterParsing() {
    AssignGenders(Names);
    AssignGenders(Nicknames);
}

}  // namespace QF::TournamentBots::Configs
