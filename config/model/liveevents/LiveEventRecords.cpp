/*
 * Puts parsed live-event records into a state the game can use: it drops oversized sub-stages,
 * bounds the numbers and lists of the bots, and fills in missing genders. The OnAfterParsing
 * overrides do the work, with small helpers that change a value in place. Dropped sub-stages and
 * corrected bot settings are logged as errors, while drawn genders are not.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "config/model/liveevents/BotRecords.h"
#include "config/model/liveevents/CascadeEventRecords.h"
#include "engine/io/InputLimits.h"
#include "foundation/util/SubtractiveRandom.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace QF::CascadeEvent::Configs {

void CascadeEventStageInfo::OnAfterParsing() {
    // Equal counts stay: in a stage of 10 items a sub-stage of 10 is kept and one of 11 goes. The
    // rest keep their order.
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

using Limits = engine::InputLimits;

// A draw below 2 per entry without a gender: 0 male, 1 female.
void AssignGenders(std::vector<BotNameInfo>& names) {
    // Each call makes its own generator, so names and nicknames do not share one. Entries that
    // already have a gender use up no draw.
    QF::Utils::SubtractiveRandom random;
    for (BotNameInfo& name : names)
        if (name.Gender.empty()) name.Gender = random.Next(2) == 0 ? BotNamesInfo::MaleGender : BotNamesInfo::FemaleGender;
}

// The text is completed here, so callers pass only the subject: "negative group_size" is logged as
// "Bots settings: negative group_size corrected".
void Corrected(const std::string& what) {
    QF::Utils::Logger::Log::TraceError(QF::Utils::Logger::LogTag::Configs, "Bots settings: " + what + " corrected");
}

template <class T>
void CutList(std::vector<T>& list, const char* what) {
    // A list exactly at the limit is left alone. Past this line resize can only shrink, which
    // keeps the first entries and drops the tail.
    if (list.size() <= Limits::MaxTournamentListEntries) return;
    list.resize(Limits::MaxTournamentListEntries);
    Corrected(std::string("too many ") + what);
}

void AtLeastZero(int32_t& value, const char* what) {
    if (value >= 0) return;
    value = 0;
    Corrected(std::string("negative ") + what);
}

}  // namespace

void BotBehaviorInfo::OnAfterParsing() {
    AtLeastZero(BotMaxInitLevelProgress, "bot_max_init_level_progress");
    AtLeastZero(MinBotLevelTime, "min_bot_level_time");
    AtLeastZero(MaxBotLevelTime, "max_bot_level_time");
    AtLeastZero(EventEndRulesThreshold, "time_until_event_end");
    CutList(ScheduleSets, "schedules");
    CutList(Levels, "levels");
    // The outer list has been cut by now, so the inner lists are visited only for sets that stay.
    // Patterns are likewise cut before their intervals.
    for (auto& set : ScheduleSets) {
        CutList(set.Schedules, "day patterns");
        for (auto& pattern : set.Schedules) CutList(pattern.ScheduleIntervals, "intervals");
    }
}

void BotInfo::OnAfterParsing() {
    const int32_t most = Limits::MaxBotDailyPlays;
    const auto clamp = [&](int32_t& value, const char* what) {
        // std::clamp needs a lower bound no greater than the upper one, so MaxBotDailyPlays must
        // not be negative.
        const int32_t bounded = std::clamp(value, 0, most);
        if (bounded != value) Corrected(what);
        value = bounded;
    };
    clamp(DailyMinLevels, "daily_min_levels");
    clamp(DailyMaxLevels, "daily_max_levels");
    // Compared after both values are bounded, so the lowered minimum is in range as well. A
    // minimum of 7 with a maximum of 4, both within the bound, ends as 4 and 4.
    if (DailyMinLevels > DailyMaxLevels) {
        DailyMinLevels = DailyMaxLevels;
        Corrected("daily_min_levels above daily_max_levels");
    }
    // NaN and the infinities become 0; finite skills keep their value.
    for (float* skill : {&MinSkill, &MaxSkill})
        if (!std::isfinite(*skill)) {
            *skill = 0;
            Corrected("a skill");
        }
    AtLeastZero(GroupSize, "group_size");
}

void BotNamesInfo::OnAfterParsing() {
    AssignGenders(Names);
    AssignGenders(Nicknames);
}

}  // namespace QF::TournamentBots::Configs
