/*
 * Checks two static lookups over configs built in memory: the difficulty modifier for a restaurant
 * or a prestige round, and the win streak scheme for a level. Both return a pointer into the
 * config they are given, which lets the tests compare addresses or compute an index. The config
 * must therefore stay alive and unchanged while a result is in use. When nothing fits the result
 * is null, in some cases with a logged message.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "progress/controller/DifficultyController.h"
#include "progress/controller/WinStreakBalanceController.h"
#include "tests/foundation/LogCapture.h"

namespace {

using Dozered::Core::Controller::DifficultyController;
using Dozered::Core::Controller::WinStreakBalanceController;
using namespace Dozered::Core::Config;

// Keeps the modifiers in the order given, which matters because the first one is the fallback. An
// empty list makes a restaurant that is found but has nothing to return.
DifficultyRestaurantInfo Restaurant(std::string name, std::initializer_list<int32_t> difficulties) {
    DifficultyRestaurantInfo restaurant;
    restaurant.RestaurantName = std::move(name);
    for (int32_t difficulty : difficulties) {
        DifficultyModifierInfo& modifier = restaurant.Modifiers.emplace_back();
        modifier.Difficulty = difficulty;
    }
    return restaurant;
}

// Uses the round number as the difficulty of its only modifier, so the Difficulty of a result
// tells which round was chosen.
PrestigeRoundDifficultyInfo Round(int32_t round) {
    PrestigeRoundDifficultyInfo info;
    info.Round = round;
    info.RestaurantInfos.push_back(Restaurant("A", {round}));
    return info;
}

TEST(DifficultyLookup, ByRestaurantAndDifficultyKey) {
    DifficultyConfig config;
    config.RestaurantInfos = {Restaurant("A", {1, 2, 3}), Restaurant("A", {7}), Restaurant("B", {})};
    const auto& modifiers = config.RestaurantInfos[0].Modifiers;
    // The key is compared with each modifier's Difficulty and is not an index: 2 finds the second
    // entry, at index 1.
    EXPECT_EQ(DifficultyController::GetInfo(&config, "A", 2, 0, false), &modifiers[1]);
    // A key that the restaurant has no modifier for gives its first modifier; only the first entry counts.
    EXPECT_EQ(DifficultyController::GetInfo(&config, "A", 7, 0, false), &modifiers[0]);
    EXPECT_EQ(DifficultyController::GetInfo(&config, "B", 0, 0, false), nullptr);
    EXPECT_EQ(DifficultyController::GetInfo(&config, "C", 1, 0, false), nullptr);
    EXPECT_EQ(DifficultyController::GetInfo(nullptr, "A", 1, 0, false), nullptr);
}

TEST(DifficultyLookup, PrestigeRounds) {
    DifficultyConfig config;
    config.RestaurantInfos = {Restaurant("A", {0})};
    config.PrestigeRoundDifficultyInfos = {Round(0), Round(2), Round(5)};
    struct Case {
        int32_t round;
        int32_t expectedDifficulty;
    };
    // With rounds 0, 2 and 5, the entry chosen is the last one not above the round asked for: 4
    // gives 2, 1 gives 0, and 9 gives 5. The key 99 matches no modifier, so the round's first one
    // is returned.
    for (const Case c : {Case{4, 2}, Case{1, 0}, Case{5, 5}, Case{9, 5}}) {
        const DifficultyModifierInfo* modifier = DifficultyController::GetInfo(&config, "A", 99, c.round, true);
        ASSERT_NE(modifier, nullptr) << c.round;
        EXPECT_EQ(modifier->Difficulty, c.expectedDifficulty) << c.round;
    }
    // Outside a prestige round the prestige entries do not count, whatever the round.
    EXPECT_EQ(DifficultyController::GetInfo(&config, "A", 0, 4, false), &config.RestaurantInfos[0].Modifiers[0]);
    // With the rounds out of order, the later entry wins and not the nearest: for round 6 both 5
    // and 2 fit, and 2 is returned. Round 1 is below both and gives null.
    config.PrestigeRoundDifficultyInfos = {Round(5), Round(2)};
    EXPECT_EQ(DifficultyController::GetInfo(&config, "A", 0, 6, true)->Difficulty, 2);
    EXPECT_EQ(DifficultyController::GetInfo(&config, "A", 0, 1, true), nullptr);

    // A configuration without prestige rounds has nothing for a prestige round, and says so.
    config.PrestigeRoundDifficultyInfos.clear();
    // Capturing starts just before the lookup, so the message found must come from that call.
    testlog::LogCapture log;
    EXPECT_EQ(DifficultyController::GetInfo(&config, "A", 0, 1, true), nullptr);
    EXPECT_TRUE(log.Contains("Something went wrong. PrestigeRoundDifficultyInfos is null."));
}

// The difficulty range is fixed at 0 to 2, so a case with difficulty 3 matches no scheme made
// here.
Scheme MakeScheme(int32_t levelMin, int32_t levelMax, bool prestige, int32_t streakMin, int32_t streakMax) {
    Scheme scheme;
    scheme.LevelMin = levelMin;
    scheme.LevelMax = levelMax;
    scheme.LevelDifficultyMin = 0;
    scheme.LevelDifficultyMax = 2;
    scheme.IsPrestige = prestige;
    scheme.StreakCounterMin = streakMin;
    scheme.StreakCounterMax = streakMax;
    return scheme;
}

TEST(WinStreakSchemes, FirstMatchInFileOrder) {
    // Order decides when ranges overlap. Level 3 with streak -2 fits the first two schemes and
    // gets index 0; with streak 4 it is above the first one's maximum of 0 and gets index 1.
    const std::vector<Scheme> schemes = {MakeScheme(1, 5, false, -1000, 0), MakeScheme(1, -1, false, -1000, 1000),
                                         MakeScheme(1, -1, true, -1000, 1000), MakeScheme(-3, -1, false, 0, 0)};
    struct Case {
        int32_t level, difficulty;
        bool prestige;
        int32_t streak;
        int expected;  // index of the scheme, -1 for none
    };
    // With 20 levels, a maximum of -1 means level 20, so 20 still fits and 21 does not. A prestige
    // case matches only the prestige scheme, and a streak of 2000 is above its maximum of 1000.
    const Case cases[] = {
        {3, 1, false, -2, 0},  {3, 1, false, 4, 1},  {20, 0, false, 0, 1}, {20, 0, true, 0, 2},
        {21, 0, false, 0, -1}, {0, 0, false, 0, -1}, {3, 3, false, 0, -1}, {3, 0, true, 2000, -1},
    };
    for (const Case& c : cases) {
        testlog::LogCapture log;
        const Scheme* scheme =
            WinStreakBalanceController::GetScheme(schemes, c.level, c.difficulty, c.prestige, c.streak, 20);
        EXPECT_EQ(scheme ? scheme - schemes.data() : -1, c.expected) << c.level << " " << c.streak;
        // Checked both ways: the message has to appear when no scheme fits and must be absent when
        // one does.
        EXPECT_EQ(log.Contains("No suitable WinStreakBalance scheme. Loaded without modifications."), c.expected < 0);
    }
    // -3 counts from the end: levels 18 to 20 of 20.
    const std::vector<Scheme> last = {MakeScheme(-3, -1, false, 0, 0)};
    testlog::LogCapture log;
    // The lower bound is 20 - 3 + 1 = 18, so 17 misses it by one and 18 is the first level to fit.
    EXPECT_EQ(WinStreakBalanceController::GetScheme(last, 17, 0, false, 0, 20), nullptr);
    EXPECT_EQ(WinStreakBalanceController::GetScheme(last, 18, 0, false, 0, 20), &last[0]);
}

}  // namespace
