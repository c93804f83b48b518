#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ads/manager/AdPlacementHandlers.h"
#include "config/model/RewardItemInfo.h"

#include "ads/controller/AdSkippedReason.h"
#include "config/codecs/BoosterType.h"
#include "core/manager/BaseManager.h"
#include "progress/controller/PreLevelAdBoostPlacement.h"

namespace Dozered::Core::Config {
class PlacementInfo;
}

namespace Dozered::Core::Controller {
class AdvertisementController;
}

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

// The scene's ad service: turns a placement kind into its placement name and
// asks the game state's ad controller. Without a controller every placement
// is unavailable.
class AdvertisementManager : public Core::Manager::BaseManager<AdvertisementManager>, public IPreLevelAdBoostPlacement {
public:
    using AdSkippedReason = ::Dozered::Ads::AdSkippedReason;

    AdvertisementManager();

    void Init();
    bool IsInitialised() const { return _initialised; }
    void DeInit() override;

    // The placement name of a kind; none for the kinds without a placement.
    static std::optional<std::string> GetPlacementName(AdPlacementType type);
    const Core::Config::PlacementInfo* GetPlacementInfo(AdPlacementType type) const;

    // The pre-level ad boost: offered when the level has a random booster to
    // give, the placement is available and not capped; whether every boost of
    // the level was earned; its rewarded ad, whose end is told to `onFinish`.
    bool IsPreLevelAdBoostPlacementAvailable() const override;
    virtual bool HasEarnedAllPreLevelAdBoost() const;
    // The boosters earned by pre-level ad boosts for this level's attempt.
    std::vector<::Dozered::Common::Enum::BoosterType> CurrentPreLevelAdBoost() const;
    virtual void TryShowPreLevelAdBoost(std::function<void(bool success)> onFinish);

    bool CanShowAd(AdPlacementType type) const;
    bool CanShowAd(AdPlacementType type, AdSkippedReason& reason) const;
    // Fires AdvertisementWindowOpen and starts the ad when it may show;
    // onComplete(watched) when it ends. False, without onComplete, when none started.
    bool TryShowAd(AdPlacementType type, std::function<void(bool success)> onComplete);
    virtual bool IsPlacementAvailable(AdPlacementType type) const;
    virtual bool IsPlacementCapped(AdPlacementType type) const;
    AdStatus GetAdStatus(AdPlacementType type) const {
        if (!IsPlacementAvailable(type)) return AdStatus::PlacementNotAvailable;
        if (IsPlacementCapped(type)) return AdStatus::PlacementCapped;
        return CanShowAdNow(type) ? AdStatus::FullyAvailable : AdStatus::NoAdAvailable;
    }
    virtual bool CanShowAdNow(AdPlacementType type) const { return CanShowAd(type); }
    int32_t GetRemainingAdCount(AdPlacementType type) const;
    std::chrono::system_clock::duration GetRemainingCooldown(AdPlacementType type) const;
    int32_t GetAdTotalWatchCount(AdPlacementType type) const;
    bool IsPlacementShownToday(AdPlacementType type) const;
    // The rewarded ad of the lives placement; onComplete(true) once watched to its reward.
    virtual void TryRequestAd_Energy(std::function<void(bool success)> onComplete);
    // The sponsor chest's ad: the sponsor handler hears of its end before onComplete.
    void TryRequestAd_SponsorChest(std::function<void(bool success)> onComplete);
    // A draw from the pool of today's use; none without pools or placement.
    std::optional<std::vector<std::shared_ptr<Core::Config::RewardItemInfo>>> GetPlaceReward(AdPlacementType type) const;
    // Some interstitial placement had an ad watched today.
    bool ShownInterstitialForShopToday() const;
    bool NeedToShowShopByAd() const;

    // The first handler that is a T; none (logged) when there is none.
    template <class T>
    T* GetPlacementHandler() const {
        for (const auto& handler : _placementHandlers)
            if (auto* found = dynamic_cast<T*>(handler.get())) return found;
        LogHandlerNotFound(typeid(T).name());
        return nullptr;
    }

private:
    static Core::Controller::AdvertisementController* Ac();
    static void LogHandlerNotFound(const char* typeName);

    std::vector<std::unique_ptr<IAdPlacementHandler>> _placementHandlers;

    bool _initialised = false;
};

}  // namespace Dozered::Manager
