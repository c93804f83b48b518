#pragma once

#include <string>

#include "ads/provider/IAdvertisementProvider.h"

namespace Dozered::Ads {

// The simulated ad source of this build: ready whenever the internet is
// reachable, and every show counts as watched at once.
class FakeAdProvider final : public IAdvertisementProvider {
public:
    bool IsInitialized() const override { return true; }
    bool IsRewardedVideoAvailable() const override;
    bool IsInterstitialReady() const override;
    bool IsBannerVisible() const override { return true; }
    engine::Task<> Init() override;
    void Destroy() override {}
    void ClearState() override {}
    void LoadInterstitial() override {}
    void HideBanner() override {}
    bool CanShowAd(AdType adType, const std::string& placementName) const override;
    // Fires AdvertisementWatched (empty impression data, not internal, no
    // error), then calls onFinish(source, true) when given.
    void ShowAd(AdType adType, AdFinishCallback onFinish, const std::string& source,
                const Core::Rewards::RewardItemList& rewardItems) override;
    void SetAdSegment(const std::string&, const std::string&) override {}
    void OnAppPause(bool) override {}
    void TryLoadBanner() override {}
};

}  // namespace Dozered::Ads
