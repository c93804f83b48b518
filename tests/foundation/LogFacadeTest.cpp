/*
 * Drives the static Log calls and compares what arrives at two ends: the console entries and the
 * recorder on the crash report side. The fixture starts logging around each test and gives access
 * to the stored keys that override the active tags and types. Tests that need an override store it
 * before their first log call. Together they pin down the filter, the moment of formatting, the
 * handling of exceptions and the null checks, the last also for scene objects, which need a
 * running engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/util/WrapperException.h"
#include "tests/foundation/LoggingFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using QF::Utils::FormatException;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;
using QF::Utils::Logger::LogType;
using testlog::LoggingTest;

// Which (tag, type) messages reach the console under given stored overrides.
TEST_F(LoggingTest, FilterTable) {
    // One row of the filter table. A blank stored string stands for no override, so the defaults
    // apply to that half of the filter. Tag 99 belongs to no tag table: its Exception is dropped
    // by default, while Assert, Warning and Error pass under any of the tags tried here.
    struct Case {
        const char* storedTags;
        const char* storedTypes;
        int tag;
        LogType type;
        bool written;
    };
    const Case cases[] = {
        // Defaults: every defined tag, types Error and Exception.
        {"", "", LogTag::Configs, LogType::Log, false},
        {"", "", LogTag::Configs, LogType::Exception, true},
        {"", "", 101, LogType::Exception, true},
        {"", "", 99, LogType::Exception, false},
        {"", "", 99, LogType::Assert, true},
        {"", "", 99, LogType::Warning, true},
        {"", "", 99, LogType::Error, true},
        // Exactly the stored tags, whatever the settings say.
        {"7|100", "", 7, LogType::Exception, true},
        {"7|100", "", 100, LogType::Exception, true},
        {"7|100", "", 8, LogType::Exception, false},
        {"99", "Log", 99, LogType::Log, true},
        // Exactly the stored types; the mandatory ones pass regardless.
        {"", "Log", LogTag::Configs, LogType::Log, true},
        {"", "Log", LogTag::Configs, LogType::Exception, false},
        {"", "Log", LogTag::Configs, LogType::Error, true},
        {"5", "Log|Exception", 6, LogType::Log, false},
        {"5", "Log|Exception", 5, LogType::Exception, true},
    };
    // Logging restarts for each row, because a "probe" left at the end of the console by an
    // earlier row would count as written. The keys are stored before Trace so that this first call
    // already works with them. With "5" and "Log|Exception", tag 6 fails on its tag although its
    // type is listed: both halves must agree unless the type is mandatory.
    for (const auto& c : cases) {
        StopLogging();
        StartLogging();
        Storage().SetString("LogTags", c.storedTags);
        Storage().SetString("LogTypes", c.storedTypes);
        Log::Trace(c.tag, c.type, "probe");
        // The emptiness check protects back(), and the text comparison keeps some other line from
        // passing as the probe.
        const bool written = !Console().empty() && Console().back().message == "probe";
        EXPECT_EQ(written, c.written) << c.storedTags << " / " << c.storedTypes << " tag " << c.tag << " type "
                                      << static_cast<int>(c.type);
    }
}

// The warning is written although Warning is not among the default types, and its tag 99 has no
// name, so the entry carries an empty one. The format "{0}/{1:D2}" with "a" and 7 pads the number
// to two digits and gives "a/07". The recorder receives the finished message without the tag.
TEST_F(LoggingTest, WrittenMessagesCarryTagNameAndReachTheCrashReportSide) {
    Log::TraceError(LogTag::Configs, "broken");
    Log::TraceWarning(99, "odd");
    Log::TraceErrorFormat(101, "{0}/{1:D2}", "a", 7);
    const auto lines = Console();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].tag, "Configs");
    EXPECT_EQ(lines[0].type, LogType::Error);
    EXPECT_EQ(lines[1].tag, "");
    EXPECT_EQ(lines[2].tag, "GameState");
    EXPECT_EQ(lines[2].message, "a/07");
    ASSERT_EQ(Extended().messages.size(), 3u);
    EXPECT_EQ(Extended().messages[0], (std::pair<LogType, std::string>{LogType::Error, "broken"}));
}

// An error passes the filter even under an unknown tag, so its absence at both ends here is due to
// the System tag alone.
TEST_F(LoggingTest, SystemTagNeverReachesConsoleOrCrashReports) {
    Log::TraceError(LogTag::System, "internal");
    EXPECT_TRUE(Console().empty());
    EXPECT_TRUE(Extended().messages.empty());
}

TEST_F(LoggingTest, FilteredTypedFormatNeverLooksAtItsFormat) {
    // Establishes the precondition for the next two calls: under the defaults a Log message is
    // filtered out. Note that the type comes before the tag here, unlike in the trace calls.
    EXPECT_FALSE(Log::IsTraceRequired(LogType::Log, LogTag::Configs));
    // Both formats would raise if they were expanded, "{5}" for want of an argument and "{" for
    // its open brace. Silence therefore shows that the filter is asked before any formatting, for
    // the variadic form and the Args form alike.
    EXPECT_NO_THROW(Log::TraceFormat(LogTag::Configs, "{5}", 1));
    EXPECT_NO_THROW(Log::TraceFormat(LogTag::Configs, LogType::Log, nullptr, "{", Log::Args{1}));
    EXPECT_TRUE(Console().empty());
}

// One argument fills index 0 only, so "{1}" has nothing to refer to. Errors pass the filter, hence
// the format is expanded, and it raises before a line is written. The argument is given once as a
// ready Args list and once directly, since these are separate ways in.
TEST_F(LoggingTest, AFormatWithAMissingArgumentRaisesAndWritesNothing) {
    EXPECT_THROW(Log::TraceErrorFormat(LogTag::Configs, "{1}", Log::Args{1}), FormatException);
    EXPECT_THROW(Log::TraceErrorFormat(LogTag::Configs, "{1}", 1), FormatException);
    EXPECT_TRUE(Console().empty());
}

TEST_F(LoggingTest, TraceExceptionAlwaysPassesAndReturnsItsException) {
    // These overrides leave Exception out of the active types, so an ordinary message of that type
    // would be dropped.
    Storage().SetString("LogTags", "7");
    Storage().SetString("LogTypes", "Log");
    const auto error = std::make_exception_ptr(QF::Utils::WrapperException("lost"));
    EXPECT_EQ(Log::TraceException(error, false), error);
    // A null exception comes back as null and is not recorded, which is why one entry is expected
    // below after two calls.
    EXPECT_EQ(Log::TraceException(std::exception_ptr{}), std::exception_ptr{});
    ASSERT_EQ(Extended().exceptions.size(), 1u);
    EXPECT_EQ(Extended().exceptions[0], (std::pair<std::exception_ptr, bool>{error, false}));
    ASSERT_EQ(Console().size(), 1u);
    // Searching backwards from position 0 can match at the start only, so this is a prefix test;
    // whatever follows the message in the full text is left open.
    EXPECT_EQ(Console()[0].message.rfind("QF::Utils::Exceptions::WrapperException: lost", 0), 0u);
}

// A std::runtime_error carries no stack, so the logger hands on a WrapperException with the
// original inside. A WrapperException logged directly keeps its identity, as the previous test
// shows by comparing pointers.
TEST_F(LoggingTest, AnExceptionWithoutStackIsWrappedWhereItWasLogged) {
    const auto plain = std::make_exception_ptr(std::runtime_error("plain"));
    Log::TraceException(plain, true);
    ASSERT_EQ(Extended().exceptions.size(), 1u);
    const auto& [logged, important] = Extended().exceptions[0];
    EXPECT_TRUE(important);
    try {
        // An exception_ptr does not reveal its type, so the test throws it again and lets the
        // catch clauses decide.
        std::rethrow_exception(logged);
    } catch (const QF::Utils::WrapperException& wrapped) {
        EXPECT_EQ(wrapped.InnerException(), plain);
        // TestBody is the method GoogleTest generates for a test's code. Finding it in the stack
        // shows that the trace was taken at the logging call.
        EXPECT_NE(wrapped.StackTrace().find("TestBody"), std::string::npos);
    } catch (...) {
        ADD_FAILURE() << "not wrapped";
    }
}

// Eight checks give four lines. An empty collection and a null pointer to one are told apart in
// the wording, and an empty optional counts as missing. A filled vector, a valid pointer and a
// string object stay silent, and no line is expected for the list holding a null pointer.
TEST_F(LoggingTest, NullChecks) {
    std::vector<int> empty;
    int value = 1;
    int* missing = nullptr;
    Log::TraceErrorIfNullOrEmpty(LogTag::Utils, nullptr, "items", empty);
    Log::TraceErrorIfNullOrEmpty(LogTag::Utils, nullptr, "items", static_cast<std::vector<int>*>(nullptr));
    Log::TraceErrorIfNullOrEmpty(LogTag::Utils, nullptr, "full", std::vector<int>{1});
    Log::TraceErrorIfNull(LogTag::Utils, "config", missing);
    Log::TraceErrorIfNull(LogTag::Utils, "value", &value);
    Log::TraceErrorIfNull(LogTag::Utils, "text", std::string("present"));
    Log::TraceErrorIfNull(LogTag::Utils, "none", std::optional<int>{});
    Log::TraceErrorsIfNull(LogTag::Utils, nullptr, std::vector<int*>{nullptr});
    EXPECT_EQ(ConsoleMessages(), (std::vector<std::string>{"Collection items is empty", "Collection items is null",
                                                           "Missing config", "Missing none"}));
}

// Runs logging inside the engine's lifetime: the engine starts first and stops last. Both
// overrides must keep calling the engine's version, or GetWorld would have no running engine
// behind it.
class LogNullChecksOnSceneObjects : public testkit::EngineFixture, public testlog::LoggingFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartLogging();
    }
    void TearDown() override {
        StopLogging();
        EngineFixture::TearDown();
    }
};

TEST_F(LogNullChecksOnSceneObjects, ADestroyedObjectIsNull) {
    auto& live = GetWorld().CreateObject("live");
    auto& doomed = GetWorld().CreateObject("doomed");
    // The handle is taken before Destroy, because the reference must not be used afterwards. The
    // handle can still be asked, and it then counts as null.
    auto handle = doomed.GetHandle();
    GetWorld().Destroy(doomed);
    EXPECT_FALSE(Log::IsObjectNull(&live));
    EXPECT_TRUE(Log::IsObjectNull(handle));
    Log::TraceErrorIfNull(LogTag::Utils, &live, "live", &live);
    Log::TraceErrorIfNull(LogTag::Utils, &live, "doomed", handle);
    ASSERT_EQ(Console().size(), 1u);
    EXPECT_EQ(Console()[0].message, "Missing doomed");
}

}  // namespace
