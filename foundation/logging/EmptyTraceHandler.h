/*
 * A trace handler whose calls have no effect; only ToString gives something back, a fixed name
 * that stands for it in a composite's list.
 */
#pragma once

#include "foundation/logging/ITraceHandler.h"

namespace QF::Utils::Logger {

// Drops everything.
class EmptyTraceHandler final : public ITraceHandler {
public:
    void Init() override {}
    void Trace(int, LogType, std::string_view) override {}
    void Trace(int, LogType, LogContext, std::string_view) override {}
    void TraceException(std::exception_ptr, bool) override {}
    std::string ToString() const override { return "QF::Utils::Logger::EmptyTraceHandler"; }
};

}  // namespace QF::Utils::Logger
