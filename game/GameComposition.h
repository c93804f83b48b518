#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Dozered::Game {

// Registers the game's scenes with the engine: each holds its scene starter.
void RegisterScenes(engine::Engine& engine);
// Hands the starters what the program has of the subsystems they call.
// The back-end client reaches the service at backendUrl.
void WireStarters(engine::Engine& engine, const std::string& backendUrl = {});
// Tests and the launcher: forgets what WireStarters handed out.
void UnwireStarters();

// The hooks of the program's process-wide hook structs that are still empty,
// each as "Struct.member". After Install() and WireStarters() it is empty.
std::vector<std::string> UnsetHooks();

}  // namespace Dozered::Game
