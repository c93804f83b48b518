/*
 * Checks how a composite logger hands messages and exceptions to its loggers, what the tag table
 * contains, and how the LogInitializer callbacks behave. The recording loggers of a test append to
 * one vector that the test owns, so the order of its lines shows the order of calls across
 * loggers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/logging/CompositeExtendedLogger.h"
#include "values/DarividIvuDov.h"
#include "core/logging/LogInitializer.h"

namespace {

using Dozered::DarividIvuDov;
using Dozered::Logging::CompositeExtendedLogger;
using Dozered::Logging::LogInitializer;
using QF::Utils::Logger::LogType;
using QF::Utils::Logger::Extended::IExtendedLogger;

// Keeps a reference to the caller's vector, so the vector must outlive the logger. The tests
// declare it first, which means it is destroyed last.
class RecordingLogger : public IExtendedLogger {
public:
    explicit RecordingLogger(std::vector<std::string>& lines, std::string name, bool throws = false)
        : _lines(lines), _name(std::move(name)), _throws(throws) {}
    void TraceMessage(LogType, std::string_view message) override {
        _lines.push_back(_name + ":" + std::string(message));
        // Throws after recording, so the list still proves that this logger was reached.
        if (_throws) throw std::runtime_error("sink down");
    }
    void TraceException(std::exception_ptr, bool important) override {
        _lines.push_back(_name + (important ? ":important" : ":exception"));
    }

private:
    std::vector<std::string>& _lines;
    std::string _name;
    bool _throws;
};

// Behaves like its base but has its own type, which lets a lookup tell the two apart.
class OtherLogger : public RecordingLogger {
public:
    using RecordingLogger::RecordingLogger;
};

TEST(CompositeExtendedLogger, FansOutInOrder) {
    std::vector<std::string> lines;
    CompositeExtendedLogger composite({std::make_shared<RecordingLogger>(lines, "a")});
    composite.AddLogger(std::make_shared<RecordingLogger>(lines, "b"));
    composite.TraceMessage(LogType::Warning, "hi");
    composite.TraceException(std::make_exception_ptr(std::runtime_error("x")), true);
    // Loggers given to the constructor come before those added later, and both get the message
    // before either gets the exception.
    EXPECT_EQ(lines, (std::vector<std::string>{"a:hi", "b:hi", "a:important", "b:important"}));
}

TEST(CompositeExtendedLogger, EmptyAcceptsEverything) {
    CompositeExtendedLogger composite;
    EXPECT_NO_THROW(composite.TraceMessage(LogType::Error, "nobody"));
    EXPECT_NO_THROW(composite.TraceException(nullptr, false));
    EXPECT_EQ(composite.TryGetLogger<RecordingLogger>(), nullptr);
}

TEST(CompositeExtendedLogger, TryGetLoggerGivesTheFirstOfItsType) {
    std::vector<std::string> lines;
    auto first = std::make_shared<OtherLogger>(lines, "first");
    auto second = std::make_shared<OtherLogger>(lines, "second");
    CompositeExtendedLogger composite({std::make_shared<RecordingLogger>(lines, "plain"), first, second});
    // "plain" stands first in the list but is not an OtherLogger, so it is skipped; of the two
    // that match, the earlier wins.
    EXPECT_EQ(composite.TryGetLogger<OtherLogger>(), first);
    EXPECT_NE(composite.TryGetLogger<RecordingLogger>(), nullptr);
}

TEST(CompositeExtendedLogger, AThrowingLoggerStopsTheFanOut) {
    std::vector<std::string> lines;
    CompositeExtendedLogger composite;
    composite.AddLogger(std::make_shared<RecordingLogger>(lines, "a", true));
    composite.AddLogger(std::make_shared<RecordingLogger>(lines, "b"));
    EXPECT_THROW(composite.TraceMessage(LogType::Error, "m"), std::runtime_error);
    // The composite does not catch the exception, so "b" never receives "m" and its line is
    // absent.
    EXPECT_EQ(lines, std::vector<std::string>{"a:m"});
}

TEST(DarividIvuDov, TableListsEveryGameTagInOrder) {
    const auto table = DarividIvuDov::Table();
    EXPECT_EQ(table.ClassName, "DarividIvuDov");
    // Adding or removing a tag means changing this count too.
    ASSERT_EQ(table.Entries.size(), 47u);
    EXPECT_EQ(table.Entries.front().Name, "LoadingService");
    EXPECT_EQ(table.Entries.front().Value, 100);
    EXPECT_EQ(table.Entries.back().Value, DarividIvuDov::WinStreakEvent);
    // Strictly rising values also rule out two tags with the same number.
    for (size_t i = 1; i < table.Entries.size(); ++i) EXPECT_LT(table.Entries[i - 1].Value, table.Entries[i].Value);
}

TEST(LogInitializer, TheExceptionCallbackIsShared) {
    // Compares addresses, so equal but separate callback objects would not pass.
    EXPECT_EQ(&LogInitializer::LogExceptionCallback(), &LogInitializer::LogExceptionCallback());
    EXPECT_NO_THROW(LogInitializer::LogCallback(DarividIvuDov::SalesManagement)(LogType::Warning, "dropped"));
}

}  // namespace
