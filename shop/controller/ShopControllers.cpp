/*
 * Adds the shop's three controllers to a game state, each under its own string key.
 */
#include "shop/controller/ShopControllers.h"

#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/FreebieController.h"
#include "shop/controller/PurchasesController.h"
#include "shop/controller/ShopController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterShopControllers(GameState& state, std::shared_ptr<platform::store::SimulatedStore> store) {
    // The store isn't a controller of the state, so a factory passes it in. The lambda holds its
    // own shared_ptr, which keeps the store alive as long as the factory exists.
    state.Register<PurchasesController>("purchases", [store](GameState& owner) {
        return std::make_shared<PurchasesController>(owner, owner.Require<DefsController>(), store);
    });
    state.Register<FreebieController, TimeController, RewardsController, ProgressController, ArcheologyEventController>(
        "freebie");
    // The type after the first matches the constructor's parameter after the owner.
    state.Register<ShopController, ProgressController>("shop");
}

}  // namespace Dozered::Core::Controller
