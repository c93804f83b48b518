#include "tests/support/FrameworkParts.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/CrashlyticsLogger.h"
#include "config/access/GameClock.h"
#include "core/controller/RunningGameTime.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/context/HearthmereContextReset.h"
#include "engine/device/Screen.h"
#include "util/localization/LocalizationSystem.h"

// Tests that make the game state or the application context link this source
// (through hm_framework_parts or hm_install_game): it makes the framework's
// process-wide parts anew after each test.
namespace testkit {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// The game state fills parts that live once per process, as the program's
// single game state needs them: the analytics client (with the device's facts
// the context told it), the crash reporter's start, the context's one-time
// setup, the translation table and the screen's size. After each test they are
// made anew, so that no test meets what an earlier one left there.
class ProcessWideParts : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The context's services carry the device's facts to the analytics client as they are made.
        Dozered::Context::HearthmereContext::ResetForTests();
        // A test that built the context its own way leaves the next one none
        // (the program's composition sets its own builder again below).
        Dozered::Context::HearthmereContext::SetServiceBuilder({});
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        QF::CrashlyticsSupport::CrashlyticsLogger::ResetPlugin();
        Dozered::Context::ResetHearthmereContextSetUpForTests();
        QF::Localization::LocalizationSystem::RecreateInstance();
        // The build's settings take the device of the engine that first asks for
        // them and keep it: a test on another platform (a desktop HUD) would
        // otherwise leave every later test of the process on that platform.
        Dozered::Context::Configs::ResetForTests();
        // A window sets the screen to its own size, and tests set sizes of their own.
        engine::Screen::SetResolution(1080, 1920);  // the simulated device's own screen, safe area and all
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        for (const auto& reset : Resets()) reset();
    }
};

[[maybe_unused]] const bool g_listening =
    (::testing::UnitTest::GetInstance()->listeners().Append(new ProcessWideParts), true);

}  // namespace

void AfterEachTestReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SetGameClock(std::function<std::chrono::system_clock::time_point()> now) {
    Dozered::Core::Configs::GameClock::SetRunningClock(
        [now = std::move(now)]() -> std::optional<std::chrono::system_clock::time_point> { return now(); });
}

void RestoreGameClock() {
    Dozered::Core::Configs::GameClock::SetRunningClock(&Dozered::Core::Controller::RunningGameTime);
}

}  // namespace testkit
