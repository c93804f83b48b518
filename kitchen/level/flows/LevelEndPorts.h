#pragma once

#include <cstdint>
#include <functional>

#include "config/codecs/SaleShowTrigger.h"

namespace Dozered::Manager {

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
