/*
 * Checks the analytics that depend on the device and the store: how the last process ended, the
 * Amazon account, the crash-report keys and the start of crash reporting. A game asks for the exit
 * history while it starts, through a process-wide instance, so the fixture installs a simulated
 * one first and each test scripts it before starting or restarting a game. Build switches platform
 * and store, and a test whose game is running destroys that game before calling it. The crash
 * service's status and the Firebase action queue outlive a single test, so they are restored or
 * drained around the checks that use them.
 */
#include <memory>
#include <string>
#include <vector>

#include "analytics/controller/AnalyticsController.h"
#include "analytics/platform/CrashlyticsLogger.h"
#include "analytics/platform/CrashlyticsService.h"
#include "analytics/platform/CustomCrashlyticsLogger.h"
#include "analytics/platform/FirebaseController.h"
#include "core/context/HearthmereContext.h"
#include "core/logging/CompositeExtendedLogger.h"
#include "foundation/engine/EngineContext.h"
#include "core/context/Configs.h"
#include "progress/controller/ProgressController.h"
#include "platform/device/ProcessExitPlatform.h"
#include "shop/controller/PurchasesController.h"
#include "tests/analytics/game/AnalyticsWorld.h"
#include "tests/foundation/LogCapture.h"

namespace analyticsgame {
namespace {

using Dozered::Core::Controller::Analytics::AmazonUserIdAnalyticsSubController;
using Dozered::Core::Controller::Analytics::ApplicationCloseAnalyticsSubController;
using platform::device::ProcessExitPlatform;
using platform::device::ProcessExitRecord;
using platform::device::SimulatedProcessExitPlatform;

class PlatformAnalyticsTest : public AnalyticsWorld {
protected:
    void SetUp() override {
        AnalyticsWorld::SetUp();
        exits = std::make_shared<SimulatedProcessExitPlatform>();
        // Has to be in place before StartGame, because the game's one query happens during its
        // start.
        ProcessExitPlatform::SetInstance(exits);
    }
    void TearDown() override {
        // The instance is process-wide: left installed, it would hand this test's scripted records
        // to a later test's game.
        ProcessExitPlatform::SetInstance(nullptr);
        AnalyticsWorld::TearDown();
        Dozered::Context::Configs::ResetForTests();
    }
    // Gives the configuration, the test world and a new engine the same identity, so that they
    // can't disagree about the platform or store. The build type is Production throughout. It does
    // not end a running game; the caller does that first.
    void Build(engine::RuntimePlatform platform, engine::StoreFlavour store) {
        const engine::RuntimeIdentity identity{platform, store, engine::BuildType::Production};
        Dozered::Context::Configs::ResetForTests(identity);
        UseIdentity(identity);
        RecreateEngine();
    }
    // Reason and source of each stored app_closed event, in stored order. An event that lacks
    // either property makes at() throw, which fails the test.
    std::vector<std::pair<std::string, std::string>> Closes() {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& e : Stored("app_closed"))
            found.emplace_back(e.EventProperties.at("reason"), e.EventProperties.at("source"));
        return found;
    }

    std::shared_ptr<SimulatedProcessExitPlatform> exits;
};

TEST_F(PlatformAnalyticsTest, AnAndroidStartReportsHowTheLastProcessEnded) {
    using Close = std::pair<std::string, std::string>;
    // The newest record comes first: code 6 is reported as ANR, and code 4 behind it must not
    // produce a second event.
    exits->script.records = {{6, "input dispatching timed out"}, {4, "older"}};
    StartGame();
    // Only the most recent record, and no scene was saved yet.
    EXPECT_EQ(Closes(), (std::vector<Close>{{"ANR", "unknown"}}));
    Game().Require<::Dozered::Core::Controller::AnalyticsController>().SetStateKey(
        ApplicationCloseAnalyticsSubController::LastActiveSceneKey, "Meta");
    // Code 5 gives CrashNative. The scene key set just before survives the restart and becomes the
    // source, and back() picks the newest close whether or not the first start's event is still
    // stored.
    exits->script.records = {{5, ""}};
    RestartGame();
    EXPECT_EQ(Closes().back(), (Close{"CrashNative", "Meta"}));
}

TEST_F(PlatformAnalyticsTest, NoRecordAFailingQueryOrAnotherPlatformReportsNothing) {
    StartGame();  // this machine's device keeps no history
    EXPECT_EQ(exits->Queries(), 1);
    exits->script.failure = "exit history unavailable";
    // A record is scripted beside the failure, so the empty result shows that a failed query
    // reports nothing even when there is something to find.
    exits->script.records = {{4, ""}};
    RestartGame();
    EXPECT_TRUE(Closes().empty());

    GameState::DestroyInstanceForTests();
    // With the failure cleared, the record with code 4 is still scripted. An iPhone build that
    // asked would have a close to report, so the unchanged query count shows that it never asks.
    exits->script.failure.clear();
    const int queries = exits->Queries();
    Build(engine::RuntimePlatform::IPhonePlayer, engine::StoreFlavour::AppStore);
    StartGame();
    EXPECT_EQ(exits->Queries(), queries);
    EXPECT_TRUE(Closes().empty());
}

TEST_F(PlatformAnalyticsTest, ExitReasonsHaveTheDevicesNames) {
    struct Case {
        int code;
        const char* name;
    };
    // Covers both edges of the table: -1 lies below it and 17 just past the last named code
    // tested, 16, and both fall back to Unknown as 0 does. EXPECT_STREQ compares the characters;
    // EXPECT_EQ would compare the pointers.
    for (const Case& c : std::vector<Case>{{0, "Unknown"}, {7, "InititalizationFailure"}, {10, "UserRequested"},
                                           {16, "PackageUpdated"}, {17, "Unknown"}, {-1, "Unknown"}})
        EXPECT_STREQ(ApplicationCloseAnalyticsSubController::ExitReasonName(c.code), c.name) << c.code;
}

TEST_F(PlatformAnalyticsTest, TheAmazonAccountIsNoneUntilTheStoreKnowsIt) {
    struct Case {
        engine::StoreFlavour store;
    };
    // Here the store never becomes ready (it sells nothing), so neither build has an account to send.
    for (const Case c : {Case{engine::StoreFlavour::Amazon}, Case{engine::StoreFlavour::GooglePlay}}) {
        // On the second pass the first store's game is still running, so it goes before Build
        // replaces the engine.
        GameState::DestroyInstanceForTests();
        Build(engine::RuntimePlatform::Android, c.store);
        StartGame();
        Step(180);  // three seconds of the 1 s check
        // The missing account has a different form at each stage: an empty string from the
        // purchases controller, no value in the sub-controller, and an empty user property.
        EXPECT_TRUE(Game().Require<::Dozered::Core::Controller::PurchasesController>().AmazonUserId().empty());
        EXPECT_FALSE(Sub<AmazonUserIdAnalyticsSubController>().AmazonUserId().has_value());
        EXPECT_EQ(Property("amazon_user_id"), "");  // sent, as none
    }
}

TEST_F(PlatformAnalyticsTest, CrashReportKeysAreReplacedAndEmptyOnesRefused) {
    Dozered::Context::CustomCrashlyticsLogger logger;
    logger.SetBrainCloudId("profile-1");
    const auto before = logger.UpdateInfo();
    logger.SetBrainCloudId("profile-2");
    logger.SetCurrentScene("Kitchen_1");
    // Neither call may leave an entry: the first has no key, the second no value. Comparing the
    // whole dictionary below would reveal either one.
    logger.SetKey("", "x");
    logger.SetKey("level_id", "");
    // What was handed out stays as it was when it was captured.
    EXPECT_EQ(before.IndependentKeyValues().at("bc_id"), "profile-1");
    const auto after = logger.UpdateInfo();
    EXPECT_EQ(after.IndependentKeyValues(),
              (QF::Utils::Logger::Extended::ExtendedInfo::StrDict{{"bc_id", "profile-2"}, {"scene", "Kitchen_1"}}));
}

TEST_F(PlatformAnalyticsTest, CrashReportingJoinsTheApplicationLoggerOnPhonesOnly) {
    using Dozered::Context::FirebaseController;
    struct Case {
        engine::RuntimePlatform platform;
        engine::StoreFlavour store;
        bool crashReports;
        bool messaging;
    };
    // Crash reporting depends on the platform alone, so both Android stores have it. Messaging
    // depends on the store too: Amazon's Android build goes without.
    for (const Case c : {Case{engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, true, true},
                         Case{engine::RuntimePlatform::Android, engine::StoreFlavour::Amazon, true, false},
                         Case{engine::RuntimePlatform::IPhonePlayer, engine::StoreFlavour::AppStore, true, true},
                         Case{engine::RuntimePlatform::Desktop, engine::StoreFlavour::Desktop, false, false}}) {
        Build(c.platform, c.store);
        // A new composite for each case, so a logger added for the previous platform can't be
        // found in this one.
        Dozered::Logging::CompositeExtendedLogger composite;
        FirebaseController::Instance().AddCrashlyticsToLogger(composite);
        EXPECT_EQ(composite.TryGetLogger<Dozered::Context::CustomCrashlyticsLogger>() != nullptr, c.crashReports)
            << static_cast<int>(c.platform);
        EXPECT_EQ(FirebaseController::IsMessagingSupported(), c.messaging) << static_cast<int>(c.store);
    }
}

// The service's start is reported at error level with its status, whatever the
// status; the line is written once the main thread's queue runs.
TEST_F(PlatformAnalyticsTest, TheCrashReportStartLogsItsStatusAsAnError) {
    using Dozered::Context::FirebaseController;
    using Firebase::DependencyStatus;
    using QF::CrashlyticsSupport::CrashlyticsLogger;
    Build(engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay);
    // What earlier starts of this process left queued is run first.
    FirebaseController::Instance().RunQueuedActions();
    for (const auto& [status, line] : std::vector<std::pair<DependencyStatus, std::string>>{
             {DependencyStatus::Available, "[Error] [9] Firebase init finished. Status: Available\n"},
             {DependencyStatus::UnavailableMissing, "[Error] [9] Firebase init finished. Status: UnavailableMissing\n"}}) {
        // The status is set before the logger is added, since adding it sets off the start that
        // reports this status.
        Firebase::Crashlytics::Instance().SetDependencyStatus(status);
        // Lets the service start again; without it the second status would depend on a plugin
        // already started by the first.
        CrashlyticsLogger::ResetPlugin();
        // Capturing begins after the earlier queue was drained, so the count of one below covers
        // this start alone.
        testlog::LogCapture log;
        Dozered::Logging::CompositeExtendedLogger composite;
        FirebaseController::Instance().AddCrashlyticsToLogger(composite);
        // The line arrives through the main thread's queue, so each poll runs that queue before
        // looking for the text.
        EXPECT_TRUE(RunUntil([&] {
            FirebaseController::Instance().RunQueuedActions();
            return log.Contains(line);
        }, 10)) << log.Text();
        EXPECT_EQ(log.Count("Firebase init finished."), 1) << log.Text();
    }
    // The service is shared by the whole process, and the loop leaves it at UnavailableMissing.
    Firebase::Crashlytics::Instance().SetDependencyStatus(DependencyStatus::Available);
}

// This program presents itself as an Android build, so its logger has crash reporting.
TEST_F(PlatformAnalyticsTest, CrashReportsCarryTheFurthestLevelAndTheGamesLogLines) {
    const auto logger = std::dynamic_pointer_cast<Dozered::Context::CustomCrashlyticsLogger>(
        Dozered::Context::HearthmereContext::CrashReportKeys());
    // The lambda below dereferences the logger, so a failed cast has to end the test here.
    ASSERT_NE(logger, nullptr);
    // Takes a new snapshot on each call, as an earlier one would not show later changes. The
    // marker keeps a missing key apart from a stored value.
    const auto key = [&](const std::string& name) {
        const auto keys = logger->UpdateInfo().IndependentKeyValues();
        const auto found = keys.find(name);
        return found == keys.end() ? std::string("<none>") : found->second;
    };

    StartGame();
    EXPECT_EQ(key("level_id"),
              Game().Require<::Dozered::Core::Controller::ProgressController>().MaxProgressLevel().ToString());

    // The logger was made before this engine: it joins the engine's per-frame drain on the next line it hears.
    QF::Utils::EngineContext::Instance();
    // The message is queued first and reaches the service during the frames stepped next, with its
    // log type put in front: "Error: crash report line".
    logger->TraceMessage(QF::Utils::Logger::LogType::Error, "crash report line");
    Step(3);
    EXPECT_EQ(logger->QueuedCount(), 0u);
    const auto lines = Firebase::Crashlytics::Instance().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error: crash report line"), lines.end());
}

}  // namespace
}  // namespace analyticsgame
