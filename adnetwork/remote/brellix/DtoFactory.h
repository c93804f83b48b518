#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/remote/RequestRecords.h"
#include "adnetwork/remote/brellix/OpenRtb.h"
#include "adnetwork/user/IIpResolver.h"
#include "adnetwork/user/UserDetector.h"
#include "ads/window/AdCommonSettings.h"
#include "ads/window/ResolutionProvider.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

// Fills the exchange's bid request of an interstitial (a banner and a video
// impression, skippable) or a rewarded ad (one rewarded video impression,
// not skippable) from the device, the advertising id, the country, the
// public address, the screen and the app configuration. What is not known
// yet (the address, the country, the configuration) is left out or empty:
// the request is still built. Always held by a shared pointer.
class DtoFactory : public std::enable_shared_from_this<DtoFactory> {
public:
    using DtoCreated = std::function<void(std::shared_ptr<const Dto::AdRequestData> request)>;

    DtoFactory(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
               std::shared_ptr<const AdNetworkSettings> networkSettings, std::shared_ptr<IGeoResolver> geoResolver,
               std::shared_ptr<IIpResolver> ipResolver, std::shared_ptr<Internal::User::DeviceDetector> deviceDetector,
               std::shared_ptr<Internal::User::UserDetector> userDetector,
               std::shared_ptr<Internal::User::UserAgentProvider> userAgentProvider,
               std::shared_ptr<AdCommon::ResolutionProvider> resolutionProvider,
               std::shared_ptr<Config::AppConfigProvider> configProvider);

    // Refresh the advertising id, then call back with the request record.
    void CreateInterstitialAdRequest(const std::string& placementName, Dto::TimerPtr requestTimer,
                                     DtoCreated onDtoCreated);
    void CreateRewardedAdRequest(const std::string& placementName, Dto::TimerPtr requestTimer,
                                 DtoCreated onDtoCreated);

    Dto::OpenRTB::Request::BidRequest CreateInterstitialBidRequest(const std::string& placementName);
    Dto::OpenRTB::Request::BidRequest CreateRewardedBidRequest(const std::string& placementName);

    // 1920 by 1080 on a screen wider than high, else (a square one too) 1080 by 1920.
    static std::pair<int32_t, int32_t> GetCreativeResolution(const engine::Rect& screen);

private:
    Dto::OpenRTB::Request::BidRequest CreateCommonRequest(const std::string& placementName,
                                                          std::vector<Dto::OpenRTB::Request::Imp> impressions);
    Dto::OpenRTB::Request::App CreateApp(const std::string& placementName);
    Dto::OpenRTB::Request::Banner CreateBanner() const;
    Dto::OpenRTB::Request::Video CreateVideo(bool skip, bool rewarded) const;
    void Create(bool rewarded, const std::string& placementName, Dto::TimerPtr requestTimer, DtoCreated onDtoCreated);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<IGeoResolver> _geoResolver;
    std::shared_ptr<IIpResolver> _ipResolver;
    std::shared_ptr<Internal::User::DeviceDetector> _deviceDetector;
    std::shared_ptr<Internal::User::UserDetector> _userDetector;
    std::shared_ptr<Internal::User::UserAgentProvider> _userAgentProvider;
    std::shared_ptr<AdCommon::ResolutionProvider> _resolutionProvider;
    std::shared_ptr<Config::AppConfigProvider> _configProvider;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
