/*
 * Forwards messages and exceptions to two callbacks given at construction. The three level methods
 * wrap their arguments as FormatArg values and meet in Write, while the exception methods end in
 * the overload taking an exception_ptr, so each callback is checked in one place.
 */
#pragma once

#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/logging/LogCallbacks.h"

namespace QF::Analytics {

// Sends the library's messages to the host's hooks: composite formats with
// numbered placeholders, and exceptions. Missing hooks drop the message.
class AnalyticsLog {
public:
    AnalyticsLog(Init::LogFormatCallback format, Init::LogExceptionCallback exception)
        : _format(std::move(format)), _exception(std::move(exception)) {}

    template <typename... Args>
    void Error(std::string_view format, Args&&... args) const {
        Write(Utils::Logger::LogType::Error, format, {Utils::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    void Warning(std::string_view format, Args&&... args) const {
        Write(Utils::Logger::LogType::Warning, format, {Utils::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    void Log(std::string_view format, Args&&... args) const {
        Write(Utils::Logger::LogType::Log, format, {Utils::FormatArg(std::forward<Args>(args))...});
    }
    // A null pointer is dropped as well, which makes CurrentException do nothing when no exception
    // is being handled.
    void Exception(std::exception_ptr exception) const {
        if (_exception && exception) _exception(std::move(exception));
    }
    // Copies by the static type E: an exception passed as a reference to its base would lose its
    // derived part, so catch blocks use CurrentException instead.
    template <typename E>
    void Exception(const E& exception) const {
        Exception(std::make_exception_ptr(exception));
    }
    // The exception being handled (inside a catch block).
    void CurrentException() const { Exception(std::current_exception()); }

private:
    void Write(Utils::Logger::LogType type, std::string_view format, const std::vector<Utils::FormatArg>& args) const {
        if (_format) _format(type, format, args);
    }

    Init::LogFormatCallback _format;
    Init::LogExceptionCallback _exception;
};

}  // namespace QF::Analytics
