/*
 * Gives each logging test a fresh logging setup and lets it read back what was logged.
 * StartLogging resets the process-wide registries, fills the static slots of TestContext,
 * registers that class as the project context and then listens to the engine console. Output comes
 * back by two routes: console entries are copied into the fixture's own list, and what goes to the
 * extended logger is kept by a recorder in TestContext. The slots are static, so two fixtures
 * can't be active at once. StopLogging must run before the fixture goes away, because the console
 * listener holds its address.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/files/InMemoryStorage.h"
#include "foundation/logging/EngineConsole.h"
#include "foundation/logging/IExtendedLogger.h"
#include "foundation/logging/LogUtility.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"

namespace testlog {

// What reached the crash-report side of logging.
class RecordingExtendedLogger final : public QF::Utils::Logger::Extended::IExtendedLogger {
public:
    void TraceMessage(QF::Utils::Logger::LogType type, std::string_view message) override {
        std::lock_guard lock(mutex);
        // The text is copied because a string_view doesn't own its characters and the record
        // outlives the call.
        messages.emplace_back(type, std::string(message));
    }
    void TraceException(std::exception_ptr exception, bool important) override {
        std::lock_guard lock(mutex);
        exceptions.emplace_back(exception, important);
    }
    // Guards both vectors while they are written; a test that reads them directly must take it too
    // if other threads may still be logging.
    std::mutex mutex;
    std::vector<std::pair<QF::Utils::Logger::LogType, std::string>> messages;
    std::vector<std::pair<std::exception_ptr, bool>> exceptions;
};

constexpr QF::Utils::Logger::LogTagEntry AppTags[] = {
    {"LoadingService", 100}, {"GameState", 101}, {"Utils", 110}, {"Bundles", 116}, {"Analytics", 130}};

// The application context the tests run in.
class TestContext : public QF::Context::IProjectContext {
public:
    static std::shared_ptr<const QF::Context::VersionInfo> Version() { return version; }
    static QF::Utils::Logger::LogTagTable LogTags() { return {"AppTags", AppTags}; }
    static std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> Logger() { return logger; }
    static std::shared_ptr<QF::Storage::IDeviceStorage> DeviceStorage() { return storage; }

    // Null until the first StartLogging, which replaces all three slots. StopLogging leaves them
    // set, so the objects live on until the next start.
    static inline std::shared_ptr<const QF::Context::VersionInfo> version;
    static inline std::shared_ptr<RecordingExtendedLogger> logger;
    static inline std::shared_ptr<QF::Storage::InMemoryStorage> storage;
};

// A fresh logger per test over the test context; the logger sets itself up
// on the first log call, after the test has written its stored overrides.
// The engine console's entries are collected instead of printed.
class LoggingFixture {
public:
    struct Line {
        QF::Utils::Logger::LogType type;
        std::string tag;
        std::string message;
    };

    void StartLogging(bool withVersion = true) {
        // The resolver keeps what it has read, so it is reset together with the registry;
        // otherwise a test could get the slots of the test before it.
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Context::ProjectContextResolver::Reset();
        QF::Utils::Logger::LogUtility::Reset();
        // Passing false gives a registered context whose version is null.
        TestContext::version = withVersion ? std::make_shared<QF::Context::VersionInfo>(1, 19, 1, 37) : nullptr;
        TestContext::logger = std::make_shared<RecordingExtendedLogger>();
        TestContext::storage = std::make_shared<QF::Storage::InMemoryStorage>();
        QF::Utils::Reflection::TypeProvider::Register(
            QF::Context::ProjectContextType<TestContext>("Tests.TestContext", "Tests"));
        QF::Utils::Logger::EngineConsole::SetEcho(false);
        ClearConsole();
        _listener = QF::Utils::Logger::EngineConsole::AddListener([this](const auto& entry) {
            std::lock_guard lock(_mutex);
            _lines.push_back({entry.type, entry.tag, entry.message});
        });
    }
    void StopLogging() {
        // Removed first, so the callback that captures this fixture can't run during the resets
        // below.
        QF::Utils::Logger::EngineConsole::RemoveListener(_listener);
        QF::Utils::Logger::EngineConsole::SetEcho(true);
        QF::Utils::Logger::LogUtility::Reset();
        QF::Context::ProjectContextResolver::Reset();
        QF::Utils::Reflection::TypeProvider::Reset();
    }
    QF::Storage::InMemoryStorage& Storage() { return *TestContext::storage; }
    RecordingExtendedLogger& Extended() { return *TestContext::logger; }
    std::vector<Line> Console() {
        // Hands out a copy made under the lock, so the caller can walk it while other threads
        // still add lines.
        std::lock_guard lock(_mutex);
        return _lines;
    }
    std::vector<std::string> ConsoleMessages() {
        std::vector<std::string> messages;
        for (const auto& line : Console()) messages.push_back(line.message);
        return messages;
    }
    void ClearConsole() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    std::mutex _mutex;
    std::vector<Line> _lines;
    QF::Utils::Logger::EngineConsole::ListenerId _listener = 0;
};

class LoggingTest : public ::testing::Test, public LoggingFixture {
protected:
    void SetUp() override { StartLogging(); }
    void TearDown() override { StopLogging(); }
};

}  // namespace testlog
