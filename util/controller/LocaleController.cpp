#include "util/controller/LocaleController.h"

namespace Dozered::Core::Controller {

LocaleController::LocaleController(Core::State::GameState& owner, AbTestController& abtest)
    : BaseStateController(owner), _abtest(&abtest) {}

}  // namespace Dozered::Core::Controller
