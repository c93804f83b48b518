/*
 * Creates the requests for ads with the configured time-out and User-Agent already set.
 */
#include "adnetwork/utils/WebRequestFactory.h"

#include <cmath>

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

int64_t WholeSeconds(float seconds) {
    // Fractions are cut: 2.7 gives 2 and 0.9 gives 0. NaN must be caught here, as it would pass
    // both comparisons as false.
    if (!std::isfinite(seconds) || seconds < 1.0f) return 0;
    // The bound keeps the cast defined, since a huge float does not fit in int64_t.
    return seconds >= 1e9f ? int64_t{1'000'000'000} : static_cast<int64_t>(seconds);
}

std::shared_ptr<engine::HttpRequest> CreateAdRequest(engine::HttpMethod method, const std::string& url,
                                                     const AdNetworkSettings& settings,
                                                     const User::UserAgentProvider& userAgent) {
    auto request = engine::HttpRequest::Create(method, url);
    request->SetTimeout(std::chrono::seconds(WholeSeconds(settings.WebRequestTimeOut())));
    request->SetHeader("User-Agent", userAgent.UserAgent());
    return request;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
