/*
 * Registers the three controllers with the game state, each under its own key.
 */
#include "util/controller/UtilControllers.h"

#include "config/controller/AbTestController.h"
#include "core/state/GameState.h"
#include "util/controller/LocaleController.h"
#include "util/controller/SoundController.h"
#include "util/controller/VibrationController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterUtilControllers(GameState& state) {
    // AbTestController is named here because the LocaleController constructor takes it after the
    // game state; the other two take the state alone.
    state.Register<LocaleController, AbTestController>("locale");
    state.Register<SoundController>("sound");
    state.Register<VibrationController>("vibration");
}

}  // namespace Dozered::Core::Controller
