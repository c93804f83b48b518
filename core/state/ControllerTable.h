#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Dozered::Core::State {

class GameState;

// The controller table: what every rebuild of the game state registers first,
// before the tests' extra controllers. The composition above every feature
// hands it in (it alone knows every feature); without one a game state holds
// only the extra controllers.
struct ControllerTable {
    // Calls the features' registration functions.
    std::function<void(GameState&)> registerControllers;
    // The one controller order: the keys in the order their controllers are
    // made, passed over and saved (a controller is given only controllers
    // made before it). Registered keys it leaves out follow in registration
    // order; keys nobody registered are skipped.
    std::vector<std::string> order;
};

void SetControllerTable(ControllerTable table);
const ControllerTable& CurrentControllerTable();
bool HasControllerTable();

}  // namespace Dozered::Core::State
