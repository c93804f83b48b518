/*
 * Builds the hooks as lambdas that forward to Log: the two tagged ones capture their tag by value,
 * while the exception hook has no tag and marks everything as important.
 */
#include "core/logging/LogInitializer.h"

#include "foundation/logging/Log.h"

namespace Dozered::Logging {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogType;

PackageLogCallback LogInitializer::LogCallback(int logTag) {
    return [logTag](LogType type, std::string_view message) {
        if (type == LogType::Error) Log::TraceError(logTag, message);
    };
}

PackageLogFormatCallback LogInitializer::LogFormatCallback(int logTag) {
    return [logTag](LogType type, std::string_view format, const std::vector<QF::Utils::FormatArg>& args) {
        if (type == LogType::Error) Log::TraceErrorFormatArray(logTag, nullptr, format, args);
    };
}

const PackageLogExceptionCallback& LogInitializer::LogExceptionCallback() {
    // Initialised once, even when several threads ask first, so the returned reference stays
    // valid.
    static const PackageLogExceptionCallback callback = [](std::exception_ptr exception) {
        Log::TraceException(exception, true);
    };
    return callback;
}

}  // namespace Dozered::Logging
