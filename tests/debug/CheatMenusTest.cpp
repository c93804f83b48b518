/*
 * Exercises the cheat menus as a whole over the state and recording GUI of the shared fixture: the
 * root that folds, unfolds and is rebuilt when the scene changes, and the groups that move the
 * clock, country, locale and saved progress. Scene changes are made by firing events, after which
 * a step lets the holder's new root be drawn. The reload tests swap the application context's
 * configuration loader for one whose download stays pending, so they can act while a reload is
 * under way and settle it at a chosen moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "tests/debug/CheatMenusFixture.h"

namespace {

using namespace cheatstest;
using namespace Modules::Cheats::DebugGUI;
using Dozered::Core::State::GameState;
using engine::gui::GuiCall;

class CheatMenusTest : public CheatMenusFixture {};

TEST_F(CheatMenusTest, TheRootFoldsToAQuarterStripAndUnfoldsOverTheTapCatcher) {
    // The holder has to exist before Open fires the scene event, because it builds the menu root
    // in answer to it.
    Dozered::DebugOptions::DebugHolder::Instance();
    auto root = Open<Dozered::Room::Cheats::AllMetaCheatsGroup>(Dozered::Core::Common::SceneType::Start);
    ASSERT_TRUE(root);
    ASSERT_FALSE(Gui().LastPass().empty());
    EXPECT_EQ(Gui().LastPass()[0].kind, GuiCall::Kind::BeginArea);
    // Folded, the area is a quarter of the 1080 width, 270, and the full height.
    EXPECT_EQ(Gui().LastPass()[0].area, (engine::Rect{0, 0, 270, 1920}));
    EXPECT_EQ(Gui().ButtonTexts(), (std::vector<std::string>{"V Show cheats V"}));
    EXPECT_FALSE(Dozered::Common::DebugTapCatcher::Instance().IsActive());

    Press("V Show cheats V");
    EXPECT_TRUE(root->AreCheatsVisible());
    EXPECT_TRUE(Dozered::Common::DebugTapCatcher::Instance().IsActive());
    // Unfolded, the area spans 90% of the screen each way, 972 of 1080 by 1728 of 1920, and both
    // offsets are 54, which is 5% of the width. The reference points into the recorded pass, so no
    // step may come before its last use.
    const auto& area = Gui().LastPass()[0];
    EXPECT_EQ(area.kind, GuiCall::Kind::BeginArea);
    EXPECT_NEAR(area.area.x, 54, 0.01);
    EXPECT_NEAR(area.area.y, 54, 0.01);
    EXPECT_NEAR(area.area.width, 972, 0.01);
    EXPECT_NEAR(area.area.height, 1728, 0.01);
    // One folded group per area of the game, in the menu's fixed order.
    std::vector<std::string> expected{"^ Hide cheats ^"};
    for (const char* title :
         {"Level", "Prestige", "Cascade Event", "Tournament", "Archeology Event", "Cake Series", "WinStreakEvent", "Balance",
          "Configs", "Energy", "Boosters", "Upgrades", "BrainCloud", "Time", "A/B Tests", "Locales", "Notifications",
          "Tutorials", "Cross Promo", "Custom Analytics", "Advertisement", "State", "Rate Window", "Logs", "Sales",
          "Country Info", "IAP", "Achievements & Leaderboards", "Player Ecpm", "WinStreakBalanceInfo", "Offerwall"})
        expected.push_back(std::string("V ") + title + " V");
    EXPECT_EQ(Gui().ButtonTexts(), expected);

    // Loading drops the menu and the overlay; the next scene's menu is built folded.
    Gui().ScrollTo({0, 300});
    // The scroll position leaves 0 here, so that the 0 of the kitchen menu below shows a fresh
    // root and not a carried-over scroll.
    Step();
    EXPECT_EQ(root->ScrollPosition().y, 300);
    QF::Events::EventManager::Fire(Dozered::Events::LoadingOpen{});
    Step();
    EXPECT_FALSE(Dozered::DebugOptions::DebugHolder::Instance().CurrentRoot());
    EXPECT_FALSE(Dozered::Common::DebugTapCatcher::Instance().IsActive());
    EXPECT_TRUE(Gui().LastPass().empty());
    auto kitchen = Open<Dozered::Room::Cheats::AllKitchenCheatsGroup>(Dozered::Core::Common::SceneType::Kitchen);
    ASSERT_TRUE(kitchen);
    EXPECT_FALSE(kitchen->AreCheatsVisible());
    EXPECT_EQ(kitchen->ScrollPosition().y, 0);
    // The loading scene has no menu of its own: completing it drops the kitchen root, a second way
    // besides LoadingOpen.
    QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompletedPost{"Loading", Dozered::Core::Common::SceneType::Loading});
    Step();
    EXPECT_FALSE(Dozered::DebugOptions::DebugHolder::Instance().CurrentRoot());
}

TEST_F(CheatMenusTest, TheTimeGroupMovesTheGameClock) {
    auto group = std::make_shared<Dozered::Room::Cheats::TimeCheatsSubGroup>();
    DebugGuiController::Instance().SetDrawable(group);
    Step();
    auto& time = Controller<Dozered::Core::Controller::TimeController>();
    EXPECT_EQ(Gui().Texts()[0], "Offset: 0");
    const auto before = time.InterpolatedTime();
    Press("-1 day");
    EXPECT_EQ(Gui().Texts()[0], "Offset: -86400");
    EXPECT_EQ(time.TimeCheatOffsetInSeconds(), -86400);
    Press("Reset Cheat Offset");
    EXPECT_EQ(Gui().Texts()[0], "Offset: 0");
    struct Case {
        const char* button;
        int seconds;
    } cases[] = {{"+1 minute", 60}, {"+10 minutes", 600}, {"+1 hour", 3600}, {"+1 day", 86400},
                 {"-1 hour", -3600}, {"-10 minutes", -600}};
    // The offset adds up over the presses: 60, 660, 4260, 90660, 87060, 86460 seconds.
    int expected = 0;
    for (const auto& c : cases) {
        Press(c.button);
        expected += c.seconds;
        EXPECT_EQ(time.TimeCheatOffsetInSeconds(), expected) << c.button;
    }
    const auto moved = std::chrono::duration_cast<std::chrono::seconds>(time.InterpolatedTime() - before).count();
    // The game clock also runs on while the passes are stepped, hence the margin of 5 seconds.
    EXPECT_NEAR(static_cast<double>(moved), expected, 5);
    EXPECT_EQ(Gui().Find("-1 minute"), nullptr);
}

// The offset's buttons stop at the ends of its range instead of wrapping round.
TEST_F(CheatMenusTest, TheTimeOffsetStopsAtTheEndsOfItsRange) {
    auto group = std::make_shared<Dozered::Room::Cheats::TimeCheatsSubGroup>();
    DebugGuiController::Instance().SetDrawable(group);
    Step();
    auto& time = Controller<Dozered::Core::Controller::TimeController>();
    // Each case sets its own start, so none depends on the one before. INT32_MAX - 60 plus 60
    // lands exactly on the limit; from INT32_MAX - 59 the sum would be one past it and is held
    // there. Stepping back inward from either end works as usual.
    struct Case {
        int32_t from;
        const char* button;
        int32_t offset;
    } cases[] = {{INT32_MAX - 60, "+1 minute", INT32_MAX},      {INT32_MAX - 59, "+1 minute", INT32_MAX},
                 {INT32_MAX, "+1 day", INT32_MAX},              {INT32_MAX, "-1 hour", INT32_MAX - 3600},
                 {INT32_MIN + 86400, "-1 day", INT32_MIN},      {INT32_MIN + 1, "-10 minutes", INT32_MIN},
                 {INT32_MIN, "-1 day", INT32_MIN},              {INT32_MIN, "+10 minutes", INT32_MIN + 600}};
    for (const auto& c : cases) {
        time.SetTimeCheatOffsetInSeconds(c.from);
        Press(c.button);
        EXPECT_EQ(time.TimeCheatOffsetInSeconds(), c.offset) << c.from << " " << c.button;
        EXPECT_EQ(Gui().Texts()[0], "Offset: " + std::to_string(c.offset)) << c.from << " " << c.button;
    }
    time.SetTimeCheatOffsetInSeconds(0);
}

// A configuration loader whose download runs until the test settles it.
class HeldDownloadPort : public testkit::TypedConfigsPort {
public:
    // The test keeps a copy of this promise; resolving that copy has to settle the one handed out
    // here, so both must share one state.
    explicit HeldDownloadPort(engine::Promise<void> download) : _download(std::move(download)) {}
    // Never refuses, so when a second reload is turned away the refusal comes from the cheat
    // group.
    bool CanStartDownloadNewConfigs() const override { return true; }
    engine::Promise<void> DownloadNewestConfigs() override {
        // Counts the downloads begun, which tells a refused reload from one that ran.
        ++Downloads;
        return _download;
    }
    int Downloads = 0;

private:
    engine::Promise<void> _download;
};

// The application context's configuration loader, downloading until the test releases it.
class ConfigReloadTest : public CheatMenusTest {
protected:
    // The context builds its services when Instance is first called, so the order is fixed: drop
    // the old context, set the builder, then make the new one. The builder leaves the loader's
    // address in the shared slot, and the assert fails if it was not run.
    void SetUp() override {
        CheatMenusTest::SetUp();
        using Dozered::Context::HearthmereContext;
        // The builder holds nothing of this test's frame: the game's own is set again after the test.
        auto made = std::make_shared<HeldDownloadPort*>(nullptr);
        HearthmereContext::ResetForTests();
        HearthmereContext::SetServiceBuilder({[download = download, made](HearthmereContext&,
                                                                          HearthmereContext::Services& services) {
                                                  // The address is noted before the move, since owned
                                                  // is empty afterwards. Ownership goes to the
                                                  // services, so port is a plain view that lasts as
                                                  // long as this context.
                                                  auto owned = std::make_unique<HeldDownloadPort>(download);
                                                  *made = owned.get();
                                                  services.Set(std::make_shared<Dozered::Core::Configs::VevovivOrididOdariv>(
                                                      std::move(owned)));
                                              },
                                              nullptr});
        HearthmereContext::Instance();
        port = *made;
        ASSERT_TRUE(port);
    }
    void TearDown() override {
        // The process's context is made anew, with the game's services, after the test.
        Dozered::Context::HearthmereContext::ResetForTests();
        CheatMenusTest::TearDown();
    }
    engine::Promise<void> download;
    HeldDownloadPort* port = nullptr;
};

TEST_F(ConfigReloadTest, ASecondConfigReloadWhileOneRunsIsRefused) {
    auto group = std::make_shared<Dozered::Room::Cheats::ConfigsCheatsSubGroup>();
    DebugGuiController::Instance().SetDrawable(group);
    Step();
    // Nothing downloaded yet: no distance from the clock's earliest point.
    EXPECT_EQ(Gui().Texts()[0].rfind("Current timer info:\nTime since last download: never\n", 0), 0u) << Gui().Texts()[0];
    testlog::LogCapture log;
    Gui().PressButton("Reload Config");
    Step();
    ASSERT_TRUE(group->IsAlreadyRunning());
    Press("Reload Config");
    EXPECT_EQ(log.Count("Can't reload configs. Configs reload is already running."), 1) << log.Text();
    EXPECT_EQ(port->Downloads, 1);
    EXPECT_TRUE(group->IsAlreadyRunning());
    download.Resolve();
    // Once resolved, the flow needs further frames to finish and clear its flag; 1200 bounds the
    // wait.
    EXPECT_TRUE(RunUntil([&] { return !group->IsAlreadyRunning(); }, 1200));
}

TEST_F(ConfigReloadTest, AReloadRunsOnAfterASceneChangeDropsItsMenu) {
    auto group = std::make_shared<Dozered::Room::Cheats::ConfigsCheatsSubGroup>();
    // A weak pointer watches the group's lifetime without prolonging it, so the assert below
    // proves that the running reload holds no owning reference.
    const std::weak_ptr<Dozered::Room::Cheats::ConfigsCheatsSubGroup> alive = group;
    DebugGuiController::Instance().SetDrawable(group);
    Step();
    Gui().PressButton("Reload Config");
    Step();
    ASSERT_TRUE(group->IsAlreadyRunning());
    // Loading opens while the download runs: the menu is dropped and freed.
    DebugGuiController::Instance().SetDrawable(nullptr);
    group.reset();
    ASSERT_TRUE(alive.expired());
    download.Resolve();
    // The flow ends on its own flag, not on the freed group's.
    EXPECT_TRUE(RunUntil([] { return Dozered::Room::Cheats::ConfigsCheatsSubGroup::GetCurrentTimerInfo().find("never") ==
                                    std::string::npos; },
                         1200));
    // A few more frames run whatever is left of the flow, which is where a use of the freed group
    // would show.
    Step(2);
    EXPECT_EQ(port->Downloads, 1);
}

TEST_F(CheatMenusTest, CountryAndLocaleChangesApply) {
    using Dozered::Core::Controller::GeoInformationController;
    using Dozered::Core::Controller::UserCountrySource;
    auto geo = std::make_shared<Dozered::Room::Cheats::GeolocationCheats>();
    DebugGuiController::Instance().SetDrawable(geo);
    Step();
    Gui().TypeIntoField(0, "DE");
    Press("Change country");
    EXPECT_EQ(Controller<GeoInformationController>().UserCountryCode(), "DE");
    EXPECT_EQ(Controller<GeoInformationController>().Source(), UserCountrySource::ManualOverride);
    EXPECT_NE(Gui().Texts()[0].find("Country info source: ManualOverride"), std::string::npos);
    // An empty field clears the country and asks the web and the store again.
    Gui().TypeIntoField(0, "");
    Press("Change country");
    // Just the manual source and the old code are ruled out, since which country comes next is not
    // fixed by this test.
    EXPECT_NE(Controller<GeoInformationController>().Source(), UserCountrySource::ManualOverride);
    EXPECT_NE(Controller<GeoInformationController>().UserCountryCode(), "DE");

    auto locales = std::make_shared<Dozered::Room::Cheats::LocalesCheatsSubGroup>();
    DebugGuiController::Instance().SetDrawable(locales);
    Step();
    // The locale group is a single grid, so the pass holds one call and index 0 is that grid.
    ASSERT_EQ(Gui().LastPass().size(), 1u);
    EXPECT_EQ(Gui().LastPass()[0].itemsInRow, 3);
    Gui().ChooseGridItem("German");
    Step(2);
    EXPECT_EQ(Controller<Dozered::Core::Controller::LocaleController>().CurrentLocale(), engine::SystemLanguage::German);
}

TEST_F(CheatMenusTest, ResetWithoutTheBackEndStillWipesAndRestarts) {
    auto& time = Controller<Dozered::Core::Controller::TimeController>();
    time.SetTimeCheatOffsetInSeconds(600);
    auto state = std::make_shared<Dozered::Room::Cheats::StateCheatsSubMenu>();
    DebugGuiController::Instance().SetDrawable(state);
    Step();
    Press("Reset All Progress Game");
    // The controller is looked up again, since a restart that makes a new game state would leave
    // the reference time dangling. The 600 set above is what shows the wipe.
    EXPECT_EQ(Controller<Dozered::Core::Controller::TimeController>().TimeCheatOffsetInSeconds(), 0);
}

TEST_F(CheatMenusTest, AnAbTestGroupListsTheTestsAndRollout) {
    auto group = std::make_shared<Dozered::Room::Cheats::AbTestCheatsSubGroup>();
    DebugGuiController::Instance().SetDrawable(group);
    Step();
    const auto texts = Gui().Texts();
    // Guards the fixed indexes below. Lines that end in a changing value are compared by their
    // start, the two plain labels in full.
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0].rfind("<b>Tests config variant:</b> ", 0), 0u);
    EXPECT_EQ(texts[1].rfind("ua campaign: ", 0), 0u);
    EXPECT_EQ(texts[2].rfind("Payer info: ", 0), 0u);
    EXPECT_EQ(texts[3], "Set ua campaign");
    EXPECT_EQ(texts[4].rfind("Partial rollout debug info:\n percent: ", 0), 0u) << texts[4];
    EXPECT_EQ(texts[5].rfind("Is partial rollout used: ", 0), 0u);
    EXPECT_EQ(texts[6], "Force recheck rollout");
    group->Deinit();
}

}  // namespace

namespace {

TEST_F(CheatMenusTest, TheKitchenMenuSwitchesTheTapZonesAndDropsTheSwitchWithTheMenu) {
    Dozered::DebugOptions::DebugHolder::Instance();
    auto kitchen = Open<Dozered::Room::Cheats::AllKitchenCheatsGroup>(Dozered::Core::Common::SceneType::Kitchen);
    ASSERT_TRUE(kitchen);
    Press("V Show cheats V");
    EXPECT_EQ(Gui().ButtonTexts(),
              (std::vector<std::string>{"^ Hide cheats ^", "Win Level", "CalculateRewards -> Win Level",
                                        "V level completion cheats V", "V Change level cheats V", "V A/B Tests V",
                                        "Enable ads skipping", "Show/Hide tap zones", "V Tutorials V", "V Locales V",
                                        "V WinStreakBalanceInfo V"}));

    // Belongs to this menu, so the check after the scene change asks the new menu for its own.
    auto& visualizer = kitchen->Menu()->CollidersVisualizer();
    Press("Show/Hide tap zones");
    EXPECT_TRUE(visualizer.IsCollidersActive());
    Press("Show/Hide tap zones");
    EXPECT_FALSE(visualizer.IsCollidersActive());
    // A new menu starts with the switch off.
    Press("Show/Hide tap zones");
    // The third press left the switch on, so a switch that outlived its menu would show up as on
    // in the next one.
    QF::Events::EventManager::Fire(Dozered::Events::LoadingOpen{});
    auto next = Open<Dozered::Room::Cheats::AllKitchenCheatsGroup>(Dozered::Core::Common::SceneType::Kitchen);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->Menu()->CollidersVisualizer().IsCollidersActive());
}

}  // namespace
