#include "tutorial/controller/TutorialsController.h"

namespace Dozered::Core::Controller {

TutorialsController::TutorialsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
