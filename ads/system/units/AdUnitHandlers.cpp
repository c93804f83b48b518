/*
 * Turns what happens to a shown own creative into calls on the ad system: a click consumes the ad
 * unit, a close sends the analytics and then closes the window, and a release unmutes the
 * background sound. The handlers hold the system weakly and lock it for each use, so once it is
 * gone these calls are skipped. The clicks counted by OpenAdUrl travel with the closing event.
 */
#include "ads/system/units/AdUnitHandlers.h"

namespace Quillfern::AdSystem::Units {

using AdCommon::CloseReason;
using AdCommon::LogType;

bool IsLoadingError(CloseReason reason) {
    // The test is a numeric range, so it relies on the order of the enum: a loading error added to
    // CloseReason must lie between these two values, and other reasons must stay outside them.
    const auto value = static_cast<int32_t>(reason);
    return value >= static_cast<int32_t>(CloseReason::Error_InvalidTemplate) &&
           value <= static_cast<int32_t>(CloseReason::Error_BackgroundVideoError);
}

void AdUnitHandlerBase::OpenAdUrl(const AdCommon::AdUnit&) {
    if (auto system = _system.lock()) system->ConsumeAdUnit(*_adUnitState);
    // The click is counted even when the system is already gone and nothing was opened.
    ++_clicks;
}

void AdUnitHandlerBase::Release() {
    _commonSettings->Log(LogType::Log, std::string("Quillfern.AdSystem.") + _className + ".Release: called");
    if (auto system = _system.lock()) system->ChangeBackgroundSoundMute(false);
}

AdUnitInterstitialHandler::AdUnitInterstitialHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                     std::weak_ptr<IInternalAdSystem> system,
                                                     std::shared_ptr<const IAdUnitState> adUnitState, Show show)
    : AdUnitHandlerBase(std::move(commonSettings), std::move(system), std::move(adUnitState),
                        "AdWindowInterstitialHandler"),
      _show(std::move(show)) {}

std::optional<float> AdUnitInterstitialHandler::GetCloseAdButtonShowTimer(const AdCommon::AdUnit&) const {
    auto system = _system.lock();
    if (!system) return std::nullopt;
    return _show.asRewardedVideoFallback ? system->GetCloseRewardedVideoFallbackDelay(_show.isFallbackConfigUsed)
                                         : system->GetCloseInterstitialButtonShowDelay(_show.isFallbackConfigUsed);
}

void AdUnitInterstitialHandler::OnClose(const AdCommon::AdUnit&, CloseReason reason) {
    const bool loadingError = IsLoadingError(reason);
    auto system = _system.lock();
    if (!system) return;
    // The analytics go out before the window is closed. The error is passed as a pointer into this
    // handler's own _show, or null when the show had none, so it is valid only as long as the
    // handler.
    system->SendInterstitialAdClosedAnalyticsEvents(*_adUnitState, _clicks, loadingError, _show.isOfflineWatch,
                                                    _show.isAdNetworkTurn, _show.adNetworkState,
                                                    _show.error ? &*_show.error : nullptr);
    system->CloseInterstitialWindow(_show.placementName, _show.trackInHistory, _show.isThirdPartyAdsAvailable,
                                    loadingError, _show.isFallbackConfigUsed, _show.asRewardedVideoFallback,
                                    reason == CloseReason::Completed && _show.asRewardedVideoFallback, true);
}

AdUnitRewardedHandler::AdUnitRewardedHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                             std::weak_ptr<IInternalAdSystem> system,
                                             std::shared_ptr<const IAdUnitState> adUnitState,
                                             CustomDataFactory customDataFactory, Show show)
    : AdUnitHandlerBase(std::move(commonSettings), std::move(system), std::move(adUnitState),
                        "AdWindowRewardedHandler"),
      _customDataFactory(std::move(customDataFactory)),
      _show(std::move(show)) {}

void AdUnitRewardedHandler::OnClose(const AdCommon::AdUnit&, CloseReason reason) {
    const bool loadingError = IsLoadingError(reason);
    auto system = _system.lock();
    if (!system) return;
    // Asked for only after the lock succeeded, so a close without a system never runs the factory.
    // An empty factory gives empty properties.
    const EventProperties customData = _customDataFactory ? _customDataFactory() : EventProperties();
    system->SendRewardedClosedAnalyticsEvents(*_adUnitState, _clicks, customData, loadingError, _show.isAdNetworkTurn,
                                              _show.adNetworkState, _show.error ? &*_show.error : nullptr);
    // Here completion alone earns the reward.
    system->CloseRewardedWindow(_show.placementName, _show.trackInHistory, _show.isThirdPartyAdsAvailable,
                                reason == CloseReason::Completed, loadingError, true);
}

}  // namespace Quillfern::AdSystem::Units
