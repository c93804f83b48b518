/*
 * Runs pieces of the core under a LogCapture and checks which texts appear, how often, or that
 * nothing was written. A capture has to exist before the calls it observes, and a new one starts
 * empty. GameState is a process-wide instance, so its test destroys it both before and after use.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "values/LevelId.h"
#include "core/context/ServiceSettings.h"
#include "core/controller/RestaurantDependentState.h"
#include "values/DarividIvuDov.h"
#include "core/logging/LogInitializer.h"
#include "core/state/GameState.h"
#include "tests/foundation/LogCapture.h"

// What the core writes to the log, as a player's support request or a
// maintainer would read it.
namespace {

using Dozered::Common::LevelId;
using Dozered::Context::ServiceSettings;
using Dozered::Logging::LogInitializer;
using Dozered::Core::State::GameState;
using QF::Utils::Logger::LogType;

TEST(LoggedMessages, AnInvalidLevelIdIsReportedOnlyWhenAsked) {
    {
        // The inner block ends this capture before the next begins, so the message counted here
        // cannot show up in the silent case below.
        testlog::LogCapture log;
        LevelId::CheckLevelValid(LevelId::Empty, true);
        EXPECT_EQ(log.Count("LevelId.CheckLevelValid: level id \"Unknown\" is null or invalid"), 1);
    }
    testlog::LogCapture log;
    LevelId::CheckLevelValid(LevelId::Empty, false);
    EXPECT_EQ(log.Text(), "");
}

TEST(LoggedMessages, EmptyRestaurantNames) {
    struct Record {};
    Dozered::Core::Controller::State::RestaurantDependentState<Record> state;
    testlog::LogCapture log;
    state.GetOrCreateState("");
    state.TryRemoveState("");
    EXPECT_TRUE(log.Contains("Trying to add empty restaurant to State!"));
    EXPECT_TRUE(log.Contains("Trying to remove empty restaurant from State!"));
}

TEST(LoggedMessages, PackageCallbacksPassOnlyErrors) {
    // Both callbacks are made before the capture exists, yet the errors they pass on later must
    // reach it.
    const auto callback = LogInitializer::LogCallback(Dozered::DarividIvuDov::SalesManagement);
    const auto formatCallback = LogInitializer::LogFormatCallback(Dozered::DarividIvuDov::SalesManagement);
    testlog::LogCapture log;
    callback(LogType::Warning, "a warning of the package");
    callback(LogType::Log, "some information");
    formatCallback(LogType::Warning, "formatted {0}", {1});
    callback(LogType::Error, "the package failed");
    formatCallback(LogType::Error, "failed {0} times", {3});
    EXPECT_FALSE(log.Contains("a warning of the package"));
    EXPECT_FALSE(log.Contains("some information"));
    // Looks for the literal part of the text, which would appear whether or not {0} had been
    // filled in.
    EXPECT_FALSE(log.Contains("formatted"));
    EXPECT_EQ(log.Count("the package failed"), 1);
    EXPECT_EQ(log.Count("failed 3 times"), 1);
}

TEST(LoggedMessages, AThrowingInitIsLoggedAndTheOthersRun) {
    class Failing : public Dozered::Core::State::BaseStateController<> {
    public:
        using BaseStateController::BaseStateController;
        void Init() override { throw std::runtime_error("init went wrong"); }
    };
    // Starts from no instance, so controllers left by an earlier test cannot add messages during
    // Init.
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
    GameState::Instance()->Add("failing", std::make_shared<Failing>(*GameState::Instance()));
    testlog::LogCapture log;
    // The exception must stay inside Init; if it escaped, the test would fail before reaching the
    // count.
    GameState::Instance()->Init();
    EXPECT_EQ(log.Count("init went wrong"), 1);
    GameState::DestroyInstanceForTests();
}

TEST(LoggedMessages, ServiceSettingsNeverLogTheirValues) {
    testlog::LogCapture log;
    // This text breaks off before its closing brace, while the next one is complete but holds a
    // number under "qa". Both values share a prefix, so one search at the end covers the two
    // cases.
    ServiceSettings::FromJsonText(R"({"BrainCloudSecretKey": "TOPSECRET-1", )", "settings.json");
    ServiceSettings::FromJsonText(R"({"YooMoneyApiKey": {"production": "TOPSECRET-2", "qa": 5}})", "settings.json");
    EXPECT_TRUE(log.Contains("settings.json"));
    EXPECT_TRUE(log.Contains("YooMoneyApiKey"));
    EXPECT_FALSE(log.Contains("TOPSECRET"));
}

}  // namespace
