#include "shop/controller/PurchasesController.h"

namespace Dozered::Core::Controller {

PurchasesController::PurchasesController(Core::State::GameState& owner, DefsController& defs)
    : BaseStateController(owner), _defs(&defs) {}

}  // namespace Dozered::Core::Controller
