#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/codecs/AdBreakType.h"
#include "config/codecs/BoosterType.h"
#include "config/codecs/SaleShowTrigger.h"
#include "config/model/RewardItemInfo.h"
#include "engine/async/Task.h"
#include "values/RewardsTrack.h"
#include "kitchen/level/flows/WinWindowShowParams.h"

namespace Dozered::Manager {

// The windows a running level opens: the kitchen window opener answers them.
// Each awaitable one completes when its window has closed.
class ILevelWindows {
public:
    virtual ~ILevelWindows() = default;

    // The last-chance windows once the limit runs out with the target not met.
    virtual void TryShowLastChanceWindowByTime() = 0;
    virtual void TryShowLastChanceWindowByVisitor() = 0;
    virtual void TryShowPauseWindow() = 0;
    // Whether the window manager shows any window now.
    virtual bool IsWindowShown() const = 0;

    // Hides the other windows and shows the win window; completes once its hide action has run.
    virtual engine::Task<> ShowWinWindow(const WinWindowShowParams& params, bool interstitialBeforeWin) = 0;
    virtual engine::Task<> ShowAdBreakWindow(::Dozered::Common::Enum::AdBreakType type, float seconds) = 0;
    virtual engine::Task<> ShowNoAdsOfferWindow() = 0;
    // The reward window of the track's pending rewards.
    virtual engine::Task<> ShowCommonRewardWindow(Core::Rewards::RewardsTrack track) = 0;
    // Queues the kept coins; the window may multiply them by a rewarded ad.
    virtual engine::Task<> ShowLossEarningsWindow(const std::shared_ptr<Core::Config::RewardItemInfo>& coinReward,
                                                  int32_t adMultiplier) = 0;
    virtual engine::Task<> ShowBoosterRecommendationWindow() = 0;
    virtual void ShowReplayWindow() = 0;
    virtual void ShowStartLevelWindowWithRecommendation(::Dozered::Common::Enum::BoosterType booster) = 0;
};

// The interstitials around a level's end.
enum class LevelInterstitial { EndOfLevel, LevelLeft, FailedLevel };

// What the end of a level asks of the ads, the shop and the leaderboards,
// which the game hands over at start-up. A missing entry is a service the
// game does not have: no ad, no offer, no sale.
struct LevelOutsideServices {
    std::function<bool(LevelInterstitial)> CanShowAd;
    // Starts the interstitial; false when none starts. `onComplete` runs when it closes.
    std::function<bool(LevelInterstitial, std::function<void()> onComplete)> TryShowAd;
    std::function<void()> MarkInterstitialShownAfterLevel;

    // The no-ads offer.
    std::function<bool()> NoAdsIsFirstShowWithEcpm;
    std::function<bool()> NoAdsNeedToAutoShowOffer;
    std::function<void()> LogNoAdsShownTime;

    std::function<void(Core::Config::SaleShowTrigger)> TryShowNewRegularSales;

    // Adds the coins to the total earned on levels and reports it to the platform leaderboard.
    std::function<void(int32_t)> AddEarnedMoneyToLeaderboardScore;

    static LevelOutsideServices& Current();

    bool HasAds() const { return CanShowAd && TryShowAd; }
    bool HasNoAdsOffer() const { return static_cast<bool>(NoAdsNeedToAutoShowOffer); }
    static bool Ask(const std::function<bool()>& query) { return query && query(); }

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("CanShowAd", CanShowAd);
        visit("TryShowAd", TryShowAd);
        visit("MarkInterstitialShownAfterLevel", MarkInterstitialShownAfterLevel);
        visit("NoAdsIsFirstShowWithEcpm", NoAdsIsFirstShowWithEcpm);
        visit("NoAdsNeedToAutoShowOffer", NoAdsNeedToAutoShowOffer);
        visit("LogNoAdsShownTime", LogNoAdsShownTime);
        visit("TryShowNewRegularSales", TryShowNewRegularSales);
        visit("AddEarnedMoneyToLeaderboardScore", AddEarnedMoneyToLeaderboardScore);
    }
};

}  // namespace Dozered::Manager
