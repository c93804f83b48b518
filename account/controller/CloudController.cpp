#include "account/controller/CloudController.h"

namespace Dozered::Core::Controller {

CloudController::CloudController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
