/*
 * Turns the host's optional arguments into stored settings, so that a reader never has to choose a
 * default itself. Callbacks that have a default are replaced when empty, and numbers and flags
 * when absent. The remaining arguments are stored as given, so a null resolver, an empty function
 * or an absent store override reaches the readers unchanged.
 */
#include "adnetwork/AdNetworkSettings.h"

namespace Quillfern::VelloranAdNetwork {

AdNetworkSettings::AdNetworkSettings(std::string platform, BoolCallback isTestMode, BoolCallback isDebugMode,
                                     std::optional<float> interstitialCloseButtonShowDelay,
                                     std::shared_ptr<IIpResolver> customIpResolver,
                                     std::shared_ptr<IGeoResolver> customGeoResolver,
                                     std::shared_ptr<AdCommon::AdWindowManager> customAdWindowManager,
                                     TrackingEnabledCallback isAdvertisingTrackingEnabled,
                                     std::optional<float> webRequestTimeOut,
                                     std::optional<float> backgroundWebRequestTimeOut, UserIdCallback userId,
                                     std::optional<std::string> overrideAppStore, OpenUrlMethod customOpenUrl,
                                     IpResolvedCallback onIpResolved, std::optional<bool> alwaysResolveIp,
                                     std::optional<bool> sendAmplitudeEvents)
    : _platform(std::move(platform)),
      _isTestMode(isTestMode ? std::move(isTestMode) : BoolCallback(Defaults::IsTestMode)),
      _isDebugMode(isDebugMode ? std::move(isDebugMode) : BoolCallback(Defaults::IsDebugMode)),
      _interstitialCloseButtonShowDelay(
          interstitialCloseButtonShowDelay.value_or(Defaults::InterstitialCloseButtonShowDelay)),
      _customIpResolver(std::move(customIpResolver)),
      _customGeoResolver(std::move(customGeoResolver)),
      _customAdWindowManager(std::move(customAdWindowManager)),
      _isTrackingEnabled(isAdvertisingTrackingEnabled
                             ? std::move(isAdvertisingTrackingEnabled)
                             : TrackingEnabledCallback(
                                   AdvertisingTrackingEnabledDefaultFactory::IsAdvertisingTrackingEnabledCallback)),
      _webRequestTimeOut(webRequestTimeOut.value_or(Defaults::WebRequestTimeOut)),
      _backgroundWebRequestTimeOut(backgroundWebRequestTimeOut.value_or(Defaults::BackgroundWebRequestTimeOut)),
      _userId(std::move(userId)),
      _overrideAppStore(std::move(overrideAppStore)),
      _customOpenUrl(std::move(customOpenUrl)),
      _onIpResolved(std::move(onIpResolved)),
      _alwaysResolveIp(alwaysResolveIp.value_or(Defaults::AlwaysResolveIp)),
      _sendAmplitudeEvents(sendAmplitudeEvents.value_or(Defaults::SendAmplitudeEvents)) {}

}  // namespace Quillfern::VelloranAdNetwork
