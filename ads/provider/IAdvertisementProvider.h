#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/codecs/AdType.h"
#include "config/model/RewardItem.h"
#include "engine/async/Task.h"

namespace Dozered::Ads {

using ::Dozered::Common::Enum::AdType;

// Called at most once per show with (placement name, watched).
using AdFinishCallback = std::function<void(const std::string& placement, bool success)>;

// One source of ads. A watched ad is reported by firing AdvertisementWatched
// and then calling the show's finish callback; everything runs on the main thread.
class IAdvertisementProvider {
public:
    virtual ~IAdvertisementProvider() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsBannerVisible() const = 0;
    virtual engine::Task<> Init() = 0;
    virtual void Destroy() = 0;
    virtual void ClearState() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void HideBanner() = 0;
    virtual bool CanShowAd(AdType adType, const std::string& placementName) const = 0;
    virtual void ShowAd(AdType adType, AdFinishCallback onFinish, const std::string& source,
                        const Core::Rewards::RewardItemList& rewardItems) = 0;
    virtual void SetAdSegment(const std::string& segmentName, const std::string& segmentValue) = 0;
    virtual void OnAppPause(bool inPause) = 0;
    virtual void TryLoadBanner() = 0;
};

// A provider that wraps a mediated one (the mediation wrapper).
class IAdvertisementProviderWrapper {
public:
    virtual ~IAdvertisementProviderWrapper() = default;
    // The game's own in-house provider.
    virtual IAdvertisementProvider* AdSystemProvider() const = 0;
    // The mediated provider it wraps.
    virtual IAdvertisementProvider* ThirdPartyProvider() const = 0;
};

}  // namespace Dozered::Ads
