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

// A process-wide hook a lower library keeps behind a static setter or a static
// function slot, named as "Class::Setter" (a free setter by its name alone),
// with the query that tells whether the program set it.
struct StaticHook {
    const char* name;
    bool (*isSet)();
};
// Every such hook the program sets; UnsetHooks() names those still empty.
const std::vector<StaticHook>& StaticHooks();
// Static setters that replace a working default: the program need not set them.
// Setters named ...ForTests are neither: only tests call them.
const std::vector<std::string>& StaticHooksWithDefaults();

}  // namespace Dozered::Game
