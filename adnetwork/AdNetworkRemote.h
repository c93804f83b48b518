#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkBasics.h"
#include "adnetwork/cache/CacheManager.h"
#include "adnetwork/cache/CacheStateManager.h"
#include "adnetwork/remote/ServiceMonitorUtility.h"
#include "adnetwork/remote/StaticRequestManager.h"
#include "adnetwork/remote/epom/EpomQueryBuilder.h"
#include "adnetwork/remote/epom/EpomRequestManager.h"
#include "adnetwork/remote/epom/EpomResponseSerializer.h"
#include "adnetwork/remote/epom/EpomServiceManager.h"

namespace Quillfern::VelloranAdNetwork {

// The ad network's way to its native ads, over its standing parts: the
// creative downloads and their cache, and the native-ad server's request,
// ad service and health monitor, built in that order. The ad network's
// manager and preload cache take their services from here.
class AdNetworkRemote {
public:
    struct Options {
        // The native-ad server's origin.
        std::string endpoint;
        // The application identifier the requests name (the package name).
        std::string applicationIdentifier;
        // The cache folder's parent; the engine's persistent data folder unless given.
        std::filesystem::path persistentDataPath;
        // The health monitor's clock; the engine's real time unless given.
        Internal::Remote::ServiceMonitorUtility::Clock clock;
        Internal::Remote::Epom::EpomQueryBuilder::DeviceQueries device;
        // The preload cache, which clears the cache folder and keeps one ad of
        // each kind ready from the driver's start on.
        bool preload = false;
    };

    // The ad server answers 404 on its bare origin: that counts as up.
    static constexpr int64_t ReachableStatusCode = 404;

    static std::shared_ptr<AdNetworkRemote> Create(const AdNetworkBasics& basics, Options options);

    std::shared_ptr<Internal::Remote::StaticRequestManager> staticRequestManager;
    std::shared_ptr<Internal::Cache::CacheStateManager> cacheStateManager;
    std::shared_ptr<Internal::Cache::CachedRequestManager> cachedRequestManager;
    Internal::Remote::Epom::EpomConfig epomConfig;
    std::shared_ptr<Internal::Remote::Epom::EpomResponseSerializer> responseSerializer;
    std::shared_ptr<Internal::Remote::Epom::EpomQueryBuilder> queryBuilder;
    std::shared_ptr<Internal::Remote::Epom::EpomRequestManager> requestManager;
    std::shared_ptr<Internal::Remote::Epom::EpomServiceManager> serviceManager;
    std::shared_ptr<Internal::Remote::ServiceMonitorUtility> monitorUtility;
    std::shared_ptr<Internal::Remote::Epom::EpomServiceMonitor> serviceMonitor;
    // Only when asked for.
    std::shared_ptr<Internal::Cache::CacheManager> cacheManager;
};

}  // namespace Quillfern::VelloranAdNetwork
