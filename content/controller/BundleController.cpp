#include "content/controller/BundleController.h"

namespace Dozered::Core::Controller {

BundleController::BundleController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
