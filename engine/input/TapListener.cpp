/*
 * Brings the input system up by asking for its current instance.
 */
#include "engine/input/TapListener.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

void TapListener::InputSystemInUse() { InputSystem::Current(); }

}  // namespace engine::input
