/*
 * Records which restaurant the current episode belongs to and tells the A/B tests about it.
 */
#include "kitchen/level/controller/ProgressController.h"

#include "config/controller/AbTestController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

ProgressController::ProgressController(Core::State::GameState& owner) : BaseStateController(owner) {}

void ProgressController::OpenEpisode(const std::string& restaurantName) {
    _state->CurrentEpisode = restaurantName;
    // Runs after the name is stored, so the progress already shows the new episode.
    if (auto* abtest = Owner().Get<AbTestController>()) abtest->StartNewEpisodeTests();
}

}  // namespace Dozered::Core::Controller
