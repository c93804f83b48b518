#pragma once

#include <filesystem>
#include <memory>

#include "adnetwork/AdNetworkFactory.h"
#include "adnetwork/AdNetworkSettings.h"
#include "ads/adsystem/AdSystem.h"
#include "ads/adsystem/IAdSystem.h"
#include "ads/system/settings/AdSystemSettings.h"
#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdWindowManager.h"
#include "ads/window/AdWindowSettings.h"

namespace Dozered::Ads {

// The only way to the in-house ad system: its parts (runtime state, history,
// device state, creative files), the rules and analytics, the in-house ad
// network (through its factory, with the same shared settings), the screen
// size and texts, and the facade over them, in that order. Nothing starts
// until IAdSystem::Init.
class AdSystemFactory {
public:
    struct Options {
        // The device state and creative cache live below it; the engine's persistent data folder unless given.
        std::filesystem::path persistentDataFolder;
        // What the host knows of the ad network's outside services.
        Quillfern::VelloranAdNetwork::AdNetworkFactory::Options network;
        // Hears of every configuration made current once the system runs.
        Quillfern::AdSystem::AdSystemParts::ConfigApplied onConfigApplied;
        // Opens an own creative's (checked) link; the platform's opener unless given.
        AdSystem::UrlOpener openUrl;
    };

    static std::shared_ptr<IAdSystem> Create(
        std::shared_ptr<const Quillfern::AdCommon::AdCommonSettings> commonSettings,
        std::shared_ptr<const Quillfern::AdSystem::AdSystemSettings> systemSettings,
        std::shared_ptr<const Quillfern::VelloranAdNetwork::AdNetworkSettings> networkSettings,
        std::shared_ptr<const Quillfern::AdCommon::AdWindowSettings> windowSettings,
        std::shared_ptr<Quillfern::AdCommon::AdWindowManager> windowManager, Options options = {});
};

}  // namespace Dozered::Ads
