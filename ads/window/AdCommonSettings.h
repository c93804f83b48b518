#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/net/NetworkReachability.h"
#include "foundation/logging/LogType.h"
#include "foundation/util/CompositeFormat.h"

namespace Quillfern::AdCommon {

using LogType = QF::Utils::Logger::LogType;
using FormatArgs = std::vector<QF::Utils::FormatArg>;
using InternetReachability = engine::NetworkReachability;

using BackgroundMuteCallback = std::function<void(bool isMuted)>;
using LogCallback = std::function<void(LogType type, std::string_view message)>;
using LogFormatCallback = std::function<void(LogType type, std::string_view format, const FormatArgs& args)>;
using LogExceptionCallback = std::function<void(std::exception_ptr exception)>;
using InternetReachabilityCallback = std::function<InternetReachability()>;
using ElevatedLogFlag = std::function<bool()>;

// The device's current internet reachability.
class NetworkReachabilityDetector {
public:
    static InternetReachability GetNetworkReachability();
};

// What the host hands every ad module: muting the game's sound, logging and
// the internet reachability. Built once and never changed.
class AdCommonSettings {
public:
    // Every argument may be left empty; the logs then go to the engine's
    // default logger. With an elevated-log flag that answers true, every
    // message but an error is passed on as a warning. The reachability is the
    // device's unless a query is given (tests simulate a changing network).
    explicit AdCommonSettings(BackgroundMuteCallback backgroundMute = {}, LogCallback log = {},
                              LogFormatCallback logFormat = {}, LogExceptionCallback logException = {},
                              ElevatedLogFlag elevatedLog = {}, InternetReachabilityCallback reachability = {});

    const BackgroundMuteCallback& GetBackgroundMuteCallback() const { return _backgroundMute; }
    const LogCallback& GetLogCallback() const { return _log; }
    const LogFormatCallback& GetLogFormatCallback() const { return _logFormat; }
    const LogExceptionCallback& GetLogExceptionCallback() const { return _logException; }
    const InternetReachabilityCallback& GetInternetReachabilityCallback() const { return _reachability; }

    // Shorthands over the callbacks; a callback that throws is swallowed, so
    // logging never breaks the caller.
    void Log(LogType type, std::string_view message) const;
    void LogFormat(LogType type, std::string_view format, const FormatArgs& args) const;
    void LogException(std::exception_ptr exception) const;
    InternetReachability Reachability() const;
    bool IsInternetReachable() const { return Reachability() != InternetReachability::NotReachable; }

private:
    BackgroundMuteCallback _backgroundMute;
    LogCallback _log;
    LogFormatCallback _logFormat;
    LogExceptionCallback _logException;
    InternetReachabilityCallback _reachability;
};

}  // namespace Quillfern::AdCommon
