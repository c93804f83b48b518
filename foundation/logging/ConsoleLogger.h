/*
 * Implements the logger interface with empty bodies, so nothing reaches a console, and the
 * arguments of the format calls are taken but never formatted or kept.
 */
#pragma once

#include "foundation/logging/ILogger.h"

namespace QF::Core::Utils {

// Drops everything.
class ConsoleLogger final : public ILogger {
public:
    void Trace(int, std::string_view) override {}
    void TraceWarning(int, std::string_view) override {}
    void TraceError(int, std::string_view) override {}
    void TraceFormat(int, std::string_view, const Args&) override {}
    void TraceWarningFormat(int, std::string_view, const Args&) override {}
    void TraceErrorFormat(int, std::string_view, const Args&) override {}
};

}  // namespace QF::Core::Utils
