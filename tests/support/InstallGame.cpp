#include <gtest/gtest.h>

#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/CrashlyticsLogger.h"
#include "core/context/HearthmereContext.h"
#include "core/context/HearthmereContextReset.h"
#include "engine/device/Screen.h"
#include "game/Game.h"
#include "kitchen/level/manager/LevelKitchenPorts.h"
#include "util/localization/LocalizationSystem.h"

// These tests make the game state and the application context as the program
// does, with the game's controller table and services.
namespace {

// The game state fills parts that live once per process, as the program's
// single game state needs them: the analytics client (with the device's facts
// the context told it), the crash reporter's start, the context's one-time
// setup, the translation table and the screen's size. After each test they are
// made anew, so that no test meets what an earlier one left there. The hooks
// the composition sets are set again too: a test that replaces or clears one
// leaves the next test the program's own.
class ProcessWideParts : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The context's services carry the device's facts to the analytics client as they are made.
        Dozered::Context::HearthmereContext::ResetForTests();
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        QF::CrashlyticsSupport::CrashlyticsLogger::ResetPlugin();
        Dozered::Context::ResetHearthmereContextSetUpForTests();
        QF::Localization::LocalizationSystem::RecreateInstance();
        // A window sets the screen to its own size, and tests set sizes of their own.
        engine::Screen::SetResolution(1080, 1920);  // the simulated device's own screen, safe area and all
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        // A kitchen's seats tell the level rules how to read their foods.
        Dozered::Manager::LevelKitchenQueries::Current() = {};
        Dozered::Game::Install();
    }
};

[[maybe_unused]] const bool g_installed = (Dozered::Game::Install(), true);
[[maybe_unused]] const bool g_listening =
    (::testing::UnitTest::GetInstance()->listeners().Append(new ProcessWideParts), true);

}  // namespace
