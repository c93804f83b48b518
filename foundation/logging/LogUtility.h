#pragma once

#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogType.h"

namespace QF::Utils::Logger {

// Owner of the active tag set, the active type set and the active sink.
// Provisional: until the log settings arrive, every framework tag and the types
// Error and Exception are active, and messages go to standard error.
class LogUtility {
public:
    static bool IsTagActive(int tag);
    static bool IsTypeActive(LogType type);
    static ITraceHandler& Handler();
};

}  // namespace QF::Utils::Logger
