#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogTag.h"
#include "foundation/logging/LogType.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::Logger {

// The one entry point for diagnostics. Error, Assert and Warning always pass;
// Log and Exception messages pass only when both their type and their tag are
// active (LogUtility). Formatted forms test the filter before they convert or
// format anything. Any thread may log.
class Log {
public:
    using Args = std::vector<QF::Utils::FormatArg>;

    static bool IsTraceRequired(LogType type, int tag);
    static bool IsTraceRequired(int tag) { return IsTraceRequired(LogType::Log, tag); }
    static bool IsMandatoryType(LogType type) { return static_cast<unsigned>(type) < 3u; }
    static ITraceHandler& Handler();

    // Plain messages.
    static void Trace(int tag, std::string_view message) { Trace(tag, LogType::Log, nullptr, message); }
    static void Trace(int tag, LogType type, std::string_view message) { Trace(tag, type, nullptr, message); }
    static void Trace(int tag, LogType type, LogContext context, std::string_view message);
    static void TraceWarning(int tag, std::string_view message) { Write(tag, LogType::Warning, nullptr, message); }
    static void TraceWarning(int tag, LogContext context, std::string_view message) {
        Write(tag, LogType::Warning, context, message);
    }
    static void TraceError(int tag, std::string_view message) { Write(tag, LogType::Error, nullptr, message); }
    static void TraceError(int tag, LogContext context, std::string_view message) {
        Write(tag, LogType::Error, context, message);
    }

    // Formatted messages with an argument array.
    static void TraceFormatArray(int tag, LogType type, LogContext context, std::string_view format, const Args& args);
    static void TraceWarningFormatArray(int tag, LogContext context, std::string_view format, const Args& args);
    static void TraceErrorFormatArray(int tag, LogContext context, std::string_view format, const Args& args);

    // Formatted messages with typed arguments: nothing is converted before the filter passed.
    template <typename... A>
    static void TraceFormat(int tag, std::string_view format, A&&... args) {
        TraceFormat(tag, LogType::Log, nullptr, format, std::forward<A>(args)...);
    }
    template <typename... A>
    static void TraceFormat(int tag, LogType type, std::string_view format, A&&... args) {
        TraceFormat(tag, type, nullptr, format, std::forward<A>(args)...);
    }
    template <typename... A>
    static void TraceFormat(int tag, LogContext context, std::string_view format, A&&... args) {
        TraceFormat(tag, LogType::Log, context, format, std::forward<A>(args)...);
    }
    template <typename... A>
    static void TraceFormat(int tag, LogType type, LogContext context, std::string_view format, A&&... args) {
        if (!IsTraceRequired(type, tag)) return;
        Write(tag, type, context, QF::Utils::Format(format, std::forward<A>(args)...));
    }
    template <typename... A>
    static void TraceWarningFormat(int tag, std::string_view format, A&&... args) {
        Write(tag, LogType::Warning, nullptr, QF::Utils::Format(format, std::forward<A>(args)...));
    }
    template <typename... A>
    static void TraceWarningFormat(int tag, LogContext context, std::string_view format, A&&... args) {
        Write(tag, LogType::Warning, context, QF::Utils::Format(format, std::forward<A>(args)...));
    }
    template <typename... A>
    static void TraceErrorFormat(int tag, std::string_view format, A&&... args) {
        Write(tag, LogType::Error, nullptr, QF::Utils::Format(format, std::forward<A>(args)...));
    }
    template <typename... A>
    static void TraceErrorFormat(int tag, LogContext context, std::string_view format, A&&... args) {
        Write(tag, LogType::Error, context, QF::Utils::Format(format, std::forward<A>(args)...));
    }

    // Passes the exception to the sink, unfiltered, and returns it, so that a
    // caller can log and rethrow in one expression. An empty pointer does nothing.
    static std::exception_ptr TraceException(std::exception_ptr exception, bool important = true);
    template <typename E>
        requires std::is_base_of_v<std::exception, std::decay_t<E>>
    static std::exception_ptr TraceException(E&& exception, bool important = true) {
        return TraceException(std::make_exception_ptr(std::forward<E>(exception)), important);
    }
    static void TracePromiseException(std::exception_ptr exception) { TraceException(exception, true); }

private:
    static void Write(int tag, LogType type, LogContext context, std::string_view message);
};

}  // namespace QF::Utils::Logger
