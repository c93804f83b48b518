/*
 * Hands the owning game state to the base controller, nothing more.
 */
#include "core/controller/SettingsWindowController.h"

namespace Dozered::Core::Controller {

SettingsWindowController::SettingsWindowController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
