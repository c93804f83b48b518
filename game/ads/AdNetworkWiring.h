#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkFactory.h"
#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/IAdNetwork.h"
#include "ads/window/AdWindowManager.h"
#include "engine/device/RuntimeIdentity.h"

namespace Dozered::Game {

// The in-house ad network's side of the program's ad set-up: the network's
// settings for this build, and the outside services from the service
// settings: the lookups' addresses ("AdNetworkIpEchoUrl",
// "AdNetworkCountryUrl"; by default none, so no outside service is asked and
// no failed lookup is logged as an error every minute) and the native-ad
// server's origin ("AdNetworkEndpoint"; tools/adserver's hm_adserver serves
// the project's own ads). With an ad server the health monitor checks it, the
// remote enable document (from "AdNetworkCdnUrl", by default the ad server's
// origin, which stands in for the ad CDN) decides the network's status, the
// preload cache keeps one interstitial and one rewarded ad ready in the ad
// cache folder once the public IP is known, and the in-house ad system shows
// the network's ads; without one the network serves nothing.
class AdNetworkWiring {
public:
    static constexpr const char* ApplicationIdentifier = "com.dozered.hearthmere";

    // "QA" outside production builds; otherwise Android "Amazon", iPhone
    // "IOS", any other platform the empty text.
    static std::string Platform(const engine::RuntimeIdentity& identity, bool production);
    // The settings for this build: its platform key, the game's tracking
    // answer, the app store "Amazon", the shared ad window manager, the
    // resolved IP handed to `onIpResolved`, no analytics events.
    static std::shared_ptr<const Quillfern::VelloranAdNetwork::AdNetworkSettings> Settings(
        std::function<void(const std::string&)> onIpResolved,
        std::shared_ptr<Quillfern::AdCommon::AdWindowManager> windowManager);
    // The outside services from the service settings.
    static Quillfern::VelloranAdNetwork::AdNetworkFactory::Options Options();
    // Logs the built network (platform, app configuration, session, lookups,
    // ad server) and, from then on, its status once decided and each kind of
    // ad once the preload cache first holds it.
    static void Announce(const std::shared_ptr<Quillfern::VelloranAdNetwork::IAdNetwork>& network);
};

}  // namespace Dozered::Game
