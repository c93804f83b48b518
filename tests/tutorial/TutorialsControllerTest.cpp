/*
 * Checks how the tutorials controller picks tutorials by level, restaurant and scene, records
 * completions, loads step settings and handles its on/off switch. The tests fill the fixture's
 * configuration and level counts, then call the controller; the counts are read through callbacks,
 * so changing one between two calls changes the next answer. Tests about loading define tutorials
 * first, run Load for a scene, and then ask which settings are held. Completions live in the
 * controller's state record, which is also what gets saved.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/events/SettingsEvents.h"
#include "core/state/StateTypes.h"
#include "tests/foundation/LogCapture.h"
#include "tests/tutorial/TutorialsFixture.h"

namespace tutorialtest {
namespace {

using Dozered::Core::Common::TutorialSceneType;
using Dozered::Core::Controller::TutorialId;

class TutorialsControllerTest : public TutorialsFixture {};

// Both ends of a range belong to it: "2-4" accepts 2 and 4 but not 1 or 5. A single number accepts
// only itself, "5+" has no upper end, and a tutorial without a level text fits any count. The
// cases use a common tutorial, so finishedLevels is the count compared.
TEST_F(TutorialsControllerTest, ALevelTextFitsItsRangeOfLevels) {
    struct Case {
        std::string level;
        int32_t count;
        bool fits;
    };
    const std::vector<Case> cases{{"3", 2, false}, {"3", 3, true},  {"3", 4, false}, {"2-4", 1, false},
                                  {"2-4", 2, true}, {"2-4", 4, true}, {"2-4", 5, false}, {"5+", 4, false},
                                  {"5+", 5, true},  {"5+", 50, true}, {"", 0, true},    {"", 99, true}};
    for (const Case& c : cases) {
        finishedLevels = c.count;
        EXPECT_EQ(Controller().IsRequiredLevelReached(Info("Tips", "Common", c.level)), c.fits)
            << c.level << " at " << c.count;
    }
}

// The two counts differ on purpose: Fries compares Burger's 2 with its level 2 and fits, while
// Tips compares the overall 10 with the same level and does not.
TEST_F(TutorialsControllerTest, ARestaurantTutorialIsMeasuredByItsEpisodeAndACommonOneByAllFinishedLevels) {
    finishedLevels = 10;
    episodeLevels["Burger"] = 2;
    EXPECT_TRUE(Controller().IsRequiredLevelReached(Info("Fries", "Burger", "2")));
    EXPECT_FALSE(Controller().IsRequiredLevelReached(Info("Tips", "Common", "2")));
    EXPECT_FALSE(Controller().IsRequiredLevelReached(Info("Pizza", "Bellissimo", "1")));  // no episode: 0
}

// The common Tips is configured first, yet it comes last in the result: the restaurant's own
// entries lead in configuration order and the common ones follow. Pizza belongs to another
// restaurant and is left out. Both entries named Tips stay in the list; only the lookup by name
// has to choose.
TEST_F(TutorialsControllerTest, ARestaurantsOwnTutorialComesFirstAndWinsOverACommonOneOfTheSameName) {
    Config().Tutorials = {Info("Tips", "Common", "7"), Info("Fries", "Burger"), Info("Tips", "Burger", "1"),
                          Info("Pizza", "Bellissimo")};
    std::vector<std::string> names;
    for (const auto& info : Controller().GetAllTutorials("Burger")) names.push_back(info.Name + "@" + info.Restaurant);
    EXPECT_EQ(names, (std::vector<std::string>{"Fries@Burger", "Tips@Burger", "Tips@Common"}));
    EXPECT_EQ(Controller().GetTutorialInfoByName("Tips", "Burger")->Restaurant, "Burger");
    EXPECT_EQ(Controller().GetTutorialInfoByName("Tips", "")->Restaurant, "Common");
    EXPECT_EQ(Controller().GetAllTutorials("").size(), 1u);
}

// The second call must neither add a second entry nor move the level from 3 to 4. The level
// recorded is the overall count, even for a restaurant's tutorial: Burger has no episode count
// here, which would give 0.
TEST_F(TutorialsControllerTest, CompletingTwiceRecordsOnceWithTheLevelOfTheFirstCompletion) {
    Config().Tutorials = {Info("Fries", "Burger")};
    finishedLevels = 3;
    Controller().CompleteTutorial("Fries", "Burger");
    finishedLevels = 4;
    Controller().CompleteTutorial("Fries", "Burger");
    const auto& record = Controller().StateRecord().RestaurantStatesByName.at("Burger");
    EXPECT_EQ(record.ShownTutorials, std::vector<std::string>{"Fries"});
    ASSERT_EQ(record.TutorialsShownLevel.size(), 1u);
    EXPECT_EQ(record.TutorialsShownLevel[0].second, 3);
    EXPECT_TRUE(Controller().IsShownTutorial("Fries", "Burger"));
    EXPECT_FALSE(Controller().IsShownTutorial("Unknown", "Burger"));
}

// The upper level is still inside the range: with "5-7", 7 finished levels do not pass the
// tutorial and 8 do. An open-ended tutorial counts as passed even at 0.
TEST_F(TutorialsControllerTest, ACommonTutorialIsShownOrPassedByItsUpperLevel) {
    Config().Tutorials = {Info("KitchenKnight", "Common", "5+"), Info("TrashCan", "Common", "5-7"),
                          Info("PositiveFreeze", "Common", "1-2")};
    finishedLevels = 0;
    EXPECT_TRUE(Controller().IsCommonTutorialShownOrPassedByLevel("KitchenKnight"));  // no upper bound
    finishedLevels = 7;
    EXPECT_FALSE(Controller().IsCommonTutorialShownOrPassedByLevel("TrashCan"));
    finishedLevels = 8;
    EXPECT_TRUE(Controller().IsCommonTutorialShownOrPassedByLevel("TrashCan"));
    // One finished level lies within "1-2", so the answer for SweetDreams can turn true only
    // through the completion of PositiveFreeze below.
    finishedLevels = 1;
    EXPECT_FALSE(Controller().IsCommonTutorialShownOrPassedByLevel("SweetDreams"));
    Controller().CompleteTutorial("PositiveFreeze", "Common");
    EXPECT_TRUE(Controller().IsCommonTutorialShownOrPassedByLevel("SweetDreams"));  // read as PositiveFreeze
    EXPECT_FALSE(Controller().IsCommonTutorialShownOrPassedByLevel("NonStickShield"));  // not configured
}

// A booster type with no entry in the list gives 0 rather than an error.
TEST_F(TutorialsControllerTest, BoostersAfterATutorialComeFromTheConfigurationOrAreNone) {
    Dozered::Core::Config::TutorialBoosterInfo info;
    info.BoosterType = Dozered::Common::Enum::BoosterType::TrashCan;
    info.Amount = 3;
    Config().BoostersToAddAfterTutorial = {info};
    EXPECT_EQ(Controller().GetBoostersToAddAfterTutorial(Dozered::Common::Enum::BoosterType::TrashCan), 3);
    EXPECT_EQ(Controller().GetBoostersToAddAfterTutorial(Dozered::Common::Enum::BoosterType::KingsFeast), 0);
}

TEST_F(TutorialsControllerTest, LoadingAScenesTutorialsKeepsOnlyThoseThatFitItsRestaurantKindAndLevel) {
    Define(Info("Tips", "Common"));
    Define(Info("Upgrade", "Common", "", TutorialSceneType::Room));
    Define(Info("Fries", "Burger", "", TutorialSceneType::Kitchen));
    Define(Info("Late", "Burger", "5+"));
    Define(Info("Pizza", "Bellissimo"));
    // The lookup is given only a name and a restaurant, with default level and scene, yet it must
    // find entries defined with others, such as Upgrade. Settings are therefore found by name and
    // restaurant alone.
    auto loaded = [&](const std::string& name, const std::string& restaurant) {
        return Controller().GetTutorialSettings(Info(name, restaurant)) != nullptr;
    };
    // Bellissimo is loaded first so that the Burger load has something to drop; otherwise Pizza's
    // absence would prove nothing about unloading.
    Load(Kitchen("Bellissimo"));
    EXPECT_TRUE(loaded("Pizza", "Bellissimo"));
    ASSERT_NE(Controller().TutorialView(), nullptr);
    EXPECT_FALSE(Controller().TutorialView()->IsActive());

    // Late needs 5 levels, and Burger has no entry in episodeLevels, so its count is 0.
    Load(Kitchen("Burger"));
    EXPECT_FALSE(loaded("Pizza", "Bellissimo"));  // another restaurant's
    EXPECT_TRUE(loaded("Fries", "Burger"));
    EXPECT_FALSE(loaded("Late", "Burger"));        // level not reached
    EXPECT_FALSE(loaded("Upgrade", "Common"));     // meta screen only
    EXPECT_TRUE(loaded("Tips", "Common"));

    // The pointer is kept to show that later loads reuse the same overlay instead of building a
    // new one.
    auto* view = Controller().TutorialView();
    Load(Start());
    EXPECT_FALSE(loaded("Fries", "Burger"));
    EXPECT_TRUE(loaded("Upgrade", "Common"));
    EXPECT_TRUE(loaded("Tips", "Common"));
    EXPECT_EQ(Controller().TutorialView(), view);  // kept across scenes

    // A loading scene drops even Tips, which is open to all scene types, but leaves the overlay
    // alone.
    Load({Dozered::Core::Common::SceneType::Loading, "Loading_Burger"});
    EXPECT_FALSE(loaded("Tips", "Common"));
    EXPECT_EQ(Controller().TutorialView(), view);
}

TEST_F(TutorialsControllerTest, AMissingSettingsAssetIsLoggedAndWithoutTheBundleNothingLoads) {
    // The entry goes straight into the configuration, not through Define, so the assets have no
    // settings for it and the load returns null.
    Config().Tutorials = {Info("Ghost", "Common")};
    testlog::LogCapture log;
    Load(Start());
    EXPECT_TRUE(log.Contains("Tutorial settings for Ghost[Common] is not load"));

    Define(Info("Tips", "Common"));
    assets->hasBundle = false;
    // The first load has already recorded its request for Ghost. Clearing the list lets the check
    // below show that without the bundle the settings are not even requested.
    assets->loaded.clear();
    Load(Start());
    EXPECT_TRUE(assets->loaded.empty());
    EXPECT_EQ(Controller().GetTutorialSettings(Info("Tips", "Common")), nullptr);
}

TEST_F(TutorialsControllerTest, SwitchingTutorialsOffHidesTheOverlayAndAnnouncesIt) {
    Load(Start());
    // The overlay is inactive after a load, so it is switched on by hand; otherwise the check that
    // it gets hidden would pass without any work being done.
    Controller().TutorialView()->Object()->SetActive(true);
    std::vector<bool> announced;
    QF::Events::Action<Dozered::Events::TutorialsStateChanged> watch(
        [&](const Dozered::Events::TutorialsStateChanged& e) { announced.push_back(e.Enabled); });
    QF::Events::EventManager::Subscribe<Dozered::Events::TutorialsStateChanged>(this, watch);
    Controller().SetEnabled(false);
    EXPECT_FALSE(Controller().Enabled());
    EXPECT_FALSE(Controller().TutorialView()->IsActive());
    Controller().SetEnabled(true);
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
    // The controller's own switch is on at this point, so the false answer can come only from the
    // configuration. Both must be on for tutorials to be enabled.
    Config().Enabled = false;
    EXPECT_FALSE(Controller().Enabled());  // the configuration's switch too
}

TEST_F(TutorialsControllerTest, TheCompletionsAndTheSwitchSurviveASaveAndForgettingThemRemovesBoth) {
    Config().Tutorials = {Info("Fries", "Burger"), Info("Tips", "Common")};
    finishedLevels = 2;
    Controller().CompleteTutorial("Fries", "Burger");
    Controller().CompleteTutorial("Tips", "Common");
    Controller().SetEnabled(false);
    // The ordered JSON type keeps keys in the order they were written, which makes a comparison
    // with a fixed string possible. The shown levels are a list of pairs in memory but are saved
    // as an object keyed by tutorial name.
    nlohmann::ordered_json json;
    to_json(json, Controller().StateRecord());
    EXPECT_EQ(json.dump(), R"({"cfg_ver":0,"Enabled":false,"RestaurantStatesByName":{"Burger":{"ShownTutorials":["Fries"],)"
                           R"("TutorialsShownLevel":{"Fries":2}},"Common":{"ShownTutorials":["Tips"],"TutorialsShownLevel":{"Tips":2}}}})");
    Dozered::Core::Controller::State::TutorialsControllerState read;
    from_json(json, read);
    EXPECT_FALSE(read.Enabled);
    EXPECT_EQ(read.RestaurantStatesByName.at("Burger").ShownTutorials, std::vector<std::string>{"Fries"});

    // Only completions recorded at the present count of 2 are returned, and the common one comes
    // first although Fries was completed earlier. The list is taken before the count moves to 3,
    // because after that the same call finds nothing.
    const auto now = Controller().GetTutorialsShownOnCurrentLevel();
    EXPECT_EQ(now, (std::vector<TutorialId>{{"Tips", "Common"}, {"Fries", "Burger"}}));
    finishedLevels = 3;
    EXPECT_TRUE(Controller().GetTutorialsShownOnCurrentLevel().empty());
    // Removal goes by the ids passed in, not by the current level: the count is already 3 while
    // the records say 2. Both the shown name and its level must go.
    Controller().RemoveTutorialsCompletion(now);
    EXPECT_FALSE(Controller().IsShownTutorial("Fries", "Burger"));
    EXPECT_TRUE(Controller().StateRecord().RestaurantStatesByName.at("Burger").TutorialsShownLevel.empty());
}

// A refusal must leave the record untouched, so the test also checks that no entry was created
// under the missing name.
TEST_F(TutorialsControllerTest, ACompletionForNoRestaurantIsRefused) {
    testlog::LogCapture log;
    Controller().CompleteTutorial("Tips", "");
    EXPECT_TRUE(log.Contains("Trying to add empty restaurant to State!"));
    EXPECT_EQ(Controller().StateRecord().RestaurantStatesByName.count(""), 0u);
}

// The game's own source reads the tutorials bundle as delivered: without a
// bundle configuration that lists it nothing loads, though the resources hold
// the tutorial's settings.
TEST_F(TutorialsControllerTest, TheGamesSourceLoadsNothingWithoutTheTutorialsBundle) {
    // SetUp has already made a state that uses the in-memory assets, so they are removed before
    // the state is made anew. Progress belongs to a state and has to be registered again, while
    // the configuration stays with the fixture's port and can be edited as before.
    TutorialsController::SetAssets(nullptr);
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    RegisterProgress();
    Config().Tutorials = {Info("BurgerFirstPlay", "BurgerPicnicParty")};
    testlog::LogCapture log;
    Load(Kitchen("BurgerPicnicParty"));
    EXPECT_EQ(Controller().GetTutorialSettings(Info("BurgerFirstPlay", "BurgerPicnicParty")), nullptr);
    // A load that was tried and failed would log this text, as the test with Ghost shows; its
    // absence tells the two cases apart.
    EXPECT_FALSE(log.Contains("is not load")) << "no load was started";
    EXPECT_NE(Controller().TutorialView(), nullptr) << "the overlay is the game's own drawing";
}

}  // namespace
}  // namespace tutorialtest
