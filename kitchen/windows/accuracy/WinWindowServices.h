#pragma once

#include <functional>
#include <string>

namespace Dozered::Kitchen::Windows {

// What the win window and its accuracy game ask of the shop, the ads and the
// analytics, handed over by the game at start-up. A missing entry is a
// service the game does not have: a player who never paid, no rewarded ad.
struct WinWindowServices {
    std::function<bool()> IsPayer;
    // Whether a rewarded ad of the multiplication placement can show now; the reason when not.
    std::function<bool(std::string& reason)> CanShowMultiplicationAd;
    // Shows it; the callback tells whether it completed.
    std::function<void(std::function<void(bool success)>)> TryShowMultiplicationAd;
    // The placement's cycle time in seconds (its "speed").
    std::function<float()> MultiplicationCycleTime;
    std::function<void(float result, const std::string& contentType)> LogClickAccuracyGameGetButton;

    static WinWindowServices& Current();

    bool HasAds() const { return CanShowMultiplicationAd && TryShowMultiplicationAd; }
    static bool Ask(const std::function<bool()>& query) { return query && query(); }

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("IsPayer", IsPayer);
        visit("CanShowMultiplicationAd", CanShowMultiplicationAd);
        visit("TryShowMultiplicationAd", TryShowMultiplicationAd);
        visit("MultiplicationCycleTime", MultiplicationCycleTime);
        visit("LogClickAccuracyGameGetButton", LogClickAccuracyGameGetButton);
    }
};

}  // namespace Dozered::Kitchen::Windows
