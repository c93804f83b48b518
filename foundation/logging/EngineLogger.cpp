/*
 * Hands plain and formatted errors to the static Log facade with tag and arguments unchanged; no
 * formatting happens here.
 */
#include "foundation/logging/EngineLogger.h"

#include "foundation/logging/Log.h"

namespace QF::Core::Utils {

void EngineLogger::TraceError(int tag, std::string_view message) { QF::Utils::Logger::Log::TraceError(tag, message); }

void EngineLogger::TraceErrorFormat(int tag, std::string_view message, const Args& args) {
    QF::Utils::Logger::Log::TraceErrorFormat(tag, message, args);
}

}  // namespace QF::Core::Utils
