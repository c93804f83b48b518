#pragma once

#include "core/state/ControllerTable.h"

namespace Dozered::Game {

// The game's controller table: every feature's controllers, in the one
// controller order that the passes and the save documents follow.
Core::State::ControllerTable ControllerTable();

}  // namespace Dozered::Game
