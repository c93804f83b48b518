#include "config/controller/GeoInformationController.h"

namespace Dozered::Core::Controller {

GeoInformationController::GeoInformationController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
