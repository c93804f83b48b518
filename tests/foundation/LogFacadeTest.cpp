#include <gtest/gtest.h>

#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"

namespace {

using QF::Utils::Format;
using QF::Utils::FormatException;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogType;

TEST(CompositeFormat, FormatsLikeTheInvariantCulture) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    const std::vector<Case> cases{
        {"a 1 b", Format("a {0} b", 1)},
        {"x=0.1", Format("x={0}", 0.1f)},
        {"3.14", Format("{0:F2}", 3.14159)},
        {"007", Format("{0:D3}", 7)},
        {"1,234,567.00", Format("{0:N2}", 1234567)},
        {"  ab|ab  ", Format("{0,4}|{0,-4}", "ab")},
        {"{1} True", Format("{{1}} {0}", true)},
        {"1E+20", Format("{0}", 1e20)},
        {"", Format("{0}", nullptr)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(CompositeFormat, MismatchedFormatsRaise) {
    EXPECT_THROW(Format("{1}", 1), FormatException);
    EXPECT_THROW(Format("{0", 1), FormatException);
    EXPECT_THROW(Format("}", 1), FormatException);
    EXPECT_THROW(Log::TraceErrorFormat(1, "{1}", 1), FormatException);
}

TEST(LogFacade, FilteredTypedFormatNeverLooksAtItsFormat) {
    EXPECT_FALSE(Log::IsTraceRequired(LogType::Log, 99));
    EXPECT_NO_THROW(Log::TraceFormat(99, "{5}", 1));
    EXPECT_TRUE(Log::IsTraceRequired(LogType::Assert, 99));
}

TEST(LogFacade, TraceExceptionReturnsItsException) {
    auto error = std::make_exception_ptr(std::runtime_error("x"));
    EXPECT_EQ(Log::TraceException(error, false), error);
    EXPECT_EQ(Log::TraceException(std::exception_ptr{}), std::exception_ptr{});
}

}  // namespace
