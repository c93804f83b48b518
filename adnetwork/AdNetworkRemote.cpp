/*
 * Builds the objects behind the network's requests in one pass, each made from the shared basics
 * and from parts finished just before it, so the order of the statements is the dependency order.
 * A download and cache branch and an ad server branch meet in the service manager. The health
 * monitor needs only the server's configuration, while the optional preload cache needs the
 * service manager and so comes last.
 */
#include "adnetwork/AdNetworkRemote.h"

#include "engine/core/Engine.h"

namespace Quillfern::VelloranAdNetwork {

using namespace Internal;

std::shared_ptr<AdNetworkRemote> AdNetworkRemote::Create(const AdNetworkBasics& basics, Options options) {
    auto remote = std::make_shared<AdNetworkRemote>();
    const auto& common = basics.commonSettings;
    // An empty path is filled from the running engine and stays empty when there is none. This has
    // to happen before the cache state manager is made, because that is given the path.
    if (options.persistentDataPath.empty()) {
        if (auto* engine = engine::Engine::TryCurrent()) options.persistentDataPath = engine->PersistentDataPath();
    }
    remote->staticRequestManager =
        std::make_shared<Remote::StaticRequestManager>(common, basics.networkSettings, basics.userAgentProvider);
    remote->cacheStateManager = std::make_shared<Cache::CacheStateManager>(common, remote->staticRequestManager,
                                                                           options.persistentDataPath);
    remote->cachedRequestManager = std::make_shared<Cache::CachedRequestManager>(remote->cacheStateManager);
    // The endpoint is moved out of the options here, so the request manager and the health monitor
    // below both take it from this stored configuration; options.endpoint must not be read after
    // this line.
    remote->epomConfig = Remote::Epom::EpomConfig{std::move(options.endpoint)};
    remote->responseSerializer = std::make_shared<Remote::Epom::EpomResponseSerializer>(common);
    remote->queryBuilder = Remote::Epom::EpomQueryBuilder::Create(
        common, basics.hashUtility, basics.ipResolver, basics.userAgentProvider, basics.advertisingIdResolver,
        basics.deviceDetector, basics.helper, std::move(options.applicationIdentifier), std::move(options.device));
    remote->requestManager = std::make_shared<Remote::Epom::EpomRequestManager>(
        common, basics.networkSettings, remote->queryBuilder, basics.userAgentProvider, remote->epomConfig,
        remote->responseSerializer, basics.configProvider);
    remote->serviceManager = std::make_shared<Remote::Epom::EpomServiceManager>(
        common, basics.userDetector, remote->requestManager, remote->cachedRequestManager);
    remote->monitorUtility = std::make_shared<Remote::ServiceMonitorUtility>(
        common, basics.networkSettings, std::set<int64_t>{ReachableStatusCode}, std::move(options.clock));
    remote->serviceMonitor = std::make_shared<Remote::Epom::EpomServiceMonitor>(remote->monitorUtility, remote->epomConfig);
    // Without preload the cacheManager pointer stays null, so code that uses it has to test it
    // first.
    if (options.preload)
        remote->cacheManager = Cache::CacheManager::Create(common, basics.networkSettings, basics.helper,
                                                           remote->serviceManager, basics.analyticsHandler,
                                                           remote->cacheStateManager, basics.configProvider,
                                                           basics.ipResolver);
    return remote;
}

}  // namespace Quillfern::VelloranAdNetwork
