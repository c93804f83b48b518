#include "ads/controller/AdvertisementController.h"

namespace Dozered::Core::Controller {

AdvertisementController::AdvertisementController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
