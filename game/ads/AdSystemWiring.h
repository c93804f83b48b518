#pragma once

#include <memory>
#include <string>

#include "ads/adsystem/IAdSystem.h"
#include "ads/system/AdSystemParts.h"

namespace Dozered::Game {

// Builds the in-house ad system's parts for the program with the game's
// callbacks and starts them: the built-in configuration, the remote
// "adconfig.json" and its creatives from the content server (the "--cdn"
// address, else the built-in CDN hosts), cached under the data folder's
// "AdSystem", and the ad history kept in the "ads" record.
class AdSystemWiring {
public:
    // The content server's origin + "/configs/" + short version + "/" + store platform folder + "/ads".
    static std::string RemoteUrl(const std::string& originCdn, const std::string& shortVersion,
                                 const std::string& storePlatformFolder);
    // None without a running engine (the runner object lives in its world).
    static std::shared_ptr<Quillfern::AdSystem::AdSystemParts> Build(std::function<std::string()> originCdn);
    // Logs the in-house ad system's debug snapshot (configuration, creatives, limits) once it is built.
    static void LogDebugInfo(const std::shared_ptr<Ads::IAdSystem>& adSystem);
};

}  // namespace Dozered::Game
