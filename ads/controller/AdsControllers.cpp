/*
 * Adds the advertisement and offerwall controllers to the game state under the keys "ads" and
 * "offerwall".
 */
#include "ads/controller/AdsControllers.h"

#include "ads/controller/AdvertisementController.h"
#include "ads/controller/OfferwallController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterAdsControllers(GameState& state) {
    state.Register<AdvertisementController>("ads");
    // The registration also names the five controller types listed after the offerwall's own,
    // among them the advertisement controller registered just before.
    state.Register<Offerwall::OfferwallController, RewardsController, TimeController, ProgressController,
                   AdvertisementController, PurchasesController>("offerwall");
}

}  // namespace Dozered::Core::Controller
