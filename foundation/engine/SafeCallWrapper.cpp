/*
 * Logs a caught exception wrapped with the method name, but returns the unwrapped one, so callers
 * see what was thrown; an empty name skips the log.
 */
#include "foundation/engine/SafeCallWrapper.h"

#include "foundation/logging/Log.h"
#include "foundation/util/InvocationException.h"

namespace QF::Utils {

std::exception_ptr SafeCallWrapper::Failed(std::exception_ptr exception, const std::string& logMethodName) {
    if (!logMethodName.empty())
        Logger::Log::TraceException(std::make_exception_ptr(Exceptions::InvocationException(logMethodName, exception)),
                                    true);
    return exception;
}

}  // namespace QF::Utils
