/*
 * Sends tagged messages and exceptions to the engine console first, then to the extended logger
 * where one is set.
 */
#include "foundation/logging/EngineTraceHandler.h"

#include "foundation/logging/EngineConsole.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/ApplicationUtils.h"
#include "foundation/util/ExceptionText.h"
#include "foundation/util/PlatformDetector.h"
#include "foundation/util/WrapperException.h"

namespace QF::Utils::Logger {

void EngineTraceHandler::Trace(int tag, LogType type, LogContext context, std::string_view message) {
    // Entries under this tag stop here: neither the console nor the extended logger sees them.
    if (tag == LogTag::System) return;
    EngineConsole::Write(type, _utility->GetName(tag), message, context);
    if (_extendedLogger) _extendedLogger->TraceMessage(type, message);
}

void EngineTraceHandler::TraceException(std::exception_ptr exception, bool important) {
    // An exception with no stack trace is swapped for its wrapper, which both outputs below then
    // receive.
    if (ExceptionText::StackTrace(exception).empty())
        exception = std::make_exception_ptr(Exceptions::WrapperException::Wrap(exception));
    // Both branches write the full text with an empty tag; they differ only in the entry type,
    // Error here and Exception in the other.
    if (PlatformDetector::IsMobileRuntimePlatform() || !ApplicationUtils::IsPlaying(false))
        EngineConsole::Write(LogType::Error, "", ExceptionText::FullText(exception));
    else
        EngineConsole::WriteException(exception);
    if (_extendedLogger) _extendedLogger->TraceException(exception, important);
}

}  // namespace QF::Utils::Logger
