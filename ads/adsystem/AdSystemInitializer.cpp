/*
 * Provides an ad system that shows nothing and only counts. Every readiness, turn and show
 * question is answered with false, which sends callers to the mediation, while the reported
 * watches add up in two counters that the totals are read from. The counters live in the object
 * alone and are not saved.
 */
#include "ads/adsystem/IAdSystem.h"

namespace Dozered::Ads {

namespace {

// Never its turn and never ready: every ad is left to the mediation.
class OfflineAdSystem final : public IAdSystem {
public:
    // There is no third counter, so the total cannot drift from the two kinds it is made of.
    int32_t TotalAdWatchedCount() const override { return _interstitials + _rewarded; }
    int32_t TotalAdInterstitialWatchedCount() const override { return _interstitials; }
    int32_t TotalAdRewardedWatchedCount() const override { return _rewarded; }
    bool IsAdNetworkReadyToUse() const override { return false; }
    bool IsAdNetworkServiceAvailable() const override { return false; }
    // The handler is dropped, since no ad of this system ever closes. Callers still get a distinct
    // id: both kinds draw from one counter, which starts at 1, so 0 can stand for no handler.
    int AddInterstitialAdClosedHandler(std::function<void()>) override { return ++_handlerIds; }
    void RemoveInterstitialAdClosedHandler(int) override {}
    int AddRewardedVideoClosedHandler(std::function<void(bool)>) override { return ++_handlerIds; }
    void RemoveRewardedVideoClosedHandler(int) override {}
    void LoadGlobalState(const std::string&) override {}
    void Init() override {}
    void Destroy() override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return false; }
    bool IsRewardedVideoReady() const override { return false; }
    bool ShouldShowNextInterstitial() const override { return false; }
    bool ShouldShowNextRewardedVideo() const override { return false; }
    // False tells the caller that nothing was shown, so a closed event must not be waited for.
    bool TryShowInterstitial(const std::string&, bool, bool, const AdError*) override { return false; }
    void ForceShowInterstitial(const std::string&) override {}
    void ForceShowAdNetworkInterstitialAd() override {}
    bool TryShowRewardedVideo(const std::string&, bool, bool, EventProperties, const AdError*) override { return false; }
    void ForceShowRewardedVideo(const std::string&) override {}
    void ForceShowAdNetworkRewardedAd() override {}
    // Together with the rewarded counterpart and the migration, this is the only call that changes
    // the counts.
    void TrackThirdPartyInterstitialWatched(const std::string&) override { ++_interstitials; }
    void TrackThirdPartyRewardedWatched(const std::string&) override { ++_rewarded; }
    // Adds to the counts instead of replacing them and ignores the third value. After 2
    // interstitials and no rewarded videos, a migration of 5 and 7 gives 7 and 7, a total of 14.
    void MigrateUserProperties(int32_t interstitials, int32_t rewarded, int32_t) override {
        _interstitials += interstitials;
        _rewarded += rewarded;
    }
    void SendThirdPartyInterstitialWatchEvents(const std::string&, const ImpressionData&, const AdError*) override {}
    void SendThirdPartyRewardedWatchEvents(const std::string&, const ImpressionData&, const AdError*) override {}
    void RegisterIAP(double) override {}
    void RegisterDLC(const std::string&) override {}
    // A default container: feature off, no version texts, no creatives and no limits.
    DebugContainer CollectDebugInfo() override { return {}; }
    void OverrideLanguage(engine::SystemLanguage) override {}

private:
    int32_t _interstitials = 0;
    int32_t _rewarded = 0;
    int _handlerIds = 0;
};

}  // namespace

// Each call makes a new object with its counts at zero, so callers that should share counts have
// to share the pointer.
std::shared_ptr<IAdSystem> AdSystemInitializer::Offline() { return std::make_shared<OfflineAdSystem>(); }

}  // namespace Dozered::Ads
