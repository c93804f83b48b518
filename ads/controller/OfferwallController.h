#pragma once

#include <cstdint>
#include <string_view>

#include "ads/controller/AdvertisementController.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "economy/controller/RewardsController.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"

namespace Dozered::Core::Controller::State {

class OfferwallControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.OfferwallControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::Offerwall {

// Key "offerwall". The offerwall.
class OfferwallController : public Core::State::BaseStateController<Core::Controller::State::OfferwallControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    OfferwallController(Core::State::GameState& owner, Core::Controller::RewardsController& rewards,
                        Core::Controller::TimeController& time, Core::Controller::ProgressController& progress,
                        Core::Controller::AdvertisementController& ads,
                        Core::Controller::PurchasesController& purchases);

private:
    Core::Controller::RewardsController* _rewards;
    Core::Controller::TimeController* _time;
    Core::Controller::ProgressController* _progress;
    Core::Controller::AdvertisementController* _ads;
    Core::Controller::PurchasesController* _purchases;
};

}  // namespace Dozered::Core::Controller::Offerwall
