#include "analytics/controller/AnalyticsController.h"

namespace Dozered::Core::Controller {

AnalyticsController::AnalyticsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
