/*
 * Checks when the settings button's attention dot may show, and how the facts behind it are kept.
 * The tests drive the controller found through the GameState singleton: first by its setters and
 * the fixture's Step clock, then by Save and Load of its state object, then by the save document
 * on disk. The last test puts a SettingsWindowButton on engine objects and lets connection events
 * and a tap act on it. The state must exist before Window() is called, so a test that ends it
 * creates another before asking again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/controller/DefsController.h"
#include "account/windows/SettingsWindowController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "tests/support/EngineFixture.h"
#include "core/common/InternetWatcher.h"
#include "core/events/AppEvents.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/events/EventManager.h"
#include "meta/hud/ProfileHud.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace {

using Dozered::Core::Controller::SettingsWindowController;
using Dozered::Core::Controller::TimeController;
using Dozered::Core::State::GameState;

class SettingsWindowControllerTest : public testkit::EngineFixture {
protected:
    // The engine fixture comes up first, then the sign-in service is reset and the state is
    // destroyed and made anew, so flags and times set by an earlier test cannot reach this one.
    void SetUp() override {
        EngineFixture::SetUp();
        QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        Dozered::Configs::SettingsWindowInfo info;
        // One second is short enough for Step to cross: 50 steps are 0.83 s, 70 steps about 1.17
        // s.
        info.FacebookTimeout = QF::Utils::TimeDelta::FromSec(1);
        GameState::Instance()->Require<::Dozered::Core::Controller::DefsController>().SetSettingsWindowInfo(info);
    }
    // Undoes SetUp in reverse: the state and its controllers go while the engine fixture is still
    // up.
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    // Looks the controller up at each call. Several tests destroy the state and create another,
    // and a reference kept across that would point at a destroyed controller.
    SettingsWindowController& Window() { return GameState::Instance()->Require<SettingsWindowController>(); }
};

TEST_F(SettingsWindowControllerTest, TheDotReturnsOnceTheTimeoutHasPassed) {
    EXPECT_TRUE(Window().CanShowDotIcon());  // never shown yet
    // The time-out counts from this moment; before it, the dot was allowed because it had never
    // been shown.
    Window().SetSettingsButtonDotIconLastShownTime();
    EXPECT_FALSE(Window().CanShowDotIcon());
    Step(50);  // 0.83 s of the game clock
    EXPECT_FALSE(Window().CanShowDotIcon());
    // Makes 70 steps since the stamp, about 1.17 s, which is past the one-second time-out.
    Step(20);
    EXPECT_TRUE(Window().CanShowDotIcon());
}

// Saves accept dates down to the clock's minimum: a dot shown centuries ago is
// long timed out, one shown just now is not, whatever the distance to now.
TEST_F(SettingsWindowControllerTest, ADotShownCenturiesAgoHasTimedOut) {
    using Date = Dozered::Core::Controller::SettingsWindowState::DateTime;
    using namespace std::chrono_literals;
    // Read once, so that "now" and "now - 24h" in the table are measured from the same instant. No
    // Step runs between this reading and the checks.
    const Date now = GameState::Instance()->Require<TimeController>().InterpolatedTime();
    const struct {
        const char* name;
        Date shown;
        bool dot;
    } cases[] = {
        {"never shown", Date::min(), true},
        {"shown in 1700", Date(std::chrono::sys_days{std::chrono::year{1700} / 1 / 1}), true},
        {"shown a day ago", now - 24h, true},
        {"shown just now", now, false},
    };
    for (const auto& c : cases) {
        auto saved = std::dynamic_pointer_cast<Dozered::Core::Controller::SettingsWindowState>(Window().Save());
        ASSERT_TRUE(saved);
        // Only the date is replaced before the state is loaded back. The visit flag stays false,
        // so the date alone decides each case.
        saved->SettingsButtonDotIconShown = c.shown;
        Window().Load(saved);
        EXPECT_EQ(Window().CanShowDotIcon(), c.dot) << c.name;
    }
}

// A visit outranks the time-out. The dot was never shown here, which by itself would allow it, yet
// it stays off at once and after 120 steps, about twice the time-out.
TEST_F(SettingsWindowControllerTest, TheDotNeverReturnsAfterAVisit) {
    Window().SetFacebookVisited();
    EXPECT_TRUE(Window().IsFacebookPageVisited());
    EXPECT_FALSE(Window().CanShowDotIcon());
    Step(120);
    EXPECT_FALSE(Window().CanShowDotIcon());
}

// The reward and the visit are separate flags: collecting the reward leaves IsFacebookVisited
// false in the saved state.
TEST_F(SettingsWindowControllerTest, TheFlagsAreKeptInTheRecord) {
    EXPECT_FALSE(Window().IsFacebookVisitRewardCollected());
    Window().SetFacebookVisitRewardCollected();
    EXPECT_TRUE(Window().IsFacebookVisitRewardCollected());
    auto saved = std::dynamic_pointer_cast<Dozered::Core::Controller::SettingsWindowState>(Window().Save());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->IsFacebookVisitRewardCollected);
    EXPECT_FALSE(saved->IsFacebookVisited);
}

// The visit, the reward and the dot's time reach the save document and come
// back at the next start.
TEST_F(SettingsWindowControllerTest, AVisitAndItsRewardOutliveTheProgram) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;  // the dates' finest fraction
    GameState::TryCreateWithDocumentPath(DataDir().string());
    Window().SetFacebookVisited();
    Window().SetFacebookVisitRewardCollected();
    Window().SetSettingsButtonDotIconLastShownTime();
    // The stamp is taken from the controller's own state and not from the clock, so the later
    // comparison starts from the exact value that was held when saving.
    const auto shown = std::dynamic_pointer_cast<Dozered::Core::Controller::SettingsWindowState>(Window().Save())
                           ->SettingsButtonDotIconShown;
    // Written before the instance is destroyed, since the next one has only the document in
    // DataDir to learn the flags from.
    ASSERT_TRUE(GameState::Instance()->Save(true));
    GameState::DestroyInstanceForTests();
    GameState::TryCreateWithDocumentPath(DataDir().string());
    EXPECT_TRUE(Window().IsFacebookPageVisited());
    EXPECT_TRUE(Window().IsFacebookVisitRewardCollected());
    const auto loaded = std::dynamic_pointer_cast<Dozered::Core::Controller::SettingsWindowState>(Window().Save());
    ASSERT_TRUE(loaded);
    // Both times are cut to 100 ns ticks. The clock's type may hold finer digits than the document
    // keeps, and comparing the raw values could then fail on those alone.
    EXPECT_EQ(std::chrono::floor<Ticks>(loaded->SettingsButtonDotIconShown), std::chrono::floor<Ticks>(shown));
}

// Saves of older builds hold the record without its members; they load as a
// new state. A saved visit keeps the dot off.
TEST_F(SettingsWindowControllerTest, ASavedRecordLoadsWithItsMembersOrTheirDefaults) {
    const struct {
        const char* name;
        // Pasted as raw text after the cfg_ver member, so each non-empty entry has to begin with a
        // comma. An empty one leaves a record of just $type and cfg_ver.
        const char* members;
        bool visited, collected, dot;
    } cases[] = {
        {"as older builds wrote it", "", false, false, true},
        {"a visit", R"(,"IsFacebookVisited":true)", true, false, false},
        {"a visit and its reward", R"(,"IsFacebookVisited":true,"IsFacebookVisitRewardCollected":true,)"
                                   R"("SettingsButtonDotIconShown":"2024-06-01T10:20:30Z")",
         true, true, false},
    };
    // This program's own document, with the record replaced.
    GameState::TryCreateWithDocumentPath(DataDir().string());
    ASSERT_TRUE(GameState::Instance()->Save(true));
    GameState::DestroyInstanceForTests();
    // The ordered type keeps the members in the order of the file when it is dumped again; the
    // plain json type would sort them by key.
    auto document = nlohmann::ordered_json::parse(std::ifstream(DataDir() / "save.json"));
    for (const auto& c : cases) {
        document["states"]["settings_window"] = nlohmann::ordered_json::parse(
            std::string(R"({"$type":"Dozered.Core.Controller.SettingsWindowState, Hearthmere","cfg_ver":0)") +
            c.members + "}");
        // Ends the previous case's state before the file is rewritten, so its flags cannot carry
        // over. On the first pass the instance is already gone.
        GameState::DestroyInstanceForTests();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the next line reads the file.
        std::ofstream(DataDir() / "save.json") << document.dump();
        GameState::TryCreateWithDocumentPath(DataDir().string());
        EXPECT_EQ(Window().IsFacebookPageVisited(), c.visited) << c.name;
        EXPECT_EQ(Window().IsFacebookVisitRewardCollected(), c.collected) << c.name;
        // In the third case the saved date is long past the time-out, so it is the visit that
        // keeps the dot off.
        EXPECT_EQ(Window().CanShowDotIcon(), c.dot) << c.name;
    }
}

// The settings button's attention dot: on while it may show and the internet
// is up, following the connection; a tap on the button opens the settings and
// starts the dot's time-out, so the next set-up leaves it off.
TEST_F(SettingsWindowControllerTest, TheSettingsButtonsDotFollowsTheInternetAndGoesWithATap) {
    // Shared with the source below, which holds its own reference; the flag therefore lives as
    // long as the watcher keeps that function.
    auto reachable = std::make_shared<bool>(true);
    Dozered::Common::InternetWatcher::SetReachabilitySource([reachable] {
        return *reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    });
    auto& object = GetWorld().CreateObject("SettingsButton");
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::ui::Image>();
    auto& tap = object.AddComponent<engine::ui::Button>();
    auto& dot = GetWorld().CreateObject("RedDot");
    dot.SetParent(&object);
    dot.AddComponent<engine::RectTransform>();
    auto& button = object.AddComponent<Dozered::Meta::Hud::SettingsWindowButton>();
    // The button and the icon are handed over before Init, which sets the dot from them and from
    // the controller's answer.
    button.Button = tap.HandleAs<engine::ui::Button>();
    button.RedDotIcon = dot.AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
    // Static, so the reference given to Init stays valid after the test body ends.
    static Dozered::Meta::MetaStarterBase starter;

    button.Init(starter);
    EXPECT_TRUE(dot.ActiveSelf()) << "never shown, the page never visited";
    *reachable = false;
    // The flag was changed first, so the event and the reachability source agree whichever of them
    // a handler consults.
    QF::Events::EventManager::Fire(Dozered::Events::InternetConnectionStatusChanged{false});
    EXPECT_FALSE(dot.ActiveSelf());
    *reachable = true;
    QF::Events::EventManager::Fire(Dozered::Events::InternetConnectionStatusChanged{true});
    EXPECT_TRUE(dot.ActiveSelf());

    tap.Click();
    EXPECT_FALSE(Window().CanShowDotIcon()) << "the tap starts the dot's time-out";
    // Sets the button up again within the time-out. The page is still unvisited and the connection
    // is up, so only the stamp left by the tap can turn the dot off.
    button.Init(starter);
    EXPECT_FALSE(dot.ActiveSelf());
    QF::Events::EventManager::Fire(Dozered::Events::InternetConnectionStatusChanged{true});
    EXPECT_FALSE(dot.ActiveSelf()) << "a dot that may not show stays off";
    // Replaces the test's function with an empty one, so that it does not go on answering for
    // later tests.
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
}

}  // namespace
