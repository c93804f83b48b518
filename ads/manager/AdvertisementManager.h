#pragma once

#include <cstdint>
#include <functional>

#include "core/manager/BaseManager.h"
#include "kitchen/level/controller/PreLevelAdBoostPlacement.h"

namespace Dozered::Manager {

// The scene's ad placements by kind (the values the placements table uses).
enum class AdPlacementType : int32_t {
    Life = 0,
    Upgrade = 2,
    PreLevelBoost = 3,
    PostLevelBoost = 4,
    SponsorChest = 5,
    InterstitialEndOfLevel = 6,
    TaskWindowReward = 7,
    InterstitialLevelLeft = 8,
    InterstitialFailedLevel = 9,
    ReplayBoosterRecommendation = 11,
    AdOffer = 12,
    MultiplicationRewards = 13
};

enum class AdStatus : int32_t { FullyAvailable = 0, NoAdAvailable = 1, PlacementNotAvailable = 2, PlacementCapped = 3 };

// The scene's ad placements.
class AdvertisementManager : public Core::Manager::BaseManager<AdvertisementManager>, public IPreLevelAdBoostPlacement {
public:
    void Init() { _initialised = true; }
    bool IsInitialised() const { return _initialised; }
    // The pre-level ad boost: whether it may be offered on this level (not yet:
    // no placement is served), whether every boost of the level was earned, and
    // its rewarded ad, whose end is told to `onFinish` (never a success here).
    bool IsPreLevelAdBoostPlacementAvailable() const override { return false; }
    virtual bool HasEarnedAllPreLevelAdBoost() const { return false; }
    virtual void TryShowPreLevelAdBoost(std::function<void(bool success)> onFinish) {
        if (onFinish) onFinish(false);
    }

    // A placement is enabled and passes its player conditions; capped by its
    // daily limit or interval; and whether an ad can show now. No placement is
    // served yet, so none is available.
    virtual bool IsPlacementAvailable(AdPlacementType) const { return false; }
    virtual bool IsPlacementCapped(AdPlacementType) const { return false; }
    AdStatus GetAdStatus(AdPlacementType type) const {
        if (!IsPlacementAvailable(type)) return AdStatus::PlacementNotAvailable;
        if (IsPlacementCapped(type)) return AdStatus::PlacementCapped;
        return CanShowAdNow(type) ? AdStatus::FullyAvailable : AdStatus::NoAdAvailable;
    }
    virtual bool CanShowAdNow(AdPlacementType) const { return false; }
    // The rewarded ad of the lives placement; onComplete(true) once watched to its reward.
    virtual void TryRequestAd_Energy(std::function<void(bool success)> onComplete) {
        if (onComplete) onComplete(false);
    }

private:
    bool _initialised = false;
};

}  // namespace Dozered::Manager
