#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote {

// A running stopwatch of one operation of a request.
class Stopwatch {
public:
    Stopwatch() : _start(std::chrono::steady_clock::now()) {}
    float ElapsedSeconds() const {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// The durations of one ad request's operations, by name, in seconds.
class RequestTimer {
public:
    explicit RequestTimer(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings)
        : _commonSettings(std::move(commonSettings)) {}

    Stopwatch StartNew() const { return Stopwatch(); }
    void Record(const std::string& requestName, const Stopwatch& stopwatch) {
        Record(requestName, stopwatch.ElapsedSeconds());
    }
    // An empty name is refused with an error; a name recorded again keeps the later value.
    void Record(const std::string& requestName, float duration);
    // 0 for a name never recorded.
    float Get(const std::string& requestName) const;
    std::map<std::string, float> Collect() const { return _durations; }

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::map<std::string, float> _durations;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote
