/*
 * Checks lookups over a restaurant's foods, aliases and upgrades, on data built in memory by small
 * helpers. Provider() joins the helpers' records into one BalanceConfigProvider aimed at a target
 * level, and the tests ask it for unlocked foods, prices and recommended upgrades. Failed lookups
 * are checked by their return value and, in several cases, by the logged text as well. The last
 * test calls a static calculation of KitchenController and needs no provider.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "progress/balance/BalanceConfigProvider.h"
#include "progress/controller/KitchenController.h"
#include "tests/foundation/LogCapture.h"

namespace {

using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Dozered::Core::Controller::BalanceConfigProvider;
using Dozered::Core::Controller::KitchenController;
using namespace Dozered::Core::Config;

// Makes one upgrade level per recommendation, in the order given, all with the same unlock level.
// Prices start at 10 and rise by 10, so level index 1 costs 20.
UpgradeInfo Upgrade(std::string name, std::initializer_list<int32_t> recommendations, int32_t unlock = 0) {
    UpgradeInfo upgrade;
    upgrade.Name = std::move(name);
    int32_t price = 10;
    for (int32_t recommendation : recommendations) {
        // The reference is used only within this pass; the next emplace_back may move the levels
        // and leave it dangling.
        UpgradeLevelInfo& level = upgrade.Levels.emplace_back();
        level.RecommendationLevel = recommendation;
        level.UnlockLevel = unlock;
        level.FoodPrice = price;
        price += 10;
    }
    return upgrade;
}

FoodInfo Food(std::string name, std::string upgrade) {
    FoodInfo food;
    food.Name = std::move(name);
    food.Upgrade = std::move(upgrade);
    return food;
}

AliasInfo Alias(std::string name, std::initializer_list<const char*> foods) {
    AliasInfo alias;
    alias.Name = std::move(name);
    for (const char* food : foods) alias.Foods.emplace_back().Name = food;
    return alias;
}

// A restaurant whose upgrade "u" has recommendation levels (any), 2, -1, 5.
BalanceConfigProvider Provider(int32_t targetIndex) {
    auto kitchen = std::make_shared<KitchenBalance>();
    kitchen->Foods = {Food("bun", "u"), Food("tea", "None"), Food("jam", "late")};
    kitchen->Aliases = {Alias("breakfast", {"bun", "tea"}), Alias("sweet", {"bun", "jam"}), Alias("air", {})};
    auto upgrades = std::make_shared<UpgradesInfo>();
    upgrades->Upgrades = {Upgrade("u", {0, 2, -1, 5}), Upgrade("tea", {0}), Upgrade("late", {0, 9}, 3)};
    auto levels = std::make_shared<KitchenLevelsConfig>();
    levels->KitchenLevelInfo = std::make_shared<LevelsInfo>();
    auto level = std::make_shared<LevelInfo>();
    // The two orders hold "breakfast" three times in all, 1 + 2, which is where the total price of
    // 60 in a test below comes from.
    level->Orders.resize(2);
    level->Orders[0].Aliases = {"breakfast"};
    level->Orders[1].Aliases = {"breakfast", "breakfast"};
    // Runs up to and including the target, so that Levels[targetIndex] exists. The entries share
    // one LevelInfo, and a change to it would show in every level.
    for (int i = 0; i <= targetIndex; ++i) levels->KitchenLevelInfo->Levels.push_back(level);
    return BalanceConfigProvider(LevelId("Rest", targetIndex, LevelHandlerType::Normal), kitchen, levels, nullptr,
                                 nullptr, upgrades);
}

TEST(BalanceConfigProvider, RecommendedUpgradeLevelSkipsNeverRecommendedLevels) {
    struct Case {
        int32_t target, expected;
    };
    // The levels of "u" carry 0, 2, -1, 5. Target 4 gives index 1, because 5 is too high and -1 is
    // skipped; target 5 gives index 3; target 1 is below 2 and stays at index 0.
    for (const Case c : {Case{4, 1}, Case{5, 3}, Case{1, 0}}) {
        BalanceConfigProvider provider = Provider(c.target);
        const UpgradeLevelInfo* level = provider.GetRecommendedUpgradeLevelInfo("u");
        ASSERT_NE(level, nullptr);
        // Subtracting the pointers gives the level's index, which works only because the result
        // points into the same Levels vector.
        EXPECT_EQ(level - provider.GetUpgradeInfo("u")->Levels.data(), c.expected) << c.target;
    }
}

TEST(BalanceConfigProvider, ActiveDishesAndPrices) {
    testlog::LogCapture log;
    BalanceConfigProvider provider = Provider(2);
    // "tea" names no upgrade: its own upgrade unlocks it; "jam" unlocks at level 3.
    EXPECT_TRUE(provider.IsFoodUnlocked("tea"));
    EXPECT_FALSE(provider.IsFoodUnlocked("jam"));
    EXPECT_EQ(provider.GetLevelActiveAliasNames(), std::vector<std::string>{"breakfast"});
    // "late" is listed although it is still locked at target 2. The upgrade "tea" has a single
    // level and is left out.
    EXPECT_EQ(provider.GetUpgradableUpgradeNames(), (std::vector<std::string>{"u", "late"}));
    // 5 is the recommendation of the last level of "u". Asking for 0 gives nothing, although the
    // first levels carry 0.
    EXPECT_EQ(provider.GetRecommendedUpgradesForLevel(5), std::vector<std::string>{"u"});
    EXPECT_TRUE(provider.GetRecommendedUpgradesForLevel(0).empty());
    // bun at level 1 of "u" (20); tea's upgrade is priced as written ("None", no such upgrade): 0.
    EXPECT_EQ(provider.GetAliasPrice("breakfast"), 20);
    // Repeated aliases count each time: 3 x 20 = 60.
    EXPECT_EQ(provider.GetAllLevelAliasPrice(), 60.0f);
    EXPECT_EQ(provider.GetAllAliasesForFood("bun"), (std::vector<std::string>{"breakfast", "sweet"}));
    EXPECT_EQ(provider.GetAliasPrice("none"), 0);
    EXPECT_TRUE(log.Contains("BalanceConfigProvider.GetAliasPrice: Can't get aliasInfo for alias  'none'"));
    // "u" has four levels, 0 to 3, so 4 is the first index past the end.
    EXPECT_EQ(provider.GetUpgradeLevelInfo("u", 4), nullptr);
    EXPECT_TRUE(log.Contains("BalanceConfigProvider.GetUpgradeLevelInfo: Invalid upgrade level '4' for upgrade 'u'"));
    EXPECT_EQ(provider.GetFoodInfo("nothing"), nullptr);
    // An unknown upgrade gives -1, which keeps it apart from an upgrade that has no levels.
    EXPECT_EQ(provider.GetTotalUpgradeLevels("nothing"), -1);
}

TEST(BalanceConfigProvider, WithoutAKitchenRecordNothingIsKept) {
    testlog::LogCapture log;
    BalanceConfigProvider provider(LevelId("", -1, LevelHandlerType::Normal), nullptr, nullptr, nullptr, nullptr,
                                   std::make_shared<UpgradesInfo>());
    EXPECT_TRUE(log.Contains("BalanceConfigProvider.Ctor: input level"));
    EXPECT_TRUE(log.Contains("Kitchen balance for level  'Unknown' is null"));
    EXPECT_TRUE(provider.GetLevelAllAliasNames().empty());
    EXPECT_EQ(provider.TargetLevelInfo(), nullptr);
}

TEST(KitchenUpgradeLevel, CountsEveryLevelNotAboveTheIndex) {
    struct Case {
        std::initializer_list<int32_t> recommendations;
        int32_t index, expected;
    };
    // With {0, 3, 8} at index 5, two levels are not above it, so the answer is 2 - 1 = 1. In {0,
    // -1} the -1 counts too, unlike in the provider's lookup. If none fits, or there are no
    // levels, the result is -1.
    const Case cases[] = {{{0, 3, 8}, 5, 1}, {{0, 3, 8}, 8, 2}, {{6, 7, 8}, 5, -1}, {{0, -1}, 0, 1}, {{}, 3, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(KitchenController::RecommendedUpgradeLevel(Upgrade("u", c.recommendations), c.index), c.expected)
            << c.index;
}

}  // namespace
