#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/user/IIpResolver.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

// The ad exchange's regional endpoints.
enum class EndpointRegion : int32_t { Unknown = 0, Europe = 1, America = 2, Asia = 3 };

const char* ToString(EndpointRegion region);

// The player's three-letter country code (ISO 3166-1 alpha-3, upper case) to
// the exchange region that serves it; every country but Antarctica. Africa,
// the Middle East and Oceania go to Asia.
class RegionMapping {
public:
    static const std::map<std::string, EndpointRegion>& CountryCodeToRegion();
};

// The base address (an origin, no trailing slash) of each region's endpoint.
class EndpointFactory {
public:
    using Origins = std::map<EndpointRegion, std::string>;
    // The deployment's origins; the three regions must be named.
    static Origins DefaultOrigins();

    explicit EndpointFactory(Origins origins = DefaultOrigins()) : _origins(std::move(origins)) {}
    // The region's origin; a region without one (Unknown) gets Europe's.
    std::string SelectDomain(EndpointRegion region) const;

private:
    Origins _origins;
};

// The region of the player's country, found once the geo resolver knows the
// country and kept from then on; until then every call asks again.
class RegionDetector {
public:
    RegionDetector(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                   std::shared_ptr<IGeoResolver> geoResolver)
        : _commonSettings(std::move(commonSettings)), _geoResolver(std::move(geoResolver)) {}

    EndpointRegion UserRegion() { return TryDetectRegionFromCountryCode(); }
    EndpointRegion TryDetectRegionFromCountryCode();
    // The table's region for the code; Unknown, with a warning, for a code it lacks.
    EndpointRegion DetectRegionFromCountryCode(const std::string& countryCode) const;

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<IGeoResolver> _geoResolver;
    EndpointRegion _region = EndpointRegion::Unknown;
};

// The exchange's request address: the player's region's origin and the app
// configuration's exchange id.
class EndpointManager {
public:
    EndpointManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                    std::shared_ptr<const AdNetworkSettings> networkSettings,
                    std::shared_ptr<Config::AppConfigProvider> configProvider,
                    std::shared_ptr<RegionDetector> regionDetector, EndpointFactory factory = EndpointFactory())
        : _commonSettings(std::move(commonSettings)),
          _networkSettings(std::move(networkSettings)),
          _configProvider(std::move(configProvider)),
          _regionDetector(std::move(regionDetector)),
          _factory(std::move(factory)) {}

    // Empty, with an error, without an app configuration for the platform.
    std::string CreateRequestUrl();
    std::string SelectDomain();

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<Config::AppConfigProvider> _configProvider;
    std::shared_ptr<RegionDetector> _regionDetector;
    EndpointFactory _factory;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
