/*
 * Answers from a remembered result whether a server is reachable, and renews that result with a
 * HEAD request when it has aged or the caller forces it. The request finishes through a callback,
 * so the call that starts a check normally still returns the earlier result. The utility must be
 * owned by a shared_ptr, or the callback's weak reference would be empty and the result lost.
 */
#include "adnetwork/remote/ServiceMonitorUtility.h"

#include "adnetwork/utils/LogUtility.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpRequest.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote {

using AdCommon::LogType;
using Utils::WebRequestExtensions;

ServiceMonitorUtility::ServiceMonitorUtility(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                             std::shared_ptr<const AdNetworkSettings> networkSettings,
                                             std::set<int64_t> expectedResponseCodes, Clock clock)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _expectedResponseCodes(std::move(expectedResponseCodes)),
      _clock(clock ? std::move(clock) : Clock([] {
          auto* engine = engine::Engine::TryCurrent();
          return engine ? static_cast<float>(engine->Time().realtimeSinceStartup) : 0.0f;
      })) {}

bool ServiceMonitorUtility::IsServiceAvailable(const std::string& url, bool force) {
    const float interval = _isServiceAvailable ? GoodConditionCheckInterval : BadConditionCheckInterval;
    // The comparison is strict: with a last check at 10 and an interval of 60, time 70 still uses
    // the old result and 70.5 starts a check.
    if (_lastCheckTime + interval < _clock() || force) TriggerNewServiceCheck(url);
    return _isServiceAvailable;
}

void ServiceMonitorUtility::TriggerNewServiceCheck(const std::string& url) {
    // Returns before the time is stamped, so the next call tries again and the result stays as it
    // was.
    if (_networkSettings->Platform().empty()) return;
    _commonSettings->Log(LogType::Log, "Quillfern.ServiceMonitorUtility.TriggerNewServiceCheck: called");
    // Stamped before sending, so unforced calls during the request do not start another until the
    // interval passes.
    _lastCheckTime = _clock();
    try {
        // No time-out of its own: the process's default bounds it.
        auto request = engine::HttpRequest::Create(engine::HttpMethod::Head, url);
        // The weak reference drops an answer that arrives after the monitor is gone.
        request->Send([weak = weak_from_this(), url](engine::HttpRequest& done) {
            if (auto self = weak.lock())
                self->OnCheckFinished(url, WebRequestExtensions::IsSuccess(done), done.StatusCode());
        });
    } catch (...) {
        _commonSettings->LogException(std::current_exception());
        // A failed start counts as a finished check with status 0, so the service becomes
        // unavailable unless 0 is an expected code.
        OnCheckFinished(url, false, 0);
    }
}

void ServiceMonitorUtility::OnCheckFinished(const std::string& url, bool success, int64_t statusCode) {
    // An expected code, say 404 if it is in the set, proves that the server answered even though
    // the request failed.
    _isServiceAvailable = success || _expectedResponseCodes.count(statusCode) > 0;
    _commonSettings->LogFormat(LogType::Log,
                               "Quillfern.ServiceMonitorUtility.CheckServiceRoutine: request finished, url = '{0}', "
                               "success = {1}, _isServiceAvailable = {2}",
                               {url, success, _isServiceAvailable});
}

namespace Epom {

EpomServiceMonitor::EpomServiceMonitor(std::shared_ptr<ServiceMonitorUtility> monitorUtility, EpomConfig config)
    : _monitorUtility(std::move(monitorUtility)), _config(std::move(config)) {
    // The result is ignored; the call is made to get a first check under way before anyone asks.
    IsServiceAvailable(false);
}

bool EpomServiceMonitor::IsServiceAvailable(bool force) {
    return _monitorUtility->IsServiceAvailable(_config.Endpoint, force);
}

}  // namespace Epom

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote
