/*
 * Checks how a crash logger queues entries, filters them and hands them to the Firebase service a
 * few per engine frame. Logging only fills the queue; it is emptied by the frames that Step runs,
 * and only after the dependency check, which answers on a worker thread, has succeeded. The tests
 * therefore log, wait for the start, step, and then read what the service received. The logger's
 * warnings about itself are caught through a console listener.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "analytics/platform/CrashlyticsLogger.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/logging/EngineConsole.h"
#include "foundation/util/WrapperException.h"
#include "tests/support/EngineFixture.h"

namespace {

using QF::CrashlyticsSupport::CrashlyticsLogger;
using QF::Utils::Logger::EngineConsole;
using QF::Utils::Logger::LogType;
using QF::Utils::Logger::Extended::ExtendedInfo;

// A logger with context keys of both kinds, like the game's.
class KeyedLogger final : public CrashlyticsLogger {
public:
    using CrashlyticsLogger::CrashlyticsLogger;
    // Supplies one set of ready values and one of functions that yield their value when called.
    // The user id is copied from the field on each call, so a test can change it between entries.
    ExtendedInfo UpdateInfo() override {
        auto keys = std::make_shared<ExtendedInfo::StrDict>(ExtendedInfo::StrDict{{"user_id", userId}, {"level_id", "Pizza,3"}});
        auto functions = std::make_shared<ExtendedInfo::FuncDict>();
        (*functions)["scene"] = [] { return std::string("Kitchen_1"); };
        return ExtendedInfo(keys, functions);
    }
    std::string userId = "device-1";
};

class CrashlyticsLoggerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The running program's engine context, which a logger's drain joins.
        QF::Utils::EngineContext::Instance();
        // The initialised state is shared by all loggers, so a start from an earlier test would
        // otherwise make the waits below pass too early.
        CrashlyticsLogger::ResetPlugin();
        Firebase::Crashlytics::Instance().Reset();
        EngineConsole::SetEcho(false);
        // Console lines can also be written by the dependency worker, which is why the list is
        // guarded by the mutex.
        _listener = EngineConsole::AddListener([this](const EngineConsole::Entry& entry) {
            std::lock_guard lock(_mutex);
            _console.push_back(entry.message);
        });
    }
    void TearDown() override {
        // The listener captures this fixture and has to be removed before it is destroyed.
        EngineConsole::RemoveListener(_listener);
        EngineConsole::SetEcho(true);
        // Frees a check that a test held and did not release because it ended early.
        Firebase::Crashlytics::Instance().ReleaseDependencyChecks();
        EngineFixture::TearDown();
    }
    // The dependency check answers on a worker thread.
    void WaitForStart() {
        // Polls for about 10 s at the least before giving up. A failed ASSERT leaves only this
        // helper, not the test.
        for (int i = 0; i < 10000 && !CrashlyticsLogger::IsInitialized(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(CrashlyticsLogger::IsInitialized());
    }
    int ConsoleCount(const std::string& message) {
        std::lock_guard lock(_mutex);
        return static_cast<int>(std::count(_console.begin(), _console.end(), message));
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _console;
    EngineConsole::ListenerId _listener = 0;
};

TEST_F(CrashlyticsLoggerTest, ABoundedQueueDrainedAFewPerFrameInOrder) {
    Firebase::Crashlytics::Instance().HoldDependencyChecks();
    // Starting at -1 tells "never called" apart from status 0. It is atomic because the callback
    // does not run on the test's thread, and it is declared before the logger so that it outlives
    // it.
    std::atomic<int> finished{-1};
    CrashlyticsLogger logger(std::nullopt, true, 5, "user_id", false,
                             [&](Firebase::DependencyStatus status) { finished = static_cast<int>(status); });
    // One entry more than fits: the last is refused with a console message, and those already
    // queued stay.
    for (size_t i = 0; i < CrashlyticsLogger::MaxQueueSize + 1; ++i) logger.TraceMessage(LogType::Log, std::to_string(i));
    EXPECT_EQ(logger.QueuedCount(), CrashlyticsLogger::MaxQueueSize);
    EXPECT_EQ(ConsoleCount("Failed to enqueue last message, queue is full."), 1);

    Step(2);  // nothing leaves the queue before the service has started
    EXPECT_EQ(logger.QueuedCount(), CrashlyticsLogger::MaxQueueSize);
    // One line for each of the two frames stepped.
    EXPECT_EQ(ConsoleCount("Firebase Crashlytics: ProcessOnMainThread: not yet initialized"), 2);

    Firebase::Crashlytics::Instance().ReleaseDependencyChecks();
    WaitForStart();
    EXPECT_EQ(finished.load(), 0);
    Step(3);
    const auto lines = Firebase::Crashlytics::Instance().Lines();
    // Three frames at 5 entries each, the limit passed to the constructor, make 15. They leave
    // from the front of the queue, so the numbers run from 0 to 14.
    ASSERT_EQ(lines.size(), 15u);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], "Log: " + std::to_string(i));
    EXPECT_EQ(logger.QueuedCount(), CrashlyticsLogger::MaxQueueSize - 15);
}

TEST_F(CrashlyticsLoggerTest, FiltersTypesAndUnimportantExceptions) {
    // Of the five calls only two are queued: "dropped" has the wrong type, the null exception is
    // ignored even though it is marked important, and "minor" is marked unimportant.
    CrashlyticsLogger logger(std::vector<LogType>{LogType::Error}, true, 5, "user_id", false, nullptr);
    logger.TraceMessage(LogType::Log, "dropped");
    logger.TraceMessage(LogType::Error, "kept");
    logger.TraceException(nullptr, true);
    logger.TraceException(std::make_exception_ptr(std::runtime_error("minor")), false);
    logger.TraceException(std::make_exception_ptr(QF::Utils::WrapperException("major")), true);
    EXPECT_EQ(logger.QueuedCount(), 2u);
    WaitForStart();
    Step();
    const auto lines = Firebase::Crashlytics::Instance().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Error: kept");
    // Tests for a prefix only, since more text may follow the message.
    EXPECT_EQ(lines[1].rfind("QF::Utils::Exceptions::WrapperException: major", 0), 0u);
    // Both entries produce a line, but only the exception becomes a report.
    ASSERT_EQ(Firebase::Crashlytics::Instance().Reports().size(), 1u);
}

TEST_F(CrashlyticsLoggerTest, KeysGoWithEachEntryAndTheUserIdIsNoCustomKey) {
    KeyedLogger logger(std::nullopt, true, 5, "user_id", true, nullptr);
    EXPECT_TRUE(Firebase::Crashlytics::Instance().VerboseLogging());
    WaitForStart();
    Step();  // the first drain marks the main thread
    std::thread worker([&] { logger.TraceMessage(LogType::Warning, "from a worker"); });
    // Joining here fixes the order, so the worker's message is certain to be first in the queue.
    worker.join();
    logger.TraceException(std::make_exception_ptr(QF::Utils::WrapperException("boom")), true);
    Step();
    auto& service = Firebase::Crashlytics::Instance();
    EXPECT_EQ(service.UserId(), "device-1");
    // The key named in the constructor, user_id, is sent as the service's user id and must not
    // appear among the custom keys. The scene value comes from calling its function.
    EXPECT_EQ(service.CustomKeys(), (std::map<std::string, std::string>{{"level_id", "Pizza,3"}, {"scene", "Kitchen_1"}}));
    ASSERT_EQ(service.Reports().size(), 1u);
    EXPECT_EQ(service.Reports()[0].userId, "device-1");
    EXPECT_EQ(service.Lines()[0], "Warning: from a worker");

    // An empty user id never replaces the one the service has.
    logger.userId = "";
    logger.TraceMessage(LogType::Error, "later");
    Step();
    EXPECT_EQ(service.UserId(), "device-1");
}

TEST_F(CrashlyticsLoggerTest, UnavailableDependenciesMeanNothingIsEverSent) {
    // Has to be set before the logger is constructed, as that is what begins the check.
    Firebase::Crashlytics::Instance().SetDependencyStatus(Firebase::DependencyStatus::UnavailableMissing);
    std::atomic<bool> called{false};
    CrashlyticsLogger logger(std::nullopt, false, 5, "user_id", false, [&](Firebase::DependencyStatus) {
        called = true;
        throw std::runtime_error("a failing callback is swallowed");
    });
    // IsInitialized never becomes true here, so the test waits for the console message instead.
    // That message appears after the callback has run, even though the callback throws, which is
    // why called can be checked right away.
    for (int i = 0; i < 10000 && ConsoleCount("Firebase Crashlytics: could not resolve all Firebase dependencies: "
                                             "UnavailableMissing") == 0;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(called.load());
    logger.TraceMessage(LogType::Error, "unsent");
    Step(3);
    EXPECT_FALSE(CrashlyticsLogger::IsInitialized());
    EXPECT_TRUE(Firebase::Crashlytics::Instance().Lines().empty());
    // The entry is neither sent nor discarded; it stays queued through all three frames.
    EXPECT_EQ(logger.QueuedCount(), 1u);
}

}  // namespace
