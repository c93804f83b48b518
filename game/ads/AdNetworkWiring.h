#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkBasics.h"
#include "adnetwork/AdNetworkRemote.h"
#include "engine/device/RuntimeIdentity.h"

namespace Dozered::Game {

// Builds the in-house ad network's standing parts for the program: the ad
// modules' shared settings, the network's settings for this build, and the
// lookups' addresses from the service settings ("AdNetworkIpEchoUrl",
// "AdNetworkCountryUrl"; by default none, so no outside service is asked and
// no failed lookup is logged as an error every minute). With the native-ad
// server's origin as "AdNetworkEndpoint" (tools/adserver's hm_adserver serves
// the project's own ads) it adds the way to the native ads: the health
// monitor checks the server, the remote enable document (from
// "AdNetworkCdnUrl", by default the ad server's origin, which stands in for the
// ad CDN) decides the network's status, and the preload cache keeps one
// interstitial and one rewarded ad ready in the ad cache folder once the
// public IP is known, with their outcome in the log.
class AdNetworkWiring {
public:
    static constexpr const char* ApplicationIdentifier = "com.dozered.hearthmere";

    // "QA" outside production builds; otherwise Android "Amazon", iPhone
    // "IOS", any other platform the empty text.
    static std::string Platform(const engine::RuntimeIdentity& identity, bool production);
    // None without a running engine (the driver object lives in its world).
    static std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkBasics> Build(
        std::function<void(const std::string&)> onIpResolved);
    // The network's remote parts over the given server, with the start-up
    // requests queued on its driver; none for an empty address.
    static std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkRemote> BuildRemote(
        Quillfern::VelloranAdNetwork::AdNetworkBasics& network, const std::string& endpoint);
};

}  // namespace Dozered::Game
