/*
 * Decides whether an in-house interstitial or rewarded video may run, and drives it from the
 * request to the close. The game calls in through IAdSystem, while IInternalAdSystem offers the
 * calls that end a show: consuming the unit, sending the closed analytics and closing the window.
 * A request is packed into an InterstitialShow or RewardedShow, which either the ad network path
 * or the legacy path then takes. Configuration is read through the shared parts at each access, so
 * no copy is kept here.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adnetwork/IAdNetwork.h"
#include "ads/adsystem/IAdSystem.h"
#include "ads/system/AdSystemParts.h"
#include "ads/system/analytics/AdSystemAnalytics.h"
#include "ads/system/logic/AdSystemLogic.h"
#include "ads/system/units/AdUnitHandlers.h"
#include "ads/system/units/IInternalAdSystem.h"

namespace Dozered::Ads {

namespace AdSys = Quillfern::AdSystem;

// One loaded ad window as the in-house ad system drives it: it shows the ad
// unit and tells the handler of clicks and of the close.
class IAdSystemWindow {
public:
    virtual ~IAdSystemWindow() = default;
    // The unit comes by reference, so a window that needs it after this call must copy it. The
    // handler is shared, so a window that stores the pointer keeps the handler alive for as long
    // as it is on screen.
    virtual void Initialize(const Quillfern::AdCommon::AdUnit& adUnit,
                            std::shared_ptr<AdSys::Units::AdUnitHandlerBase> handler) = 0;
};

// Loads and releases the shared ad window; the window, its settings, screen
// size and texts stay with the manager.
class IAdSystemWindowManager {
public:
    virtual ~IAdSystemWindowManager() = default;
    // None when no window can be loaded.
    virtual IAdSystemWindow* LoadAdWindow() = 0;
    // Takes no window argument because there is one shared window. Treat a pointer obtained from
    // LoadAdWindow as invalid after this call.
    virtual void ReleaseAdWindow() = 0;
    virtual void DestroyAllAdWindows() = 0;
};

// One line for the log: the configuration, every creative with its files and the limits.
std::string DescribeDebugInfo(const DebugContainer& info);

// The in-house ad system: whether an own interstitial or rewarded video can
// be shown, whether the next ad is the in-house system's turn, and the shows
// themselves, first through the in-house ad network when that is switched on,
// else (or when it cannot fill) with the game's own creatives in the ad
// window, then once with a still picture of the built-in configuration. Every
// show raises exactly one closed event; every shown ad is recorded in the ad
// history. Links of own creatives are opened only when they are http, https
// or a store link, through the platform's URL opener, never a shell.
// Main thread only.
class AdSystem final : public IAdSystem,
                       public AdSys::Units::IInternalAdSystem,
                       public std::enable_shared_from_this<AdSystem> {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // Create the object under a shared_ptr, for instance with make_shared: shared_from_this throws
    // bad_weak_ptr when no shared_ptr owns the object, and that includes the time while this
    // constructor runs.
    AdSystem(std::shared_ptr<AdSys::AdSystemParts> parts,
             std::shared_ptr<Quillfern::VelloranAdNetwork::IAdNetwork> adNetwork,
             std::shared_ptr<IAdSystemWindowManager> windowManager, UrlOpener openUrl);

    ~AdSystem() override;

    // Returns a reference to the member, which adds no owner. Copy the shared_ptr if it must
    // outlive this object.
    const std::shared_ptr<Quillfern::VelloranAdNetwork::IAdNetwork>& AdNetwork() const { return _adNetwork; }
    const std::shared_ptr<AdSys::AdSystemParts>& Parts() const { return _parts; }

    // Whether an own creative's link may be opened.
    static bool IsOpenableUrl(const std::string& url);

    bool IsInternetReachable() const;
    bool IsFeatureEnabled() const;
    bool IsPlayerWhale() const;
    std::string PlayerPayingType() const;
    bool IsAdNetworkEnabled() const;
    AdSys::AdNetworkState GetInterstitialAdNetworkState(bool isThirdPartyAdsAvailable) const;
    AdSys::AdNetworkState GetRewardedVideoAdNetworkState(bool isThirdPartyAdsAvailable) const;
    void TryFlushAdHistory() const;

    // Gives out the same object that the const readiness queries work on, so changes made through
    // this reference show up in their answers.
    AdSys::Logic::AdSystemInterstitialLogic& InterstitialLogic() { return _interstitialLogic; }
    AdSys::Logic::AdSystemRewardedLogic& RewardedLogic() { return _rewardedLogic; }

    // IAdSystem
    int32_t TotalAdWatchedCount() const override;
    int32_t TotalAdInterstitialWatchedCount() const override;
    int32_t TotalAdRewardedWatchedCount() const override;
    bool IsAdNetworkReadyToUse() const override;
    bool IsAdNetworkServiceAvailable() const override;
    // Keep the returned id: std::function objects cannot be compared with each other, so the id is
    // what identifies the handler for removal.
    int AddInterstitialAdClosedHandler(std::function<void()> handler) override;
    void RemoveInterstitialAdClosedHandler(int id) override;
    int AddRewardedVideoClosedHandler(std::function<void(bool consumed)> handler) override;
    void RemoveRewardedVideoClosedHandler(int id) override;
    void LoadGlobalState(const std::string& json) override;
    void Init() override;
    void Destroy() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    bool IsRewardedVideoReady() const override;
    bool ShouldShowNextInterstitial() const override;
    bool ShouldShowNextRewardedVideo() const override;
    // A null error means there is none to report. This four-argument form is the public entry; the
    // private overload adds the choice of configuration and the rewarded fallback flag.
    bool TryShowInterstitial(const std::string& placementName, bool trackInHistory, bool isThirdPartyAdsAvailable,
                             const AdError* error) override;
    void ForceShowInterstitial(const std::string& id) override;
    void ForceShowAdNetworkInterstitialAd() override;
    bool TryShowRewardedVideo(const std::string& placementName, bool trackInHistory, bool isThirdPartyAdsAvailable,
                              EventProperties eventProperties, const AdError* error) override;
    void ForceShowRewardedVideo(const std::string& id) override;
    void ForceShowAdNetworkRewardedAd() override;
    void TrackThirdPartyInterstitialWatched(const std::string& placementName) override;
    void TrackThirdPartyRewardedWatched(const std::string& placementName) override;
    void MigrateUserProperties(int32_t adInterstitialWatched, int32_t adRewardedWatched,
                               int32_t totalWatched) override;
    void SendThirdPartyInterstitialWatchEvents(const std::string& placementName, const ImpressionData& impressionData,
                                               const AdError* error) override;
    void SendThirdPartyRewardedWatchEvents(const std::string& placementName, const ImpressionData& impressionData,
                                           const AdError* error) override;
    void RegisterIAP(double price) override;
    void RegisterDLC(const std::string& id) override;
    DebugContainer CollectDebugInfo() override;
    void OverrideLanguage(engine::SystemLanguage language) override;

    // IInternalAdSystem
    float GetCloseInterstitialButtonShowDelay(bool isFallbackConfigUsed) const override;
    float GetCloseRewardedVideoFallbackDelay(bool isFallbackConfigUsed) const override;
    void ConsumeAdUnit(const AdSys::Units::IAdUnitState& adUnit) override;
    void ChangeBackgroundSoundMute(bool isMuted) override;
    void SendInterstitialAdClosedAnalyticsEvents(const AdSys::Units::IAdUnitState& unitState, int32_t clickCount,
                                                 bool loadingError, bool isOfflineWatch, bool isAdNetworkTurn,
                                                 AdSys::AdNetworkState adNetworkState, const AdError* error) override;
    // The flags describe the show that is ending and must match how it was started, since this
    // call has no show record to look them up in. An interstitial can stand in for a rewarded
    // video, so asRewardedVideoFallback marks that case and withVideoFallbackReward carries its
    // reward result.
    void CloseInterstitialWindow(const std::string& placementName, bool trackInHistory, bool isThirdPartyAdsAvailable,
                                 bool loadingError, bool isFallbackConfigUsed, bool asRewardedVideoFallback,
                                 bool withVideoFallbackReward, bool releaseWindow) override;
    void SendRewardedClosedAnalyticsEvents(const AdSys::Units::IAdUnitState& unitState, int32_t clickCount,
                                           const AdSys::EventProperties& customData, bool loadingError,
                                           bool isAdNetworkTurn, AdSys::AdNetworkState adNetworkState,
                                           const AdError* error) override;
    // Unlike the interstitial close, this has no fallback flags: a rewarded request served by an
    // interstitial is closed through CloseInterstitialWindow.
    void CloseRewardedWindow(const std::string& placementName, bool trackInHistory, bool isThirdPartyAdsAvailable,
                             bool withReward, bool loadingError, bool releaseWindow) override;

private:
    // Holds everything one interstitial request needs as values, so a copy stays usable after the
    // caller's arguments are gone.
    struct InterstitialShow {
        std::string placementName;
        bool trackInHistory = false;
        bool isThirdPartyAdsAvailable = false;
        bool useFallbackConfig = false;
        bool asRewardedVideoFallback = false;
        bool isAdNetworkTurn = false;
        AdSys::AdNetworkState state = AdSys::AdNetworkState::UNKNOWN;
        // Stored by value, while the show methods take a pointer; empty corresponds to a null
        // pointer.
        std::optional<AdError> error;
    };
    struct RewardedShow {
        std::string placementName;
        bool trackInHistory = false;
        bool isThirdPartyAdsAvailable = false;
        EventProperties eventProperties;
        bool isAdNetworkTurn = false;
        AdSys::AdNetworkState state = AdSys::AdNetworkState::UNKNOWN;
        std::optional<AdError> error;
    };

    // The argument count selects this overload: six here against four in the public one. Keep the
    // two bools before the error when changing either signature.
    bool TryShowInterstitial(const std::string& placementName, bool trackInHistory, bool isThirdPartyAdsAvailable,
                             bool useFallbackConfig, bool asRewardedVideoFallback, const AdError* error);
    void ShowAdNetworkInterstitial(const InterstitialShow& show);
    bool TryShowLegacyInterstitial(const InterstitialShow& show);
    void ShowAdNetworkRewarded(const RewardedShow& show);
    // The last flag says whether an interstitial may be tried in place of the video; it is passed
    // beside the show record because RewardedShow has no such field.
    bool TryShowLegacyRewardedVideo(const RewardedShow& show, bool tryToUseInterstitialFallback);
    // Static, so the result depends on the given state and not on this object. It yields the type
    // that IAdSystemWindow::Initialize expects.
    static Quillfern::AdCommon::AdUnit CreateAdUnitFromState(const AdSys::Units::IAdUnitState& state);
    // Adapts the caller's event properties to the factory type the rewarded handler takes.
    AdSys::Units::AdUnitRewardedHandler::CustomDataFactory SafeEventPropertiesCallback(EventProperties function) const;
    // One template serves both logic types, so a change here affects interstitials and rewarded
    // videos alike. It is const yet takes a non-const logic, which is why the logic members are
    // mutable.
    template <typename Logic>
    bool IsReady(Logic& logic) const;
    template <typename Logic>
    bool ShouldShowNext(Logic& logic, std::string_view offlineNote) const;
    // Takes the turn as a plain bool, so the rule is independent of the ad format whose history
    // gave it.
    AdSys::AdNetworkState GetAdNetworkState(bool historyTurn, bool isThirdPartyAdsAvailable) const;
    void SetupUserProperties() const;
    void FireInterstitialAdClosedEvent();
    void FireRewardedClosedEvent(bool withReward);
    void Log(Quillfern::AdCommon::LogType type, std::string_view message) const;
    void LogFormat(Quillfern::AdCommon::LogType type, std::string_view format,
                   const Quillfern::AdCommon::FormatArgs& args) const;
    // Gives the same object as ConfigFor(false). Both dereference _parts and its
    // runtimeStateHolder, so neither may be null.
    const AdSys::Config::AdConfig& CurrentConfig() const { return _parts->runtimeStateHolder->Config; }
    // Passing true picks FallbackConfig, false picks Config. The result is a reference into the
    // state holder, so it reflects later changes there and must not be kept beyond the holder's
    // life.
    const AdSys::Config::AdConfig& ConfigFor(bool fallback) const {
        return fallback ? _parts->runtimeStateHolder->FallbackConfig : _parts->runtimeStateHolder->Config;
    }
    template <typename Logic, typename Configs>
    void CollectAdUnits(Logic& logic, const Configs& configs, const char* type,
                        const std::unordered_map<std::string, bool>& validity, DebugContainer& info);
    DebugContainer::AdUnitResourceState CollectResource(const std::string& fileName) const;

    // Declared ahead of the logic and analytics members: members are built in declaration order
    // and destroyed in reverse, so the parts exist before those members and are released after
    // them.
    std::shared_ptr<AdSys::AdSystemParts> _parts;
    std::shared_ptr<Quillfern::VelloranAdNetwork::IAdNetwork> _adNetwork;
    std::shared_ptr<IAdSystemWindowManager> _windowManager;
    // Calling an empty std::function throws bad_function_call, so test it before use if no opener
    // may have been given.
    UrlOpener _openUrl;
    // Mutable because const queries such as IsInterstitialReady need to pass a non-const logic to
    // the shared templates.
    mutable AdSys::Logic::AdSystemInterstitialLogic _interstitialLogic;
    mutable AdSys::Logic::AdSystemRewardedLogic _rewardedLogic;
    AdSys::Analytics::AdSystemAnalytics _analytics;
    // Keyed by handler id; std::map iterates in ascending key order, so lower ids come first.
    std::map<int, std::function<void()>> _interstitialClosedHandlers;
    std::map<int, std::function<void(bool)>> _rewardedClosedHandlers;
    int _handlerIds = 0;
};

}  // namespace Dozered::Ads
