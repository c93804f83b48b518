/*
 * Fans each trace call out to the handlers in list order, on the caller's thread, and joins their
 * names for display.
 */
#include "foundation/logging/CompositeTraceHandler.h"

namespace QF::Utils::Logger {

void CompositeTraceHandler::Init() {
    for (const auto& handler : _handlers) handler->Init();
}

void CompositeTraceHandler::Trace(int tag, LogType type, std::string_view message) {
    for (const auto& handler : _handlers) handler->Trace(tag, type, message);
}

void CompositeTraceHandler::Trace(int tag, LogType type, LogContext context, std::string_view message) {
    for (const auto& handler : _handlers) handler->Trace(tag, type, context, message);
}

void CompositeTraceHandler::TraceException(std::exception_ptr exception, bool important) {
    for (const auto& handler : _handlers) handler->TraceException(exception, important);
}

std::string CompositeTraceHandler::ToString() const {
    // Concurrent first callers wait here until the name is ready. If a handler's ToString throws,
    // the flag stays unset and the next call builds again. Handlers A and B give "[A, B]"; an
    // empty list gives "[]".
    std::call_once(_nameOnce, [this] {
        std::string name(1, '[');
        for (size_t i = 0; i < _handlers.size(); ++i) {
            if (i > 0) name.append(", ");
            name.append(_handlers[i]->ToString());
        }
        name.push_back(']');
        _name = std::move(name);
    });
    return _name;
}

}  // namespace QF::Utils::Logger
