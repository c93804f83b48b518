#pragma once

#include <cstdint>
#include <string_view>

#include "core/controller/RestaurantDependentState.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

// The upgrade record of one restaurant.
class UpgradesRestaurantState : public BaseState {};

// Upgrade records per restaurant of one progress kind.
class UpgradeAllRestaurantsState : public RestaurantDependentState<UpgradesRestaurantState> {};

class UpgradesControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.UpgradesControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "upgrades". Upgrade levels per restaurant.
class UpgradesController : public Core::State::BaseStateController<Core::Controller::State::UpgradesControllerState,
                                                                   Core::Controller::State::BaseState> {
public:
    explicit UpgradesController(Core::State::GameState& owner);

    // Puts every restaurant of the running progress kind back to its first
    // upgrade levels (a new prestige round). The per-restaurant levels come
    // with the upgrade screens; until then only the resets are counted.
    void ResetAllCurrentRestaurantStates() { ++_resets; }
    int32_t ResetsCount() const { return _resets; }

private:
    int32_t _resets = 0;
};

}  // namespace Dozered::Core::Controller
