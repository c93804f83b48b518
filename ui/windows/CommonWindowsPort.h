#pragma once

#include <cstdint>
#include <functional>

namespace Dozered::Core::Rewards {
enum class RewardsTrack : int32_t;
}

namespace Dozered::Common::UI {

// What the shared windows ask of the rewards and the offers, which stand above
// the windows: the game sets it when it is installed. Unset parts answer
// "nothing pending" and do nothing.
struct CommonWindowsPort {
    std::function<bool(Core::Rewards::RewardsTrack)> hasPendingRewards;
    // A sale window's flow has ended; the offers may count the one-time offer as closed.
    std::function<void()> oneTimeOfferClosed;

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("hasPendingRewards", hasPendingRewards);
        visit("oneTimeOfferClosed", oneTimeOfferClosed);
    }
};

void SetCommonWindowsPort(CommonWindowsPort port);
const CommonWindowsPort& CurrentCommonWindowsPort();

}  // namespace Dozered::Common::UI
