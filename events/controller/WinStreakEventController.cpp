#include "events/controller/WinStreakEventController.h"

namespace Dozered::Core::Controller::WinStreakEvent {

WinStreakEventController::WinStreakEventController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller::WinStreakEvent
