/*
 * Keeps the inner loggers as shared pointers and forwards each trace call on the caller's own
 * thread, in list order.
 */
#include "core/logging/CompositeExtendedLogger.h"

namespace Dozered::Logging {

CompositeExtendedLogger::CompositeExtendedLogger(std::vector<Logger> loggers) : _loggers(std::move(loggers)) {
    _loggers.shrink_to_fit();
}

void CompositeExtendedLogger::AddLogger(Logger logger) { _loggers.push_back(std::move(logger)); }

void CompositeExtendedLogger::TraceMessage(QF::Utils::Logger::LogType type, std::string_view message) {
    for (const Logger& logger : _loggers) logger->TraceMessage(type, message);
}

void CompositeExtendedLogger::TraceException(std::exception_ptr exception, bool important) {
    // Each logger receives the same exception_ptr, which shares one exception object.
    for (const Logger& logger : _loggers) logger->TraceException(exception, important);
}

}  // namespace Dozered::Logging
