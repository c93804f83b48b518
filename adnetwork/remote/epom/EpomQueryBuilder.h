#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adnetwork/user/AdvertisingIdResolver.h"
#include "adnetwork/user/IIpResolver.h"
#include "adnetwork/user/UserDetector.h"
#include "adnetwork/utils/AdNetworkHelper.h"
#include "adnetwork/utils/HashUtility.h"
#include "adnetwork/utils/UriBuilderExtensions.h"
#include "ads/window/AdCommonSettings.h"
#include "engine/core/Handle.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

// The query of a native-ad request: the placement, the device, the player's
// address and time zone, and digests of the device and advertising ids.
class EpomQueryBuilder : public std::enable_shared_from_this<EpomQueryBuilder> {
public:
    // What the device reports; each may throw when the platform cannot tell.
    struct DeviceQueries {
        std::function<int()> utcOffsetMinutes;
        std::function<std::string()> uniqueIdentifier;
    };

    // Asks the driver to detect the advertising id once it starts. The device
    // queries default to the engine's device.
    static std::shared_ptr<EpomQueryBuilder> Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                    std::shared_ptr<Utils::HashUtility> hashUtility,
                                                    std::shared_ptr<IIpResolver> ipResolver,
                                                    std::shared_ptr<User::UserAgentProvider> userAgentProvider,
                                                    std::shared_ptr<User::AdvertisingIdResolver> advertisingIdResolver,
                                                    std::shared_ptr<User::DeviceDetector> deviceDetector,
                                                    engine::Handle<Utils::AdNetworkHelper> helper,
                                                    std::string applicationIdentifier, DeviceQueries device = {});

    void Init();
    Utils::QueryParams CreateQueryParams(const std::string& placementKey) const;
    const std::optional<std::string>& AdvertisingId() const { return _advertisingId; }

    // Whole hours of a UTC offset, truncated toward zero.
    static int HoursOf(int offsetMinutes) { return offsetMinutes / 60; }

private:
    EpomQueryBuilder() = default;
    std::optional<int> GetTimeZoneOffset() const;
    std::string GetDeviceUniqueIdentifier() const;

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<Utils::HashUtility> _hashUtility;
    std::shared_ptr<IIpResolver> _ipResolver;
    std::shared_ptr<User::UserAgentProvider> _userAgentProvider;
    std::shared_ptr<User::AdvertisingIdResolver> _advertisingIdResolver;
    std::shared_ptr<User::DeviceDetector> _deviceDetector;
    std::string _applicationIdentifier;
    DeviceQueries _device;
    std::optional<std::string> _advertisingId;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
