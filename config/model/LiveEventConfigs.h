/*
 * Maps live-event documents, such as tournaments, prestige leaderboards and win streaks, onto
 * classes that the config mapper fills through their Describe functions. The root classes derive
 * from BaseConfig, while the nested records declared here derive from IParseableConfig, directly
 * or through BaseEventInfo. Leaderboard rewards are linked by name: the caller or an event
 * supplies a name, and the config returns the shared table that bears it. TournamentConfig must
 * have run its parse hook before such a lookup can succeed, whereas PrestigeLeaderboardConfig
 * searches its parsed list directly.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/mapper/ConfigClass.h"
#include "config/mapper/ValueCodecs.h"
#include "config/model/LeaderboardRewardsInfo.h"
#include "config/model/RewardItemInfo.h"
#include "config/model/RewardPackInfo.h"
#include "config/model/liveevents/ArcheologyRecords.h"
#include "config/model/liveevents/BotRecords.h"
#include "config/model/liveevents/CascadeEventRecords.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Config::CascadeEvent {

class CascadeEventConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    // A shared_ptr starts out null, so check it before use in case the document had no "main"
    // element.
    std::shared_ptr<QF::CascadeEvent::Configs::CascadeEventRootInfo> CascadeEventEventRootInfo;
    std::vector<std::shared_ptr<RewardPackInfo>> RewardInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<CascadeEventConfig> auto& d) {
        d.Item("root");
        d.Value(&CascadeEventConfig::CascadeEventEventRootInfo, "main");
        d.Value(&CascadeEventConfig::RewardInfos, "reward_pack").Parent("rewards");
    }
};

}  // namespace Dozered::Core::Config::CascadeEvent

namespace Dozered::Core::Config {

class TournamentConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::shared_ptr<QF::TournamentBots::Configs::BotsSettingsInfo> BotsSettingsInfo;
    std::shared_ptr<QF::CascadeEvent::Configs::CascadeEventRootInfo> CascadeEventEventRootInfo;
    std::vector<std::shared_ptr<RewardPackInfo>> RewardInfos;
    // The member has the same name as its type, so the type is written fully qualified in this
    // class; the bare name would mean the field. Entries may be null, and their order decides
    // which of two equally named tables a lookup returns.
    std::vector<std::shared_ptr<::Dozered::Core::Config::LeaderboardRewardsInfo>> LeaderboardRewardsInfo;

    // Null for an empty or unknown name.
    std::shared_ptr<::Dozered::Core::Config::LeaderboardRewardsInfo> FindLeaderboardRewardsInfo(
        const std::string& packName) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<TournamentConfig> auto& d) {
        d.Item("root");
        d.Value(&TournamentConfig::BotsSettingsInfo, "bots_settings");
        d.Value(&TournamentConfig::CascadeEventEventRootInfo, "main");
        // Reward packs are described with a "rewards" parent, while the leaderboard tables below
        // have none, so the two lists sit at different depths of the document.
        d.Value(&TournamentConfig::RewardInfos, "reward_pack").Parent("rewards");
        d.Value(&TournamentConfig::LeaderboardRewardsInfo, "leaderboard_rewards");
    }

protected:
    void OnAfterParsing() override;

private:
    // Index by table name, filled in OnAfterParsing and empty until then. It points to the same
    // tables as the list above, not to copies, but does not follow entries added to or removed
    // from that list later.
    std::map<std::string, std::shared_ptr<::Dozered::Core::Config::LeaderboardRewardsInfo>> _leaderboardRewardsByName;
};

// An event's id and time window.
class BaseEventInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Id;
    // Both times start at the 1970 epoch, so an event that was given neither has equal bounds and
    // a duration of zero.
    QF::Core::ConfigSerializer::DateTime StartTime = std::chrono::sys_days(std::chrono::year(1970) / 1 / 1);
    QF::Core::ConfigSerializer::DateTime EndTime = std::chrono::sys_days(std::chrono::year(1970) / 1 / 1);

    // Zero when the start is after the end.
    QF::Utils::TimeDelta GetDuration() const {
        if (StartTime > EndTime) return QF::Utils::TimeDelta::Zero;
        // The cast drops any part finer than a millisecond. A window of one and a half minutes
        // gives 90000.
        return QF::Utils::TimeDelta::FromMsLong(
            std::chrono::duration_cast<std::chrono::milliseconds>(EndTime - StartTime).count());
    }

    // No item name is set here; a derived record sets its own and takes these fields in through
    // Base.
    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BaseEventInfo> auto& d) {
        d.Value(&BaseEventInfo::Id, "event_id");
        d.Value(&BaseEventInfo::StartTime, "start_time");
        d.Value(&BaseEventInfo::EndTime, "end_time");
    }
};

class PrestigeEventInfo : public BaseEventInfo {
public:
    // An event that names no table keeps "default", so GetRewardsInfo finds rewards for it only if
    // a table with exactly that name is in the list.
    std::string Rewards = "default";

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PrestigeEventInfo> auto& d) {
        d.Item("event");
        d.Value(&PrestigeEventInfo::Rewards, "rewards");
        d.template Base<BaseEventInfo>();
    }
};

class PrestigeLeaderboardConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    QF::Utils::TimeDelta LeaderboardAutoOpenLoop;
    std::shared_ptr<QF::TournamentBots::Configs::BotsSettingsInfo> BotsSettingsInfo;
    std::vector<PrestigeEventInfo> Events;
    std::vector<std::shared_ptr<LeaderboardRewardsInfo>> LeaderBoardPrestigeRewardsInfo;

    // The first entry named as the event's "rewards"; null when none is.
    std::shared_ptr<LeaderboardRewardsInfo> GetRewardsInfo(const PrestigeEventInfo& eventInfo) const {
        // There is no index to keep in step, so changes to the list after parsing are seen at
        // once, at the cost of a scan per call. Null entries are passed over.
        for (const auto& info : LeaderBoardPrestigeRewardsInfo)
            if (info && info->Name == eventInfo.Rewards) return info;
        return nullptr;
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<PrestigeLeaderboardConfig> auto& d) {
        d.Item("root");
        d.Value(&PrestigeLeaderboardConfig::LeaderboardAutoOpenLoop, "leaderboard_autoopen_loop").Format("cmplx");
        d.Value(&PrestigeLeaderboardConfig::BotsSettingsInfo, "bots_settings");
        d.Value(&PrestigeLeaderboardConfig::Events, "event").Parent("events");
        d.Value(&PrestigeLeaderboardConfig::LeaderBoardPrestigeRewardsInfo, "leaderboard_rewards");
    }
};

class BotNamesConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::shared_ptr<QF::TournamentBots::Configs::BotNamesInfo> BotNames;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<BotNamesConfig> auto& d) {
        d.Item("root");
        d.Value(&BotNamesConfig::BotNames, "bot_names");
    }
};

}  // namespace Dozered::Core::Config

namespace Dozered::Core::Config::Archeology {

class ArcheologyEventRewardInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Stored as read: this record checks the id neither for being empty nor for being a duplicate.
    std::string RewardId;
    RewardItemInfoList RewardItemInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyEventRewardInfo> auto& d) {
        d.Value(&ArcheologyEventRewardInfo::RewardId, "id");
        d.Value(&ArcheologyEventRewardInfo::RewardItemInfos, "reward");
    }
};

class ArcheologyEventConfig : public Dozered::BrindlecourtConfigs::Config::Main::BaseConfig {
public:
    std::shared_ptr<QF::Archeology::Core::Configs::ArcheologyEventRootInfo> ArcheologyEventRootInfo;
    // Held by value, so an entry cannot be null, unlike the shared pointers in the tournament's
    // reward lists.
    std::vector<ArcheologyEventRewardInfo> ArcheologyEventRewardInfos;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<ArcheologyEventConfig> auto& d) {
        d.Item("root");
        d.Value(&ArcheologyEventConfig::ArcheologyEventRootInfo, "main");
        d.Value(&ArcheologyEventConfig::ArcheologyEventRewardInfos, "reward").Parent("rewards");
    }
};

}  // namespace Dozered::Core::Config::Archeology

namespace Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent {

class WinStreakStageInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    // Soft currency of the stage; 0 or less grants nothing.
    int32_t HardReward = 0;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<WinStreakStageInfo> auto& d) {
        d.Value(&WinStreakStageInfo::HardReward, "hard")
            .Mode(QF::Core::ConfigSerializer::SerializationMode::AlwaysUseDefaultValue);
    }
};

class WinStreakEventInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Id;
    // Value-initialised, which for a time point is its clock's epoch, so an unset window has equal
    // start and end times.
    QF::Core::ConfigSerializer::DateTime StartTime{};
    QF::Core::ConfigSerializer::DateTime EndTime{};
    std::vector<WinStreakStageInfo> StagesInfo;

    // The stage of a streak (from 1); a streak beyond the list uses the last stage; null without stages.
    const WinStreakStageInfo* StageFor(int32_t streak) const {
        // This check also guards the size() - 1 below, which would wrap round to a huge index on
        // an empty list.
        if (StagesInfo.empty()) return nullptr;
        // Streaks of 1 or less, zero and negative ones included, take index 0 before the cast,
        // since a negative number cast to size_t would become huge and select the last stage. With
        // 3 stages, streak 2 gives index 1, and streak 10 gives 9, which is cut to 2.
        const std::size_t index = streak <= 1 ? 0 : static_cast<std::size_t>(streak - 1);
        // The result points into StagesInfo, so it must not outlive this record or be kept across
        // a change to the list.
        return &StagesInfo[std::min(index, StagesInfo.size() - 1)];
    }

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<WinStreakEventInfo> auto& d) {
        d.Value(&WinStreakEventInfo::Id, "id");
        d.Value(&WinStreakEventInfo::StartTime, "start_time");
        d.Value(&WinStreakEventInfo::EndTime, "end_time");
        d.Value(&WinStreakEventInfo::StagesInfo, "stage");
    }
};

// BaseConfig needs no qualification here because this namespace is nested in Main, where that
// class lives.
class WinStreakEventConfig : public BaseConfig {
public:
    std::vector<WinStreakEventInfo> WinStreakEventsInfo;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<WinStreakEventConfig> auto& d) {
        d.Item("root");
        d.Value(&WinStreakEventConfig::WinStreakEventsInfo, "event");
    }
};

}  // namespace Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent
