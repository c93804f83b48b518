#pragma once

#include <cstdint>
#include <string_view>

#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class CrossPromoControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.CrossPromoControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "cross_promo". Cross-promotion rotation.
class CrossPromoController
    : public Core::State::BaseStateController<CrossPromoControllerState, Core::Controller::State::BaseState> {
public:
    CrossPromoController(Core::State::GameState& owner, TimeController& time);

private:
    TimeController* _time;
};

}  // namespace Dozered::Core::Controller
