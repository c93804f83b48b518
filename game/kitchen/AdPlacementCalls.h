#pragma once

#include <functional>
#include <memory>

#include "ads/controller/AdSkippedReason.h"
#include "ads/manager/AdvertisementManager.h"

namespace Dozered::Game {

// The running scene's ad manager; none outside a scene.
std::shared_ptr<Manager::AdvertisementManager> AdsManager();

// A rewarded ad of the scene's placement; onEnded(false) at once when none starts.
void ShowRewardedAd(Manager::AdPlacementType placement, std::function<void(bool)> onEnded);

// Whether an ad of the placement can show now, and why not.
bool CanShowAdOf(Manager::AdPlacementType placement, ::Dozered::Ads::AdSkippedReason& reason);

}  // namespace Dozered::Game
