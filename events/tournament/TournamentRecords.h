#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QF::TournamentBots {

using DateTime = std::chrono::system_clock::time_point;
// The smallest time point: "never".
inline constexpr DateTime MinDate = DateTime::min();

// A display name that is translated when shown.
struct LeaderboardEntityName {
    // Translation ids, translated one by one and passed as format arguments.
    std::vector<std::string> NameIdPart;
    // "{0} {1}", "{0}" followed by a number, or a plain name.
    std::string BaseFormat;
    // "M", "F" or none.
    std::optional<std::string> Gender;

    // The translated parts formatted into BaseFormat (a format that cannot be
    // read shows as it is), cut to mostCharacters characters plus "..." when longer.
    std::string GetFullName(const std::function<std::string(const std::string&)>& translate,
                            int32_t mostCharacters) const;
    // A format that shows the text literally, braces included.
    static std::string LiteralFormat(const std::string& text);

    friend bool operator==(const LeaderboardEntityName&, const LeaderboardEntityName&) = default;
};

// The behaviour settings frozen when the bots were generated.
struct BotsBehaviourState {
    float BotLevelTimeMin = 0;
    float BotLevelTimeMax = 0;
    DateTime EventStartTime = MinDate;
    DateTime EventEndTime = MinDate;
    int32_t InitPlayerPrestigeLevel = 0;
    std::vector<int32_t> MaxPointsPerLevel;
    // Minutes.
    int32_t EventClosingRulesThreshold = 0;

    friend bool operator==(const BotsBehaviourState&, const BotsBehaviourState&) = default;
};

// One bot.
struct BotState {
    int32_t InitLevelIndex = 0;
    float MinSkill = 0;
    float MaxSkill = 0;
    int32_t DailyMinLevels = 0;
    int32_t DailyMaxLevels = 0;
    std::optional<std::string> ScheduleId;
    int32_t RandomSeed = 0;
    float CurrentScore = 0;
    int32_t CurrentLevelIndex = 0;
    DateTime LastPlayTime = MinDate;
    std::optional<LeaderboardEntityName> Name;

    friend bool operator==(const BotState&, const BotState&) = default;
};

struct BotsState {
    // None until bots are generated.
    std::shared_ptr<TournamentBots::BotsBehaviourState> BotsBehaviourState;
    std::vector<std::shared_ptr<BotState>> Bots;
};

}  // namespace QF::TournamentBots

namespace QF::Tournament {

using TournamentBots::DateTime;

// The whole saved state of one bot leaderboard.
struct TournamentState {
    static constexpr size_t MaxPlacesCount = 3;

    int32_t CurrentPlayerScore = 0;
    std::shared_ptr<TournamentBots::BotsState> BotsState = std::make_shared<TournamentBots::BotsState>();
    std::optional<std::string> CurrentGroup;
    std::optional<std::string> PreviousGroup;
    DateTime LastPlayingTime = TournamentBots::MinDate;
    // Oldest first.
    std::vector<int32_t> LastPlaces;

    // Appends the place and keeps the newest MaxPlacesCount.
    void LogPlace(int32_t place);
};

// One row of a computed leaderboard.
struct LeaderboardViewInfo {
    LeaderboardViewInfo(TournamentBots::LeaderboardEntityName name, int32_t score, bool isPlayer, DateTime lastPlayTime)
        : Name(std::move(name)), Score(score), IsPlayer(isPlayer), LastPlayTime(lastPlayTime) {}

    TournamentBots::LeaderboardEntityName Name;
    int32_t Score = 0;
    bool IsPlayer = false;
    DateTime LastPlayTime = TournamentBots::MinDate;
};

// A span of time with both ends included.
struct TimeLine {
    DateTime Start = TournamentBots::MinDate;
    DateTime End = TournamentBots::MinDate;

    DateTime::duration Duration() const { return End - Start; }
    // "(yyyy-MM-dd HH-mm-ss; yyyy-MM-dd HH-mm-ss)".
    std::string ToString() const;
    friend bool operator==(const TimeLine&, const TimeLine&) = default;
};

namespace TimeLineExtensions {
inline bool ContainsDateTime(const TimeLine& line, DateTime t) { return line.Start <= t && t <= line.End; }
}  // namespace TimeLineExtensions

}  // namespace QF::Tournament
