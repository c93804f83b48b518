#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/adsystem/AdError.h"
#include "engine/device/SystemLanguage.h"

namespace Dozered::Ads {

using Quillfern::AdSystem::AdError;

// What the ad system snapshots for debug screens.
struct DebugContainer {
    struct AdUnitResourceState {
        std::string FileName;
        bool IsEmbedded = false;
        std::optional<bool> IsDownloaded;
        std::string RequestState;
    };
    struct AdUnitState {
        std::string Id;
        std::string Type;  // "interstitial" or "rewarded_video"
        std::vector<AdUnitResourceState> Resources;
        std::optional<bool> IsValid;
        bool ShouldBeNext = false;
        int32_t WatchCount = 0;
    };
    struct LimitsInfo {
        std::string Type;  // "Interstitial" or "Reward"
        int32_t CurrentDayWatched = 0;
        int32_t CurrentWeekWatched = 0;
    };

    bool IsFeatureEnabled = false;
    std::string ConfigType;  // "remote" or "local"
    std::string ConfigVersion;
    std::string FallbackConfigVersion;
    std::vector<AdUnitState> AdUnits;
    std::vector<LimitsInfo> Limits;
    std::string PlayerPayingType;
    bool IsPlayerWhale = false;
    std::optional<float> PlayerTotalMoneySpent;
};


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
    // A snapshot of the configuration, the creatives and the limits for debug screens.
    virtual DebugContainer CollectDebugInfo() = 0;
    virtual void RegisterIAP(double price) = 0;
    virtual void RegisterDLC(const std::string& id) = 0;
    // The language of the ad network's window texts, when the network is switched on.
    virtual void OverrideLanguage(engine::SystemLanguage language) = 0;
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
