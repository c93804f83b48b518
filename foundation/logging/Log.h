#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/logging/ITraceHandler.h"
#include "foundation/logging/LogTag.h"
#include "foundation/logging/LogType.h"
#include "foundation/logging/LogUtility.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::Logger {

namespace detail {
// A single argument that is already an argument array picks the array forms.
template <typename... A>
concept TypedArgs = !(sizeof...(A) == 1 && (std::same_as<std::remove_cvref_t<A>, std::vector<FormatArg>> && ...));
// A format text; a literal nullptr is the context of the forms that take one.
template <typename F>
concept FormatText = std::convertible_to<F, std::string_view> && !std::same_as<std::remove_cvref_t<F>, std::nullptr_t>;
}  // namespace detail

// The one entry point for diagnostics. Every message has an integer tag (the
// feature it comes from) and a type. Error, Assert and Warning always pass;
// Log and Exception messages pass only when both their type and their tag
// are active (LogUtility). Formatted forms test the filter before they
// convert or format anything, so a filtered message costs two look-ups.
// Any thread may log.
class Log {
public:
    using Args = std::vector<FormatArg>;

    static bool IsTraceRequired(LogType type, int tag) { return LogUtility::IsTraceRequired(type, tag); }
    static bool IsTraceRequired(int tag) { return IsTraceRequired(LogType::Log, tag); }
    static bool IsMandatoryType(LogType type) { return static_cast<uint32_t>(type) < 3u; }
    static ITraceHandler& Handler() { return LogUtility::Handler(); }

    // Plain messages.
    static void Trace(int tag, std::string_view message) { Trace(tag, LogType::Log, nullptr, message); }
    static void Trace(int tag, LogType type, std::string_view message) { Trace(tag, type, nullptr, message); }
    static void Trace(int tag, LogType type, LogContext context, std::string_view message) {
        if (IsTraceRequired(type, tag)) Write(tag, type, context, message);
    }
    static void TraceWarning(int tag, std::string_view message) { Write(tag, LogType::Warning, nullptr, message); }
    static void TraceWarning(int tag, LogContext context, std::string_view message) {
        Write(tag, LogType::Warning, context, message);
    }
    static void TraceError(int tag, std::string_view message) { Write(tag, LogType::Error, nullptr, message); }
    static void TraceError(int tag, LogContext context, std::string_view message) {
        Write(tag, LogType::Error, context, message);
    }

    // Formatted messages with an argument array. A format that does not match
    // its arguments raises FormatException and writes nothing.
    static void TraceFormat(int tag, std::string_view format, const Args& args) {
        TraceFormat(tag, LogType::Log, nullptr, format, args);
    }
    static void TraceFormat(int tag, LogType type, std::string_view format, const Args& args) {
        TraceFormat(tag, type, nullptr, format, args);
    }
    static void TraceFormat(int tag, LogContext context, std::string_view format, const Args& args) {
        TraceFormat(tag, LogType::Log, context, format, args);
    }
    static void TraceFormat(int tag, LogType type, LogContext context, std::string_view format, const Args& args) {
        if (IsTraceRequired(type, tag)) Write(tag, type, context, FormatComposite(format, args));
    }
    static void TraceWarningFormat(int tag, std::string_view format, const Args& args) {
        Write(tag, LogType::Warning, nullptr, FormatComposite(format, args));
    }
    static void TraceWarningFormat(int tag, LogContext context, std::string_view format, const Args& args) {
        Write(tag, LogType::Warning, context, FormatComposite(format, args));
    }
    static void TraceErrorFormat(int tag, std::string_view format, const Args& args) {
        Write(tag, LogType::Error, nullptr, FormatComposite(format, args));
    }
    static void TraceErrorFormat(int tag, LogContext context, std::string_view format, const Args& args) {
        Write(tag, LogType::Error, context, FormatComposite(format, args));
    }

    // The array forms under their earlier names.
    static void TraceFormatArray(int tag, LogType type, LogContext context, std::string_view format, const Args& args) {
        TraceFormat(tag, type, context, format, args);
    }
    static void TraceWarningFormatArray(int tag, LogContext context, std::string_view format, const Args& args) {
        TraceWarningFormat(tag, context, format, args);
    }
    static void TraceErrorFormatArray(int tag, LogContext context, std::string_view format, const Args& args) {
        TraceErrorFormat(tag, context, format, args);
    }

    // Formatted messages with typed arguments: nothing is converted before the filter passed.
    template <detail::FormatText F, typename... A>
        requires detail::TypedArgs<A...>
    static void TraceFormat(int tag, F&& format, A&&... args) {
        TraceFormat(tag, LogType::Log, nullptr, std::forward<F>(format), std::forward<A>(args)...);
    }
    template <detail::FormatText F, typename... A>
        requires detail::TypedArgs<A...>
    static void TraceFormat(int tag, LogType type, F&& format, A&&... args) {
        TraceFormat(tag, type, nullptr, std::forward<F>(format), std::forward<A>(args)...);
    }
    template <detail::FormatText F, typename... A>
        requires detail::TypedArgs<A...>
    static void TraceFormat(int tag, LogContext context, F&& format, A&&... args) {
        TraceFormat(tag, LogType::Log, context, std::forward<F>(format), std::forward<A>(args)...);
    }
    template <detail::FormatText F, typename... A>
        requires detail::TypedArgs<A...>
    static void TraceFormat(int tag, LogType type, LogContext context, F&& format, A&&... args) {
        if (!IsTraceRequired(type, tag)) return;
        Write(tag, type, context, Format(std::string_view(format), std::forward<A>(args)...));
    }
    template <detail::FormatText F, typename... A>
        requires detail::TypedArgs<A...>
    static void TraceWarningFormat(int tag, F&& format, A&&... args) {
        Write(tag, LogType::Warning, nullptr, Format(std::string_view(format), std::forward<A>(args)...));
    }
    template <detail::FormatText F, typename... A>
        requires detail::TypedArgs<A...>
    static void TraceWarningFormat(int tag, LogContext context, F&& format, A&&... args) {
        Write(tag, LogType::Warning, context, Format(std::string_view(format), std::forward<A>(args)...));
    }
    template <detail::FormatText F, typename... A>
        requires detail::TypedArgs<A...>
    static void TraceErrorFormat(int tag, F&& format, A&&... args) {
        Write(tag, LogType::Error, nullptr, Format(std::string_view(format), std::forward<A>(args)...));
    }
    template <detail::FormatText F, typename... A>
        requires detail::TypedArgs<A...>
    static void TraceErrorFormat(int tag, LogContext context, F&& format, A&&... args) {
        Write(tag, LogType::Error, context, Format(std::string_view(format), std::forward<A>(args)...));
    }

    // Passes the exception to the sink, unfiltered, and returns it, so that a
    // caller can log and rethrow in one expression. An empty pointer does nothing.
    static std::exception_ptr TraceException(std::exception_ptr exception, bool important = true) {
        if (exception) Handler().TraceException(exception, important);
        return exception;
    }
    template <typename E>
        requires std::is_base_of_v<std::exception, std::decay_t<E>>
    static std::exception_ptr TraceException(E&& exception, bool important = true) {
        return TraceException(std::make_exception_ptr(std::forward<E>(exception)), important);
    }
    static void TracePromiseException(std::exception_ptr exception) { TraceException(std::move(exception), true); }

    // Absent, or a scene object the engine has destroyed (or been asked to).
    template <typename T>
    static bool IsObjectNull(const T& obj) {
        if constexpr (std::is_pointer_v<T>) {
            if (obj == nullptr) return true;
            if constexpr (requires { obj->IsDestroyRequested(); }) return obj->IsDestroyRequested();
            return false;
        } else if constexpr (requires { obj.Lock(); obj.Weak(); }) {
            return !obj;  // engine::Handle
        } else if constexpr (requires { obj.get(); obj.use_count(); }) {
            return IsObjectNull(obj.get());  // shared_ptr, unique_ptr
        } else if constexpr (requires { obj.has_value(); }) {
            return !obj.has_value();
        } else {
            return false;
        }
    }
    static bool IsObjectNull(std::nullptr_t) { return true; }

    // "Missing {objectName}" when the object is null.
    template <typename T>
    static void TraceErrorIfNull(int tag, LogContext context, std::string_view objectName, const T& objForCheck) {
        if (IsObjectNull(objForCheck)) TraceErrorFormat(tag, context, "Missing {0}", objectName);
    }
    template <typename T>
    static void TraceErrorIfNull(int tag, std::string_view objectName, const T& objForCheck) {
        if (IsObjectNull(objForCheck)) TraceErrorFormat(tag, "Missing {0}", objectName);
    }
    // "Collection {name} is null" for an absent collection (a null pointer),
    // "... is empty" for one without elements.
    template <typename Collection>
    static void TraceErrorIfNullOrEmpty(int tag, LogContext context, std::string_view collName,
                                        const Collection& collection) {
        if constexpr (std::is_pointer_v<Collection>) {
            if (!collection) {
                TraceErrorFormat(tag, context, "Collection {0} is {1}", collName, "null");
                return;
            }
            TraceErrorIfNullOrEmpty(tag, context, collName, *collection);
        } else if (std::empty(collection)) {
            TraceErrorFormat(tag, context, "Collection {0} is {1}", collName, "empty");
        }
    }
    // Kept for callers of the original toolkit; these write nothing.
    template <typename Collection>
    static void TraceErrorsIfNull(int, LogContext, const Collection&) {}
    template <typename Collection>
    static void TraceErrorsIfNullOrEmpty(int, LogContext, const Collection&) {}
    template <typename Case>
    static void TraceWarningDefaultSwitch(int, const Case&, LogContext = nullptr) {}
    template <typename Case>
    static void TraceDefaultSwitch(LogType, int, const Case&, LogContext = nullptr) {}

private:
    static void Write(int tag, LogType type, LogContext context, std::string_view message) {
        Handler().Trace(tag, type, context, message);
    }
};

}  // namespace QF::Utils::Logger
