#include "analytics/client/IpResolver.h"

#include <arpa/inet.h>

#include <algorithm>

#include "analytics/client/AnalyticsLimits.h"
#include "analytics/client/AnalyticsUtils.h"

namespace QF::Analytics {

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool IsIpAddress(const std::string& text) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

}  // namespace

IpResolver::IpResolver(const CustomAnalyticsSettings& settings, std::unique_ptr<IpAddressResolver> addressResolver,
                       std::function<void(const std::string&)> onResolved)
    : _settings(settings),
      _log(settings.LogFormatCallback, settings.LogExceptionCallback),
      _addressResolver(std::move(addressResolver)),
      _onResolved(std::move(onResolved)) {}

IpResolver::~IpResolver() {
    *_alive = false;
    if (auto request = _request.lock()) request->Abort();
}

void IpResolver::Update(float deltaTime) {
    if (!_settings.Enabled()) return;
    switch (_state) {
        case State::Dirty:
            if (_settings.Reachability() == engine::NetworkReachability::NotReachable) {
                _state = State::Idle;
            } else {
                _state = State::InProgress;
                SendRequest();
            }
            break;
        case State::Idle:
            _idleTimer += deltaTime;
            if (_idleTimer >= IpCheckMinInterval) {
                if (IsEnvironmentChanged()) _state = State::Dirty;
                _idleTimer = 0;
            }
            break;
        case State::InProgress: break;
    }
}

bool IpResolver::IsEnvironmentChanged() const {
    auto reachability = _settings.Reachability();
    if (reachability != _saved.reachability) {
        _log.Log("IpResolver.IsEnvironmentChanged: internetReachability: was {0}, now {1}",
                 static_cast<int>(_saved.reachability), static_cast<int>(reachability));
        return true;
    }
    std::string hostName = _addressResolver->HostName();
    if (!_saved.hostName || *_saved.hostName != hostName) {
        _log.Log("IpResolver.IsEnvironmentChanged: hostName: was {0}, now {1}", _saved.hostName.value_or(""), hostName);
        return true;
    }
    auto now = _addressResolver->GetAddressList(hostName);
    if (!now && !_saved.addressList) return false;
    if (!now || !_saved.addressList) {
        _log.Log("IpResolver.IsEnvironmentChanged: addressList is null: was {0}, now {1}", _saved.addressList.has_value(),
                 now.has_value());
        return true;
    }
    if (now->size() != _saved.addressList->size()) {
        _log.Log("IpResolver.IsEnvironmentChanged: addressList length: was {0}, now {1}", _saved.addressList->size(),
                 now->size());
        return true;
    }
    for (const std::string& address : *now) {
        if (std::find(_saved.addressList->begin(), _saved.addressList->end(), address) == _saved.addressList->end()) {
            _log.Log("IpResolver.IsEnvironmentChanged: addressList now contains {0}", address);
            return true;
        }
    }
    return false;
}

void IpResolver::SendRequest() {
    Environment captured;
    captured.reachability = _settings.Reachability();
    captured.hostName = _addressResolver->HostName();
    captured.addressList = _addressResolver->GetAddressList(*captured.hostName);
    std::string url = _settings.IpEchoUrl;
    try {
        _log.Log("IpResolver.SendRequestRoutine: started, url = {0}", url);
        auto request = engine::HttpRequest::Create(engine::HttpMethod::Get, url);
        request->SetTimeout(_settings.RequestTimeout);
        _request = request;
        std::weak_ptr<bool> alive = _alive;
        request->Send([this, alive, captured, url](engine::HttpRequest& done) {
            if (alive.expired() || !*alive.lock()) return;
            HandleRequestResult(done, captured);
            _log.Log("IpResolver.SendRequestRoutine: finished, url = {0}", url);
        });
    } catch (...) {
        _log.CurrentException();
        _state = State::Idle;
    }
}

void IpResolver::HandleRequestResult(engine::HttpRequest& request, const Environment& captured) {
    std::string text = request.Text();
    if (request.Result() == engine::HttpResult::Success) {
        _log.Log("IpResolver.HandleRequestResult: result = {0}, responseCode = {1}, text = {2}", AnalyticsUtils::ResultName(request.Result()),
                 request.StatusCode(), text);
        std::string trimmed = text.size() <= AnalyticsLimits::MaxIpResponseBytes ? Trim(text) : std::string();
        if (!trimmed.empty() && IsIpAddress(trimmed)) {
            _log.Log("IpResolver.HandleRequestResult: text = '{0}' contains valid IP address", trimmed);
            _saved = captured;
            if (_onResolved) _onResolved(trimmed);
        } else {
            _log.Warning("IpResolver.HandleRequestResult: text = '{0}' does not contain valid IP address",
                         text.substr(0, AnalyticsLimits::MaxIpResponseBytes));
        }
    } else if (request.Result() == engine::HttpResult::ProtocolError) {
        _log.Error("IpResolver.HandleRequestResult: result = {0}, responseCode = {1}, text = {2}", AnalyticsUtils::ResultName(request.Result()),
                   request.StatusCode(), text.substr(0, AnalyticsLimits::MaxIpResponseBytes));
    } else {
        _log.Error("IpResolver.HandleRequestResult: result = {0}", AnalyticsUtils::ResultName(request.Result()));
    }
    _state = State::Idle;
}

}  // namespace QF::Analytics
