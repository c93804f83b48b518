#pragma once

#include <cstdint>
#include <string_view>

#include "config/controller/DefsController.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class PurchasesControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.PurchasesControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 2; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "purchases". Purchases, payer state and the offers engine.
class PurchasesController : public Core::State::BaseStateController<Core::Controller::State::PurchasesControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    PurchasesController(Core::State::GameState& owner, DefsController& defs);

    // True when the purchase history holds at least one real-money purchase.
    bool IsPayer() const { return _realMoneyPurchases > 0; }
    // Counts a completed real-money purchase; the purchase history keeps them
    // once the store flow lands.
    void RecordRealMoneyPurchase() { ++_realMoneyPurchases; }

private:
    DefsController* _defs;
    int32_t _realMoneyPurchases = 0;
};

}  // namespace Dozered::Core::Controller
