#include "economy/controller/CurrencyController.h"

namespace Dozered::Core::Controller {

CurrencyController::CurrencyController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
