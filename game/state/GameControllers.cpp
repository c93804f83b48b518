#include "game/state/GameControllers.h"
#include "game/state/ControllerOrder.h"

#include "account/controller/AccountControllers.h"
#include "account/windows/AccountWindowsControllers.h"
#include "ads/controller/AdsControllers.h"
#include "analytics/game/AnalyticsControllers.h"
#include "config/controller/ConfigControllers.h"
#include "content/controller/ContentControllers.h"
#include "core/controller/CoreControllers.h"
#include "core/state/GameState.h"
#include "economy/controller/EconomyControllers.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "progress/controller/KitchenControllers.h"
#include "kitchen/windows/controller/KitchenWindowsControllers.h"
#include "meta/controller/MetaControllers.h"
#include "platform/store/SimulatedStore.h"
#include "shop/controller/ShopControllers.h"
#include "tutorial/controller/TutorialControllers.h"
#include "upgrades/controller/UpgradesControllers.h"
#include "util/controller/UtilControllers.h"

namespace Dozered::Game {

Core::State::ControllerTable ControllerTable() {
    namespace C = Core::Controller;
    // The device's store, one for the table's life: every game state's
    // purchases buy from it, so a paid purchase left unfinished is delivered
    // again after the game restarts. It sells whatever products the
    // configuration names.
    auto store = std::make_shared<platform::store::SimulatedStore>();
    store->SellAnyProduct(true);
    return {
        // Each feature registers how its controllers are made; they are made
        // in the order below.
        [store](Core::State::GameState& state) {
            C::RegisterCoreControllers(state);
            C::RegisterConfigControllers(state);
            C::RegisterContentControllers(state);
            C::RegisterUtilControllers(state);
            C::RegisterTutorialControllers(state);
            C::RegisterAccountControllers(state);
            C::RegisterAnalyticsControllers(state);
            C::RegisterKitchenControllers(state);
            C::RegisterKitchenWindowsControllers(state);
            C::RegisterEconomyControllers(state);
            C::RegisterUpgradesControllers(state);
            C::RegisterMetaControllers(state);
            C::RegisterAccountWindowsControllers(state);
            C::RegisterArcheologyControllers(state);
            C::RegisterShopControllers(state, store);
            C::RegisterAdsControllers(state);
            C::RegisterEventsControllers(state);
        },
        // The one controller order: the controllers are made, passed over and
        // saved in it, so the keys of the save documents stay in this order.
        ControllerOrder(),
    };
}

}  // namespace Dozered::Game
