#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/adsystem/AdError.h"

namespace Dozered::Ads {

using Quillfern::AdSystem::AdError;

// The in-house ad system as the game sees it. The game subscribes both closed
// events, calls Init once, hands over the stored history with LoadGlobalState
// after its own record loaded, asks whose turn and readiness before each ad,
// and reports each mediated ad back.
class IAdSystem {
public:
    using EventProperties = std::function<std::map<std::string, std::any>()>;
    using ImpressionData = std::map<std::string, std::any>;

    virtual ~IAdSystem() = default;

    virtual int32_t TotalAdWatchedCount() const = 0;
    virtual int32_t TotalAdInterstitialWatchedCount() const = 0;
    virtual int32_t TotalAdRewardedWatchedCount() const = 0;
    virtual bool IsAdNetworkReadyToUse() const = 0;
    virtual bool IsAdNetworkServiceAvailable() const = 0;
    // Handlers are told apart by the id the add returned.
    virtual int AddInterstitialAdClosedHandler(std::function<void()> handler) = 0;
    virtual void RemoveInterstitialAdClosedHandler(int id) = 0;
    virtual int AddRewardedVideoClosedHandler(std::function<void(bool consumed)> handler) = 0;
    virtual void RemoveRewardedVideoClosedHandler(int id) = 0;
    virtual void LoadGlobalState(const std::string& json) = 0;
    virtual void Init() = 0;
    virtual void Destroy() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool ShouldShowNextInterstitial() const = 0;
    virtual bool ShouldShowNextRewardedVideo() const = 0;
    virtual bool TryShowInterstitial(const std::string& placementName, bool trackInHistory,
                                     bool isThirdPartyAdsAvailable, const AdError* error) = 0;
    virtual void ForceShowInterstitial(const std::string& id) = 0;
    virtual void ForceShowAdNetworkInterstitialAd() = 0;
    virtual bool TryShowRewardedVideo(const std::string& placementName, bool trackInHistory,
                                      bool isThirdPartyAdsAvailable, EventProperties eventProperties,
                                      const AdError* error) = 0;
    virtual void ForceShowRewardedVideo(const std::string& id) = 0;
    virtual void ForceShowAdNetworkRewardedAd() = 0;
    virtual void TrackThirdPartyInterstitialWatched(const std::string& placementName) = 0;
    virtual void TrackThirdPartyRewardedWatched(const std::string& placementName) = 0;
    virtual void MigrateUserProperties(int32_t adInterstitialWatched, int32_t adRewardedWatched,
                                       int32_t totalWatched) = 0;
    virtual void SendThirdPartyInterstitialWatchEvents(const std::string& placementName,
                                                       const ImpressionData& impressionData,
                                                       const AdError* error) = 0;
    virtual void SendThirdPartyRewardedWatchEvents(const std::string& placementName,
                                                   const ImpressionData& impressionData, const AdError* error) = 0;
    virtual void RegisterIAP(double price) = 0;
    virtual void RegisterDLC(const std::string& id) = 0;
};

// Where the in-house ad system comes from: the game's set-up builds it
// through AdSystemFactory with its callbacks; without a running engine (no
// world for its runner objects) it is the offline stand-in, which is never
// ready and never has the turn, so every ad stays with the mediation, and
// only counts the watches it is told of.
class AdSystemInitializer {
public:
    static std::shared_ptr<IAdSystem> Offline();
};

}  // namespace Dozered::Ads
