/*
 * Turns a bot's seed into play moments and those moments into a score. The constructor picks a
 * schedule set, builds the schedule in one of two ways according to the event's length, and counts
 * the plays made before the start. GetScoreCount then walks that schedule and adds the plays that
 * are due to the BotState, where LastPlayTime marks how far the counting has come. Bot seeds its
 * generators with the same RandomSeed, so the order and number of draws decide the result: an
 * added or moved draw shifts those after it.
 */
#include "events/tournament/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/InputLimits.h"
#include "events/tournament/BotTime.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::TournamentBots {

namespace {

using Dozered::Utils::RandomExtensions::RandomRange;
using Configs::BotScheduleInterval;
using Configs::BotScheduleItem;
using Configs::BotScheduleSet;

void EngineWarning(const std::string& message) { Utils::Logger::Log::TraceWarning(Utils::Logger::LogTag::Event, message); }

// A carry fires before a whole play is owed: at 0.8 one play is handed over and the remainder
// falls to -0.2.
constexpr float CarryThreshold = 0.8f;
// A tenth more gain per prestige level: level 3 gives a factor of 1.3, level 10 gives 2.
constexpr float PrestigeStep = 0.1f;

}  // namespace

// ---- schedule -------------------------------------------------------------------

BotPlaysScheduler::BotPlaysScheduler(const BotState& bot, const BotsBehaviourState& behaviour,
                                     const BotScheduleSet* set)
    : _bot(&bot), _behaviour(&behaviour), _set(set) {}

// Cuts at midnights, so the first and last pieces may be partial: 18:00 on day one to 06:00 on day
// three gives 6, 24 and 6 hours. An event that ends at or before its start gives no days.
std::vector<TimeLine> BotPlaysScheduler::SplitEventIntoDays(const TimeLine& eventLine) {
    std::vector<TimeLine> days;
    DateTime start = eventLine.Start;
    while (start < eventLine.End && days.size() < engine::InputLimits::MaxBotEventDays) {
        const DateTime dayEnd = std::min(BotTime::AddSpan(BotTime::Midnight(start), std::chrono::days(1)), eventLine.End);
        if (dayEnd <= start) break;  // no midnight at the ends of the clock's range
        days.push_back({start, dayEnd});
        start = dayEnd;
    }
    return days;
}

// Days must be handled in order, as they draw from one generator. Just the first day is reduced by
// the plays made before the start.
std::vector<DateTime> BotPlaysScheduler::CreatePlaysSchedule(const TimeLine& eventLine, int32_t playsBeforeEventStart,
                                                             Random& random) {
    _playsBeforeEventStart = playsBeforeEventStart;
    std::vector<DateTime> plays;
    bool first = true;
    for (const TimeLine& day : SplitEventIntoDays(eventLine)) {
        if (plays.size() >= engine::InputLimits::MaxBotSchedulePlays) break;
        ScheduleDay(day, first, random, plays);
        first = false;
    }
    return plays;
}

int32_t BotPlaysScheduler::DrawDayPlays(Random& random) const {
    const int32_t max = std::min(DailyMaxLevels(), engine::InputLimits::MaxBotDailyPlays);
    // The upper bound is exclusive, hence the + 1 that lets the daily maximum itself be drawn.
    return RandomRange(random, DailyMinLevels(), max + 1);
}

DateTime BotPlaysScheduler::AddPlayGap(DateTime t, Random& random) const {
    return BotTime::AddSeconds(t, RandomRange(random, BotLevelTimeMin(), BotLevelTimeMax()));
}

// The day's total is drawn first, then the pattern; a day left without plays returns before the
// pattern draw. On the first day earlier plays count against the total: 12 drawn with 5 already
// made leaves 7.
void BotPlaysScheduler::ScheduleDay(const TimeLine& day, bool firstDay, Random& random, std::vector<DateTime>& plays) {
    const DateTime midnight = BotTime::Midnight(day.Start);
    int32_t n = DrawDayPlays(random);
    if (firstDay) n -= _playsBeforeEventStart;
    if (n < 1) return;
    // Rounding is carried between the intervals of one day, not into the next day.
    _remainder = 0;
    const BotScheduleItem* pattern = GetRandomScheduleData(random);
    if (!pattern) return;
    for (const BotScheduleInterval& interval : pattern->ScheduleIntervals) {
        if (!DayContainsOrIntersectsInterval(midnight, day, interval)) continue;
        const bool starting = firstDay && IsStartingInterval(midnight, day, interval);
        int32_t k = GetPlaysInInterval(interval, n);
        // The interval in which the event begins tries to get at least one play, so that bots can
        // move soon after the start.
        if (starting && k < 1) k = TrySubstituteFirstIntervalPlays(*pattern, midnight, day.Start, n);
        if (k < 1) continue;
        k = std::min(k, engine::InputLimits::MaxBotDailyPlays);
        const DateTime intervalEnd = BotTime::AddSpan(midnight, interval.EndTime);
        DateTime first;
        if (starting) {
            first = AddPlayGap(day.Start, random);
        } else {
            // The first play may slide only so far that k plays at the longest gap still fit. With
            // an interval ending at 14:00, k = 3 and a 600 s maximum gap, the latest start is
            // 13:30; from t1 = 10:05 that leaves 205 minutes to draw from. When nothing is left
            // the clamp gives 0 and the play stays at t1.
            const DateTime t1 = AddPlayGap(BotTime::AddSpan(midnight, interval.StartTime), random);
            const float tail = BotLevelTimeMax() * static_cast<float>(k);
            const DateTime latest = BotTime::AddSeconds(intervalEnd, -static_cast<double>(tail));
            const int64_t minutes = std::clamp<int64_t>(BotTime::WholeMinutes(t1, latest), 0,
                                                        std::numeric_limits<int32_t>::max());
            first = BotTime::AddMinutes(t1, random.Next(static_cast<int32_t>(minutes)));
        }
        ScheduleInterval(first, intervalEnd, k, day, random, plays);
    }
}

const BotScheduleItem* BotPlaysScheduler::GetRandomScheduleData(Random& random) const {
    if (!_set || _set->Schedules.empty()) return nullptr;
    const int32_t count = static_cast<int32_t>(std::min<size_t>(_set->Schedules.size(), engine::InputLimits::MaxTournamentListEntries));
    return &_set->Schedules[static_cast<size_t>(RandomRange(random, 0, count))];
}

// Interval times are offsets from midnight, not from the day's start. Merely touching the day
// counts as a match; ScheduleInterval drops the plays that fall outside.
bool BotPlaysScheduler::DayContainsOrIntersectsInterval(DateTime midnight, const TimeLine& day,
                                                        const BotScheduleInterval& interval) {
    return !(BotTime::AddSpan(midnight, interval.StartTime) > day.End ||
             BotTime::AddSpan(midnight, interval.EndTime) < day.Start);
}

// The interval's end is excluded, so an event starting at 12:00 belongs to the interval
// 12:00-18:00 and not to 08:00-12:00.
bool BotPlaysScheduler::IsStartingInterval(DateTime midnight, const TimeLine& day,
                                           const BotScheduleInterval& interval) {
    return BotTime::AddSpan(midnight, interval.StartTime) <= day.Start &&
           day.Start < BotTime::AddSpan(midnight, interval.EndTime);
}

// Changes _remainder, so the call order matters. With 5 plays and four intervals of 0.25, x is
// 1.25 each time: the first three give 1 and leave 0.25, 0.5 and 0.75; the fourth reaches 1.0,
// gives 2 and leaves 0, so the sum is again 5.
int32_t BotPlaysScheduler::GetPlaysInInterval(const BotScheduleInterval& interval, int32_t dayPlays) {
    const float x = interval.Value * static_cast<float>(dayPlays);
    // Halves to the even neighbour (the default rounding mode).
    const double rounded = std::nearbyint(static_cast<double>(x));
    int32_t k = std::isfinite(rounded) ? static_cast<int32_t>(std::clamp(rounded, -1.0e6, 1.0e6)) : 0;
    _remainder += x - static_cast<float>(k);
    if (_remainder >= CarryThreshold) {
        _remainder -= 1.0f;
        k += 1;
    } else if (_remainder <= -CarryThreshold) {
        _remainder += 1.0f;
        k -= 1;
    }
    return k;
}

// Uses the share of the latest interval that had begun by the event's start and has a nonzero
// value, which may be the starting interval itself. The second GetPlaysInInterval call moves
// _remainder again, and later intervals feel it. Gives 0 when no interval fits.
int32_t BotPlaysScheduler::TrySubstituteFirstIntervalPlays(const BotScheduleItem& pattern, DateTime midnight,
                                                           DateTime eventStart, int32_t dayPlays) {
    std::vector<const BotScheduleInterval*> latestFirst;
    for (const auto& interval : pattern.ScheduleIntervals) latestFirst.push_back(&interval);
    std::stable_sort(latestFirst.begin(), latestFirst.end(),
                     [](const auto* a, const auto* b) { return a->StartTime > b->StartTime; });
    for (const BotScheduleInterval* interval : latestFirst)
        if (interval->Value != 0 && BotTime::AddSpan(midnight, interval->StartTime) <= eventStart)
            return GetPlaysInInterval(*interval, dayPlays);
    return 0;
}

// A play outside the day or past the interval's end is dropped, but the walk goes on and still
// draws its gap, so the number of draws depends on count alone.
void BotPlaysScheduler::ScheduleInterval(DateTime first, DateTime intervalEnd, int32_t count, const TimeLine& day,
                                         Random& random, std::vector<DateTime>& plays) const {
    const auto keep = [&](DateTime t) {
        if (day.Start <= t && t <= day.End && t <= intervalEnd &&
            plays.size() < engine::InputLimits::MaxBotSchedulePlays)
            plays.push_back(t);
    };
    DateTime t = first;
    keep(t);
    for (int32_t i = 1; i < count; ++i) {
        t = AddPlayGap(t, random);
        keep(t);
    }
}

// Walks from the threshold before the event's end, which is at or before the start when
// UseEventClosingRules holds. With a threshold of 120 minutes and an event from 18:00 to 19:00 it
// begins at 17:00; plays before 18:00 are only counted, and those past the end are dropped. No day
// pattern is used.
std::pair<int32_t, std::vector<DateTime>> BotPlaysScheduler::GetSpecialEventClosingSchedule(const TimeLine& eventLine,
                                                                                            Random& random) {
    const int32_t n = DrawDayPlays(random);
    DateTime t = BotTime::AddMinutes(eventLine.End, -static_cast<double>(_behaviour->EventClosingRulesThreshold));
    int32_t before = 0;
    std::vector<DateTime> plays;
    for (int32_t i = 0; i < n; ++i) {
        t = AddPlayGap(t, random);
        if (Tournament::TimeLineExtensions::ContainsDateTime(eventLine, t)) plays.push_back(t);
        else if (t < eventLine.Start) ++before;
    }
    return {before, std::move(plays)};
}

// ---- bot ------------------------------------------------------------------------

Bot::Bot(std::shared_ptr<BotState> state, std::shared_ptr<const BotsBehaviourState> behaviour,
         const std::vector<BotScheduleSet>& scheduleSets, int32_t firstStageMinimum)
    : _state(std::move(state)), _behaviour(std::move(behaviour)) {
    const std::string id = _state->ScheduleId.value_or("");
    const BotScheduleSet* set = nullptr;
    for (const auto& candidate : scheduleSets)
        if (candidate.Id == id) {
            set = &candidate;
            break;
        }
    if (!set) {
        EngineWarning("Bot schedule set with id " + id + " not found in config.");
        // An unknown id falls back to the first set. With no sets at all, the day-by-day schedule
        // stays empty.
        if (!scheduleSets.empty()) set = &scheduleSets.front();
    }
    const TimeLine eventLine{_behaviour->EventStartTime, _behaviour->EventEndTime};
    Random random(_state->RandomSeed);
    BotPlaysScheduler scheduler(*_state, *_behaviour, set);
    int32_t playsBefore = 0;
    if (UseEventClosingRules(eventLine)) {
        auto [before, plays] = scheduler.GetSpecialEventClosingSchedule(eventLine, random);
        _schedule = std::move(plays);
        playsBefore = before;
    } else {
        _schedule = scheduler.CreatePlaysSchedule(eventLine, _state->InitLevelIndex, random);
        playsBefore = _state->InitLevelIndex;
    }
    // The minimum is applied after the simulated plays; applied before them, it would be a base
    // they add to instead of a floor.
    TrySimulateBeforeEventStartPlays(playsBefore);
    if (_state->CurrentScore < static_cast<float>(firstStageMinimum))
        _state->CurrentScore = static_cast<float>(firstStageMinimum);
}

// An event exactly as long as the threshold still counts as short. The product is taken in 64 bits
// so that a large threshold doesn't overflow.
bool Bot::UseEventClosingRules(const TimeLine& eventLine) const {
    const int64_t ticks = BotTime::TicksBetween(eventLine.Start, eventLine.End);
    return ticks <= static_cast<int64_t>(_behaviour->EventClosingRulesThreshold) * BotTime::TicksPerMinute;
}

// MinDate in LastPlayTime means that nothing has been counted yet. The plays are passed with
// MinDate too, which skips the time check in TryPlayLevel. Setting LastPlayTime to one second
// before the start then keeps a bot rebuilt from this state from counting them twice, while a play
// at the start itself still counts.
void Bot::TrySimulateBeforeEventStartPlays(int32_t plays) {
    if (plays < 1 || _state->LastPlayTime != MinDate) return;
    Random random(_state->RandomSeed);
    const int32_t prestige = CalculatePrestigeLevel(_behaviour->InitPlayerPrestigeLevel);
    for (int32_t i = 0; i < std::min(plays, engine::InputLimits::MaxBotDailyPlays); ++i) TryPlayLevel(random, prestige, MinDate);
    _state->LastPlayTime = BotTime::AddSeconds(_behaviour->EventStartTime, -1.0);
}

// A fresh generator on each call makes the offset the same every time. At the ends the range wins:
// 10 + 1 stays 10.
int32_t Bot::CalculatePrestigeLevel(int32_t playerPrestigeLevel) const {
    Random random(_state->RandomSeed);
    const int64_t level = static_cast<int64_t>(playerPrestigeLevel) + RandomRange(random, -1, 2);
    return static_cast<int32_t>(std::clamp<int64_t>(level, 0, 10));
}

void Bot::TryPlayLevel(Random& random, int32_t prestigeLevel, DateTime playTime) {
    // Must come before the skill draw: a play already counted uses up no random number.
    if (playTime != MinDate && _state->LastPlayTime >= playTime) return;
    const float skill = RandomRange(random, _state->MinSkill, _state->MaxSkill);
    const auto& table = _behaviour->MaxPointsPerLevel;
    const int32_t count = static_cast<int32_t>(table.size());
    const int32_t c = _state->CurrentLevelIndex;
    const float points = count == 0 ? 0.0f : static_cast<float>(table[static_cast<size_t>(std::clamp(c, 0, count - 1))]);
    const float factor = static_cast<float>(prestigeLevel) * PrestigeStep + 1.0f;
    const float gained = skill * points;
    _state->CurrentScore = factor * gained + _state->CurrentScore;
    // Index 0 is played once, then the levels cycle through the rest: with 5 entries the order is
    // 0, 1, 2, 3, 4, 1, 2. An index past the table reads its last entry.
    _state->CurrentLevelIndex = count - 1 < 1 ? 0 : (c % (count - 1)) + 1;
    _state->LastPlayTime = playTime;
}

// Changes the saved state: due plays are added once, so a repeated call with the same time adds
// nothing. Plays already counted keep the prestige factor they were counted with, and a play
// exactly at the given time is not due yet.
float Bot::GetScoreCount(DateTime time, int32_t playerPrestigeLevel, float& previousScore) {
    previousScore = _state->CurrentScore;
    Random random(_state->RandomSeed);
    const int32_t prestige = CalculatePrestigeLevel(playerPrestigeLevel);
    for (const DateTime playTime : _schedule)
        if (playTime < time) TryPlayLevel(random, prestige, playTime);
    if (previousScore > _state->CurrentScore) {
        const std::string name = _state->Name ? _state->Name->BaseFormat : std::string();
        EngineWarning(Utils::Format("--- Bot '{0}', prevScore='{1}', curScore='{2}' ---", name, previousScore,
                                    _state->CurrentScore));
    }
    return _state->CurrentScore;
}

}  // namespace QF::TournamentBots
