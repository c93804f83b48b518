#include "core/controller/TimeController.h"

namespace Dozered::Core::Controller {

TimeController::TimeController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
