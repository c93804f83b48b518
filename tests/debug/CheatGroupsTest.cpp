/*
 * Checks the cheat groups one at a time against real controllers: a test shows a group, types into
 * its fields or presses its buttons, and compares the controller's value and the drawn text with
 * the expected results. Several case tables are chains, in which a case starts from what the case
 * before it left, so their order matters. Refused input is checked by the value staying as it was.
 * The game state is made on the built-in configuration, and the log tests also undo the global log
 * filter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "debug/cheats/EventCheatGroups.h"
#include "debug/cheats/MoneyCheatGroups.h"
#include "debug/cheats/ProgressCheatGroups.h"
#include "debug/cheats/ServiceCheatGroups.h"
#include "debug/cheats/TutorialCheatGroups.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "foundation/logging/LogUtility.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/WinStreakBalanceController.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SalesSubController.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/debug/CheatMenusFixture.h"
#include "tutorial/controller/TutorialsController.h"
#include "values/DarividIvuDov.h"

namespace {

using namespace cheatstest;
using Dozered::Common::Enum::BoosterType;
using Dozered::Common::Enum::CurrencyType;
namespace C = Dozered::Core::Controller;
namespace Cheats = Dozered::Room::Cheats;

// The groups over a game state made on the built-in configuration.
class CheatGroupsTest : public CheatMenusFixture {
protected:
    // The base SetUp has already made a game state, so that one is destroyed and a new one made
    // after the built-in configuration is in place; otherwise the controllers would keep what they
    // read before.
    void SetUp() override {
        CheatMenusFixture::SetUp();
        configs = std::make_unique<configtest::BuiltInConfigs>();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
    }
    // Runs in the reverse order of SetUp: the group goes first, then the state that reads the
    // configuration, then the configuration itself. The base TearDown destroys the state once
    // more, which then finds none.
    void TearDown() override {
        DebugGuiController::Instance().SetDrawable(nullptr);
        GameState::DestroyInstanceForTests();
        configs.reset();
        CheatMenusFixture::TearDown();
    }
    // The group is returned so that a test can read its own state, such as the page or the
    // selected type, while the GUI draws the same object. The step gives the first pass, without
    // which there is no field or button to address.
    template <class Group>
    std::shared_ptr<Group> Show() {
        auto group = std::make_shared<Group>();
        DebugGuiController::Instance().SetDrawable(group);
        Step();
        return group;
    }
    // Types into the pass's nth field and presses the button beside it.
    void Submit(int field, const std::string& text, const std::string& button) {
        // No step comes between typing and pressing; the two steps inside Press serve both.
        Gui().TypeIntoField(field, text);
        Press(button);
    }
    std::unique_ptr<configtest::BuiltInConfigs> configs;
};

// Level n means n - 1 finished levels, held between 0 and the total: "3" gives 2, "-7" gives 0,
// "99999" gives the total. Text and an empty field keep the total left by the case before them.
TEST_F(CheatGroupsTest, ChangeLevelClampsToTheGameAndIgnoresText) {
    auto& progress = Controller<C::ProgressController>();
    const int32_t total = progress.TotalGameLevels();
    // More than 3 levels keep the expected 2, 3 and 1 below the upper limit, so these cases can't
    // pass by clamping.
    ASSERT_GT(total, 3);
    Show<Cheats::LevelCheatsSubGroup>();
    struct Case {
        const char* typed;
        int32_t finished;
    } cases[] = {{"3", 2}, {"0", 0}, {"4", 3}, {"-7", 0}, {"2", 1}, {"99999", total}, {"abc", total}, {"", total},
                 // Back down from the finished restaurant.
                 {"1", 0}};
    for (const auto& c : cases) {
        Submit(0, c.typed, "Change level");
        EXPECT_EQ(Controller<C::ProgressController>().FinishedCurrentTypeLevelsCount(), c.finished) << c.typed;
        // The progress text follows the controller.
        EXPECT_NE(Gui().Texts()[0].find("TotalLevel: " + std::to_string(c.finished) + "\n"), std::string::npos)
            << Gui().Texts()[0];
    }
    Press("IncreaseLevel");
    EXPECT_EQ(Controller<C::ProgressController>().FinishedCurrentTypeLevelsCount(), 1);
    Press("DecreaseLevel");
    EXPECT_EQ(Controller<C::ProgressController>().FinishedCurrentTypeLevelsCount(), 0);
}

TEST_F(CheatGroupsTest, TheRestaurantGridShowsTheCurrentRestaurantSelected) {
    auto& progress = Controller<C::ProgressController>();
    Show<Cheats::LevelCheatsSubGroup>();
    // Points into the recorded pass, so it is read before the next step replaces that pass. If a
    // pass held several grids, the last would be taken.
    const GuiCall* grid = nullptr;
    for (const auto& call : Gui().LastPass())
        if (call.kind == GuiCall::Kind::SelectionGrid) grid = &call;
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->itemsInRow, 2);
    ASSERT_FALSE(grid->items.empty());
    EXPECT_EQ(grid->items[0], progress.RestaurantsList()[0] + "(1)");
    // The index is signed and is checked before the cast; a negative one would turn into a huge
    // size_t.
    ASSERT_GE(grid->selected, 0);
    EXPECT_EQ(grid->items[static_cast<size_t>(grid->selected)], Cheats::LevelCheatsSubGroup::RestaurantItem(progress.CurrentEpisode()));
    // Choosing it again changes nothing.
    const int32_t before = progress.FinishedCurrentTypeLevelsCount();
    Gui().ChooseGridItem(grid->items[static_cast<size_t>(grid->selected)]);
    Step(2);
    EXPECT_EQ(Controller<C::ProgressController>().FinishedCurrentTypeLevelsCount(), before);
}

// The cases build on one another from 500: 600, 1600, 11600, 11500, 10500. Setting 500 again and
// taking 10000 would give -9500, and the balance stops at 0.
TEST_F(CheatGroupsTest, TheBalanceButtonsMoveTheCoinsButNeverBelowZero) {
    Show<Cheats::BalanceCheatsSubGroup>();
    auto coins = [] { return Controller<C::CurrencyController>().GetCurrencyValue(CurrencyType::Soft); };
    Submit(0, "500", "set money");
    EXPECT_EQ(coins(), 500);
    struct Case {
        const char* button;
        int32_t coins;
    } cases[] = {{"+100", 600}, {"+1000", 1600}, {"+10000", 11600}, {"-100", 11500}, {"-1000", 10500}};
    for (const auto& c : cases) {
        Press(c.button);
        EXPECT_EQ(coins(), c.coins) << c.button;
    }
    Submit(0, "500", "set money");
    Press("-10000");
    EXPECT_EQ(coins(), 0);
    // From a balance of 0, "12x" would show as 12 if its leading digits were accepted, and "-50"
    // as a negative balance.
    for (const char* typed : {"12x", "-50"}) {
        Submit(0, typed, "set money");
        EXPECT_EQ(coins(), 0) << typed;
    }
}

TEST_F(CheatGroupsTest, EnergyCanBeSetAboveTheMaximumAndEmptied) {
    auto& energy = Controller<C::EnergyController>();
    const int32_t current = energy.EnergyAmount();
    const int32_t max = energy.MaxEnergy();
    Show<Cheats::EnergyCheatsSubGroup>();
    // The label carries the amount at the time the group was shown. It is pressed again below
    // after the energy has changed, so it doesn't follow the current value.
    const std::string setButton = "Set Energy Amount. Current " + std::to_string(current);
    EXPECT_NE(Gui().Find(setButton), nullptr);
    EXPECT_NE(Gui().Find("Max energy " + std::to_string(max)), nullptr);
    Submit(0, std::to_string(max + 3), setButton);
    EXPECT_EQ(Controller<C::EnergyController>().EnergyAmount(), max + 3);
    Submit(0, "1", setButton);
    EXPECT_EQ(Controller<C::EnergyController>().EnergyAmount(), 1);
    Press("Lose All Energy");
    EXPECT_EQ(Controller<C::EnergyController>().EnergyAmount(), 0);
    // Endless energy makes the amount read as the maximum even though it was just emptied to 0.
    Press("Add Endless Energy +1m");
    EXPECT_TRUE(Controller<C::EnergyController>().IsEndlessEnergy());
    EXPECT_EQ(Controller<C::EnergyController>().EnergyAmount(), max);
    Press("Complete All Endless Energy");
    EXPECT_FALSE(Controller<C::EnergyController>().IsEndlessEnergy());
}

TEST_F(CheatGroupsTest, AnEndlessBoosterNeedsPositiveMinutesAndABoosterUsedBeforeOrInALevel) {
    auto group = Show<Cheats::BoostersCheatsSubGroup>();
    auto& boosters = Controller<C::BoostersController>();
    const auto types = boosters.GetBoosterTypes();
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(group->SelectedBoosterType(), types[1]);
    const auto postLevel = std::find_if(types.begin(), types.end(), [](BoosterType t) {
        return Dozered::Common::Enum::BoosterTypeExtensions::GetBoosterCategory(t) ==
               Dozered::Common::Enum::BoosterCategory::PostLevel;
    });
    const auto preLevel = std::find_if(types.begin(), types.end(), [](BoosterType t) {
        return Dozered::Common::Enum::BoosterTypeExtensions::GetBoosterCategory(t) ==
               Dozered::Common::Enum::BoosterCategory::PreLevel;
    });
    // Both iterators are dereferenced from here on, so the list has to hold a booster of either
    // category.
    ASSERT_NE(postLevel, types.end());
    ASSERT_NE(preLevel, types.end());
    // The fields: 0 "Add Booster (amount)", 1 "Add Endless Booster (minutes)".
    Gui().ChooseGridItem(Dozered::Common::BoosterTypeFactoryExtensions::ConvertToString(*postLevel));
    Step(2);
    Submit(1, "5", "Add Endless Booster (minutes)");
    EXPECT_FALSE(Controller<C::BoostersController>().IsEndlessBoosterActive(*postLevel));
    Gui().ChooseGridItem(Dozered::Common::BoosterTypeFactoryExtensions::ConvertToString(*preLevel));
    Step(2);
    ASSERT_EQ(group->SelectedBoosterType(), *preLevel);
    // Past ten years the end would leave the clock's range.
    for (const char* minutes : {"0", "-3", "x", "2147483647"}) {
        // 0 and -3 are not positive, "x" is no number, and 2147483647 minutes come to more than
        // 4000 years.
        Submit(1, minutes, "Add Endless Booster (minutes)");
        EXPECT_FALSE(Controller<C::BoostersController>().IsEndlessBoosterActive(*preLevel)) << minutes;
    }
    Submit(1, "5", "Add Endless Booster (minutes)");
    EXPECT_TRUE(Controller<C::BoostersController>().IsEndlessBoosterActive(*preLevel));
    Press("Disable Endless Boosters");
    EXPECT_FALSE(Controller<C::BoostersController>().IsEndlessBoosterActive(*preLevel));

    const int32_t had = Controller<C::BoostersController>().GetBoosterAmount(*preLevel);
    Submit(0, "3", "Add Booster (amount)");
    EXPECT_EQ(Controller<C::BoostersController>().GetBoosterAmount(*preLevel), had + 3);
    Submit(0, "-2", "Add Booster (amount)");
    EXPECT_EQ(Controller<C::BoostersController>().GetBoosterAmount(*preLevel), had + 3);
    Press("Loose All Boosters");
    EXPECT_EQ(Controller<C::BoostersController>().GetBoosterAmount(*preLevel), 0);
}

TEST_F(CheatGroupsTest, PrestigeCupsMoveByTheirStepsAndTheLapFieldTakesWholeNumbers) {
    Show<Cheats::PrestigeCheatsSubGroup>();
    // The plus steps, then the minus steps reversed.
    const auto buttons = Gui().ButtonTexts();
    const auto first = std::find(buttons.begin(), buttons.end(), "+1 cup(s)");
    // If the first button is missing, find returns the end and the distance is 0, so this also
    // guards the range of six read next.
    ASSERT_GE(buttons.end() - first, 6);
    EXPECT_EQ(std::vector<std::string>(first, first + 6),
              (std::vector<std::string>{"+1 cup(s)", "+5 cup(s)", "+10 cup(s)", "-10 cup(s)", "-5 cup(s)", "-1 cup(s)"}));
    // No leaderboard event runs: its bots group draws nothing.
    EXPECT_EQ(Gui().Find("Regenerate bots"), nullptr);

    auto cups = [] { return Controller<C::CurrencyController>().GetCurrencyValue(CurrencyType::Prestige); };
    // Expected values are offsets from the cups held at the start: 10, 15, 16, then 6, 1 and 0, so
    // the chain ends where it began and never dips below it.
    const int32_t start = cups();
    struct Case {
        const char* button;
        int32_t cups;
    } cases[] = {{"+10 cup(s)", 10}, {"+5 cup(s)", 15}, {"+1 cup(s)", 16},
                 {"-10 cup(s)", 6},  {"-5 cup(s)", 1},  {"-1 cup(s)", 0}};
    for (const auto& c : cases) {
        Press(c.button);
        EXPECT_EQ(cups(), start + c.cups) << c.button;
    }

    const int32_t lap = Controller<C::ProgressController>().PrestigeRound();
    for (const char* typed : {"two", "", "0"}) {  // a lap below 1 is the controller's to refuse
        Submit(0, typed, "Set Prestige Lap");
        EXPECT_EQ(Controller<C::ProgressController>().PrestigeRound(), lap) << typed;
    }
    Submit(0, "3", "Set Prestige Lap");
    EXPECT_EQ(Controller<C::ProgressController>().PrestigeRound(), 3);
}

// 1001 is refused, not cut down to the limit, so the streak stays 7, while -1000 is still inside
// the range. The drawn value has to follow the controller in either case.
TEST_F(CheatGroupsTest, TheStreakFieldKeepsToTheControllersRangeAndTheTutorialSwitchFlips) {
    Show<Cheats::WinStreakBalanceMetaSubGroup>();
    struct Case {
        const char* typed;
        int32_t streak;
    } cases[] = {{"7", 7}, {"1001", 7}, {"seven", 7}, {"-1000", -1000}};
    for (const auto& c : cases) {
        Submit(0, c.typed, "Change streak value");
        EXPECT_EQ(Controller<C::WinStreakBalanceController>().GetStreakCounter(false), c.streak) << c.typed;
        EXPECT_NE(Gui().Find("Current streak value: " + std::to_string(c.streak)), nullptr) << c.typed;
    }

    Show<Cheats::TutorialsSubGroup>();
    auto& tutorials = Controller<C::TutorialsController>();
    const bool was = tutorials.Enabled();
    Press(std::string("Is enabled: ") + (was ? "True" : "False"));
    EXPECT_EQ(Controller<C::TutorialsController>().Enabled(), !was);
    // No tutorials manager in this scene: no active tutorial and no overlay.
    EXPECT_NE(Gui().Find("Active tutorial: "), nullptr);
    EXPECT_NE(Gui().Find("Active tutorial view: False"), nullptr);
}

// ---- sales

std::vector<Cheats::SalesCheatsSubGroup::Result> Sales(int count) {
    // Names count from 1, so that the row "Sale_51" is the first one of the second page and
    // matches the "Showing 51-100" line.
    std::vector<Cheats::SalesCheatsSubGroup::Result> results;
    for (int i = 1; i <= count; ++i) results.emplace_back("Sale_" + std::to_string(i), "[CAN START]");
    return results;
}

// 120 results at 50 a page make three pages: 1-50, 51-100 and 101-120. CurrentPage counts from 0
// and the drawn page number from 1, so index 2 reads "3 of 3".
TEST_F(CheatGroupsTest, SalesPageByFiftyAndFilterIgnoringCase) {
    auto group = Show<Cheats::SalesCheatsSubGroup>();
    EXPECT_NE(Gui().Find("Press 'Check sales' button to analyze"), nullptr);
    EXPECT_NE(Gui().Find("Check sales"), nullptr);
    group->SetCheckResults(Sales(120));
    Step();
    EXPECT_NE(Gui().Find("1 of 3 (120 sales)"), nullptr);
    EXPECT_NE(Gui().Find("\nShowing 1-50:"), nullptr);
    EXPECT_NE(Gui().Find("Sale_50"), nullptr);
    EXPECT_EQ(Gui().Find("Sale_51"), nullptr);
    Press("<");  // on the first page: stays
    EXPECT_EQ(group->CurrentPage(), 0);
    Press(">>");
    EXPECT_NE(Gui().Find("3 of 3 (120 sales)"), nullptr);
    EXPECT_NE(Gui().Find("\nShowing 101-120:"), nullptr);
    Press(">");  // on the last page: stays
    EXPECT_EQ(group->CurrentPage(), 2);
    Press("<");
    EXPECT_NE(Gui().Find("\nShowing 51-100:"), nullptr);

    // The filter ignores case and goes back to the first page; few results hide the navigation.
    Submit(0, "SALE_1", "Filter by name");
    // 1 + 10 + 21 names match, 32 in all, which is under the page size of 50. Before the filter
    // the group stood on page index 1, so the 0 here is a real move back.
    EXPECT_EQ(group->CurrentPage(), 0);
    EXPECT_NE(Gui().Find("\nShowing 1-32:"), nullptr);  // 1, 10-19, 100-120
    EXPECT_EQ(Gui().Find("<<"), nullptr);
    EXPECT_NE(Gui().Find("Clear filter"), nullptr);
    Submit(0, "nothing like it", "Filter by name");
    EXPECT_NE(Gui().Find("No sales found matching the filter"), nullptr);
    Press("Clear filter");
    EXPECT_EQ(Gui().Find("Clear filter"), nullptr);
    EXPECT_NE(Gui().Find("1 of 3 (120 sales)"), nullptr);
    // Exactly 50 results still fit one page, so the navigation has to stay hidden at the limit.
    group->SetCheckResults(Sales(50));
    Step();
    EXPECT_EQ(Gui().Find("<<"), nullptr);
    EXPECT_NE(Gui().Find("\nShowing 1-50:"), nullptr);
}

TEST_F(CheatGroupsTest, ARunningSaleIsListedActiveInTheCheck) {
    auto& purchases = Controller<C::PurchasesController>();
    ASSERT_TRUE(purchases.SalesSubController());
    const auto names = purchases.SalesSubController()->GetAllSaleNamesFromConfig();
    ASSERT_FALSE(names.empty());
    // The sale is entered as running without going through its start, and before Show, so the
    // first pass already lists it.
    purchases.ActiveSalesStates()->emplace_back(names[0], std::chrono::system_clock::now());
    Show<Cheats::SalesCheatsSubGroup>();
    ASSERT_NE(Gui().Find(names[0]), nullptr);  // the running sales' list
    Press("Check sales");
    EXPECT_NE(Gui().Find("Refresh check"), nullptr);
    const auto texts = Gui().Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("Refreshed at ", 0) == 0; }));
    const auto& pass = Gui().LastPass();
    // The check's list: the name, the arrow, then its result.
    bool active = false;
    // After the check the name is drawn in two lists, so a plain Find could hit the wrong one; the
    // result two calls further on tells them apart. Writing i + 2 < size keeps a pass of fewer
    // than two calls from wrapping the unsigned size.
    for (size_t i = 0; i + 2 < pass.size(); ++i)
        if (pass[i].text == names[0] && pass[i + 2].text == "[ACTIVE]") active = true;
    EXPECT_TRUE(active);
}

// ---- logs

class LogCheatsTest : public CheatGroupsTest {
protected:
    void TearDown() override {
        // The filter comes from the settings again for the next test.
        QF::Utils::Logger::LogUtility::Reset();
        CheatGroupsTest::TearDown();
    }
    using LogType = QF::Utils::Logger::LogType;
    // Asks the filter itself whether a line of this type and tag would be written, so no output
    // has to be captured.
    static bool Passes(LogType type, int tag) { return QF::Utils::Logger::LogUtility::IsTraceRequired(type, tag); }
};

TEST_F(LogCheatsTest, TheLogButtonsSwitchTheFilterInMemory) {
    using Tags = Dozered::DarividIvuDov;
    const auto known = QF::Utils::Logger::LogUtility::GetAllTags();
    ASSERT_FALSE(known.empty());
    // Stands for the tags that no button used here names by itself; it must be neither a loading
    // tag nor the sales tag, or the checks that it stays dropped would fail.
    const int other = known.front();
    Show<Cheats::LogsCheatSubGroup>();
    Press("Disable all logs");
    for (const int tag : {Tags::LoadingService, Tags::Bundles, other}) {
        EXPECT_FALSE(Passes(LogType::Log, tag)) << tag;
        EXPECT_TRUE(Passes(LogType::Warning, tag)) << tag;
        EXPECT_TRUE(Passes(LogType::Error, tag)) << tag;
    }
    // The three loading tags come back, but not the type Log.
    Press("Log All Loading Logs");
    // A line needs both its type and its tag let through: the button already offers to disable the
    // tag while the type Log still holds the lines back.
    EXPECT_FALSE(Passes(LogType::Log, Tags::LoadingService));
    EXPECT_NE(Gui().Find("Disable loading service logs"), nullptr);
    // A tag toggle brings the type back: that tag passes again, the others stay dropped.
    Press("Enable sales logs");
    EXPECT_TRUE(Passes(LogType::Log, Tags::SalesManagement));
    EXPECT_TRUE(Passes(LogType::Log, Tags::LoadingService));
    EXPECT_FALSE(Passes(LogType::Log, other));
    Press("Disable sales logs");
    EXPECT_FALSE(Passes(LogType::Log, Tags::SalesManagement));

    // Every known tag: exceptions pass, plain lines do not; then everything passes.
    Press("Log Only Errors");
    for (const int tag : known) {
        EXPECT_FALSE(Passes(LogType::Log, tag)) << tag;
        EXPECT_TRUE(Passes(LogType::Exception, tag)) << tag;
    }
    Press("Log All");
    for (const int tag : known) EXPECT_TRUE(Passes(LogType::Log, tag)) << tag;

    // The sales controller's lines per message; text that is no number changes nothing.
    auto* sales = Controller<C::PurchasesController>().SalesSubController();
    ASSERT_TRUE(sales);
    Submit(0, "7", "set max sales in message");
    EXPECT_EQ(sales->LinesPerMessage, 7);
    Submit(0, "many", "set max sales in message");
    EXPECT_EQ(sales->LinesPerMessage, 7);
    // The non-fatal test report goes to the exception log ("Force Crash" would end this Android test process).
    testlog::LogCapture log;
    Press("Log Non-fatal");
    EXPECT_EQ(log.Count("Test Non-fatal exception"), 1) << log.Text();
}

TEST_F(CheatGroupsTest, TheBackEndStatusBeforeSignInAndTheProfileIdCopy) {
    Show<Cheats::BrainCloudCheatsGroup>();
    const std::string status = Gui().Texts()[0];
    EXPECT_EQ(status.rfind("IsInitialized: ", 0), 0u) << status;
    EXPECT_NE(status.find("\nServerTime: none\n"), std::string::npos) << status;
    EXPECT_NE(status.find("\nTime since last upload: <i>never</i>"), std::string::npos) << status;
    // Different text is put there first, so a copy that did nothing would be noticed.
    Gui().SetClipboardText("something else");
    Press("Copy ProfileId");
    EXPECT_EQ(Gui().Clipboard(), "");
}

TEST_F(CheatGroupsTest, TheEcpmFieldTakesNumbersOnly) {
    Show<Cheats::EcpmCheatsSubGroup>();
    Submit(0, "12.5", "Set Ecpm");
    EXPECT_EQ(Gui().Texts()[0], "Current Player Ecpm: 12.5");
    // The usual C and C++ number parsers accept "nan" and "inf", so these need a refusal of their
    // own; the 12.5 set first has to survive each try.
    for (const char* typed : {"twelve", "nan", "inf", "-inf"}) {
        Submit(0, typed, "Set Ecpm");
        EXPECT_EQ(Gui().Texts()[0], "Current Player Ecpm: 12.5") << typed;
    }
}

}  // namespace
