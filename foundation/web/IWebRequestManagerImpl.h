/*
 * Defines the sending interface behind the HTTP client and its two callback types: one turns
 * default settings into the request's own, the other receives the response.
 */
#pragma once

#include <functional>
#include <string>

#include "foundation/web/HttpMethod.h"
#include "foundation/web/WebRequest.h"
#include "foundation/web/WebRequestSettings.h"
#include "foundation/web/WebResponse.h"

namespace QF::Web {

using ResponseHandler = std::function<void(const WebResponse& response)>;
// Builds the request's settings from the default ones.
using RequestInit = std::function<WebRequestSettings(WebRequestSettings settings)>;

class IWebRequestManagerImpl {
public:
    // Virtual because WebRequestManager destroys its implementation through this interface.
    virtual ~IWebRequestManagerImpl() = default;
    virtual WebRequest Send(const std::string& url, HttpMethod method, ResponseHandler responseHandler,
                            RequestInit init) = 0;
};

}  // namespace QF::Web
