#pragma once

#include <functional>

namespace Dozered::Core::State {

class GameState;

// The controller table: what every rebuild of the game state adds first, in
// its one order, before the tests' extra controllers. The composition library
// above every subsystem installs it (it alone knows every controller); without
// one a game state holds only the extra controllers.
void SetControllerTable(std::function<void(GameState&)> addControllers);

}  // namespace Dozered::Core::State
