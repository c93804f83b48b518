#pragma once

#include <memory>

#include "foundation/logging/IExtendedLogger.h"
#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogTagUtility.h"

namespace QF::Utils::Logger {

// Writes to the engine console and feeds the crash-report logger. Messages
// with the tag System go to neither.
class EngineTraceHandler final : public ITraceHandler {
public:
    EngineTraceHandler(std::shared_ptr<LogTagUtility> utility, std::shared_ptr<Extended::IExtendedLogger> extendedLogger)
        : _utility(std::move(utility)), _extendedLogger(std::move(extendedLogger)) {}

    void Init() override {}
    void Trace(int tag, LogType type, std::string_view message) override { Trace(tag, type, nullptr, message); }
    void Trace(int tag, LogType type, LogContext context, std::string_view message) override;
    // An exception without a stack of its own is wrapped first, so that the
    // console and the crash report show where it was logged.
    void TraceException(std::exception_ptr exception, bool important) override;
    std::string ToString() const override { return "EngineConsole"; }

private:
    std::shared_ptr<LogTagUtility> _utility;
    std::shared_ptr<Extended::IExtendedLogger> _extendedLogger;
};

}  // namespace QF::Utils::Logger
