/*
 * Checks how A/B tests start, end and survive in the save, and how the groups a player belongs to
 * change configs, config variants and locale ids. A test puts an XML bundle of tests, groups and
 * sometimes migrations in place, starts the game, then reads the controller, the recorded events
 * or the loaded DefsConfig. The player's cohort comes from the end of the id and is matched
 * against the bounds of each group. A bundle changed while the game runs takes effect through
 * TryRefreshConfigs. Overrides belong to groups and not to tests, so they can outlast the test
 * that granted them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/controller/AbTestController.h"
#include "util/localization/LocalizationSystem.h"
#include "tests/config/AbTests.h"

namespace {

using abtesttest::AbTests;
using abtesttest::AbXml;
using abtesttest::kDefs;
using abtesttest::TestXml;
using Dozered::Core::Controller::AbTestController;

TEST_F(AbTests, ThePreprocessorSkipsTheAbBundleAndVersionConfigurations) {
    PutAbConfig(AbXml(TestXml("T"), R"(<group name="A"><override config_name="DefsConfig" name="@coins" value="99"/></group>)"));
    StartGame();
    const auto& preprocessor = Ab().Preprocessor();
    // The preprocessor is called directly on a document parsed here, which shows exactly which
    // calls change it.
    QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(kDefs);
    for (const char* skipped : {"AbTestConfig", "BundleConfig", "VersionConfig", ""})
        EXPECT_FALSE(preprocessor.PreprocessConfig(document.DocumentElement(), skipped, std::nullopt)) << skipped;
    // A null node is answered with false. The coins are still 10 afterwards, so none of the
    // refused calls touched the document.
    EXPECT_FALSE(preprocessor.PreprocessConfig(QF::Xml::XmlNode(), "DefsConfig", std::nullopt));
    EXPECT_EQ(document.DocumentElement().Attribute("coins"), "10");
    // True means that the node was changed in place: the override takes coins from 10 to 99.
    EXPECT_TRUE(preprocessor.PreprocessConfig(document.DocumentElement(), "DefsConfig", std::nullopt));
    EXPECT_EQ(document.DocumentElement().Attribute("coins"), "99");
}

TEST_F(AbTests, ThePlayerJoinsTheGroupOfTheCohortAndItsOverridesApply) {
    // The selector may start at the document, as in ROOT/@coins, or at the root element, as in
    // @coins; other tests here reach the same attribute the short way.
    PutAbConfig(AbXml(TestXml("T"), R"(<group name="A"><override config_name="DefsConfig" name="ROOT/@coins" value="20"/></group>
                                    <group name="B"><override config_name="DefsConfig" name="@coins" value="30"/></group>)"));
    StartGame();
    EXPECT_EQ(GroupOf("T"), "A");
    EXPECT_EQ(Ab().Groups(), std::vector<std::string>{"A"});
    EXPECT_EQ(events.lines, std::vector<std::string>{"started T/A test_start"});
    EXPECT_EQ(Defs()->Coins, 20);
    // The override names no variant, so it concerns the default file alone and "other" needs no
    // unload.
    EXPECT_TRUE(Ab().CheckNeedUnload("DefsConfig", std::nullopt));
    EXPECT_FALSE(Ab().CheckNeedUnload("DefsConfig", "other"));
    EXPECT_EQ(Defs("other"), nullptr);
}

TEST_F(AbTests, AnIdEndingInATakesTheSecondGroup) {
    // Set before the start, because the group is picked when the test begins. The bounds are
    // hexadecimal digits, and 'a' (10) lies in the range of the second group.
    SetIdEnding('a');
    PutAbConfig(AbXml(TestXml("T"), R"(<group name="A"/><group name="B"/>)"));
    StartGame();
    EXPECT_EQ(GroupOf("T"), "B");
}

TEST_F(AbTests, AGroupWithoutBoundsDisablesItsTest) {
    // Group A spans 0 to F and would take any player, but B has no bounds, and one incomplete
    // group is enough to rule out the whole test.
    PutAbConfig(AbXml(TestXml("T", "", R"(<group name="A" cohort_min_value="0" cohort_max_value="F"/><group name="B"/>)"),
                       R"(<group name="A"/>)"));
    StartGame();
    EXPECT_TRUE(Ab().ActiveTests().empty());
}

TEST_F(AbTests, NewEpisodeTestsStartOnlyWhenANewEpisodeOpens) {
    PutAbConfig(AbXml(TestXml("T", R"(start_since_new_episode="true")"), R"(<group name="A"/>)"));
    StartGame();
    // Neither a config refresh nor the regular check may start such a test; it waits for the
    // explicit call below.
    Game().TryRefreshConfigs();
    Step(700);  // more than one 10-s check
    EXPECT_TRUE(Ab().ActiveTests().empty());
    Ab().StartNewEpisodeTests();
    EXPECT_EQ(GroupOf("T"), "A");
}

TEST_F(AbTests, TheLocalizationSystemLooksUpTheOverriddenIds) {
    PutAbConfig(AbXml(TestXml("T", "", R"(<group name="A" cohort_min_value="0" cohort_max_value="F"/>)"),
                      R"(<group name="A"><locale_override source_id="play" result_id="play_b"/></group>)"));
    StartGame();
    auto& localization = QF::Localization::LocalizationSystem::Instance();
    // The swap happens on the id before the lookup: "play" becomes "play_b", whose text is
    // returned. An id without a translation gives "---".
    localization.UpdateLocaleTranslations(std::make_shared<QF::Localization::LocalizationSystem::Translations>(
        QF::Localization::LocalizationSystem::Translations{{"play", "Play"}, {"play_b", "Let's cook"}}));
    EXPECT_EQ(localization.Translate("play"), "Let's cook");
    EXPECT_EQ(localization.Translate("other"), "---");
    Dozered::Core::State::GameState::DestroyInstanceForTests();
    EXPECT_EQ(localization.Translate("play"), "Play");  // a gone game state swaps nothing
    // The localization system is a singleton, so the texts put in above are thrown away before the
    // next test.
    QF::Localization::LocalizationSystem::RecreateInstance();
}

TEST_F(AbTests, TheTimeWindowOpensAndClosesAtTheTenSecondChecks) {
    PutAbConfig(AbXml(TestXml("T", R"(start_time="2024-06-02 00-00" end_time="2024-06-03 00-00")"), R"(<group name="A"/>)"));
    StartGame();
    EXPECT_TRUE(Ab().ActiveTests().empty());
    // Moving the clock changes nothing by itself; the next check notices it. The limit of 700
    // frames covers more than one check interval.
    now = std::chrono::sys_days{std::chrono::year{2024} / 6 / 2} + std::chrono::hours(1);
    ASSERT_TRUE(RunUntil([&] { return !Ab().ActiveTests().empty(); }, 700));
    // This is exactly the end time, and the test closes: the end does not belong to the window.
    now = std::chrono::sys_days{std::chrono::year{2024} / 6 / 3};
    ASSERT_TRUE(RunUntil([&] { return Ab().ActiveTests().empty(); }, 700));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"started T/A test_start", "removed T/A test_removed"}));
    EXPECT_TRUE(Ab().Groups().empty());
}

TEST_F(AbTests, APersistentGroupOutlivesItsTestWithoutARemovalEvent) {
    const std::string overrides =
        R"(<group name="A" persist="true"><override config_name="DefsConfig" name="@coins" value="20"/></group>)";
    PutAbConfig(AbXml(TestXml("T"), overrides));
    StartGame();
    ASSERT_EQ(GroupOf("T"), "A");
    // The same test, now disabled, with the group definition unchanged. The group stays because of
    // persist="true", so its override keeps coins at 20, and no removal is announced.
    PutAbConfig(AbXml(TestXml("T", R"(enabled="false")"), overrides));
    Game().TryRefreshConfigs();
    EXPECT_TRUE(Ab().ActiveTests().empty());
    EXPECT_EQ(Ab().Groups(), std::vector<std::string>{"A"});
    EXPECT_EQ(events.lines, std::vector<std::string>{"started T/A test_start"});
    EXPECT_EQ(Defs()->Coins, 20);
}

// The tests, the groups and the variant live in the global save under their property names.
TEST_F(AbTests, TheActiveTestsAndGroupsSurviveARestart) {
    const std::string overrides =
        R"(<group name="A" persist="true"><override config_name="DefsConfig" name="@coins" value="20"/></group>)";
    PutAbConfig(AbXml(TestXml("T") + TestXml("U", "", R"(<group name="C" cohort_min_value="0" cohort_max_value="F"/>)"),
                      overrides + R"(<group name="C"/>)"));
    StartGame();
    ASSERT_EQ(GroupOf("T"), "A");
    Ab().SetAfCampaignTestConfigVariant("v");
    // The text is taken while the variant is still "v". The variant is then cleared, so that the
    // refreshes below use the default bundle.
    const std::string saved = Game().GetStateString();
    Ab().SetAfCampaignTestConfigVariant(std::nullopt);
    EXPECT_NE(saved.find(R"("AfCampaignTestConfigVariant":"v")"), std::string::npos) << saved;
    // These names and shapes are the save format, so renaming a property would affect saves that
    // already exist.
    EXPECT_NE(saved.find(R"("ActiveTests":{"T":"A","U":"C"})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("Groups":["A","C"])"), std::string::npos) << saved;

    // T ends but its persistent group stays, also in the next run.
    PutAbConfig(AbXml(TestXml("T", R"(enabled="false")"), overrides));
    Game().TryRefreshConfigs();
    ASSERT_EQ(Ab().Groups(), std::vector<std::string>{"A"});
    // After the restart the group can come just from the save, as T is disabled and could not
    // grant it again. Coins at 20 show that the restored group applies its overrides too.
    RestartGame();
    EXPECT_EQ(Ab().Groups(), std::vector<std::string>{"A"});
    EXPECT_TRUE(Ab().ActiveTests().empty());
    EXPECT_EQ(Defs()->Coins, 20);
}

TEST_F(AbTests, AGroupWhoseOverridesWereDisabledMigratesToAnotherTest) {
    PutAbConfig(AbXml(TestXml("T"), R"(<group name="A"/>)"));
    StartGame();
    ASSERT_EQ(GroupOf("T"), "A");
    // T and its group A are switched off together, and the migration maps T/A to U/G. G accepts
    // cohort F alone, so the player gets in through the migration and not through the cohort.
    PutAbConfig(AbXml(TestXml("T", R"(enabled="false")") + TestXml("U", "", R"(<group name="G" cohort_min_value="F" cohort_max_value="F"/>)"),
                       R"(<group name="A" enabled="false"/><group name="G"/>)",
                       R"(<migration old_test_name="T" old_group_name="A" new_test_name="U" new_group_name="G" max_level="5"/>)"));
    Game().TryRefreshConfigs();
    EXPECT_EQ(GroupOf("U"), "G");
    EXPECT_EQ(GroupOf("T"), "<none>");
    EXPECT_EQ(Ab().Groups(), std::vector<std::string>{"G"});
    // The old test is removed before the new one starts, and both events carry the reason
    // test_migrate instead of the usual ones.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"started T/A test_start", "removed T/A test_migrate",
                                                      "started U/G test_migrate"}));
}

TEST_F(AbTests, TheNewEpisodeGroupWinsOverridesAndVariantSwaps) {
    // T's only group is X, N's is A; N joins later but must still win.
    PutAbConfig(AbXml(TestXml("N", R"(start_since_new_episode="true")") +
                           TestXml("T", "", R"(<group name="X" cohort_min_value="0" cohort_max_value="F"/>)"),
                       R"(<group name="A"><override config_name="DefsConfig" config_variant="ne" name="@title" value="new episode"/>
                                          <replace_config name="DefsConfig" old_variant="" new_variant="ne"/></group>
                          <group name="X"><override config_name="DefsConfig" config_variant="ne" name="@title" value="ordinary"/>
                                          <replace_config name="DefsConfig" old_variant="" new_variant="ord"/></group>)"));
    // The facade asks for the swapped variant, and the overrides of that variant apply.
    configs.Put("DefsConfig", "ne", kDefs);
    // T starts here with group X; N joins just with the next call. Both groups change the same
    // title and swap the same default variant.
    StartGame();
    Ab().StartNewEpisodeTests();
    ASSERT_EQ(GroupOf("N"), "A");
    // The default variant is swapped to "ne" by group A, where X would give "ord". That file is
    // loaded and both groups override its title, and again the value from A wins.
    const auto defs = Defs();
    ASSERT_NE(defs, nullptr);
    EXPECT_EQ(defs->Title, "new episode");
    EXPECT_EQ(Ab().TryReplaceConfigVariant("DefsConfig", std::nullopt), "ne");
    // The empty old_variant matches a request for the default alone, so a named variant passes
    // through unchanged, as does a config that no group mentions.
    EXPECT_EQ(Ab().TryReplaceConfigVariant("DefsConfig", "other"), "other");
    EXPECT_EQ(Ab().TryReplaceConfigVariant("KitchenConfig", std::nullopt), std::nullopt);
}

TEST_F(AbTests, LocaleIdsChainAcrossGroups) {
    PutAbConfig(AbXml(TestXml("T", "", R"(<group name="A" cohort_min_value="0" cohort_max_value="F"/>)") +
                           TestXml("U", "", R"(<group name="B" cohort_min_value="0" cohort_max_value="F"/>)"),
                       R"(<group name="A"><locale_override source_id="id_a" result_id="id_b"/></group>
                          <group name="B"><locale_override source_id="id_b" result_id="id_c"/></group>)"));
    StartGame();
    // The result of one group feeds the next: A turns id_a into id_b, then B turns id_b into id_c.
    // Both groups span all cohorts, so the player is in both.
    EXPECT_EQ(Ab().TryOverrideLocaleId("id_a"), "id_c");
    EXPECT_EQ(Ab().TryOverrideLocaleId("other"), "other");
}

// A broken override (malformed selector, a selected element, no selector) is
// logged and skipped; the overrides beside it still apply and the file stays readable.
TEST_F(AbTests, ABrokenOverrideIsSkippedAndTheOthersApply) {
    for (const char* broken : {"@@@", ".", ""}) {
        PutAbConfig(AbXml(TestXml("T"), std::string(R"(<group name="A"><override config_name="DefsConfig" name=")") +
                                             broken + R"(" value="1"/>
                                           <override config_name="DefsConfig" name="@coins" value="20"/></group>)"));
        // The game starts in the first round; later rounds bring in their bundle through the
        // refresh.
        if (!Dozered::Core::State::GameState::Instance()) StartGame();
        Game().TryRefreshConfigs();
        // Cleared right before the load, which is when overrides are applied, so the message
        // checked below comes from this round's selector.
        ClearConsole();
        const auto defs = Defs();
        ASSERT_NE(defs, nullptr) << broken;
        EXPECT_EQ(defs->Coins, 20) << broken;
        EXPECT_EQ(defs->Title, "plain") << broken;
        EXPECT_TRUE(Logged("TryOverrideConfig: override '" + std::string(broken) + "' of 'DefsConfig' of group 'A' skipped"))
            << broken;
    }
}

TEST_F(AbTests, AMissingVariantFileIsLoggedAndTheDefaultTakesOver) {
    PutAbConfig(AbXml(TestXml("T"), R"(<group name="A"/>)"));
    StartGame();
    Ab().SetAfCampaignTestConfigVariant("missing");
    Ab().TryRefreshConfig();
    EXPECT_TRUE(Logged("Can't find ABTestConfig with suffix 'missing'"));
    // The variant with no file is forgotten and not kept for another try, and the default bundle
    // serves as Config.
    EXPECT_EQ(Ab().AfCampaignTestConfigVariant(), std::nullopt);
    ASSERT_NE(Ab().Config(), nullptr);
}

TEST_F(AbTests, WithoutAnyAbConfigurationEveryTestEnds) {
    PutAbConfig(AbXml(TestXml("T"), R"(<group name="A"/>)"));
    StartGame();
    ASSERT_EQ(GroupOf("T"), "A");
    // With no bundle left, the refresh ends the running test and drops its group, which was not
    // persistent.
    configs.Remove("AbTestConfig", "");
    Game().TryRefreshConfigs();
    EXPECT_TRUE(Ab().ActiveTests().empty());
    EXPECT_TRUE(Ab().Groups().empty());
    EXPECT_FALSE(Ab().IsTestingEnabled());
}

}  // namespace
