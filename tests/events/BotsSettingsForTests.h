/*
 * A single inline function fills a bot settings object in memory, so a test needs no configuration
 * file. Each call makes new objects, so one test can change what it got without touching
 * another's.
 */
#pragma once

// Bot settings for the leaderboard tests: one group "first" of 60 bots that
// play all day, one schedule "all_day" and 10 points a level.
#include <chrono>
#include <memory>

#include "config/model/liveevents/BotRecords.h"

namespace botstest {

namespace TB = QF::TournamentBots::Configs;

inline std::shared_ptr<TB::BotsSettingsInfo> BotsSettings() {
    auto settings = std::make_shared<TB::BotsSettingsInfo>();
    settings->BehaviorInfo = std::make_shared<TB::BotBehaviorInfo>();
    settings->BehaviorInfo->MinBotLevelTime = 60;
    settings->BehaviorInfo->MaxBotLevelTime = 300;
    TB::BotScheduleSet set;
    // The bot kind below names this id in its ScheduleId. The two strings have to stay equal, as
    // nothing else in the function ties the kind to its schedule.
    set.Id = "all_day";
    TB::BotScheduleItem day;
    TB::BotScheduleInterval whole;
    whole.EndTime = std::chrono::hours(24);
    whole.Value = 1;
    day.ScheduleIntervals = {whole};
    set.Schedules = {day};
    settings->BehaviorInfo->ScheduleSets = {set};
    // The entry has to exist before the next line writes to index 0.
    settings->BehaviorInfo->Levels.resize(1);
    settings->BehaviorInfo->Levels[0].MaxPointsPerLevel = 10;
    settings->BotsNamingInfo = std::make_shared<TB::BotsNamingInfo>();
    settings->BotsNamingInfo->FirstNamePartsAmount = 10;
    settings->BotsNamingInfo->SecondNamePartsAmount = 10;
    TB::BotGroupInfo group;
    group.Name = "first";
    TB::BotInfo kind;
    kind.GroupSize = 60;
    kind.DailyMinLevels = 10;
    kind.DailyMaxLevels = 20;
    kind.MinSkill = 0.5f;
    kind.MaxSkill = 1.0f;
    kind.ScheduleId = "all_day";
    group.Bots = {kind};
    settings->GroupsInfo = {group};
    return settings;
}

}  // namespace botstest
