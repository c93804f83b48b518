#pragma once

#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace QF::Analytics {

class AnalyticsUtils {
public:
    // A POST request whose body the caller sets.
    static std::shared_ptr<engine::HttpRequest> CreatePostRequest(const std::string& url);
    // The engine reports transfer failures in libcurl's words; the rest of the
    // library (and the service's reports) know them by the phrases "Cannot
    // resolve destination host", "Cannot connect to destination host",
    // "Request timeout" and "Received no data". The original text follows in
    // parentheses.
    // The outcome's name in the log lines: "Success", "ConnectionError", ...
    static const char* ResultName(engine::HttpResult result);
    static std::string ConnectionErrorText(const std::string& engineError);
};

}  // namespace QF::Analytics
