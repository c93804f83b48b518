#pragma once

#include <memory>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/user/UserDetector.h"
#include "engine/net/HttpRequest.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// The ad server's and the creatives' requests: the settings' time-out cut to
// whole seconds (none, so the process's default, below one second) and the
// network's User-Agent.
std::shared_ptr<engine::HttpRequest> CreateAdRequest(engine::HttpMethod method, const std::string& url,
                                                     const AdNetworkSettings& settings,
                                                     const User::UserAgentProvider& userAgent);

// The whole seconds of a time-out in seconds; 0 for a value below one or not finite.
int64_t WholeSeconds(float seconds);

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
