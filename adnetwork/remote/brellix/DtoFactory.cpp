/*
 * Builds the bid requests for interstitial and rewarded ads. Create first refreshes the user data
 * and assembles the request only in the refresh callback, because the advertising id and the
 * tracking limit are read from the same detector. The impressions are made first, a banner and a
 * video or a video alone, and CreateCommonRequest then adds the app, device, user and auction
 * fields that both kinds share. No request data is kept between calls; each request reads its
 * providers anew.
 */
#include "adnetwork/remote/brellix/DtoFactory.h"

#include "adnetwork/cache/CacheStateManager.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

using AdCommon::LogType;
using namespace Dto::OpenRTB::Request;
using Dto::OpenRTB::Texts;

// The geo and IP resolvers may be null and are checked where they are used, and a null resolution
// provider is replaced by a default one. The other objects are used without a check, so they must
// be given.
DtoFactory::DtoFactory(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                       std::shared_ptr<const AdNetworkSettings> networkSettings,
                       std::shared_ptr<IGeoResolver> geoResolver, std::shared_ptr<IIpResolver> ipResolver,
                       std::shared_ptr<Internal::User::DeviceDetector> deviceDetector,
                       std::shared_ptr<Internal::User::UserDetector> userDetector,
                       std::shared_ptr<Internal::User::UserAgentProvider> userAgentProvider,
                       std::shared_ptr<AdCommon::ResolutionProvider> resolutionProvider,
                       std::shared_ptr<Config::AppConfigProvider> configProvider)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _geoResolver(std::move(geoResolver)),
      _ipResolver(std::move(ipResolver)),
      _deviceDetector(std::move(deviceDetector)),
      _userDetector(std::move(userDetector)),
      _userAgentProvider(std::move(userAgentProvider)),
      _resolutionProvider(resolutionProvider ? std::move(resolutionProvider)
                                             : std::make_shared<AdCommon::ResolutionProvider>()),
      _configProvider(std::move(configProvider)) {}

// Maps the screen to one of two fixed sizes by orientation alone: 2400x1080 gives 1920x1080, and
// 800x1280 gives 1080x1920. A square screen counts as portrait because the comparison is strict.
std::pair<int32_t, int32_t> DtoFactory::GetCreativeResolution(const engine::Rect& screen) {
    if (screen.width > screen.height) return {1920, 1080};
    return {1080, 1920};
}

// The placement name serves as the app id. A missing config is logged but doesn't stop the
// request, which then goes out with the bundle unset.
App DtoFactory::CreateApp(const std::string& placementName) {
    App app;
    app.id = placementName;
    const auto& config = _configProvider->CurrentConfig();
    if (!config) {
        _commonSettings->LogFormat(LogType::Error, "Quillfern.DtoFactory.CreateApp: no config provided for platform '{0}'",
                                   {_networkSettings->Platform()});
    } else {
        app.bundle = config->Bundle;
    }
    return app;
}

// The size goes into a one-entry format list, whereas CreateVideo sets width and height on the
// video itself.
Banner DtoFactory::CreateBanner() const {
    const auto [w, h] = GetCreativeResolution(_resolutionProvider->CurrentResolution());
    Banner banner;
    Format format;
    format.w = w;
    format.h = h;
    banner.format = std::vector<Format>{format};
    banner.mimes = Texts{"jpg", "jpeg", "png"};
    banner.api = std::vector<ApiMode>{ApiMode::MRAID_1, ApiMode::MRAID_2, ApiMode::MRAID_3};
    return banner;
}

// The two flags are independent here; the callers pair them, skippable with not rewarded for
// interstitials and the reverse for rewarded ads.
Video DtoFactory::CreateVideo(bool skip, bool rewarded) const {
    const auto [w, h] = GetCreativeResolution(_resolutionProvider->CurrentResolution());
    Video video;
    video.mimes = Texts{"video/mp4"};
    video.protocols = std::vector<VideoFormat>{VideoFormat::VAST_2_0, VideoFormat::VAST_3_0,
                                               VideoFormat::VAST_2_0_Wrapper, VideoFormat::VAST_3_0_Wrapper};
    video.w = w;
    video.h = h;
    video.placement = VideoPlacementType::InterstitialOrSliderOrFloating;
    video.linearity = VideoLinearity::LinearOrInStream;
    video.skip = skip ? SkipMode::Yes : SkipMode::No;
    video.boxingallowed = BoxingAllowedMode::Yes;
    video.playbackmethod = std::vector<VideoPlaybackMethod>{VideoPlaybackMethod::InitiatesOnPageLoadWithSoundOn};
    video.pos = AdPosition::FullScreen;
    video.api = std::vector<ApiMode>{ApiMode::VPAID_2_0};
    video.ext = VideoExt{rewarded ? RewardedMode::Yes : RewardedMode::No};
    return video;
}

// Takes finished impressions and completes them along with the request, so the builders set only
// what differs between banner and video.
BidRequest DtoFactory::CreateCommonRequest(const std::string& placementName, std::vector<Imp> impressions) {
    BidRequest request;
    // A new id for each request, also when the same placement is asked for again.
    request.id = Cache::CacheStateManager::NewGuid();
    // The full-screen and secure marks must be set before the list is moved into the request
    // below.
    for (Imp& imp : impressions) {
        imp.instl = InstlMode::InterstitialOrFullScreen;
        imp.secure = SecureMode::Secure;
    }
    request.imp = std::move(impressions);
    request.app = CreateApp(placementName);

    Device device;
    device.ua = _userAgentProvider->UserAgent();
    Geo geo;
    // Without a resolver the country becomes empty text, while an unknown IP leaves device.ip
    // unset.
    geo.country = _geoResolver ? _geoResolver->CountryCode() : std::string();
    device.geo = geo;
    if (_ipResolver && _ipResolver->IP()) device.ip = *_ipResolver->IP();
    device.model = _deviceDetector->Model();
    device.os = _deviceDetector->OperationSystem();
    device.ifa = _userDetector->AdvertisingId();
    device.lmt = _userDetector->IsAdvertisingTrackingLimited() ? LmtMode::Limited : LmtMode::Unrestricted;
    // The detector's value is cast by number, so its device types must keep the same numbering as
    // OpenRtbDeviceType.
    device.devicetype = static_cast<OpenRtbDeviceType>(_deviceDetector->DeviceType());
    request.device = std::move(device);

    Dto::OpenRTB::Request::User user;
    // The same detector value as device.ifa, so the device and the user carry one id.
    user.id = _userDetector->AdvertisingId();
    request.user = std::move(user);

    // The callback is asked for each request, so a switch of the mode takes effect with the next
    // one. Without a callback the request is live.
    const auto& testMode = _networkSettings->IsTestModeCallback();
    request.test = testMode && testMode() ? TestMode::TestMode : TestMode::LiveMode;
    request.at = AtMode::FirstPrice;
    request.tmax = 2000;
    request.cur = Texts{"USD"};
    request.source = Source{};
    return request;
}

// Offers both kinds in one request, and the exchange may answer with bids for either. The ids come
// back as the bids' impid, where BrellixServiceManager::SelectBid looks for "video"; changing that
// id here would end its preference for video.
BidRequest DtoFactory::CreateInterstitialBidRequest(const std::string& placementName) {
    Imp banner;
    banner.id = "banner";
    banner.banner = CreateBanner();
    Imp video;
    video.id = "video";
    video.video = CreateVideo(true, false);
    return CreateCommonRequest(placementName, {std::move(banner), std::move(video)});
}

// Offers no banner impression, and the video is marked as not skippable and as rewarded.
BidRequest DtoFactory::CreateRewardedBidRequest(const std::string& placementName) {
    Imp video;
    video.id = "video";
    video.video = CreateVideo(false, true);
    return CreateCommonRequest(placementName, {std::move(video)});
}

// Common path of both ad kinds. The result arrives through the callback, after the refresh has
// finished.
void DtoFactory::Create(bool rewarded, const std::string& placementName, Dto::TimerPtr requestTimer,
                        DtoCreated onDtoCreated) {
    // The placement name is captured by copy, since the caller's reference may be gone when the
    // refresh ends. Capturing self keeps the factory alive until then, so it must be owned by a
    // shared_ptr.
    _userDetector->Refresh([self = shared_from_this(), rewarded, placementName, requestTimer, onDtoCreated] {
        auto data = std::make_shared<Dto::AdRequestData>();
        data->AdType = Analytics::ToString(rewarded ? Analytics::AdRequestType::RewardedVideo
                                                    : Analytics::AdRequestType::Interstitial);
        data->PlacementName = placementName;
        data->IsRewardedAd = rewarded;
        data->Payload = rewarded ? self->CreateRewardedBidRequest(placementName)
                                 : self->CreateInterstitialBidRequest(placementName);
        // The caller's timer is passed along with the data, so the later steps can measure against
        // the same one.
        data->RequestTimer = requestTimer;
        if (onDtoCreated) onDtoCreated(std::move(data));
    });
}

void DtoFactory::CreateInterstitialAdRequest(const std::string& placementName, Dto::TimerPtr requestTimer,
                                             DtoCreated onDtoCreated) {
    Create(false, placementName, std::move(requestTimer), std::move(onDtoCreated));
}

void DtoFactory::CreateRewardedAdRequest(const std::string& placementName, Dto::TimerPtr requestTimer,
                                         DtoCreated onDtoCreated) {
    Create(true, placementName, std::move(requestTimer), std::move(onDtoCreated));
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
