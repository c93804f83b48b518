#pragma once

#include <memory>
#include <string>

#include "ads/adsystem/IAdSystem.h"
#include <functional>

namespace Dozered::Game {

// The program's set-up of the in-house ad system: the ad modules' shared
// settings, one ad window manager for the ad system, the ad network and the
// program's own creative, the ad network's settings, the ad system's settings
// with the game's callbacks, then the system through its factory, started at
// once: its built-in configuration (with the project's own creatives), the
// remote "adconfig.json" and its creatives from the content server (the
// "--cdn" address) cached under the data folder's "AdSystem", and the ad
// history kept in the "ads" record.
class AdSystemWiring {
public:
    // The content server's origin + "/configs/" + short version + "/" + store platform folder + "/ads".
    static std::string RemoteUrl(const std::string& originCdn, const std::string& shortVersion,
                                 const std::string& storePlatformFolder);
    // The offline stand-in without a running engine (the runner objects live in its world).
    static std::shared_ptr<::Dozered::Ads::IAdSystem> InitAdSystem(std::function<void(const std::string&)> onIpResolved,
                                                        std::function<std::string()> originCdn);
    // The "ad_network" feature switch.
    static bool IsAdNetworkEnabled();
    // Logs the in-house ad system's debug snapshot (configuration, creatives, limits) once it is built.
    static void LogDebugInfo(const std::shared_ptr<::Dozered::Ads::IAdSystem>& adSystem);
};

}  // namespace Dozered::Game
