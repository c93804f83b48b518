/*
 * Puts the scene's ad manager behind plain calls that also work where there is no manager, turning
 * its absence into a false result or an unrewarded ending.
 */
#include "game/kitchen/AdPlacementCalls.h"

#include <string>

#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game {

std::shared_ptr<Manager::AdvertisementManager> AdsManager() {
    return Core::State::GameState::TryGetManager<Manager::AdvertisementManager>(false);
}

void ShowRewardedAd(Manager::AdPlacementType placement, std::function<void(bool)> onEnded) {
    const auto ads = AdsManager();
    // Two paths need the callback, the ad's ending and the failed start below, so both share one
    // copy; moving it into the lambda would leave the second path empty.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(onEnded));
    const bool started = ads && ads->TryShowAd(placement, [shared, placement](bool success) {
        QF::Utils::Logger::Log::TraceFormat(DarividIvuDov::Ads, "Ads: the rewarded ad of '{0}' ended {1}",
                                            {Manager::AdvertisementManager::GetPlacementName(placement).value_or("?"),
                                             std::string(success ? "watched, the reward is given" : "unwatched, no reward")});
        if (*shared) (*shared)(success);
    });
    if (!started && *shared) (*shared)(false);
}

bool CanShowAdOf(Manager::AdPlacementType placement, ::Dozered::Ads::AdSkippedReason& reason) {
    const auto ads = AdsManager();
    // Set before the lookup, because without a manager CanShowAd is not reached and the caller
    // still reads a reason.
    reason = ::Dozered::Ads::AdSkippedReason::InternalErrorAdManagerPlacementInfoNotFound;
    return ads && ads->CanShowAd(placement, reason);
}

}  // namespace Dozered::Game
