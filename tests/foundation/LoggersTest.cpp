/*
 * Exercises the small adapters around the logger: logger objects, callback types, the composite
 * sink, extended key values, the crash logger's fan-out and the redaction of names and URLs. Tests
 * on the logging fixture follow a message through Log to the console. The others build their
 * objects directly and watch recorders or a console listener. Those that add a listener turn the
 * console echo off first, then remove the listener and restore the echo, since that state is
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/logging/CompositeTraceHandler.h"
#include "foundation/logging/ConsoleLogger.h"
#include "foundation/logging/CrashLogger.h"
#include "foundation/logging/EmptyLogger.h"
#include "foundation/logging/EngineLogger.h"
#include "foundation/logging/ExtendedInfo.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogCallbacks.h"
#include "foundation/logging/LogRedaction.h"
#include "tests/foundation/LoggingFixture.h"

namespace {

using namespace QF::Utils::Logger;
using Extended::ExtendedInfo;
using testlog::LoggingTest;

// The missing warnings are the telling part: Log would let them through under the defaults, so
// EngineLogger itself drops them. ConsoleLogger drops even the error.
TEST_F(LoggingTest, EngineLoggerPassesOnlyErrors) {
    QF::Core::Utils::EngineLogger logger;
    logger.Trace(LogTag::Utils, "no");
    logger.TraceWarning(LogTag::Utils, "no");
    logger.TraceFormat(LogTag::Utils, "{0}", {1});
    logger.TraceWarningFormat(LogTag::Utils, "{0}", {1});
    logger.TraceError(LogTag::Utils, "yes");
    logger.TraceErrorFormat(LogTag::Utils, "{0}!", {"yes"});
    QF::Core::Utils::ConsoleLogger silent;
    silent.TraceError(LogTag::Utils, "no");
    EXPECT_EQ(ConsoleMessages(), (std::vector<std::string>{"yes", "yes!"}));
}

TEST_F(LoggingTest, CallbacksCarryTypesFormatsAndExceptions) {
    // The callback's body decides what is forwarded, so "dropped" never gets as far as Log. An
    // error sent on from here still passes through Log's own filter.
    QF::Init::LogCallback plain = [](LogType type, std::string_view message) {
        if (type == LogType::Error) Log::TraceError(101, message);
    };
    QF::Init::LogFormatCallback formatted = [](LogType type, std::string_view format, const Log::Args& args) {
        if (type == LogType::Error) Log::TraceErrorFormat(101, format, args);
    };
    QF::Init::LogExceptionCallback exceptions = [](std::exception_ptr e) { Log::TraceException(e, true); };
    plain(LogType::Log, "dropped");
    plain(LogType::Error, "kept");
    formatted(LogType::Error, "n={0}", {3});
    exceptions(std::make_exception_ptr(std::runtime_error("x")));
    // Two messages and the exception's own line make three; the exception also reaches the
    // recorder.
    ASSERT_EQ(Console().size(), 3u);
    EXPECT_EQ(Console()[1].message, "n=3");
    EXPECT_EQ(Extended().exceptions.size(), 1u);
}

// A sink that fails on both Trace overloads, so it does not matter which of them the composite
// calls. Exceptions are accepted silently.
class Throwing final : public ITraceHandler {
public:
    void Init() override {}
    void Trace(int, LogType, std::string_view) override { throw std::runtime_error("sink"); }
    void Trace(int, LogType, LogContext, std::string_view) override { throw std::runtime_error("sink"); }
    void TraceException(std::exception_ptr, bool) override {}
    std::string ToString() const override { return "Throwing"; }
};

// The recorder is a composite without members, which prints as "[]" and accepts calls without
// effect; the same instance stands on both sides of the throwing sink. The sink's exception leaves
// Trace and reaches the caller.
TEST(CompositeTraceHandler, StopsAtTheFirstMemberThatThrows) {
    auto recorder = std::make_shared<CompositeTraceHandler>(std::vector<std::shared_ptr<ITraceHandler>>{});
    CompositeTraceHandler composite({recorder, std::make_shared<Throwing>(), recorder});
    EXPECT_EQ(composite.ToString(), "[[], Throwing, []]");
    EXPECT_THROW(composite.Trace(1, LogType::Error, "x"), std::runtime_error);
}

// Three functions cover the three outcomes. "scene" is new and gets folded in, "user_id" clashes
// and the existing "u1" is kept, and "broken" throws and is left out. The last two are each
// reported as an error without stopping the rest.
TEST(ExtendedInfo, MainThreadKeysAreRunAndFoldedIn) {
    auto independent = std::make_shared<ExtendedInfo::StrDict>(ExtendedInfo::StrDict{{"user_id", "u1"}});
    auto mainThread = std::make_shared<ExtendedInfo::FuncDict>();
    (*mainThread)["scene"] = [] { return std::string("Start"); };
    (*mainThread)["user_id"] = [] { return std::string("again"); };
    (*mainThread)["broken"] = []() -> std::string { throw std::runtime_error("no value"); };
    std::vector<std::string> errors;
    EngineConsole::SetEcho(false);
    const auto id = EngineConsole::AddListener([&](const EngineConsole::Entry& e) { errors.push_back(e.message); });
    const ExtendedInfo applied = ExtendedInfo::ApplyMainThreadKeys(ExtendedInfo(independent, mainThread));
    EngineConsole::RemoveListener(id);
    EngineConsole::SetEcho(true);
    EXPECT_EQ(applied.IndependentKeyValues(), (ExtendedInfo::StrDict{{"scene", "Start"}, {"user_id", "u1"}}));
    // The result has no functions left, so applying the keys to it again would not run them a
    // second time.
    EXPECT_TRUE(applied.MainThreadKeyValues().empty());
    ASSERT_EQ(errors.size(), 2u);
    // The order matters to these checks: "broken" is reported before the clash on "user_id",
    // although it was added last.
    EXPECT_NE(errors[0].find("no value"), std::string::npos);
    EXPECT_NE(errors[1].find("Key: user_id"), std::string::npos);
    EXPECT_TRUE(ExtendedInfo::Empty().IndependentKeyValues().empty());
}

TEST(CrashLogger, FansOutInOrderAndFindsMembersByType) {
    auto first = std::make_shared<testlog::RecordingExtendedLogger>();
    auto empty = std::make_shared<Extended::EmptyLogger>();
    QF::Utils::CrashLogger logger({empty, first});
    logger.TraceMessage(LogType::Warning, "w");
    // The fan-out passes a null exception on to its members, whereas Log::TraceException drops it.
    logger.TraceException(nullptr, false);
    EXPECT_EQ(first->messages.size(), 1u);
    EXPECT_EQ(first->exceptions.size(), 1u);
    EXPECT_EQ(logger.GetLogger<testlog::RecordingExtendedLogger>(), first);
    // The lookup covers the members and not the logger itself, so asking for its own type gives
    // null.
    EXPECT_EQ(logger.GetLogger<QF::Utils::CrashLogger>(), nullptr);
}

TEST(LogRedaction, SecretsNeverReachALine) {
    // The sensitive names mix hyphens, underscores and inner capitals, so matching must cope with
    // all three spellings. Content-Type and If-None-Match guard against flagging ordinary headers.
    struct Case {
        std::string name;
        bool sensitive;
    };
    for (const Case& c : std::vector<Case>{{"Authorization", true},
                                           {"Cookie", true},
                                           {"X-Auth-Token", true},
                                           {"api_key", true},
                                           {"secretKey", true},
                                           {"Content-Type", false},
                                           {"If-None-Match", false},
                                           {"page", false}})
        EXPECT_EQ(LogRedaction::IsSensitiveName(c.name), c.sensitive) << c.name;
    EXPECT_EQ(LogRedaction::RedactIfSensitive("Authorization", "Bearer abc"), "<redacted>");
    EXPECT_EQ(LogRedaction::RedactIfSensitive("Accept", "*/*"), "*/*");
    // User name and password are replaced together as one piece, and the token loses its value but
    // keeps its name. The host, the page parameter and the fragment stay readable.
    EXPECT_EQ(LogRedaction::RedactUrl("https://user:pw@cdn.example/p?token=abc&page=2#top"),
              "https://<redacted>@cdn.example/p?token=<redacted>&page=2#top");
    EXPECT_EQ(LogRedaction::RedactUrl("https://cdn.example/configs/main.zip"), "https://cdn.example/configs/main.zip");
    // The empty pair between the two ampersands and the trailing one survive, so apart from the
    // replaced value the URL keeps its exact shape.
    EXPECT_EQ(LogRedaction::RedactUrl("http://h/?a=1&&sessionId=9&"), "http://h/?a=1&&sessionId=<redacted>&");
}

}  // namespace
