#include "game/Game.h"

#include "core/state/ControllerTable.h"
#include "core/state/GameState.h"
#include "game/context/HearthmereContextServices.h"

namespace Dozered::Game {

void Install() {
    Core::State::SetControllerTable([](Core::State::GameState& state) { state.AddControllers(); });
    HearthmereContextServices::Install();
}

}  // namespace Dozered::Game
