#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "economy/ui/dialogs/NoticeDialogServices.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/VersionController.h"
#include "engine/async/UnobservedErrors.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "ui/hud/BackButtonManagers.h"
#include "analytics/client/AnalyticsHelper.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "game/Game.h"
#include "progress/controller/ProgressController.h"
#include "game/GameComposition.h"
#include "platform/device/SystemShell.h"
#include "shop/yookassa/PaymentPage.h"
#include "tests/foundation/FileFaults.h"
#include "tests/support/AnalyticsRecords.h"
#include "tests/support/EngineFixture.h"

namespace {

// The program's composition, made as the launcher makes it: every hook a lower
// layer calls through is set, to the subsystem that answers it or to a stand-in
// of a feature this build does not have.
class CompositionTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        Dozered::Game::UnwireStarters();
        Dozered::Core::State::GameState::DestroyInstanceForTests();
        Dozered::Context::HearthmereContext::ResetForTests();
        engine::UnobservedErrors::SetHandler({});
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Context::ProjectContextResolver::Reset();
        EngineFixture::TearDown();
    }
};

// Counts the back-key presses of the scene.
class CountingBackButtonManager : public Dozered::Common::UI::BaseBackButtonManager {
public:
    bool TryGoToBack() override {
        ++presses;
        return true;
    }
    int presses = 0;
};

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += "\n  " + name;
    return text;
}

TEST_F(CompositionTest, TheProgramLeavesNoHookUnset) {
    Dozered::Game::Install();
    Dozered::Game::RegisterScenes(GetEngine());
    Dozered::Game::WireStarters(GetEngine(), "sim://backend.hearthmere.local");
    // As the launcher and the process bring-up do: the application context is registered and built.
    Dozered::Context::HearthmereContext::RegisterProjectContext();
    Dozered::Context::HearthmereContext::Instance();
    const auto unset = Dozered::Game::UnsetHooks();
    EXPECT_TRUE(unset.empty()) << "hooks the program leaves unset:" << Listed(unset);
}

// A static hook left empty is named as a hook struct's member is.
TEST_F(CompositionTest, AnEmptiedStaticHookIsNamed) {
    Dozered::Game::Install();
    Dozered::Core::Controller::VersionController::SetServices({});
    const auto unset = Dozered::Game::UnsetHooks();
    EXPECT_NE(std::find(unset.begin(), unset.end(), "VersionController::SetServices"), unset.end()) << Listed(unset);
    Dozered::Game::Install();
}

// The kitchen HUD's desktop exit button presses the scene's back key.
TEST_F(CompositionTest, TheDesktopExitButtonPressesTheScenesBackKey) {
    Dozered::Game::Install();
    Dozered::Core::State::GameState::TryCreateWithDocumentPath(DataDir().string());
    auto back = std::make_shared<CountingBackButtonManager>();
    Dozered::Core::State::GameState::Instance()->ManagerResolver()->AddManager(back, this);
    const auto& exit = Dozered::Kitchen::UI::DesktopAdapter::DesktopExitGameButton::ForceGoBack();
    ASSERT_TRUE(exit);
    exit();
    EXPECT_EQ(back->presses, 1);
}

// The update check reads the version configuration in force (here the built-in one).
TEST_F(CompositionTest, TheUpdateCheckReadsTheVersionConfiguration) {
    configtest::BuiltInConfigs configs;
    Dozered::Game::Install();
    // The application context hands the configurations their parser.
    Dozered::Context::HearthmereContext::RegisterProjectContext();
    Dozered::Context::HearthmereContext::Instance();
    Dozered::Core::State::GameState::TryCreateWithDocumentPath(DataDir().string());
    auto& version = Dozered::Core::State::GameState::Instance()->Require<Dozered::Core::Controller::VersionController>();
    version.TryRefreshConfig();
    EXPECT_EQ(version.Version(), "1.0.0");
    EXPECT_FALSE(version.IsDeprecated());
    EXPECT_FALSE(version.NeedShowForceUpdateWindow());
}

TEST_F(CompositionTest, UnwiringForgetsWhatTheStartersWereHanded) {
    Dozered::Game::Install();
    Dozered::Game::WireStarters(GetEngine(), "sim://backend.hearthmere.local");
    Dozered::Game::UnwireStarters();
    const auto unset = Dozered::Game::UnsetHooks();
    const auto listed = [&](const std::string& name) {
        return std::find(unset.begin(), unset.end(), name) != unset.end();
    };
    EXPECT_TRUE(listed("BootServices.startLevel")) << Listed(unset);
    EXPECT_TRUE(listed("KitchenServices.currentLevel")) << Listed(unset);
}

// The links the game opens (the update window's store link, a rouble
// payment's page) open as its other links do, through the system shell (a
// stand-in here that keeps the addresses it was given).
TEST_F(CompositionTest, TheGamesLinksOpenInTheBrowser) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> open;
    } cases[] = {
        {"the update window's store link",
         [](const std::string& url) { Dozered::Economy::Dialogs::NoticeDialogServices::Current().OpenUrl(url); }},
        {"a payment's page", [](const std::string& url) { Dozered::Shop::YooMoney::PaymentPage::Open(url); }},
    };
    Dozered::Game::Install();
    for (const auto& c : cases) {
        auto shell = std::make_shared<platform::device::SimulatedSystemShell>();
        platform::device::SystemShell::SetInstance(shell);
        c.open("https://pay.example/hearthmere?id=1");
        EXPECT_EQ(shell->OpenedUrls(), std::vector<std::string>{"https://pay.example/hearthmere?id=1"}) << c.name;
    }
    platform::device::SystemShell::SetInstance(nullptr);
}

// The level events read the running game: a booster's price and category and
// the starts of a level.
TEST_F(CompositionTest, TheLevelEventsReadTheGamesBoostersAndAttempts) {
    using Dozered::Analytics::AnalyticsHelper;
    using Dozered::Common::Enum::BoosterType;
    Dozered::Game::Install();
    Dozered::Core::State::GameState::TryCreateWithDocumentPath(DataDir().string());
    auto& game = *Dozered::Core::State::GameState::Instance();
    const Dozered::Common::LevelId level("Burgers", 3, Dozered::Common::LevelHandlerType::Normal);
    auto& progress = game.Require<Dozered::Core::Controller::ProgressController>();
    progress.RegisterLevelAttempt(level);
    progress.RegisterLevelAttempt(level);
    // The price is the boosters' own answer (0 here, where no configuration was downloaded).
    const int32_t price =
        game.Require<Dozered::Core::Controller::BoostersController>().GetSingleBoosterPrice(BoosterType::KingsFeast);

    QF::Analytics::AnalyticsProperties properties;
    AnalyticsHelper::AddLevelAttemptProperty(properties, level);
    AnalyticsHelper::LogUsedBoostsToProps(properties, {{BoosterType::KingsFeast, {1, 3}}});
    EXPECT_EQ(progress.GetLevelTryCount(level), 2);
    EXPECT_EQ(std::get<int64_t>(properties.at("attempt")), 2);
    EXPECT_EQ(std::get<int64_t>(properties.at("boosts_in_hard")), 3 * price);
    EXPECT_EQ(std::get<int64_t>(properties.at("real_boosts_in_hard")), price);
    EXPECT_EQ(AnalyticsHelper::BoosterCategoryName(BoosterType::KingsFeast), "pre_level");
    EXPECT_EQ(AnalyticsHelper::BoosterCategoryName(BoosterType::AdditionalTime), "post_level");
    Dozered::Core::State::GameState::DestroyInstanceForTests();
}

// A save the disk refuses is reported to analytics as "save_failed".
TEST_F(CompositionTest, AFailedSaveIsReportedToAnalytics) {
    Dozered::Game::Install();
    Dozered::Core::State::GameState::TryCreateWithDocumentPath(DataDir().string());
    auto& game = *Dozered::Core::State::GameState::Instance();
    {
        const testfiles::FullDisk full({"save.json.tmp"});
        EXPECT_FALSE(game.Save(true));
    }
    const auto failed = testkit::LastStoredAnalyticsEvent("save_failed");
    ASSERT_TRUE(failed);
    Dozered::Core::State::GameState::DestroyInstanceForTests();
}

}  // namespace
