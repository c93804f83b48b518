#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "config/model/liveevents/BotRecords.h"
#include "events/tournament/TournamentRecords.h"
#include "foundation/util/SubtractiveRandom.h"

namespace QF::TournamentBots {

using Random = Utils::SubtractiveRandom;
using Tournament::TimeLine;

// Builds one bot's play moments for its event from the bot's seeded generator:
// the event is split into days, each day draws its number of plays and one of
// the bot's day patterns, and the plays are spread over the pattern's intervals
// by their shares, a rolling remainder carrying the rounding from one interval
// to the next.
class BotPlaysScheduler {
public:
    BotPlaysScheduler(const BotState& bot, const BotsBehaviourState& behaviour, const Configs::BotScheduleSet* set);

    int32_t DailyMinLevels() const { return _bot->DailyMinLevels; }
    int32_t DailyMaxLevels() const { return _bot->DailyMaxLevels; }
    float BotLevelTimeMin() const { return _behaviour->BotLevelTimeMin; }
    float BotLevelTimeMax() const { return _behaviour->BotLevelTimeMax; }

    std::vector<DateTime> CreatePlaysSchedule(const TimeLine& eventLine, int32_t playsBeforeEventStart, Random& random);
    // The plays before the bots' start, and the plays inside the event, of an
    // event no longer than the closing-rules threshold.
    std::pair<int32_t, std::vector<DateTime>> GetSpecialEventClosingSchedule(const TimeLine& eventLine,
                                                                             Random& random);

    static std::vector<TimeLine> SplitEventIntoDays(const TimeLine& eventLine);
    // x = value × n in single precision, rounded halves to even; the remainder
    // carries what the rounding took or gave, and hands back a whole play at ±0.8.
    int32_t GetPlaysInInterval(const Configs::BotScheduleInterval& interval, int32_t dayPlays);
    float Remainder() const { return _remainder; }
    void SetRemainder(float remainder) { _remainder = remainder; }

private:
    void ScheduleDay(const TimeLine& day, bool firstDay, Random& random, std::vector<DateTime>& plays);
    const Configs::BotScheduleItem* GetRandomScheduleData(Random& random) const;
    static bool DayContainsOrIntersectsInterval(DateTime midnight, const TimeLine& day,
                                                const Configs::BotScheduleInterval& interval);
    static bool IsStartingInterval(DateTime midnight, const TimeLine& day, const Configs::BotScheduleInterval& interval);
    int32_t TrySubstituteFirstIntervalPlays(const Configs::BotScheduleItem& pattern, DateTime midnight,
                                            DateTime eventStart, int32_t dayPlays);
    void ScheduleInterval(DateTime first, DateTime intervalEnd, int32_t count, const TimeLine& day, Random& random,
                          std::vector<DateTime>& plays) const;
    int32_t DrawDayPlays(Random& random) const;
    DateTime AddPlayGap(DateTime t, Random& random) const;

    const BotState* _bot;
    const BotsBehaviourState* _behaviour;
    const Configs::BotScheduleSet* _set;
    float _remainder = 0;
    int32_t _playsBeforeEventStart = 0;
};

// One simulated opponent: its saved state, the behaviour of its group and the
// play moments derived from its seed. Its score at a moment counts the plays
// before that moment not counted yet, each with the next skill draw of its
// restarted seeded sequence.
class Bot {
public:
    // The schedule-set warning and the score message go to the engine log.
    Bot(std::shared_ptr<BotState> state, std::shared_ptr<const BotsBehaviourState> behaviour,
        const std::vector<Configs::BotScheduleSet>& scheduleSets, int32_t firstStageMinimum);

    const std::optional<LeaderboardEntityName>& Name() const { return _state->Name; }
    const std::optional<std::string>& ScheduleId() const { return _state->ScheduleId; }
    int32_t InitLevelIndex() const { return _state->InitLevelIndex; }
    float MinSkill() const { return _state->MinSkill; }
    float MaxSkill() const { return _state->MaxSkill; }
    int32_t RandomSeed() const { return _state->RandomSeed; }
    DateTime LastPlayTime() const { return _state->LastPlayTime; }
    const std::vector<int32_t>& MaxPointsPerLevel() const { return _behaviour->MaxPointsPerLevel; }
    const std::vector<DateTime>& Schedule() const { return _schedule; }
    const BotState& State() const { return *_state; }

    float GetScoreCount(DateTime time, int32_t playerPrestigeLevel, float& previousScore);
    float GetScoreCount(DateTime time, int32_t playerPrestigeLevel) {
        float previous = 0;
        return GetScoreCount(time, playerPrestigeLevel, previous);
    }

    // The player's prestige level moved by the bot's fixed offset (-1, 0 or +1), within 0 to 10.
    int32_t CalculatePrestigeLevel(int32_t playerPrestigeLevel) const;
    void TryPlayLevel(Random& random, int32_t prestigeLevel, DateTime playTime);
    bool UseEventClosingRules(const TimeLine& eventLine) const;
    void TrySimulateBeforeEventStartPlays(int32_t plays);

private:
    std::shared_ptr<BotState> _state;
    std::shared_ptr<const BotsBehaviourState> _behaviour;
    std::vector<DateTime> _schedule;
};

}  // namespace QF::TournamentBots
