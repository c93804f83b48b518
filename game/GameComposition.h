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
// The first entry of the run starts that level of that restaurant (its index from 0)
// instead of the first level or the meta screen: a developer's way into any kitchen.
void StartAtLevel(const std::string& restaurant, int levelIndex);

// The hooks of the program's process-wide hook structs that are still empty,
// each as "Struct.member". After Install() and WireStarters() it is empty.
std::vector<std::string> UnsetHooks();

}  // namespace Dozered::Game
