#include "account/controller/NetworkController.h"

namespace Dozered::Core::Controller {

NetworkController::NetworkController(Core::State::GameState& owner, DefsController& defs)
    : BaseStateController(owner), _defs(&defs) {}

}  // namespace Dozered::Core::Controller
