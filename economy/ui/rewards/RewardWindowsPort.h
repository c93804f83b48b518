#pragma once

#include <cstdint>
#include <functional>

namespace Dozered::Economy::UI::Rewards {

// What the reward window, its item views, the rewards flow and the flights ask
// of the features above the economy (the ads, the settings window, the meta
// scene's pager), which the game wires when it is installed. Unset parts answer
// as a game without those features: no endless no-ads, no social page reward,
// and every HUD element on the page in view (a scene without meta screens).
struct RewardWindowsPort {
    std::function<bool()> isEndlessNoAdsActive;
    // The settings window's social page visit pays its reward once.
    std::function<void()> tryShowFacebookReward;
    // Whether the meta scene's pager shows that page (a `MetaScreenType` value).
    std::function<bool(int32_t metaScreen)> isMetaScreenSelected;

    static RewardWindowsPort& Current();

    bool IsEndlessNoAdsActive() const { return isEndlessNoAdsActive && isEndlessNoAdsActive(); }
    void TryShowFacebookReward() const {
        if (tryShowFacebookReward) tryShowFacebookReward();
    }
    bool IsMetaScreenSelected(int32_t metaScreen) const { return !isMetaScreenSelected || isMetaScreenSelected(metaScreen); }

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("isEndlessNoAdsActive", isEndlessNoAdsActive);
        visit("tryShowFacebookReward", tryShowFacebookReward);
        visit("isMetaScreenSelected", isMetaScreenSelected);
    }
};

}  // namespace Dozered::Economy::UI::Rewards
