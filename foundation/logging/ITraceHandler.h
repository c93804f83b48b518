#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "foundation/logging/LogType.h"

namespace engine {
class GameObject;
}

namespace QF::Utils::Logger {

// The scene object a message is about; sinks may point at it or ignore it.
using LogContext = const engine::GameObject*;

// A log sink: where the messages that passed the filter go. Called from
// whichever thread logs.
class ITraceHandler {
public:
    virtual ~ITraceHandler() = default;
    // Called once, right after the sink becomes the active one.
    virtual void Init() = 0;
    virtual void Trace(int tag, LogType type, std::string_view message) = 0;
    virtual void Trace(int tag, LogType type, LogContext context, std::string_view message) = 0;
    virtual void TraceException(std::exception_ptr exception, bool important) = 0;
    // The sink's display text.
    virtual std::string ToString() const = 0;
};

}  // namespace QF::Utils::Logger
