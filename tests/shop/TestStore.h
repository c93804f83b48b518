#pragma once

#include <memory>

#include "core/state/GameState.h"
#include "platform/store/SimulatedStore.h"
#include "shop/controller/ShopControllers.h"

namespace shoptest {

// The store the purchases of a test program's game states buy from, as the
// program hands its one store down through the shop's registration: by
// default one that sells every product asked for, as the program's does. A
// test that scripts its store puts its own here before it makes its game
// state and clears it when it ends (the next game state gets a fresh default).
inline std::shared_ptr<platform::store::SimulatedStore>& TestStore() {
    static std::shared_ptr<platform::store::SimulatedStore> store;
    return store;
}

// The shop's registration over the test program's store, for testkit::UseFeatures.
inline void RegisterShopControllers(Dozered::Core::State::GameState& state) {
    if (!TestStore()) {
        TestStore() = std::make_shared<platform::store::SimulatedStore>();
        TestStore()->SellAnyProduct(true);
    }
    Dozered::Core::Controller::RegisterShopControllers(state, TestStore());
}

}  // namespace shoptest
