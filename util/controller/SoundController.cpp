#include "util/controller/SoundController.h"

namespace Dozered::Core::Controller {

SoundController::SoundController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
