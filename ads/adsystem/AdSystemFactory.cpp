/*
 * Wires the in-house ad system together from settings and a window manager and returns it behind
 * IAdSystem. Missing optional inputs are filled in first, then the parts, the network and the
 * window manager are built and moved into the facade, which becomes their owner.
 */
#include "ads/adsystem/AdSystemFactory.h"

#include <utility>

#include "ads/adsystem/AdSystemWindowManager.h"
#include "engine/core/Engine.h"
#include "platform/device/UrlOpenerPlatform.h"

namespace Dozered::Ads {

std::shared_ptr<IAdSystem> AdSystemFactory::Create(
    std::shared_ptr<const Quillfern::AdCommon::AdCommonSettings> commonSettings,
    std::shared_ptr<const Quillfern::AdSystem::AdSystemSettings> systemSettings,
    std::shared_ptr<const Quillfern::VelloranAdNetwork::AdNetworkSettings> networkSettings,
    std::shared_ptr<const Quillfern::AdCommon::AdWindowSettings> windowSettings,
    std::shared_ptr<Quillfern::AdCommon::AdWindowManager> windowManager, Options options) {
    // Done first because both the network and the window manager below take these settings.
    if (!windowSettings) windowSettings = std::make_shared<const Quillfern::AdCommon::AdWindowSettings>();
    // A folder given by the caller wins. With neither a folder nor a running engine the path stays
    // empty and is passed on like that.
    if (options.persistentDataFolder.empty())
        if (auto* engine = engine::Engine::TryCurrent()) options.persistentDataFolder = engine->PersistentDataPath();
    // The runtime state, the history, the device state and the creative files.
    auto parts = Quillfern::AdSystem::AdSystemParts::Create(commonSettings, systemSettings, options.persistentDataFolder);
    // Set before the facade exists, so no configuration can be applied through Init without the
    // callback hearing of it.
    if (options.onConfigApplied) parts->SetConfigApplied(std::move(options.onConfigApplied));
    auto network = Quillfern::VelloranAdNetwork::AdNetworkFactory::Create(commonSettings, networkSettings,
                                                                          windowSettings, std::move(options.network));
    // This is the last use of windowManager, so it is moved. The network gets its manager through
    // networkSettings; callers put the same one there so that both share one window.
    auto windows = std::make_shared<AdSystemWindowManager>(
        commonSettings, windowSettings, std::move(windowManager), std::make_shared<Quillfern::AdCommon::ResolutionProvider>(),
        std::make_shared<Quillfern::AdCommon::LocalizationManager>(commonSettings));
    // Options is taken by value, so its callbacks can be moved out without touching the caller's
    // copy.
    AdSystem::UrlOpener openUrl = options.openUrl ? std::move(options.openUrl) : [](const std::string& url) {
        platform::device::UrlOpenerPlatform::Instance().OpenUrl(url);
    };
    // The rules over both kinds and the analytics are made with the facade.
    return std::make_shared<AdSystem>(std::move(parts), std::move(network), std::move(windows), std::move(openUrl));
}

}  // namespace Dozered::Ads
