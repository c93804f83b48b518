/*
 * Declares the calls through which the handlers of own creatives reach the ad system without
 * knowing its concrete type. At a close, a handler sends the analytics event of its kind first and
 * then calls the matching close method, passing on the flags its show was started with.
 */
#pragma once

#include <memory>
#include <string>

#include "ads/system/AdError.h"
#include "ads/system/settings/AdSystemSettings.h"
#include "ads/system/units/AdUnitState.h"

namespace Quillfern::AdSystem::Units {

// What the ad-unit handlers of own creatives call back on the ad system.
class IInternalAdSystem {
public:
    virtual ~IInternalAdSystem() = default;

    // The close-button delays of the fallback (built-in) or the current configuration.
    virtual float GetCloseInterstitialButtonShowDelay(bool isFallbackConfigUsed) const = 0;
    // Used instead of the interstitial delay when an interstitial stands in for a rewarded video.
    virtual float GetCloseRewardedVideoFallbackDelay(bool isFallbackConfigUsed) const = 0;
    // Opens the unit's link.
    virtual void ConsumeAdUnit(const IAdUnitState& adUnit) = 0;
    // Handlers pass false when they are released, which brings the sound back.
    virtual void ChangeBackgroundSoundMute(bool isMuted) = 0;
    // The error is null when the show carried none.
    virtual void SendInterstitialAdClosedAnalyticsEvents(const IAdUnitState& unitState, int32_t clickCount,
                                                         bool loadingError, bool isOfflineWatch, bool isAdNetworkTurn,
                                                         AdNetworkState adNetworkState, const AdError* error) = 0;
    virtual void CloseInterstitialWindow(const std::string& placementName, bool trackInHistory,
                                         bool isThirdPartyAdsAvailable, bool loadingError, bool isFallbackConfigUsed,
                                         bool asRewardedVideoFallback, bool withVideoFallbackReward,
                                         bool releaseWindow) = 0;
    // customData is empty when the show had no factory for it.
    virtual void SendRewardedClosedAnalyticsEvents(const IAdUnitState& unitState, int32_t clickCount,
                                                   const EventProperties& customData, bool loadingError,
                                                   bool isAdNetworkTurn, AdNetworkState adNetworkState,
                                                   const AdError* error) = 0;
    // Handlers set withReward for the reason Completed alone.
    virtual void CloseRewardedWindow(const std::string& placementName, bool trackInHistory,
                                     bool isThirdPartyAdsAvailable, bool withReward, bool loadingError,
                                     bool releaseWindow) = 0;
};

}  // namespace Quillfern::AdSystem::Units
