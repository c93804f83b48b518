#include "events/controller/CakeSeriesController.h"

namespace Dozered::Core::Controller {

CakeSeriesController::CakeSeriesController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
