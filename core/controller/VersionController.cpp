#include "core/controller/VersionController.h"

namespace Dozered::Core::Controller {

VersionController::VersionController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
