#include "content/controller/TemplatesController.h"

namespace Dozered::Core::Controller {

TemplatesController::TemplatesController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
