#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/user/AdvertisingIdResolver.h"

namespace Quillfern::VelloranAdNetwork::Internal::User {

// The advertising id the ad requests carry, and whether tracking is limited.
class UserDetector {
public:
    UserDetector(std::shared_ptr<const AdNetworkSettings> networkSettings,
                 std::shared_ptr<AdvertisingIdResolver> resolver);

    const std::string& AdvertisingId() const { return *_advertisingId; }
    void SetAdvertisingId(std::string id) { *_advertisingId = std::move(id); }

    // Asks the resolver again; stores its answer (also an empty one), then calls back.
    void Refresh(std::function<void()> callback = {});
    // Limited unless the host's tracking callback answers true, and limited
    // whenever the platform said so on the last detection.
    bool IsAdvertisingTrackingLimited() const;

private:
    std::shared_ptr<std::string> _advertisingId = std::make_shared<std::string>();
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<AdvertisingIdResolver> _resolver;
};

// The device as the ad requests describe it. Device types follow the OpenRTB list.
enum class OpenRtbDeviceType : int32_t { MobileOrTablet = 1, PersonalComputer = 2 };

class DeviceDetector {
public:
    std::string Model() const;
    std::string OperationSystem() const;
    bool IsMobilePlatform() const;
    OpenRtbDeviceType DeviceType() const {
        return IsMobilePlatform() ? OpenRtbDeviceType::MobileOrTablet : OpenRtbDeviceType::PersonalComputer;
    }
};

// The User-Agent of every request of the network that sets one:
// "<product>/<version> com.qf.adnetwork/2.5.0".
class UserAgentProvider {
public:
    UserAgentProvider(std::string productName, std::string productVersion)
        : _productName(std::move(productName)), _productVersion(std::move(productVersion)) {}
    std::string UserAgent() const;

private:
    std::string _productName;
    std::string _productVersion;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::User
