#include "kitchen/level/controller/WinStreakBalanceController.h"

namespace Dozered::Core::Controller {

WinStreakBalanceController::WinStreakBalanceController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
