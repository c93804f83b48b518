#include "ads/controller/OfferwallController.h"

namespace Dozered::Core::Controller::Offerwall {

OfferwallController::OfferwallController(Core::State::GameState& owner, Core::Controller::RewardsController& rewards,
                                         Core::Controller::TimeController& time,
                                         Core::Controller::ProgressController& progress,
                                         Core::Controller::AdvertisementController& ads,
                                         Core::Controller::PurchasesController& purchases)
    : BaseStateController(owner),
      _rewards(&rewards),
      _time(&time),
      _progress(&progress),
      _ads(&ads),
      _purchases(&purchases) {}

}  // namespace Dozered::Core::Controller::Offerwall
