#pragma once

#include "foundation/web/LogCallbacks.h"
#include "foundation/web/IWebRequestManagerImpl.h"

namespace QF::Web {

// Sends through the engine's web requests. The engine completes each exchange on
// the main thread at the start of a frame, so the handler runs there, once per
// request, whatever the outcome; nothing is retried.
class EngineWebRequestManager : public IWebRequestManagerImpl {
public:
    EngineWebRequestManager(LogFormatCallback logFormat, LogExceptionCallback logException)
        : _logFormat(std::move(logFormat)), _logException(std::move(logException)) {}

    // Main thread. An `init` that throws (a duplicate header) throws here.
    WebRequest Send(const std::string& url, HttpMethod method, ResponseHandler responseHandler,
                    RequestInit init) override;

    // The value as it may be logged: the credentials of authorization-type headers hidden.
    static std::string LoggableHeaderValue(const std::string& name, const std::string& value);

private:
    void LogException(std::exception_ptr exception) const;

    LogFormatCallback _logFormat;
    LogExceptionCallback _logException;
};

}  // namespace QF::Web
