#pragma once

#include <memory>
#include <string>

#include "adnetwork/AdNetworkBasics.h"
#include "adnetwork/remote/brellix/BrellixRequestManager.h"
#include "adnetwork/remote/brellix/BrellixServiceManager.h"

namespace Quillfern::VelloranAdNetwork {

// The ad network's way to ads of the ad exchange, the second implementation
// of its ad service beside the native-ad server's (AdNetworkRemote.h): the
// endpoints and region, the bid request factory, the exchange's request
// manager, the app metadata of the ad CDN, the VAST reader, the ad service and
// its health monitor, built in that order over the network's standing parts
// and a creative cache.
class BrellixRemote {
public:
    struct Options {
        Internal::Remote::Brellix::EndpointFactory::Origins origins =
            Internal::Remote::Brellix::EndpointFactory::DefaultOrigins();
        // The ad CDN's origin, where "appMetadata.json" lives.
        std::string cdnOrigin;
        std::shared_ptr<AdCommon::ResolutionProvider> resolutionProvider;
        std::shared_ptr<AdCommon::LocalizationManager> localizationManager;
        // The health monitor's clock; the engine's real time unless given.
        Internal::Remote::ServiceMonitorUtility::Clock clock;
    };

    static std::shared_ptr<BrellixRemote> Create(const AdNetworkBasics& basics,
                                                 std::shared_ptr<Internal::Cache::CachedRequestManager> cache,
                                                 Options options);

    std::shared_ptr<Internal::Remote::Brellix::RegionDetector> regionDetector;
    std::shared_ptr<Internal::Remote::Brellix::EndpointManager> endpointManager;
    std::shared_ptr<Internal::Remote::Brellix::DtoFactory> dtoFactory;
    std::shared_ptr<Internal::Remote::Brellix::BrellixResponseSerializer> responseSerializer;
    std::shared_ptr<Internal::Remote::Brellix::BrellixRequestManager> requestManager;
    std::shared_ptr<Internal::Remote::Brellix::MetadataHandler> metadataHandler;
    std::shared_ptr<Internal::Vast::VastParser> vastParser;
    std::shared_ptr<Internal::Remote::Brellix::BrellixServiceManager> serviceManager;
    std::shared_ptr<Internal::Remote::ServiceMonitorUtility> monitorUtility;
    std::shared_ptr<Internal::Remote::Brellix::BrellixServiceMonitor> serviceMonitor;
};

}  // namespace Quillfern::VelloranAdNetwork
