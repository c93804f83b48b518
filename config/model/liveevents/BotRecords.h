/*
 * Describes the bots that take part in tournaments: how they behave, when they play, how they are
 * grouped and what they are called. BotsSettingsInfo ties behavior, naming rules and groups
 * together, while BotNamesInfo is a separate tree with the lists of names. A bot does not contain
 * its schedule but refers to one by id among the behavior's schedule sets. Three records override
 * OnAfterParsing to bring their values into a usable state, so readers should take the values only
 * after parsing has finished.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/codecs/TimeSpanCodecs.h"

namespace QF::TournamentBots::Configs {

// A stretch of time with the value that holds for it.
class BotScheduleInterval : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Spans and not dates, so an interval says nothing about the calendar day it falls on.
    QF::Utils::TimeSpan StartTime{};
    QF::Utils::TimeSpan EndTime{};
    float Value = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotScheduleInterval> auto& d) {
        d.Item("schedule_item");
        d.Value(&BotScheduleInterval::StartTime, "start_time");
        d.Value(&BotScheduleInterval::EndTime, "end_time");
        d.Value(&BotScheduleInterval::Value, "value")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
    }
};

// One pattern of a schedule set, called a day pattern in the log. It has no id, so only its place
// in the set tells it from the others.
class BotScheduleItem : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::vector<BotScheduleInterval> ScheduleIntervals;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotScheduleItem> auto& d) {
        d.Item("intervals");
        d.Value(&BotScheduleItem::ScheduleIntervals, "interval");
    }
};

// A named group of patterns. BotInfo::ScheduleId is the text that points here, so renaming an Id
// means changing the bots that use it.
class BotScheduleSet : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Id;
    std::vector<BotScheduleItem> Schedules;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotScheduleSet> auto& d) {
        d.Item("schedule");
        d.Value(&BotScheduleSet::Id, "id");
        d.Value(&BotScheduleSet::Schedules, "intervals");
    }
};

// The point limit of one level. The record carries no level number; its place in
// BotBehaviorInfo::Levels is all that sets it apart.
class BotBehaviorLevelInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t MaxPointsPerLevel = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotBehaviorLevelInfo> auto& d) {
        d.Item("level");
        d.Value(&BotBehaviorLevelInfo::MaxPointsPerLevel, "max_points_per_level");
    }
};

// The behavior common to the bots of one settings tree, including the schedule sets they choose
// from.
class BotBehaviorInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t BotMaxInitLevelProgress = 0;
    int32_t MinBotLevelTime = 0;
    int32_t MaxBotLevelTime = 0;
    int32_t EventEndRulesThreshold = 0;
    std::vector<BotScheduleSet> ScheduleSets;
    std::vector<BotBehaviorLevelInfo> Levels;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotBehaviorInfo> auto& d) {
        d.Item("bot_behavior");
        d.Value(&BotBehaviorInfo::BotMaxInitLevelProgress, "bot_max_init_level_progress");
        d.Value(&BotBehaviorInfo::MinBotLevelTime, "min_bot_level_time");
        d.Value(&BotBehaviorInfo::MaxBotLevelTime, "max_bot_level_time");
        // Key and field have different names. The log reports a correction under the key, so
        // search for both when tracing one.
        d.Value(&BotBehaviorInfo::EventEndRulesThreshold, "time_until_event_end");
        // Cut to the input limit after parsing. A set beyond the limit is gone by then, and a bot
        // that names it finds no schedule of that id.
        d.Value(&BotBehaviorInfo::ScheduleSets, "schedule").Parent("schedules");
        d.Value(&BotBehaviorInfo::Levels, "level").Parent("levels");
    }

protected:
    // Values the bots cannot use are corrected and logged: negative times and
    // init progress become 0, lists are cut to the input limits.
    void OnAfterParsing() override;
};

// The rules for making up bot names. The formats and the player name are locale ids, not text to
// show.
class BotsNamingInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    int32_t FirstNamePartsAmount = 0;
    int32_t SecondNamePartsAmount = 0;
    std::string FirstNameLocaleIDFormat;
    std::string SecondNameLocaleIDFormat;
    std::string PlayerNameLocaleID;
    float RealisticName = 0;
    float RealisticNickname = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotsNamingInfo> auto& d) {
        d.Item("bots_naming");
        d.Value(&BotsNamingInfo::FirstNamePartsAmount, "first_name_parts_amount");
        d.Value(&BotsNamingInfo::SecondNamePartsAmount, "second_name_parts_amount");
        d.Value(&BotsNamingInfo::FirstNameLocaleIDFormat, "first_name_locale_id_format");
        d.Value(&BotsNamingInfo::SecondNameLocaleIDFormat, "second_name_locale_id_format");
        d.Value(&BotsNamingInfo::PlayerNameLocaleID, "player_name_locale_id");
        d.Value(&BotsNamingInfo::RealisticName, "realistic_name");
        d.Value(&BotsNamingInfo::RealisticNickname, "realistic_nickname");
    }
};

// One kind of bot: its number, daily play range, skill range and schedule.
class BotInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // A negative size becomes 0 after parsing.
    int32_t GroupSize = 0;
    int32_t DailyMinLevels = 0;
    int32_t DailyMaxLevels = 0;
    float MinSkill = 0;
    float MaxSkill = 0;
    // The id of a BotScheduleSet, held as text. OnAfterParsing does not look it up, so the reader
    // has to deal with an id that matches no set.
    std::string ScheduleId;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotInfo> auto& d) {
        d.Item("bot");
        d.Value(&BotInfo::GroupSize, "group_size");
        d.Value(&BotInfo::DailyMinLevels, "daily_min_levels");
        d.Value(&BotInfo::DailyMaxLevels, "daily_max_levels");
        d.Value(&BotInfo::MinSkill, "min_skill");
        d.Value(&BotInfo::MaxSkill, "max_skill");
        // The key "schedule" also names the elements of the behavior's schedules, but here it
        // holds only an id.
        d.Value(&BotInfo::ScheduleId, "schedule");
    }

protected:
    // Play counts within 0 and the daily bound, the fewest never above the most;
    // non-finite skills become 0. Corrections are logged.
    void OnAfterParsing() override;
};

// A named list of bots. The group corrects nothing itself; each bot puts its own numbers right in
// BotInfo::OnAfterParsing.
class BotGroupInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::vector<BotInfo> Bots;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotGroupInfo> auto& d) {
        d.Item("group");
        d.Value(&BotGroupInfo::Name, "name");
        d.Value(&BotGroupInfo::Bots, "bot");
    }
};

class BotsSettingsInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Null when the settings have no behavior element. The corrections belong to the record
    // itself, so there are no corrected defaults to fall back on in that case.
    std::shared_ptr<BotBehaviorInfo> BehaviorInfo;
    // The type is written in full because the member has the same name and hides it inside this
    // class.
    std::shared_ptr<::QF::TournamentBots::Configs::BotsNamingInfo> BotsNamingInfo;
    std::vector<BotGroupInfo> GroupsInfo;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotsSettingsInfo> auto& d) {
        d.Item("bots_settings");
        d.Value(&BotsSettingsInfo::BehaviorInfo, "behavior");
        d.Value(&BotsSettingsInfo::BotsNamingInfo, "bots_naming");
        d.Value(&BotsSettingsInfo::GroupsInfo, "group").Parent("groups");
    }
};

// A name and its gender as text. Once BotNamesInfo has finished parsing, Gender is no longer
// empty; other texts are kept as they came.
class BotNameInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::string Gender;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotNameInfo> auto& d) {
        d.Item("name");
        d.Value(&BotNameInfo::Name, "name");
        d.Value(&BotNameInfo::Gender, "gender");
    }
};

class BotNamesInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // The texts that AssignGenders writes. Gender is a std::string, so comparing it with these
    // compares the characters and not the pointers.
    static constexpr const char* FemaleGender = "F";
    static constexpr const char* MaleGender = "M";

    std::vector<BotNameInfo> Names;
    std::vector<BotNameInfo> Nicknames;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotNamesInfo> auto& d) {
        d.Item("bot_names");
        // Both lists use the element "name"; only the parent element tells a name from a nickname.
        d.Value(&BotNamesInfo::Names, "name").Parent("names");
        d.Value(&BotNamesInfo::Nicknames, "name").Parent("nicknames");
    }

protected:
    // Names without a gender get one at random.
    void OnAfterParsing() override;
};

}  // namespace QF::TournamentBots::Configs
