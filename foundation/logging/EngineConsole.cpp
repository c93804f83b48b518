/*
 * Formats entries to standard error and hands them to listeners, all through one process-wide
 * state. One mutex guards the listener list, the id counter and the echo flag, so entries from
 * different threads come out one after another and listeners see them in that same order.
 */
#include "foundation/logging/EngineConsole.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/util/ExceptionText.h"

namespace QF::Utils::Logger {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<EngineConsole::ListenerId, EngineConsole::Listener>> listeners;
    EngineConsole::ListenerId lastId = 0;
    bool echo = true;
};

State& Shared() {
    static State* state = new State();  // outlives every static that may still log at exit
    return *state;
}

}  // namespace

void EngineConsole::Write(LogType type, std::string_view tag, std::string_view message, LogContext context) {
    // A null context, or one whose destruction was requested, gives an empty name, and the line
    // then has no suffix. Tag "Net", message "lost" and context "Hud" print "[Net] lost (Hud)"
    // after the type.
    Entry entry{type, std::string(tag), std::string(message),
                context && !context->IsDestroyRequested() ? context->Name() : std::string()};
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        std::string line = "[";
        line += LogTypeName(type);
        line += "] ";
        if (!entry.tag.empty()) line += "[" + entry.tag + "] ";
        line += entry.message;
        if (!entry.contextName.empty()) line += " (" + entry.contextName + ")";
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Listeners run with the mutex held, echo on or off, so a listener must not call back into
    // this class.
    for (const auto& [id, listener] : state.listeners) listener(entry);
}

void EngineConsole::WriteException(const std::exception_ptr& exception, LogContext context) {
    Write(LogType::Exception, "", ExceptionText::FullText(exception), context);
}

EngineConsole::ListenerId EngineConsole::AddListener(Listener listener) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // Ids count up from 1 and are not reused after a removal.
    state.listeners.emplace_back(++state.lastId, std::move(listener));
    return state.lastId;
}

void EngineConsole::RemoveListener(ListenerId id) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing. Since Write holds the same mutex, the listener is no longer
    // running once this returns.
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void EngineConsole::SetEcho(bool echo) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace QF::Utils::Logger
