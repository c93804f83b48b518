/*
 * Accepts messages and exceptions and does nothing with them; an exception is neither rethrown nor
 * stored.
 */
#pragma once

#include "foundation/logging/IExtendedLogger.h"

namespace QF::Utils::Logger::Extended {

// Drops everything.
class EmptyLogger final : public IExtendedLogger {
public:
    void TraceMessage(LogType, std::string_view) override {}
    void TraceException(std::exception_ptr, bool) override {}
};

}  // namespace QF::Utils::Logger::Extended
