#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogType.h"

namespace QF::Utils::Logger {

// The engine's console: where tagged entries of the engine console sink and
// the framework's own diagnostics go. Writes standard error, one line per
// entry; listeners (tests, an in-game console) see every entry. Any thread.
class EngineConsole {
public:
    struct Entry {
        LogType type;
        std::string tag;
        std::string message;
        std::string contextName;  // the scene object the entry is about, if any
    };
    using Listener = std::function<void(const Entry&)>;
    using ListenerId = uint64_t;

    static void Write(LogType type, std::string_view tag, std::string_view message, LogContext context = nullptr);
    // The engine's untagged log (`Log`) and error (`Error`) entries.
    static void Log(std::string_view message) { Write(LogType::Log, "", message); }
    static void LogError(std::string_view message) { Write(LogType::Error, "", message); }
    // An exception entry with the exception's full text.
    static void WriteException(const std::exception_ptr& exception, LogContext context = nullptr);

    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);
    // Whether entries are also printed on standard error (on by default).
    static void SetEcho(bool echo);
};

}  // namespace QF::Utils::Logger
