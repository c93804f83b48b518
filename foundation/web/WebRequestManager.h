#pragma once

#include <memory>

#include "foundation/web/EngineWebRequestManager.h"

namespace QF::Web {

// The HTTP client of the application: GET, POST and PUT with settings built by
// `init`, answered once on the main thread. The application context makes one.
class WebRequestManager {
public:
    WebRequestManager(LogFormatCallback logFormat, LogExceptionCallback logException)
        : _engineImpl(std::make_unique<EngineWebRequestManager>(std::move(logFormat), std::move(logException))) {}

    WebRequest Get(const std::string& url, ResponseHandler responseHandler, RequestInit init = {}) {
        return _engineImpl->Send(url, HttpMethod::Get, std::move(responseHandler), std::move(init));
    }
    WebRequest Post(const std::string& url, ResponseHandler responseHandler, RequestInit init = {}) {
        return _engineImpl->Send(url, HttpMethod::Post, std::move(responseHandler), std::move(init));
    }
    WebRequest Put(const std::string& url, ResponseHandler responseHandler, RequestInit init = {}) {
        return _engineImpl->Send(url, HttpMethod::Put, std::move(responseHandler), std::move(init));
    }
    IWebRequestManagerImpl& GetImplementation() { return *_engineImpl; }

private:
    std::unique_ptr<IWebRequestManagerImpl> _engineImpl;
};

}  // namespace QF::Web
