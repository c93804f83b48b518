#include "shop/controller/ShopController.h"

namespace Dozered::Core::Controller {

ShopController::ShopController(Core::State::GameState& owner, ProgressController& progress)
    : BaseStateController(owner), _progress(&progress) {}

}  // namespace Dozered::Core::Controller
