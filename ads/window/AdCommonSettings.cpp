/*
 * Completes the host's callbacks with defaults and guards the calls made through the shorthand
 * methods. The constructor chooses between given and default callbacks once, and with an
 * elevated-log flag it wraps the two message callbacks in lambdas that may change the type. The
 * shorthands then call the stored result and swallow what it throws; the callbacks handed out by
 * the getters have no such guard.
 */
#include "ads/window/AdCommonSettings.h"

#include "foundation/logging/Log.h"

namespace Quillfern::AdCommon {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

namespace {

LogType Elevated(const ElevatedLogFlag& elevated, LogType type) {
    // Errors keep their type without the flag being asked. While the flag answers true, a plain
    // Log message becomes a Warning.
    return elevated && type != LogType::Error && elevated() ? LogType::Warning : type;
}

void DefaultLog(LogType type, std::string_view message) { Log::Trace(LogTag::Common, type, message); }

void DefaultLogFormat(LogType type, std::string_view format, const FormatArgs& args) {
    Log::TraceFormat(LogTag::Common, type, format, args);
}

void DefaultLogException(std::exception_ptr exception) {
    try {
        // A null pointer is skipped and logs nothing, since rethrowing one is not allowed.
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Log::TraceError(LogTag::Common, e.what());
    } catch (...) {
        Log::TraceError(LogTag::Common, "unknown exception");
    }
}

}  // namespace

InternetReachability NetworkReachabilityDetector::GetNetworkReachability() { return engine::GetNetworkReachability(); }

// The mute callback gets no default, so it may stay empty and its users must test it before
// calling.
AdCommonSettings::AdCommonSettings(BackgroundMuteCallback backgroundMute, LogCallback log, LogFormatCallback logFormat,
                                   LogExceptionCallback logException, ElevatedLogFlag elevatedLog,
                                   InternetReachabilityCallback reachability)
    : _backgroundMute(std::move(backgroundMute)),
      _logException(logException ? std::move(logException) : LogExceptionCallback(DefaultLogException)),
      _reachability(reachability ? std::move(reachability)
                                 : InternetReachabilityCallback(NetworkReachabilityDetector::GetNetworkReachability)) {
    LogCallback baseLog = log ? std::move(log) : LogCallback(DefaultLog);
    LogFormatCallback baseFormat = logFormat ? std::move(logFormat) : LogFormatCallback(DefaultLogFormat);
    if (elevatedLog) {
        // The flag is asked again for each message, so its answer may change while the program
        // runs. Exceptions go through _logException and bypass this wrapper.
        _log = [baseLog, elevatedLog](LogType type, std::string_view message) {
            baseLog(Elevated(elevatedLog, type), message);
        };
        _logFormat = [baseFormat, elevatedLog](LogType type, std::string_view format, const FormatArgs& args) {
            baseFormat(Elevated(elevatedLog, type), format, args);
        };
    } else {
        _log = std::move(baseLog);
        _logFormat = std::move(baseFormat);
    }
}

void AdCommonSettings::Log(LogType type, std::string_view message) const {
    try {
        if (_log) _log(type, message);
    } catch (...) {
    }
}

void AdCommonSettings::LogFormat(LogType type, std::string_view format, const FormatArgs& args) const {
    try {
        if (_logFormat) _logFormat(type, format, args);
    } catch (...) {
    }
}

void AdCommonSettings::LogException(std::exception_ptr exception) const {
    try {
        if (_logException) _logException(exception);
    } catch (...) {
    }
}

InternetReachability AdCommonSettings::Reachability() const {
    try {
        return _reachability ? _reachability() : InternetReachability::NotReachable;
    } catch (...) {
        // A query that fails counts as no connection, so callers need no error path of their own.
        return InternetReachability::NotReachable;
    }
}

}  // namespace Quillfern::AdCommon
