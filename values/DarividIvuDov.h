/*
 * Holds the game's log tags twice: as plain int constants and as name and number pairs. Logging
 * code passes a constant, as LevelId::CheckLevelValid does with State, while Table hands the pairs
 * and the class name to the tag registry. The two lists are kept in step by hand, so a new tag
 * needs a constant, a row in Entries and a higher array count.
 */
#pragma once

#include <array>
#include <string_view>

#include "foundation/logging/LogTagTable.h"

namespace Dozered {

// The game's log tags, beside the framework's 1 to 20. The numbers have gaps:
// a number not listed here is no tag.
struct DarividIvuDov {
    // The numbers rise in declaration order. They are plain ints, so the compiler does not notice
    // when two constants get the same value; check that a number is free before taking it.
    static constexpr int LoadingService = 100;
    static constexpr int GameState = 101;
    // 102 is skipped here, as 104 and 107 are below, so the number of tags can't be worked out
    // from the first and last value: 100 to 163 spans 64 numbers but holds 47 tags.
    static constexpr int Behaviour = 103;
    static constexpr int Manager = 105;
    static constexpr int State = 106;
    static constexpr int Window = 108;
    static constexpr int Locale = 109;
    static constexpr int Utils = 110;
    static constexpr int Pool = 111;
    static constexpr int Foods = 112;
    static constexpr int Reward = 113;
    static constexpr int Ui = 114;
    static constexpr int Bundles = 116;
    static constexpr int String = 117;
    static constexpr int Visitor = 118;
    static constexpr int Kitchen = 119;
    static constexpr int Room = 121;
    static constexpr int Gameplay = 123;
    static constexpr int Audio = 125;
    static constexpr int Progress = 127;
    static constexpr int Tutorial = 128;
    static constexpr int AbTest = 129;
    static constexpr int Analytics = 130;
    static constexpr int Ads = 134;
    static constexpr int Notifications = 135;
    static constexpr int Autobalance = 137;
    static constexpr int CrossPromo = 140;
    static constexpr int AfCampaign = 141;
    static constexpr int OnDemandCdnResources = 142;
    static constexpr int SalesManagement = 143;
    static constexpr int ConfigRollout = 145;
    // From here to 163 the numbers run on without a gap.
    static constexpr int CascadeEvent = 148;
    static constexpr int EntryPoint = 149;
    static constexpr int StateComparator = 150;
    static constexpr int LoginFlow = 151;
    static constexpr int CountryCode = 152;
    static constexpr int Compensations = 153;
    static constexpr int Tournament = 154;
    static constexpr int PrestigeLeaderboard = 155;
    static constexpr int Appsflyer = 156;
    // Like-named members elsewhere have other numbers: BundleTrack has 5, RewardsTrack 4 and
    // SceneType 6. Casting one of those enums to int therefore does not give this tag.
    static constexpr int ArcheologyEvent = 157;
    static constexpr int Tapjoy = 158;
    static constexpr int Freebie = 159;
    static constexpr int Shop = 160;
    static constexpr int Achievements = 161;
    static constexpr int ExternalLeaderboards = 162;
    // The highest number in use. A 48th row in Entries does not compile until its count is raised
    // from 47, while a raised count without a new row leaves an empty entry at the end.
    static constexpr int WinStreakEvent = 163;

    // Plain text that does not follow a rename of the struct.
    static constexpr std::string_view ClassName = "DarividIvuDov";
    // Every tag in declaration order, for the tag registry.
    static constexpr std::array<QF::Utils::Logger::LogTagEntry, 47> Entries{{
        {"LoadingService", LoadingService}, {"GameState", GameState},
        {"Behaviour", Behaviour},           {"Manager", Manager},
        {"State", State},                   {"Window", Window},
        {"Locale", Locale},                 {"Utils", Utils},
        {"Pool", Pool},                     {"Foods", Foods},
        {"Reward", Reward},                 {"Ui", Ui},
        {"Bundles", Bundles},               {"String", String},
        {"Visitor", Visitor},               {"Kitchen", Kitchen},
        {"Room", Room},                     {"Gameplay", Gameplay},
        {"Audio", Audio},                   {"Progress", Progress},
        {"Tutorial", Tutorial},             {"AbTest", AbTest},
        {"Analytics", Analytics},           {"Ads", Ads},
        {"Notifications", Notifications},   {"Autobalance", Autobalance},
        {"CrossPromo", CrossPromo},         {"AfCampaign", AfCampaign},
        {"OnDemandCdnResources", OnDemandCdnResources},
        {"SalesManagement", SalesManagement},
        {"ConfigRollout", ConfigRollout},   {"CascadeEvent", CascadeEvent},
        {"EntryPoint", EntryPoint},         {"StateComparator", StateComparator},
        {"LoginFlow", LoginFlow},           {"CountryCode", CountryCode},
        {"Compensations", Compensations},   {"Tournament", Tournament},
        {"PrestigeLeaderboard", PrestigeLeaderboard},
        {"Appsflyer", Appsflyer},           {"ArcheologyEvent", ArcheologyEvent},
        {"Tapjoy", Tapjoy},                 {"Freebie", Freebie},
        {"Shop", Shop},                     {"Achievements", Achievements},
        {"ExternalLeaderboards", ExternalLeaderboards},
        {"WinStreakEvent", WinStreakEvent},
    }};

    // The class as the tag registry reads it (the application context's "LogTags").
    static QF::Utils::Logger::LogTagTable Table() { return {ClassName, Entries}; }
};

}  // namespace Dozered
