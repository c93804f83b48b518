/*
 * Checks the random booster offered before a level: when it is offered, which booster is drawn,
 * and how the selection grows, survives a restart and is cleared. The fixture sets up two
 * configured levels and unlocks the boosters, and each test then steers the result through the
 * finished levels, the tries and the boosters owned. Tests that draw install a seeded random
 * source first, so their outcome repeats from run to run.
 */
#include "config/codecs/BoosterType.h"
#include "config/model/RandomBoosterConfig.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/RandomBoosterController.h"
#include "economy/util/RandomSource.h"
#include "progress/controller/ProgressController.h"
#include "tests/economy/EconomyFixture.h"

namespace economytest {
namespace {

using Dozered::Core::Config::RandomBooster::RandomBoosterLevelInfo;
using Boosters_ = std::vector<BoosterType>;

RandomBoosterLevelInfo LevelRow(int index, int maxAdBoosters) {
    RandomBoosterLevelInfo row;
    row.Index = index;
    row.MaxAdBoosters = maxAdBoosters;
    return row;
}

const Boosters_ AllPreLevel{BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight};

class RandomBoosterTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Level 5 allows one ad booster and level 9 two. The rows are put in before the config
        // refresh, so that the state built by the base SetUp picks them up.
        randomBoosters->Levels = {LevelRow(5, 1), LevelRow(9, 2)};
        State().TryRefreshConfigs();
        Boosters().UnlockAllBoosters();
    }
};

TEST_F(RandomBoosterTest, OfferedOnConfiguredLevelsOnTheFirstTryOnly) {
    struct Case {
        int finished;
        int tries;
        bool enabled;
    };
    // The current level is the one after the last finished: 4 finished means level 5, which has a
    // row, and 8 means level 9. 5 finished means level 6, which has none. One earlier try turns
    // the offer off even on level 5.
    const Case cases[] = {{4, 0, true}, {4, 1, false}, {5, 0, false}, {8, 0, true}};
    for (const Case& c : cases) {
        SetFinishedLevels(c.finished);
        Progress().LevelTryAttempts = c.tries;
        EXPECT_EQ(Random().IsEnabledRandomBoosterOnCurrentLevel(), c.enabled) << c.finished << " " << c.tries;
    }
}

TEST_F(RandomBoosterTest, TheDrawPrefersBoostersThePlayerDoesNotOwn) {
    Boosters().AddBoosters(BoosterType::KingsFeast, 2, "shop");
    Random().SetRandomSource(std::make_shared<Dozered::Economy::RandomSource>(3));
    // KingsFeast is the only one owned, so all 20 draws must fall on the other two.
    for (int i = 0; i < 20; ++i) EXPECT_NE(Random().GetRandomUnlockedPreLevelBooster(AllPreLevel), BoosterType::KingsFeast);
    // With all of them owned, any candidate may come.
    Boosters().AddBoosters(BoosterType::NonStickShield, 1, "shop");
    Boosters().AddBoosters(BoosterType::KitchenKnight, 1, "shop");
    std::set<BoosterType> seen;
    for (int i = 0; i < 40; ++i) seen.insert(Random().GetRandomUnlockedPreLevelBooster(AllPreLevel));
    // With three candidates, 40 draws that miss one of them are very unlikely, and the fixed seed
    // keeps the result the same on each run.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random().GetRandomUnlockedPreLevelBooster({}), BoosterType::None);
}

TEST_F(RandomBoosterTest, DrawsRepeatWithTheSameSeed) {
    const auto draws = [&](uint32_t seed) {
        // A new source for each call restarts the sequence; going on with the old one would make
        // the second ten draws differ.
        Random().SetRandomSource(std::make_shared<Dozered::Economy::RandomSource>(seed));
        Boosters_ all;
        for (int i = 0; i < 10; ++i) all.push_back(Random().GetRandomUnlockedPreLevelBooster(AllPreLevel));
        return all;
    };
    EXPECT_EQ(draws(11), draws(11));
}

TEST_F(RandomBoosterTest, TheSelectionFillsUpAndIsTakenOverByTheLevelStart) {
    // 8 finished levels make level 9 current, whose row allows two ad boosters; the steps below
    // count on that limit.
    SetFinishedLevels(8);
    Random().SetRandomSource(std::make_shared<Dozered::Economy::RandomSource>(5));
    Random().SelectRandomPreLeveLBooster(AllPreLevel);
    const BoosterType first = Random().SelectedPreLevelAdBoosters().at(0);
    Random().SelectPreLevelBoosterByAd(first);
    // Selecting the same booster again adds no second entry, so one of the two places stays free.
    EXPECT_EQ(Random().SelectedPreLevelAdBoosters().size(), 1u);
    EXPECT_FALSE(Random().SelectedMaxAdBoosters());
    Random().SelectRandomPreLeveLBooster(AllPreLevel);
    EXPECT_TRUE(Random().SelectedMaxAdBoosters());
    // The second random pick passes over the booster already selected.
    EXPECT_NE(Random().SelectedPreLevelAdBoosters().at(1), first);
    // Two of the three candidates are selected, so one unlocked booster is still left.
    EXPECT_TRUE(Random().HasNotForceSelectedUnlockedBoosters());

    // A copy, needed to compare with the selection after the restart and after the clearing.
    const Boosters_ selected = Random().SelectedPreLevelAdBoosters();
    Restart();
    EXPECT_EQ(Random().SelectedPreLevelAdBoosters(), selected);
    Random().ClearAdBoostersSelection();
    EXPECT_TRUE(Random().SelectedPreLevelAdBoosters().empty());
    // Clearing does not discard the selection but moves it to the previous one.
    EXPECT_EQ(Random().PreviousAdBoosters(), selected);

    // Nothing to draw leaves the selection as it is.
    Random().SelectPreLevelBoosterByAd(BoosterType::None);
    EXPECT_TRUE(Random().SelectedPreLevelAdBoosters().empty());
}

}  // namespace
}  // namespace economytest
