// The bot leaderboard's engine: the seeded generator, the time arithmetic, the
// plays' schedule and scores (golden values from an independent implementation
// of the same steps), the names, the groups and the board's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <set>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "events/tournament/Bot.h"
#include "events/tournament/BotNamesGenerator.h"
#include "events/tournament/BotTime.h"
#include "events/tournament/BotsSystem.h"
#include "events/tournament/TournamentStateJson.h"
#include "events/tournament/TournamentSystem.h"
#include "foundation/util/SubtractiveRandom.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace TB = QF::TournamentBots;
namespace TN = QF::Tournament;
using TB::DateTime;
using namespace std::chrono;
using QF::Utils::SubtractiveRandom;

// The parts are added to midnight of a UTC date, so the expected values don't depend on the time
// zone of the machine that runs the tests.
DateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

// A tick is 100 nanoseconds: 9440000 ticks are 0.944 seconds. The golden times are written this
// way because the drawn schedule lies on whole milliseconds.
DateTime AtTicks(DateTime second, int64_t ticks) { return second + duration_cast<DateTime::duration>(TB::BotTime::Ticks(ticks)); }

// The hours count from midnight, and the value is the share of a day's plays that falls into the
// interval.
TB::Configs::BotScheduleInterval Interval(int fromHour, int toHour, float value) {
    TB::Configs::BotScheduleInterval interval;
    interval.StartTime = duration_cast<QF::Utils::TimeSpan>(hours(fromHour));
    interval.EndTime = duration_cast<QF::Utils::TimeSpan>(hours(toHour));
    interval.Value = value;
    return interval;
}

// Two day patterns: a morning and an evening, or one long day.
std::vector<TB::Configs::BotScheduleSet> RegularSets() {
    TB::Configs::BotScheduleSet set;
    // The bots name their schedule by this id, in BotOf and in the system test's Settings alike.
    // The shares of one pattern add up to 1, as 0.4 and 0.6 do, so a day's plays are fully handed
    // out.
    set.Id = "regular";
    TB::Configs::BotScheduleItem split;
    split.ScheduleIntervals = {Interval(8, 12, 0.4f), Interval(18, 23, 0.6f)};
    TB::Configs::BotScheduleItem whole;
    whole.ScheduleIntervals = {Interval(9, 21, 1.0f)};
    set.Schedules = {split, whole};
    return {set};
}

std::shared_ptr<TB::BotsBehaviourState> Behaviour(DateTime start, DateTime end) {
    auto behaviour = std::make_shared<TB::BotsBehaviourState>();
    // These bounds are seconds between plays made in a row. In the golden schedule the plays at
    // 19:01:32.9 and 19:02:37.9 are 65 seconds apart, and the longest gap within such a run is
    // about 238.
    behaviour->BotLevelTimeMin = 60;
    behaviour->BotLevelTimeMax = 300;
    behaviour->EventStartTime = start;
    behaviour->EventEndTime = end;
    behaviour->InitPlayerPrestigeLevel = 2;
    behaviour->MaxPointsPerLevel = {10, 20, 30};
    behaviour->EventClosingRulesThreshold = 60;
    return behaviour;
}

// A bot writes its score, level index and last play time into the state it is given, so a test
// that needs a fresh start asks for a new one. Together with the behaviour and the schedule sets,
// the seed decides the bot's whole course.
std::shared_ptr<TB::BotState> BotOf(int32_t seed, int32_t initLevel = 1) {
    auto bot = std::make_shared<TB::BotState>();
    bot->InitLevelIndex = initLevel;
    bot->MinSkill = 0.4f;
    bot->MaxSkill = 0.9f;
    bot->DailyMinLevels = 3;
    bot->DailyMaxLevels = 8;
    bot->ScheduleId = "regular";
    bot->RandomSeed = seed;
    return bot;
}

// The golden scores further down rest on these draws, so this test is the first to look at when
// they change. Zero and a negative number are covered as seeds too.
TEST(SubtractiveRandomTest, RawDrawsAndRangesFollowTheSeed) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> raw;
    };
    const Case cases[] = {{0, {1559595546, 1755192844, 1649316166}},
                          {1, {534011718, 237820880, 1002897798}},
                          {42, {1434747710, 302596119, 269548474}},
                          {-7, {822959691, 1871007331, 1419354884}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        SubtractiveRandom random(c.seed);
        for (int32_t expected : c.raw) EXPECT_EQ(random.Next(), expected);
    }
    // A new generator is made for each form of draw, because a draw moves the sequence on. The
    // numbers are the raw ones scaled down: 1434747710 is about 0.668 of the largest 32-bit
    // integer, which gives 66 out of 100 with the fraction cut off.
    SubtractiveRandom below(42);
    for (int32_t expected : {66, 14, 12}) EXPECT_EQ(below.Next(100), expected);
    // The upper bound is left out, so the range gives -1, 0 or 1. The first draw of 0.668 times
    // the width 3 is just over 2, and -1 + 2 gives 1.
    SubtractiveRandom ranged(42);
    for (int32_t expected : {1, -1, -1, 0, -1}) EXPECT_EQ(ranged.Next(-1, 2), expected);
    // The same first draw gives 0.5 + 0.668 = 1.168. The comparison is exact, so a change in the
    // order of the float operations can already break it.
    SubtractiveRandom floats(42);
    for (float expected : {1.1681064367294312f, 0.6409072875976562f, 0.625518262386322f})
        EXPECT_EQ(Dozered::Utils::RandomExtensions::RandomRange(floats, 0.5f, 1.5f), expected);
}

TEST(BotTimeTest, FractionalSecondsBecomeWholeMillisecondsHalvesAwayFromZero) {
    const DateTime t = At(2026, 3, 2, 10, 0);
    struct Case {
        double seconds;
        int64_t milliseconds;
    };
    // Both signs are tested at the half: 0.0005 seconds become 1 millisecond and -0.0005 become
    // -1. Rounding to even would give 0 in both cases.
    for (const Case& c : {Case{1.2344, 1234}, Case{1.2346, 1235}, Case{-1.2346, -1235}, Case{0.0005, 1}, Case{-0.0005, -1}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TB::BotTime::AddSeconds(t, c.seconds) - t, milliseconds(c.milliseconds));
    }
    EXPECT_EQ(TB::BotTime::AddMinutes(t, 1.5) - t, seconds(90));
    EXPECT_EQ(TB::BotTime::Midnight(At(2026, 3, 2, 23, 59, 59)), At(2026, 3, 2));
    // Going back from the earliest date stays at that date and does not wrap around. The next line
    // shows that ToTicks cuts down to whole ticks: 150 nanoseconds become 100.
    EXPECT_EQ(TB::BotTime::AddSeconds(TB::MinDate, -5.0), TB::MinDate);
    EXPECT_EQ(TB::BotTime::ToTicks(t + nanoseconds(150)), t + nanoseconds(100));
}

TEST(BotPlaysSchedulerTest, IntervalSharesRoundHalvesToEvenAndCarryTheRemainder) {
    TB::BotState bot;
    TB::BotsBehaviourState behaviour;
    // No schedule set is passed, since GetPlaysInInterval is given its interval and number of
    // plays directly. What the scheduler keeps between the calls is the remainder, the exact share
    // minus the plays handed out, so the order of the calls matters.
    TB::BotPlaysScheduler scheduler(bot, behaviour, nullptr);
    TB::Configs::BotScheduleInterval quarter;
    quarter.Value = 0.25f;
    // 0.25 × 6 = 1.5: 2 plays, the remainder -0.5; then 0.25 × 10 = 2.5: 2 plays, back to 0.
    EXPECT_EQ(scheduler.GetPlaysInInterval(quarter, 6), 2);
    EXPECT_FLOAT_EQ(scheduler.Remainder(), -0.5f);
    EXPECT_EQ(scheduler.GetPlaysInInterval(quarter, 10), 2);
    EXPECT_FLOAT_EQ(scheduler.Remainder(), 0.0f);
    // A remainder reaching 0.8 hands over one more play.
    TB::Configs::BotScheduleInterval half;
    half.Value = 0.5f;
    // 0.5 × 1 rounds to 0 plays and leaves 0.5, which with the 0.3 set here makes 0.8. One play is
    // added and the remainder becomes 0.8 - 1 = -0.2.
    scheduler.SetRemainder(0.3f);
    EXPECT_EQ(scheduler.GetPlaysInInterval(half, 1), 1);
    EXPECT_FLOAT_EQ(scheduler.Remainder(), -0.2f);
    // And at -0.8 takes one back.
    scheduler.SetRemainder(-0.3f);
    TB::Configs::BotScheduleInterval threeHalves;
    // 1.5 × 1 rounds to 2 plays and leaves -0.5, which with the -0.3 set before makes -0.8. One
    // play is taken back and the remainder becomes 0.2.
    threeHalves.Value = 1.5f;
    EXPECT_EQ(scheduler.GetPlaysInInterval(threeHalves, 1), 1);
    EXPECT_FLOAT_EQ(scheduler.Remainder(), 0.2f);
}

TEST(BotPlaysSchedulerTest, AnEventSplitsIntoCalendarDays) {
    // The first piece starts with the event and not at midnight, and the last one stops with it at
    // 18:00. In between, a day ends exactly where the next begins, so no moment is lost between
    // two pieces.
    const auto days = TB::BotPlaysScheduler::SplitEventIntoDays({At(2026, 3, 2, 10, 30), At(2026, 3, 4, 18)});
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0], (TN::TimeLine{At(2026, 3, 2, 10, 30), At(2026, 3, 3)}));
    EXPECT_EQ(days[2], (TN::TimeLine{At(2026, 3, 4), At(2026, 3, 4, 18)}));
}

// Golden values of one bot over a 2.3-day event: its schedule, the plays made
// before its start, and its score at two later moments.
TEST(BotTest, ScheduleAndScoresAreTheSeedsOwn) {
    const auto behaviour = Behaviour(At(2026, 3, 2, 10, 30), At(2026, 3, 4, 18));
    auto state = BotOf(12345);
    // The constructor draws the whole schedule and also makes the plays that belong before the
    // start. The state therefore has a score and a last play time before GetScoreCount is called
    // for the first time.
    TB::Bot bot(state, behaviour, RegularSets(), 0);
    const std::vector<DateTime> expected = {
        AtTicks(At(2026, 3, 2, 10, 34, 5), 9440000),  AtTicks(At(2026, 3, 2, 21, 55, 2), 6730000),
        AtTicks(At(2026, 3, 3, 9, 0, 56), 6710000),   AtTicks(At(2026, 3, 3, 9, 3, 58), 1120000),
        AtTicks(At(2026, 3, 3, 9, 5, 53), 3780000),   AtTicks(At(2026, 3, 3, 19, 1, 32), 9140000),
        AtTicks(At(2026, 3, 3, 19, 2, 37), 9090000),  AtTicks(At(2026, 3, 3, 19, 4, 10), 2690000),
        AtTicks(At(2026, 3, 3, 19, 8, 8), 690000),    AtTicks(At(2026, 3, 4, 13, 13, 26), 6640000),
        AtTicks(At(2026, 3, 4, 13, 14, 51), 5530000), AtTicks(At(2026, 3, 4, 13, 17, 58), 6530000),
        AtTicks(At(2026, 3, 4, 13, 20, 24), 7540000)};
    EXPECT_EQ(bot.Schedule(), expected);
    EXPECT_EQ(bot.CalculatePrestigeLevel(2), 1);
    // The one play before the start used the first table entry.
    EXPECT_EQ(state->CurrentScore, 4.76710844039917f);
    // The play moved the level index from 0 to 1. Its 4.77 points are about 0.48 of the first
    // entry's 10, inside the skill bounds of 0.4 and 0.9.
    EXPECT_EQ(state->CurrentLevelIndex, 1);
    // Plays from before the start are dated one second ahead of it, so they lie before the first
    // scheduled play.
    EXPECT_EQ(state->LastPlayTime, At(2026, 3, 2, 10, 29, 59));

    // At noon on 3 March the first five scheduled plays are over and the sixth is due at 19:01, so
    // the last play time is the fifth entry. The score is a running sum kept in the state, which
    // is why the moments are asked for in rising order.
    EXPECT_EQ(bot.GetScoreCount(At(2026, 3, 3, 12), 2), 85.18756866455078f);
    EXPECT_EQ(state->LastPlayTime, expected[4]);
    // The moment lies after the event's end, so all thirteen plays are in. They switch the level
    // index between 2 and 1, starting from 1, and an odd number of them ends on 2.
    EXPECT_EQ(bot.GetScoreCount(At(2026, 3, 4, 20), 2), 226.56153869628906f);
    EXPECT_EQ(state->CurrentLevelIndex, 2);

    // The same saved state built again goes on to the same score.
    auto copy = BotOf(12345);
    TB::Bot rebuilt(copy, behaviour, RegularSets(), 0);
    EXPECT_EQ(rebuilt.Schedule(), expected);
    EXPECT_EQ(rebuilt.GetScoreCount(At(2026, 3, 3, 12), 2), 85.18756866455078f);
    // This bot starts from the state that the rebuilt one has already taken to 3 March. It draws
    // the same schedule again but adds just the plays after the stored last play time; counting
    // the first five twice would give a higher score.
    TB::Bot reloaded(copy, behaviour, RegularSets(), 0);
    EXPECT_EQ(reloaded.GetScoreCount(At(2026, 3, 4, 20), 2), 226.56153869628906f);
}

TEST(BotTest, AShortEventUsesTheClosingRules) {
    // The event lasts 50 minutes. The four plays all fall within its first seven, with the first
    // one about a minute after the start.
    const auto behaviour = Behaviour(At(2026, 3, 4, 17, 10), At(2026, 3, 4, 18));
    auto state = BotOf(777);
    TB::Bot bot(state, behaviour, RegularSets(), 0);
    const std::vector<DateTime> expected = {
        AtTicks(At(2026, 3, 4, 17, 11, 21), 2640000), AtTicks(At(2026, 3, 4, 17, 12, 23), 7730000),
        AtTicks(At(2026, 3, 4, 17, 15, 42), 3680000), AtTicks(At(2026, 3, 4, 17, 16, 53), 4270000)};
    EXPECT_EQ(bot.Schedule(), expected);
    // Plays drawn before the bots' start count as made before it.
    EXPECT_EQ(state->CurrentScore, 27.947368621826172f);
    // The same rule as for the long event: the stamp is one second before the start at 17:10.
    EXPECT_EQ(state->LastPlayTime, At(2026, 3, 4, 17, 9, 59));
    EXPECT_EQ(bot.GetScoreCount(At(2026, 3, 4, 18, 1), 2), 118.0135498046875f);
}

TEST(BotTest, APlayAtTheEvaluationMomentWaitsForALaterOne) {
    const auto behaviour = Behaviour(At(2026, 3, 2, 10, 30), At(2026, 3, 4, 18));
    auto state = BotOf(12345);
    TB::Bot bot(state, behaviour, RegularSets(), 0);
    const DateTime first = bot.Schedule().front();
    // The comparison with the play's time is strict. Asking for exactly the moment of the first
    // play still gives the score from before the start.
    const float before = bot.GetScoreCount(first, 2);
    EXPECT_EQ(before, 4.76710844039917f);
    float previous = 0;
    // One tick later the play counts. The third argument returns the score from before this call,
    // so a caller can tell that the score has risen without keeping the old value itself.
    EXPECT_GT(bot.GetScoreCount(first + nanoseconds(100), 2, previous), before);
    EXPECT_EQ(previous, before);
}

TEST(BotTest, ThePointsTableCyclesAfterItsFirstEntry) {
    struct Case {
        std::vector<int32_t> table;
        std::vector<int32_t> indices;  // the level index after each play
    };
    // The first entry is used once and the rest repeat: with three entries the index goes 1, 2, 1,
    // with two it stays at 1, and with one it stays at 0. An empty table neither moves the index
    // nor gives points.
    const Case cases[] = {{{10}, {0, 0, 0}}, {{10, 20}, {1, 1, 1}}, {{10, 20, 30}, {1, 2, 1}}, {{}, {0, 0, 0}}};
    for (const Case& c : cases) {
        auto behaviour = Behaviour(At(2026, 3, 2), At(2026, 3, 3));
        behaviour->MaxPointsPerLevel = c.table;
        auto state = BotOf(5, 0);
        // With both skill bounds at 1 a play earns the full entry whatever the generator draws, so
        // the sum can be worked out by hand: 10 + 20 + 30 for the three-entry table.
        state->MinSkill = state->MaxSkill = 1.0f;
        TB::Bot bot(state, behaviour, RegularSets(), 0);
        SubtractiveRandom random(1);
        float expected = 0;
        for (size_t i = 0; i < c.indices.size(); ++i) {
            // The index is read before the play, because the play uses the current entry and then
            // moves on.
            const int32_t index = state->CurrentLevelIndex;
            bot.TryPlayLevel(random, 0, At(2026, 3, 2, 1, static_cast<int>(i)));
            if (!c.table.empty()) expected += static_cast<float>(c.table[static_cast<size_t>(std::min<int32_t>(index, c.table.size() - 1))]);
            EXPECT_EQ(state->CurrentLevelIndex, c.indices[i]);
        }
        EXPECT_EQ(state->CurrentScore, expected);
    }
}

TEST(BotTest, AFirstStageMinimumRaisesTheStartScore) {
    // Init level 0 leaves the bot below the minimum at the start. The last constructor argument
    // then lifts the score to exactly 50; the other tests pass 0 there and so see the bot's own
    // points.
    auto state = BotOf(12345, 0);
    TB::Bot bot(state, Behaviour(At(2026, 3, 2, 10, 30), At(2026, 3, 4, 18)), RegularSets(), 50);
    EXPECT_EQ(state->CurrentScore, 50.0f);
}

// ---- names ------------------------------------------------------------------------

std::shared_ptr<TB::Configs::BotsNamingInfo> Naming(int32_t first, int32_t second, float names, float nicknames) {
    auto naming = std::make_shared<TB::Configs::BotsNamingInfo>();
    // The part amounts set how many composed names exist: 3 first and 3 second parts make 9 pairs.
    naming->FirstNamePartsAmount = first;
    naming->SecondNamePartsAmount = second;
    naming->FirstNameLocaleIDFormat = "Bots.FirstName_{0}";
    naming->SecondNameLocaleIDFormat = "Bots.SecondName_{0}";
    naming->PlayerNameLocaleID = "Bots.PlayerName";
    // These two are shares of the names asked for, not counts. Out of 49 names, 0.3 is 14.7 and
    // comes out as 15 real names, and 0.1 is 4.9 and comes out as 5 nicknames.
    naming->RealisticName = names;
    naming->RealisticNickname = nicknames;
    return naming;
}

TB::Configs::BotNameInfo NameOf(std::string name, std::string gender) {
    TB::Configs::BotNameInfo info;
    info.Name = std::move(name);
    info.Gender = std::move(gender);
    return info;
}

std::shared_ptr<TB::Configs::BotNamesInfo> NamesList(int males, int females, int nicknames) {
    auto list = std::make_shared<TB::Configs::BotNamesInfo>();
    for (int i = 0; i < males; ++i) list->Names.push_back(NameOf("M" + std::to_string(i), "M"));
    for (int i = 0; i < females; ++i) list->Names.push_back(NameOf("F" + std::to_string(i), "F"));
    // The braces are deliberate: "N{0}" looks like a placeholder and would be filled in if the
    // generator did not escape it. Even numbers are marked male and odd ones female.
    for (int i = 0; i < nicknames; ++i) list->Nicknames.push_back(NameOf("N{" + std::to_string(i) + "}", i % 2 ? "F" : "M"));
    return list;
}

TEST(BotNamesGeneratorTest, SharesOfRealisticNamesAndNicknames) {
    TB::BotNamesGenerator generator({}, 3);
    generator.UpdateConfig(Naming(10, 10, 0.3f, 0.1f), NamesList(20, 20, 20));
    const auto names = generator.GetNames(49);
    ASSERT_EQ(names.size(), 49u);
    int males = 0, realistic = 0, nicknames = 0;
    for (const auto& name : names) {
        // Nicknames carry a gender as well, so they have to be sorted out before the gender is
        // looked at. The doubled brace is the escaped form of the one in the list. Names composed
        // of parts have no gender and fall into neither count.
        if (name.BaseFormat.starts_with("N{{")) ++nicknames;
        else if (name.Gender) ++realistic;
        if (name.Gender == std::string("M") && !name.BaseFormat.starts_with("N")) ++males;
    }
    EXPECT_EQ(realistic, 15);
    EXPECT_EQ(males, 4);  // ceil(15 × 0.25)
    EXPECT_EQ(nicknames, 5);
    // A nickname with braces shows literally.
    for (const auto& name : names) {
        if (!name.BaseFormat.starts_with("N{{")) continue;
        // Formatting turns the doubled brace back into a single one. No translator is needed, as a
        // nickname has no parts to look up.
        EXPECT_EQ(name.GetFullName({}, 12).substr(0, 2), "N{");
    }
}

TEST(BotNamesGeneratorTest, PartPairsRunOutIntoNumberedNames) {
    TB::BotNamesGenerator generator({}, 11);
    // Zero shares and empty lists leave composed names as the sole source. Ten names are asked for
    // but 3 × 3 parts give nine pairs, so one has to be numbered.
    generator.UpdateConfig(Naming(3, 3, 0, 0), NamesList(0, 0, 0));
    const auto names = generator.GetDefaultNames(10);
    // A set is used so that a pair handed out twice would make it smaller than 9. The numbered
    // name is kept out by its different format.
    std::set<std::vector<std::string>> pairs;
    int numbered = 0;
    for (const auto& name : names) {
        if (name.BaseFormat == "{0} {1}") {
            pairs.insert(name.NameIdPart);
            continue;
        }
        ++numbered;
        EXPECT_TRUE(name.BaseFormat.starts_with("{0}"));
        EXPECT_EQ(name.NameIdPart, std::vector<std::string>{"Bots.PlayerName"});
    }
    EXPECT_EQ(pairs.size(), 9u);
    EXPECT_EQ(numbered, 1);
}

TEST(BotNamesGeneratorTest, OnlyFemaleNamesFillOnlyTheFemaleShare) {
    TB::BotNamesGenerator generator({}, 5);
    // The list has females to spare, yet the three male places are not given to them. Those places
    // go to names without a gender, which the loop does not count.
    generator.UpdateConfig(Naming(10, 10, 0.5f, 0), NamesList(0, 30, 0));
    int realistic = 0;
    for (const auto& name : generator.GetNames(20)) realistic += name.Gender ? 1 : 0;
    EXPECT_EQ(realistic, 10 - 3);  // 10 asked, ceil(2.5) = 3 of them male
}

TEST(LeaderboardEntityNameTest, NamesAreCutToTheLimit) {
    TB::LeaderboardEntityName name;
    name.BaseFormat = "{0} {1}";
    name.NameIdPart = {"a", "b"};
    const auto translate = [](const std::string& id) { return id == "a" ? std::string("Grilled") : std::string("Onion"); };
    // "Grilled Onion" has exactly 13 characters, so a name as long as the limit stays whole. At 12
    // the last letter goes and three dots are added, which makes the result longer than the limit
    // itself.
    EXPECT_EQ(name.GetFullName(translate, 13), "Grilled Onion");
    EXPECT_EQ(name.GetFullName(translate, 12), "Grilled Onio...");
    name.BaseFormat = "Ёжик Пётр";  // characters, not bytes
    // The four letters kept take eight bytes in UTF-8. A cut by bytes would stop after the second
    // letter.
    EXPECT_EQ(name.GetFullName({}, 4), "Ёжик...");
}

// ---- groups and the board ---------------------------------------------------------

TEST(GroupAssignerTest, TheNextGroupFollowsTheLastPlacesAndAbsence) {
    const DateTime now = At(2026, 3, 20);
    // A day away is well within the allowed absence, so the cases that use it depend on the places
    // and the groups alone.
    const DateTime recent = now - hours(24);
    struct Case {
        const char* what;
        std::optional<std::string> current;
        std::optional<std::string> previous;
        std::vector<int32_t> places;
        DateTime lastPlaying;
        std::string expected;
    };
    // Absence counts from beyond ten days: 252 hours send "hard" to "welcome_back", 240 hours do
    // not, and without a current group it makes no difference. On return the player starts one
    // group lower, but not below "easy". A single place among the first three lifts "easy" and
    // "medium" by one. "hard" falls back when three places are all outside the top ten, so 12 and
    // 15 are too few and a 9 among them prevents it. An unknown name is returned unchanged.
    const Case cases[] = {
        {"no group", std::nullopt, std::nullopt, {}, recent, "first"},
        {"no group after long", std::nullopt, std::nullopt, {}, now - hours(252), "first"},
        {"10.5 days away", "hard", std::nullopt, {1}, now - hours(252), "welcome_back"},
        {"exactly 10 days", "hard", std::nullopt, {1}, now - hours(240), "hard"},
        {"first", "first", std::nullopt, {}, recent, "easy"},
        {"back from hard", "welcome_back", "hard", {}, recent, "medium"},
        {"back from easy", "welcome_back", "easy", {}, recent, "easy"},
        {"easy without places", "easy", std::nullopt, {}, recent, "easy"},
        {"easy on the podium", "easy", std::nullopt, {7, 2}, recent, "medium"},
        {"medium third", "medium", std::nullopt, {3}, recent, "hard"},
        {"medium fourth", "medium", std::nullopt, {4}, recent, "medium"},
        {"hard, two places", "hard", std::nullopt, {12, 15}, recent, "hard"},
        {"hard, three outside the top ten", "hard", std::nullopt, {12, 15, 11}, recent, "medium"},
        {"hard, one inside", "hard", std::nullopt, {12, 15, 9}, recent, "hard"},
        {"unknown group", "legend", std::nullopt, {1}, recent, "legend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TN::GroupAssigner::GetNextGroup(c.lastPlaying, now, c.places, c.current, c.previous), c.expected);
    }
}

TEST(TournamentStateTest, OnlyTheLastThreePlacesAreKept) {
    TN::TournamentState state;
    // Four places are logged and the oldest, 5, drops out; the rest keep the order in which they
    // came. Three are also what GroupAssigner needs to move a player down from "hard".
    for (int32_t place : {5, 9, 2, 14}) state.LogPlace(place);
    EXPECT_EQ(state.LastPlaces, (std::vector<int32_t>{9, 2, 14}));
}

// Every member of the state, its bots, their behaviour and names reads back as
// written; a record of an older build without them reads as a new state.
TEST(TournamentStateTest, ASavedStateReadsBackMemberByMember) {
    // The quarter second is there to show up a time format that stores whole seconds.
    const DateTime start = sys_days{year{2030} / 5 / 6} + hours{7} + milliseconds{250};
    TN::TournamentState full;
    full.CurrentPlayerScore = 420;
    full.CurrentGroup = "gold";
    full.PreviousGroup = "silver";
    full.LastPlayingTime = start + minutes{3};
    full.LastPlaces = {4, 1, 12};
    auto behaviour = std::make_shared<TB::BotsBehaviourState>();
    *behaviour = {12.5f, 80.25f, start, start + days{3}, 17, {10, 25, 40}, 90};
    full.BotsState->BotsBehaviourState = behaviour;
    auto bot = std::make_shared<TB::BotState>();
    *bot = {6, 0.25f, 0.75f, 2, 9, "evening", 123456, 310.5f, 11, start + hours{5},
            TB::LeaderboardEntityName{{"name_ann", "surname_lee"}, "{0} {1}", "F"}};
    // The second bot is left as constructed, so that unset members such as its name are written
    // and read as well, next to a bot that has values throughout.
    full.BotsState->Bots = {bot, std::make_shared<TB::BotState>()};
    const struct {
        const char* name;
        TN::TournamentState state;
    } cases[] = {{"every member set", full}, {"a new state", TN::TournamentState()}};
    for (const auto& c : cases) {
        nlohmann::ordered_json json;
        TN::to_json(json, c.state);
        TN::TournamentState read;
        // The state goes through text and back, not just through a JSON object, so the way numbers
        // and dates are printed is tested too.
        TN::from_json(nlohmann::ordered_json::parse(json.dump()), read);
        EXPECT_EQ(read.CurrentPlayerScore, c.state.CurrentPlayerScore) << c.name;
        EXPECT_EQ(read.CurrentGroup, c.state.CurrentGroup) << c.name;
        EXPECT_EQ(read.PreviousGroup, c.state.PreviousGroup) << c.name;
        EXPECT_EQ(read.LastPlayingTime, c.state.LastPlayingTime) << c.name;
        EXPECT_EQ(read.LastPlaces, c.state.LastPlaces) << c.name;
        ASSERT_TRUE(read.BotsState) << c.name;
        // Both sides must agree on whether a behaviour exists before it is compared, since the
        // comparison dereferences both pointers. The same goes for the number of bots, which
        // bounds the loop below.
        ASSERT_EQ(!read.BotsState->BotsBehaviourState, !c.state.BotsState->BotsBehaviourState) << c.name;
        if (c.state.BotsState->BotsBehaviourState)
            EXPECT_EQ(*read.BotsState->BotsBehaviourState, *c.state.BotsState->BotsBehaviourState) << c.name;
        ASSERT_EQ(read.BotsState->Bots.size(), c.state.BotsState->Bots.size()) << c.name;
        for (size_t i = 0; i < read.BotsState->Bots.size(); ++i)
            EXPECT_EQ(*read.BotsState->Bots[i], *c.state.BotsState->Bots[i]) << c.name << " bot " << i;
    }
    TN::TournamentState older;
    // The score is set beforehand to show that reading replaces the whole state: a member absent
    // from the record returns to its default and does not keep the old 5. The bots' container
    // itself must exist, just without content.
    older.CurrentPlayerScore = 5;
    TN::from_json(nlohmann::ordered_json::object(), older);
    EXPECT_EQ(older.CurrentPlayerScore, 0);
    EXPECT_TRUE(older.BotsState && older.BotsState->Bots.empty() && !older.BotsState->BotsBehaviourState);
    EXPECT_FALSE(older.CurrentGroup);
    EXPECT_EQ(older.LastPlayingTime, TB::MinDate);
}

// A leaderboard over a fake clock, with settings of one group and bots from fixed seeds.
class TournamentSystemTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The callbacks read the fixture's fields each time they are called. A test can therefore
        // change the clock, the score or the joined flag and see the effect on its next call,
        // without building the system again.
        TN::TournamentSystemExternalDependencies d;
        d.IsActiveFunc = [this] { return active; };
        d.CurrentTimeGetter = [this] { return now; };
        d.StartTimeGetter = [this] { return start; };
        d.EndTimeGetter = [this] { return end; };
        d.FinishedPrestigeLevelsGetter = [] { return 2; };
        d.PlayerScoreGetter = [this] { return playerScore; };
        d.SaveStateAction = [this](bool force) { (force ? forcedSaves : saves)++; };
        d.LogCallback = [this](QF::Utils::Logger::LogType, std::string_view m) { logs.emplace_back(m); };
        d.PlayerDisplayNameGetter = [this] { return playerName; };
        d.PlayerJoinedTournament = [this] { return joined; };
        d.FirstStageItems = [] { return 0; };
        d.TranslateFunction = [](const std::string& id) { return id; };
        system = std::make_unique<TN::TournamentSystem>(std::move(d));
        // Seeds count up from 100, so the bots differ from each other but come out the same in
        // each run. Both seed sources have to be in place before a state is loaded, as loading can
        // already generate the bots.
        system->Bots().SetSeedSourceForTests([this] { return seed++; });
        system->Bots().SetNamesSeedForTests(9);
        system->UpdateConfig(Settings(), NamesList(5, 5, 5));
    }
    void TearDown() override {
        // The system goes first, while the engine that the base class takes down is still there.
        system.reset();
        EngineFixture::TearDown();
    }

    static std::shared_ptr<TB::Configs::BotsSettingsInfo> Settings() {
        auto settings = std::make_shared<TB::Configs::BotsSettingsInfo>();
        settings->BehaviorInfo = std::make_shared<TB::Configs::BotBehaviorInfo>();
        settings->BehaviorInfo->BotMaxInitLevelProgress = 3;
        settings->BehaviorInfo->MinBotLevelTime = 60;
        settings->BehaviorInfo->MaxBotLevelTime = 300;
        settings->BehaviorInfo->EventEndRulesThreshold = 60;
        settings->BehaviorInfo->ScheduleSets = RegularSets();
        for (int32_t points : {10, 20, 30}) {
            settings->BehaviorInfo->Levels.emplace_back();
            settings->BehaviorInfo->Levels.back().MaxPointsPerLevel = points;
        }
        settings->BotsNamingInfo = Naming(10, 10, 0.3f, 0.1f);
        // Just the first two groups are configured, enough for one move from "first" to "easy". A
        // test that names "hard" relies on its absence.
        for (const char* name : {"first", "easy"}) {
            TB::Configs::BotGroupInfo group;
            group.Name = name;
            TB::Configs::BotInfo kind;
            kind.GroupSize = 30;
            kind.DailyMinLevels = 3;
            kind.DailyMaxLevels = 8;
            kind.MinSkill = 0.4f;
            kind.MaxSkill = 0.9f;
            kind.ScheduleId = "regular";
            // Two kinds of 30 offer 60 bots, more than the 49 that are generated.
            group.Bots = {kind, kind};
            settings->GroupsInfo.push_back(group);
        }
        return settings;
    }

    bool active = true;
    bool joined = true;
    int32_t playerScore = 0;
    std::string playerName;
    int32_t seed = 100;
    DateTime start = At(2026, 3, 2, 10);
    // The clock stands half an hour after the event's start, so a test can tell the moment of
    // joining from the start of the event.
    DateTime now = At(2026, 3, 2, 10, 30);
    DateTime end = At(2026, 3, 9, 10);
    int saves = 0;
    int forcedSaves = 0;
    std::vector<std::string> logs;
    std::unique_ptr<TN::TournamentSystem> system;
};

TEST_F(TournamentSystemTest, JoiningGeneratesFortyNineBotsWhoseScoresRiseWithTheClock) {
    auto state = std::make_shared<TN::TournamentState>();
    joined = false;
    // Loading does not generate bots for a player who has not joined. The flag is changed
    // afterwards, and it is the next Refresh that takes notice.
    system->LoadState(state);
    EXPECT_FALSE(system->BotsGenerated());
    joined = true;
    system->Refresh();
    ASSERT_EQ(state->BotsState->Bots.size(), 49u);
    EXPECT_EQ(system->CurrentGroup(), std::string("first"));
    // The bots start when the player joins at 10:30, not when the event began at 10:00. They are
    // generated once and then belong to the saved state, so a forced save is expected with them.
    EXPECT_EQ(state->BotsState->BotsBehaviourState->EventStartTime, now);
    EXPECT_GE(forcedSaves, 1);
    for (const auto& bot : state->BotsState->Bots) EXPECT_TRUE(bot->Name.has_value());

    int rose = 0;
    system->OnChangedAnyBotScore.Subscribe(this, [&] { ++rose; });
    const auto board = [&] {
        std::vector<int32_t> scores;
        for (const auto& row : system->GetLeaderboard()) scores.push_back(row.Score);
        return scores;
    };
    const auto first = board();
    now = At(2026, 3, 4, 12);
    system->Refresh();
    // One refresh raises the event once, however many of the 49 scores have changed.
    EXPECT_EQ(rose, 1);
    const auto later = board();
    ASSERT_EQ(later.size(), 50u);
    EXPECT_GT(std::accumulate(later.begin(), later.end(), 0), std::accumulate(first.begin(), first.end(), 0));
    // Read from the back the scores must not fall, so from the front they never rise. Equal scores
    // are allowed, and the player's row makes the fiftieth.
    EXPECT_TRUE(std::is_sorted(later.rbegin(), later.rend()));

    // The same saved state read again (a restart) gives the same board.
    TN::TournamentState copy = *state;
    // Copying the state copies shared pointers. Without new objects for the container and for each
    // bot, both systems would write to the same bots and the comparison below would prove nothing.
    copy.BotsState = std::make_shared<TB::BotsState>(*state->BotsState);
    for (auto& bot : copy.BotsState->Bots) bot = std::make_shared<TB::BotState>(*bot);
    // The clock moves on after the copy, so each system has to work out the plays since 4 March by
    // itself.
    now = At(2026, 3, 6, 20);
    TN::TournamentSystemExternalDependencies d;
    d.IsActiveFunc = [] { return true; };
    d.CurrentTimeGetter = [this] { return now; };
    d.FinishedPrestigeLevelsGetter = [] { return 2; };
    TN::TournamentSystem restarted(std::move(d));
    // No list of names is given, because the bots come from the loaded state and none are
    // generated here.
    restarted.UpdateConfig(Settings(), nullptr);
    auto reloaded = std::make_shared<TN::TournamentState>(copy);
    restarted.LoadState(reloaded);
    // The player's row is left out on both sides, since the second system has been given no source
    // for the player's score.
    std::vector<int32_t> again;
    for (const auto& row : restarted.GetLeaderboard())
        if (!row.IsPlayer) again.push_back(row.Score);
    std::vector<int32_t> bots;
    for (const auto& row : system->GetLeaderboard())
        if (!row.IsPlayer) bots.push_back(row.Score);
    EXPECT_EQ(again, bots);
}

TEST_F(TournamentSystemTest, ThePlayerRanksBeforeEqualBotsThenRecencyThenNames) {
    auto state = std::make_shared<TN::TournamentState>();
    // Without joining, loading adds no bots of its own, so the board holds just the five added
    // below and the player.
    joined = false;
    system->LoadState(state);
    // Three bots that never play (no plays a day), with scores and names set by hand.
    auto behaviour = std::make_shared<TB::BotsBehaviourState>(*Behaviour(start, end));
    state->BotsState->BotsBehaviourState = behaviour;
    const auto add = [&](float score, DateTime last, std::string name) {
        auto bot = BotOf(1, 0);
        // No daily plays means an empty schedule, so the scores and times set here survive the
        // board's own evaluation.
        bot->DailyMinLevels = bot->DailyMaxLevels = 0;
        bot->CurrentScore = score;
        bot->LastPlayTime = last;
        bot->Name = TB::LeaderboardEntityName{{}, std::move(name), std::nullopt};
        state->BotsState->Bots.push_back(bot);
    };
    // The five bots tie with the player at 40. The later play puts "Old but recent" ahead of the
    // others, and the rest go by name without regard to case: "anna" comes before "Bobby" and
    // "Zed", while a plain byte order would put it last.
    add(40, At(2026, 3, 2, 9), "Zed");
    add(40, At(2026, 3, 2, 9), "anna");
    add(40, At(2026, 3, 2, 10), "Old but recent");
    add(40, At(2026, 3, 2, 9), "Bobbybobbybobby1");
    add(40, At(2026, 3, 2, 9), "Bobbybobbybobby0");
    state->CurrentPlayerScore = 40;
    playerScore = 40;
    const auto rows = system->GetLeaderboard();
    std::vector<std::string> order;
    // The unformatted name is compared. The player's own row reads "You" here because the
    // fixture's display name has not been set.
    for (const auto& row : rows) order.push_back(row.Name.BaseFormat);
    // Names cut to 10 characters tie, and keep their list order.
    EXPECT_EQ(order, (std::vector<std::string>{"You", "Old but recent", "anna", "Bobbybobbybobby1", "Bobbybobbybobby0", "Zed"}));
    EXPECT_EQ(system->GetPlayerPlaceInLeaderboard(), 1);
    // A display name with braces has to come out as typed and must not be taken for a placeholder.
    // The board picks it up on the next call, without a refresh.
    playerName = "{Chef}";
    EXPECT_EQ(system->GetLeaderboard().front().Name.GetFullName({}, 12), "{Chef}");
}

TEST_F(TournamentSystemTest, FinishingLogsThePlaceAndKeepsTheBots) {
    auto state = std::make_shared<TN::TournamentState>();
    system->LoadState(state);
    ASSERT_TRUE(system->BotsGenerated());
    // A million is far beyond what the bots can reach within the first half hour, so the player is
    // sure to be first. Refresh brings the score into the state before the place is taken.
    playerScore = 1'000'000;
    system->Refresh();
    EXPECT_EQ(system->FinishTournament(), 1);
    EXPECT_EQ(state->LastPlaces, std::vector<int32_t>{1});
    // Finishing stores the place and clears the score but leaves the bots, so the board can still
    // be read until the next start.
    EXPECT_EQ(state->CurrentPlayerScore, 0);
    EXPECT_TRUE(system->BotsGenerated());
    // A new event clears them; the next generation moves the group on.
    system->StartTournament();
    EXPECT_FALSE(system->BotsGenerated());
    // StartTournament just clears; the new bots come with the refresh. Any result moves a player
    // from "first" to "easy", so the win above is not what decides the group here.
    system->Refresh();
    EXPECT_EQ(system->CurrentGroup(), std::string("easy"));
    EXPECT_EQ(system->PreviousGroup(), std::string("first"));
}

TEST_F(TournamentSystemTest, AGroupMissingFromTheSettingsGeneratesOncePerRefresh) {
    auto state = std::make_shared<TN::TournamentState>();
    state->CurrentGroup = "hard";  // not configured
    // Without this the last play would be the earliest date, which counts as a long absence, and
    // the group looked for would be "welcome_back" and not "hard".
    state->LastPlayingTime = now;
    system->LoadState(state);
    EXPECT_FALSE(system->BotsGenerated());
    // Loading makes one attempt and logs it once. The refresh below makes one more, so a failure
    // is neither repeated within a call nor remembered as final.
    const auto missing = std::count(logs.begin(), logs.end(), "BotsSystem.GenerateBots: Group 'hard' not found");
    EXPECT_EQ(missing, 1);
    system->Refresh();
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "BotsSystem.GenerateBots: Group 'hard' not found"), 2);
}

TEST_F(TournamentSystemTest, WithoutAStateReadsLogAndGiveDefaults) {
    // No state is loaded in this test. Each of the three reads returns its default and logs once,
    // which makes the three messages counted at the end.
    EXPECT_EQ(system->CurrentPlayerScore(), 0);
    EXPECT_EQ(system->LastPlayingTime(), TB::MinDate);
    EXPECT_TRUE(system->LastPlaces().empty());
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "TournamentSystem: _tournamentState is null"), 3);
}

}  // namespace
