/*
 * Small static helpers around the engine's HTTP requests: one builds a POST request, the others
 * turn its result code and its transport error into text for logs and reports.
 */
#include "analytics/client/AnalyticsUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace QF::Analytics {

std::shared_ptr<engine::HttpRequest> AnalyticsUtils::CreatePostRequest(const std::string& url) {
    auto request = engine::HttpRequest::Create(engine::HttpMethod::Post, url);
    request->SetBody({});
    return request;
}

const char* AnalyticsUtils::ResultName(engine::HttpResult result) {
    switch (result) {
        case engine::HttpResult::InProgress: return "InProgress";
        case engine::HttpResult::Success: return "Success";
        case engine::HttpResult::ConnectionError: return "ConnectionError";
        case engine::HttpResult::ProtocolError: return "ProtocolError";
        case engine::HttpResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string AnalyticsUtils::ConnectionErrorText(const std::string& engineError) {
    static const std::array<std::pair<const char*, const char*>, 6> phrases{{
        {"resolve", "Cannot resolve destination host"},
        {"failed to connect", "Cannot connect to destination host"},
        {"couldn't connect", "Cannot connect to destination host"},
        {"timed out", "Request timeout"},
        {"empty reply", "Received no data"},
        {"recv failure", "Received no data"},
    }};
    // The search runs on a lower-case copy, so the words in the table must be lower case too. The
    // first matching row wins and the original spelling is kept: "Operation timed out" becomes
    // "Request timeout (Operation timed out)".
    std::string lower = engineError;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [engineWords, phrase] : phrases)
        if (lower.find(engineWords) != std::string::npos) return std::string(phrase) + " (" + engineError + ")";
    return engineError;
}

}  // namespace QF::Analytics
