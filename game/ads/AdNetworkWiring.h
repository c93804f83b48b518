#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkBasics.h"
#include "engine/device/RuntimeIdentity.h"

namespace Dozered::Game {

// Builds the in-house ad network's standing parts for the program: the ad
// modules' shared settings, the network's settings for this build, and the
// lookups' addresses from the service settings ("AdNetworkIpEchoUrl",
// "AdNetworkCountryUrl"; by default none, so no outside service is asked and
// no failed lookup is logged as an error every minute).
class AdNetworkWiring {
public:

    // "QA" outside production builds; otherwise Android "Amazon", iPhone
    // "IOS", any other platform the empty text.
    static std::string Platform(const engine::RuntimeIdentity& identity, bool production);
    // None without a running engine (the driver object lives in its world).
    static std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkBasics> Build(
        std::function<void(const std::string&)> onIpResolved);
};

}  // namespace Dozered::Game
