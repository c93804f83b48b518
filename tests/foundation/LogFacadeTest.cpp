#include <gtest/gtest.h>

#include "foundation/logging/Log.h"

namespace {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogType;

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
