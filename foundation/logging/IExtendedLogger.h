#pragma once

#include <exception>
#include <string_view>

#include "foundation/logging/LogType.h"

namespace QF::Utils::Logger::Extended {

// The crash-report side of logging: every message and exception bound for
// crash reports. Called from any thread.
class IExtendedLogger {
public:
    virtual ~IExtendedLogger() = default;
    virtual void TraceMessage(LogType type, std::string_view message) = 0;
    virtual void TraceException(std::exception_ptr exception, bool important) = 0;
};

}  // namespace QF::Utils::Logger::Extended
