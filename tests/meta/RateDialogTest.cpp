/*
 * Checks when the rate dialog may be asked for, which window or store page follows, and what is
 * saved and logged. The fixture starts the game as an Amazon build with simulated network and
 * store links, so that a test can switch the connection off and read the opened links. Tests
 * finish levels to reach a trigger, ask the controller for its decision or the manager to show the
 * dialog, and answer by clicking in the windows. The manager's request is a task that ends after
 * the answer, so the tests run frames until it completes and then read the analytics events.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/client/GameAnalytics.h"
#include "core/common/InternetWatcher.h"
#include "config/model/UpgradesInfo.h"
#include "core/context/Configs.h"
#include "core/events/MetaEvents.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "meta/controller/RateDialogController.h"
#include "meta/manager/MetaManagers.h"
#include "meta/ui/RateWindows.h"
#include "platform/device/UrlOpenerPlatform.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/foundation/LogCapture.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/windows/WindowHelperHolder.h"
#include "upgrades/manager/UpgradeManager.h"
#include "util/wrappers/ButtonWrapper.h"
#include "engine/ui/Button.h"

// The rate dialog of an Amazon build over the built-in triggers: "amazon_meta_1"
// from 5 finished levels, "amazon_meta_2" from 10, both the in-game window with
// the store; the settings entry "amazon_settings" opens the same window from the first level.
namespace {

using Dozered::Analytics::CanShowRateWindowResult;
using Dozered::Analytics::GameAnalytics;
using Dozered::Core::Config::RateDialogueTriggerType;
using Dozered::Core::Controller::RateDialogController;
using Dozered::Manager::RateDialogManager;
using Answer = CanShowRateWindowResult;
using Dozered::Core::State::GameState;
namespace C = Dozered::Core::Controller;

class RateDialogTest : public metatest::MetaSceneFixture {
protected:
    // The order matters: the build's identity comes before the base setup, and the built-in
    // configuration before the game state is created anew, so that the new controllers start from
    // both. The window helper is added before the rate manager.
    void SetUp() override {
        Dozered::Context::Configs::ResetForTests(
            engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::Amazon, engine::BuildType::QA});
        MetaSceneFixture::SetUp();
        // The game again, over the built-in configuration.
        configs = std::make_unique<configtest::BuiltInConfigs>();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        opener = std::make_shared<platform::device::SimulatedUrlOpener>();
        platform::device::UrlOpenerPlatform::SetInstance(opener);
        Online(true);
        // The tests expect exact numbers of events, so what the setup has logged must not count.
        GameAnalytics::Instance().Reset();
        Rate().TryRefreshConfig();
        helper = std::make_shared<Dozered::Meta::MetaWindowsHelper>();
        AddManager(std::make_shared<Dozered::Common::UI::WindowHelperHolder>(helper, nullptr));
        manager = AddManager(std::make_shared<RateDialogManager>());
        Dozered::Meta::UI::RateWindow::RegisterTemplateTypes();
    }
    // Takes back the global replacements, which would otherwise reach into later tests. The
    // managers are released before the base class ends the scene, and the configuration is dropped
    // after the game that uses it.
    void TearDown() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        platform::device::UrlOpenerPlatform::SetInstance(nullptr);
        manager.reset();
        helper.reset();
        MetaSceneFixture::TearDown();
        configs.reset();
        Dozered::Context::Configs::ResetForTests();
    }
    // The flag is captured by value, since the source is called long after this function has
    // returned. A new call replaces the former source.
    static void Online(bool online) {
        Dozered::Common::InternetWatcher::SetReachabilitySource([online] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
    }
    RateDialogController& Rate() { return GameState::Instance()->Require<RateDialogController>(); }
    C::ProgressController& Progress() { return GameState::Instance()->Require<C::ProgressController>(); }
    // The count is the total to reach, not a number to add: after FinishLevels(4), FinishLevels(5)
    // finishes just the level with index 4. When the total is already reached nothing happens.
    // Each level finished by one call gets the same reason.
    void FinishLevels(int count, Dozered::Common::LevelFinishReason last = Dozered::Common::LevelFinishReason::LevelWon) {
        const std::string kitchen = Progress().CurrentEpisode();
        for (int i = Progress().FinishedLevelsCount(); i < count; ++i)
            Progress().FinishLevel(Dozered::Common::LevelId(kitchen, i, Dozered::Common::LevelHandlerType::Normal), last);
    }
    // The analytics events of that name, each as its text properties.
    std::vector<std::map<std::string, std::string>> Events(const std::string& name) const {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& call : GameAnalytics::Instance().DelayedEvents()) {
            // The list holds other operations besides logged events, so the operation is checked
            // as well as the name.
            if (call.Operation != "LogEvent" || call.Name != name) continue;
            std::map<std::string, std::string> properties;
            // Properties that are not text are left out. Asking for one of them with at() throws,
            // as it does for a missing one.
            for (const auto& [key, value] : call.Properties)
                if (const auto* text = std::get_if<std::string>(&value)) properties[key] = *text;
            found.push_back(properties);
        }
        return found;
    }
    // Runs frames until the window is on top. Null means that it did not come in time or that the
    // top window is of another class.
    Dozered::Meta::UI::RateWindow* RateWindowOnTop() {
        return WaitForTop("RateWindow") ? dynamic_cast<Dozered::Meta::UI::RateWindow*>(Top()->Window()) : nullptr;
    }
    // Clicks the engine's button on the wrapper's object, so that the click takes the way a tap
    // would.
    static void Click(const engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>& button) {
        button->Object()->GetComponent<engine::ui::Button>()->Click();
    }

    std::unique_ptr<configtest::BuiltInConfigs> configs;
    std::shared_ptr<platform::device::SimulatedUrlOpener> opener;
    std::shared_ptr<Dozered::Meta::MetaWindowsHelper> helper;
    // Shared with the scene, which gets the same pointer from AddManager.
    std::shared_ptr<RateDialogManager> manager;
};

TEST_F(RateDialogTest, TheDecisionTestsRatedFirstTryNetworkAndTriggerInThatOrder) {
    // No level is finished yet, so the first trigger, which needs five, is out of reach.
    EXPECT_EQ(Rate().CanShowRateDialog(RateDialogueTriggerType::MetaPopup, false), Answer::NoAvailableTrigger);
    // Finishes the levels with index 0 to 3. Four finished and the current one make five, which is
    // just enough.
    FinishLevels(4);
    // The current level counts as the fifth with countCurrentLevelAsCompleted.
    EXPECT_EQ(Rate().CanShowRateDialog(RateDialogueTriggerType::MetaPopup, true), Answer::CanShow);
    // The fifth level is now really finished, so the answer no longer needs the current one to be
    // counted.
    FinishLevels(5);
    EXPECT_EQ(Rate().CanShowRateDialog(RateDialogueTriggerType::MetaPopup, false), Answer::CanShow);
    Online(false);
    EXPECT_EQ(Rate().CanShowRateDialog(RateDialogueTriggerType::MetaPopup, false), Answer::SkipNoInternet);
    // The last won level was lost once before: the first-try test comes before the network's.
    std::dynamic_pointer_cast<C::State::ProgressControllerState>(Progress().Save())->LastLevelTryAttempts = 1;
    // The network is still off, yet the answer changes. This also shows that Save hands out the
    // state the controller works on, since the attempts were written into its result.
    EXPECT_EQ(Rate().CanShowRateDialog(RateDialogueTriggerType::MetaPopup, false), Answer::SkipNotFinishedLevelOnFirstTime);
    Rate().MarkAsRated();
    // Offline, not won at the first try and rated all hold now, and the rating is what gets
    // reported.
    EXPECT_EQ(Rate().CanShowRateDialog(RateDialogueTriggerType::MetaPopup, false), Answer::SkipAlreadyRated);
}

TEST_F(RateDialogTest, EachTriggerIdIsUsedOnceAndSaved) {
    // Twelve levels reach both triggers, from 5 and from 10, so what decides between them is which
    // id has been used.
    FinishLevels(12);
    ASSERT_EQ(Rate().GetSuitableTriggerInfo(RateDialogueTriggerType::MetaPopup)->Id, "amazon_meta_1");
    Rate().RegisterRateWindowShowRequest("amazon_meta_1");
    // Registering the request is enough to use an id up. No window has been opened here.
    ASSERT_EQ(Rate().GetSuitableTriggerInfo(RateDialogueTriggerType::MetaPopup)->Id, "amazon_meta_2");
    Rate().RegisterRateWindowShowRequest("amazon_meta_2");
    EXPECT_FALSE(Rate().GetSuitableTriggerInfo(RateDialogueTriggerType::MetaPopup));
    EXPECT_EQ(Rate().CanShowRateDialog(RateDialogueTriggerType::MetaPopup, false), Answer::NoAvailableTrigger);
    // The capture starts after the two first requests, so the message can come from nothing but
    // the repeated one.
    testlog::LogCapture log;
    Rate().RegisterRateWindowShowRequest("amazon_meta_1");
    EXPECT_TRUE(log.Contains("Rate window with id amazon_meta_1 already shown!"));

    // Saved under the Part's names, and read back.
    Rate().MarkAsRated();
    ASSERT_TRUE(GameState::Instance()->Save(true));
    auto saved = std::dynamic_pointer_cast<C::State::RateDialogControllerState>(Rate().Save());
    ASSERT_NE(saved, nullptr);
    nlohmann::ordered_json json;
    to_json(json, *saved);
    EXPECT_EQ(json.at("IsRated"), true);
    // Three requests were made but two ids are stored: the repeated one adds no second entry. The
    // ids keep the order in which they were used.
    EXPECT_EQ(json.at("ShownTriggers"), nlohmann::ordered_json::array({"amazon_meta_1", "amazon_meta_2"}));
    EXPECT_EQ(json.at("LastRateWindowShowLevelIndex"), 0);
    // Reads the JSON into a fresh object, so that the values below can come from nowhere but the
    // saved text.
    C::State::RateDialogControllerState read;
    from_json(json, read);
    EXPECT_TRUE(read.IsRated);
    EXPECT_EQ(read.ShownTriggers.size(), 2u);
}

TEST_F(RateDialogTest, AGoodAnswerInTheWindowOpensTheStoreAndMarksTheGameRated) {
    FinishLevels(5);
    // Returns before the player has answered. The task stays open while the window is up and ends
    // after the click.
    auto task = manager->TryShowRateDialogByTrigger(RateDialogueTriggerType::MetaPopup, {});
    auto* window = RateWindowOnTop();
    ASSERT_NE(window, nullptr);
    Click(window->ReviewButton);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.GetResult());
    EXPECT_TRUE(Rate().IsRated());
    ASSERT_EQ(opener->Opened().size(), 1u);
    // The simulated opener records the link instead of leaving the game, so the test can compare
    // it with the controller's own.
    EXPECT_EQ(opener->Opened()[0], Rate().Link());
    const auto answers = Events("rate_window");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].at("type"), "ingame");
    EXPECT_EQ(answers[0].at("rating"), "Good");
    // The event names the trigger that led to the window: five levels reach the first id and not
    // the second.
    EXPECT_EQ(answers[0].at("rate_id"), "amazon_meta_1");
}

TEST_F(RateDialogTest, AWindowClosedWithoutAnAnswerIsSkippedAndItsIdStaysUsed) {
    FinishLevels(5);
    auto task = manager->TryShowRateDialogByTrigger(RateDialogueTriggerType::MetaPopup, {});
    ASSERT_NE(RateWindowOnTop(), nullptr);
    // Closing the window ends the task too, so whoever waits for it is not left hanging when the
    // player gives no answer.
    CloseTop();
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_FALSE(Rate().IsRated());
    const auto answers = Events("rate_window");
    // A close is reported as an answer of its own, "Skipped". The game does not count as rated,
    // but the trigger's id is used up by the showing.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].at("rating"), "Skipped");
    EXPECT_EQ(answers[0].at("type"), "ingame");
    EXPECT_FALSE(Rate().GetSuitableTriggerInfo(RateDialogueTriggerType::MetaPopup));  // 10 not reached
}

TEST_F(RateDialogTest, ProblemsThenLeaveReviewClosesTheWindowsAndCountsAsRated) {
    FinishLevels(5);
    auto task = manager->TryShowRateDialogByTrigger(RateDialogueTriggerType::MetaPopup, {});
    auto* window = RateWindowOnTop();
    ASSERT_NE(window, nullptr);
    Click(window->ProblemsButton);
    // The problems button leads to a second window. The pointer to the first one is not used from
    // here on.
    ASSERT_TRUE(WaitForTop("BadReviewWindow"));
    auto* bad = dynamic_cast<Dozered::Meta::UI::BadReviewWindow*>(Top()->Window());
    ASSERT_NE(bad, nullptr);
    Click(bad->LeaveReviewButton);
    // Waits for both conditions together, as the windows may take some frames to close and the
    // rating need not come in the same one.
    ASSERT_TRUE(RunUntil([&] { return !Windows().HasWindows() && Rate().IsRated(); }));
    const auto answers = Events("rate_window");
    // Two windows were answered but one event is logged, with the rating "Bad".
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].at("rating"), "Bad");
    // The game counts as rated although no store page was opened, so the player is not asked
    // again.
    EXPECT_TRUE(opener->Opened().empty());
}

TEST_F(RateDialogTest, TheSettingsEntryOpensTheRateWindowFromTheFirstLevel) {
    // No level is finished here. The settings entry has its own trigger, which is open from the
    // start.
    manager->ShowRateDialogFromSettings();
    ASSERT_NE(RateWindowOnTop(), nullptr);
    // Showing the window is not a rating yet: without a click nothing is marked and no link is
    // opened.
    EXPECT_FALSE(Rate().IsRated());
    EXPECT_TRUE(opener->Opened().empty());
}

TEST_F(RateDialogTest, TheSettingsEntryWithoutItsTriggerFallsBackToTheStorePage) {
    // A store the rate triggers do not name.
    Dozered::Context::Configs::ResetForTests(
        engine::RuntimeIdentity{engine::RuntimePlatform::Desktop, engine::StoreFlavour::Desktop, engine::BuildType::QA});
    // The identity has changed under a running game. The controller has to refresh to drop the
    // Amazon triggers it took in SetUp.
    Rate().TryRefreshConfig();
    manager->ShowRateDialogFromSettings();
    // No window is waited for: the store page opens at once, and asking for it already counts as
    // rated, since no answer can come back.
    EXPECT_TRUE(Rate().IsRated());
    ASSERT_EQ(opener->Opened().size(), 1u);
    const auto answers = Events("rate_window");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].at("type"), "unknown");
    EXPECT_EQ(answers[0].at("rating"), "NativeUnknown");
    EXPECT_EQ(answers[0].at("trigger"), "SettingsWindow");
    // There is no trigger to name, so the event carries a fixed id and tells the request's origin
    // in "trigger".
    EXPECT_EQ(answers[0].at("rate_id"), "settings_fallback");
}

TEST_F(RateDialogTest, ASkippedAutomaticTriggerIsLoggedWithItsReason) {
    FinishLevels(5);
    Online(false);
    auto task = manager->TryShowRateDialogByTrigger(RateDialogueTriggerType::MetaPopup, {});
    // The task completes without a window, as the decision is made before one would be opened.
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_FALSE(task.GetResult());
    const auto skips = Events("rate_window_skipped");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].at("reason"), "SkipNoInternet");
    EXPECT_EQ(skips[0].at("trigger"), "MetaPopup");
    // The trigger's id is logged although it was not shown: five finished levels had made it the
    // suitable one.
    EXPECT_EQ(skips[0].at("rate_id"), "amazon_meta_1");
}

// The upgrades only tell that one was bought; the rate dialog asks once none is left to buy.
TEST_F(RateDialogTest, BuyingTheLastUpgradeAsksTheBoughtAllUpgradesTrigger) {
    FinishLevels(5);
    Online(false);  // so that the ask is skipped, and logged, at once
    // The same event is fired twice, with and without an upgrade manager, so the manager is what
    // makes the difference.
    const Dozered::Events::UpgradePurchased bought{"BurgerPicnicParty", nullptr, 1, 100};
    QF::Events::EventManager::Fire(bought);  // no upgrade manager: nothing to ask
    EXPECT_TRUE(Events("rate_window_skipped").empty());

    // A configuration without upgrades: every upgrade is bought.
    AddManager(std::make_shared<Dozered::Manager::UpgradeManager>(
        Dozered::Common::LevelId("BurgerPicnicParty", 0, Dozered::Common::LevelHandlerType::Normal),
        std::make_shared<Dozered::Core::Config::UpgradesInfo>()));
    QF::Events::EventManager::Fire(bought);
    // The skip is logged some time after the event, so frames run until it is there.
    ASSERT_TRUE(RunUntil([&] { return !Events("rate_window_skipped").empty(); }));
    const auto skips = Events("rate_window_skipped");
    // One entry in total: the first event, fired before there was a manager, has not been made up
    // for later.
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].at("trigger"), "BoughtAllUpgrades");
    EXPECT_EQ(skips[0].at("reason"), "SkipNoInternet");
}

}  // namespace
