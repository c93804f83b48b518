#include "adnetwork/remote/brellix/BrellixRemote.h"

namespace Quillfern::VelloranAdNetwork {

using namespace Internal;
using namespace Internal::Remote::Brellix;

std::shared_ptr<BrellixRemote> BrellixRemote::Create(const AdNetworkBasics& basics,
                                                     std::shared_ptr<Cache::CachedRequestManager> cache,
                                                     Options options) {
    auto remote = std::make_shared<BrellixRemote>();
    const auto& common = basics.commonSettings;
    remote->regionDetector = std::make_shared<RegionDetector>(common, basics.geoResolver);
    remote->endpointManager = std::make_shared<EndpointManager>(common, basics.networkSettings, basics.configProvider,
                                                                remote->regionDetector,
                                                                EndpointFactory(std::move(options.origins)));
    remote->dtoFactory = std::make_shared<DtoFactory>(common, basics.networkSettings, basics.geoResolver,
                                                      basics.ipResolver, basics.deviceDetector, basics.userDetector,
                                                      basics.userAgentProvider, std::move(options.resolutionProvider),
                                                      basics.configProvider);
    remote->responseSerializer = std::make_shared<BrellixResponseSerializer>(common);
    remote->requestManager =
        std::make_shared<BrellixRequestManager>(common, basics.networkSettings, remote->responseSerializer,
                                                remote->endpointManager, basics.logUtility, basics.userAgentProvider);
    auto localization = options.localizationManager ? std::move(options.localizationManager)
                                                    : std::make_shared<AdCommon::LocalizationManager>(common);
    remote->metadataHandler = std::make_shared<MetadataHandler>(
        common, basics.networkSettings, cache, std::move(localization),
        std::make_shared<const Enable::CdnConfigurator>(basics.networkSettings, std::move(options.cdnOrigin)));
    remote->vastParser = std::make_shared<Vast::VastParser>(common);
    remote->serviceManager = std::make_shared<BrellixServiceManager>(
        common, remote->dtoFactory, remote->requestManager, cache, remote->metadataHandler, remote->vastParser);
    // No extra status counts as reachable for the exchange.
    remote->monitorUtility = std::make_shared<Remote::ServiceMonitorUtility>(
        common, basics.networkSettings, std::set<int64_t>{}, std::move(options.clock));
    remote->serviceMonitor = std::make_shared<BrellixServiceMonitor>(remote->monitorUtility, remote->endpointManager);
    return remote;
}

}  // namespace Quillfern::VelloranAdNetwork
