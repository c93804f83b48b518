#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/adsystem/IAdSystem.h"
#include "ads/provider/IAdvertisementProvider.h"

namespace Dozered::Ads {

// The features switch "ad_system", read on every use.
bool IsAdSystemFeatureEnabled();
// The in-house ad system of the application context; none before it is built.
std::shared_ptr<IAdSystem> ContextAdSystem();

// Shows the in-house ad system's ads. One show at a time: from ShowAd to the
// system's closed event, or to an immediate failure.
class AdSystemAdvertisementProvider final : public IAdvertisementProvider {
public:
    AdSystemAdvertisementProvider();
    explicit AdSystemAdvertisementProvider(std::shared_ptr<IAdSystem> adSystem);
    ~AdSystemAdvertisementProvider() override;

    bool IsInitialized() const override { return _isInitialized; }
    bool IsRewardedVideoAvailable() const override { return _adSystem && _adSystem->IsRewardedVideoReady(); }
    bool IsInterstitialReady() const override { return _adSystem && _adSystem->IsInterstitialReady(); }
    bool IsBannerVisible() const override { return false; }
    engine::Task<> Init() override;
    void Destroy() override;
    void ClearState() override {}
    void LoadInterstitial() override;
    void HideBanner() override;
    bool CanShowAd(AdType adType, const std::string& placementName) const override;
    void ShowAd(AdType adType, AdFinishCallback onFinish, const std::string& source,
                const Core::Rewards::RewardItemList& rewardItems) override;
    void SetAdSegment(const std::string&, const std::string&) override {}
    void OnAppPause(bool) override {}
    void TryLoadBanner() override {}

    bool IsShowing() const { return _currentShowingPlacement.has_value(); }

    // Passed with every show.
    bool TrackInHistory = true;
    std::optional<AdError> LatestError;
    bool IsThirdPartyAdsAvailable = false;

private:
    void ConsumeInterstitial(bool success);
    void ConsumeRewardAd(bool success);
    void OnInterstitialClosed();
    void OnRewardedClosed(bool success);
    void FireWatched();

    std::shared_ptr<IAdSystem> _adSystem;
    std::optional<std::string> _currentShowingPlacement;
    AdType _currentPlacementType = AdType::Unknown;
    AdFinishCallback _onAdFinish;
    bool _isInitialized = false;
    bool _isHiddenBanner = false;
    int _interstitialHandler = 0;
    int _rewardedHandler = 0;
};

}  // namespace Dozered::Ads
