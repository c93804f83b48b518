/*
 * Checks how kitchen balance XML becomes typed records, first on short inline documents and then
 * on the balance built into the game. Read maps an inline string through one shared mapper; Load
 * maps an embedded file and also demands that parsing logs nothing and records no error. The
 * inline tests fix what absent, misspelt and repeated entries turn into. The built-in tests
 * cross-check the loaded records, so that the names used by machines, foods, aliases and orders
 * resolve within their own kitchen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "config/model/DifficultyConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/KitchenLevelsConfig.h"
#include "config/model/LevelUpgradeInfo.h"
#include "config/model/WinStreakBalanceConfig.h"
#include "config/packs/ConfigFileName.h"
#include "engine/io/Resources.h"
#include "tests/config/GameMapper.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Core::Config;
using Dozered::Common::LevelId;
using QF::Core::ConfigSerializer::ConfigTypes;

// Built on the first call and then shared by the tests, so errors recorded in its logger outlive a
// single test. A config type read as a root below has to be in this list.
configtest::GameMapper& Mapper() {
    static configtest::GameMapper mapper(
        ConfigTypes::Of<KitchenConfig, KitchenLevelsConfig, DifficultyConfig, WinStreakBalanceConfig,
                        PayingPlayerDifficultyModifiers, LevelUpgradeInfo, UpgradeDialogInfo, EpisodeUnlockInfo>());
    return mapper;
}

// Returns a fresh record and checks no errors, which lets a test feed it faulty text on purpose.
// Use Load for files that must parse without complaint.
template <typename T>
T Read(std::string_view xml) {
    return Mapper().ReadNew<T>(xml);
}

TEST(KitchenLevels, LevelsAreNumberedInFileOrder) {
    const auto config = Read<KitchenLevelsConfig>(R"(<root><levels name="A">
        <level time="90s"><orders><order><alias value="X"/></order><order/></orders></level>
        <level/>
        <level time="0s" level_difficulty_coeff="4"/>
      </levels></root>)");
    ASSERT_NE(config.KitchenLevelInfo, nullptr);
    const auto& levels = config.KitchenLevelInfo->Levels;
    ASSERT_EQ(levels.size(), 3u);
    std::vector<std::string> ids;
    for (const auto& level : levels) ids.push_back(level->Id.ToString());
    // An id is the name of the levels element plus the zero-based position of the level, so
    // inserting a level in the middle of a file renumbers the ones after it.
    EXPECT_EQ(ids, (std::vector<std::string>{"A,0", "A,1", "A,2"}));
    EXPECT_EQ(levels[0]->Time.MsLong(), 90'000);
    EXPECT_TRUE(levels[1]->Time.IsZero());  // no time: limited by visitors
    // An explicit "0s" reads the same as a missing time.
    EXPECT_TRUE(levels[2]->Time.IsZero());
    ASSERT_EQ(levels[0]->Orders.size(), 2u);  // two visitors
    EXPECT_EQ(levels[0]->Orders[0].Aliases, std::vector<std::string>{"X"});
    // The empty order element still makes an entry, so the number of orders is kept even where no
    // dish is named.
    EXPECT_TRUE(levels[0]->Orders[1].Aliases.empty());
    EXPECT_TRUE(levels[1]->Orders.empty());
    EXPECT_EQ(levels[1]->TargetInfo, nullptr);
    EXPECT_EQ(levels[2]->LevelDifficulty, 4);
}

TEST(KitchenLevels, AFileWithoutLevelsHasNone) {
    const auto config = Read<KitchenLevelsConfig>("<root/>");
    // A missing section is a null pointer, not an empty list, so code using KitchenLevelInfo has
    // to test it first.
    EXPECT_EQ(config.KitchenLevelInfo, nullptr);
}

TEST(LevelInfo, ValuesTipsRewardsAndTargetIcon) {
    // The capture has to exist before the read, because the conversion failures checked further
    // down are logged while the XML is mapped.
    testlog::LogCapture log;
    const auto config = Read<KitchenLevelsConfig>(R"(<root><levels name="A">
        <level wait="30s" spawn="4.5s" min_tips="0.125" difficulty_grade="Hard">
          <target type="dish" count="12"/>
          <rewards><reward name="Soft" type="Currency" value="20"/></rewards>
        </level>
        <level difficulty_grade="SuperHard"><target type="like"/></level>
        <level difficulty_grade="Medium"><target type="cash"/></level>
      </levels></root>)");
    const auto& levels = config.KitchenLevelInfo->Levels;
    ASSERT_EQ(levels.size(), 3u);
    const LevelInfo& first = *levels[0];
    EXPECT_EQ(first.Wait.MsLong(), 30'000);
    EXPECT_EQ(first.Spawn.MsLong(), 4'500);
    // The value is kept to two decimals, and the tie does not go up: 0.125 becomes 0.12, not 0.13.
    EXPECT_FLOAT_EQ(first.MinTips, 0.12f);
    EXPECT_EQ(first.DifficultyGrade, Dozered::Common::DifficultyGrade::Hard);
    EXPECT_EQ(first.TargetInfo->Type, Dozered::Common::LevelTarget::dish);
    EXPECT_EQ(first.TargetInfo->Count, 12);
    EXPECT_TRUE(first.IsTipsEnabled());
    // The icon text follows the type of the target: dish gives Goal_dishes here and like gives
    // Goal_likes below. The same name is written both as the sprite and as the name attribute.
    EXPECT_EQ(first.TargetIconTmp(), R"(<sprite="Goal_dishes" name="Goal_dishes">)");
    const auto rewards = first.RewardItems();
    ASSERT_EQ(rewards.size(), 1u);
    // The XML names no source; RewardItems() supplies it. The level made by hand at the end of
    // this test gets another one.
    EXPECT_EQ(rewards[0]->Source, "level_win");

    EXPECT_TRUE(levels[1]->IsTipsEnabled());
    EXPECT_EQ(levels[1]->TargetIconTmp(), R"(<sprite="Goal_likes" name="Goal_likes">)");
    // Misspelt enum texts read as the factory's default, with the failure logged.
    EXPECT_EQ(levels[2]->DifficultyGrade, Dozered::Common::DifficultyGrade::Normal);
    EXPECT_FALSE(levels[2]->IsTipsEnabled());
    EXPECT_EQ(levels[2]->TargetInfo->Type, Dozered::Common::LevelTarget::money);
    EXPECT_TRUE(log.Contains("Failed to convert 'Medium' to DifficultyGrade"));
    EXPECT_TRUE(log.Contains("Failed to convert 'cash' to LevelTarget"));

    // Built by hand to give the id a handler type that the files read above do not set. With type
    // 1 the reward's source is "live_ops" instead of "level_win", and without a target the icon
    // text is empty rather than an error.
    LevelInfo liveOps;
    liveOps.SetupLevelId(LevelId("A", 0, static_cast<Dozered::Common::LevelHandlerType>(1)));
    liveOps.RewardInfos.push_back(std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 5));
    EXPECT_EQ(liveOps.RewardItems().at(0)->Source, "live_ops");
    EXPECT_EQ(liveOps.TargetIconTmp(), "");
}

TEST(KitchenBalance, RecordsOfTheKitchen) {
    const auto config =
        Read<KitchenConfig>(R"(<root><kitchen name="Diner" spawn_block_time="5s" check_addons_in_order="true">
        <upgrades>
          <groups><group><grouped_upgrades><upgrade_name value="U1"/><upgrade_name value="U2"/></grouped_upgrades>
            <upgrade name="G"><level unlock_level="3"/></upgrade></group></groups>
          <upgrade name="U1"><level food_price="5"/><level unlock_level="2" price_soft="100" food_price="7"/></upgrade>
          <upgrade name="U1"><level food_price="99"/></upgrade>
        </upgrades>
        <machines><machine name="Grill" upgrade="U2"/></machines>
        <foods><food name="Bun" isFree="true"/><food name="Cheese" upgrade="U1" isAddon="true"/></foods>
        <aliases><alias name="Burger"><food name="Bun"/><food name="Cheese"/></alias></aliases>
        <visitors><visitor name="Student"/><visitor/></visitors>
      </kitchen></root>)");
    ASSERT_NE(config.KitchenBalance, nullptr);
    const KitchenBalance& kitchen = *config.KitchenBalance;
    EXPECT_EQ(kitchen.Id, Dozered::Common::KitchenId("Diner"));
    EXPECT_EQ(kitchen.SpawnBlockTime.MsLong(), 5'000);
    EXPECT_TRUE(kitchen.CheckAddonsInOrder);
    ASSERT_NE(kitchen.UpgradesInfo, nullptr);
    ASSERT_EQ(kitchen.UpgradesInfo->Groups.size(), 1u);
    EXPECT_EQ(kitchen.UpgradesInfo->Groups[0].GroupedUpgrades, (std::vector<std::string>{"U1", "U2"}));
    EXPECT_EQ(kitchen.UpgradesInfo->Groups[0].UpgradeInfo->Levels.at(0).UnlockLevel, 3);
    // U1 is defined twice, with two levels and then with one. The lookup returns the first
    // definition, so the count of 2 and the price of 100 come from there and the food price of 99
    // is not seen.
    const UpgradeInfo* upgrade = kitchen.UpgradesInfo->GetUpgradeByName("U1");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->Levels.size(), 2u);  // the first of two with the name
    // An absent unlock_level or recommendation level reads as -1, which keeps "not given" apart
    // from level 0.
    EXPECT_EQ(upgrade->Levels[0].UnlockLevel, -1);
    EXPECT_EQ(upgrade->Levels[0].RecommendationLevel, -1);
    EXPECT_EQ(upgrade->Levels[1].PriceSoft, 100);
    // G is defined inside a group. The lookup by name covers the upgrades listed directly under
    // upgrades, so a grouped one has to be reached through Groups.
    EXPECT_EQ(kitchen.UpgradesInfo->GetUpgradeByName("G"), nullptr);
    // The machine has no plate_upgrade, so the one from its upgrade attribute is returned. U2 has
    // no definition in this document; reading does not check that names resolve.
    EXPECT_EQ(kitchen.Machines.at(0).GetPlateUpgrade(), "U2");
    // A food without an upgrade holds the NoneString marker, not an empty text, so comparisons
    // have to use that constant.
    EXPECT_EQ(kitchen.Foods.at(0).Upgrade, FoodInfo::NoneString);
    EXPECT_TRUE(kitchen.Foods.at(0).IsFree);
    EXPECT_TRUE(kitchen.Foods.at(1).IsAddon);
    EXPECT_EQ(kitchen.Aliases.at(0).Foods.size(), 2u);
    EXPECT_EQ(kitchen.Aliases.at(0).Foods[1].Name, "Cheese");
    ASSERT_EQ(kitchen.VisitorsInfo.size(), 2u);
    EXPECT_EQ(kitchen.VisitorsInfo[0].Name, "Student");
    // A visitor without a name is kept as a record with an empty name, not dropped.
    EXPECT_EQ(kitchen.VisitorsInfo[1].Name, "");
}

TEST(KitchenBalance, AKitchenWithoutUpgradesHasNone) {
    const auto config = Read<KitchenConfig>(R"(<root><kitchen name="Diner"/></root>)");
    // Absent sections differ by kind: upgrades and the kitchen itself are null pointers, while
    // machines is a list that is just empty.
    EXPECT_EQ(config.KitchenBalance->UpgradesInfo, nullptr);
    EXPECT_TRUE(config.KitchenBalance->Machines.empty());
    EXPECT_EQ(Read<KitchenConfig>("<root/>").KitchenBalance, nullptr);
}

TEST(MachineInfo, PlateUpgrade) {
    struct Case {
        const char* attributes;
        const char* expected;
    };
    // The plate upgrade wins if it is a real name. Missing, empty or "None", it gives way to the
    // machine's upgrade, and with neither attribute the result is "None".
    const Case cases[] = {
        {R"(upgrade="U")", "U"},
        {R"(upgrade="U" plate_upgrade="None")", "U"},
        {R"(upgrade="U" plate_upgrade="")", "U"},
        {R"(upgrade="U" plate_upgrade="P")", "P"},
        {"", "None"},
    };
    for (const Case& c : cases) {
        const auto config = Read<KitchenConfig>(std::string(R"(<root><kitchen><machines><machine name="M" )") +
                                                c.attributes + "/></machines></kitchen></root>");
        const MachineInfo& machine = config.KitchenBalance->Machines.at(0);
        EXPECT_EQ(machine.GetPlateUpgrade(), c.expected) << c.attributes;
        EXPECT_TRUE(machine.Equals("M"));
        // Names are compared with regard to case.
        EXPECT_FALSE(machine.Equals("m"));
    }
}

TEST(UpgradeInfo, EfficiencyUpgrades) {
    // Builds an upgrade from tuples of portions, cooking seconds and overcooking seconds, one
    // tuple per level. Other fields keep their defaults.
    auto upgrade = [](std::vector<std::tuple<int, float, float>> levels) {
        UpgradeInfo info;
        for (const auto& [portions, cook, overcook] : levels) {
            UpgradeLevelInfo& level = info.Levels.emplace_back();
            level.Portions = portions;
            level.DozeredTime = QF::Utils::TimeDelta::FromSec(cook);
            level.OvercookTime = QF::Utils::TimeDelta::FromSec(overcook);
        }
        return info;
    };
    EXPECT_FALSE(upgrade({}).IsEfficiencyUpgrade());
    // With a single level there is nothing to compare, so a value other than zero decides: all
    // zeros is no efficiency upgrade, while one portion or two seconds of overcooking is.
    EXPECT_FALSE(upgrade({{0, 0, 0}}).IsEfficiencyUpgrade());
    EXPECT_TRUE(upgrade({{1, 0, 0}}).IsEfficiencyUpgrade());
    EXPECT_TRUE(upgrade({{0, 0, 2}}).IsEfficiencyUpgrade());
    // With several levels a change between them decides. Two equal levels of 2, 3 and 6 do not
    // count although their values are not zero; a third level that cooks in 2.5 seconds instead of
    // 3 does.
    EXPECT_FALSE(upgrade({{2, 3, 6}, {2, 3, 6}}).IsEfficiencyUpgrade());
    EXPECT_TRUE(upgrade({{2, 3, 6}, {2, 3, 6}, {2, 2.5f, 6}}).IsEfficiencyUpgrade());
    UpgradeInfo named = upgrade({{2, 3, 6}});
    named.Name = "Grill";
    // The text shows the defaults of a level whose prices and unlock were not set: unlock -1 and
    // prices 0. Times are printed in seconds.
    EXPECT_EQ(named.ToString(), "Grill unlock: -1, price: 0, food price: 0, cook: 3s, overcook: 6s, portions: 2");
}

TEST(DifficultyConfig, CyrillicLettersArePartOfTheNames) {
    const auto config = Read<DifficultyConfig>(
        "<root><restaurant name=\"A\">"
        "<modifier difficulty=\"1\" time_\u0441=\"0.9\" money_\u0441=\"1.25\" wait_c=\"2\" burn_c=\"0.5\"/>"
        "<modifier difficulty=\"2\" time_c=\"0.9\" money_c=\"1.25\" wait_\u0441=\"2\" burn_\u0441=\"0.5\"/>"
        "</restaurant><prestige_rounds><prestige_round index=\"2\"><restaurant name=\"A\"/></prestige_round>"
        "</prestige_rounds></root>");
    ASSERT_EQ(config.RestaurantInfos.size(), 1u);
    const auto& modifiers = config.RestaurantInfos[0].Modifiers;
    ASSERT_EQ(modifiers.size(), 2u);
    EXPECT_FLOAT_EQ(modifiers[0].TimeCoefficient, 0.9f);
    EXPECT_FLOAT_EQ(modifiers[0].MoneyCoefficient, 1.25f);
    EXPECT_FLOAT_EQ(modifiers[0].WaitCoefficient, 2.0f);
    EXPECT_FLOAT_EQ(modifiers[0].BurnCoefficient, 0.5f);
    // Latin spellings of the first two and Cyrillic ones of the last two are other names.
    EXPECT_EQ(modifiers[1].TimeCoefficient, 0.0f);
    // An attribute under an unknown name raises no failure here; its field stays 0. A coefficient
    // typed with the wrong letter therefore turns into zero.
    EXPECT_EQ(modifiers[1].MoneyCoefficient, 0.0f);
    EXPECT_EQ(modifiers[1].WaitCoefficient, 0.0f);
    EXPECT_EQ(modifiers[1].BurnCoefficient, 0.0f);
    ASSERT_EQ(config.PrestigeRoundDifficultyInfos.size(), 1u);
    EXPECT_EQ(config.PrestigeRoundDifficultyInfos[0].Round, 2);
}

TEST(DifficultyModifierInfo, CloneAndMultiply) {
    DifficultyModifierInfo modifier;
    modifier.Difficulty = 3;
    modifier.TimeCoefficient = 0.5f;
    modifier.MoneyCoefficient = 2;
    modifier.WaitCoefficient = 4;
    modifier.BurnCoefficient = 1;
    auto copy = modifier.Clone();
    // The multiplication happens inside this assertion, and the values below depend on it.
    // Multiply changes the object it is called on and returns that same object, so calls can be
    // chained.
    EXPECT_EQ(&copy->Multiply(modifier), copy.get());
    // Difficulty identifies the modifier and is not multiplied: it stays 3 where a product would
    // be 9. The coefficients are, for example 0.5 * 0.5 = 0.25 and 4 * 4 = 16.
    EXPECT_EQ(copy->Difficulty, 3);
    EXPECT_FLOAT_EQ(copy->TimeCoefficient, 0.25f);
    EXPECT_FLOAT_EQ(copy->MoneyCoefficient, 4);
    EXPECT_FLOAT_EQ(copy->WaitCoefficient, 16);
    // The source still holds 0.5, so the clone shares no state with it.
    EXPECT_FLOAT_EQ(modifier.TimeCoefficient, 0.5f);
}

TEST(WinStreakBalanceConfig, SchemesAndTheirCapitalisedPrestigeName) {
    const auto config = Read<WinStreakBalanceConfig>(
        R"(<root><scheme level_min="1" level_max="-1" IsPrestige="true" streak_counter_min="-5" wait_time_change="15"/>
           <scheme isPrestige="true"/></root>)");
    ASSERT_EQ(config.Schemes.size(), 2u);
    // Negative limits are read as written; -1 is not replaced by some largest level.
    EXPECT_EQ(config.Schemes[0].LevelMax, -1);
    EXPECT_TRUE(config.Schemes[0].IsPrestige);
    EXPECT_EQ(config.Schemes[0].StreakCounterMin, -5);
    EXPECT_EQ(config.Schemes[0].WaitTimeChange, 15);
    // Attribute names are matched with regard to case. The second scheme writes isPrestige with a
    // small i, so its "true" is not read and the flag keeps its default.
    EXPECT_FALSE(config.Schemes[1].IsPrestige);
}

// These records are read from their own root elements, without the root wrapper of the config
// files.
TEST(KitchenRecordsOutsideFiles, Defaults) {
    const auto upgrade = Read<LevelUpgradeInfo>(R"(<upgrade name="Grill"/>)");
    EXPECT_EQ(upgrade.Level, -1);
    EXPECT_TRUE(upgrade.Equals("Grill"));
    // The level that was not given reads as -1 and is left out again on writing, so the record
    // returns to the text it came from.
    EXPECT_EQ(Mapper().Write(upgrade), R"(<upgrade name="Grill"/>)");
    const auto dialog =
        Read<UpgradeDialogInfo>(R"(<upgrade_dialog event="CompleteUpgrade"><emotion type="happy"/></upgrade_dialog>)");
    EXPECT_EQ(dialog.Event, Dozered::Common::Enum::UpgradeDialogEventType::CompleteUpgrade);
    EXPECT_EQ(dialog.Emotions.at(0).Type, "happy");
    const auto unlocks = Read<EpisodeUnlockInfo>(
        R"(<unlocks><unlock unlocked_after="3"><episode value="A"/><episode value="B"/></unlock></unlocks>)");
    EXPECT_EQ(unlocks.Unlocks.at(0).UnlocksAfter, 3);
    // One unlock can carry several episodes; both become available after the same value of 3 and
    // keep their order.
    EXPECT_EQ(unlocks.Unlocks.at(0).Episodes, (std::vector<std::string>{"A", "B"}));
}

// The built-in balance of the restaurant.
class BuiltInBalance : public testing::Test {
protected:
    // Loads one embedded file and fails the test if it is missing, does not parse or causes any
    // log output. It returns a value, so it can only use EXPECT, not ASSERT: after a failure the
    // caller still gets a config, possibly with defaults, and must check pointers before using
    // them.
    template <typename T>
    T Load(std::string_view configName, std::string_view variant) {
        const std::string path = QF::Configs::ConfigFileName::EmbeddedPath("Balance", configName, variant);
        const std::optional<std::string> text = engine::Resources::LoadText(path);
        EXPECT_TRUE(text.has_value()) << path;
        T config;
        // The mapper is shared, so errors left by earlier reads would otherwise be blamed on this
        // file.
        Mapper().logger->Errors.clear();
        // Starts after the text has been loaded, so that it holds just what parsing logs.
        testlog::LogCapture log;
        EXPECT_TRUE(Mapper().parser.ParseConfig(config, QF::Xml::XmlDocument::Parse(text.value_or(""))));
        EXPECT_EQ(log.Text(), "") << path;
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(Mapper().logger->Errors.empty()) << path << ": " << Mapper().logger->Errors.front();
        return config;
    }
    static constexpr std::string_view Restaurant = "BurgerPicnicParty";
    // The restaurant's own files and those of its prestige rounds.
    static constexpr std::string_view Variants[] = {"BurgerPicnicParty", "BurgerPicnicParty_Prestige"};
    // Every built-in kitchen's files, with the restaurant they are of.
    struct Kitchen {
        std::string_view variant, restaurant;
    };
    // The variant selects the files, and the restaurant is the name expected inside them. A
    // prestige variant keeps the name of its base restaurant. A kitchen missing from this table is
    // not covered by the completeness test.
    static constexpr Kitchen Kitchens[] = {{"BurgerPicnicParty", "BurgerPicnicParty"},
                                           {"BurgerPicnicParty_Prestige", "BurgerPicnicParty"},
                                           {"Bellissimo", "Bellissimo"},
                                           {"Bellissimo_Prestige", "Bellissimo"},
                                           {"Sushi", "Sushi"},
                                           {"Sushi_Prestige", "Sushi"},
                                           {"Pancakes", "Pancakes"},
                                           {"Pancakes_Prestige", "Pancakes"}};
};

TEST_F(BuiltInBalance, TheKitchenIsComplete) {
    for (const auto& [variant, restaurant] : Kitchens) {
        SCOPED_TRACE(variant);
        const auto config = Load<KitchenConfig>("KitchenConfig", variant);
        ASSERT_NE(config.KitchenBalance, nullptr);
        const KitchenBalance& kitchen = *config.KitchenBalance;
        EXPECT_EQ(kitchen.Name, restaurant);
        ASSERT_NE(kitchen.UpgradesInfo, nullptr);
        // For machines "None" is a valid way to have no upgrade. Foods are held to a stricter rule
        // further down and do not use this helper.
        auto hasUpgrade = [&](const std::string& name) {
            return name == FoodInfo::NoneString || kitchen.UpgradesInfo->GetUpgradeByName(name) != nullptr;
        };
        for (const MachineInfo& machine : kitchen.Machines) {
            EXPECT_TRUE(hasUpgrade(machine.Upgrade)) << machine.Name;
            EXPECT_TRUE(hasUpgrade(machine.GetPlateUpgrade())) << machine.Name;
        }
        auto hasFood = [&](const std::string& name) {
            for (const FoodInfo& food : kitchen.Foods)
                if (food.Name == name) return true;
            return false;
        };
        // Tells whether some dish of the kitchen uses the food. The price rule for free foods
        // applies to those alone.
        auto ordered = [&](const std::string& name) {
            for (const AliasInfo& alias : kitchen.Aliases)
                for (const AliasFoodIngredient& food : alias.Foods)
                    if (food.Name == name) return true;
            return false;
        };
        // A food is priced by the upgrade it names as written (a free one an order asks for too, at price 0),
        // so "None" there would log three errors for every order the difficulty re-prices.
        for (const FoodInfo& food : kitchen.Foods) {
            const auto* upgrade = kitchen.UpgradesInfo->GetUpgradeByName(food.Upgrade);
            ASSERT_NE(upgrade, nullptr) << food.Name;
            // Stops the test before front() is called on an empty list of levels.
            ASSERT_FALSE(upgrade->Levels.empty()) << food.Name;
            if (food.IsFree && ordered(food.Name)) {
                EXPECT_EQ(upgrade->Levels.front().FoodPrice, 0) << food.Name;
            }
        }
        for (const AliasInfo& alias : kitchen.Aliases) {
            EXPECT_FALSE(alias.Foods.empty()) << alias.Name;
            // Each ingredient has to be one of the kitchen's own foods, or the dish could not be
            // put together from its records.
            for (const AliasFoodIngredient& food : alias.Foods) EXPECT_TRUE(hasFood(food.Name)) << alias.Name;
        }
        EXPECT_FALSE(kitchen.VisitorsInfo.empty());

        // Its levels ask for its own dishes, each with a target and a reward.
        const auto levels = Load<KitchenLevelsConfig>("KitchenLevelsConfig", variant);
        ASSERT_NE(levels.KitchenLevelInfo, nullptr);
        EXPECT_GE(levels.KitchenLevelInfo->Levels.size(), 3u);
        for (const auto& level : levels.KitchenLevelInfo->Levels) {
            // The id carries the restaurant and not the variant: levels from the
            // BurgerPicnicParty_Prestige file still belong to BurgerPicnicParty.
            EXPECT_EQ(level->Id.KitchenId.KitchenName, restaurant);
            ASSERT_NE(level->TargetInfo, nullptr) << level->Id.ToString();
            EXPECT_GT(level->TargetInfo->Count, 0) << level->Id.ToString();
            EXPECT_FALSE(level->Orders.empty()) << level->Id.ToString();
            EXPECT_FALSE(level->RewardItems().empty()) << level->Id.ToString();
            // Orders name dishes by alias, so each name has to match an alias of the kitchen
            // loaded from the same variant. A renamed alias shows up here with the id of the level
            // that still uses the old name.
            for (const LevelOrderInfo& order : level->Orders)
                for (const std::string& alias : order.Aliases)
                    EXPECT_TRUE(std::any_of(kitchen.Aliases.begin(), kitchen.Aliases.end(),
                                            [&](const AliasInfo& known) { return known.Name == alias; }))
                        << level->Id.ToString() << ": " << alias;
        }
    }
}

TEST_F(BuiltInBalance, LevelsOfEveryKindAskForDishesOfTheKitchen) {
    for (std::string_view variant : Variants) {
        SCOPED_TRACE(variant);
        const auto kitchen = Load<KitchenConfig>("KitchenConfig", variant);
        const auto config = Load<KitchenLevelsConfig>("KitchenLevelsConfig", variant);
        ASSERT_NE(config.KitchenLevelInfo, nullptr);
        const auto& levels = config.KitchenLevelInfo->Levels;
        ASSERT_GE(levels.size(), 5u);
        int timeLimited = 0;
        // A set, so that repeated target types count once.
        std::set<Dozered::Common::LevelTarget> targets;
        for (const auto& level : levels) {
            EXPECT_EQ(level->Id.KitchenId.KitchenName, Restaurant);
            // A zero time means the level is not limited by time, so this counts the levels that
            // are.
            timeLimited += level->Time.IsZero() ? 0 : 1;
            ASSERT_NE(level->TargetInfo, nullptr) << level->Id.ToString();
            EXPECT_GT(level->TargetInfo->Count, 0) << level->Id.ToString();
            targets.insert(level->TargetInfo->Type);
            EXPECT_FALSE(level->Orders.empty()) << level->Id.ToString();
            EXPECT_FALSE(level->RewardItems().empty()) << level->Id.ToString();
            for (const LevelOrderInfo& order : level->Orders)
                for (const std::string& alias : order.Aliases) {
                    bool found = false;
                    for (const AliasInfo& known : kitchen.KitchenBalance->Aliases) found |= known.Name == alias;
                    EXPECT_TRUE(found) << alias;
                }
        }
        EXPECT_GT(timeLimited, 1);
        // Together with the line above this asks for at least two levels of each kind: 5 levels
        // with 2 timed leave 3 and pass, with 4 timed they leave 1 and fail. The cast keeps the
        // subtraction signed.
        EXPECT_GT(static_cast<int>(levels.size()) - timeLimited, 1);
        // Each variant on its own has to use exactly three different target types.
        EXPECT_EQ(targets.size(), 3u);
    }
}

TEST_F(BuiltInBalance, DifficultyAndWinStreakTables) {
    const auto difficulty = Load<DifficultyConfig>("DifficultyConfig", "");
    // Exactly one restaurant is expected in the table, so adding a second one means changing this
    // test too.
    ASSERT_EQ(difficulty.RestaurantInfos.size(), 1u);
    EXPECT_EQ(difficulty.RestaurantInfos[0].RestaurantName, Restaurant);
    for (const DifficultyModifierInfo& modifier : difficulty.RestaurantInfos[0].Modifiers) {
        // A coefficient whose attribute is absent or spelt with the wrong letter reads as 0, so
        // asking for more than zero also catches a Latin c typed in place of the Cyrillic one.
        EXPECT_GT(modifier.TimeCoefficient, 0) << modifier.Difficulty;
        EXPECT_GT(modifier.MoneyCoefficient, 0) << modifier.Difficulty;
        EXPECT_GT(modifier.WaitCoefficient, 0) << modifier.Difficulty;
        EXPECT_GT(modifier.BurnCoefficient, 0) << modifier.Difficulty;
    }
    EXPECT_FALSE(difficulty.PrestigeRoundDifficultyInfos.empty());
    const auto winStreak = Load<WinStreakBalanceConfig>("WinStreakBalanceConfig", "");
    EXPECT_FALSE(winStreak.Schemes.empty());
}

}  // namespace
