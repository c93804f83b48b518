/*
 * Tests a filter that sits in front of another trace handler and thins out errors that keep coming
 * back. The recorder plays the inner handler and turns each call it receives into one line of
 * text, so the tests can compare plain strings. Errors and exceptions are passed on the first time
 * and later only as a count at the 10th, 100th and 1000th time, while warnings go through
 * untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/logging/RepeatFilterTraceHandler.h"

namespace {

using QF::Utils::Logger::ITraceHandler;
using QF::Utils::Logger::LogContext;
using QF::Utils::Logger::LogType;
using QF::Utils::Logger::RepeatFilterTraceHandler;

// What reached the sink: "Error: text", "Warning: text", "exception!: message".
class Recorder final : public ITraceHandler {
public:
    std::vector<std::string> lines;
    void Init() override {}
    // Both overloads record the same line, so the tests don't depend on which one the filter
    // calls.
    void Trace(int tag, LogType type, std::string_view message) override { Trace(tag, type, nullptr, message); }
    void Trace(int, LogType type, LogContext, std::string_view message) override {
        lines.push_back(std::string(type == LogType::Error ? "Error" : type == LogType::Exception ? "Exception" : "Other") +
                        ": " + std::string(message));
    }
    void TraceException(std::exception_ptr exception, bool important) override {
        try {
            // An exception_ptr can be read only by rethrowing it. The handler catches what derives
            // from std::exception, so tests must pass such types.
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            lines.push_back(std::string("exception") + (important ? "!" : "") + ": " + e.what());
        }
    }
    std::string ToString() const override { return "recorder"; }
};

TEST(RepeatFilterTest, AnErrorThatComesAgainIsToldOnceThenCounted) {
    auto recorder = std::make_shared<Recorder>();
    RepeatFilterTraceHandler filter(recorder);
    for (int i = 0; i < 1000; ++i) {
        filter.Trace(7, LogType::Error, "No connection\n  at somewhere");
        filter.Trace(7, LogType::Warning, "a warning");
        filter.TraceException(std::make_exception_ptr(std::runtime_error("bundles xml error")), true);
    }
    // The exceptions list takes two kinds of line: "exception!: ..." for the first report, and
    // "Exception: (repeated ...", because the counts arrive through Trace as text.
    std::vector<std::string> errors, warnings, exceptions;
    for (const auto& line : recorder->lines)
        (line.rfind("Error", 0) == 0 ? errors : line.rfind("Other", 0) == 0 ? warnings : exceptions).push_back(line);
    // A thousand rounds leave four lines, for times 1, 10, 100 and 1000. The counted ones keep
    // only the first line of the message and drop "at somewhere".
    EXPECT_EQ(errors, (std::vector<std::string>{"Error: No connection\n  at somewhere", "Error: (repeated 10 times) No connection",
                                                "Error: (repeated 100 times) No connection",
                                                "Error: (repeated 1000 times) No connection"}));
    // Warnings and the rest are not errors: each is told.
    EXPECT_EQ(warnings.size(), 1000u);
    ASSERT_EQ(exceptions.size(), 4u);
    EXPECT_EQ(exceptions[0], "exception!: bundles xml error");
    EXPECT_EQ(exceptions[3].rfind("Exception: (repeated 1000 times) ", 0), 0u) << exceptions[3];

    // Another text, or the same text as an unimportant exception, is new.
    filter.Trace(7, LogType::Error, "Another");
    // Importance is part of what makes an exception the same, so this one is told in full despite
    // the 1000 before it.
    filter.TraceException(std::make_exception_ptr(std::runtime_error("bundles xml error")), false);
    EXPECT_EQ(recorder->lines[recorder->lines.size() - 2], "Error: Another");
    EXPECT_EQ(recorder->lines.back(), "exception: bundles xml error");
}

TEST(RepeatFilterTest, PastItsBoundTheCountsStartAgain) {
    auto recorder = std::make_shared<Recorder>();
    RepeatFilterTraceHandler filter(recorder);
    filter.Trace(0, LogType::Error, "first");
    // With "first" this makes MaxKept + 1 different texts, one more than is kept. The second
    // "first" is therefore told as new; had its count survived, it would be silent as the second
    // time. The total is 1 + MaxKept + 1 lines.
    for (size_t i = 0; i < RepeatFilterTraceHandler::MaxKept; ++i) filter.Trace(0, LogType::Error, "e" + std::to_string(i));
    filter.Trace(0, LogType::Error, "first");
    EXPECT_EQ(recorder->lines.back(), "Error: first");
    EXPECT_EQ(recorder->lines.size(), RepeatFilterTraceHandler::MaxKept + 2);
}

}  // namespace
