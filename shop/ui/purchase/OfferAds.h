#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/manager/AdvertisementManager.h"

namespace Dozered::Shop::UI {

// Whether a rewarded ad may show now, and why not.
struct AdShowCheck {
    bool Allowed = false;
    std::string SkipReason;
};

// What the offer buttons ask of the scene's ads. The default one reads the
// scene's advertisement manager; a scene or a test may put its own in place.
class IOfferAds {
public:
    using AdPlacementType = ::Dozered::Manager::AdPlacementType;
    virtual ~IOfferAds() = default;
    virtual bool Exists() const = 0;
    virtual bool IsPlacementAvailable(AdPlacementType placement) const = 0;
    virtual bool IsPlacementCapped(AdPlacementType placement) const = 0;
    virtual AdShowCheck CanShowAd(AdPlacementType placement) const = 0;
    // onAdEnded(true) once the ad was watched to its reward.
    virtual void TryShowAd(AdPlacementType placement, std::function<void(bool)> onAdEnded) = 0;
};

class OfferAds {
public:
    static IOfferAds& Current();
    // None puts the default one back.
    static void Set(std::shared_ptr<IOfferAds> ads);
};

}  // namespace Dozered::Shop::UI
