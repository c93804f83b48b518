#include "foundation/logging/Log.h"

#include "foundation/logging/LogUtility.h"

namespace QF::Utils::Logger {

bool Log::IsTraceRequired(LogType type, int tag) {
    if (IsMandatoryType(type)) return true;
    return LogUtility::IsTypeActive(type) && LogUtility::IsTagActive(tag);
}

ITraceHandler& Log::Handler() { return LogUtility::Handler(); }

void Log::Write(int tag, LogType type, LogContext context, std::string_view message) {
    Handler().Trace(tag, type, context, message);
}

void Log::Trace(int tag, LogType type, LogContext context, std::string_view message) {
    if (!IsTraceRequired(type, tag)) return;
    Write(tag, type, context, message);
}

void Log::TraceFormatArray(int tag, LogType type, LogContext context, std::string_view format, const Args& args) {
    if (!IsTraceRequired(type, tag)) return;
    Write(tag, type, context, QF::Utils::FormatComposite(format, args));
}

void Log::TraceWarningFormatArray(int tag, LogContext context, std::string_view format, const Args& args) {
    Write(tag, LogType::Warning, context, QF::Utils::FormatComposite(format, args));
}

void Log::TraceErrorFormatArray(int tag, LogContext context, std::string_view format, const Args& args) {
    Write(tag, LogType::Error, context, QF::Utils::FormatComposite(format, args));
}

std::exception_ptr Log::TraceException(std::exception_ptr exception, bool important) {
    if (exception) Handler().TraceException(exception, important);
    return exception;
}

}  // namespace QF::Utils::Logger
